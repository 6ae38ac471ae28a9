// The data-entry heading of the specification of variant A: format, zone, item, designation,
// name, quantity and remark in A1:G1, the list link in H1 and, when disbanding rebuilds the
// heading, the tree link in I1. Its recognition signatures stand in Signatures.cpp.

#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/Settings.h"

using namespace Qt::StringLiterals;

bool clsOstrim::ColWidthAndHead_SPA(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(layout::PlainBoxReport(u"ColWidthAndHead_SPA"_s), false, [&] {
    const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
    auto size = [&](float arial, float calibri, float gost, float narrow) {
      return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
    };

    HeadRangeFormat(ws.cells(), sFontName, bBlank);

    const xl::Range colA = ws.columns(1);
    colA.setColumnWidth(3);
    colA.font().setSize(size(11, 12, 14, 12));
    const xl::Range a1 = ws.range(u"A1"_s);
    // English captions are shorter words than "Формат" and take a larger font.
    a1.font().setSize(frame::settings.LanguageSpec == u"0"_s ? size(9, 9, 12, 11) : size(11, 14, 16, 14));
    a1.setOrientation(90);

    const xl::Range colB = ws.columns(2);
    colB.setColumnWidth(3);
    colB.font().setSize(size(12, 14, 14, 14));
    const xl::Range b1 = ws.range(u"B1"_s);
    b1.font().setSize(size(11, 14, 16, 14));
    b1.setOrientation(90);
    b1.setHorizontalAlignment(xl::XlHAlign::Center);

    const xl::Range colC = ws.columns(3);
    colC.setColumnWidth(4);
    colC.font().setSize(size(12, 14, 14, 14));
    const xl::Range c1 = ws.range(u"C1"_s);
    c1.font().setSize(size(12, 14, 16, 14));
    c1.setOrientation(90);
    colC.setShrinkToFit(true);
    colC.setHorizontalAlignment(xl::XlHAlign::Center);

    const xl::Range colD = ws.columns(4);
    colD.setColumnWidth(30);
    colD.setShrinkToFit(true);

    ws.columns(5).setColumnWidth(32);

    const xl::Range colF = ws.columns(6);
    colF.setColumnWidth(5);
    ws.range(u"F1"_s).setOrientation(90);
    colF.setShrinkToFit(true);
    colF.setHorizontalAlignment(xl::XlHAlign::Center);

    const xl::Range colG = ws.columns(7);
    colG.setColumnWidth(13.5);
    colG.setShrinkToFit(true);

    HyperlinkAdd(ws.range(u"H1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);
    if (!bBlank) HyperlinkAdd(ws.range(u"I1"_s), sFontName, QString(), u"'дерево'!A1"_s, u"дерево"_s);

    ws.range(u"G1"_s).setWrapText(true);

    platform::Array2D<xl::Value> captions(1, 7);
    const QString texts[] = {u"Формат"_s,       u"Зона"_s, u"Поз."_s,         u"Обозначение"_s,
                             u"Наименование"_s, u"Кол."_s, u"Приме-\nчание"_s};
    for (int c = 0; c < 7; ++c) captions(1, c + 1) = RusOrEng(texts[c]);
    ws.range(u"A1:G1"_s).setValuesLiteral(captions);

    const xl::Range row1 = ws.rows(1);
    row1.setVerticalAlignment(xl::XlVAlign::Center);
    row1.setHorizontalAlignment(xl::XlHAlign::Center);

    ws.activate();
    return true;
  });
}
