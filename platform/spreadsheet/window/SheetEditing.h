#pragma once
// What the user changes in the spreadsheet window, through the engine's setters, and the window's
// own undo of it.
//
// - Typing goes in as typed input (Range::setValue: "=..." a formula, numeric text a number). A
//   text with a line feed (Alt+Enter) turns the cell's wrapping on by the engine's rule, and its
//   row grows to fit by the engine's AutoFit; a row never shrinks for it.
// - Delete clears the contents of the selected cells; their formats stay.
// - Paste takes tab-separated text, as spreadsheets put a block on the clipboard (a field with a
//   line feed, a tab or a quote in quotes, "" for a quote), into the cells from the active one.
//   Copy puts the displayed texts of the selection there in the same form.
// - Undo: the engine has none, so the window keeps its own of the user's typing, clearing and
//   pastes: before each, the cells (content and format) and the heights of their rows are taken;
//   undo puts them back and raises Change for them. Anything else that changes a workbook (a
//   command of the program, rows inserted or deleted) clears it, so an undo never reverts half of
//   a command.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/spreadsheet/Worksheet.h"
#include "platform/spreadsheet/store/CellMover.h"

namespace xl::view {

class EditHistory {
 public:
  // Takes the cells of `cells` (cut to the sheet's used rectangle) before they change; with
  // `heights` the heights of their rows too.
  void record(const Worksheet& sheet, const RangeRect& cells, bool heights);
  bool canUndo() const { return !m_steps.empty(); }
  // Puts the last cells taken back, raises Change for them and selects them; the rectangle, or
  // none when there is nothing to undo (a step whose sheet is gone is dropped).
  std::optional<RangeRect> undo();
  void clear() { m_steps.clear(); }

  // Marks the window's own edits: what changes inside one (the edit, and what the program's
  // event handlers do in answer to its Change) does not clear the history.
  class Scope {
   public:
    explicit Scope(EditHistory& h) : m_h(h) { ++m_h.m_editing; }
    ~Scope() { --m_h.m_editing; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    EditHistory& m_h;
  };
  bool editing() const { return m_editing > 0; }

 private:
  int m_editing = 0;
  struct Step {
    Worksheet sheet;
    RangeRect cells;
    std::vector<store::CellSnapshot> snapshots;  // by rows, then columns
    std::vector<double> heights;                 // the rows' own heights (negative: default); may be empty
  };
  std::vector<Step> m_steps;
};

// The text a cell is edited in: its formula, or its value as it would be typed ("1,5", a date
// as it shows, "ИСТИНА").
QString editText(const Worksheet& sheet, int row, int col);

// Typed text into one cell (the top-left one of its merged area).
void enterText(EditHistory& history, const Worksheet& sheet, CellPos cell, const QString& text);
// Delete: the contents of the rectangles.
void clearContents(EditHistory& history, const Worksheet& sheet, const std::vector<RangeRect>& areas);
// Tab-separated text into the cells from `at`; the rectangle filled, none for an empty text.
std::optional<RangeRect> pasteText(EditHistory& history, const Worksheet& sheet, CellPos at,
                                   const QString& text);

// The displayed texts of a rectangle as tab-separated text, rows ending in CR LF.
QString copyText(const Worksheet& sheet, const RangeRect& cells);
// Tab-separated text as rows of fields.
std::vector<QStringList> parseTable(const QString& text);

}  // namespace xl::view
