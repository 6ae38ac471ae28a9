#pragma once
// The fixture of the database picker's window tests: a database from the DDL with document types,
// registered assemblies and parts, standard and other items and materials; a specification of
// variant A from the kind table's blank listed as kList; the "-db" branch of the run; the picker
// of the test and the helpers that read its list, press its keys and take its picture.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "database/DesiDocDB.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tools/DatabaseMaker.h"
#include "frame/Dispatch.h"
#include "frame/EditionProfiles.h"
#include "frame/Forms.h"
#include "frame/Main.h"
#include "frame/StdAbbrList.h"
#include "frame/WindowPlacement.h"
#include "platform/db/Connection.h"
#include "platform/db/DiskFaults.h"
#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
#include "specification/FormCommands.h"
#include "specification/Specification.h"
#include "specification/tools/SampleProject.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"
#include "windows/tests/ActiveWindow.h"
#include "windows/tests/TitleFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace pickertest {

using namespace Qt::StringLiterals;

inline const QString kList = u"АБВГ.301261.001"_s;

// The run's services the "-db" branch asks for: recognition by the document class and the picker.
class PickerAssembly : public titletest::Assembly {
 public:
  class Recognition : public frame::DocumentClass {
   public:
    int DocumIsForm(const xl::Worksheet& ws, qint32* sod) override {
      std::optional<xl::Worksheet> sheet = ws;
      qint32 state = 0;
      bool spb = false, od = false;
      const int form = frame::gOstrim->DocumIsForm(sheet, state, spb, od);
      if (sod) *sod = state;
      return form;
    }
  };
  frame::DocumentClass* Documents() override { return &recognition; }
  frame::PickerWindow* Picker() override { return picker; }
  Recognition recognition;
  frame::PickerWindow* picker = nullptr;
};

