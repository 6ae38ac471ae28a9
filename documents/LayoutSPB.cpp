// The data-entry heading of the group specification (variant B): six heading rows; format,
// zone, item, designation and name in A to E, the quantities of executions 1 to 10 in F to O,
// the remark in P, further executions after the remark; with ten executions or fewer the list
// link in Q1:Q2 and, when disbanding rebuilds the heading, the tree link in R1:R2. Its
// recognition signatures stand in SignaturesSPB.cpp.

#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

namespace {

// Executions 1 to 10 have their columns between name and remark.
constexpr qint32 kExecutionsBeforeRemark = 10;
constexpr int kRemarkColumn = 16;  // P
// The last column of a worksheet.
constexpr int kLastColumn = 16384;

// The designation part of a document worksheet's name: the text before the first "(" (the
// change number), or the whole name when it has no "(" or begins with one.
// «АБВГ.1234.001(2)» gives «АБВГ.1234.001»; «(2)АБВГ» gives «(2)АБВГ».
QString DesignationPrefix(const QString& sheetName) {
  const qsizetype open = sheetName.indexOf(u'(');
  return open >= 1 ? sheetName.left(open) : sheetName;
}

}  // namespace

bool clsOstrim::ColWidthAndHead_SPB(const QString& sFontName, bool bBlank, qint32 nVarsCount) {
  return Commun::GuardWith(layout::PlainBoxReport(u"ColWidthAndHead_SPB"_s), false, [&] {
    const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
    // Sizes that follow the document font are set only when a font is named.
    auto withFont = [&](const xl::Range& r, float arial, float calibri, float gost, float narrow) {
      if (!sFontName.isEmpty())
        r.font().setSize(FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0));
    };
    const QString prefix = DesignationPrefix(ws.name());

    HeadRangeFormat(ws.cells(), sFontName, bBlank);

    const xl::Range colA = ws.columns(1);
    colA.setColumnWidth(3);
    colA.setHorizontalAlignment(xl::XlHAlign::Center);
    withFont(colA, 11, 12, 14, 12);
    const xl::Range a12 = ws.range(u"A1:A2"_s);
    withFont(a12, 9, 9, 12, 11);
    // The narrow upright "Формат" sits in the middle only in Arial.
    a12.setVerticalAlignment(sFontName == u"Arial"_s ? xl::XlVAlign::Center : xl::XlVAlign::Bottom);
    a12.merge();
    a12.setOrientation(90);
    a12.setValueLiteral(u"Формат"_s);

    const xl::Range colB = ws.columns(2);
    colB.setColumnWidth(3);
    withFont(colB, 12, 14, 14, 14);
    const xl::Range b12 = ws.range(u"B1:B2"_s);
    withFont(b12, 11, 14, 16, 14);
    b12.setOrientation(90);
    b12.setHorizontalAlignment(xl::XlHAlign::Center);
    b12.merge();
    b12.setValueLiteral(u"Зона"_s);
    b12.setVerticalAlignment(xl::XlVAlign::Center);

    const xl::Range colC = ws.columns(3);
    colC.setColumnWidth(4);
    colC.setHorizontalAlignment(xl::XlHAlign::Center);
    withFont(colC, 12, 14, 14, 14);
    colC.setShrinkToFit(true);
    const xl::Range c12 = ws.range(u"C1:C2"_s);
    c12.setOrientation(90);
    withFont(c12, 12, 14, 16, 14);
    c12.merge();
    c12.setValueLiteral(u"Поз."_s);
    c12.setVerticalAlignment(xl::XlVAlign::Center);

    const xl::Range colD = ws.columns(4);
    colD.setColumnWidth(30);
    colD.setHorizontalAlignment(xl::XlHAlign::Left);
    colD.setShrinkToFit(true);
    const xl::Range d12 = ws.range(u"D1:D2"_s);
    d12.setHorizontalAlignment(xl::XlHAlign::Center);
    d12.merge();
    d12.setValueLiteral(u"Обозначение"_s);
    d12.setVerticalAlignment(xl::XlVAlign::Center);

    ws.columns(5).setColumnWidth(32);
    const xl::Range e12 = ws.range(u"E1:E2"_s);
    e12.setHorizontalAlignment(xl::XlHAlign::Center);
    e12.merge();
    e12.setValueLiteral(u"Наименование"_s);
    e12.setVerticalAlignment(xl::XlVAlign::Center);

    const xl::Range colsFO = ws.columns(u"F:O"_s);
    colsFO.setColumnWidth(4.5);
    colsFO.setVerticalAlignment(VerticAlignByUser());
    colsFO.setHorizontalAlignment(xl::XlHAlign::Center);
    ws.range(u"F1:T4"_s).setVerticalAlignment(xl::XlVAlign::Center);
    const xl::Range f1i1 = ws.range(u"F1:I1"_s);
    f1i1.setHorizontalAlignment(xl::XlHAlign::Right);
    f1i1.merge();
    f1i1.setValueLiteral(u"Кол. на исполн."_s);
    const xl::Range j1o1 = ws.range(u"J1:O1"_s);
    j1o1.merge();
    j1o1.setHorizontalAlignment(xl::XlHAlign::Left);
    // The sheet's name is outside text: it goes in as it stands, never read as a formula.
    if (!bBlank) j1o1.setValueLiteral(prefix + u"-"_s);
    const xl::Range f2o2 = ws.range(u"F2:O2"_s);
    f2o2.setNumberFormat(u"@"_s);
    f2o2.setHorizontalAlignment(xl::XlHAlign::Center);

    const xl::Range colP = ws.columns(kRemarkColumn);
    colP.setColumnWidth(15);
    if (bBlank) colP.setHorizontalAlignment(xl::XlHAlign::Left);
    const xl::Range p12 = ws.range(u"P1:P2"_s);
    p12.setHorizontalAlignment(xl::XlHAlign::Center);
    p12.merge();
    p12.setValueLiteral(u"Примечание"_s);
    p12.setVerticalAlignment(xl::XlVAlign::Center);

    if (nVarsCount > kExecutionsBeforeRemark) {
      // Executions 11 and up, one column each after the remark, as far as the sheet goes.
      const int first = kRemarkColumn + 1;
      const int last = static_cast<int>(
          std::min<qint64>(qint64(kRemarkColumn) + nVarsCount - kExecutionsBeforeRemark, kLastColumn));
      const xl::Range extra = ws.range(ws.columns(first), ws.columns(last));
      extra.setColumnWidth(4.5);
      ws.range(ws.cells(2, first), ws.cells(2, last)).setNumberFormat(u"@"_s);
      extra.setVerticalAlignment(xl::XlVAlign::Center);
    } else {
      HyperlinkAdd(ws.range(u"Q1:Q2"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);
      if (!bBlank) HyperlinkAdd(ws.range(u"R1:R2"_s), sFontName, QString(), u"'дерево'!A1"_s, u"дерево"_s);
      // Designation, name and change number of the document, filled from the list sheet.
      ws.range(u"S1:S2"_s).merge();
      ws.range(u"T1:T2"_s).merge();
      const xl::Range u12 = ws.range(u"U1:U2"_s);
      u12.merge();
      u12.setHorizontalAlignment(xl::XlHAlign::Center);
      u12.setVerticalAlignment(xl::XlVAlign::Center);
    }

    ws.rows(1).setRowHeight(20);
    ws.rows(2).setRowHeight(23);

    const xl::Range rows35 = ws.rows(u"3:5"_s);
    rows35.setRowHeight(14.9);
    rows35.setOrientation(90);
    rows35.setShrinkToFit(true);
    withFont(rows35, 12, 14, 14, 14);
    rows35.setVerticalAlignment(xl::XlVAlign::Center);
    rows35.setHorizontalAlignment(xl::XlHAlign::Center);

    const xl::Range row6 = ws.rows(6);
    row6.setRowHeight(57);
    row6.setOrientation(90);
    row6.setShrinkToFit(true);
    return true;
  });
}
