// The data-entry headings of two A3 registers with two heading rows: the register of
// specifications (also used for electronic design documents), A to G with the list link in
// H1:H2, and the register of purchased items, A to K with the link in L1:L2. Column A holds the
// row numbers that forming writes, so every run of a writer empties it. Their recognition
// signatures stand in SignaturesVS_VP.cpp.

#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

bool clsOstrim::ColWidthAndHead_VSA_VED(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(layout::PlainBoxReport(u"ColWidthAndHead_VSA_VDE"_s), false, [&] {
    const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
    auto size = [&](float arial, float calibri, float gost, float narrow) {
      return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
    };
    // A text column: its width and, on a new sheet, left alignment.
    auto textColumn = [&](int col, double width) {
      const xl::Range c = ws.columns(col);
      c.setColumnWidth(width);
      if (bBlank) c.setHorizontalAlignment(xl::XlHAlign::Left);
    };

    HeadRangeFormat(ws.cells(), sFontName, bBlank);

    RowNumberColumnA3(ws, sFontName);

    textColumn(2, 38.4);
    layout::MergedHeading(ws.range(u"B1:B2"_s), u"Обозначение"_s);

    textColumn(3, 68.26);
    layout::MergedHeading(ws.range(u"C1:C2"_s), u"Наименование"_s);

    textColumn(4, 35.79);
    ws.range(u"D2"_s).setValueLiteral(u"Обозначение"_s);

    textColumn(5, 4.5);
    const xl::Range e2 = ws.range(u"E2"_s);
    e2.font().setSize(size(12, 11, 14, 14));
    e2.setValueLiteral(u"Кол."_s);

    layout::MergedHeading(ws.range(u"D1:E1"_s), u"Куда входит"_s);

    textColumn(6, 6);
    const xl::Range f12 = ws.range(u"F1:F2"_s);
    f12.font().setSize(size(12, 12, 15, 15));
    f12.merge();
    f12.setOrientation(90);
    f12.setValueLiteral(u"Общее\nкол."_s);

    textColumn(7, 42.2);
    layout::MergedHeading(ws.range(u"G1:G2"_s), u"Примечание"_s);

    EndHeadingA3(ws, ws.range(u"H1:H2"_s), sFontName);
    return true;
  });
}

bool clsOstrim::ColWidthAndHead_VPA(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(layout::PlainBoxReport(u"ColWidthAndHead_VPA"_s), false, [&] {
    const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
    auto size = [&](float arial, float calibri, float gost, float narrow) {
      return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
    };
    auto textColumn = [&](int col, double width) {
      const xl::Range c = ws.columns(col);
      c.setColumnWidth(width);
      if (bBlank) c.setHorizontalAlignment(xl::XlHAlign::Left);
    };

    HeadRangeFormat(ws.cells(), sFontName, bBlank);

    RowNumberColumnA3(ws, sFontName);
    const xl::Range colA = ws.columns(1);
    colA.setWrapText(false);
    colA.setShrinkToFit(true);

    textColumn(2, 38);
    layout::MergedHeading(ws.range(u"B1:B2"_s), u"Наименование"_s);

    textColumn(3, 19.5);
    layout::MergedHeading(ws.range(u"C1:C2"_s), u"Код продукции"_s);

    textColumn(4, 32.25);
    layout::MergedHeading(ws.range(u"D1:D2"_s), u"Обозначение\nдокумента\nна поставку"_s);

    textColumn(5, 26.7);
    layout::MergedHeading(ws.range(u"E1:E2"_s), u"Поставщик"_s);

    textColumn(6, 35.5);
    layout::MergedHeading(ws.range(u"F1:F2"_s), u"Куда входит\n(обозначение)"_s);

    // The four quantities are centred whether the sheet is new or rebuilt.
    const xl::Range colsGJ = ws.columns(u"G:J"_s);
    colsGJ.setColumnWidth(7.75);
    colsGJ.setHorizontalAlignment(xl::XlHAlign::Center);
    layout::MergedHeading(ws.range(u"G1:J1"_s), u"Количество"_s);
    const xl::Range g2j2 = ws.range(u"G2:J2"_s);
    g2j2.font().setSize(size(11, 11, 13, 11));
    g2j2.setHorizontalAlignment(xl::XlHAlign::Center);
    platform::Array2D<xl::Value> quantities(1, 4);
    const QString texts[] = {u"на из-\nделие"_s, u"в ком-\nплекты"_s, u"на ре-\nгулир."_s, u"всего"_s};
    for (int c = 0; c < 4; ++c) quantities(1, c + 1) = texts[c];
    g2j2.setValuesLiteral(quantities);
    g2j2.setVerticalAlignment(xl::XlVAlign::Center);
    ws.range(u"H2"_s).font().setSize(size(10, 11, 13, 11));

    textColumn(11, 12);
    layout::MergedHeading(ws.range(u"K1:K2"_s), u"Приме-\nчание"_s);

    EndHeadingA3(ws, ws.range(u"L1:L2"_s), sFontName);
    return true;
  });
}
