#pragma once
// The cells of one sheet, stored sparsely: a vector of row records indexed by row number (a
// null entry is a row nobody touched), each holding its cells densely from its first used
// column. A cell is 16 bytes: a number, or the id of a text or the index of a formula slot, plus
// its format. Texts live in the workbook's text pool (cells holding the same text of a file share
// it), formulas in a slot table of the sheet, so moving cells (rows inserted, a sort) moves only
// the 16-byte cells; slots keep their place and are reused after release.
//
// Formats: a cell with the HasStyle flag has its own format id, authoritative for it; a cell
// without one shows its row's format when the row has one, else its column's, else the sheet's
// (the precedence the spreadsheet applies; writers keep "the last write wins" by updating the
// records they override, see FormatWriter).
//
// The grid knows nothing of formulas' meaning; SheetStore and WorkbookStore keep the formula
// index and the caches in step with it.

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/StylePool.h"
#include "platform/spreadsheet/Value.h"
#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/store/FormulaRows.h"
#include "platform/spreadsheet/store/TextPool.h"

namespace xl::store {

enum class CellKind : quint8 { Empty, Number, Text, Boolean, Error, Formula };

struct Cell {
  static constexpr quint8 kHasStyle = 1;
  static constexpr quint8 kHasRuns = 2;

  union {
    double number;  // Number
    quint32 slot;   // Text: id in the workbook's text pool; Formula: index of the sheet's slot
    quint32 code;   // Boolean (0/1), Error (ErrorValue)
  };
  StyleId style = kDefaultStyle;  // meaningful with kHasStyle
  CellKind kind = CellKind::Empty;
  quint8 flags = 0;
  quint16 reserved = 0;

  Cell() : number(0) {}
  bool hasStyle() const { return flags & kHasStyle; }
  bool hasRuns() const { return flags & kHasRuns; }
  // A record that says nothing: no content, no format of its own.
  bool isVoid() const { return kind == CellKind::Empty && !hasStyle(); }
};
static_assert(sizeof(Cell) == 16, "a cell should stay 16 bytes");

// A run of characters (counted from 0) with its own font parts.
struct Run {
  int start = 0;
  int length = 0;
  FontDelta font;
  bool operator==(const Run&) const = default;
};
using Runs = std::vector<Run>;

struct Row {
  int firstCol = 0;  // column of cells[0]; 0 while the row has no cells
  int usedTo = 0;    // the last column the used range counts in this row (kept by SheetStore)
  std::vector<Cell> cells;
  double height = -1;  // custom height in points; negative: the sheet's default height
  StyleId style = kDefaultStyle;
  bool hasStyle = false;
  bool hidden = false;
  std::unique_ptr<std::map<int, Runs>> runs;  // per-character fonts by column

  const Cell* find(int col) const {
    const int i = col - firstCol;
    return firstCol > 0 && i >= 0 && i < static_cast<int>(cells.size()) ? &cells[i] : nullptr;
  }
  Cell* find(int col) { return const_cast<Cell*>(static_cast<const Row*>(this)->find(col)); }
  Cell& ensure(int col);
  int lastCol() const { return cells.empty() ? 0 : firstCol + static_cast<int>(cells.size()) - 1; }
  bool isBlank() const;
  Row clone() const;
};

struct ColumnInfo {
  double width = -1;  // custom width in characters; negative: the sheet's standard width
  bool hidden = false;
  StyleId style = kDefaultStyle;
  bool hasStyle = false;
  bool isDefault() const { return width < 0 && !hidden && !hasStyle; }
  bool operator==(const ColumnInfo&) const = default;
};

// A formula of the sheet with its cached value.
struct FormulaSlot {
  static constexpr quint32 kNoText = 0xFFFFFFFFu;

  // What a structural edit reads of a slot it moves comes first, in one cache line.
  bool live = false;
  bool computing = false;      // being evaluated now (a request for it again is a cycle)
  bool fileValueOnly = false;  // shows the cached value from the file, never evaluates
  CellPos pos;                 // the host cell
  int rowReach = 0;            // the last row of its own sheet a reference reaches (lastRowOn)
  // What a row edit asks of the formula's references (Formula::hostRows), kept with the formula
  // it was read from: while that is still the slot's formula, a row edit moving the slot needs
  // no look into the formula.
  formula::HostRows rows;
  quint32 rawText = kNoText;  // the text pool's id of a formula text the engine cannot read
  formula::Formula formula;   // null when the text could not be read (rawText holds it)
  formula::Formula rowsOf;
  Value cached;            // last computed value; for unevaluable formulas the file's value
  quint64 generation = 0;  // `cached` is current while this equals the workbook's generation
};
// A sheet of a hundred thousand formulas holds as many slots.
static_assert(sizeof(FormulaSlot) <= 104, "a formula slot should stay within 104 bytes");

class SheetGrid {
 public:
  explicit SheetGrid(TextPool& texts) : m_texts(&texts) {}

  Row* row(int r) { return r >= 1 && r <= rowLimit() ? m_rows[r - 1].get() : nullptr; }
  const Row* row(int r) const { return r >= 1 && r <= rowLimit() ? m_rows[r - 1].get() : nullptr; }
  Row& ensureRow(int r);
  // Rows above this have no record.
  int rowLimit() const { return static_cast<int>(m_rows.size()); }

