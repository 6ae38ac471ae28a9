// The PDF export of a document worksheet into its project's duplicates folder: the folder, the
// file name, the earlier PDF replaced only after the new file exists, the date fields, the
// stamped sheets and their page breaks, and the list of duplicates of a designation.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/CatalogueServicesImpl.h"
#include "database/DesiDocDB.h"
#include "frame/CatalogueServices.h"
#include "frame/RunObjects.h"
#include "frame/SavedState.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/Window.h"
#include "platform/system/System.h"
#include "specification/Duplicates.h"
#include "specification/InventoryBook.h"
#include "specification/PdfExport.h"
#include "specification/tests/SpecFixture.h"
#include "testsupport/TestSupport.h"
#include "testsupport/TypedAhead.h"

namespace sys = platform::system;
using spec_test::kSheetName;

namespace {

// Every entry of a folder, hidden ones too, by name.
QStringList Everything(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// A4 paper without margins at 100 %.
void A4WithoutMargins(const xl::Worksheet& ws) {
  const xl::PageSetup setup = ws.pageSetup();
  setup.setPaperSize(9);
  setup.setLeftMargin(0);
  setup.setRightMargin(0);
  setup.setTopMargin(0);
  setup.setBottomMargin(0);
  setup.setZoom(100);
}

void MakeFile(const QString& path, const QByteArray& content = QByteArray("old")) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

QByteArray Head(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.read(5) : QByteArray();
}

class PdfExport : public spec_test::SpecFixture {
 protected:
  void SetUp() override {
    SpecFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    frame::gExcel = app;
    m_previousParser = Commun::setCatalogueServices(std::make_shared<DesiDocDBCatalogueServices>(db));
    m_previousOpener = sys::setOpener([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override {
    sys::setOpener(std::move(m_previousOpener));
    Commun::setCatalogueServices(m_previousParser);
    frame::gExcel.reset();
    SpecFixture::TearDown();
  }

  // The document worksheet of variant A, its list row named `naim`, active.
  xl::Worksheet Document(const QString& naim) {
    xl::Worksheet ws = NewDocument(spec_test::kSpecA);
    xl::Worksheet spis = book.sheets(QStringLiteral("список"));
    spis.cells(2, 3).setValueLiteral(naim);
    ws.activate();
    return ws;
  }
  // The workbook saved at `relative` below the test's folder (folders made).
  QString SaveAt(const QString& relative) {
    const QString path = dir.path() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    book.saveAs(path);
    return path;
  }
  QString At(const QString& relative) const { return dir.path() + u'/' + relative; }

  clsDesiDocDB db;
  QTemporaryDir dir{testsupport::sandboxDir() + QStringLiteral("/pdf-XXXXXX")};
  QStringList opened;

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previousParser;
  sys::Opener m_previousOpener;
};

}  // namespace

TEST_F(PdfExport, WritesIntoTheDuplicatesFolderAndThenRemovesTheEarlierPdf) {
  Document(QStringLiteral("Корпус: «верхний»"));
  SaveAt(QStringLiteral("РАЗРАБОТКА/Изделие/Конструкторы/Изделие.xlsx"));
  const QString duplicates = At(QStringLiteral("РАЗРАБОТКА/Изделие/ДУБЛИКАТЫ/Конструкторы"));
  MakeFile(duplicates + QStringLiteral("/АБВГ.301261.000 Корпус старый.pdf"));
  MakeFile(duplicates + QStringLiteral("/АБВГ.301261.001 Крышка.pdf"));

  QString sText = QStringLiteral("old");
  EXPECT_TRUE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
  EXPECT_EQ(sText, QString());
  EXPECT_EQ(Everything(duplicates), (QStringList{QStringLiteral("АБВГ.301261.000 Корпус_ ''верхний''.pdf"),
                                                 QStringLiteral("АБВГ.301261.001 Крышка.pdf")}));
  EXPECT_EQ(Head(duplicates + QStringLiteral("/АБВГ.301261.000 Корпус_ ''верхний''.pdf")), QByteArray("%PDF-"));
  EXPECT_TRUE(messages->shown().isEmpty());
  // No display in the tests: the viewer is not started.
  EXPECT_TRUE(opened.isEmpty());
}

// Keys typed while the PDF is made wait until the export returns, and land in their order.
TEST_F(PdfExport, KeysTypedMeanwhileWaitUntilItReturns) {
  Document(QStringLiteral("Корпус"));
  SaveAt(QStringLiteral("РАЗРАБОТКА/Изделие/Конструкторы/Изделие.xlsx"));
  bool made = false;
  EXPECT_EQ(testsupport::TypedWhileWorking(QStringLiteral("ab"),
                                           [&] {
                                             QString sText;
                                             made = CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{});
                                           }),
            QStringLiteral("|ab"));
  EXPECT_TRUE(made);
}

// A name that fills the file system's 255 bytes is written all the same: the PDF is made under a
// short name of its own before it takes its name. While a batch run holds what only its saved
// workbook justifies, the PDF waits under that name: kept once the workbook is saved, removed
// with the earlier PDF left when it is not.
TEST_F(PdfExport, ALongNameAndAPdfThatWaitsForTheSave) {
  Document(QString(200, QChar(0x0416)));
  SaveAt(QStringLiteral("РАЗРАБОТКА/Изделие/Конструкторы/Изделие.xlsx"));
  const QString duplicates = At(QStringLiteral("РАЗРАБОТКА/Изделие/ДУБЛИКАТЫ/Конструкторы"));
  ASSERT_TRUE(QDir().mkpath(duplicates));
  QString sText;
  ASSERT_TRUE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
  QStringList written = Everything(duplicates);
  ASSERT_EQ(written.size(), 1);
  EXPECT_GE(written[0].toUtf8().size(), 254);  // two-byte letters up to the 255 bytes
  QFile::remove(duplicates + u'/' + written[0]);

  MakeFile(duplicates + QStringLiteral("/АБВГ.301261.000 Старый.pdf"), "earlier");
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved);
    frame::HoldUntilSaved();
    ASSERT_TRUE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
    written = Everything(duplicates);
    ASSERT_EQ(written.size(), 2);  // the earlier PDF and the waiting one, hidden
    EXPECT_TRUE(written.contains(QStringLiteral("АБВГ.301261.000 Старый.pdf")));
    book.setSaved(saved);
    frame::SettleHeldWork();
    written = Everything(duplicates);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].startsWith(QStringLiteral("АБВГ.301261.000 Ж")), saved) << written[0].toStdString();
  }
}

