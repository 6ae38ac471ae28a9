#pragma once
// Helpers of the workbook file tests: a private folder per test, a file's bytes, the entries of
// a zip archive (to damage one or look into it), and a workbook's dump without its file name
// (so a workbook and its saved copy compare equal).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "testsupport/TestSupport.h"

namespace xltest {

// A folder of its own for a test, removed with the object.
struct Folder {
  QTemporaryDir dir{QDir(testsupport::sandboxDir()).filePath(QStringLiteral("xlsx-XXXXXX"))};
  QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QStringList entries() const {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
};

#ifdef OSTRIM_XLSX_TEST_SCRIPTS
// A workbook kept with the tests (platform/tests/spreadsheet/xlsx/workbooks), by file name.
inline QString keptWorkbook(const QString& name) {
  return QDir(QStringLiteral(OSTRIM_XLSX_TEST_SCRIPTS)).filePath(QStringLiteral("workbooks/") + name);
}
#endif

inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The entries of a zip archive by name, in memory.
inline std::map<QString, QByteArray> zipEntries(const QString& path) {
  std::map<QString, QByteArray> out;
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdUnzip)) return out;
  QuaZipFile file(&zip);
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    if (!file.open(QIODevice::ReadOnly)) continue;
    out[zip.getCurrentFileName()] = file.readAll();
    file.close();
  }
  return out;
}

// Writes an archive of the entries (names in map order).
inline void writeZip(const QString& path, const std::map<QString, QByteArray>& entries) {
  QuaZip zip(path);
  zip.open(QuaZip::mdCreate);
  QuaZipFile file(&zip);
  for (const auto& [name, data] : entries) {
    file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
    file.write(data);
    file.close();
  }
  zip.close();
}

// A copy of `source` with its entries changed: `edit` gives the new bytes of an entry, or none
// to leave it out.
inline void rewriteZip(
    const QString& source, const QString& target,
    const std::function<std::optional<QByteArray>(const QString&, const QByteArray&)>& edit) {
  std::map<QString, QByteArray> out;
  for (const auto& [name, data] : zipEntries(source))
    if (auto changed = edit(name, data)) out[name] = *changed;
  writeZip(target, out);
}

// The dump of a workbook without its name and full name.
inline QString dumpBody(const xl::Workbook& wb) {
  QString text = xl::dump::dumpWorkbook(*wb.bookRef().lock());
  QStringList lines = text.split(u'\n');
  lines.removeIf([](const QString& l) {
    return l.startsWith(QStringLiteral("workbook ")) || l.startsWith(QStringLiteral("  full-name "));
  });
  return lines.join(u'\n');
}