  const Cell* cell(int r, int c) const {
    const Row* rw = row(r);
    return rw ? rw->find(c) : nullptr;
  }
  Cell* cell(int r, int c) {
    Row* rw = row(r);
    return rw ? rw->find(c) : nullptr;
  }
  Cell& ensureCell(int r, int c) { return ensureRow(r).ensure(c); }
  // Takes row r's record out (null when it has none), leaving the row without one; the caller
  // owns what its cells hold (texts, formula slots). putRow() sets a row's record (null: none).
  std::unique_ptr<Row> takeRow(int r);
  void putRow(int r, std::unique_ptr<Row> record);

  // The record of column c: its own up to columnLimit(), the trailing record past it; null
  // outside the sheet.
  const ColumnInfo* column(int c) const {
    if (c >= 1 && c <= columnLimit()) return &m_columns[c - 1];
    return c > columnLimit() && c <= kMaxColumns ? &m_trailing : nullptr;
  }
  // A record of its own for column c; columns that get one on the way keep what the trailing
  // record gave them.
  ColumnInfo& ensureColumn(int c);
  int columnLimit() const { return static_cast<int>(m_columns.size()); }
  // Every column past the last record, up to the sheet's last, shares one record: a file's
  // column span reaching the sheet's end costs one record, not thousands. Its format is
  // always the sheet's (sheetStyle); it holds a width and hidden only.
  const ColumnInfo& trailingColumns() const { return m_trailing; }
  void setTrailingColumns(double width, bool hidden);
  // Sets the width (negative: the standard one) or hidden of columns first..last; a run to the
  // sheet's last column sets the trailing record instead of making a record per column.
  void setColumnsWidth(int first, int last, double width);
  void setColumnsHidden(int first, int last, bool hidden);
  // Every column record with the trailing one and the sheet format, as one value.
  struct ColumnRecords {
    std::vector<ColumnInfo> columns;
    ColumnInfo trailing;
    StyleId sheetStyle = kDefaultStyle;
    bool operator==(const ColumnRecords&) const = default;
  };
  ColumnRecords columnRecords() const { return {m_columns, m_trailing, sheetStyle}; }
  void setColumnRecords(ColumnRecords records);

  // Format of the sheet for columns without their own (the whole sheet's last format).
  StyleId sheetStyle = kDefaultStyle;
  StyleId columnStyle(int c) const {
    const ColumnInfo* ci = column(c);
    return ci && ci->hasStyle ? ci->style : sheetStyle;
  }
  // The format id a cell shows, following the precedence cell, row, column, sheet.
  StyleId effectiveStyle(int r, int c) const;

  // Texts (ids of the workbook's pool) and formula slots.
  QStringView text(quint32 id) const { return m_texts->view(id); }
  quint32 addText(QStringView text) { return m_texts->add(text); }
  // One more cell holds the text.
  void holdText(quint32 id) { m_texts->hold(id); }
  void releaseText(quint32 id) { m_texts->release(id); }
  // Lets go of the texts of every cell (the sheet is going).
  void releaseTexts();
  FormulaSlot& formula(quint32 slot) {
    return m_formulas[slot >> kSlotsPerChunkLog][slot & (kSlotsPerChunk - 1)];
  }
  const FormulaSlot& formula(quint32 slot) const {
    return m_formulas[slot >> kSlotsPerChunkLog][slot & (kSlotsPerChunk - 1)];
  }
  quint32 addFormula(FormulaSlot slot);
  // Frees the slot, with the text pool's copy of an unreadable formula's text.
  void releaseFormula(quint32 slot);
  int formulaSlotCount() const { return static_cast<int>(m_formulaCount); }
  // The slot's formula now stands at `pos` (cells moved within the sheet).
  void moveFormula(quint32 slot, CellPos pos);
  // The last row of the sheet the slot's references reach (FormulaSlot::rowReach).
  void setRowReach(quint32 slot, int reach);
  // The slots by row, for row edits (StructuralEdits.cpp); every change of a slot's row goes
  // through addFormula, releaseFormula, moveFormula or a row edit's walk of it.
  FormulaRows& formulaRows() { return m_formulaRows; }

  // The value of a cell that holds no formula (formulas are the store's to evaluate).
  Value constantValue(const Cell& c) const;

  // Moves row records: `n` empty rows before `at`, or rows at..at+n-1 taken out. The caller
  // has released the slots of removed cells. Column variants shift every row's cells.
  void insertRows(int at, int n);
  void removeRows(int at, int n);
  void insertColumns(int at, int n);
  void removeColumns(int at, int n);

 private:
  std::vector<std::unique_ptr<Row>> m_rows;
  template <typename F>
  void forColumns(int first, int last, F f);

  std::vector<ColumnInfo> m_columns;
  ColumnInfo m_trailing;
  TextPool* m_texts;
  // Formula slots in chunks: a sheet of many formulas grows a chunk at a time, never moving or
  // doubling what it holds.
  static constexpr int kSlotsPerChunkLog = 10;
  static constexpr quint32 kSlotsPerChunk = 1u << kSlotsPerChunkLog;
  std::vector<std::unique_ptr<FormulaSlot[]>> m_formulas;
  quint32 m_formulaCount = 0;
  std::vector<quint32> m_freeFormulas;
  FormulaRows m_formulaRows;
};

}  // namespace xl::store
