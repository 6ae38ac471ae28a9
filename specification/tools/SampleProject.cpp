// The sample project: its folders, the workbook with the list sheet and the two documents laid
// by the program's own blanks, their rows on "список" (the attributes of the sample office,
// database/tools/SampleOffice.h), and the file written through the engine's saver.

#include "specification/tools/SampleProject.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

#include "attributes/clsAttDoc.h"
#include "database/tools/SampleOffice.h"
#include "documents/Ostrim.h"
#include "frame/AppInfo.h"
#include "frame/Settings.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/MessageService.h"
#include "specification/tools/SampleDocuments.h"

using namespace Qt::StringLiterals;

namespace sample_project {

namespace sample = database::sample;

namespace {

const QString kFont = u"Arial"_s;

// The attributes of a document's row on "список".
struct Attributes {
  QString designation, name, firstUse;
};

void SetAttributes(clsAttDoc& ad, const Attributes& a) {
  ad.aProj(ProjectName());
  ad.aOboz(a.designation);
  ad.aNaim(a.name);
  ad.aPerv(a.firstUse);
  ad.aLit1(sample::ProjectLetter());
  ad.aFirm(sample::Organisation());
  ad.aDesi(sample::Developer().surname);
  ad.aChec(sample::Checker().surname);
  ad.aNcon(sample::StandardsControl().surname);
  ad.aAppr(sample::Approver().surname);
}

// While the workbook is made, whatever the program's operations would show is collected: on
// this road every message means that a step failed. The settings are the initial ones with the
// document font and Russian captions; both are put back afterwards.
class MakingRun {
 public:
  MakingRun() {
    auto collected = std::make_unique<platform::ui::ScriptedMessageService>();
    m_messages = collected.get();
    m_previousService = platform::ui::setMessageService(std::move(collected));
    frame::AppInfo info;
    info.title = u"Острим"_s;
    m_previousInfo = frame::setAppInfo(info);
    m_previousSettings = frame::settings;
    frame::ResetSettings();
    frame::settings.LanguageSpec = u"0"_s;
    frame::settings.ExcelFontName = kFont;
  }
  ~MakingRun() {
    frame::settings = m_previousSettings;
    frame::setAppInfo(m_previousInfo);
    platform::ui::setMessageService(std::move(m_previousService));
  }
  MakingRun(const MakingRun&) = delete;
  MakingRun& operator=(const MakingRun&) = delete;

  // Throws the messages shown so far, if any.
  void check(const QString& step) const {
    if (m_messages->shown().isEmpty()) return;
    throw platform::Error(u"%1: %2"_s.arg(step, m_messages->texts().join(u"; "_s)));
  }

 private:
  platform::ui::ScriptedMessageService* m_messages = nullptr;
  std::unique_ptr<platform::ui::MessageService> m_previousService;
  frame::AppInfo m_previousInfo;
  frame::Settings m_previousSettings;
};

void MakeFolder(const QString& path) {
  if (!QDir().mkpath(path)) throw platform::Error(u"Не удалось создать папку \"%1\""_s.arg(path));
}

}  // namespace

QString ProjectName() { return sample::ProjectName(); }
QString SpecificationSheet() { return sample::PowerSupply().designation; }
QString ListOfElementsSheet() { return sample::PowerSupply().designation + u"ПЭ3"_s; }

Made MakeSampleProject(const QString& folder, bool overwrite) {
  if (folder.trimmed().isEmpty()) throw platform::Error(u"Не задана папка образца проекта"_s);
  const QString project =
      QDir(QFileInfo(folder).absoluteFilePath()).filePath(u"РАЗРАБОТКА/"_s + ProjectName());
  Made made;
  // The specifications workbook is named after the project and lies in its folder.
  made.workbook = project + u'/' + ProjectName() + u".xlsx"_s;
  made.duplicates = project + u"/ДУБЛИКАТЫ/Конструкторы"_s;
  if (QFileInfo::exists(made.workbook) && !overwrite)
    throw platform::Error(u"Книга \"%1\" уже есть; заменить её: --force"_s.arg(made.workbook));

  MakingRun run;
  xl::Application app;
  const xl::Workbook book = app.addWorkbook();
  const xl::Worksheet first = book.sheets(1);
  clsOstrim ostrim;
  bool events = false;

  // The list sheet, then each document on a sheet of its own after the last one, laid by its
  // blank, its row on "список" written before its content (the documentation section takes the
  // designation from there).
  const auto addDocument = [&](const Attributes& a, const auto& lay, const auto& fill) {
    const xl::Worksheet ws = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
    ws.setName(a.designation);
    if (!lay(ws)) {
      run.check(a.designation);
      throw platform::Error(u"Лист \"%1\" не размечен"_s.arg(a.designation));
    }
    clsAttDoc ad;
    SetAttributes(ad, a);
    std::optional<xl::Worksheet> doc = ws;
    ostrim.AttribsToSPIS(doc, ad, kFont, false);
    run.check(a.designation);
    fill(ws);
    run.check(a.designation);
    made.documents.append(ws.name());
  };

  ostrim.FindSPISOK(book, kFont, false, events);
  run.check(u"список"_s);
  const sample::Unit unit = sample::PowerSupply();
  addDocument(
      {SpecificationSheet(), unit.name, sample::Installation().designation},
      [&](const xl::Worksheet& ws) {
        return ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, kFont, false);
      },
      [&](const xl::Worksheet& ws) { FillSpecification(ws, ostrim); });
  addDocument(
      {ListOfElementsSheet(), unit.name, QString()},
      [&](const xl::Worksheet& ws) { return ostrim.DocumentBlank(ws, DocumentState::PE_EDIT, kFont, false); },
      [&](const xl::Worksheet& ws) { FillListOfElements(ws, ostrim); });

  // What opening a document puts in place is there already, so the sample opens unchanged: the
  // specification's links to the documents listed on it (the list of elements came after its
  // marks were drawn) and each document's sheet count on "список".
  {
    qint32 pages = 0, state = 0;
    ostrim.PageSpliterUpdate(book.sheets(SpecificationSheet()), false, pages, state, frame::settings.TypesDocsMad);
    for (const QString& name : made.documents) {
      clsAttDoc ad;
      std::optional<xl::Worksheet> doc = book.sheets(name);
      bool eventsOff = false;
      ostrim.AttribsFromSPIS(ad, doc, nullptr, eventsOff);
    }
    run.check(u"открытие"_s);
  }

  // The workbook's first sheet, left empty, goes; the list names the file it will have.
  if (first.name() != u"список"_s && first.usedRange().count() <= 1 && first.cells(1, 1).value().isEmpty())
    first.deleteSheet();
  const xl::Worksheet spis = book.sheets(u"список"_s);
  const qint32 cFile = ostrim.SpisColumn(u"Файл"_s);
  const xl::Range used = spis.usedRange();
  for (qint32 r = 2; cFile > 0 && r < used.row() + used.rowsCount(); ++r)
    if (!spis.cells(r, cFile).value().isEmpty())
      spis.cells(r, cFile).setValueLiteral(QFileInfo(made.workbook).fileName());

  book.sheets(made.documents.first()).activate();
  run.check(u"книга"_s);

  MakeFolder(QFileInfo(made.workbook).path());
  MakeFolder(made.duplicates);
  for (const QString& documents : {u"Чертежи"_s, u"Схемы"_s, u"Тексты"_s}) MakeFolder(project + u'/' + documents);
  book.saveAs(made.workbook);
  book.close();
  return made;
}

}  // namespace sample_project
