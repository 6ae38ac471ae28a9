// The PDF switches ("-pdf", "-pdf2", "-fpdf") run by the real program as a separate process,
// headless, on a workbook lying in a project tree: the PDF goes into the project's duplicates
// folder under the worksheet's and the document's names, and the earlier PDF of the same
// designation goes only once the new one is written.

#include "app/tests/DocumentWorkbook.h"
#include "app/tests/ProgramRun.h"
#include "app/tests/ProjectWorkbook.h"

#include <QDate>
#include <QRegularExpression>
#include <QSizeF>

#include <vector>

#include "attributes/clsAttDoc.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "documents/tests/PdfReading.h"
#include "frame/Main.h"
#include "frame/Settings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"

namespace {

using ostrim_test::Outcome;

const QString kDocument = QStringLiteral("АБВГ.123456.001(1)");
const QString kEmptyDocument = QStringLiteral("АБВГ.123456.001(2)");

QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

void MakeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

// The size in points of every page of a PDF file, from pdfinfo.
std::vector<QSizeF> PageSizes(const QString& path) {
  const QString out = QString::fromUtf8(
      ostrim_test::pdf::Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                        QStringLiteral("-l"), QStringLiteral("9999"), path})
          .out);
  static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                       QRegularExpression::MultilineOption);
  std::vector<QSizeF> sizes;
  for (auto it = size.globalMatch(out); it.hasNext();) {
    const auto m = it.next();
    sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return sizes;
}

QByteArray Content(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PdfSwitches : public ostrim_test::ProgramRun {
 protected:
  PdfSwitches() : ProgramRun(QStringLiteral("pdf-switches"), ostrim_test::Stdin::Null) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    m_project = m_root.path() + QStringLiteral("/РАЗРАБОТКА/Изделие");
    m_duplicates = m_project + QStringLiteral("/ДУБЛИКАТЫ/Конструкторы");
    ASSERT_TRUE(QDir().mkpath(m_duplicates));
    ASSERT_TRUE(QDir().mkpath(m_project + QStringLiteral("/ДУБЛИКАТЫ/Разработчики")));
    ASSERT_TRUE(QDir().mkpath(m_project + QStringLiteral("/Конструкторы")));
    m_workbook = m_project + QStringLiteral("/Конструкторы/Изделие.xlsx");
    MakeWorkbook();
  }
  void TearDown() override {
    platform::settings::remove(QStringLiteral("ostrim"), QStringLiteral("Settings"),
                               QStringLiteral("DesdToPdf"));
  }

  Outcome Export(const QString& pdfSwitch, const QString& sheet) {
    return RunOn(pdfSwitch, m_workbook, sheet);
  }

  // A specification laid by the system's own blank and a worksheet that prints nothing, both of
  // the designation АБВГ.123456.001, listed on "список" with the developer and his date.
  void MakeWorkbook() {
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    const xl::Worksheet spis = book.sheets(1);
    spis.setName(QStringLiteral("список"));
    const char* rows[][5] = {
        {"Лист", "Обозначение", "Наименование", "Разраб", "ДатаР"},
        {"АБВГ.123456.001(1)", "АБВГ.123456.001", "Блок\nпитания", "Иванов", ""},
        {"АБВГ.123456.001(2)", "АБВГ.123456.001", "Блок питания", "Иванов", ""},
    };
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c) spis.cells(r + 1, c + 1).setValueLiteral(QString::fromUtf8(rows[r][c]));
    xl::Worksheet document = book.addWorksheet(std::nullopt, spis);
    document.setName(kDocument);
    clsOstrim ostrim;
    ASSERT_TRUE(ostrim.DocumentBlank(document, DocumentState::SPA_EDIT, QStringLiteral("Arial"), false));
    document.cells(2, 4).setValueLiteral(QStringLiteral("АБВГ.123456.001СБ"));
    document.cells(2, 5).setValueLiteral(QStringLiteral("Сборочный чертеж"));
    book.addWorksheet(std::nullopt, document).setName(kEmptyDocument);
    book.saveAs(m_workbook);
  }

  QString DateOfDeveloper(int row) {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(m_workbook);
    const xl::Worksheet spis = book.sheets(QStringLiteral("список"));
    for (int c = 1; c <= spis.usedRange().columnsCount(); ++c)
      if (spis.cells(1, c).text().value_or(QString()) == QStringLiteral("ДатаР"))
        return spis.cells(row, c).text().value_or(QString());
    return QStringLiteral("<no column>");
  }

  QString m_project, m_duplicates, m_workbook;
};

}  // namespace

