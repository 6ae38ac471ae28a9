#pragma once
// The undo history of a workbook: the user's edits, each one step that can be undone and done
// again, with what the program's event handlers changed in answer to it.
//
// A step is kept while it is made, as the store changes. Before a row of a sheet changes (its
// cells with their contents, formats and character runs, its height), the step keeps the row's
// record as it stands; so it does for a sheet's column records (with the sheet's format and
// standard sizes), for a part of a sheet (merged areas, links, pictures, page setup, manual
// breaks, tables) and for the workbook's names. A row is kept once between two structural edits of its
// sheet (they renumber rows), the rest once per step. A structural edit (whole rows or columns
// in or out) is kept as itself, one value, after the rows it deletes and the formulas and names
// it rewrites: undoing it applies the opposite edit and puts those back, so a reference that the
// deletion made #REF! reads as before. A step costs what it changed, never a copy of a sheet.
//
// Undoing a step puts back what it kept, last first, and that is itself kept as a step: the one
// redo puts back. A step is put back only on the workbook exactly as that step left it. So a
// change made outside a step (a command of the program) ends the history, and so does a change a
// step cannot keep (sheets added, deleted, moved or renamed, the standard font).
//
// A redraw of the program (SheetRedraw.h) is kept apart, in a record of its own (RedrawRecord.h),
// besides the step when it runs inside one: what it changes outside a step ends the history only
// when the redraw ends and its record shows a change. A redraw that leaves the workbook showing
// what it showed (the page marks taken off and drawn again) neither joins the history nor ends it.

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/formula/Formula.h"

namespace xl::store {

class WorkbookStore;
class SheetStore;
class UndoStep;
class RedrawRecord;
using SheetId = formula::SheetId;

enum class SheetPart { Merges, Links, Pictures, PageSetup, Breaks, Tables };

// Cells an edit changed on one sheet: the Change events its undo and redo raise again.
struct ChangedCells {
  SheetId sheet = 0;
  std::vector<RangeRect> cells;
};

class UndoStack {
 public:
  static constexpr size_t kMaxSteps = 100;

  explicit UndoStack(WorkbookStore& book);
  ~UndoStack();
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;

  // --- Recording.
  // A user's edit begins and ends; an edit begun inside another joins it. The step goes on the
  // undo stack when it changed anything, and the steps undone before it are gone.
  void beginEdit(const QString& label);
  void endEdit();
  bool recording() const { return m_step != nullptr; }

  // What the store calls before it changes something; nothing happens outside a step.
  void keepRows(SheetStore& sheet, int first, int last);
  void keepColumns(SheetStore& sheet);
  void keepPart(SheetStore& sheet, SheetPart part);
  void keepNames();
  // A structural edit rewrites a formula that stood at `pos` (before the edit).
  void keepFormula(SheetId sheet, CellPos pos, const formula::Formula& before);
  // A structural edit has been made (with the count it took).
  void keepStructuralEdit(const formula::StructuralEdit& edit);
  // A change no step can keep is made: the history ends with the step.
  void cannotKeep();
  // Change is raised for cells; the step keeps the cells its own edit changed (not those of the
  // handlers' answers). Raising() marks the handlers' time.
  void noteChange(SheetId sheet, const std::vector<RangeRect>& cells);
  class Raising {
   public:
    explicit Raising(UndoStack& h) : m_h(h) { ++m_h.m_raising; }
    ~Raising() { --m_h.m_raising; }
    Raising(const Raising&) = delete;
    Raising& operator=(const Raising&) = delete;

   private:
    UndoStack& m_h;
  };
  // The workbook changed outside every step (the store's touch): the history ends, at the end of
  // the redraw that made the change when one runs.
  void changedOutside();
  // Whole rows or columns are about to be inserted or deleted (before anything moves).
  void beforeStructuralEdit(SheetStore& sheet, const formula::StructuralEdit& edit);
  // Whether the store keeps what it changes: for a step or for a redraw.
  bool keeping() const { return m_step || m_redraw; }

  // --- Redraws. One begun inside another joins it; the outermost one's record is judged.
  void beginRedraw();
  // The record of the redraw running; null when none runs.
  RedrawRecord* redraw() const { return m_redraw.get(); }
  // Ends the redraw begun last. The outermost one ends with the judgement of its record:
  // `changed`, a change made outside a step ends the history as any command's does.
  void endRedraw(bool changed);
  bool redrawing() const { return m_redraw != nullptr; }

  // --- Undoing.
  bool canUndo() const { return !m_undo.empty(); }
  bool canRedo() const { return !m_redo.empty(); }
  QString undoLabel() const;
  QString redoLabel() const;
  // A change outside the user's edits ended a history that held steps.
  bool endedByCommand() const { return m_endedByCommand; }

  // Puts back the last step (undo) or the last undone one (redo), itself kept as the step that
  // goes on the other stack once finishReplay() is called; between the two the caller raises
  // the Change events of the cells returned (the handlers' answers join the new step). None
  // when there is nothing to put back; a failure midway ends the history and is thrown.
  enum class Direction { Undo, Redo };
  std::optional<std::vector<ChangedCells>> startReplay(Direction direction);
  // `completed` false: the replay failed midway, the workbook is not as any step left it and the
  // history ends.
  void finishReplay(bool completed);

 private:
  void push(std::deque<std::unique_ptr<UndoStep>>& stack, std::unique_ptr<UndoStep> step);
  void end();

  WorkbookStore& m_book;
  std::unique_ptr<UndoStep> m_step;  // being recorded
  int m_depth = 0;                   // edits begun and not ended
  int m_raising = 0;                 // Change events being raised
  bool m_replaying = false;
  Direction m_direction = Direction::Undo;
  std::deque<std::unique_ptr<UndoStep>> m_undo, m_redo;
  bool m_endedByCommand = false;
  std::unique_ptr<RedrawRecord> m_redraw;
  int m_redrawDepth = 0;
  bool m_changedInRedraw = false;  // outside a step, while the redraw ran
};

}  // namespace xl::store
