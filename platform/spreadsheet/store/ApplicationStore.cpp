#include "platform/spreadsheet/store/ApplicationStore.h"

#include <algorithm>

#include "platform/system/WorkbookLock.h"

namespace xl::store {

ApplicationStore::~ApplicationStore() {
  for (auto& b : workbooks) b->app = nullptr;
}

std::shared_ptr<WorkbookStore> ApplicationStore::addWorkbook(const QString& bookName) {
  auto book = std::make_shared<WorkbookStore>(bookName);
  book->app = this;
  workbooks.push_back(book);
  activeWorkbook = book;
  screenChanged(ScreenChange::View);
  return book;
}

void ApplicationStore::closeWorkbook(const WorkbookStore* book) {
  auto it = std::find_if(workbooks.begin(), workbooks.end(), [&](const auto& b) { return b.get() == book; });
  if (it == workbooks.end()) return;
  (*it)->app = nullptr;
  (*it)->fileLock.reset();  // the workbook lock goes with the workbook
  const bool wasActive = activeWorkbook.lock().get() == book;
  const auto index = it - workbooks.begin();
  workbooks.erase(it);
  if (copyBook.lock().get() == book) {
    copyBook.reset();
    cutCopyMode = XlCutCopyMode::None;
  }
  if (wasActive) {
    if (workbooks.empty())
      activeWorkbook.reset();
    else
      activeWorkbook =
          workbooks[static_cast<size_t>(std::min<long>(index, static_cast<long>(workbooks.size()) - 1))];
  }
  screenChanged(ScreenChange::View);
}

std::shared_ptr<WorkbookStore> ApplicationStore::share(const WorkbookStore* book) const {
  for (const auto& b : workbooks)
    if (b.get() == book) return b;
  return nullptr;
}

int ApplicationStore::subscribe(Handler handler, std::weak_ptr<WorkbookStore> only) {
  const bool filtered = !only.expired();
  m_subscribers.push_back({m_nextToken, std::move(handler), std::move(only), filtered});
  return m_nextToken++;
}

void ApplicationStore::unsubscribe(int token) {
  m_subscribers.erase(std::remove_if(m_subscribers.begin(), m_subscribers.end(),
                                     [&](const Subscriber& s) { return s.token == token; }),
                      m_subscribers.end());
}

void ApplicationStore::raise(const RawSheetEvent& event) {
  if (!state.enableEvents) return;
  // A handler may subscribe, unsubscribe or change the sheet; work on a copy of the list.
  const std::vector<Subscriber> subscribers = m_subscribers;
  const auto book = event.book.lock();
  for (const Subscriber& s : subscribers) {
    if (s.filtered && s.only.lock() != book) continue;
    if (!state.enableEvents) return;
    s.handler(event);
  }
}

int ApplicationStore::subscribeBooks(BookHandler handler) {
  m_bookSubscribers.emplace_back(m_nextToken, std::move(handler));
  return m_nextToken++;
}

void ApplicationStore::unsubscribeBooks(int token) {
  std::erase_if(m_bookSubscribers, [&](const auto& s) { return s.first == token; });
}

void ApplicationStore::raiseBook(const RawBookEvent& event) {
  if (!state.enableEvents) return;
  // A handler may subscribe, unsubscribe, open or close workbooks; work on a copy of the list.
  const auto subscribers = m_bookSubscribers;
  for (const auto& s : subscribers) {
    if (!state.enableEvents) return;
    s.second(event);
  }
}

void ApplicationStore::announceActiveWorkbook() {
  const bool same = !m_announced.owner_before(activeWorkbook) && !activeWorkbook.owner_before(m_announced);
  if (same) return;
  m_announced = activeWorkbook;
  raiseBook({BookEventKind::Activate, activeWorkbook});
}

void ApplicationStore::announceClosed(const std::weak_ptr<WorkbookStore>& book) {
  raiseBook({BookEventKind::Close, book});
  announceActiveWorkbook();
}

}  // namespace xl::store
