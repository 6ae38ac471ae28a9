/*
 * Brackets a run of work on one sheet as a redraw in the workbook's undo store. The constructor
 * notes the saved flag, then opens the redraw and gives it the overlay; the destructor closes it
 * and sets the flag back when the record reports no change.
 */
#include "platform/spreadsheet/SheetRedraw.h"

#include "platform/spreadsheet/model/HandleAccess.h"
#include "platform/spreadsheet/store/RedrawRecord.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

SheetRedraw::SheetRedraw(const Worksheet& sheet, const Overlay& overlay) : m_sheet(sheet) {
  const detail::BookPtr book = detail::lockBook(sheet.bookRef());
  // Asked before beginRedraw, so a redraw started inside another is not outer and leaves the saved
  // flag alone.
  m_outer = !book->undo.redrawing();
  m_savedBefore = book->saved;
  book->undo.beginRedraw();
  book->undo.redraw()->overlay(sheet.sheetId(), overlay);
}

SheetRedraw::~SheetRedraw() {
  const detail::BookPtr book = m_sheet.bookRef().lock();
  if (!book || !book->undo.redrawing()) return;
  if (!m_outer) {
    book->undo.endRedraw(false);
    return;
  }
  bool changed = true;
  try {
    changed = book->undo.redraw()->changed();
  } catch (...) {
    // A record that cannot be judged is a change.
  }
  book->undo.endRedraw(changed);
  if (changed || !m_savedBefore || book->saved) return;
  book->saved = true;
  if (book->app) book->app->screenChanged(store::ScreenChange::View);  // a window's caption
}

}  // namespace xl
