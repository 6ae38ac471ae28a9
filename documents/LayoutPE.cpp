// The data-entry headings of the list of elements, with a zone column (zone, position
// designation, name, quantity and remark in A1:E1, the list link in F1) and without one (the
// last four in A1:D1, the link in E1). Their recognition signatures stand in SignaturesPE.cpp.

#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPosition = u"Поз.\nобозна-\nчение"_s;

}  // namespace

bool clsOstrim::ColWidthAndHead_PE_Zona(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) {
        Commun::ShowMessage(u"ColWidthAndHead_PE_Zona: \r\n"_s + description);
      },
      false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        auto size = [&](float arial, float calibri, float gost, float narrow) {
          return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
        };

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        ws.columns(1).setColumnWidth(3);
        const xl::Range a1 = ws.range(u"A1"_s);
        a1.font().setSize(size(12, 14, 14, 14));
        a1.setOrientation(90);

        const xl::Range colB = ws.columns(2);
        colB.setColumnWidth(11);
        colB.setShrinkToFit(true);

        const xl::Range colC = ws.columns(3);
        colC.setColumnWidth(59);
        if (bBlank) colC.setShrinkToFit(false);

        const xl::Range colD = ws.columns(4);
        colD.setColumnWidth(5);
        colD.setHorizontalAlignment(xl::XlHAlign::Center);

        const xl::Range colE = ws.columns(5);
        colE.setColumnWidth(14.7);
        colE.setShrinkToFit(true);

        HyperlinkAdd(ws.range(u"F1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        const xl::Range b1 = ws.range(u"B1"_s);
        b1.font().setSize(size(11, 11, 12, 12));
        b1.setWrapText(true);

        platform::Array2D<xl::Value> captions(1, 5);
        const QString texts[] = {u"Зона"_s, kPosition, u"Наименование"_s, u"Кол."_s, u"Примечание"_s};
        for (int c = 0; c < 5; ++c) captions(1, c + 1) = texts[c];
        const xl::Range heading = ws.range(u"A1:E1"_s);
        heading.setValuesLiteral(captions);
        heading.setVerticalAlignment(xl::XlVAlign::Center);
        heading.setHorizontalAlignment(xl::XlHAlign::Center);

        ws.activate();
        return true;
      });
}

bool clsOstrim::ColWidthAndHead_PE_NoZona(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(layout::PlainBoxReport(u"ColWidthAndHead_PE_NoZona"_s), false, [&] {
    const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);

    HeadRangeFormat(ws.cells(), sFontName, bBlank);

    const xl::Range colA = ws.columns(1);
    colA.setColumnWidth(11);
    colA.setShrinkToFit(true);

    const xl::Range colB = ws.columns(2);
    colB.setColumnWidth(59);
    if (bBlank) {
      colB.setHorizontalAlignment(xl::XlHAlign::Left);
      colB.setShrinkToFit(false);
    }

    const xl::Range colC = ws.columns(3);
    colC.setColumnWidth(5);
    colC.setHorizontalAlignment(xl::XlHAlign::Center);

    const xl::Range colD = ws.columns(4);
    colD.setColumnWidth(14.7);
    colD.setShrinkToFit(true);

    HyperlinkAdd(ws.range(u"E1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

    const xl::Range a1 = ws.range(u"A1"_s);
    a1.font().setSize(FontSizeByFontName(sFontName, 11, 11, 12, 12, 0));
    a1.setWrapText(true);

    platform::Array2D<xl::Value> captions(1, 4);
    const QString texts[] = {kPosition, u"Наименование"_s, u"Кол."_s, u"Примечание"_s};
    for (int c = 0; c < 4; ++c) captions(1, c + 1) = texts[c];
    const xl::Range heading = ws.range(u"A1:D1"_s);
    heading.setValuesLiteral(captions);
    heading.setVerticalAlignment(xl::XlVAlign::Center);
    heading.setHorizontalAlignment(xl::XlHAlign::Center);

    ws.activate();
    return true;
  });
}
