// The data-entry headings of the register of documents on data carriers (VN: row number, file,
// name, note) and of the certification sheet of a data carrier (UD: designation and the four
// signatures), with the list link right of the last heading and, on a new worksheet, the first
// entries taken from the worksheet's name. Their signatures stand in SignaturesVN_UD.cpp.
//
// A document worksheet is named by its designation and, when it has one, the change number in
// parentheses. The name is outside text: it goes into cells through the literal setter, so a
// name that begins with "=" stays a text.

#include "documents/LayoutVN_UD.h"
#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;
using namespace headings_vn_ud;

namespace {

void ReportWriterFailure(const QString& procedure, const QString& description) {
  Commun::ShowPlainMessage(procedure + u": "_s + description, u" Ostrim"_s);
}

// The name of the board whose documents a VN register lists, by the class of its designation:
// «АБВГ.758123.001 ВН» is a printed board, «АБВГ.687123.001 ВН» a multilayer one. The four
// letters are А-Я or а-я (Ё and ё lie outside); anything else gives no name.
QString BoardName(const QString& sheetName) {
  if (vb::Like(sheetName, u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].75*"_s)) return u"Плата печатная."_s;
  if (vb::Like(sheetName, u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].68*"_s))
    return u"Плата печатная многослойная."_s;
  return QString();
}

}  // namespace

bool clsOstrim::ColWidthAndHead_VN(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_VN"_s, description); }, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);

        HeadRangeFormat(ws.cells(), sFontName, bBlank);
        const QString sheetName = ws.name();

        // Forming numbers the rows, so the numbers go on every run.
        const xl::Range colA = ws.columns(1);
        colA.clearContents();
        colA.setColumnWidth(3);
        colA.font().setSize(FontSizeByFontName(sFontName, 11, 12, 13, 14, 0));
        colA.setNumberFormat(u"General"_s);
        const xl::Range a1 = ws.range(u"A1"_s);
        a1.font().setSize(8);
        a1.setOrientation(90);
        a1.setValueLiteral(kRowNumber);

        const xl::Range colB = ws.columns(2);
        colB.setColumnWidth(41);
        colB.setShrinkToFit(true);
        const xl::Range b1 = ws.range(u"B1"_s);
        b1.font().setSize(FontSizeByFontName(sFontName, 12, 11, 14, 14, 0));
        b1.setValueLiteral(kFile);
        // The register's own data-carrier document: «АБВГ.758123.001 ВН(1)» lists
        // «АБВГ.758123.001 ДН(1)».
        if (bBlank) ws.range(u"B3"_s).setValueLiteral(vb::Replace(sheetName, u" ВН"_s, u" ДН"_s));

        const xl::Range colC = ws.columns(3);
        colC.setColumnWidth(34);
        if (bBlank) colC.setHorizontalAlignment(xl::XlHAlign::Left);
        colC.setShrinkToFit(false);
        ws.range(u"C1"_s).setValueLiteral(kName);
        if (bBlank) {
          ws.range(u"C3"_s).setValueLiteral(BoardName(sheetName));  // empty: C3 is cleared
          ws.range(u"C4"_s).setValueLiteral(u"Носитель данных"_s);
        }

        const xl::Range colD = ws.columns(4);
        colD.setColumnWidth(14.7);
        colD.setShrinkToFit(true);
        ws.range(u"D1"_s).setValueLiteral(kNote);

        HyperlinkAdd(ws.range(u"E1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        const xl::Range row1 = ws.rows(1);
        row1.setHorizontalAlignment(xl::XlHAlign::Center);
        row1.setVerticalAlignment(xl::XlVAlign::Center);
        return true;
      });
}

bool clsOstrim::ColWidthAndHead_UD(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [](const QString& description) { ReportWriterFailure(u"ColWidthAndHead_UD"_s, description); }, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        auto size = [&](float arial, float calibri, float gost, float narrow) {
          return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
        };

        HeadRangeFormat(ws.cells(), sFontName, bBlank);
        const QString sheetName = ws.name();

        const xl::Range colA = ws.columns(1);
        colA.setColumnWidth(30);
        colA.font().setSize(size(12, 14, 16, 14));
        ws.range(u"A1"_s).setValueLiteral(kDesignation);
        // The certified document: «АБВГ.758123.001-УД(2)» certifies «АБВГ.758123.001(2)».
        if (bBlank) ws.range(u"A2"_s).setValueLiteral(vb::Replace(sheetName, u"-УД"_s, QString()));

        ws.columns(2).setColumnWidth(14);
        const xl::Range b1 = ws.range(u"B1"_s);
        b1.font().setSize(size(12, 12, 14, 14));
        b1.setValueLiteral(kDeveloped);

        ws.columns(3).setColumnWidth(16);
        const xl::Range c1 = ws.range(u"C1"_s);
        c1.font().setSize(size(11, 12, 14, 14));
        c1.setValueLiteral(kMade);

        ws.columns(4).setColumnWidth(14);
        const xl::Range d1 = ws.range(u"D1"_s);
        d1.font().setSize(size(12, 12, 14, 14));
        d1.setValueLiteral(kAgreed);

        const xl::Range colE = ws.columns(5);
        colE.setColumnWidth(16);
        colE.setShrinkToFit(true);
        const xl::Range e1 = ws.range(u"E1"_s);
        e1.font().setSize(size(12, 12, 14, 14));
        e1.setValueLiteral(kApproved);

        HyperlinkAdd(ws.range(u"F1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        const xl::Range row1 = ws.rows(1);
        row1.setHorizontalAlignment(xl::XlHAlign::Center);
        row1.setVerticalAlignment(xl::XlVAlign::Center);
        return true;
      });
}
