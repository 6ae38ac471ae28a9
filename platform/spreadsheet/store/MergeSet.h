#pragma once
// The merged areas of a sheet, non-overlapping, in the order they were made (files keep that
// order), with an index by row so that "which area holds this cell" and "which areas touch this
// rectangle" cost the areas of the rows asked about, not all areas (a formed document has tens
// of thousands of merges).
//
// The index follows every change as it happens: an area added or removed touches the entries of
// its own rows, and rows inserted or deleted across the sheet move only the areas at and below
// the edit, so a document formed sheet by sheet never indexes its areas anew. A removed area
// leaves its entries behind until removed areas outnumber the live ones; then the set is
// compacted once.

#include <map>
#include <optional>
#include <vector>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/store/SheetEdit.h"

namespace xl::store {

class MergeSet {
 public:
  // The areas in the order they were made.
  std::vector<RangeRect> areas() const;
  bool empty() const { return m_live == 0; }

  // The merged area holding the cell; none when the cell is not merged.
  std::optional<RangeRect> areaAt(int row, int col) const;
  // The areas that share at least one cell with `r`, in the order they were made.
  std::vector<RangeRect> intersecting(const RangeRect& r) const;
  // Adds an area; the caller has removed the areas it overlaps. One cell is no merge.
  void add(const RangeRect& r);
  // Removes every area that shares a cell with `r`; returns them.
  std::vector<RangeRect> removeIntersecting(const RangeRect& r);
  // Moves the areas with their cells through a structural edit: an area the edit deletes, or
  // leaves a single cell, goes.
  void apply(const SheetEdit& e);

 private:
  bool alive(int i) const { return m_areas[static_cast<size_t>(i)].top > 0; }
  // Enters area i for its rows from `fromRow` on; an area taller than a few hundred rows goes
  // once into the tall list instead.
  void index(int i, int fromRow);
  void kill(int i);
  void compactIfWasteful();
  void rebuild();
  template <typename F>
  void visit(const RangeRect& r, F f) const;

  std::vector<RangeRect> m_areas;  // a removed area has top 0 until the set is compacted
  std::map<int, std::vector<int>> m_byRow;
  std::vector<int> m_tall;
  int m_live = 0;
  int m_dead = 0;
};

}  // namespace xl::store
