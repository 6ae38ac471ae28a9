#pragma once
// The undo history of a workbook's user edits (docs/spreadsheet-engine.md, "Undo"): what the
// spreadsheet window changes for the user, typed, cleared, pasted, moved, rows and columns in
// and out, one step per edit with what the program's event handlers changed in answer to it.
// A change made outside an edit (a command of the program) ends the history.

#include <QString>

#include <optional>

#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Workbook.h"

namespace xl {

// One edit of the user's on a workbook: everything that changes the workbook while it lives is
// one step of its history, named by `label` ("ввод", "удаление строк"). An edit begun inside
// another joins it.
class UserEdit {
 public:
  UserEdit(const Workbook& book, const QString& label);
  ~UserEdit();
  UserEdit(const UserEdit&) = delete;
  UserEdit& operator=(const UserEdit&) = delete;

 private:
  detail::BookPtr m_book;
};

class UndoHistory {
 public:
  explicit UndoHistory(Workbook book) : m_book(std::move(book)) {}

  bool canUndo() const;
  bool canRedo() const;
  // The label of the step undo (redo) would put back; empty when there is none.
  QString undoLabel() const;
  QString redoLabel() const;
  // A change made outside the user's edits ended a history that held steps.
  bool endedByCommand() const;

  // Undoes the last step (redoes the last one undone): its changes go back, Change is raised for
  // the cells its edit changed, as the edit raised it, and those cells are selected on their
  // sheet, which becomes the active one. The cells; none when there was nothing to undo.
  std::optional<Range> undo() const;
  std::optional<Range> redo() const;

 private:
  Workbook m_book;
};

}  // namespace xl
