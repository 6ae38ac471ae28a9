/*
 * Turns one sheet of the store into the records a worksheet part is written from. layoutOf gathers
 * what surrounds the cells, while SheetSaver is pulled: nextRow moves to the next row worth
 * writing, then nextCell is called until it returns false. Rows go strictly downwards, and
 * fillFormula relies on this: a master opens a shared group for its column, and the cells below
 * find it there by row. Formats pass through UsedFormats and cell texts through
 * SharedStringsAhead, so both are shared state that the order of calls touches.
 */
#include "platform/spreadsheet/xlsx/SheetSaver.h"

#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/xlsx/Extras.h"
#include "platform/spreadsheet/xlsx/SharedStringsAhead.h"
#include "platform/spreadsheet/xlsx/SheetLoader.h"
#include "platform/spreadsheet/xlsx/StyleElements.h"
#include "platform/spreadsheet/xlsx/UsedFormats.h"

namespace xl::xlsx {

namespace {

// A row without a filled cell still counts when it has a format, is hidden or has a height of its
// own; a negative height means it has none.
bool rowHasContent(const store::Row& r) {
  if (r.hasStyle || r.hidden || r.height >= 0) return true;
  for (const store::Cell& c : r.cells)
    if (!c.isVoid()) return true;
  return false;
}

// What must be equal for neighbouring columns to share a span. A width of -1 stands for the
// sheet's standard width, so a default ColumnLook is a column that needs no record.
struct ColumnLook {
  double width = -1;
  bool hidden = false;
  StyleId style = kDefaultStyle;
  bool operator==(const ColumnLook&) const = default;
};

}  // namespace

WorksheetLayout layoutOf(const store::SheetStore& sheet, bool selected, UsedFormats& formats) {
  WorksheetLayout layout;
  const double mdw = sheet.book.metrics.maxDigitWidthPx;
  layout.dimension = sheet.usedRect();
  layout.view = sheet.view;
  layout.tabSelected = selected;
  layout.defaultRowHeight = sheet.defaultRowHeight();
  layout.customDefaultHeight = sheet.customDefaultRowHeight.has_value();
  layout.defaultColWidth = columnWidthToFile(sheet.standardWidth, mdw);

  // Equal neighbouring columns make one span; the columns past the records are one run to the
  // sheet's last column, written only when their look is not the default.
  const store::SheetGrid& grid = sheet.grid;
  const auto lookOf = [&](int c) {
    const store::ColumnInfo* ci = grid.column(c);
    return ColumnLook{ci->width, ci->hidden, grid.columnStyle(c)};
  };
  ColumnLook spanLook;
  // Columns must come in ascending order, as only the last span can grow. If 2, 3 and 4 look
  // alike, 2 opens a span and the others move its max to 4. If 3 has the default look it is
  // skipped, and 4 opens a span of its own because max is still 2.
  const auto addRun = [&](int first, int last, const ColumnLook& look) {
    if (look == ColumnLook()) return;
    if (!layout.columns.empty() && layout.columns.back().max == first - 1 && look == spanLook) {
      layout.columns.back().max = last;
      return;
    }
    ColumnSpan span;
    span.min = first;
    span.max = last;
    span.customWidth = look.width >= 0;
    // A span that is there only for its format or for being hidden still gets a width, the
    // standard one; customWidth tells the two cases apart.
    span.width = columnWidthToFile(look.width >= 0 ? look.width : sheet.standardWidth, mdw);
    span.hidden = look.hidden;
    span.style = look.style != kDefaultStyle ? formats.fileIndex(look.style) : -1;
    layout.columns.push_back(span);
    spanLook = look;
  };
  for (int c = 1; c <= grid.columnLimit(); ++c) addRun(c, c, lookOf(c));
  // Goes last so that it can extend the span before it: with records up to column 5 and the same
  // look beyond, the span of 5 grows to kMaxColumns.
  if (grid.columnLimit() < kMaxColumns) addRun(grid.columnLimit() + 1, kMaxColumns, lookOf(kMaxColumns));

  layout.merges = sheet.merges.areas();
  layout.pageSetup = sheet.pageSetup;
  layout.rowBreaks.assign(sheet.breaks.rows.begin(), sheet.breaks.rows.end());
  layout.columnBreaks.assign(sheet.breaks.columns.begin(), sheet.breaks.columns.end());
  return layout;
}

// Counts cells, not distinct texts, and leaves out formulas with a text result. This equals the
// number of times nextCell asks for a shared string over the whole sheet.
size_t textCellCount(const store::SheetStore& sheet) {
  size_t n = 0;
  for (int r = 1; r <= sheet.grid.rowLimit(); ++r)
    if (const store::Row* row = sheet.grid.row(r))
      for (const store::Cell& c : row->cells) n += c.kind == store::CellKind::Text ? 1 : 0;
  return n;
}

SheetSaver::SheetSaver(store::SheetStore& sheet, SharedStringsAhead& strings, UsedFormats& formats,
                       const QSet<int>& tablesAsRanges)
    : m_sheet(sheet),
      m_strings(strings),
      m_formats(formats),
      m_tablesAsRanges(tablesAsRanges),
      m_arrays(sheet.extras.value(extras::kArrayFormulas).toMap()) {}

// Skips rows with nothing to write. Past the last row it clears m_current, so that nextCell
// returns false as well.
bool SheetSaver::nextRow(RowRecord& out) {
  const store::SheetGrid& grid = m_sheet.grid;
  while (++m_row <= grid.rowLimit()) {
    const store::Row* r = grid.row(m_row);
    if (!r || !rowHasContent(*r)) continue;
    m_current = r;
    m_index = 0;
    out = RowRecord();
    out.row = m_row;
    if (!r->cells.empty()) {
      out.firstCol = r->firstCol;
      out.lastCol = r->lastCol();
    }
    if (r->height >= 0) {
      out.height = r->height;
      out.customHeight = true;
    }
    out.hidden = r->hidden;
    // Set only for a row with a format of its own; the cells of other rows inherit from their
    // column.
    if (r->hasStyle) out.style = m_formats.fileIndex(r->style);
    return true;
  }
  m_current = nullptr;
  return false;
}

bool SheetSaver::nextCell(CellRecord& out) {
  if (!m_current) return false;
  const store::Row& r = *m_current;
  while (m_index < r.cells.size()) {
    const store::Cell& c = r.cells[m_index++];
    // A row is stored densely from its first to its last column, so the gaps between filled cells
    // turn up here as void cells.
    if (c.isVoid()) continue;
    // m_index has already moved past this cell, hence the -1: with firstCol 3, the first cell
    // leaves m_index at 1 and gives column 3.
    const int col = r.firstCol + static_cast<int>(m_index - 1);
    const StyleId inherited = r.hasStyle ? r.style : m_sheet.grid.columnStyle(col);
    // A format-only record equal to what the cell inherits says nothing.
    if (c.kind == store::CellKind::Empty && c.style == inherited) continue;
    out.clear();
    out.row = m_row;
    out.col = col;
    // The format is named even when inherited, since a written cell without one is read back as
    // format 0 and not as its row's or column's.
    out.style = m_formats.fileIndex(c.hasStyle() ? c.style : inherited);
    switch (c.kind) {
      case store::CellKind::Empty:
        break;
      case store::CellKind::Number:
        out.type = CellRecord::Type::Number;
        out.number = c.number;
        break;
      case store::CellKind::Text:
        // next() is not told which cell asks, so the answer rests on the order alone: exactly one
        // call for each text cell, row by row and left to right.
        out.index = m_strings.next();
        out.type = CellRecord::Type::SharedString;
        break;
      case store::CellKind::Boolean:
        out.type = CellRecord::Type::Boolean;
        out.index = c.code ? 1 : 0;
        break;
      case store::CellKind::Error:
        out.type = CellRecord::Type::Error;
        out.error = static_cast<ErrorValue>(c.code);
        break;
      case store::CellKind::Formula:
        fillFormula(col, c, out);
        break;
    }
    return true;
  }
  return false;
}

void SheetSaver::fillFormula(int col, const store::Cell& c, CellRecord& out) {
  const store::FormulaSlot& slot = m_sheet.grid.formula(c.slot);
  auto group = m_groups.find(col);
  // A group whose lastRow lies above this row is spent; the cell is then treated as a possible new
  // master, which replaces the entry. A child carries only the group's index, without text or
  // range.
  if (group != m_groups.end() && group->second.lastRow >= m_row) {
    out.formulaKind = CellRecord::FormulaKind::SharedChild;
    out.sharedIndex = group->second.index;
  } else {
    const CellPos at{m_row, col};
    const formula::Formula written =
        m_tablesAsRanges.isEmpty() || slot.formula.isNull()
            ? slot.formula
            : slot.formula.withTablesAsRanges([this](int t) { return m_tablesAsRanges.contains(t); },
                                              m_sheet.id, at, m_sheet.book);
    // A formula naming a table, or one written with the cells a table's reference names, is
    // written on its own: readers shift a shared formula's references, which structured
    // references are not, and the cells such a reference names depend on its row.
    const bool ownText = !written.isSameAs(slot.formula) || slot.formula.refersToTables();
    // A formula with no parsed tree goes back with the text kept for it.
    QString text = slot.formula.isNull() ? m_sheet.grid.text(slot.rawText).toString()
                                         : written.toA1(m_sheet.id, at, m_sheet.book);
    // Formula text in the file has no leading equals sign.
    if (text.startsWith(u'=')) text.remove(0, 1);
    out.formula = text;
    out.formulaKind = CellRecord::FormulaKind::Normal;
    if (slot.formula.isNull()) {
      // Array ranges are looked up by "row,column", so the cell in row 4, column 2 has the key
      // "4,2". Without an entry the formula stays a normal one.
      const QString ref = m_arrays.value(QStringLiteral("%1,%2").arg(m_row).arg(col)).toString();
      if (!ref.isEmpty()) {
        out.formulaKind = CellRecord::FormulaKind::Array;
        out.formulaRef = ref;
      }
    } else if (!ownText && !text.contains(QStringLiteral("#REF!"))) {
      // (A reference that falls off the sheet here prints as #REF! in A1 but moves fine in
      // R1C1: such a master is not shared, as a reader would shift the #REF!.)
      const int last = sharedRunEnd(col, slot.formula);
      // A run of one row is not worth a group. For a master in C2 with matching formulas in C3 and
      // C4, last is 4 and the range C2:C4; rows 3 and 4 then come out as children.
      if (last > m_row) {
        const int index = m_nextShared++;
        m_groups[col] = {last, index};
        out.formulaKind = CellRecord::FormulaKind::SharedMaster;
        out.sharedIndex = index;
        out.formulaRef = cellRef(m_row, col) + u':' + cellRef(last, col);
      }
    }
  }
  // The result is written beside the formula for master, child and array alike. A text result goes
  // in as a plain string, not a shared one, so it takes nothing from m_strings.
  const Value v = m_sheet.value(m_row, col);
  switch (v.type()) {
    case Value::Type::Number:
      out.type = CellRecord::Type::Number;
      out.number = v.number();
      break;
    case Value::Type::Text:
      out.type = CellRecord::Type::String;
      out.text = v.text();
      break;
    case Value::Type::Boolean:
      out.type = CellRecord::Type::Boolean;
      out.index = v.boolean() ? 1 : 0;
      break;
    case Value::Type::Error:
      out.type = CellRecord::Type::Error;
      out.error = v.error();
      break;
    case Value::Type::Empty:
      break;
  }
}

// Returns the last row of the unbroken run of formulas below the current cell that read the same
// as master, or m_row if there is none. A gap, a constant or an unparsed formula ends the run.
int SheetSaver::sharedRunEnd(int col, const formula::Formula& master) const {
  QString masterText;  // R1C1, printed only when a cell below holds another tree
  int last = m_row;
  for (int r = m_row + 1; r <= m_sheet.grid.rowLimit(); ++r) {
    const store::Cell* below = m_sheet.grid.cell(r, col);
    if (!below || below->kind != store::CellKind::Formula) break;
    const formula::Formula& f = m_sheet.grid.formula(below->slot).formula;
    if (f.isNull()) break;
    // The same tree settles it without printing. Otherwise the R1C1 texts decide, each printed
    // from its own cell: =B2 in A2 and =B3 in A3 both give RC[1], so they match.
    if (!f.isSameAs(master)) {
      if (masterText.isEmpty()) masterText = master.toR1C1(m_sheet.id, {m_row, col}, m_sheet.book);
      if (f.toR1C1(m_sheet.id, {r, col}, m_sheet.book) != masterText) break;
    }
    last = r;
  }
  return last;
}

}  // namespace xl::xlsx