// One export removes every earlier duplicate of the document; a duplicate under another name that
// cannot be removed is named and the new PDF stays; a file under the target's own name that
// cannot be written over is asked about (Retry, Cancel), and Cancel exports nothing.
TEST_F(PdfExport, EveryEarlierDuplicateGoesAndOneThatCannotIsNamed) {
  Document(QStringLiteral("Корпус"));
  SaveAt(QStringLiteral("РАЗРАБОТКА/Изделие/Конструкторы/Изделие.xlsx"));
  const QString duplicates = At(QStringLiteral("РАЗРАБОТКА/Изделие/ДУБЛИКАТЫ/Конструкторы"));
  const QString target = duplicates + QStringLiteral("/АБВГ.301261.000 Корпус.pdf");
  const QString held = duplicates + QStringLiteral("/АБВГ.301261.000 Корпус старый.pdf");
  for (const QString& name :
       {QStringLiteral("АБВГ.301261.000 Корпус старый.pdf"), QStringLiteral("АБВГ.301261.000 Кожух.pdf"),
        QStringLiteral("АБВГ.301261.000.pdf"), QStringLiteral("АБВГ.301261.001 Крышка.pdf")})
    MakeFile(duplicates + u'/' + name);

  QString sText;
  EXPECT_TRUE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
  EXPECT_EQ(Everything(duplicates), (QStringList{QStringLiteral("АБВГ.301261.000 Корпус.pdf"),
                                                 QStringLiteral("АБВГ.301261.001 Крышка.pdf")}));
  EXPECT_TRUE(messages->shown().isEmpty());

  // The same again with an earlier duplicate that cannot be removed (the probe says it is held).
  MakeFile(held);
  const sys::FileProbes system = sys::setFileProbes({});
  struct Restore {
    const sys::FileProbes& probes;
    ~Restore() { sys::setFileProbes(probes); }
  } restore{system};
  sys::setFileProbes({system.folderWriteError, [&](const QString& path) { return path != held; }});
  EXPECT_TRUE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
  EXPECT_EQ(Everything(duplicates), (QStringList{QStringLiteral("АБВГ.301261.000 Корпус старый.pdf"),
                                                 QStringLiteral("АБВГ.301261.000 Корпус.pdf"),
                                                 QStringLiteral("АБВГ.301261.001 Крышка.pdf")}));
  EXPECT_EQ(Head(target), QByteArray("%PDF-"));
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_TRUE(messages->texts().first().startsWith(
      QStringLiteral("Не могу удалить прежний PDF-файл документа:\r\n") + held + QStringLiteral("\r\n")))
      << messages->texts().first().toStdString();

  // The target itself held: Retry and Cancel; cancelled, nothing is exported.
  MakeFile(target, "held");
  sys::setFileProbes({system.folderWriteError, [&](const QString& path) { return path != target; }});
  messages->enqueue(platform::ui::kAnswerCancel);
  EXPECT_FALSE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
  ASSERT_EQ(messages->shown().size(), 2);
  EXPECT_EQ(messages->shown().last().buttons, platform::ui::kRetryCancel);
  EXPECT_TRUE(messages->shown().last().text.startsWith(QStringLiteral("Не могу записать файл\r\n") + target));
  EXPECT_EQ(Head(target), QByteArray("held"));
  EXPECT_TRUE(Everything(duplicates).contains(QStringLiteral("АБВГ.301261.000 Корпус старый.pdf")));
}

