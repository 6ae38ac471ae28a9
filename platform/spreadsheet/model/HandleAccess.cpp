#include "platform/spreadsheet/model/HandleAccess.h"

#include "platform/core/Error.h"

namespace xl::detail {

BookPtr lockBook(const BookRef& book) {
  BookPtr b = book.lock();
  if (!b || !b->app)
    throw platform::Error(QStringLiteral("Книга закрыта: обращение к ней и её листам невозможно"), 1004);
  return b;
}

store::SheetStore& sheetIn(store::WorkbookStore& book, store::SheetId sheet) {
  return book.requireSheet(sheet);
}

store::ApplicationStore& appOf(store::WorkbookStore& book) {
  if (!book.app) throw platform::Error(QStringLiteral("Книга закрыта: обращение к ней невозможно"), 1004);
  return *book.app;
}

void raiseChange(store::WorkbookStore& book, store::SheetId sheet, std::vector<RangeRect> target) {
  book.undo.noteChange(sheet, target);
  if (!book.app || !book.app->state.enableEvents) return;
  store::UndoStack::Raising raising(book.undo);
  book.app->raise({store::SheetEventKind::Change, book.app->share(&book), sheet, std::move(target)});
}

void raiseSheetEvent(store::WorkbookStore& book, store::SheetId sheet, store::SheetEventKind kind) {
  if (!book.app || !book.app->state.enableEvents) return;
  book.app->raise({kind, book.app->share(&book), sheet, {}});
}

void activateSheet(store::WorkbookStore& book, store::SheetId sheet) {
  book.requireSheet(sheet);
  if (book.app) {
    book.app->activeWorkbook = book.app->share(&book);
    book.app->screenChanged(store::ScreenChange::View);
  }
  if (book.activeSheet != sheet) {
    const store::SheetId old = book.activeSheet;
    book.activeSheet = sheet;
    if (book.app) book.app->screenChanged(store::ScreenChange::View);
    if (old >= 0 && book.sheet(old)) raiseSheetEvent(book, old, store::SheetEventKind::Deactivate);
    raiseSheetEvent(book, sheet, store::SheetEventKind::Activate);
  }
  // A sheet of another workbook makes that workbook the active one: told after the sheet's events.
  if (book.app) book.app->announceActiveWorkbook();
}

}  // namespace xl::detail
