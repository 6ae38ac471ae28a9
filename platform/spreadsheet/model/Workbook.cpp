/*
 * Carries out a workbook handle's calls on the store behind its weak reference, locked anew for
 * each call. Sheets are looked up by tab position or name and returned as handles made of the book
 * reference and a sheet id. Adding a sheet also raises its event and activates it; activating,
 * closing and subscribing go through the application's store.
 */
#include "platform/spreadsheet/Workbook.h"

#include "platform/core/Error.h"
#include "platform/spreadsheet/Names.h"
#include "platform/spreadsheet/Window.h"

namespace xl {

namespace {

// Being noreturn lets worksheets(int) end with this call and no return. Names arrive already
// quoted, positions as bare numbers.
[[noreturn]] void noSuchSheet(const QString& what) {
  throw platform::Error(QStringLiteral("Лист %1 не найден").arg(what), 9);
}

}  // namespace

QString Workbook::name() const { return detail::lockBook(m_book)->name; }
QString Workbook::fullName() const { return detail::lockBook(m_book)->fullName(); }
QString Workbook::path() const { return detail::lockBook(m_book)->path; }

bool Workbook::isOpen() const {
  // A plain lock, so that a handle whose workbook is gone answers false. A store still held
  // somewhere but without an application is not open either.
  auto b = m_book.lock();
  return b && b->app;
}

int Workbook::sheetsCount() const { return static_cast<int>(detail::lockBook(m_book)->tabOrder().size()); }

Worksheet Workbook::sheets(int index) const {
  auto book = detail::lockBook(m_book);
  const auto& order = book->tabOrder();
  // Positions count from 1: with three tabs 1 to 3 are valid, and 3 reads order[2].
  if (index < 1 || index > static_cast<int>(order.size())) noSuchSheet(QString::number(index));
  return Worksheet(m_book, order[static_cast<size_t>(index - 1)]->id);
}

Worksheet Workbook::sheets(const QString& name) const {
  auto s = findSheet(name);
  if (!s) noSuchSheet(u'"' + name + u'"');
  return *s;
}

std::optional<Worksheet> Workbook::findSheet(const QString& name) const {
  auto book = detail::lockBook(m_book);
  if (store::SheetStore* s = book->sheetByName(name)) return Worksheet(m_book, s->id);
  return std::nullopt;
}

int Workbook::worksheetsCount() const {
  auto book = detail::lockBook(m_book);
  int n = 0;
  for (const store::SheetStore* s : book->tabOrder())
    if (s->kind == store::SheetKind::Worksheet) ++n;
  return n;
}

Worksheet Workbook::worksheets(int index) const {
  auto book = detail::lockBook(m_book);
  int n = 0;
  // The counter moves only on worksheets, so other kinds of sheet are passed over: with a
  // worksheet, another kind and a worksheet, index 2 gives the third tab. Zero or a negative index
  // matches nothing and ends in the error.
  for (const store::SheetStore* s : book->tabOrder())
    if (s->kind == store::SheetKind::Worksheet && ++n == index) return Worksheet(m_book, s->id);
  noSuchSheet(QString::number(index));
}

Worksheet Workbook::worksheets(const QString& name) const {
  auto book = detail::lockBook(m_book);
  store::SheetStore* s = book->sheetByName(name);
  // A sheet that has the name but is of another kind is reported as not found.
  if (!s || s->kind != store::SheetKind::Worksheet) noSuchSheet(u'"' + name + u'"');
  return Worksheet(m_book, s->id);
}

Worksheet Workbook::addWorksheet(const std::optional<Worksheet>& before,
                                 const std::optional<Worksheet>& after) const {
  auto book = detail::lockBook(m_book);
  if (before && after)
    throw platform::Error(QStringLiteral("Новый лист ставится либо перед листом, либо после него"), 1004);
  int position = 0;
  if (before) {
    before->sheetStore(*book);
    position = book->tabIndex(before->sheetId());
  } else if (after) {
    after->sheetStore(*book);
    position = book->tabIndex(after->sheetId()) + 1;
  } else {
    // With no neighbour given the new sheet goes in at the active sheet's position; a negative
    // index becomes 0.
    position = std::max(0, book->tabIndex(book->activeSheet));
  }
  store::SheetStore& s = book->addSheet(book->nextSheetName(), position);
  // NewSheet handlers run before the new sheet is activated.
  detail::raiseSheetEvent(*book, s.id, store::SheetEventKind::NewSheet);
  detail::activateSheet(*book, s.id);
  return Worksheet(m_book, s.id);
}

std::optional<Worksheet> Workbook::activeSheet() const {
  auto book = detail::lockBook(m_book);
  // The stored id can be negative, or name a sheet the book does not have; both mean no active
  // sheet.
  if (book->activeSheet < 0 || !book->sheet(book->activeSheet)) return std::nullopt;
  return Worksheet(m_book, book->activeSheet);
}

void Workbook::activate() const {
  auto book = detail::lockBook(m_book);
  store::ApplicationStore& app = detail::appOf(*book);
  // Set before the announcement, so whoever hears it finds this workbook already active.
  app.activeWorkbook = book;
  app.screenChanged(store::ScreenChange::View);
  app.announceActiveWorkbook();
}

Window Workbook::window() const {
  auto s = activeSheet();
  if (!s) throw platform::Error(QStringLiteral("В книге нет активного листа"), 1004);
  return Window(*s);
}

Names Workbook::names() const { return Names(m_book, std::nullopt); }

bool Workbook::saved() const { return detail::lockBook(m_book)->saved; }
void Workbook::setSaved(bool on) const {
  auto book = detail::lockBook(m_book);
  book->saved = on;
  if (book->app) book->app->screenChanged(store::ScreenChange::View);  // a window's caption
}

void Workbook::close() const {
  // This shared pointer keeps the store alive after closeWorkbook, so announceClosed can still be
  // given the workbook.
  auto book = detail::lockBook(m_book);
  store::ApplicationStore& app = detail::appOf(*book);
  app.closeWorkbook(book.get());
  app.announceClosed(book);
}

int Workbook::subscribe(SheetEventHandler handler) const {
  auto book = detail::lockBook(m_book);
  // The application's store issues the token, and unsubscribe hands it back to that store.
  return detail::appOf(*book).subscribe(detail::wrapHandler(std::move(handler)), book);
}

void Workbook::unsubscribe(int token) const {
  auto book = detail::lockBook(m_book);
  detail::appOf(*book).unsubscribe(token);
}

// Equal means the same store, not the same name or file. Two handles whose workbooks are both gone
// lock to null and so compare equal.
bool Workbook::operator==(const Workbook& other) const { return m_book.lock() == other.m_book.lock(); }

}  // namespace xl
