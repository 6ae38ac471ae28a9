// The data-entry headings of two A3 registers with two heading rows: the register of permits
// to use purchased items, A to G with the list link in H1:H2, and the register of the holders
// of master copies, A to F with the link in G1:G2. Column A holds the row numbers that forming
// writes, so every run of a writer empties it. Their recognition signatures stand in
// SignaturesVI_DP.cpp.

#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

bool clsOstrim::ColWidthAndHead_VI(const QString& sFontName, bool bBlank) {
  return Commun::Guard(
      u"ColWidthAndHead_VI"_s, false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        // A column's width and alignment, and its merged heading centred: the same whether the
        // sheet is new or rebuilt.
        auto column = [&](int col, double width, xl::XlHAlign align, const QString& heading,
                          const QString& text) {
          const xl::Range c = ws.columns(col);
          c.setColumnWidth(width);
          c.setHorizontalAlignment(align);
          const xl::Range h = ws.range(heading);
          h.merge();
          h.setHorizontalAlignment(xl::XlHAlign::Center);
          h.setValueLiteral(text);
        };

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        RowNumberColumnA3(ws, sFontName);

        column(2, 48.2, xl::XlHAlign::Left, u"B1:B2"_s, u"Наименование"_s);
        column(3, 38, xl::XlHAlign::Left, u"C1:C2"_s, u"Обозначение\nдокумента\nна поставку"_s);
        column(4, 38, xl::XlHAlign::Left, u"D1:D2"_s, u"Организация,\nвыдавшая\nразрешение"_s);
        column(5, 19.8, xl::XlHAlign::Center, u"E1:E2"_s, u"№ протокола\nразрешения\nи дата"_s);
        column(6, 37.2, xl::XlHAlign::Left, u"F1:F2"_s, u"Куда входит\n(обозначение)"_s);
        column(7, 17.2, xl::XlHAlign::Left, u"G1:G2"_s, u"Приме-\nчание"_s);

        EndHeadingA3(ws, ws.range(u"H1:H2"_s), sFontName);
        return true;
      },
      Commun::ErrSep::BlankTwoCrLf);
}

bool clsOstrim::ColWidthAndHead_DP(const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(layout::PlainBoxReport(u"ColWidthAndHead_DP"_s), false, [&] {
    const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
    // A text column: its width and, on a new sheet, left alignment; its merged heading.
    auto column = [&](int col, double width, const QString& heading, const QString& text) {
      const xl::Range c = ws.columns(col);
      c.setColumnWidth(width);
      if (bBlank) c.setHorizontalAlignment(xl::XlHAlign::Left);
      layout::MergedHeading(ws.range(heading), text);
    };

    HeadRangeFormat(ws.cells(), sFontName, bBlank);

    RowNumberColumnA3(ws, sFontName);

    column(2, 43, u"B1:B2"_s, u"Обозначение"_s);
    column(3, 72, u"C1:C2"_s, u"Наименование"_s);
    column(4, 9.5, u"D1:D2"_s, u"Кол.\nлистов"_s);
    column(5, 57, u"E1:E2"_s, u"Держатель подлинника"_s);
    column(6, 40.4, u"F1:F2"_s, u"Примечание"_s);

    EndHeadingA3(ws, ws.range(u"G1:G2"_s), sFontName);
    return true;
  });
}