// Compares two dumps line by line; a failure lists the lines that differ (a few of them).
inline ::testing::AssertionResult sameDump(const QString& expected, const QString& actual) {
  const QStringList a = expected.split(u'\n'), b = actual.split(u'\n');
  QStringList report;
  for (qsizetype i = 0; i < std::max(a.size(), b.size()) && report.size() < 24; ++i) {
    const QString x = i < a.size() ? a[i] : QStringLiteral("<none>");
    const QString y = i < b.size() ? b[i] : QStringLiteral("<none>");
    if (x != y) report << QStringLiteral("line %1:\n  expected %2\n  actual   %3").arg(i + 1).arg(x, y);
  }
  if (report.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << report.join(u'\n').toStdString();
}

inline xl::store::WorkbookStore& storeOf(const xl::Workbook& wb) { return *wb.bookRef().lock(); }

// A workbook that holds something of everything a file keeps: values of each kind, formulas in
// both notations, formats of every sort, runs, merges, sizes, hidden rows and columns, sheet,
// row and column formats, page setup, print area and titles, breaks, names, links, a picture,
// views, a hidden sheet, tab order and the active sheet. `folder` receives the picture file.
inline xl::Workbook buildRichWorkbook(const xl::Application& app, const Folder& folder) {
  using namespace xl;
  Workbook wb = app.addWorkbook();
  Worksheet list = wb.sheets(1);
  list.setName(QStringLiteral("список"));
  list.cells().setNumberFormat(QStringLiteral("@"));  // the sheet's own format
  list.range(QStringLiteral("A1")).setValue(QStringLiteral("0012"));
  list.range(QStringLiteral("B1")).setValueLiteral(QStringLiteral("=не формула"));

  Worksheet doc = wb.addWorksheet(std::nullopt, list);
  doc.setName(QStringLiteral("АБВГ.123456.001"));
  struct Cell {
    const char* ref;
    Value value;
  };
  const Cell cells[] = {
      {"A1", 1.5},
      {"B1", -1e-300},
      {"C1", 1.7976931348623157e308},
      {"D1", QStringLiteral("  пробелы и\nперенос  ")},
      {"E1", QStringLiteral("возврат\rкаретки и \x01 управляющий")},
      {"F1", true},
      {"G1", ErrorValue::Div0},
      {"H1", ErrorValue::NA},
      {"A2", QStringLiteral("=A1*2")},
      {"B2", QStringLiteral("=R1C1+RC[-1]")},
      {"C2", QStringLiteral("=CONCATENATE(D1,\"-\",список!A1)")},
      {"D2", QStringLiteral("=IF(F1,\"да\",\"нет\")")},
      {"E2", QStringLiteral("=SUM(A1:A2)")},
      {"F2", QStringLiteral("=1/0")},
      {"G2", QStringLiteral("=LEN(D1)>3")},
  };
  for (const Cell& c : cells) doc.range(QString::fromLatin1(c.ref)).setValue(c.value);
  for (int r = 3; r <= 8; ++r)
    doc.range(QStringLiteral("A%1").arg(r)).setValue(QStringLiteral("=A%1+1").arg(r - 1));
  doc.range(QStringLiteral("C3")).setValue(QStringLiteral("Площадь 10 мм2"));
  doc.range(QStringLiteral("C3")).characters(14, 1).font().setSuperscript(true);
  doc.range(QStringLiteral("C3")).characters(1, 7).font().setBold(true);

  doc.range(QStringLiteral("A10")).font().setName(QStringLiteral("Times New Roman"));
  doc.range(QStringLiteral("A10")).font().setSize(10.5);
  doc.range(QStringLiteral("A10")).font().setItalic(true);
  doc.range(QStringLiteral("A10")).font().setUnderline(XlUnderlineStyle::Double);
  doc.range(QStringLiteral("B10")).font().setColor(255);
  doc.range(QStringLiteral("B10")).font().setStrikethrough(true);
  doc.range(QStringLiteral("C10")).font().setThemeColor(5);
  doc.range(QStringLiteral("C10")).font().setTintAndShade(-0.25);
  doc.range(QStringLiteral("D10")).interior().setColorIndex(36);
  doc.range(QStringLiteral("E10")).interior().setPattern(XlPattern::Gray50);
  doc.range(QStringLiteral("E10")).interior().setPatternColorIndex(11);
  doc.range(QStringLiteral("F10:G11")).borders().setLineStyle(XlLineStyle::Continuous);
  doc.range(QStringLiteral("F10:G11")).borders().setWeight(XlBorderWeight::Medium);
  doc.range(QStringLiteral("H10")).borders(XlBordersIndex::EdgeBottom).setLineStyle(XlLineStyle::Double);
  doc.range(QStringLiteral("H11")).borders(XlBordersIndex::DiagonalUp).setLineStyle(XlLineStyle::Dash);
  doc.range(QStringLiteral("A12")).setHorizontalAlignment(XlHAlign::Center);
  doc.range(QStringLiteral("A12")).setVerticalAlignment(XlVAlign::Top);
  doc.range(QStringLiteral("A12")).setWrapText(true);
  doc.range(QStringLiteral("B12")).setOrientation(90);
  doc.range(QStringLiteral("C12")).setOrientation(-45);
  doc.range(QStringLiteral("D12")).setShrinkToFit(true);
  doc.range(QStringLiteral("D12")).setIndentLevel(2);
  doc.range(QStringLiteral("E12")).setNumberFormat(QStringLiteral("DD.MM.YY"));
  doc.range(QStringLiteral("E12")).setValue(45322);
  doc.range(QStringLiteral("F12")).setNumberFormat(QStringLiteral("0.00"));
  doc.range(QStringLiteral("F12")).setValue(3.14159);
  doc.range(QStringLiteral("G12")).setLocked(false);
  doc.rows(14).font().setBold(true);                             // a row format
  doc.columns(QStringLiteral("J")).interior().setColorIndex(6);  // a column format
  doc.range(QStringLiteral("J14")).setValue(QStringLiteral("пересечение"));

  doc.range(QStringLiteral("C20:F21")).merge();
  doc.range(QStringLiteral("C20")).setValue(QStringLiteral("объединено"));
  doc.columns(QStringLiteral("A")).setColumnWidth(2.85);
  doc.columns(QStringLiteral("B:C")).setColumnWidth(19.29);
  doc.columns(QStringLiteral("K")).setHidden(true);
  doc.rows(1).setRowHeight(40.5);
  doc.rows(QStringLiteral("15:16")).setRowHeight(26.25);
  doc.rows(17).setHidden(true);
  doc.setStandardWidth(10);

  PageSetup ps = doc.pageSetup();
  ps.setPrintArea(QStringLiteral("$A$1:$L$40"));
  ps.setPrintTitleRows(QStringLiteral("$1:$2"));
  ps.setPrintTitleColumns(QStringLiteral("$A:$A"));
  ps.setOrientation(XlPageOrientation::Landscape);
  ps.setPaperSize(static_cast<int>(XlPaperSize::A3));
  ps.setLeftMargin(14.4);
  ps.setRightMargin(21.6);
  ps.setTopMargin(28.8);
  ps.setBottomMargin(36);
  ps.setHeaderMargin(7.2);
  ps.setFooterMargin(10.8);
  ps.setCenterHorizontally(true);
  ps.setZoom(85);
  ps.setBlackAndWhite(true);
  doc.hPageBreaks().add(doc.range(QStringLiteral("A21")));
  doc.vPageBreaks().add(doc.range(QStringLiteral("F1")));

  doc.names().add(QStringLiteral("Местное"), QStringLiteral("='АБВГ.123456.001'!$A$1"));
  wb.names().add(QStringLiteral("DocName"), QStringLiteral("='АБВГ.123456.001'!$C$20:$F$21"));
  wb.names().add(QStringLiteral("Скрытое"), QStringLiteral("=список!$A$1"), false);
  wb.names().add(QStringLiteral("Константа"), QStringLiteral("текст \"в кавычках\""));

  doc.hyperlinks().add(doc.range(QStringLiteral("H2")), QString(), QStringLiteral("'список'!A1"),
                       QStringLiteral("подсказка"), QStringLiteral("к списку"));
  doc.hyperlinks().add(doc.range(QStringLiteral("H3")), QStringLiteral("https://example.org/путь?a=1&b=2"));

  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  const QString picture = folder.file(QStringLiteral("logo.png"));
  logo.save(picture, "PNG");
  Range place = doc.range(QStringLiteral("I20:J21"));
  doc.shapes()
      .addPicture(picture, false, true, place.left() + 2, place.top() + 1, 60, 30)
      .setName(QStringLiteral("LOGO"));

  Worksheet hidden = wb.addWorksheet(std::nullopt, doc);
  hidden.setName(QStringLiteral("скрытый"));
  hidden.range(QStringLiteral("A1")).setValue(QStringLiteral("='АБВГ.123456.001'!A1*10"));
  hidden.setVisible(XlSheetVisibility::Hidden);

  doc.activate();
  Window view = doc.view();
  view.setDisplayGridlines(false);
  view.setDisplayZeros(false);
  view.setView(XlWindowView::PageBreakPreview);
  view.setZoom(80);
  doc.range(QStringLiteral("C4")).select();
  view.setFreezePanes(true);
  doc.range(QStringLiteral("E5:F6")).select();
  return wb;
}

}  // namespace xltest
