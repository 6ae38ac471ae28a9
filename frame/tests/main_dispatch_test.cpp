#include <gtest/gtest.h>

#include "frame/EndWatcher.h"
#include "frame/Main.h"
#include "frame/RunObjects.h"
#include "frame/SpreadsheetHost.h"
#include "frame/tests/RunFixture.h"
#include "frame/tests/ServiceFakes.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/system/InstanceLock.h"

namespace {

using frame::kExitFailed;
using frame::kExitNotAvailable;
using frame::kExitOk;
using frame::kExitStartup;

class MainTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    m_assembly->documents = &m_docs;
    m_assembly->operations = &m_ops;
    m_assembly->title = &m_title;
    m_assembly->picker = &m_picker;
  }
  void Store(const QString& key, const QString& value) {
    platform::settings::write(QStringLiteral("ostrim"), QStringLiteral("Settings"), key, value);
  }
  // A workbook open in the application Main will reach; its first worksheet is active.
  xl::Workbook OpenWorkbook() { return frame::Spreadsheet().Application()->addWorkbook(); }
  // The calls after the configuration Main gives the document class.
  QStringList BranchCalls() const { return m_docs.calls.mid(4); }
  int Closings() const { return CommonLog().count(QStringLiteral("  закрыто Острим 2.05.31\r\n\r\n")); }

  runtest::FakeDocuments m_docs;
  runtest::FakeOperations m_ops;
  runtest::FakeTitle m_title;
  runtest::FakePicker m_picker;
};

TEST_F(MainTest, StartUpConfiguresTheDocumentClassAndReachesTheApplication) {
  Store(QStringLiteral("VerticalAlignment"), QStringLiteral("2"));
  EXPECT_EQ(frame::Main(QStringLiteral("-form")), kExitOk);
  EXPECT_EQ(m_assembly->created,
            (QStringList{"DesiDocDB", "AttDoc", "AttrECO after Func", "Ostrim", "Specification"}));
  EXPECT_EQ(m_docs.calls.mid(0, 4),
            (QStringList{"Func", "VerticAlign 2", "IcusAlignIndex 0", "IcusFontSize 18"}));
  EXPECT_TRUE(frame::gExcelHost);
  ASSERT_TRUE(frame::gExcel);
  EXPECT_EQ(frame::gExcel, frame::Spreadsheet().Application());
}

TEST_F(MainTest, OperationSwitches) {
  Store(QStringLiteral("AddSheetsSizesToPDF"), QStringLiteral("1"));
  for (const char* key : {"IzmdToPdf", "ChedToPdf", "NcodToPdf"})
    Store(QString::fromLatin1(key), QStringLiteral("1"));
  for (const char* key : {"DesdToPdf", "AdddToPdf", "AppdToPdf"})
    Store(QString::fromLatin1(key), QStringLiteral("0"));
  struct Case {
    const char* line;
    QStringList operations;
    QStringList documents;
    int closings;
  } cases[] = {
      {"-PDF", {"CreatePdf form=0 sizes=1 dates=000000"}, {}, 1},
      {"-pdf", {"CreatePdf form=0 sizes=1 dates=000000"}, {}, 1},
      {"-pdf2", {"CreatePdf form=0 sizes=1 dates=101010"}, {}, 1},
      {"-fpdf2", {"StartForm", "CreatePdf form=0 sizes=1 dates=101010"}, {}, 1},
      {"-fpdf", {"StartForm", "CreatePdf form=0 sizes=1 dates=000000"}, {}, 1},
      {"-disb", {"Disband"}, {}, 1},
      {"-form", {"StartForm"}, {}, 1},
      {"-renum", {"RenumberItems"}, {}, 1},
      {"-ra", {"RowsAdd"}, {}, 0},
      {"-rd", {"RowsDelete"}, {}, 0},
      {"-del", {}, {"DocumentIsDelete Лист1"}, 1},
      {"-vn", {}, {"UpdateVN Лист1"}, 1},
      {"-tree", {}, {"UpdateTree Лист1"}, 1},
      {"-split", {}, {"DocumIsForm Лист1", "PageSpliterUpdate Лист1 carry=0 tdocs=-ЛУ,-УД,-УЛ"}, 1},
  };
  m_docs.formState = 0;  // a document in its data-entry layout
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Reset();
    m_ops.calls.clear();
    m_docs.calls.clear();
    QDir(ProgramFolder() + QStringLiteral("/Log")).removeRecursively();
    OpenWorkbook();
    EXPECT_EQ(frame::Main(QString::fromLatin1(c.line)), kExitOk);
    EXPECT_EQ(m_ops.calls, c.operations);
    EXPECT_EQ(BranchCalls(), c.documents);
    EXPECT_EQ(Closings(), c.closings);
    EXPECT_EQ(UserLog().count(QStringLiteral("  закрыто Острим 2.05.31\r\n\r\n")), c.closings);
    EXPECT_TRUE(m_title.calls.isEmpty());
    EXPECT_FALSE(frame::AnyFormLoaded());  // the run ends when Main returns
  }
}

