// Range: values, formulas and displayed text.

#include "platform/core/Error.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/RangeSearch.h"
#include "platform/spreadsheet/store/FormatWriter.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl {

namespace {

using store::SheetStore;

// How a text written into a cell is read: as typed input, literally, or through the formula
// properties, which read a constant's decimal point whatever the locale (Formula = "2.5" is 2.5).
enum class Input { Typed, Literal, Formula };

// Writes one value the way typed input goes in. `shared` caches the formula parsed for the
// first cell of an area, so "=A1" written over B1:B3 gives =A1, =A2, =A3 as typing would.
void writeInput(SheetStore& s, int r, int c, const Value& v, Input input, formula::Notation notation,
                std::optional<formula::Formula>* shared) {
  // Numbers, booleans and errors need no reading, so they are stored as they are whatever the
  // input mode.
  if (!v.isText()) {
    s.setConstant(r, c, v);
    return;
  }
  const QString& text = v.text();
  const QString& format = s.formatAt(r, c).numberFormat;
  // A text becomes a formula only if something follows the "=". A lone "=", a text in Literal mode
  // and a text in a cell with a text number format go on to setConstant below.
  if (input != Input::Literal && text.size() > 1 && text.startsWith(u'=') && !values::isTextFormat(format)) {
    // The cache is filled by the first cell that takes a formula, so a text-formatted cell at the
    // head of the area does not fill it. Later cells skip both the length check and the parse.
    if (shared && *shared) {
      s.setFormula(r, c, **shared);
      return;
    }
    if (formula::isTooLong(text)) throw platform::Error(formula::tooLongMessage(s.name, {r, c}), 1004);
    formula::Formula f = formula::Formula::parse(text, notation, s.id, {r, c}, s.book);
    s.setFormula(r, c, f);
    if (shared) *shared = f;
    return;
  }
  // Literal and Typed differ only in the formula test above; here both are read by fromInput with
  // the cell's number format.
  s.setConstant(
      r, c,
      input == Input::Formula ? values::fromFormulaInput(text, format) : values::fromInput(text, format));
  // A text with a line feed put into a cell turns its wrapping on, so that it shows on its lines.
  if (text.contains(u'\n') && !s.formatAt(r, c).alignment.wrapText)
    store::applyFormat(s, {r, c, r, c}, [](CellFormat& f) { f.alignment.wrapText = true; });
}

// Calls f(row, col) for the cells of a rectangle that have a record.
template <typename F>
void forExistingCells(const SheetStore& s, const RangeRect& a, F f) {
  // Stopping at rowLimit keeps a range of whole columns from walking rows the grid does not hold.
  for (int r = a.top; r <= std::min(a.bottom, s.grid.rowLimit()); ++r) {
    const store::Row* row = s.grid.row(r);
    if (!row || row->cells.empty()) continue;
    // The range is cut to the span of columns the row stores: for a range over columns 1 to 100
    // and a row holding 3 to 5, f runs for 3, 4 and 5. A cell in that span may still have no
    // content, so callers that care test for it.
    for (int c = std::max(a.left, row->firstCol); c <= std::min(a.right, row->lastCol()); ++c) f(r, c);
  }
}

// Every write of a single value to a range comes through here: typed, literal, formula and
// clearing. The workbook stays locked from the first cell to the change notice.
void writeAll(const Range& range, const Value& v, Input input, formula::Notation notation) {
  auto book = range.lockedBook();
  SheetStore& s = range.sheetStore(*book);
  const Range::Areas areas = range.areas();
  // An empty value and an empty text both clear. Only cells with a record are visited, so clearing
  // a large blank range creates nothing, while the other branch writes every cell of each area.
  if (v.isEmpty() || (v.isText() && v.text().isEmpty())) {
    for (const RangeRect& a : areas) forExistingCells(s, a, [&](int r, int c) { s.clearContent(r, c); });
  } else {
    for (const RangeRect& a : areas) {
      // The cache starts afresh for each area. "=A1" written to B1:B2 and D5:D6 gives =A1 and =A2
      // in both; one cache for all areas would shift the formula for D5 to =C5.
      std::optional<formula::Formula> shared;
      for (int r = a.top; r <= a.bottom; ++r)
        for (int c = a.left; c <= a.right; ++c) writeInput(s, r, c, v, input, notation, &shared);
    }
  }
  // Raised once for all areas, after the last cell is written, so one assignment makes one change.
  detail::raiseChange(*book, s.id, {areas.begin(), areas.end()});
}

// The size of the range decides what is written, not that of the table: surplus table values are
// ignored. Each formula text is parsed for its own cell, with no shared cache.
void writeTable(const Range& range, const platform::Array2D<Value>& t, bool literal) {
  auto book = range.lockedBook();
  SheetStore& s = range.sheetStore(*book);
  const RangeRect a = range.rect();
  const int rows = a.rows(), cols = a.columns();
  // An empty table leaves the cells as they are and raises no change.
  if (t.isEmpty()) return;
  s.keepRows(a.top, a.bottom);
  s.grid.ensureRow(a.bottom);  // the row table grows once
  for (int i = 1; i <= rows; ++i) {
    // Each row's cells are laid out once at their final width.
    store::Row& row = s.grid.ensureRow(a.top + i - 1);
    row.ensure(a.right);
    row.ensure(a.left);
    // A table of one row is repeated down the range, and one of a single column across it, so a
    // 1x1 table fills every cell.
    const int ti = t.rows() == 1 ? 1 : i;
    for (int j = 1; j <= cols; ++j) {
      const int tj = t.cols() == 1 ? 1 : j;
      const int r = a.top + i - 1, c = a.left + j - 1;
      // Cells past the table's edge get #N/A: a 2x2 table over a 3x3 range puts it in the third
      // row and third column. A repeated dimension stays at 1 and does not come here.
      if (ti > t.rows() || tj > t.cols()) {
        s.setConstant(r, c, Value(ErrorValue::NA));
        continue;
      }
      const Value& v = t(ti, tj);
      // Only an Empty value clears the cell; unlike in writeAll, an empty text goes on to
      // writeInput.
      if (v.isEmpty())
        s.clearContent(r, c);
      else
        writeInput(s, r, c, v, literal ? Input::Literal : Input::Typed, formula::Notation::Auto, nullptr);
    }
  }
  detail::raiseChange(*book, s.id, {a});
}

// What the formula properties return for a cell without a formula. Numbers are written with a
// decimal point whatever the locale, which is how Input::Formula reads them back.
QString constantFormulaText(const Value& v) {
  switch (v.type()) {
    case Value::Type::Empty:
      return QString();
    case Value::Type::Text:
      return v.text();
    case Value::Type::Number:
      // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", not
      // 0.30000000000000004.
      return QString::number(v.number(), 'g', 15);
    case Value::Type::Boolean:
      return v.boolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Value::Type::Error:
      return errorText(v.error());
  }
  return QString();
}

}  // namespace

