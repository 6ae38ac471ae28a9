// The PDF switches ("-pdf", "-pdf2") run by the real program as a separate process, headless, on
// a workbook lying in a project tree: the PDF goes into the project's duplicates folder under
// the worksheet's and the document's names, and the earlier PDF of the same designation goes
// only once the new one is written.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "documents/Ostrim.h"
#include "documents/tests/PdfReading.h"
#include "frame/Main.h"
#include "platform/settings/SettingsStore.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "testsupport/TestSupport.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Outcome {
  int exitCode = -1;
  QString err;
};

const QString kDocument = QStringLiteral("АБВГ.123456.001(1)");
const QString kEmptyDocument = QStringLiteral("АБВГ.123456.001(2)");

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

void MakeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

QByteArray Content(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PdfSwitches : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    m_folder = m_root.path() + QStringLiteral("/Острим программа");
    ASSERT_TRUE(QDir().mkpath(m_folder));
    ASSERT_TRUE(
        QFile::copy(testsupport::binDir() + QStringLiteral("/ostrim"), m_folder + QStringLiteral("/ostrim")));
    m_project = m_root.path() + QStringLiteral("/РАЗРАБОТКА/Изделие");
    m_duplicates = m_project + QStringLiteral("/ДУБЛИКАТЫ/Конструкторы");
    ASSERT_TRUE(QDir().mkpath(m_duplicates));
    ASSERT_TRUE(QDir().mkpath(m_project + QStringLiteral("/ДУБЛИКАТЫ/Разработчики")));
    ASSERT_TRUE(QDir().mkpath(m_project + QStringLiteral("/Конструкторы")));
    m_workbook = m_project + QStringLiteral("/Конструкторы/Изделие.xlsx");
    MakeWorkbook();
  }
  void TearDown() override {
    platform::settings::remove(QStringLiteral("ostrim"), QStringLiteral("Settings"), QStringLiteral("DesdToPdf"));
  }

  Outcome Run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_root.path());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(m_folder + QStringLiteral("/ostrim"), arguments);
    Outcome o;
    if (!process.waitForFinished(120000)) {
      process.kill();
      process.waitForFinished();
      o.err = QStringLiteral("<timeout>");
      return o;
    }
    o.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    o.err = QString::fromUtf8(process.readAllStandardError());
    return o;
  }
  Outcome Export(const QString& pdfSwitch, const QString& sheet) {
    return Run({pdfSwitch, QStringLiteral("--workbook"), m_workbook, QStringLiteral("--sheet"), sheet});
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
    ASSERT_TRUE(ostrim.Blank_SPA(document, QStringLiteral("Arial"), false));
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

  QTemporaryDir m_root{testsupport::sandboxDir() + QStringLiteral("/pdf-switches-XXXXXX")};
  QString m_folder, m_project, m_duplicates, m_workbook;
};

}  // namespace

TEST_F(PdfSwitches, PdfGoesIntoTheDuplicatesFolderAndReplacesTheEarlierOne) {
  MakeFile(m_duplicates + QStringLiteral("/АБВГ.123456.001 Блок питания.pdf"), "earlier");
  MakeFile(m_duplicates + QStringLiteral("/АБВГ.123456.002 Плата.pdf"), "other");

  const Outcome o = Export(QStringLiteral("-pdf"), kDocument);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  const QString pdf = m_duplicates + QStringLiteral("/АБВГ.123456.001(1) Блок питания.pdf");
  EXPECT_EQ(Entries(m_duplicates),
            (QStringList{QStringLiteral("АБВГ.123456.001(1) Блок питания.pdf"), QStringLiteral("АБВГ.123456.002 Плата.pdf")}));
  EXPECT_EQ(Content(m_duplicates + QStringLiteral("/АБВГ.123456.002 Плата.pdf")), "other");
  EXPECT_TRUE(Entries(m_project + QStringLiteral("/ДУБЛИКАТЫ/Разработчики")).isEmpty());
  EXPECT_EQ(Entries(m_project + QStringLiteral("/ДУБЛИКАТЫ")),
            (QStringList{QStringLiteral("Конструкторы"), QStringLiteral("Разработчики")}));

  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  const ostrim_test::pdf::Info info = ostrim_test::pdf::ReadInfo(pdf);
  EXPECT_GE(info.pages, 1);
  const QString text = ostrim_test::pdf::PageText(pdf, 1);
  EXPECT_TRUE(text.contains(QStringLiteral("АБВГ.123456.001СБ"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Сборочный чертеж"))) << text.toStdString();
}

TEST_F(PdfSwitches, FailingExportKeepsTheEarlierPdf) {
  MakeFile(m_duplicates + QStringLiteral("/АБВГ.123456.001 Блок питания.pdf"), "earlier");
  const QStringList before = Entries(m_duplicates);

  const Outcome o = Export(QStringLiteral("-pdf"), kEmptyDocument);
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_EQ(Entries(m_duplicates), before);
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
