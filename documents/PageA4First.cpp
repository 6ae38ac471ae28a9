// The first sheet of a formed A4 document: rows 24 to 36 under its first 22 content rows, with
// the fields above the title block, the title block of form 2 and the line under the frame,
// and the side fields of columns A:B. The parts are laid in PageA4FirstFields.cpp.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

void clsOstrim::PageA4First(const clsAttDoc* oAD, const QString& sTypeDoc, bool bAccoFields,
                            const QString& sFontName, const QString& sLogo9Path, const QString& sLogo27Path) {
  Commun::GuardVoid(
      u"PageA4First"_s,
      [&] {
        if (!m_currentSheet) throw platform::Error(u"Нет листа документа"_s, 91);
        const xl::Worksheet ws = *m_currentSheet;
        const auto size = [&](float a, float c, float g, float n) {
          return FontSizeByFontName(sFontName, a, c, g, n, 0);
        };

        // The new rows take the format of row 23; the rest of the content moves 13 rows down.
        ws.rows(u"24:36"_s).insert();

        const xl::Range block = ws.range(u"A24:Z36"_s);
        block.setNumberFormat(u"General"_s);
        block.setVerticalAlignment(xl::XlVAlign::Center);
        const xl::Font font = block.font();
        font.setBold(false);
        font.setColor(0);
        font.setName(sFontName);
        font.setSize(size(10, 10, 12, 12));
        font.setUnderline(xl::XlUnderlineStyle::None);
        block.setWrapText(false);
        block.setShrinkToFit(false);
        block.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
        // The font reset above would show the side fields of rows 24 to 35 the setting hides.
        if (!bAccoFields) ws.range(u"A24:B35"_s).font().setColor(0xFFFFFF);

        const double heights[] = {34, 14, 30, 24.5};
        for (int i = 0; i < 4; ++i) ws.rows(24 + i).setRowHeight(heights[i]);
        ws.rows(u"28:36"_s).setRowHeight(14.9);
        const xl::Range stampRows = ws.range(u"A28:Z36"_s);
        stampRows.setHorizontalAlignment(xl::XlHAlign::Center);
        stampRows.setVerticalAlignment(xl::XlVAlign::Center);
        stampRows.font().setSize(size(10, 10, 12, 12));

        PageA4FirstTopFields(oAD, sFontName, sLogo27Path);

        const xl::Range oboz = ws.range(u"M28:Z30"_s);
        oboz.merge();
        if (oAD) PutRefOrText(oboz, RefOrText(oAD, Attribute::Oboz));
        oboz.font().setSize(size(18, 20, 22, 20));

        FirstSheetName(oAD, sTypeDoc, sFontName, u"M31:R35"_s);
        PageA4FirstChanges(oAD, sFontName);
        PageA4FirstSignatures(oAD, sFontName);

        const auto caption = [&](const QString& address, const QString& text) {
          const xl::Range r = ws.range(address);
          r.merge();
          r.cells(1, 1).setValueLiteral(RusOrEng(text));
          return r;
        };
        caption(u"S31:U31"_s, u"Лит."_s);
        caption(u"V31:X31"_s, u"Лист"_s);
        caption(u"Y31:Z31"_s, u"Листов"_s);
        if (oAD)
          LitesInsert(RefOrText(oAD, Attribute::Lite), ws.range(u"S32"_s), ws.range(u"T32"_s),
                      ws.range(u"U32"_s));
        ws.range(u"V32:X32"_s).merge();
        ws.range(u"Y32:Z32"_s).merge();
        const xl::Range firm = ws.range(u"S33:Z35"_s);
        firm.merge();
        if (oAD) PutRefOrText(firm, RefOrText(oAD, Attribute::Firm));
        firm.font().setSize(size(12, 11, 14, 11));
        firm.setWrapText(true);
        LogoAdd(ws, sLogo9Path, float(firm.left()), float(firm.top()), float(firm.width()),
                float(firm.height()));
        caption(u"M36:R36"_s, u"Копировал"_s).setHorizontalAlignment(xl::XlHAlign::Left);
        caption(u"S36:Z36"_s, u"Формат А4"_s).setHorizontalAlignment(xl::XlHAlign::Right);

        PageA4FirstSideFields(oAD, sFontName);
        PageA4FirstUseLink();
      },
      Commun::ErrSep::TwoCr);
}
