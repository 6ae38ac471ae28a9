#include "platform/spreadsheet/tools/sheetctl/DemoWorkbook.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "platform/spreadsheet/Spreadsheet.h"

namespace sheetctl {

using namespace xl;

Workbook buildDemo(const Application& app) {
  Workbook wb = app.addWorkbook();
  Worksheet list = wb.sheets(1);
  list.setName(QStringLiteral("список"));
  list.cells().setNumberFormat(QStringLiteral("@"));
  list.range(QStringLiteral("A1:D1")).setValues([] {
    platform::Array2D<Value> t(1, 4);
    t(1, 1) = QStringLiteral("Лист");
    t(1, 2) = QStringLiteral("Обозначение");
    t(1, 3) = QStringLiteral("Наименование");
    t(1, 4) = QStringLiteral("НомЗаглЛиста");
    return t;
  }());
  list.range(QStringLiteral("A2")).setValueLiteral(QStringLiteral("АБВГ.123456.001"));
  list.range(QStringLiteral("B2")).setValueLiteral(QStringLiteral("АБВГ.123456.001"));
  list.range(QStringLiteral("C2")).setValueLiteral(QStringLiteral("Блок питания"));
  list.range(QStringLiteral("D2")).setNumberFormat(QStringLiteral("0"));
  list.range(QStringLiteral("D2")).setValue(1);

  Worksheet doc = wb.addWorksheet(std::nullopt, list);
  doc.setName(QStringLiteral("АБВГ.123456.001"));
  const double widths[] = {2,   2.85, 2.8, 2.8, 1, 2, 3.5, 4, 4, 2.5, 2, 2, 3.5,
                           3.5, 2,    6,   10,  6, 2, 2,   2, 2, 2,   2, 4, 4.5};
  for (int c = 1; c <= 26; ++c) doc.columns(c).setColumnWidth(widths[c - 1]);
  doc.columns(QStringLiteral("A:B")).setOrientation(90);
  doc.rows(1).setRowHeight(40);
  doc.rows(QStringLiteral("2:30")).setRowHeight(26);
  doc.range(QStringLiteral("C1:Z30")).borders().setLineStyle(XlLineStyle::Continuous);
  doc.range(QStringLiteral("C1:Z30")).borders().setWeight(XlBorderWeight::Medium);
  doc.range(QStringLiteral("C2:Z29"))
      .borders(XlBordersIndex::InsideHorizontal)
      .setWeight(XlBorderWeight::Thin);
  doc.range(QStringLiteral("M28:Y30")).merge();
  doc.range(QStringLiteral("M28")).setValue(QStringLiteral("=список!R2C2"));
  doc.range(QStringLiteral("M28")).font().setSize(18);
  doc.range(QStringLiteral("M28")).setHorizontalAlignment(XlHAlign::Center);
  doc.range(QStringLiteral("V27")).setValue(QStringLiteral("=список!R2C4"));
  doc.range(QStringLiteral("Z27")).setValue(QStringLiteral("=SUM(V27,1)"));
  doc.range(QStringLiteral("E3")).setValue(QStringLiteral("Площадь 10 мм2"));
  doc.range(QStringLiteral("E3")).characters(14, 1).font().setSuperscript(true);
  doc.range(QStringLiteral("H1")).hyperlinks();
  doc.hyperlinks().add(doc.range(QStringLiteral("AB1")), QString(), QStringLiteral("'список'!A1"), QString(),
                       QStringLiteral("список"));
  doc.names().add(QStringLiteral("DocName"), QStringLiteral("$M$28:$Y$30"), false);

  QTemporaryDir dir;
  if (dir.isValid()) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("logo.png"));
    if (logo.save(path, "PNG")) {
      Range place = doc.range(QStringLiteral("S28:Z30"));
      Shape shape = doc.shapes().addPicture(path, false, true, place.left() + 2, place.top() + 2,
                                            place.width() - 4, place.height() - 4);
      shape.setName(QStringLiteral("LOGO"));
    }
  }

  PageSetup ps = doc.pageSetup();
  ps.setPrintArea(QStringLiteral("$A:$Z"));
  for (auto set : {&PageSetup::setLeftMargin, &PageSetup::setRightMargin, &PageSetup::setTopMargin,
                   &PageSetup::setBottomMargin})
    (ps.*set)(0);
  ps.setCenterHorizontally(true);
  ps.setPaperSize(static_cast<int>(XlPaperSize::A4));
  doc.hPageBreaks().add(doc.range(QStringLiteral("A16")));
  doc.view().setDisplayGridlines(false);
  doc.view().setDisplayZeros(false);
  doc.view().setView(XlWindowView::PageBreakPreview);
  doc.activate();
  doc.range(QStringLiteral("E3")).select();
  wb.setSaved(true);
  return wb;
}

}  // namespace sheetctl
