#include "platform/spreadsheet/PageBreaks.h"

#include "platform/core/Error.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

// The manual breaks of one direction, about to change (an undo step being recorded keeps them).
std::set<int>& manualSet(store::SheetStore& s, bool horizontal) {
  s.keepPart(store::SheetPart::Breaks);
  return horizontal ? s.breaks.rows : s.breaks.columns;
}

const std::vector<print::PageBreakInfo>& breaksOf(const print::Pagination& p, bool horizontal) {
  return horizontal ? p.rowBreaks : p.columnBreaks;
}

int breakPosition(const Range& cell, bool horizontal) {
  const RangeRect r = cell.rect();
  return horizontal ? r.top : r.left;
}

void checkPosition(int position) {
  if (position < 2)
    throw platform::Error(
        QStringLiteral("Разрыв страницы нельзя поставить перед первой строкой или столбцом"), 1004);
}

}  // namespace

int PageBreaks::count() const {
  auto book = detail::lockBook(m_sheet.bookRef());
  return static_cast<int>(breaksOf(print::paginate(m_sheet.sheetStore(*book)), m_horizontal).size());
}

PageBreak PageBreaks::item(int index) const {
  auto book = detail::lockBook(m_sheet.bookRef());
  const store::SheetStore& s = m_sheet.sheetStore(*book);
  const std::vector<print::PageBreakInfo> list =
      m_horizontal ? print::firstRowBreaks(s, static_cast<size_t>(std::max(index, 0)))
                   : print::paginate(s).columnBreaks;
  if (index < 1 || index > static_cast<int>(list.size()))
    throw platform::Error(QStringLiteral("Разрыв страницы %1 не существует").arg(index), 9);
  const print::PageBreakInfo& b = list[static_cast<size_t>(index - 1)];
  return PageBreak(m_sheet, m_horizontal, b.position, b.manual);
}

std::vector<PageBreak> PageBreaks::all() const {
  auto book = detail::lockBook(m_sheet.bookRef());
  const print::Pagination p = print::paginate(m_sheet.sheetStore(*book));
  std::vector<PageBreak> out;
  for (const print::PageBreakInfo& b : breaksOf(p, m_horizontal))
    out.emplace_back(m_sheet, m_horizontal, b.position, b.manual);
  return out;
}

PageBreak PageBreaks::add(const Range& before) const {
  auto book = detail::lockBook(m_sheet.bookRef());
  store::SheetStore& s = m_sheet.sheetStore(*book);
  const int position = breakPosition(before, m_horizontal);
  checkPosition(position);
  manualSet(s, m_horizontal).insert(position);
  book->touchLayout();
  return PageBreak(m_sheet, m_horizontal, position, true);
}

Range PageBreak::location() const {
  return m_horizontal ? m_sheet.cells(m_position, 1) : m_sheet.cells(1, m_position);
}

void PageBreak::setLocation(const Range& cell) const {
  auto book = detail::lockBook(m_sheet.bookRef());
  store::SheetStore& s = m_sheet.sheetStore(*book);
  const int position = breakPosition(cell, m_horizontal);
  checkPosition(position);
  std::set<int>& manual = manualSet(s, m_horizontal);
  if (m_manual) manual.erase(m_position);
  manual.insert(position);
  book->touchLayout();
}

void PageBreak::deleteBreak() const {
  if (!m_manual) throw platform::Error(QStringLiteral("Автоматический разрыв страницы удалить нельзя"), 1004);
  auto book = detail::lockBook(m_sheet.bookRef());
  manualSet(m_sheet.sheetStore(*book), m_horizontal).erase(m_position);
  book->touchLayout();
}

void PageBreak::dragOff(XlDirection direction, int regionIndex) const {
  Q_UNUSED(direction);
  Q_UNUSED(regionIndex);
  auto book = detail::lockBook(m_sheet.bookRef());
  store::SheetStore& s = m_sheet.sheetStore(*book);
  if (m_manual) {
    manualSet(s, m_horizontal).erase(m_position);
    book->touchLayout();
    return;
  }
  // An automatic break goes when the page before it takes in the cells after it: the sheet is
  // scaled down step by step until no break stands between that page's start and this break.
  const print::Pagination before = print::paginate(s);
  const auto& list = breaksOf(before, m_horizontal);
  int pageStart = 1;
  for (const auto& b : list)
    if (b.position < m_position) pageStart = b.position;
  // Gone: fewer breaks than before, and none left between the page's start and this break.
  auto gone = [&](const print::Pagination& p) {
    const auto& now = breaksOf(p, m_horizontal);
    if (now.size() >= list.size()) return false;
    for (const auto& b : now)
      if (b.position > pageStart && b.position <= m_position) return false;
    return true;
  };
  store::PageSetupData setup = s.pageSetup;
  if (setup.zoom) {
    for (int zoom = *setup.zoom - 1; zoom >= 10; --zoom) {
      setup.zoom = zoom;
      if (gone(print::paginate(s, setup))) break;
    }
  } else {
    int& pages = m_horizontal ? setup.fitTall : setup.fitWide;
    const int current = static_cast<int>(list.size()) + 1;
    pages = std::max(1, (pages > 0 ? std::min(pages, current) : current) - 1);
  }
  s.keepPart(store::SheetPart::PageSetup);
  s.pageSetup = setup;
  book->touchLayout();
}

}  // namespace xl
