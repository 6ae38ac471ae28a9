// A document formed in a workbook that came from a file: what another program wrote into the
// file's column records must not leak into the formed sheet or the file saved after forming.

#include <QRegularExpression>
#include <QTemporaryDir>

#include "documents/FormingOptions.h"
#include "documents/tests/FormingA4Fixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"

using namespace Qt::StringLiterals;

namespace {

class FormedWorkbookFile : public ostrim_test::FormedDocumentFixture {
 protected:
  // Forming with the settings' defaults.
  bool Form(std::optional<xl::Worksheet>& ws) {
    bool events = true;
    return ostrim.Forming(ad, ws, FormingOptions(), events, nullptr).has_value();
  }

  // The width of every column the formed sheet prints, of the next ones and of the last.
  static std::vector<double> Widths(const xl::Worksheet& ws) {
    std::vector<double> widths;
    for (int c = 1; c <= 30; ++c) widths.push_back(ws.columns(c).columnWidth());
    widths.push_back(ws.columns(u"XFD"_s).columnWidth());
    return widths;
  }
};

// The columns after the specification's own carry a width of their own up to the sheet's last
// column, as openpyxl writes every column span: formed and saved, the sheet's used range is what
// forming lays out (as in a workbook without those widths, not up to column XFD) and the saved file
// reopens with the same widths.
TEST_F(FormedWorkbookFile, ColumnsToTheSheetsEndWithAWidthKeepTheUsedRangeAndWidths) {
  ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::SPA_EDIT, u"Arial"_s, false, 0));
  for (int i = 1; i <= 60; ++i) {
    doc.rows(i + 1).setRowHeight(26);
    doc.cells(i + 1, 4).setValueLiteral(u"АБВГ.301%1.001"_s.arg(i, 3, 10, QChar(u'0')));
    doc.cells(i + 1, 5).setValueLiteral(u"Деталь "_s + QString::number(i));
  }
  Write(ad, doc);
  QTemporaryDir dir;
  const QString plain = dir.filePath(u"без ширины.xlsx"_s), wide = dir.filePath(u"проект.xlsx"_s);
  book.saveAs(plain);
  doc.range(u"M:XFD"_s).setColumnWidth(9.14);
  book.saveAs(wide);
  static const QRegularExpression toTheEnd(uR"(<col min="13" max="16384" [^>]*customWidth="1"/>)"_s);
  bool spanWritten = false;
  for (const auto& [name, data] : xltest::zipEntries(wide))
    spanWritten = spanWritten || QString::fromUtf8(data).contains(toTheEnd);
  ASSERT_TRUE(spanWritten);

  struct Formed {
    QString used;
    std::vector<double> widths;
  };
  const auto formAndSave = [&](const QString& path) {
    Formed formed;
    xl::Application app;
    const xl::Workbook opened = app.openWorkbook(path);
    std::optional<xl::Worksheet> ws = opened.sheets(doc.name());
    EXPECT_TRUE(Form(ws)) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(messages->texts(), QStringList());
    formed.used = ws->usedRange().address();
    formed.widths = Widths(*ws);
    opened.save();
    return formed;
  };
  const Formed withoutWidths = formAndSave(plain);
  const Formed formed = formAndSave(wide);
  EXPECT_EQ(formed.used, withoutWidths.used);

  xl::Application app;
  const xl::Worksheet back = app.openWorkbook(wide).sheets(doc.name());
  EXPECT_EQ(back.usedRange().address(), formed.used);
  // The same widths, to the nine decimals the file keeps.
  const std::vector<double> widths = Widths(back);
  ASSERT_EQ(widths.size(), formed.widths.size());
  for (size_t i = 0; i < widths.size(); ++i)
    EXPECT_NEAR(widths[i], formed.widths[i], 1e-8) << "width " << i;
  EXPECT_NEAR(formed.widths.back(), 9.14, 1e-9);
}

}  // namespace