TEST_F(PdfExport, FailedExportKeepsTheEarlierPdf) {
  Document(QStringLiteral("Корпус"));
  // A document worksheet that prints nothing: the export writes no file.
  xl::Worksheet empty = book.addWorksheet();
  empty.setName(QStringLiteral("АБВГ.301261.000(1)"));
  AddListRow(empty.name(), QStringLiteral("АБВГ.301261.000"));
  book.sheets(QStringLiteral("список")).cells(3, 3).setValueLiteral(QStringLiteral("Корпус"));
  empty.activate();
  SaveAt(QStringLiteral("РАЗРАБОТКА/Изделие/Конструкторы/Изделие.xlsx"));
  const QString duplicates = At(QStringLiteral("РАЗРАБОТКА/Изделие/ДУБЛИКАТЫ/Конструкторы"));
  MakeFile(duplicates + QStringLiteral("/АБВГ.301261.000 Корпус.pdf"), "earlier");
  const QStringList before = Everything(duplicates);

  QString sText;
  EXPECT_FALSE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
  EXPECT_EQ(Everything(duplicates), before);  // the earlier PDF, nothing new, no temporary file
  QFile earlier(duplicates + QStringLiteral("/АБВГ.301261.000 Корпус.pdf"));
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), "earlier");
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PdfExport, ChosenDateFieldsGetTodaysDate) {
  struct Case {
    const char* what;
    frame::PdfDates dates;
    QString expected;
  } cases[] = {
      {"no date asked for", frame::PdfDates{}, QString()},
      {"the developer's date", frame::PdfDates{false, true, false, false, false, false},
       QDate::currentDate().toString(QStringLiteral("dd.MM.yy"))},
  };
  Document(QStringLiteral("Корпус"));
  xl::Worksheet spis = book.sheets(QStringLiteral("список"));
  spis.cells(1, 4).setValueLiteral(QStringLiteral("Разраб"));
  spis.cells(1, 5).setValueLiteral(QStringLiteral("ДатаР"));
  spis.cells(2, 4).setValueLiteral(QStringLiteral("Иванов"));
  SaveAt(QStringLiteral("РАЗРАБОТКА/Изделие/Конструкторы/Изделие.xlsx"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString sText;
    EXPECT_TRUE(CommunOstrimAndMcad::ExcelToPDF(false, sText, c.dates));
    EXPECT_EQ(spis.cells(2, 5).text().value_or(QString()), c.expected);
  }
}

TEST_F(PdfExport, WorkbookWithoutFileIsTold) {
  Document(QStringLiteral("Корпус"));
  QString sText;
  EXPECT_FALSE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
  EXPECT_EQ(messages->texts(),
            QStringList{QStringLiteral("Путь файла активной книги не обнаружен.\r\nPDF-файл не может быть создан.")});
}

// The written PDF goes to the desktop's viewer; when none opens it, the user is told, with the
// file's path, and nothing else happens.
TEST_F(PdfExport, APdfNoViewerOpensIsToldWithItsPath) {
  const QString file = dir.path() + QStringLiteral("/АБВГ.436234.001 Блок питания.pdf");
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "a viewer" : "no viewer");
    opened.clear();
    messages->clear();
    sys::setOpener([this, opens](const QString& path) {
      opened << path;
      return opens;
    });
    CommunOstrimAndMcad::ShowPdf(file);
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_EQ(messages->texts(), opens ? QStringList()
                                       : QStringList{QStringLiteral("Не могу открыть PDF-файл для просмотра\r\n") + file});
  }
}

