// The data-entry headings of the registers of the design stages (PT_EP_TP: row number, format,
// designation, name, sheets, copy number, remark) and of the connection table (TB: conductor,
// position, from, to, length, note), with the list link right of the last heading. Their
// signatures stand in SignaturesStages.cpp.

#include "documents/LayoutStages.h"
#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;
using namespace headings_stages;

namespace {

void ReportWriterFailure(const QString& procedure, const QString& description) {
  Commun::ShowPlainMessage(procedure + u": "_s + description, u" Ostrim"_s);
}

}  // namespace

bool clsOstrim::ColWidthAndHead_PT_EP_TP(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_PT_EP_TP"_s, description); },
      false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        auto size = [&](float arial, float calibri, float gost, float narrow) {
          return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
        };
        const float standard = size(12, 14, 16, 14);

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        // Forming numbers the rows, so the numbers go on every run.
        const xl::Range colA = ws.columns(1);
        colA.clearContents();
        colA.setColumnWidth(3);
        colA.font().setSize(size(11, 12, 13, 14));
        colA.setNumberFormat(u"General"_s);
        colA.setWrapText(false);
        const xl::Range a1 = ws.range(u"A1"_s);
        a1.font().setSize(8);
        a1.setOrientation(90);
        a1.setValueLiteral(kRowNumber);

        const xl::Range colB = ws.columns(2);
        colB.setColumnWidth(3);
        colB.font().setSize(size(11, 12, 14, 12));
        colB.setNumberFormat(u"General"_s);
        const xl::Range b1 = ws.range(u"B1"_s);
        b1.font().setSize(size(9, 9, 12, 11));
        b1.setOrientation(90);
        b1.setValueLiteral(kFormat);

        const xl::Range colC = ws.columns(3);
        colC.setColumnWidth(30);
        if (bBlank) colC.setHorizontalAlignment(xl::XlHAlign::Left);
        colC.font().setSize(standard);
        const xl::Range c1 = ws.range(u"C1"_s);
        c1.font().setSize(standard);
        c1.setValueLiteral(kDesignation);

        const xl::Range colD = ws.columns(4);
        colD.setColumnWidth(33);
        if (bBlank) colD.setHorizontalAlignment(xl::XlHAlign::Left);
        colD.font().setSize(standard);
        const xl::Range d1 = ws.range(u"D1"_s);
        d1.font().setSize(standard);
        d1.setValueLiteral(kName);

        const xl::Range colE = ws.columns(5);
        colE.setColumnWidth(4.5);
        colE.font().setSize(size(12, 10, 13, 13));
        const xl::Range e1 = ws.range(u"E1"_s);
        e1.font().setSize(size(11, 12, 14, 14));
        e1.setOrientation(90);
        e1.setValueLiteral(kSheets);

        const xl::Range colF = ws.columns(6);
        colF.setColumnWidth(4.5);
        colF.font().setSize(standard);
        const xl::Range f1 = ws.range(u"F1"_s);
        f1.font().setSize(size(11, 11, 13, 13));
        f1.setValueLiteral(kCopyNumber);

        const xl::Range colG = ws.columns(7);
        colG.setColumnWidth(11.5);
        if (bBlank) colG.setHorizontalAlignment(xl::XlHAlign::Left);
        colG.font().setSize(standard);
        ws.range(u"G1"_s).setValueLiteral(kRemark);

        HyperlinkAdd(ws.range(u"H1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        const xl::Range row1 = ws.rows(1);
        row1.setRowHeight(40);
        row1.setHorizontalAlignment(xl::XlHAlign::Center);
        row1.setVerticalAlignment(xl::XlVAlign::Center);
        return true;
      });
}

bool clsOstrim::ColWidthAndHead_TB(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_TB"_s, description); }, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        const float standard = FontSizeByFontName(sFontName, 12, 14, 16, 14, 0);

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        // Column A holds the conductors the user typed; unlike a row-number column it is never
        // cleared.
        const xl::Range colA = ws.columns(1);
        colA.setColumnWidth(11.29);
        colA.setShrinkToFit(true);
        const xl::Range a1 = ws.range(u"A1"_s);
        a1.font().setSize(FontSizeByFontName(sFontName, 12, 12, 14, 14, 0));
        a1.setValueLiteral(kConductor);

        struct Column {
          int col;
          double width;
          bool shrink;
          bool leftWhenNew;
          QString text;
        };
        const Column columns[] = {
            {2, 8.29, true, false, kPosition}, {3, 24, false, true, kFrom},   {4, 24, true, true, kTo},
            {5, 10, true, false, kLength},     {6, 14.57, true, true, kNote},
        };
        for (const Column& c : columns) {
          const xl::Range column = ws.columns(c.col);
          column.setColumnWidth(c.width);
          column.setShrinkToFit(c.shrink);
          if (bBlank && c.leftWhenNew) column.setHorizontalAlignment(xl::XlHAlign::Left);
          const xl::Range head = ws.cells(1, c.col);
          head.font().setSize(standard);
          head.setValueLiteral(c.text);
        }

        HyperlinkAdd(ws.range(u"G1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        const xl::Range row1 = ws.rows(1);
        row1.setHorizontalAlignment(xl::XlHAlign::Center);
        row1.setVerticalAlignment(xl::XlVAlign::Center);
        return true;
      });
}