TEST_F(MainTest, BatchSwitchesSkipTheSingleInstanceTest) {
  platform::system::SingleInstanceLock first(QStringLiteral("ostrim"));
  ASSERT_TRUE(first.tryAcquire());
  struct Case {
    const char* line;
    int code;
  } cases[] = {{"-pdf", kExitOk},       {"-ra", kExitOk},       {"-rd", kExitOk},  {"-pdf -tit", kExitOk},
               {"-fpdf", kExitStartup}, {"-tit", kExitStartup}, {"", kExitStartup}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Reset();
    m_messages->clear();
    EXPECT_EQ(frame::Main(QString::fromLatin1(c.line)), c.code);
    EXPECT_EQ(Messages().contains(QStringLiteral("Программа уже стартовала или не закончила работу")),
              c.code == kExitStartup);
  }
}

TEST_F(MainTest, TitleWindowPath) {
  for (const char* line : {"-tit", "", "-unknown", "-pdf -tit"}) {
    SCOPED_TRACE(line);
    Reset();
    m_title.calls.clear();
    QDir(ProgramFolder() + QStringLiteral("/Log")).removeRecursively();
    EXPECT_EQ(frame::Main(QString::fromLatin1(line)), kExitOk);
    EXPECT_EQ(m_title.calls, (QStringList{"Load", "Show"}));
    ASSERT_TRUE(m_title.Form());
    EXPECT_TRUE(m_title.Form()->isVisible());
    ASSERT_TRUE(frmEnd::Instance());
    EXPECT_FALSE(frmEnd::Instance()->isVisible());
    EXPECT_TRUE(frmEnd::Instance()->tmrEnd->isActive());
    EXPECT_TRUE(UserLog().endsWith(QStringLiteral("  загружено окно Основная надпись\r\n")));
    EXPECT_TRUE(UserLog().contains(QStringLiteral("\t")));
    EXPECT_EQ(Closings(), 0);  // the end watcher writes it
    EXPECT_TRUE(m_ops.calls.isEmpty());
  }
}

