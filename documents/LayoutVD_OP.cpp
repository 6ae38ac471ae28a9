// The data-entry headings of the register of referenced documents and inventories (VD_OP:
// row number, designation, name) and of the inventory of a folder (OP1: the same three, then
// number of copies and note), with the list link right of the last heading. Their signatures
// stand in SignaturesVD_OP.cpp.

#include "documents/LayoutVD_OP.h"
#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;
using namespace headings_vd_op;

namespace {

void ReportWriterFailure(const QString& procedure, const QString& description) {
  Commun::ShowPlainMessage(procedure + u": "_s + description, u" Ostrim"_s);
}

}  // namespace

bool clsOstrim::ColWidthAndHead_VD_OP(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_VD_OP"_s, description); }, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        // Forming numbers the rows, so the numbers go on every run.
        const xl::Range colA = ws.columns(1);
        colA.clearContents();
        colA.setColumnWidth(3);
        colA.font().setSize(FontSizeByFontName(sFontName, 11, 12, 13, 14, 0));
        colA.setNumberFormat(u"General"_s);
        colA.setWrapText(false);
        const xl::Range a1 = ws.range(u"A1"_s);
        a1.font().setSize(8);
        a1.setOrientation(90);
        a1.setValueLiteral(kRowNumber);

        const xl::Range colB = ws.columns(2);
        colB.setColumnWidth(35);
        if (bBlank) colB.setHorizontalAlignment(xl::XlHAlign::Left);
        colB.setShrinkToFit(true);
        ws.range(u"B1"_s).setValueLiteral(kDesignation);

        const xl::Range colC = ws.columns(3);
        colC.setColumnWidth(54.5);
        if (bBlank) colC.setHorizontalAlignment(xl::XlHAlign::Left);
        ws.range(u"C1"_s).setValueLiteral(kName);

        HyperlinkAdd(ws.range(u"D1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        const xl::Range row1 = ws.rows(1);
        row1.setHorizontalAlignment(xl::XlHAlign::Center);
        row1.setVerticalAlignment(xl::XlVAlign::Center);
        return true;
      });
}

bool clsOstrim::ColWidthAndHead_OP1(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_OP1"_s, description); }, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        const float standard = FontSizeByFontName(sFontName, 12, 14, 16, 14, 0);

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        // Forming numbers the rows, so the numbers go on every run.
        const xl::Range colA = ws.columns(1);
        colA.clearContents();
        colA.setColumnWidth(3);
        colA.font().setSize(FontSizeByFontName(sFontName, 11, 12, 13, 14, 0));
        colA.setNumberFormat(u"General"_s);
        colA.setWrapText(false);
        const xl::Range a1 = ws.range(u"A1"_s);
        a1.font().setSize(10);
        a1.setOrientation(90);
        a1.setValueLiteral(kRowNumber);

        const xl::Range colB = ws.columns(2);
        colB.setColumnWidth(33);
        colB.setShrinkToFit(true);
        const xl::Range b1 = ws.range(u"B1"_s);
        b1.font().setSize(standard);
        b1.setValueLiteral(kDesignation);
        if (bBlank) colB.setHorizontalAlignment(xl::XlHAlign::Left);

        const xl::Range colC = ws.columns(3);
        colC.setColumnWidth(35);
        colC.setShrinkToFit(false);
        const xl::Range c1 = ws.range(u"C1"_s);
        c1.font().setSize(standard);
        c1.setValueLiteral(kName);
        if (bBlank) colC.setHorizontalAlignment(xl::XlHAlign::Left);

        const xl::Range colD = ws.columns(4);
        colD.setColumnWidth(5);
        colD.setNumberFormat(u"General"_s);
        colD.setShrinkToFit(false);
        const xl::Range d1 = ws.range(u"D1"_s);
        d1.font().setSize(FontSizeByFontName(sFontName, 11, 11, 13, 13, 0));
        d1.setValueLiteral(kCopies);

        const xl::Range colE = ws.columns(5);
        colE.setColumnWidth(18);
        colE.setShrinkToFit(true);
        if (bBlank) colE.setHorizontalAlignment(xl::XlHAlign::Left);
        const xl::Range e1 = ws.range(u"E1"_s);
        e1.font().setSize(standard);
        e1.setValueLiteral(kNote);

        HyperlinkAdd(ws.range(u"F1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        const xl::Range row1 = ws.rows(1);
        row1.setHorizontalAlignment(xl::XlHAlign::Center);
        row1.setVerticalAlignment(xl::XlVAlign::Center);
        return true;
      });
}