TEST_F(PdfExport, OutsideAProjectThePdfGoesBesideTheWorkbook) {
  Document(QStringLiteral("Корпус"));
  const QString path = SaveAt(QStringLiteral("Документы/Конструкторы/книга.xlsx"));
  // Candidate folders elsewhere on the drive are not looked for.
  QDir().mkpath(At(QStringLiteral("ДУБЛИКАТЫ/Конструкторы")));
  QString sText;
  EXPECT_TRUE(CommunOstrimAndMcad::ExcelToPDF(false, sText, frame::PdfDates{}));
  EXPECT_TRUE(QFileInfo(QFileInfo(path).absolutePath() + QStringLiteral("/АБВГ.301261.000 Корпус.pdf")).isFile());
  EXPECT_TRUE(Everything(At(QStringLiteral("ДУБЛИКАТЫ/Конструкторы"))).isEmpty());
}

TEST_F(PdfExport, SheetSizesGoIntoTheNameOnlyWhenAsked) {
  for (const bool sizes : {false, true}) {
    SCOPED_TRACE(sizes);
    xl::Worksheet ws = book.sheetsCount() > 1 ? book.sheets(kSheetName) : Document(QStringLiteral("Корпус"));
    ws.cells(35, 10).setValueLiteral(QStringLiteral("Копировал"));
    ws.cells(70, 40).setValueLiteral(QStringLiteral("Копировал"));
    ws.view().setView(xl::XlWindowView::PageBreakPreview);
    ws.activate();
    SaveAt(QStringLiteral("РАЗРАБОТКА/Изделие/Изделие.xlsx"));
    QDir().mkpath(At(QStringLiteral("РАЗРАБОТКА/Изделие/ДУБЛИКАТЫ/Конструкторы")));
    QString sText;
    EXPECT_TRUE(CommunOstrimAndMcad::ExcelToPDF(sizes, sText, frame::PdfDates{}));
    EXPECT_EQ(sText, QStringLiteral("[A4, A3]"));
    // The file name begins with the folder's name: the designers' folder.
    const QString expected = sizes ? QStringLiteral("АБВГ.301261.000 Корпус [A4, A3].pdf")
                                   : QStringLiteral("АБВГ.301261.000 Корпус.pdf");
    EXPECT_EQ(Everything(At(QStringLiteral("РАЗРАБОТКА/Изделие/ДУБЛИКАТЫ/Конструкторы"))), QStringList{expected});
  }
}

TEST(PdfExportFolder, ChosenByThePlaceInTheProject) {
  QTemporaryDir dir(testsupport::sandboxDir() + QStringLiteral("/folders-XXXXXX"));
  const QString root = dir.path() + QStringLiteral("/РАЗРАБОТКА/Изд");
  struct Case {
    const char* what;
    QStringList folders;  // made below the project root
    QString workbook;     // below the project root
    QString expected;     // below the project root ("" the root itself), or "=" beside the workbook
  } cases[] = {
      {"designers", {"ДУБЛИКАТЫ/Конструкторы"}, "Конструкторы/Изд.xlsx", "ДУБЛИКАТЫ/Конструкторы"},
      {"designers, deeper", {"ДУБЛИКАТЫ/Конструкторы"}, "Конструкторы/Узлы/a.xlsx", "ДУБЛИКАТЫ/Конструкторы"},
      {"only the duplicates folder", {"ДУБЛИКАТЫ"}, "Конструкторы/Изд.xlsx", "ДУБЛИКАТЫ"},
      {"no duplicates folder", {}, "Конструкторы/Изд.xlsx", ""},
      {"schemes", {"ДУБЛИКАТЫ/Разработчики", "ДУБЛИКАТЫ/Конструкторы"}, "Схемы/a.xlsx", "ДУБЛИКАТЫ/Разработчики"},
      {"printed boards", {"ДУБЛИКАТЫ/Разработчики"}, "ПП/a.xlsx", "ДУБЛИКАТЫ/Разработчики"},
      {"developers", {"ДУБЛИКАТЫ/Разработчики"}, "Разработчики/a.xlsx", "ДУБЛИКАТЫ/Разработчики"},
      {"file named after its folder, ignoring case",
       {"ДУБЛИКАТЫ/Конструкторы"},
       "Тексты/тексты изд.xlsx",
       "ДУБЛИКАТЫ/Конструкторы"},
      {"folder names in the path keep their case", {"ДУБЛИКАТЫ/Конструкторы"}, "конструкторы/a.xlsx", "ДУБЛИКАТЫ"},
      {"folder names in the path keep their case, no duplicates", {"ДУБЛИКАТЫ/Конструкторы"}, "схемы/a.xlsx",
       "ДУБЛИКАТЫ"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString caseRoot = root + QString::number(++n);
    for (const QString& f : c.folders) ASSERT_TRUE(QDir().mkpath(caseRoot + u'/' + f));
    const QString workbook = caseRoot + u'/' + c.workbook;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(workbook).absolutePath()));
    const QString expected = c.expected.isEmpty() ? caseRoot : caseRoot + u'/' + c.expected;
    EXPECT_EQ(CommunOstrimAndMcad::DuplicatesFolder(workbook), expected);
    // Backslashes read alike.
    EXPECT_EQ(CommunOstrimAndMcad::DuplicatesFolder(QString(workbook).replace(u'/', u'\\')), expected);
  }
  // No project: beside the workbook.
  EXPECT_EQ(CommunOstrimAndMcad::DuplicatesFolder(dir.path() + QStringLiteral("/Конструкторы/a.xlsx")),
            dir.path() + QStringLiteral("/Конструкторы"));
}

