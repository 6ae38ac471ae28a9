/*
 * Undo, redo and the scope that groups edits under one label. Both directions go through one
 * replay: the undo store starts it and names the changed cells, change events are raised for them,
 * then cells are selected and their sheet activated.
 */
#include "platform/spreadsheet/Undo.h"

#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

std::optional<Range> replay(const Workbook& handle, store::UndoStack::Direction direction) {
  detail::BookPtr book = detail::lockBook(handle.bookRef());
  store::UndoStack& history = book->undo;
  const std::optional<std::vector<store::ChangedCells>> changed = history.startReplay(direction);
  if (!changed) return std::nullopt;
  // The handlers' answers to the Change events, and to the activation, join the replay's step.
  struct Finish {
    // Runs on a normal return and on an exception from the code below alike; in the second case
    // completed is still false, and finishReplay is told so.
    store::UndoStack& history;
    bool completed = false;
    ~Finish() { history.finishReplay(completed); }
  } finish{history};
  for (const store::ChangedCells& c : *changed)
    if (book->sheet(c.sheet)) detail::raiseChange(*book, c.sheet, c.cells);
  std::optional<Range> cells;
  // The first entry whose sheet still exists wins: with changes on sheets 4 (gone), 7 and 9, the
  // range on 7 is selected and returned. If none exists, the result is empty though the replay
  // counts as completed.
  for (const store::ChangedCells& c : *changed) {
    store::SheetStore* s = book->sheet(c.sheet);
    if (!s) continue;
    cells = Range(handle.bookRef(), c.sheet, Range::Areas(c.cells.begin(), c.cells.end()));
    cells->select();
    detail::activateSheet(*book, c.sheet);
    break;
  }
  finish.completed = true;
  return cells;
}

}  // namespace

UserEdit::UserEdit(const Workbook& book, const QString& label) : m_book(detail::lockBook(book.bookRef())) {
  m_book->undo.beginEdit(label);
}

UserEdit::~UserEdit() { m_book->undo.endEdit(); }

bool UndoHistory::canUndo() const { return detail::lockBook(m_book.bookRef())->undo.canUndo(); }
bool UndoHistory::canRedo() const { return detail::lockBook(m_book.bookRef())->undo.canRedo(); }
QString UndoHistory::undoLabel() const { return detail::lockBook(m_book.bookRef())->undo.undoLabel(); }
QString UndoHistory::redoLabel() const { return detail::lockBook(m_book.bookRef())->undo.redoLabel(); }
bool UndoHistory::endedByCommand() const { return detail::lockBook(m_book.bookRef())->undo.endedByCommand(); }

std::optional<Range> UndoHistory::undo() const { return replay(m_book, store::UndoStack::Direction::Undo); }
std::optional<Range> UndoHistory::redo() const { return replay(m_book, store::UndoStack::Direction::Redo); }

}  // namespace xl
