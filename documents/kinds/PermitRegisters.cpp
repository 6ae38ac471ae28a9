// Two A3 registers with two heading rows: the register of permits to use purchased items, A to
// G with the list link in H1:H2, and the register of the holders of master copies, A to F with
// the link in G1:G2. Column A holds the row numbers that forming writes. The permits accept only
// the two-line where-used heading; the one-line form the register of purchased items also takes
// does not make a sheet one of these.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

using namespace data;

void PermitRegisters(std::vector<DocumentKind>& table) {
  DocumentKind vi = A3Register("VI", DocumentState::VI_EDIT);
  // Each column's alignment holds whether the sheet is new or rebuilt; its caption is centred.
  const auto column = [](const QString& column, double width, std::optional<xl::XlHAlign> align) {
    return HeadingColumn{.columns = column, .width = width, .format = {.align = align}};
  };
  const auto caption = [](const QString& cells, const QString& text) {
    return MergedCaption(cells, text, {.align = kCentre});
  };
  const QStringList viTexts = {u"№ строки"_s,
                               u"Наименование"_s,
                               u"Обозначение\nдокумента\nна поставку"_s,
                               u"Организация,\nвыдавшая\nразрешение"_s,
                               u"№ протокола\nразрешения\nи дата"_s,
                               u"Куда входит\n(обозначение)"_s,
                               u"Приме-\nчание"_s};
  vi.heading.columns = {
      RowNumberColumn(),          column(u"B"_s, 48.2, kLeft),   column(u"C"_s, 38, kLeft),
      column(u"D"_s, 38, kLeft),  column(u"E"_s, 19.8, kCentre), column(u"F"_s, 37.2, kLeft),
      column(u"G"_s, 17.2, kLeft)};
  vi.heading.cells = {RowNumberCaption(),
                      caption(u"B1:B2"_s, viTexts[1]),
                      caption(u"C1:C2"_s, viTexts[2]),
                      caption(u"D1:D2"_s, viTexts[3]),
                      caption(u"E1:E2"_s, viTexts[4]),
                      caption(u"F1:F2"_s, viTexts[5]),
                      caption(u"G1:G2"_s, viTexts[6])};
  vi.heading.listLink = u"H1:H2"_s;
  vi.signatures = {
      Entry(240, "VI data entry"),
      Formed(250, "VI formed",
             Tests({u"C1"_s, u"D1"_s, u"Q1"_s, u"Z1"_s, u"AF1"_s, u"AI1"_s, u"AP1"_s}, viTexts)),
  };
  vi.failure = u"ColWidthAndHead_VI: \r\n\r\n"_s;
  vi.failureInProgramBox = true;
  vi.a3 = {.spread = {.inserts = {u"E:P", u"R:Y", u"AA:AE", u"AG:AH", u"AJ:AO", u"AQ:AT"},
                      .merges = {u"D:P", u"Q:Y", u"Z:AE", u"AF:AH", u"AI:AO", u"AP:AT"}},
           .headingMerges = {u"C1:C2", u"D1:P2", u"Q1:Y2", u"Z1:AE2", u"AF1:AH2", u"AI1:AO2", u"AP1:AT2"},
           .title = u"Ведомость разрешения\nприменения покупных изделий"_s};
  vi.types = {.order = 50, .texts = {u"Ведомость разрешения применения покупных изделий"_s}};
  table.push_back(std::move(vi));

  DocumentKind dp = A3Register("DP", DocumentState::DP_EDIT);
  const QStringList dpTexts = {u"№ строки"_s,     u"Обозначение"_s,          u"Наименование"_s,
                               u"Кол.\nлистов"_s, u"Держатель подлинника"_s, u"Примечание"_s};
  dp.heading.columns = {RowNumberColumn(),       TextColumn(u"B"_s, 43), TextColumn(u"C"_s, 72),
                        TextColumn(u"D"_s, 9.5), TextColumn(u"E"_s, 57), TextColumn(u"F"_s, 40.4)};
  dp.heading.cells = {RowNumberCaption(),
                      MergedCaption(u"B1:B2"_s, dpTexts[1]),
                      MergedCaption(u"C1:C2"_s, dpTexts[2]),
                      MergedCaption(u"D1:D2"_s, dpTexts[3]),
                      MergedCaption(u"E1:E2"_s, dpTexts[4]),
                      MergedCaption(u"F1:F2"_s, dpTexts[5])};
  dp.heading.listLink = u"G1:G2"_s;
  dp.signatures = {
      Entry(260, "DP data entry"),
      Formed(270, "DP formed", Tests({u"C1"_s, u"D1"_s, u"O1"_s, u"AB1"_s, u"AD1"_s, u"AL1"_s}, dpTexts)),
  };
  dp.failure = u"ColWidthAndHead_DP: "_s;
  dp.a3 = {.spread = {.inserts = {u"E:N", u"P:AA", u"AC", u"AE:AK", u"AM:AT"},
                      .merges = {u"D:N", u"O:AA", u"AB:AC", u"AD:AK", u"AL:AT"}},
           .headingMerges = {u"C1:C2", u"D1:N2", u"O1:AA2", u"AB1:AC2", u"AD1:AK2", u"AL1:AT2"},
           .title = u"Ведомость держателей\nподлинников"_s};
  dp.types = {.order = 60, .texts = {u"Ведомость держателей подлинников"_s}};
  table.push_back(std::move(dp));
}

}  // namespace kinds