class PickerWindow : public titletest::TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    m_previous = frame::SetRunAssembly(m_assembly);
    m_assembly->title = title.get();
    frame::gComputerName = u"PC-01"_s;
    frame::gUserName = u"user01"_s;
    frame::gSpecification = std::make_shared<clsSpecification>();
    MakeDatabase();
    book = app.addWorkbook();
    frame::gExcel = app;
    picker = std::make_unique<frmDB>();
    m_assembly->picker = picker.get();
    m_previousOpener = platform::system::setOpener([this](const QString& path) {
      opened << path;
      return true;
    });
    m_assembly->host.window = &SpreadsheetWindow(QRect(100, 100, 1200, 800));
  }
  void TearDown() override {
    platform::system::setOpener(m_previousOpener);
    picker.reset();
    m_assembly->picker = nullptr;
    frame::gActiveSheet.reset();
    frame::gExcel.reset();
    frame::gEditionQuend = false;
    while (app.workbooksCount() > 0) app.workbooks(1).close(false);
    m_assembly->title = nullptr;
    m_assembly->host.window = nullptr;
    frame::SetRunAssembly(m_previous);
    TitleFixture::TearDown();
  }
  void MakeDatabase() {
    const QString file = frame::gDbFullName;
    database::MakeDatabase(file, database::DatabaseContent::Blank, true);
    platform::db::Connection c;
    c.open(file);
    for (
        const QString& s : {
            u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC, FAVOUR) VALUES ('Сборочный чертеж', 'СБ', 'A4', '1', 1)"_s,
            u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC) VALUES ('Схема электрическая', 'Э3', 'A3', '2,0')"_s,
            u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC) VALUES ('Пояснительная записка', 'ПЗ', 'A4', '3')"_s,
            u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC) VALUES ('Программа на носителе', 'ДЭ', 'A4', '3,8')"_s,
            u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
            "('БП', 'АБВГ', '305311', '001', 'Блок питания', 'Иванов')"_s,
            u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
            "('БП', 'АБВГ', '741234', '005', 'Вал', 'Иванов')"_s,
            u"INSERT INTO PRCHS (PRCH) VALUES ('Болт М6-6gx20 ГОСТ 7798-70')"_s,
            u"INSERT INTO PRCHS (PRCH) VALUES ('Гайка М6 ГОСТ 5915-70')"_s,
            u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Реле РЭС-49', 'Электротехнические изделия')"_s,
            u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Стойка приборная', 'Системы')"_s,
            u"INSERT INTO MATES (MATE, UNIT) VALUES ('Припой ПОС 61', 'кг')"_s,
            u"INSERT INTO MATES (MATE, UNIT, MATEGR) VALUES ('Лента ЛЭС', 'м', 'Бумага, текстиль')"_s,
        })
      c.execute(s);
    c.close();
    auto db = std::make_shared<clsDesiDocDB>();
    db->SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
    db->ThisAppPath(ProgramFolder());
    frame::gDesiDocDB = db;
  }

  // One row of a specification: format, designation, name, quantity; a heading is underlined.
  struct Row {
    const char* fr;
    const char* oboz;
    const char* naim;
    const char* ko;
    bool heading;
  };
  // The first worksheet a specification of variant A from the kind table's blank, listed as
  // kList, holding the rows from row 2 on: by default the assembly drawing, a registered assembly
  // and a standard item typed with a blank too many and a line break.
  xl::Worksheet SpecificationA(std::initializer_list<Row> rows = {
                                   {"", "", "Документация", "", true},
                                   {"", "", "", "", false},
                                   {"A4", "АБВГ.301261.001СБ", "Сборочный чертеж", "", false},
                                   {"", "", "", "", false},
                                   {"", "", "Сборочные единицы", "", true},
                                   {"", "", "", "", false},
                                   {"A4", "АБВГ.305311.001", "Блок питания", "1", false},
                                   {"", "", "", "", false},
                                   {"", "", "Стандартные изделия", "", true},
                                   {"", "", "", "", false},
                                   {"", "", "Болт  М6-6gx20", "4", false},
                                   {"", "", "ГОСТ 7798-70", "", false}}) {
    xl::Worksheet ws = book->sheets(1);
    ws.setName(kList);
    EXPECT_TRUE(frame::gOstrim->DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
    xl::Worksheet list = book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount()));
    list.setName(u"список"_s);
    list.cells(1, 1).setValueLiteral(u"Лист"_s);
    list.cells(1, 2).setValueLiteral(u"Обозначение"_s);
    list.cells(2, 1).setValueLiteral(kList);
    list.cells(2, 2).setValueLiteral(kList);
    int r = 2;
    for (const Row& row : rows) {
      const auto put = [&](int c, const char* text) {
        if (*text) ws.cells(r, c).setValueLiteral(QString::fromUtf8(text));
      };
      put(1, row.fr);
      put(4, row.oboz);
      put(5, row.naim);
      put(6, row.ko);
      if (row.heading) ws.cells(r, 5).font().setUnderline(xl::XlUnderlineStyle::Single);
      ++r;
    }
    ws.activate();
    return ws;
  }

  // The stand-in spreadsheet window's frame, where the window manager put it.
  static QRect Sheet() { return frame::Spreadsheet().Window()->frameGeometry(); }
  // The "-db" branch of the run.
  int OpenAsDb() { return frame::Dispatch(frame::Operation::Picker); }
  // The sample project's specification formed by the form command and active; its workbook.
  xl::Workbook FormedSample() {
    const sample_project::Made made = sample_project::MakeSampleProject(projects.path(), false);
    const xl::Workbook sample = app.openWorkbook(made.workbook);
    std::optional<xl::Worksheet> ws = sample.sheets(sample_project::SpecificationSheet());
    ws->activate();
    EXPECT_TRUE(CommunOstrimAndMcad::StartForm(ws, nullptr)) << m_messages->texts().join(u'|').toStdString();
    sample.sheets(sample_project::SpecificationSheet()).activate();
    return sample;
  }

  windows::Control& P(const QString& name, int index = -1) const { return picker->Controls(name, index); }
  windows::picker::PickerForm& PForm() const { return *picker->form(); }
  QStringList Entries() const {
    QStringList texts;
    for (const picker::Entry& e : picker->vars().entries) texts << (e.checked ? u"[x]"_s : u"[ ]"_s) + e.text;
    return texts;
  }
  void Click(const QString& key) { picker->tvSect_NodeClick(key); }
  // A key with Ctrl on the active window, as its menu shortcuts need.
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    ASSERT_TRUE(windowstest::MakeActive(PForm()));
    QTest::keyClick(&PForm(), key, modifiers);
  }
  QString Stored(const QString& key) const { return frame::ReadStoreText(key, u"(none)"_s); }
  qint64 Rows(const QString& sql) const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    return c.scalar(sql).toLongLong();
  }
  // The picker opened from the title-block window on the specification of variant A.
  void OpenFromTheTitleBlock() {
    SpecificationA();
    frame::gActiveSheet = book->sheets(1);
    title->Show();
    title->tbSp_ButtonClick(u"db"_s);
    ASSERT_TRUE(picker->IsLoaded());
  }
  // Closes the picker while its recording of the specification fails (a disk that refuses the
  // writes): `whileSaid` runs while the failure is said, with no box on the screen. The texts said.
  QStringList CloseWithAFailingRecording(const std::function<void()>& whileSaid) {
    struct Said : platform::ui::MessageService {
      std::function<void()> whileSaid;
      QStringList texts;
      int show(const platform::ui::Message& message) override {
        texts << message.text;
        whileSaid();
        return platform::ui::kAnswerOK;
      }
    };
    auto said = std::make_unique<Said>();
    Said& messages = *said;
    messages.whileSaid = whileSaid;
    auto previous = platform::ui::setMessageService(std::move(said));
    const platform::db::DiskFaults before = platform::db::setDiskFaults({0, platform::db::DiskFaults::Full});
    picker->Unload();
    platform::db::setDiskFaults(before);
    const QStringList texts = messages.texts;
    platform::ui::setMessageService(std::move(previous));
    return texts;
  }
  QString PickerShot(const QString& name) const {
    const QString folder = testsupport::binDir() + u"/../screenshots"_s;
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + u".png"_s;
    PForm().grab().save(path);
    return path;
  }

  xl::Application app;
  std::optional<xl::Workbook> book;
  std::unique_ptr<frmDB> picker;
  QStringList opened;
  QTemporaryDir projects;

 private:
  std::shared_ptr<PickerAssembly> m_assembly = std::make_shared<PickerAssembly>();
  std::shared_ptr<frame::RunAssembly> m_previous;
  platform::system::Opener m_previousOpener;
};

}  // namespace pickertest
