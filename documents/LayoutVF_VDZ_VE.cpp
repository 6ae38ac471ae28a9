// The data-entry headings of the register of files (VF: row number, file name, program, note),
// the register of permitted substitutions (VDZ: row number, item, substitute, note) and the
// register of operational documents (VE: designation, name, copies, copy number, location), with
// the list link right of the last heading and, on a new VE worksheet, the register's own entry.
// Their signatures stand in SignaturesVF_VDZ_VE.cpp.

#include "documents/LayoutVF_VDZ_VE.h"
#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;
using namespace headings_vf_vdz_ve;

namespace {

void ReportWriterFailure(const QString& procedure, const QString& description) {
  Commun::ShowPlainMessage(procedure + u": "_s + description, u" Ostrim"_s);
}

// The designation in a worksheet's name: the part before the change number, blanks around it
// removed («АБВГ.467111.001 ВЭ (2)» gives «АБВГ.467111.001 ВЭ»); a name without a change number
// whole, blanks included.
QString DesignationOfSheet(const QString& sheetName) {
  const qsizetype paren = vb::InStr(sheetName, u"("_s);
  return paren > 0 ? vb::Trim(vb::Left(sheetName, paren - 1)) : sheetName;
}

// The registers of files and of substitutions: a row-number column, two text columns and the
// note. Only the texts and widths of B and C differ, and whether D is left-aligned when new.
struct RowNumberedRegister {
  double widthB, widthC;
  QString textB, textC;
  bool leftD;
};

// Columns A to D; sizeA is the font size of column A for the document font.
void WriteRowNumberedColumns(const xl::Worksheet& ws, bool bBlank, float sizeA,
                             const RowNumberedRegister& r) {
  // Forming numbers the rows, so the numbers go on every run.
  const xl::Range colA = ws.columns(1);
  colA.clearContents();
  colA.setColumnWidth(3);
  colA.font().setSize(sizeA);
  colA.setNumberFormat(u"General"_s);
  colA.setWrapText(false);
  const xl::Range a1 = ws.range(u"A1"_s);
  a1.font().setSize(8);
  a1.setOrientation(90);
  a1.setValueLiteral(kRowNumber);

  const xl::Range colB = ws.columns(2);
  colB.setColumnWidth(r.widthB);
  colB.setShrinkToFit(true);
  if (bBlank) colB.setHorizontalAlignment(xl::XlHAlign::Left);
  ws.range(u"B1"_s).setValueLiteral(r.textB);

  const xl::Range colC = ws.columns(3);
  colC.setColumnWidth(r.widthC);
  if (bBlank) colC.setHorizontalAlignment(xl::XlHAlign::Left);
  colC.setShrinkToFit(false);
  ws.range(u"C1"_s).setValueLiteral(r.textC);

  const xl::Range colD = ws.columns(4);
  colD.setColumnWidth(14.7);
  if (bBlank && r.leftD) colD.setHorizontalAlignment(xl::XlHAlign::Left);
  colD.setShrinkToFit(true);
  ws.range(u"D1"_s).setValueLiteral(kNote);
}

void CentreRow1(const xl::Worksheet& ws) {
  const xl::Range row1 = ws.rows(1);
  row1.setHorizontalAlignment(xl::XlHAlign::Center);
  row1.setVerticalAlignment(xl::XlVAlign::Center);
}

}  // namespace

bool clsOstrim::ColWidthAndHead_VF(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_VF"_s, description); }, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        HeadRangeFormat(ws.cells(), sFontName, bBlank);
        WriteRowNumberedColumns(ws, bBlank, FontSizeByFontName(sFontName, 11, 12, 13, 14, 0),
                                {41, 34, kFileName, kProgram, false});
        HyperlinkAdd(ws.range(u"E1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);
        CentreRow1(ws);
        return true;
      });
}

bool clsOstrim::ColWidthAndHead_VDZ(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_VDZ"_s, description); }, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        HeadRangeFormat(ws.cells(), sFontName, bBlank);
        WriteRowNumberedColumns(ws, bBlank, FontSizeByFontName(sFontName, 11, 12, 13, 14, 0),
                                {38, 37, kItem, kSubstitute, true});
        HyperlinkAdd(ws.range(u"E1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);
        CentreRow1(ws);
        return true;
      });
}

bool clsOstrim::ColWidthAndHead_VE(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_VE"_s, description); }, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        auto size = [&](float arial, float calibri, float gost, float narrow) {
          return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
        };
        const float standard = size(12, 14, 16, 14);

        HeadRangeFormat(ws.cells(), sFontName, bBlank);
        const QString sheetName = ws.name();

        // A new register lists itself first, under the section "Документация общая".
        const xl::Range colA = ws.columns(1);
        colA.setColumnWidth(33);
        colA.setShrinkToFit(true);
        if (bBlank) colA.setHorizontalAlignment(xl::XlHAlign::Left);
        const xl::Range a1 = ws.range(u"A1"_s);
        a1.font().setSize(standard);
        a1.setValueLiteral(kDocDesignation);
        if (bBlank) ws.range(u"A5"_s).setValueLiteral(DesignationOfSheet(sheetName));

        const xl::Range colB = ws.columns(2);
        colB.setColumnWidth(35);
        colB.setShrinkToFit(false);
        if (bBlank) colB.setHorizontalAlignment(xl::XlHAlign::Left);
        const xl::Range b1 = ws.range(u"B1"_s);
        b1.font().setSize(standard);
        b1.setValueLiteral(kDocName);
        if (bBlank) {
          const xl::Range b3 = ws.range(u"B3"_s);
          b3.setHorizontalAlignment(xl::XlHAlign::Center);
          b3.setValueLiteral(u"Документация общая"_s);
          b3.font().setUnderline(xl::XlUnderlineStyle::Single);
          ws.range(u"B5"_s).setValueLiteral(u"Ведомость эксплуатационных"_s);
          ws.range(u"B6"_s).setValueLiteral(u"документов"_s);
        }

        const xl::Range colC = ws.columns(3);
        colC.setColumnWidth(5);
        colC.setNumberFormat(u"General"_s);
        colC.setShrinkToFit(false);
        const xl::Range c1 = ws.range(u"C1"_s);
        c1.font().setSize(size(11, 11, 13, 13));
        c1.setValueLiteral(kCopies);
        if (bBlank) ws.range(u"C5"_s).setValue(xl::Value(1));

        const xl::Range colD = ws.columns(4);
        colD.setColumnWidth(5);
        colD.setShrinkToFit(true);
        const xl::Range d1 = ws.range(u"D1"_s);
        d1.font().setSize(size(12, 12, 14, 14));
        d1.setValueLiteral(kCopyNumber);

        const xl::Range colE = ws.columns(5);
        colE.setColumnWidth(15);
        colE.setShrinkToFit(true);
        if (bBlank) colE.setHorizontalAlignment(xl::XlHAlign::Left);
        const xl::Range e1 = ws.range(u"E1"_s);
        e1.font().setSize(standard);
        e1.setValueLiteral(kLocation);

        HyperlinkAdd(ws.range(u"F1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);
        CentreRow1(ws);
        return true;
      });
}
