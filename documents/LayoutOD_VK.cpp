// The data-entry headings of the general data (OD) and of the register of the main set (VK): row
// number, format, designation, name, sheets and note, the same for both but for one letter of
// A1, with the list link in G1. Their signatures stand in SignaturesOD_VK.cpp.

#include "documents/LayoutOD_VK.h"
#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;
using namespace headings_od_vk;

bool clsOstrim::ColWidthAndHead_OD(const QString& sFontName, bool bBlank) {
  return ColWidthAndHead_OD_and_VK(sFontName, bBlank, false);
}

bool clsOstrim::ColWidthAndHead_VK(const QString& sFontName, bool bBlank) {
  return ColWidthAndHead_OD_and_VK(sFontName, bBlank, true);
}

bool clsOstrim::ColWidthAndHead_OD_and_VK(const QString& sFontName, bool bBlank, bool bVK) {
  // The main set reports under the name of the shared steps.
  const QString procedure = bVK ? u"ColWidthAndHead_OD_and_VK: "_s : u"ColWidthAndHead_OD: "_s;
  return Commun::GuardWith(
      [&](const QString& description) { Commun::ShowPlainMessage(procedure + description, u" Ostrim"_s); },
      false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        auto size = [&](float arial, float calibri, float gost, float narrow) {
          return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
        };

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        // Forming numbers the rows, so the numbers go on every run.
        const xl::Range colA = ws.columns(1);
        colA.clearContents();
        colA.setColumnWidth(3);
        colA.font().setSize(size(12, 8, 14, 14));
        colA.setHorizontalAlignment(xl::XlHAlign::Center);
        colA.setNumberFormat(u"General"_s);
        colA.setWrapText(false);
        colA.setShrinkToFit(true);

        const xl::Range a1 = ws.range(u"A1"_s);
        a1.font().setSize(size(10, 12, 11, 11));
        a1.setOrientation(90);
        a1.setVerticalAlignment(xl::XlVAlign::Center);
        a1.setWrapText(true);
        a1.setValueLiteral(kRowNumberOD);

        const xl::Range colB = ws.columns(2);
        colB.setColumnWidth(3);
        colB.font().setSize(size(11, 12, 14, 12));
        ws.range(u"B1"_s).font().setSize(size(9, 9, 12, 11));

        const xl::Range colC = ws.columns(3);
        colC.setColumnWidth(32);
        colC.setShrinkToFit(true);

        ws.columns(4).setColumnWidth(34);

        const xl::Range colE = ws.columns(5);
        colE.setColumnWidth(5);
        colE.font().setSize(size(12, 10, 13, 13));
        ws.range(u"E1"_s).font().setSize(size(11, 12, 14, 14));
        colE.setShrinkToFit(true);

        const xl::Range colF = ws.columns(6);
        colF.setColumnWidth(15.5);
        colF.setShrinkToFit(true);

        HyperlinkAdd(ws.range(u"G1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        // The one row of headings replaces A1 too: the main set gets its Latin letter here.
        const QStringList texts = Headings(bVK);
        platform::Array2D<xl::Value> row(1, texts.size());
        for (qsizetype c = 0; c < texts.size(); ++c) row(1, c + 1) = texts[c];
        const xl::Range heads = ws.range(u"A1:F1"_s);
        heads.setValuesLiteral(row);
        heads.setVerticalAlignment(xl::XlVAlign::Center);

        if (bBlank) {
          ws.columns(3).setHorizontalAlignment(xl::XlHAlign::Left);
          ws.columns(4).setHorizontalAlignment(xl::XlHAlign::Left);
          ws.range(u"A1:B1,E1"_s).setOrientation(90);
          ws.range(u"C1:F1"_s).setHorizontalAlignment(xl::XlHAlign::Center);
        }

        ws.activate();
        return true;
      });
}