TEST_F(PdfSwitches, PdfGoesIntoTheDuplicatesFolderAndReplacesTheEarlierOne) {
  MakeFile(m_duplicates + QStringLiteral("/АБВГ.123456.001 Блок питания.pdf"), "earlier");
  MakeFile(m_duplicates + QStringLiteral("/АБВГ.123456.002 Плата.pdf"), "other");

  const Outcome o = Export(QStringLiteral("-pdf"), kDocument);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  const QString pdf = m_duplicates + QStringLiteral("/АБВГ.123456.001(1) Блок питания.pdf");
  EXPECT_EQ(FolderEntries(m_duplicates), (QStringList{QStringLiteral("АБВГ.123456.001(1) Блок питания.pdf"),
                                                      QStringLiteral("АБВГ.123456.002 Плата.pdf")}));
  EXPECT_EQ(Content(m_duplicates + QStringLiteral("/АБВГ.123456.002 Плата.pdf")), "other");
  EXPECT_TRUE(FolderEntries(m_project + QStringLiteral("/ДУБЛИКАТЫ/Разработчики")).isEmpty());
  EXPECT_EQ(FolderEntries(m_project + QStringLiteral("/ДУБЛИКАТЫ")),
            (QStringList{QStringLiteral("Конструкторы"), QStringLiteral("Разработчики")}));

  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  const ostrim_test::pdf::Info info = ostrim_test::pdf::ReadInfo(pdf);
  EXPECT_GE(info.pages, 1);
  const QString text = ostrim_test::pdf::PageText(pdf, 1);
  EXPECT_TRUE(text.contains(QStringLiteral("АБВГ.123456.001СБ"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Сборочный чертеж"))) << text.toStdString();
}

// Only a designation tells the earlier PDFs of a document: a sheet without one ("список")
// exports under its name and writes over that one file only, never over a user's file that
// begins with the same word; a document's export removes its own duplicates and no others.
TEST_F(PdfSwitches, ExportsRemoveOnlyTheDuplicatesOfTheirOwnDocument) {
  const char* files[][2] = {
      {"список.pdf", "list"},
      {"список изделий 2025.pdf", "a user's list"},
      {"АБВГ.123456.001 Блок питания.pdf", "earlier 1"},
      {"АБВГ.123456.001(0) Блок.pdf", "earlier 2"},
      {"АБВГ.123456.002 Плата.pdf", "other 1"},
      {"АБВГ.123456.002(1) Плата.pdf", "other 2"},
  };
  for (const auto& f : files) MakeFile(m_duplicates + u'/' + QString::fromUtf8(f[0]), f[1]);

  Outcome o = Export(QStringLiteral("-pdf"), kDocument);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(FolderEntries(m_duplicates),
            (QStringList{QStringLiteral("АБВГ.123456.001(1) Блок питания.pdf"),
                         QStringLiteral("АБВГ.123456.002 Плата.pdf"),
                         QStringLiteral("АБВГ.123456.002(1) Плата.pdf"),
                         QStringLiteral("список изделий 2025.pdf"), QStringLiteral("список.pdf")}));

  o = Export(QStringLiteral("-pdf"), QStringLiteral("список"));
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_TRUE(Content(m_duplicates + QStringLiteral("/список.pdf")).startsWith("%PDF"));
  for (const auto& f : {files[1], files[4], files[5]})
    EXPECT_EQ(Content(m_duplicates + u'/' + QString::fromUtf8(f[0])), QByteArray(f[1])) << f[0];
  EXPECT_EQ(FolderEntries(m_duplicates).size(), 5);
}

TEST_F(PdfSwitches, FailingExportKeepsTheEarlierPdf) {
  MakeFile(m_duplicates + QStringLiteral("/АБВГ.123456.001 Блок питания.pdf"), "earlier");
  const QStringList before = FolderEntries(m_duplicates);

  const Outcome o = Export(QStringLiteral("-pdf"), kEmptyDocument);
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_EQ(FolderEntries(m_duplicates), before);
  EXPECT_EQ(Content(m_duplicates + QStringLiteral("/АБВГ.123456.001 Блок питания.pdf")), "earlier");
}

TEST_F(PdfSwitches, OnlyTheDatedSwitchPutsTodaysDateIntoTheChosenFields) {
  platform::settings::write(QStringLiteral("ostrim"), QStringLiteral("Settings"), QStringLiteral("DesdToPdf"),
                            QStringLiteral("1"));
  struct Case {
    const char* pdfSwitch;
    QString date;
  } cases[] = {
      {"-pdf", QString()},
      {"-pdf2", QDate::currentDate().toString(QStringLiteral("dd.MM.yy"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdfSwitch);
    const Outcome o = Export(QString::fromLatin1(c.pdfSwitch), kDocument);
    EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_TRUE(QFileInfo(m_duplicates + QStringLiteral("/АБВГ.123456.001(1) Блок питания.pdf")).isFile());
    EXPECT_EQ(DateOfDeveloper(2), c.date);
  }
}

// A specification of variant A in its data-entry layout: one assembly and 40 parts under their
// headings, more than one sheet when formed.
TEST_F(PdfSwitches, FormThenPdfGivesOneA4PagePerFormedSheet) {
  const QString sheet = QStringLiteral("АБВГ.301261.001");
  const QString workbook = m_project + QStringLiteral("/Конструкторы/Блок.xlsx");
  {
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(sheet);
    clsOstrim ostrim;
    ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, QStringLiteral("Arial"), false));
    // Columns of variant A: format 1, designation 4, name 5, quantity 6.
    int r = 2;
    const auto heading = [&](const QString& text) {
      ws.cells(r, 5).setValueLiteral(text);
      ws.cells(r, 5).font().setUnderline(xl::XlUnderlineStyle::Single);
      ws.cells(r, 5).setHorizontalAlignment(xl::XlHAlign::Center);
      r += 2;
    };
    const auto entry = [&](const QString& fr, const QString& oboz, const QString& naim) {
      ws.cells(r, 1).setValueLiteral(fr);
      ws.cells(r, 4).setValueLiteral(oboz);
      ws.cells(r, 5).setValueLiteral(naim);
      ws.cells(r, 6).setValue(1);
      ++r;
    };
    heading(QStringLiteral("Сборочные единицы"));
    entry(QStringLiteral("А4"), QStringLiteral("АБВГ.301262.001"), QStringLiteral("Плата"));
    ++r;
    heading(QStringLiteral("Детали"));
    for (int i = 1; i <= 40; ++i)
      entry(QStringLiteral("БЧ"), QStringLiteral("АБВГ.711111.%1").arg(i, 3, 10, QChar(u'0')),
            QStringLiteral("Деталь %1").arg(i));
    for (int row = 2; row < r; ++row) ws.rows(row).setRowHeight(26);
    bool events = false;
    ASSERT_TRUE(ostrim.FindSPISOK(book, QStringLiteral("Arial"), false, events).has_value());
    clsAttDoc ad;
    ad.aObozFirst(sheet);
    ad.aNaimFirst(QStringLiteral("Блок питания"));
    std::optional<xl::Worksheet> listed = ws;
    ostrim.AttribsToSPIS(listed, ad, QStringLiteral("Arial"), false);
    ws.activate();
    book.saveAs(workbook);
  }

  const Outcome o = RunOn(QStringLiteral("-fpdf"), workbook, sheet);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();

  // Formed, and written back: its sheets end at the manual row breaks.
  int sheets = 0;
  {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(workbook).sheets(sheet);
    clsOstrim ostrim;
    EXPECT_EQ(ostrim.StateOfDocument(ws), DocumentState::SPA_FORM);
    sheets = 1;
    for (int i = 1; i <= ws.hPageBreaks().count(); ++i)
      if (ws.hPageBreaks().item(i).type() == xl::XlPageBreak::Manual) ++sheets;
  }
  ASSERT_GE(sheets, 2);

  const QString pdf = m_duplicates + QStringLiteral("/АБВГ.301261.001 Блок питания.pdf");
  ASSERT_TRUE(QFileInfo(pdf).isFile()) << FolderEntries(m_duplicates).join(u'|').toStdString();
  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  const std::vector<QSizeF> pages = PageSizes(pdf);
  ASSERT_EQ(int(pages.size()), sheets);
  for (int n = 1; n <= sheets; ++n) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(pages[n - 1].width(), 595.3, 0.5);
    EXPECT_NEAR(pages[n - 1].height(), 841.9, 0.5);
    EXPECT_TRUE(ostrim_test::pdf::PageText(pdf, n).contains(sheet))
        << ostrim_test::pdf::PageText(pdf, n).toStdString();
  }
}

// A document that holds only its heading, formed, disbanded and formed again: each run ends as the
// first did, the formed sheet the same each time, the user put on its first data cell; its PDF is
// written after forming once more.
TEST_F(PdfSwitches, AHeadingAloneFormsTheSameEveryTimeAndItsPdfIsWritten) {
  const QString sheet = QStringLiteral("АБВГ.301261.002");
  // The heading in Russian, as the program lays it.
  frame::settings.LanguageSpec = QStringLiteral("0");
  ASSERT_FALSE(ostrim_test::MakeRegisterWorkbook(m_workbook, sheet, DocumentState::SPA_EDIT, 0).isEmpty());
  frame::ResetSettings();
  // Every cell the formed sheet shows, after the cell the user is put on.
  const auto formedCells = [&] {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(m_workbook).sheets(sheet);
    const std::optional<xl::Range> active = app.activeCell();
    QStringList cells{QStringLiteral("active ") + (active ? active->address() : QString())};
    const xl::Range used = ws.usedRange();
    for (int r = used.row(); r < used.row() + used.rowsCount(); ++r)
      for (int c = used.column(); c < used.column() + used.columnsCount(); ++c)
        if (const QString text = ws.cells(r, c).text().value_or(QString()); !text.isEmpty())
          cells << ws.cells(r, c).address() + u'=' + text;
    return cells;
  };
  QStringList first;
  int run = 0;
  for (const char* sw : {"-form", "-disb", "-form", "-disb", "-form"}) {
    SCOPED_TRACE(std::to_string(++run) + ": " + sw);
    const Outcome o = Export(QString::fromLatin1(sw), sheet);
    ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_FALSE(o.err.contains(QStringLiteral("StartForm"))) << o.err.toStdString();
    if (QString::fromLatin1(sw) != u"-form") continue;
    if (first.isEmpty()) {
      first = formedCells();
      ASSERT_TRUE(first.join(u'|').contains(QStringLiteral("=Блок питания")))
          << first.join(u'|').toStdString();
    } else {
      EXPECT_EQ(formedCells(), first);
    }
  }
  const Outcome o = Export(QStringLiteral("-fpdf"), sheet);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  const QString pdf = m_duplicates + QStringLiteral("/АБВГ.301261.002 Блок питания.pdf");
  EXPECT_TRUE(Content(pdf).startsWith("%PDF")) << FolderEntries(m_duplicates).join(u'|').toStdString();
}

// An export writes no workbook: "-pdf2" writes it only when it put a new date into the list (not
// again the same day), "-pdf" never, not even for a formed document, whose pages the export lays
// out. A workbook the user may not write (0444, in a folder they may not write) is exported all
// the same.
TEST_F(PdfSwitches, AnExportWritesTheWorkbookOnlyForANewDate) {
  platform::settings::write(QStringLiteral("ostrim"), QStringLiteral("Settings"), QStringLiteral("DesdToPdf"),
                            QStringLiteral("1"));
  const QByteArray made = Content(m_workbook);
  ASSERT_EQ(Export(QStringLiteral("-pdf2"), kDocument).exitCode, frame::kExitOk);
  const QByteArray dated = Content(m_workbook);
  EXPECT_NE(dated, made);
  EXPECT_EQ(DateOfDeveloper(2), QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
  for (const char* again : {"-pdf2", "-pdf"}) {
    SCOPED_TRACE(again);
    ASSERT_EQ(Export(QString::fromLatin1(again), kDocument).exitCode, frame::kExitOk);
    EXPECT_EQ(Content(m_workbook), dated);
  }

  // A formed specification in the same place.
  ostrim_test::ProjectWorkbook project;
  project.Make(m_root.path());
  ASSERT_EQ(project.workbook, m_workbook);
  const QString sheet = ostrim_test::ProjectWorkbook::kSpec;
  const Outcome form = Export(QStringLiteral("-form"), sheet);
  ASSERT_EQ(form.exitCode, frame::kExitOk) << form.err.toStdString();
  const QByteArray formed = Content(m_workbook);
  const QString pdf = m_duplicates + QStringLiteral("/АБВГ.301261.001 Блок.pdf");
  Outcome o = Export(QStringLiteral("-pdf"), sheet);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_TRUE(QFileInfo(pdf).isFile()) << FolderEntries(m_duplicates).join(u'|').toStdString();
  EXPECT_EQ(Content(m_workbook), formed);

  if (const QString why = AsAnotherUser(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  for (const QString& folder :
       {m_root.path() + QStringLiteral("/РАЗРАБОТКА"), m_project, m_project + QStringLiteral("/ДУБЛИКАТЫ"),
        m_project + QStringLiteral("/Конструкторы")})
    ::chmod(QFile::encodeName(folder).constData(), 0755);
  ::chmod(QFile::encodeName(m_duplicates).constData(), 0777);
  ::chmod(QFile::encodeName(m_workbook).constData(), 0444);
  QFile::remove(pdf);
  o = Export(QStringLiteral("-pdf"), sheet);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_TRUE(QFileInfo(pdf).isFile()) << FolderEntries(m_duplicates).join(u'|').toStdString();
  EXPECT_EQ(Content(m_workbook), formed);
}

// A number in the demo's workbook (a damaged or hostile file) that no size, place or look can have
// refuses the workbook at opening, naming the place: the run ends before its command, no PDF is
// written and the file stays byte for byte.
// One outside the engine's bounds is brought within them and said: the sheets form and print a
// PDF a reader takes, and the workbook written back holds the values the note named.
TEST_F(PdfSwitches, ANumberOfTheFileNeverMakesABrokenPdf) {
  QProcess maker;
  maker.start(testsupport::binDir() + QStringLiteral("/ostrim-sampleproject"),
              {QStringLiteral("--force"), m_root.path() + QStringLiteral("/образец")});
  ASSERT_TRUE(maker.waitForFinished(120000));
  const QStringList made = QString::fromUtf8(maker.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(made.size(), 2);
  const QString workbook = made[0], document = made[1];
  const QString duplicates = QFileInfo(workbook).absolutePath() + QStringLiteral("/ДУБЛИКАТЫ/Конструкторы");
  const QString plain = m_root.path() + QStringLiteral("/исходная.xlsx");
  ASSERT_TRUE(QFile::copy(workbook, plain));
  // Where each number goes: the fifth column record of every sheet (the specification's names),
  // the first row of every sheet, the first font of the formats, every sheet's left margin.
  enum class Place { Width, Height, FontSize, Margin };
  const struct {
    Place place;
    const char* number;
    bool refused;
  } cases[] = {
      {Place::Width, "inf", true},     {Place::Width, "NaN", true},       {Place::Width, "-5", true},
      {Place::Width, "1e308", false},  {Place::Width, "300", false},      {Place::Height, "inf", true},
      {Place::Height, "1e308", false}, {Place::FontSize, "NaN", true},    {Place::FontSize, "inf", true},
      {Place::FontSize, "0", false},   {Place::FontSize, "1e308", false}, {Place::Margin, "1e308", false},
      {Place::Margin, "-INF", true},
  };
  const auto edit = [](Place place, const char* number, const QString& part, QString xml) {
    const QString value = QLatin1String(number);
    if (place == Place::FontSize && part == u"xl/styles.xml") {
      static const QRegularExpression size(QStringLiteral("(<sz val=\")[^\"]*"));
      const QRegularExpressionMatch m = size.match(xml);
      if (m.hasMatch()) xml.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + value);
    }
    if (!part.startsWith(QStringLiteral("xl/worksheets/sheet"))) return xml;
    if (place == Place::Width) {
      static const QRegularExpression width(QStringLiteral("(<col [^>]*width=\")[^\"]*"));
      auto it = width.globalMatch(xml);
      for (int record = 1; it.hasNext(); ++record) {
        const QRegularExpressionMatch m = it.next();
        if (record < 5) continue;
        xml.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + value);
        break;
      }
    } else if (place == Place::Height) {
      static const QRegularExpression row(QStringLiteral("<row ([^>]*)>"));
      const QRegularExpressionMatch m = row.match(xml);
      if (m.hasMatch()) {
        QString attributes = m.captured(1);
        attributes.remove(QRegularExpression(QStringLiteral(" ?(ht|customHeight)=\"[^\"]*\"")));
        xml.replace(m.capturedStart(), m.capturedLength(),
                    QStringLiteral("<row %1 ht=\"%2\" customHeight=\"1\">").arg(attributes, value));
      }
    } else if (place == Place::Margin) {
      xml.replace(QRegularExpression(QStringLiteral("(<pageMargins left=\")[^\"]*")),
                  QStringLiteral("\\1") + value);
    }
    return xml;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.place)) + " " + c.number);
    QDir(duplicates).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(duplicates));
    QFile::remove(workbook);
    xltest::rewriteZip(plain, workbook,
                       [&](const QString& part, const QByteArray& data) -> std::optional<QByteArray> {
                         return edit(c.place, c.number, part, QString::fromUtf8(data)).toUtf8();
                       });
    const QByteArray before = Content(workbook);
    ASSERT_NE(before, Content(plain)) << "the number was put in";
    const Outcome o = RunOn(QStringLiteral("-fpdf"), workbook, document);
    const QStringList pdfs = QDir(duplicates).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    if (c.refused) {
      EXPECT_NE(o.exitCode, frame::kExitOk) << o.err.toStdString();
      EXPECT_TRUE(o.err.contains(QStringLiteral("\"%1\" недопустим").arg(QLatin1String(c.number))))
          << o.err.toStdString();
      EXPECT_TRUE(pdfs.isEmpty());
      EXPECT_EQ(Content(workbook), before) << "written back";
      continue;
    }
    EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("сужены до 255")) ||
                o.err.contains(QStringLiteral("приведены к ближайшему пределу")))
        << o.err.toStdString();
    ASSERT_EQ(pdfs.size(), 1);
    const QString pdf = duplicates + u'/' + pdfs[0];
    const ostrim_test::pdf::Tool checked =
        ostrim_test::pdf::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString();
    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("10"), pdf,
                                              m_root.path() + QStringLiteral("/страница")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(reader.readAll()).toStdString(), "");  // no complaint about any page
    // Written back with the values the note named: it opens without one.
    xl::Application app;
    EXPECT_EQ(app.openWorkbook(workbook, true).openingNotes(), QStringList());
  }
}
