#include "platform/spreadsheet/store/SheetImage.h"

#include <algorithm>

#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::store {

bool SheetImage::CellImage::operator==(const CellImage& other) const {
  return pos == other.pos && kind == other.kind && style == other.style && value == other.value &&
         formula.isSameAs(other.formula) && rawText == other.rawText && runs == other.runs;
}

SheetImage::SheetImage(const SheetStore& s)
    : m_columns(s.grid.columnRecords()),
      m_standardWidth(s.standardWidth),
      m_defaultRowHeight(s.customDefaultRowHeight),
      m_merges(s.merges.areas()),
      m_links(s.hyperlinks),
      m_pictures(s.pictures),
      m_pageSetup(s.pageSetup),
      m_breaks(s.breaks) {
  const SheetGrid& g = s.grid;
  for (int r = 1; r <= g.rowLimit(); ++r) {
    const Row* row = g.row(r);
    if (!row) continue;
    if (row->height >= 0 || row->hasStyle || row->hidden)
      m_rows.push_back(
          {r, row->height, row->hasStyle ? std::optional(row->style) : std::nullopt, row->hidden});
    for (size_t i = 0; i < row->cells.size(); ++i) {
      const Cell& c = row->cells[i];
      const int col = row->firstCol + static_cast<int>(i);
      // An empty cell showing the format it would show without a record of its own is none.
      const StyleId shown = g.effectiveStyle(r, col);
      if (c.kind == CellKind::Empty && shown == (row->hasStyle ? row->style : g.columnStyle(col))) continue;
      CellImage cell{{r, col}, c.kind, shown, Value(), formula::Formula(), QString(), Runs()};
      if (c.kind == CellKind::Formula) {
        const FormulaSlot& f = g.formula(c.slot);
        cell.formula = f.formula;
        if (f.rawText != FormulaSlot::kNoText) cell.rawText = g.text(f.rawText).toString();
        if (f.fileValueOnly || f.formula.isNull()) cell.value = f.cached;
      } else if (c.kind != CellKind::Empty) {
        cell.value = g.constantValue(c);
      }
      if (c.hasRuns() && row->runs)
        if (const auto it = row->runs->find(cell.pos.col); it != row->runs->end()) cell.runs = it->second;
      m_cells.push_back(std::move(cell));
    }
  }
  // Areas compare in place order, not in the order they were made.
  std::sort(m_merges.begin(), m_merges.end(), [](const RangeRect& a, const RangeRect& b) {
    return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
  });
  for (const quint64 key : s.book.dependentsOf(s.id))
    if (const SheetStore* host = s.book.sheet(keySheet(key)))
      m_referring.push_back({key, host->grid.formula(keySlot(key)).formula});
  for (const DefinedName& n : s.book.names) m_names.push_back(n.formula);
}

bool SheetImage::operator==(const SheetImage& other) const {
  const auto sameFormulas = [](const std::vector<formula::Formula>& a,
                               const std::vector<formula::Formula>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const formula::Formula& x, const formula::Formula& y) { return x.isSameAs(y); });
  };
  return m_cells == other.m_cells && m_rows == other.m_rows && m_columns == other.m_columns &&
         m_standardWidth == other.m_standardWidth && m_defaultRowHeight == other.m_defaultRowHeight &&
         m_merges == other.m_merges && m_links == other.m_links && m_pictures == other.m_pictures &&
         m_pageSetup == other.m_pageSetup && m_breaks == other.m_breaks && m_referring == other.m_referring &&
         sameFormulas(m_names, other.m_names);
}

}  // namespace xl::store
