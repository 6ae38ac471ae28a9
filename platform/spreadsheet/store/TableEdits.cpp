/*
 * Carries a sheet's tables through edits of its cells, keeping each table's range and its list of
 * columns in step. An edit is first tested by reaches(), which passes over tables it leaves in
 * place; the others go through the row or the column branch, which returns false when the table
 * has to go. Cut cells take whole tables along to another place or sheet.
 */
#include "platform/spreadsheet/store/TableEdits.h"

#include <algorithm>

#include "platform/spreadsheet/store/SheetStore.h"

namespace xl::store {

namespace {

// "Столбец<n>" with the first n no column of the table is named (ignoring case).
QString freeColumnName(const formula::TableShape& t) {
  // The search ends: five columns can block at most five names, so the sixth is free at the
  // latest.
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("Столбец%1").arg(n);
    if (std::none_of(t.columns.begin(), t.columns.end(), [&](const formula::TableColumn& c) {
          return c.name.compare(name, Qt::CaseInsensitive) == 0;
        }))
      return name;
  }
}

int nextColumnId(const formula::TableShape& t) {
  int id = 0;
  for (const formula::TableColumn& c : t.columns) id = std::max(id, c.id);
  return id + 1;
}

bool adjustRows(formula::TableShape& t, const SheetEdit& e) {
  if (!e.insert()) {
    const int last = e.first + e.count - 1;
    const auto deleted = [&](int row) { return row >= e.first && row <= last; };
    // Tested against the range before it moves. A table in rows 3 to 8 that loses rows 3 and 4
    // drops its header here and then shrinks to rows 3 to 6.
    if (t.headerRows > 0 && deleted(t.range.top)) t.headerRows = 0;
    if (t.totalsRows > 0 && deleted(t.range.bottom)) t.totalsRows = 0;
  }
  const std::optional<RangeRect> moved = adjustRect(t.range, e);
  if (!moved) return false;
  t.range = *moved;
  return t.firstDataRow() <= t.lastDataRow();
}

bool adjustColumns(formula::TableShape& t, const SheetEdit& e) {
  const std::optional<RangeRect> moved = adjustRect(t.range, e);
  if (!moved) return false;
  const int left = t.range.left;
  if (e.insert() && e.first > left && e.first <= t.range.right) {
    // With columns 2 to 5 and two inserted at 4, the new ones go in at index 2, ahead of the old
    // column 4.
    const auto at = t.columns.begin() + (e.first - left);
    std::vector<formula::TableColumn> added;
    for (int k = 0; k < e.count && t.range.right + k < kMaxColumns; ++k) {
      formula::TableColumn c{nextColumnId(t) + k, QString()};
      added.push_back(c);
    }
    t.columns.insert(at, added.begin(), added.end());
    // Named one at a time within the list, so freeColumnName() sees the names just given and does
    // not repeat them.
    for (formula::TableColumn& c : t.columns)
      if (c.name.isEmpty()) c.name = freeColumnName(t);
  } else if (!e.insert()) {
    // The deleted columns as indexes into the list: columns 3 to 7 with 5 to 9 deleted lose
    // indexes 2 to 4. A deletion wholly to the left gives a last below 0 and erases nothing.
    const int first = std::max(e.first, left) - left;
    const int last = std::min(e.first + e.count - 1, t.range.right) - left;
    if (first <= last) t.columns.erase(t.columns.begin() + first, t.columns.begin() + last + 1);
  }
  t.range = *moved;
  // Columns pushed past the sheet's last one are cut off with it.
  t.columns.resize(std::min(t.columns.size(), static_cast<size_t>(t.range.columns())));
  return !t.columns.empty();
}

// Whether the edit changes where the table stands: it reaches the table's rows (or columns) and,
// for a shift of part of the sheet, the table lies wholly in its band.
bool reaches(const formula::TableShape& t, const SheetEdit& e) {
  if (e.rows() ? t.range.bottom < e.first : t.range.right < e.first) return false;
  if (e.whole()) return true;
  return e.rows() ? t.range.left >= e.bandFirst && t.range.right <= e.bandLast
                  : t.range.top >= e.bandFirst && t.range.bottom <= e.bandLast;
}

}  // namespace

bool adjustTable(Table& table, const SheetEdit& edit) {
  if (!reaches(table.shape, edit)) return true;
  return edit.rows() ? adjustRows(table.shape, edit) : adjustColumns(table.shape, edit);
}

void adjustTables(SheetStore& s, const SheetEdit& edit) {
  if (std::none_of(s.tables.begin(), s.tables.end(), [&](const Table& t) { return reaches(t.shape, edit); }))
    return;
  s.keepPart(SheetPart::Tables);
  std::erase_if(s.tables, [&](Table& t) { return !adjustTable(t, edit); });
}

void moveTables(SheetStore& from, const RangeRect& area, SheetStore& to, CellPos at) {
  const auto inside = [&](const Table& t) {
    const RangeRect& r = t.shape.range;
    return r.top >= area.top && r.bottom <= area.bottom && r.left >= area.left && r.right <= area.right;
  };
  if (std::none_of(from.tables.begin(), from.tables.end(), inside)) return;
  from.keepPart(SheetPart::Tables);
  to.keepPart(SheetPart::Tables);
  const int dr = at.row - area.top, dc = at.col - area.left;
  // Moved tables wait here until the scan ends: when both sheets are the same, adding them at once
  // would upset the iteration over the list.
  std::vector<Table> moved;
  for (auto it = from.tables.begin(); it != from.tables.end();) {
    if (!inside(*it)) {
      ++it;
      continue;
    }
    Table t = std::move(*it);
    it = from.tables.erase(it);
    RangeRect& r = t.shape.range;
    r = {r.top + dr, r.left + dc, r.bottom + dr, r.right + dc};
    t.shape.sheet = to.id;
    moved.push_back(std::move(t));
  }
  for (Table& t : moved) to.tables.push_back(std::move(t));
}

}  // namespace xl::store