TEST(PdfExportName, CleanedAndCutToTheFileSystemsLimit) {
  const QString cyrillic = QString(200, QChar(0x0416));  // 400 bytes
  struct Case {
    const char* what;
    QString base, sizes, expected;
  } cases[] = {
      {"plain", "АБВГ.301261.000 Корпус", "", "АБВГ.301261.000 Корпус.pdf"},
      {"with sizes", "АБВГ.301261.000 Корпус", "[A4, A3]", "АБВГ.301261.000 Корпус [A4, A3].pdf"},
      {"characters no file name takes", "А/Б\\В:Г*Д?Е<Ж>З|И", "", "А_Б_В_Г_Д_Е_Ж_З_И.pdf"},
      {"quotation marks", "Блок «Питание» \"Б\" “В”", "", "Блок ''Питание'' ''Б'' ''В''.pdf"},
      {"control characters", QStringLiteral("А\tБ") + QChar(0) + QStringLiteral("В"), "", "А_Б_В.pdf"},
      {"cut to 255 bytes", cyrillic, "", QString(125, QChar(0x0416)) + ".pdf"},
      {"cut with the sizes kept", cyrillic, "[A4]", QString(123, QChar(0x0416)) + " [A4].pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = CommunOstrimAndMcad::PdfFileName(c.base, c.sizes);
    EXPECT_EQ(name, c.expected);
    EXPECT_LE(name.toUtf8().size(), 255);
  }
  // A character outside the basic plane is never cut in half.
  QString wide = QString(63, u'x');
  for (int i = 0; i < 70; ++i) wide += QStringLiteral("😀");
  const QString name = CommunOstrimAndMcad::PdfFileName(wide, QString());
  EXPECT_LE(name.toUtf8().size(), 255);
  EXPECT_EQ(name.toUtf8().size(), 63 + 47 * 4 + 4);
  EXPECT_TRUE(name.isValidUtf16());
}

TEST_F(PdfExport, StampedSheetsCountedInPageBreakPreviewOnly) {
  struct Stamp {
    int row, col;
    QString text = QStringLiteral("Копировал");
  };
  struct Case {
    const char* what;
    std::vector<Stamp> stamps;
    bool preview;
    qint32 n, r, d;
    QString sizes;
  } cases[] = {
      {"normal view", {{35, 10}, {70, 40}}, false, 0, 0, 0, ""},
      {"no stamp", {}, true, 0, 0, 0, ""},
      {"English captions are no stamps", {{35, 10, "Copied"}}, true, 0, 0, 0, ""},
      {"one A4 sheet", {{35, 10}}, true, 1, 35, 0, "[A4]"},
      {"one A3 sheet", {{35, 30}}, true, 1, 35, 0, "[A3]"},
      {"A4 first, then A3", {{35, 10}, {70, 40}, {105, 40}}, true, 3, 35, 35, "[A4, A3]"},
      {"letter case ignored", {{35, 10, "КОПИРОВАЛ"}, {70, 20, "копировал"}}, true, 2, 35, 35, "[A4]"},
      {"A3 first, then A4", {{35, 30}, {70, 20}}, true, 2, 35, 35, "[A3, A4]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xl::Worksheet ws = book.addWorksheet();
    ws.cells(110, 1).setValueLiteral(QStringLiteral("конец"));
    for (const Stamp& s : c.stamps) ws.cells(s.row, s.col).setValueLiteral(s.text);
    ws.view().setView(c.preview ? xl::XlWindowView::PageBreakPreview : xl::XlWindowView::Normal);
    qint32 r = -1, d = -1;
    QString sizes = QStringLiteral("old");
    EXPECT_EQ(CommunOstrimAndMcad::StampedSheets(ws, r, d, sizes), c.n);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST_F(PdfExport, PageBreaksEndEachStampedSheet) {
  xl::Worksheet ws = book.addWorksheet();
  for (int r = 1; r <= 105; ++r) ws.cells(r, 1).setValueLiteral(QStringLiteral("строка"));
  for (const int r : {35, 70, 105}) ws.cells(r, 10).setValueLiteral(QStringLiteral("Копировал"));
  ws.vPageBreaks().add(ws.cells(1, 5));
  ws.view().setView(xl::XlWindowView::PageBreakPreview);

  QString sizes;
  CommunOstrimAndMcad::PageBreaksBySheets(ws, sizes);
  EXPECT_EQ(sizes, QStringLiteral("[A4]"));
  ASSERT_GE(ws.hPageBreaks().count(), 2);
  EXPECT_EQ(ws.hPageBreaks().item(1).position(), 36);
  EXPECT_EQ(ws.hPageBreaks().item(2).position(), 71);
  for (int i = 1; i <= ws.vPageBreaks().count(); ++i)
    EXPECT_NE(ws.vPageBreaks().item(i).type(), xl::XlPageBreak::Manual);
}

// Users edit formed sheets: a row deleted in the stamp of a sheet, rows inserted into its table.
// Each page still ends under its own sheet's stamp, whatever the heights of the sheets before it;
// the last sheet ends with the print area.
TEST_F(PdfExport, PageBreaksEndEachStampedSheetOfItsOwnHeight) {
  struct Case {
    const char* what;
    std::vector<int> stamps;
    std::vector<int> breaks;
  } cases[] = {
      {"sheets of one height", {36, 71, 106, 141}, {37, 72, 107}},
      {"a row of sheet 2 deleted", {36, 70, 105, 140}, {37, 71, 106}},
      {"two rows inserted into sheet 2", {36, 73, 108}, {37, 74}},
      {"a row deleted in sheets 2 and 3", {36, 70, 104, 139, 174}, {37, 71, 105, 140}},
      {"a row inserted into sheet 1", {37, 72, 107}, {38, 73}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xl::Worksheet ws = book.addWorksheet();
    for (int r = 1; r <= c.stamps.back(); ++r) ws.cells(r, 1).setValueLiteral(QStringLiteral("строка"));
    // The breaks forming laid, at the ends of sheets of the first sheet's height.
    for (size_t i = 0; i + 1 < c.stamps.size(); ++i) ws.hPageBreaks().add(ws.cells(37 + 35 * int(i), 1));
    for (const int r : c.stamps) ws.cells(r, 13).setValueLiteral(QStringLiteral("Копировал"));
    ws.view().setView(xl::XlWindowView::PageBreakPreview);

    QString sizes;
    CommunOstrimAndMcad::PageBreaksBySheets(ws, sizes);
    std::vector<int> breaks;
    for (int i = 1; i <= ws.hPageBreaks().count(); ++i)
      if (ws.hPageBreaks().item(i).type() == xl::XlPageBreak::Manual)
        breaks.push_back(ws.hPageBreaks().item(i).position());
    EXPECT_EQ(breaks, c.breaks);
  }
}

// A row inserted into a formed sheet makes it taller than its paper; it still prints on one page,
// the last sheet too, which no manual break ends.
TEST_F(PdfExport, SheetARowTallerThanItsPaperIsStillOnePage) {
  struct Case {
    const char* what;
    std::vector<int> stamps;
    std::vector<int> breaks;  // the manual breaks forming laid, moved by the row inserted
    int pagesBefore;
  } cases[] = {
      {"the last sheet", {35, 70, 106}, {36, 71}, 4},
      {"a middle sheet", {35, 71, 106}, {36, 72}, 3},
      {"the only sheet", {36}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xl::Worksheet ws = book.addWorksheet();
    // A4 without margins at 100 %: 35 rows of 24 pt fill a page, 36 do not.
    A4WithoutMargins(ws);
    const xl::PageSetup setup = ws.pageSetup();
    for (int r = 1; r <= c.stamps.back(); ++r) {
      ws.rows(r).setRowHeight(24);
      ws.cells(r, 1).setValueLiteral(QStringLiteral("строка"));
    }
    for (const int r : c.breaks) ws.hPageBreaks().add(ws.cells(r, 1));
    for (const int r : c.stamps) ws.cells(r, 8).setValueLiteral(QStringLiteral("Копировал"));
    ws.view().setView(xl::XlWindowView::PageBreakPreview);
    ASSERT_EQ(setup.pagesCount(), c.pagesBefore);

    QString sizes;
    CommunOstrimAndMcad::PageBreaksBySheets(ws, sizes);
    EXPECT_EQ(setup.pagesCount(), int(c.stamps.size()));
  }
}

// A user deletes the row under a sheet's frame (its "Копировал", the stamp the export counts
// sheets by), and maybe the first row of the sheet after it, whose manual break goes with it. The
// two sheets are counted as one: each still prints on a page of its own, broken where the first
// fills its page (it holds a stamp's "Лист" caption and so do the rows after it), never squashed
// onto one page. A sheet a row taller than its paper, its stamp kept, still prints on one page.
TEST_F(PdfExport, SheetWhoseRowUnderTheFrameIsDeletedKeepsAPageOfItsOwn) {
  struct Case {
    const char* what;
    int sheets;
    std::vector<int> deleted;  // in this order, as the user deleted them
    int inserted;              // a row inserted before this one, 0 for none
    std::vector<int> breaks;   // the manual breaks after the export
    bool smaller;              // the last sheet printed a little smaller (zoom under 100 %)
  } cases[] = {
      {"under the frame of sheet 2 of 3, then the last sheet's first row", 3, {71, 70}, 0, {36, 70}, false},
      {"under the frame of sheet 2 of 3", 3, {70}, 0, {36, 70}, false},
      {"under the frame of sheet 2 of 4", 4, {70}, 0, {36, 70, 105}, false},
      {"under the frame of sheet 2 of 4, then sheet 3's first row", 4, {71, 70}, 0, {36, 70, 104}, false},
      {"under the frame of sheet 3 of 4, then sheet 4's first row", 4, {106, 105}, 0, {36, 71, 105}, false},
      {"a row inserted into the last sheet", 3, {}, 80, {36, 71}, true},
      {"a row inserted into sheet 2", 3, {}, 50, {36, 72}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xl::Worksheet ws = book.addWorksheet();
    // A4 without margins at 100 %: a sheet of 35 rows (a 40 pt heading, 33 rows of 24 pt, the
    // 8 pt row of "Копировал" under its frame) fills a page; the row after it does not fit. The
    // columns up to the caption's fit its width.
    ws.columns(QStringLiteral("A:Z")).setColumnWidth(2);
    A4WithoutMargins(ws);
    const xl::PageSetup setup = ws.pageSetup();
    for (int sheet = 0; sheet < c.sheets; ++sheet) {
      const int first = 35 * sheet + 1;
      for (int r = first; r < first + 35; ++r) {
        ws.rows(r).setRowHeight(r == first ? 40 : r == first + 34 ? 8 : 24);
        ws.cells(r, 1).setValueLiteral(QStringLiteral("строка"));
      }
      ws.cells(first + 31, 22).setValueLiteral(QStringLiteral("Лист"));
      ws.cells(first + 34, 8).setValueLiteral(QStringLiteral("Копировал"));
      if (sheet > 0) ws.hPageBreaks().add(ws.cells(first, 1));
    }
    ws.view().setView(xl::XlWindowView::PageBreakPreview);
    for (const int r : c.deleted) ws.rows(r).deleteCells();
    if (c.inserted) ws.rows(c.inserted).insert();

    QString sizes;
    CommunOstrimAndMcad::PageBreaksBySheets(ws, sizes);
    std::vector<int> breaks;
    for (const xl::PageBreak& b : ws.hPageBreaks().all())
      if (b.type() == xl::XlPageBreak::Manual) breaks.push_back(b.position());
    EXPECT_EQ(breaks, c.breaks);
    EXPECT_EQ(setup.pagesCount(), c.sheets);
    EXPECT_EQ(setup.zoom().value_or(0) < 100, c.smaller) << setup.zoom().value_or(0);
  }
}

TEST(InventoryBook, FirstEntryOfTheDesignation) {
  Commun::SetInventoryBook(QStringLiteral("00123\tзапись\tАБВГ.301261.000\t Корпус \r\n"
                                          "124\tвторая\tАБВГ.301261.000\tКорпус 2\r\n"
                                          "5\tпять\tАБВГ.301261.002\tлишнее\tполе\r\n"
                                          "без табуляции\r\n"
                                          "  б/н \tтекст\t АБВГ.301261.003 \tПлата\r\n"));
  struct Case {
    QString key, number, second, fourth;
  } cases[] = {
      {"АБВГ.301261.000", "123", "запись", "Корпус"},
      {"абвг.301261.000", "", "", ""},
      {"АБВГ.301261.002", "", "", ""},
      {"АБВГ.301261.003", "б/н", "текст", "Плата"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    QString second = QStringLiteral("x"), fourth = QStringLiteral("y");
    EXPECT_EQ(Commun::InventoryLookup(c.key, second, fourth), c.number);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(fourth, c.fourth);
  }
  Commun::SetInventoryBook(QString());
}

TEST_F(PdfExport, DuplicatesOfADesignationInTheCentralFolder) {
  frame::settings.DriveXFolder = At(QStringLiteral("x"));
  // Without the central folder: nothing, not even the inventory entry.
  Commun::SetInventoryBook(QStringLiteral("123\tзапись\tАБВГ.301261.000\tКорпус"));
  EXPECT_EQ(CommunOstrimAndMcad::DuplicatesInfo(QStringLiteral("АБВГ.301261.000")), QString());

  const QString central = At(QStringLiteral("x/УКД/ДУБЛИКАТЫ"));
  MakeFile(central + QStringLiteral("/00001_АБВГ.301261.000 Корпус.pdf"));
  MakeFile(central + QStringLiteral("/б/00002_абвг.301261.000 Корпус.PDF"));
  MakeFile(central + QStringLiteral("/а/в/00003_АБВГ.301261.000.pdf"));
  MakeFile(central + QStringLiteral("/~$_АБВГ.301261.000.pdf"));
  MakeFile(central + QStringLiteral("/АБВГ.301261.000.pdf"));        // no "_" before it
  MakeFile(central + QStringLiteral("/00004_АБВГ.301261.000.xlsx"));  // no PDF
  MakeFile(central + QStringLiteral("/00005_АБВГ.301261.001.pdf"));
  MakeFile(central + QStringLiteral("/00006_АБВГ.3012*.pdf"));
  MakeFile(At(QStringLiteral("elsewhere/00007_АБВГ.301261.000.pdf")));
  ASSERT_TRUE(QFile::link(At(QStringLiteral("elsewhere")), central + QStringLiteral("/ссылка")));
  ASSERT_TRUE(QFile::link(At(QStringLiteral("elsewhere/00007_АБВГ.301261.000.pdf")),
                          central + QStringLiteral("/00008_АБВГ.301261.000.pdf")));

  EXPECT_EQ(CommunOstrimAndMcad::DuplicatesInfo(QStringLiteral("АБВГ.301261.000")),
            QStringLiteral("00123_АБВГ.301261.000 Корпус [Инв. кн.]•"
                           "00001_АБВГ.301261.000 Корпус.pdf•00003_АБВГ.301261.000.pdf•"
                           "00002_абвг.301261.000 Корпус.PDF"));
  // Wildcard characters of a designation are its own letters.
  EXPECT_EQ(CommunOstrimAndMcad::DuplicatesInfo(QStringLiteral("АБВГ.3012*")), QStringLiteral("00006_АБВГ.3012*.pdf"));
  EXPECT_EQ(CommunOstrimAndMcad::DuplicatesInfo(QStringLiteral("АБВГ.3012?1")), QStringLiteral(" "));
  // An inventory entry alone.
  Commun::SetInventoryBook(QStringLiteral("123\tзапись\tАБВГ.999999.000\tПлата"));
  EXPECT_EQ(CommunOstrimAndMcad::DuplicatesInfo(QStringLiteral("АБВГ.999999.000")),
            QStringLiteral("00123_АБВГ.999999.000 Плата [Инв. кн.]•"));
  Commun::SetInventoryBook(QString());
}