TEST_F(MainTest, PickerSectionAndPlacement) {
  struct Case {
    const char* name;
    bool workbook;
    int formState;
    qint32 sod;
    const char* section;
  } cases[] = {
      {"specification A in data entry", true, 0, 1, "Документация"},
      {"specification B in data entry", true, 0, 3, "Документация"},
      {"formed specification A", true, 1, 2, "Прочие изделия"},
      {"other document in data entry", true, 0, 5, "Прочие изделия"},
      {"no document", true, -1, 0, "Прочие изделия"},
      {"no workbook open", false, 0, 1, "Прочие изделия"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    m_docs.calls.clear();
    m_docs.formState = c.formState;
    m_docs.sod = c.sod;
    if (c.workbook) OpenWorkbook();
    EXPECT_EQ(frame::Main(QStringLiteral("-db")), kExitOk);
    EXPECT_EQ(frame::gPickerSection, QString::fromUtf8(c.section));
    EXPECT_EQ(m_picker.sectionAtLoad, QString::fromUtf8(c.section));
    ASSERT_TRUE(m_picker.Loaded());
    EXPECT_EQ(frame::gActiveSheet.has_value(), c.workbook);
    EXPECT_EQ(BranchCalls(), c.workbook ? QStringList{"DocumIsForm Лист1"} : QStringList{});
    EXPECT_EQ(Closings(), 0);
  }
}

TEST_F(MainTest, NewSpecification) {
  OpenWorkbook();
  m_ops.newSpecMade = false;
  EXPECT_EQ(frame::Main(QStringLiteral("-newspb")), kExitFailed);
  EXPECT_EQ(m_ops.calls, QStringList{"NewSpecification 0 1"});
  EXPECT_FALSE(m_picker.Loaded());
  EXPECT_EQ(Closings(), 1);  // the run ends here, closed

  Reset();
  m_ops.calls.clear();
  m_ops.newSpecMade = true;
  OpenWorkbook();
  m_docs.formState = 0;
  m_docs.sod = 1;
  EXPECT_EQ(frame::Main(QStringLiteral("-newspa")), kExitOk);
  EXPECT_EQ(m_ops.calls, QStringList{"NewSpecification 1 0"});
  EXPECT_EQ(Closings(), 2);
  ASSERT_TRUE(m_picker.Loaded());
  EXPECT_EQ(frame::gPickerSection, u"Документация");
}

TEST_F(MainTest, NewSpecificationMadeWithoutThePickerInTheBuild) {
  m_assembly->picker = nullptr;
  m_ops.newSpecMade = true;
  OpenWorkbook();
  EXPECT_EQ(frame::Main(QStringLiteral("-newspb")), kExitOk);
  EXPECT_EQ(m_ops.calls, QStringList{"NewSpecification 0 1"});
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Недоступно в этой сборке программы: окно базы данных.")});
  EXPECT_EQ(Closings(), 1);
  EXPECT_FALSE(frame::AnyFormLoaded());

  // Not made: the run fails before the picker, which is not asked for.
  Reset();
  m_messages->clear();
  m_ops.calls.clear();
  m_ops.newSpecMade = false;
  OpenWorkbook();
  EXPECT_EQ(frame::Main(QStringLiteral("-newspa")), kExitFailed);
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(MainTest, SubsystemNotInTheBuild) {
  m_assembly->documents = nullptr;
  m_assembly->operations = nullptr;
  m_assembly->title = nullptr;
  m_assembly->picker = nullptr;
  struct Case {
    const char* line;
    const char* message;
    int closings;
    bool workbook = false;  // a worksheet to act on: what is missing is the part of the program
  } cases[] = {
      {"-pdf", "Недоступно в этой сборке программы: создание PDF.", 1},
      {"-fpdf", "Недоступно в этой сборке программы: формирование документа.", 1},
      {"-split", "Недоступно в этой сборке программы: распознавание вида документа.", 1, true},
      {"-ra", "Недоступно в этой сборке программы: добавление строк.", 0},
      {"-tree", "Недоступно в этой сборке программы: обновление дерева.", 1, true},
      // Without the window the end watcher is never loaded: Main closes the run.
      {"-tit", "Недоступно в этой сборке программы: окно «Основная надпись».", 1},
      {"-newspa", "Недоступно в этой сборке программы: создание спецификации.", 1},
      {"-db", "Недоступно в этой сборке программы: окно базы данных.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Reset();
    m_messages->clear();
    QDir(ProgramFolder() + QStringLiteral("/Log")).removeRecursively();
    if (c.workbook) OpenWorkbook();
    EXPECT_EQ(frame::Main(QString::fromLatin1(c.line)), kExitNotAvailable);
    EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(Closings(), c.closings);
    // Only the opening and the closing lines: nothing false is logged.
    EXPECT_EQ(CommonLog().count(QStringLiteral("\r\n")), 1 + 2 * c.closings);
    EXPECT_FALSE(frame::AnyFormLoaded());
  }
}

TEST_F(MainTest, FailedOperationStillWritesTheClosingLine) {
  m_ops.result = false;
  EXPECT_EQ(frame::Main(QStringLiteral("-form")), kExitFailed);
  EXPECT_EQ(Closings(), 1);

  Reset();
  QDir(ProgramFolder() + QStringLiteral("/Log")).removeRecursively();
  m_ops.result = true;
  m_ops.throwFailure = true;
  EXPECT_EQ(frame::Main(QStringLiteral("-fpdf2")), kExitFailed);
  // The failing forming is skipped silently and nothing is exported of the document as it stands.
  EXPECT_EQ(m_ops.calls.last(), QStringLiteral("StartForm"));
  EXPECT_FALSE(m_ops.calls.join(u' ').contains(QStringLiteral("CreatePdf")));
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_EQ(Closings(), 1);

  // A forming that refuses (a worksheet that is no document) exports nothing either.
  Reset();
  QDir(ProgramFolder() + QStringLiteral("/Log")).removeRecursively();
  m_ops.calls.clear();
  m_ops.throwFailure = false;
  m_ops.result = false;
  EXPECT_EQ(frame::Main(QStringLiteral("-fpdf")), kExitFailed);
  EXPECT_EQ(m_ops.calls, QStringList{QStringLiteral("StartForm")});
  EXPECT_EQ(Closings(), 1);
}

TEST_F(MainTest, NoSpreadsheetApplication) {
  m_docs.noApplication = true;
  EXPECT_EQ(frame::Main(QStringLiteral("-pdf")), kExitStartup);
  EXPECT_EQ(Messages(), QStringList{"Не удалось подключиться к Excel"});
  EXPECT_FALSE(frame::gExcelHost);
  EXPECT_TRUE(m_ops.calls.isEmpty());
  EXPECT_TRUE(CommonLog().endsWith(
      QStringLiteral("  закрыто Острим 2.05.31  Не удалось подключиться к Excel\r\n\r\n")));
}

TEST_F(MainTest, DatabaseMissingStillRunsTheSwitch) {
  m_assembly->database.opens = false;
  EXPECT_EQ(frame::Main(QStringLiteral("-pdf")), kExitOk);
  EXPECT_EQ(Messages(), QStringList{"Не удалось поключиться к базе данных"});
  EXPECT_EQ(m_ops.calls.size(), 1);
  EXPECT_FALSE(CommonLog().contains(QStringLiteral("открыто")));
  EXPECT_EQ(Closings(), 1);
}

TEST_F(MainTest, CustomerIndexSettingsAreRepaired) {
  struct Case {
    const char* index;
    const char* size;
    bool quend015;
    const char* indexGiven;
    const char* sizeGiven;
  } cases[] = {
      {"3", "20", false, "2", "18"}, {"1", "9", false, "1", "9"}, {"", "", false, "2", "18"},
      {"0", "22", false, "0", "22"}, {"2", "9", true, "2", "18"}, {"x", "8", false, "2", "8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.index) + "/" + c.size);
    Reset();
    Store(QStringLiteral("IcusAlignmentIndex"), QString::fromLatin1(c.index));
    Store(QStringLiteral("IcusFontSize"), QString::fromLatin1(c.size));
    QFile::remove(ProgramFolder() + QStringLiteral("/quend015.txt"));
    if (c.quend015) Touch(QStringLiteral("quend015.txt"));
    m_docs.calls.clear();
    frame::Main(QStringLiteral("-form"));
    EXPECT_EQ(m_docs.calls.mid(2, 2),
              (QStringList{QStringLiteral("IcusAlignIndex ") + QString::fromLatin1(c.indexGiven),
                           QStringLiteral("IcusFontSize ") + QString::fromLatin1(c.sizeGiven)}));
  }
  // Absent keys take their defaults.
  Reset();
  platform::settings::remove(QStringLiteral("ostrim"), QStringLiteral("Settings"),
                             QStringLiteral("IcusAlignmentIndex"));
  platform::settings::remove(QStringLiteral("ostrim"), QStringLiteral("Settings"),
                             QStringLiteral("IcusFontSize"));
  QFile::remove(ProgramFolder() + QStringLiteral("/quend015.txt"));
  EXPECT_EQ(frame::IcusAlignmentIndexSetting(), u"0");
  EXPECT_EQ(frame::IcusFontSizeSetting(), u"18");
}

}  // namespace
