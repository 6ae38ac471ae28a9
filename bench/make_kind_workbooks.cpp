// Workbooks of one document each, of the kinds forming and disbanding treat differently, for
// running two builds of the program side by side on the same documents (formed_roundtrip_compare.sh):
//
//   make_kind_workbooks FOLDER
//
// makes FOLDER/<kind>/ for each kind, a project tree as an office keeps it
// (РАЗРАБОТКА/<project>/... with its duplicates folder), and prints one line per kind: the
// workbook, a tab, the document's worksheet. The kinds: the demo's sample specification and its
// list of elements (ПЭ3), a register of purchased items (ВП, A3 sheets), a register of referenced
// documents for a document of the code Д1 (its type has no table of its own), a folder's
// inventory (ОП), a register of materials (ВМ, A3 sheets), a group specification of variant B,
// the certification sheet of a data carrier (three-row records) and the sample specification with
// a title page. Each document's rows fill three printed sheets or more, so that it gets further
// sheets and the change-registration sheet.

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <functional>

#include "attributes/clsAttDoc.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/Settings.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "specification/tools/SampleProject.h"

namespace {

const QString kFont = QStringLiteral("Arial");

struct Kind {
  const char* folder;
  QString designation;
  qint32 state;  // 0: the sample project's document
  int rows;
};

QString ProjectFolder(const QString& root) { return root + QStringLiteral("/РАЗРАБОТКА/Изделие"); }

// A document laid by its kind's new-sheet routine, its data columns filled row by row (every
// fifth row left empty, every third with its first column only), listed on "список".
QString MakeDocument(const QString& root, const Kind& kind) {
  const QString project = ProjectFolder(root);
  QDir().mkpath(project + QStringLiteral("/ДУБЛИКАТЫ/Конструкторы"));
  QDir().mkpath(project + QStringLiteral("/Конструкторы"));
  xl::Application app;
  const xl::Workbook book = app.addWorkbook();
  const xl::Worksheet ws = book.sheets(1);
  ws.setName(kind.designation);
  clsOstrim ostrim;
  if (!ostrim.DocumentBlank(ws, kind.state, kFont, false, 10)) return QString();
  const kinds::DocumentKind* row = kinds::KindOfEntry(kind.state);
  const auto [first, last] = kinds::DataColumns(kind.state);
  const qint32 top = row->geometry.firstRow;
  for (int i = 0; i < kind.rows; ++i) {
    const qint32 r = top + i;
    if (i % 5 == 4) continue;
    const qint32 to = i % 3 == 2 ? first : last;
    for (qint32 c = first; c <= to; ++c)
      ws.cells(r, c).setValueLiteral(QStringLiteral("%1.%2").arg(i + 1).arg(c));
  }
  bool events = false;
  ostrim.FindSPISOK(book, kFont, false, events);
  clsAttDoc ad;
  ad.aOboz(kind.designation);
  ad.aNaim(QStringLiteral("Блок питания"));
  ad.aPage(QStringLiteral("1"));
  std::optional<xl::Worksheet> listed = ws;
  ostrim.AttribsToSPIS(listed, ad, kFont, false);
  ws.activate();
  return book.saveAs(project + QStringLiteral("/Конструкторы/Изделие.xlsx"));
}

// The sample project; with `titlePage` its specification's list row asks for a title page.
QString MakeSample(const QString& root, bool titlePage) {
  const sample_project::Made made = sample_project::MakeSampleProject(root, true);
  if (!titlePage) return made.workbook;
  xl::Application app;
  const xl::Workbook book = app.openWorkbook(made.workbook);
  std::optional<xl::Worksheet> sheet = book.sheets(sample_project::SpecificationSheet());
  clsOstrim ostrim;
  clsAttDoc ad;
  bool events = false;
  ostrim.AttribsFromSPIS(ad, sheet, nullptr, events);
  ad.TitYes(QStringLiteral("Да"));
  ad.TitDepa(QStringLiteral("ОАО «Прибор»"));
  ad.TitCode(QStringLiteral("ОКП 43 7100"));
  ad.TitYear(QStringLiteral("2026"));
  ostrim.AttribsToSPIS(sheet, ad, kFont, false);
  book.save();
  return made.workbook;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qapp(argc, argv);
  if (argc != 2) {
    std::fputs("usage: make_kind_workbooks FOLDER\n", stderr);
    return 2;
  }
  frame::ResetSettings();
  frame::settings.LanguageSpec = QStringLiteral("0");
  frame::settings.ExcelFontName = kFont;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const Kind kinds[] = {
      {"specification", sample_project::SpecificationSheet(), 0, 0},
      {"list-of-elements", sample_project::ListOfElementsSheet(), 0, 0},
      {"purchased-items", QStringLiteral("АБВГ.301261.001ВП"), DocumentState::VPA_EDIT, 60},
      {"other-document", QStringLiteral("АБВГ.301261.001Д1"), DocumentState::VD_OP_EDIT, 80},
      {"folder-inventory", QStringLiteral("АБВГ.301261.001ОП"), DocumentState::OP1_EDIT, 80},
      {"materials", QStringLiteral("АБВГ.301261.001ВМ"), DocumentState::VM_EDIT, 60},
      {"group-specification", QStringLiteral("АБВГ.301262.001"), DocumentState::SPB_EDIT, 40},
      {"data-carrier", QStringLiteral("АБВГ.301261.001УД"), DocumentState::UD_EDIT, 80},
      {"title-page", sample_project::SpecificationSheet(), 0, 0},
  };
  QTextStream out(stdout);
  for (const Kind& kind : kinds) {
    const QString root = folder + u'/' + QString::fromUtf8(kind.folder);
    QString workbook;
    try {
      workbook = kind.state == 0 ? MakeSample(root, QByteArrayView(kind.folder) == "title-page")
                                 : MakeDocument(root, kind);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "make_kind_workbooks: %s: %s\n", kind.folder, e.what());
      return 1;
    }
    if (workbook.isEmpty()) {
      std::fprintf(stderr, "make_kind_workbooks: %s not made\n", kind.folder);
      return 1;
    }
    out << workbook << '\t' << kind.designation << '\n';
  }
  return 0;
}
