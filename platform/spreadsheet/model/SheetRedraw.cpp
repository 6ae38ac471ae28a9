#include "platform/spreadsheet/SheetRedraw.h"

#include "platform/spreadsheet/model/HandleAccess.h"
#include "platform/spreadsheet/store/SheetImage.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

SheetRedraw::SheetRedraw(const Worksheet& sheet, Overlay overlay)
    : m_sheet(sheet), m_overlay(std::move(overlay)) {
  const detail::BookPtr book = detail::lockBook(sheet.bookRef());
  if (book->saved) m_before = std::make_unique<store::SheetImage>(sheet.sheetStore(*book), m_overlay);
}

SheetRedraw::~SheetRedraw() {
  if (!m_before) return;
  const detail::BookPtr book = m_sheet.bookRef().lock();
  if (!book || book->saved) return;
  store::SheetStore* sheet = book->sheet(m_sheet.sheetId());
  if (!sheet || !(store::SheetImage(*sheet, m_overlay) == *m_before)) return;
  book->saved = true;
  if (book->app) book->app->screenChanged(store::ScreenChange::View);  // a window's caption
}

}  // namespace xl
