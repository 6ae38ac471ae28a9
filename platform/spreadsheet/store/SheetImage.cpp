/*
 * Takes a value copy of one sheet and decides whether two such copies match. The constructor walks
 * the row records once and turns each cell into an image of its content and format; with an
 * overlay it first works out the format the cell would have without it. It then drops rows that
 * show nothing, puts the merged areas in order and adds the formulas of dependents and defined
 * names. Equality walks the cell lists in step and hands each pair to sameCell. An image keeps a
 * pointer to the workbook's style pool, so it must not outlive that pool.
 */
#include "platform/spreadsheet/store/SheetImage.h"

#include <algorithm>
#include <unordered_map>

#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::store {

namespace {

long Shown(const Color& c) { return toVb(resolveRgb(c, 0x000000)); }

}  // namespace

bool SheetImage::sameCell(const CellImage& mine, const SheetImage& other, const CellImage& theirs) const {
  // Cells with no judged format compare by style id alone. Once either side has one, both formats
  // are compared in full, because a judged format has no id in the pool. The `judged` numbers
  // themselves are not compared: each is an index into its own image's list.
  const bool sameFormat = mine.judged < 0 && theirs.judged < 0 ? mine.style == theirs.style
                                                               : format(mine) == other.format(theirs);
  return mine.pos == theirs.pos && mine.kind == theirs.kind && sameFormat && mine.value == theirs.value &&
         mine.formula.isSameAs(theirs.formula) && mine.rawText == theirs.rawText && mine.runs == theirs.runs;
}