// Of a larger range only the top left cell of the first area is read; formula() and hasFormula()
// do the same.
Value Range::value() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  return s.value(a.top, a.left);
}

void Range::setValue(const Value& v) const { writeAll(*this, v, Input::Typed, formula::Notation::Auto); }

void Range::setValueLiteral(const QString& text) const {
  writeAll(*this, Value(text), Input::Literal, formula::Notation::Auto);
}

// The table covers the whole first area and counts from 1: for C5:D6, cell C5 lands in t(1, 1).
// Positions without a record keep the default Value.
platform::Array2D<Value> Range::values() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  platform::Array2D<Value> t(a.rows(), a.columns());
  forExistingCells(s, a, [&](int r, int c) { t(r - a.top + 1, c - a.left + 1) = s.value(r, c); });
  return t;
}

// The sparse form of values(): only cells with a value make an entry, row by row, and the area's
// size is passed along since the entries do not show it.
CellValues Range::cellValues() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  std::vector<CellValues::Entry> entries;
  forExistingCells(s, a, [&](int r, int c) {
    // The pointer is used unchecked because forExistingCells stays within the columns a row
    // stores. A cell with content can still give an empty value, hence the second test.
    if (s.grid.cell(r, c)->kind == store::CellKind::Empty) return;
    Value v = s.value(r, c);
    if (!v.isEmpty()) entries.push_back({r - a.top + 1, c - a.left + 1, std::move(v)});
  });
  return CellValues(a.rows(), a.columns(), std::move(entries));
}

// Has its own loop because forExistingCells cannot be stopped early, and here the first value
// found settles the answer. Only the first area is looked at.
bool holdsValue(const Range& range) {
  auto book = range.lockedBook();
  SheetStore& s = range.sheetStore(*book);
  const RangeRect a = range.areas().front();
  for (int r = a.top; r <= std::min(a.bottom, s.grid.rowLimit()); ++r) {
    const store::Row* row = s.grid.row(r);
    if (!row || row->cells.empty()) continue;
    for (int c = std::max(a.left, row->firstCol); c <= std::min(a.right, row->lastCol()); ++c)
      if (row->find(c)->kind != store::CellKind::Empty && !s.value(r, c).isEmpty()) return true;
  }
  return false;
}

void Range::setValues(const platform::Array2D<Value>& table) const { writeTable(*this, table, false); }
void Range::setValuesLiteral(const platform::Array2D<Value>& table) const { writeTable(*this, table, true); }

QString Range::formula() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  if (s.hasFormula(a.top, a.left)) return s.formulaA1(a.top, a.left);
  return constantFormulaText(s.value(a.top, a.left));
}

void Range::setFormula(const QString& text) const {
  writeAll(*this, Value(text), Input::Formula, formula::Notation::Auto);
}

QString Range::formulaR1C1() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  if (s.hasFormula(a.top, a.left)) return s.formulaR1C1(a.top, a.left);
  return constantFormulaText(s.value(a.top, a.left));
}

void Range::setFormulaR1C1(const QString& text) const {
  writeAll(*this, Value(text), Input::Formula, formula::Notation::R1C1);
}

bool Range::hasFormula() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  return s.hasFormula(a.top, a.left);
}

// Gives the text shared by all cells of all areas, an empty string when none shows anything, and
// nullopt when they differ or only some are blank.
std::optional<QString> Range::text() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  long long total = 0, shown = 0;
  std::optional<QString> common;
  bool differ = false;
  for (const RangeRect& a : m_areas) {
    // Counted in 64 bits: 1,048,576 rows by 16,384 columns make 17,179,869,184 cells, more than a
    // 32-bit int holds.
    total += static_cast<long long>(a.rows()) * a.columns();
    forExistingCells(s, a, [&](int r, int c) {
      // The walk cannot be broken off, so once two texts differ the remaining cells return before
      // their text is formatted.
      if (differ) return;
      const QString t = s.displayText(r, c);
      if (t.isEmpty()) return;
      ++shown;
      if (!common)
        common = t;
      else if (*common != t)
        differ = true;
    });
  }
  // This test must come first, or a blank range would count as partly filled and give nullopt.
  // With "5", "5" and a blank cell, shown is 2 and total 3, so the next line answers nullopt.
  if (shown == 0) return QString();
  if (differ || shown < total) return std::nullopt;
  return common;
}

// The empty Value sends writeAll into its clearing branch, where the input mode and notation play
// no part.
void Range::clearContents() const { writeAll(*this, Value(), Input::Typed, formula::Notation::Auto); }

}  // namespace xl
