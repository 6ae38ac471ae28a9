// Workbook files written by other programs: make_fixtures.py writes them at test time (with
// Debian's python3-openpyxl, and part by part as Excel writes them); each loads into the dump
// kept beside the script (xlsx/expected/NAME.dump), and saving and loading again gives the
// same dump. Pagination lines are left out of the comparison: they are the paginator's, not the
// file's. Without /usr/bin/python3 and openpyxl the tests are skipped.
//
// OSTRIM_UPDATE_EXPECTED=1 writes the dumps anew (review them before committing).

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "testsupport/TestSupport.h"

namespace {

using namespace xl;

const QString kPython = QStringLiteral("/usr/bin/python3");

QString scriptDir() { return QStringLiteral(OSTRIM_XLSX_TEST_SCRIPTS); }

// The fixtures' folder, made once per test process; empty when they cannot be made.
const QString& fixtures() {
  static const QString folder = [] {
    const QString out = QDir(testsupport::sandboxDir()).filePath(QStringLiteral("fixtures"));
    if (!QFileInfo::exists(kPython)) return QString();
    QProcess p;
    p.start(kPython, {QDir(scriptDir()).filePath(QStringLiteral("make_fixtures.py")), out});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      qWarning("make_fixtures.py failed: %s", p.readAllStandardError().constData());
      return QString();
    }
    return out;
  }();
  return folder;
}

// The dump without the file's name and the pages.
QString comparable(const Workbook& wb) {
  QStringList lines = xltest::dumpBody(wb).split(u'\n');
  lines.removeIf([](const QString& l) {
    return l.startsWith(QStringLiteral("  pages ")) || l.startsWith(QStringLiteral("    page ")) ||
           l.startsWith(QStringLiteral("  page-breaks "));
  });
  return lines.join(u'\n');
}

class XlsxFixtures : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (fixtures().isEmpty())
      GTEST_SKIP() << "no /usr/bin/python3 with openpyxl: the fixtures cannot be made";
  }
  QString fixture() const { return QDir(fixtures()).filePath(QString::fromUtf8(GetParam())); }
};

TEST_P(XlsxFixtures, LoadIntoTheExpectedDumpAndSurviveASave) {
  Application app;
  Workbook wb = app.openWorkbook(fixture());
  const QString loaded = comparable(wb);
  const QString expectedPath =
      QDir(scriptDir()).filePath(QStringLiteral("expected/%1.dump").arg(QString::fromUtf8(GetParam())));
  if (qEnvironmentVariableIntValue("OSTRIM_UPDATE_EXPECTED") == 1)
    xltest::writeBytes(expectedPath, loaded.toUtf8());
  EXPECT_TRUE(xltest::sameDump(QString::fromUtf8(xltest::fileBytes(expectedPath)), loaded));

  xltest::Folder folder;
  const QString saved = wb.saveAs(folder.file(QFileInfo(fixture()).fileName()));
  Application other;
  EXPECT_TRUE(xltest::sameDump(loaded, comparable(other.openWorkbook(saved))));
}

INSTANTIATE_TEST_SUITE_P(Files, XlsxFixtures,
                         ::testing::Values("values.xlsx", "formats.xlsx", "layout.xlsx", "chartsheet.xlsx",
                                           "tables.xlsx", "handmade.xlsx", "macros.xlsm", "strict.xlsx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           QString name = QString::fromUtf8(info.param);
                           return name.replace(u'.', u'_').toStdString();
                         });

TEST(XlsxFixturesKept, TheMacroProjectComesBackByteForByte) {
  if (fixtures().isEmpty()) GTEST_SKIP() << "no fixtures";
  const QString source = QDir(fixtures()).filePath(QStringLiteral("macros.xlsm"));
  xltest::Folder folder;
  Application app;
  Workbook wb = app.openWorkbook(source);
  const QString saved = wb.saveAs(folder.file(QStringLiteral("без расширения")));
  EXPECT_TRUE(saved.endsWith(QStringLiteral(".xlsm")));
  const auto before = xltest::zipEntries(source);
  const auto after = xltest::zipEntries(saved);
  EXPECT_EQ(after.at(QStringLiteral("xl/vbaProject.bin")), before.at(QStringLiteral("xl/vbaProject.bin")));
  EXPECT_TRUE(after.at(QStringLiteral("[Content_Types].xml")).contains("macroEnabled.main+xml"));
  EXPECT_TRUE(after.at(QStringLiteral("xl/_rels/workbook.xml.rels")).contains("vbaProject"));
  // A workbook without macros cannot hold them: saved as .xlsx, the project stays behind.
  const auto plain = xltest::zipEntries(wb.saveAs(folder.file(QStringLiteral("без макросов.xlsx"))));
  EXPECT_EQ(plain.count(QStringLiteral("xl/vbaProject.bin")), 0u);
}

TEST(XlsxFixturesKept, AChartSheetKeepsItsPlaceKindAndParts) {
  if (fixtures().isEmpty()) GTEST_SKIP() << "no fixtures";
  const QString source = QDir(fixtures()).filePath(QStringLiteral("chartsheet.xlsx"));
  xltest::Folder folder;
  Application app;
  Workbook wb = app.openWorkbook(source);
  ASSERT_EQ(wb.sheetsCount(), 3);
  EXPECT_FALSE(wb.sheets(2).isWorksheet());
  EXPECT_EQ(wb.sheets(2).name(), QStringLiteral("Диаграмма"));
  EXPECT_EQ(wb.worksheetsCount(), 2);
  wb.sheets(3).range(QStringLiteral("B1")).setValue(1);
  const auto after = xltest::zipEntries(wb.saveAs(folder.file(QStringLiteral("с диаграммой.xlsx"))));
  const auto before = xltest::zipEntries(source);
  for (const auto& [name, data] : before) {
    if (!name.startsWith(QStringLiteral("xl/chartsheets/")) && !name.startsWith(QStringLiteral("xl/charts/")))
      continue;
    SCOPED_TRACE(name.toStdString());
    ASSERT_EQ(after.count(name), 1u);
    EXPECT_EQ(after.at(name), data);
  }
  EXPECT_EQ(Application()
                .openWorkbook(folder.file(QStringLiteral("с диаграммой.xlsx")))
                .sheets(3)
                .range(QStringLiteral("A1"))
                .value(),
            Value(150));
}

}  // namespace
