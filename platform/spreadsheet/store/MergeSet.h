#pragma once
// The merged areas of a sheet, non-overlapping, with an index by row so that "which area holds
// this cell" and "which areas touch this rectangle" cost the areas of the rows asked about, not
// all areas (a formed document has tens of thousands of merges).

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/CellPos.h"

namespace xl::store {

class MergeSet {
 public:
  const std::vector<RangeRect>& areas() const { return m_areas; }
  bool empty() const { return m_areas.empty(); }

  // The merged area holding the cell; none when the cell is not merged.
  std::optional<RangeRect> areaAt(int row, int col) const;
  // The areas that share at least one cell with `r`.
  std::vector<RangeRect> intersecting(const RangeRect& r) const;
  // Adds an area; the caller has removed the areas it overlaps. One cell is no merge.
  void add(const RangeRect& r);
  // Removes every area that shares a cell with `r`; returns them.
  std::vector<RangeRect> removeIntersecting(const RangeRect& r);
  // Replaces the whole set (structural edits rebuild it).
  void assign(std::vector<RangeRect> areas);

 private:
  static constexpr int kTall = 512;  // areas taller than this are kept out of the row index
  void index(int i) const;
  void ensureIndex() const;
  template <typename F>
  void visit(const RangeRect& r, F f) const;

  std::vector<RangeRect> m_areas;
  mutable std::unordered_map<int, std::vector<int>> m_byRow;
  mutable std::vector<int> m_tall;
  mutable bool m_indexValid = true;
};

}  // namespace xl::store
