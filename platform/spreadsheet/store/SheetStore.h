#pragma once
// One sheet of a workbook in the engine store: its cells (SheetGrid), merged areas, hyperlinks,
// pictures, tables, page setup, manual breaks and view. Owned by its WorkbookStore; handles reach it by
// (workbook, SheetId) and never keep a pointer to it.
//
// Content writes go through this class so the workbook's formula index and value caches stay
// in step: every write of a value or formula ends the current calculation generation.

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

#include "platform/spreadsheet/store/MergeSet.h"
#include "platform/spreadsheet/store/SheetEdit.h"
#include "platform/spreadsheet/store/SheetGrid.h"
#include "platform/spreadsheet/store/SheetParts.h"
#include "platform/spreadsheet/store/UndoStack.h"

namespace xl::store {

class WorkbookStore;
using SheetId = formula::SheetId;

enum class SheetKind { Worksheet, Chart, Dialog, Macro };

class SheetStore {
 public:
  SheetStore(WorkbookStore& book, SheetId id, QString name, SheetKind kind);
  SheetStore(const SheetStore&) = delete;
  SheetStore& operator=(const SheetStore&) = delete;

  WorkbookStore& book;
  const SheetId id;
  QString name;
  SheetKind kind;
  XlSheetVisibility visibility = XlSheetVisibility::Visible;

  SheetGrid grid;
  MergeSet merges;
  std::vector<Hyperlink> hyperlinks;
  std::vector<Picture> pictures;
  int nextPictureId = 1;
  std::vector<Table> tables;
  PageSetupData pageSetup;
  ManualBreaks breaks;
  bool displayPageBreaks = false;
  SheetViewData view;
  double standardWidth = 8.43;  // characters, for columns nobody sized
  std::optional<double> customDefaultRowHeight;
  // What a file reader keeps for the sheet but the engine does not model; written back as is.
  QVariantMap extras;
  // Every structural edit of the sheet in order; live Range handles replay what they missed.
  std::vector<SheetEdit> editLog;

  // Values. value() evaluates formulas (cached until the next change in the workbook).
  //
  // A write of what the cell holds already (the same constant, the same formula, the same format
  // or character fonts) changes nothing: the workbook stays as saved and no undo step is kept.
  Value value(int row, int col);
  bool hasFormula(int row, int col) const;
  void setConstant(int row, int col, const Value& v);
  // Whether the cell holds the constant `v` with no character fonts of its own.
  bool holdsConstant(int row, int col, const Value& v) const;
  // A text of the workbook's pool the cell holds with the cells that hold it already (a file's
  // shared string).
  void setSharedText(int row, int col, TextPool::Id text);
  void setFormula(int row, int col, const formula::Formula& f);
  // A formula read from a file with its cached value. An unevaluable formula (or one given only
  // as text the engine cannot read) keeps showing `cached` and is written back unchanged.
  void setFileFormula(int row, int col, const formula::Formula& f, const Value& cached);
  void setUnreadableFormula(int row, int col, const QString& text, const Value& cached);
  void clearContent(int row, int col);
  // Frees the text or formula slot a cell holds and leaves it empty (the cell keeps its format).
  void releaseSlots(Cell& cell);
  // Formula text of the cell with its "="; empty for a cell without a formula.
  QString formulaA1(int row, int col) const;
  QString formulaR1C1(int row, int col) const;
  // The text the cell shows: its value under its number format; a zero shows nothing when
  // the sheet hides zeros.
  QString displayText(int row, int col);

  // Formats.
  StyleId styleAt(int row, int col) const { return grid.effectiveStyle(row, col); }
  const CellFormat& formatAt(int row, int col) const;
  // Gives the cell its own format id (creating the record when needed).
  void setCellStyle(int row, int col, StyleId style);

  // Per-character fonts of a cell's text; null when it has none.
  const Runs* runs(int row, int col) const;
  // False when the cell has these fonts already (nothing changed).
  bool setRuns(int row, int col, Runs runs);

  // Geometry in points. Hidden rows and columns measure 0.
  double defaultRowHeight() const;
  double rowHeight(int row) const;
  bool rowHidden(int row) const;
  double columnWidthChars(int col) const;  // 0 when hidden
  double columnWidth(int col) const;
  bool columnHidden(int col) const;
  // Sum of row heights of rows first..last (inclusive) and of column widths.
  double rowsHeight(int first, int last) const;
  double columnsWidth(int first, int last) const;

  // The used rectangle, from A1 to the last cell holding content or a format of its own (a
  // formatted row counts with its row); none for an untouched sheet.
  //
  // Kept row by row: each row record caches the last column it counts, and the sheet keeps how
  // many rows end in each column. Writers name the rows they changed, and only those are counted
  // again when the range is asked for; rows inserted or deleted move the bounds without a
  // recount. A change that can alter every row (a column format, columns inserted) recounts all.
  std::optional<RangeRect> usedRect() const;
  // Rows first..last had cells or their row format changed.
  void noteRowsChanged(int first, int last);
  // Any row may count differently now.
  void noteAllRowsChanged();
  // Whole rows are about to be inserted or deleted (called before the grid moves them).
  void noteRowEdit(const SheetEdit& e);
  // Counts the rows noted as changed now rather than when the range is next asked for: a file
  // reader calls it as each row ends, while the row is at hand, so the first look at a large
  // sheet (a window showing it) walks its rows no second time.
  void settleUsed() const;
  // The smallest rectangle holding every non-empty cell, for the formula engine. Counted when
  // first asked, then kept in step by the writers of one cell and by structural edits; any
  // other change of content has it counted again.
  std::optional<RangeRect> contentRect();
  // The cell now holds content (filled) or none: the rectangle grows, or is counted again when
  // the cell lay on its edge. Called before the change is touched.
  void followContent(int row, int col, bool filled);
  // Whole rows or columns are inserted or deleted: the rectangle moves with them, or is counted
  // again when deleted ones cut it.
  void followEdit(const SheetEdit& e);

  // Undo (UndoStack.h). Every writer calls these before it changes what they name: rows
  // first..last (their records: cells, formats, runs, heights), the column records (with the
  // sheet's format and standard sizes), a part. The undo step being recorded, when there is
  // one, keeps them as they stand.
  void keepRows(int first, int last);
  void keepColumns();
  void keepPart(SheetPart part);
  // Puts a row's record back as the undo history kept it (null: none): its formula cells point
  // into `formulas`, its texts are held for it.
  void putRowRecord(int row, std::unique_ptr<Row> record, std::vector<FormulaSlot> formulas);

 private:
  int usedColumnOf(const Row& row) const;
  void setUsedTo(Row& row, int col) const;
  int lastUsedRowFrom(int row) const;
  void recountUsed() const;

  mutable std::vector<int> m_rowsEndingAt;  // by column: rows whose used part ends there
  mutable int m_usedRow = 0;
  mutable int m_usedCol = 0;
  mutable std::vector<std::pair<int, int>> m_changedRows;  // row intervals to count again
  mutable bool m_usedDirty = false;                        // every row to count again
  std::optional<RangeRect> m_contentRect;
  quint64 m_contentEpoch = 0;  // the workbook's content epoch the rectangle holds for; 0: none
};

}  // namespace xl::store