SheetImage::SheetImage(const SheetStore& s, const Overlay& overlay)
    : m_styles(&s.book.styles),
      m_columns(s.grid.columnRecords()),
      m_standardWidth(s.standardWidth),
      m_defaultRowHeight(s.customDefaultRowHeight),
      m_merges(s.merges.areas()),
      m_links(s.hyperlinks),
      m_pictures(s.pictures),
      m_pageSetup(s.pageSetup),
      m_breaks(s.breaks) {
  const SheetGrid& g = s.grid;
  const StylePool& pool = s.book.styles;
  // The formats that carry lines of the overlay, without them (none for a format without).
  std::unordered_map<StyleId, std::optional<CellFormat>> unlined;
  // Each style id is put to the overlay once, however many cells share it. The returned reference
  // stays good while later ids are added, since an unordered_map does not move its elements.
  const auto withoutLines = [&](StyleId id) -> const std::optional<CellFormat>& {
    const auto [it, fresh] = unlined.try_emplace(id);
    if (fresh && overlay.line) {
      CellFormat f = pool.get(id);
      bool any = false;
      for (BorderLine& l : f.borders)
        if (!l.isNone() && overlay.line(l.style, l.weight, Shown(l.color))) {
          l = BorderLine();
          any = true;
        }
      if (any) it->second = std::move(f);
    }
    return it->second;
  };
  const bool judging = overlay.cell || overlay.line;
  for (int r = 1; r <= g.rowLimit(); ++r) {
    const Row* row = g.row(r);
    if (!row) continue;
    // A negative height means the row has none of its own, while 0 is a real height and is kept.
    if (row->height >= 0 || row->hasStyle || row->hidden)
      m_rows.push_back(
          {r, row->height, row->hasStyle ? std::optional(row->style) : std::nullopt, row->hidden});
    for (size_t i = 0; i < row->cells.size(); ++i) {
      const Cell& c = row->cells[i];
      // Cells lie side by side from firstCol: with firstCol 3, index 2 is column 5.
      const int col = row->firstCol + static_cast<int>(i);
      const StyleId shown = g.effectiveStyle(r, col);
      const StyleId around = row->hasStyle ? row->style : g.columnStyle(col);
      // A text the overlay wrote is judged as the empty cell it stood in; an empty cell shows no
      // font colour and shrinks nothing to fit, so it is judged with its row's or column's.
      const bool overlaid = overlay.cell && c.kind == CellKind::Text &&
                            overlay.cell(g.constantValue(c).text(), Shown(pool.get(shown).font.color));
      const CellKind kind = overlaid ? CellKind::Empty : c.kind;
      std::optional<CellFormat> judged;
      if (judging) {
        judged = withoutLines(shown);
        if (kind == CellKind::Empty) {
          // An empty cell with a red font in a row with a black one is judged with black; if
          // nothing else differs from the row's format, the check below drops it.
          CellFormat f = judged ? *judged : pool.get(shown);
          f.font.color = pool.get(around).font.color;
          f.alignment.shrinkToFit = pool.get(around).alignment.shrinkToFit;
          judged.reset();
          // A judged format is kept only when it differs from the pooled one, so that unchanged
          // cells still compare by id.
          if (!(f == pool.get(shown))) judged = std::move(f);
        }
      }
      // An empty cell showing the format it would show without a record of its own is none.
      if (kind == CellKind::Empty && (judged ? *judged == pool.get(around) : shown == around)) continue;
      int judgedAt = -1;
      if (judged) {
        // An index, not a pointer, because m_judged moves its elements as it grows. It is taken
        // before the push, so it is the place the format lands in.
        judgedAt = static_cast<int>(m_judged.size());
        m_judged.push_back(std::move(*judged));
      }
      CellImage cell{{r, col}, kind, shown, judgedAt, Value(), formula::Formula(), QString(), Runs()};
      if (overlaid) {
        m_cells.push_back(std::move(cell));
        continue;
      }
      if (c.kind == CellKind::Formula) {
        const FormulaSlot& f = g.formula(c.slot);
        cell.formula = f.formula;
        if (f.rawText != FormulaSlot::kNoText) cell.rawText = g.text(f.rawText).toString();
        // A calculated result is left out, so a recalculation alone does not make two images
        // differ.
        if (f.fileValueOnly || f.formula.isNull()) cell.value = f.cached;
      } else if (c.kind != CellKind::Empty) {
        cell.value = g.constantValue(c);
      }
      if (c.hasRuns() && row->runs)
        if (const auto it = row->runs->find(cell.pos.col); it != row->runs->end()) cell.runs = it->second;
      m_cells.push_back(std::move(cell));
    }
  }
  // Below the last cell, an empty row's format with no fill and no lines shows nothing.
  if (judging) {
    // Cells were added row by row, so the last one lies lowest. With the last cell in row 10, a
    // bare format in row 12 can go but one in row 9 stays; with no cells at all, each row is a
    // candidate.
    const int lastCell = m_cells.empty() ? 0 : m_cells.back().pos.row;
    const auto showsNothing = [&](const RowImage& row) {
      if (row.row <= lastCell || row.height >= 0 || row.hidden || !row.style) return false;
      const CellFormat& f = pool.get(*row.style);
      return f.fill.pattern == XlPattern::None &&
             std::all_of(f.borders.begin(), f.borders.end(), [](const BorderLine& l) { return l.isNone(); });
    };
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), showsNothing), m_rows.end());
  }
  // Areas compare in place order, not in the order they were made.
  std::sort(m_merges.begin(), m_merges.end(), [](const RangeRect& a, const RangeRect& b) {
    return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
  });
  // A key packs a sheet and a formula slot. Keys whose sheet is not found are passed over, and the
  // rest keep the order given, which the comparison relies on.
  for (const quint64 key : s.book.dependentsOf(s.id))
    if (const SheetStore* host = s.book.sheet(keySheet(key)))
      m_referring.push_back({key, host->grid.formula(keySlot(key)).formula});
  for (const DefinedName& n : s.book.names) m_names.push_back(n.formula);
}

bool SheetImage::operator==(const SheetImage& other) const {
  const auto sameFormulas = [](const std::vector<formula::Formula>& a,
                               const std::vector<formula::Formula>& b) {
    // Given both ends, std::equal also returns false when the lists differ in length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const formula::Formula& x, const formula::Formula& y) { return x.isSameAs(y); });
  };
  const bool sameCells =
      std::equal(m_cells.begin(), m_cells.end(), other.m_cells.begin(), other.m_cells.end(),
                 [&](const CellImage& a, const CellImage& b) { return sameCell(a, other, b); });
  return sameCells && m_rows == other.m_rows && m_columns == other.m_columns &&
         m_standardWidth == other.m_standardWidth && m_defaultRowHeight == other.m_defaultRowHeight &&
         m_merges == other.m_merges && m_links == other.m_links && m_pictures == other.m_pictures &&
         m_pageSetup == other.m_pageSetup && m_breaks == other.m_breaks && m_referring == other.m_referring &&
         sameFormulas(m_names, other.m_names);
}

}  // namespace xl::store
