/*
 * Implements Application as a thin handle over a shared ApplicationStore: copies of a handle act
 * on the same state, which is why the setters can be const. Workbooks, sheets, ranges and windows
 * are handed out as handles made on request. Setters that affect the display write the store first
 * and then announce the change through screenChanged. Adding a book fully sets it up before the
 * active workbook is announced, and bad arguments throw platform::Error with an error number.
 */
#include "platform/spreadsheet/Application.h"

#include <QFileInfo>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Window.h"
#include "platform/spreadsheet/xlsx/WorkbookReader.h"

namespace xl {

namespace {

// Created at first use and shared by the whole process, not held per application. It stays empty
// until setWorkbookReader() fills it.
Application::WorkbookReader& installedReader() {
  static Application::WorkbookReader reader;
  return reader;
}

}  // namespace

namespace detail {
// Turns a store event into the public one. The kind is converted by number, so SheetEventKind must
// keep the same values as the store's enum. An event without areas leaves target unset, and
// handlers have to test for that.
store::ApplicationStore::Handler wrapHandler(SheetEventHandler handler) {
  return [handler = std::move(handler)](const store::RawSheetEvent& e) {
    SheetEvent event{static_cast<SheetEventKind>(e.kind), Worksheet(e.book, e.sheet), std::nullopt};
    if (!e.target.empty())
      event.target = Range(e.book, e.sheet, Range::Areas(e.target.begin(), e.target.end()));
    handler(event);
  };
}
}  // namespace detail

// Makes a new, separate application state; to reach the application a book already belongs to, use
// of().
Application::Application() : m_app(std::make_shared<store::ApplicationStore>()) {}

// shared_from_this() needs the store to be owned by a shared_ptr already, as the default
// constructor arranges.
Application Application::of(store::WorkbookStore& book) {
  return Application(detail::appOf(book).shared_from_this());
}

QString Application::name() const { return m_app->name; }
void Application::setName(const QString& name) const { m_app->name = name; }

int Application::workbooksCount() const { return static_cast<int>(m_app->workbooks.size()); }

// Counts from 1: with two books open, 1 and 2 are valid, while 0 and 3 throw error 9.
Workbook Application::workbooks(int index) const {
  if (index < 1 || index > workbooksCount())
    throw platform::Error(QStringLiteral("Книга %1 не найдена").arg(index), 9);
  return Workbook(m_app->workbooks[static_cast<size_t>(index - 1)]);
}

// Ignores case and returns the first match; a missing name is an empty result here, not an error
// as with an index.
std::optional<Workbook> Application::findWorkbook(const QString& name) const {
  for (const auto& b : m_app->workbooks)
    if (b->name.compare(name, Qt::CaseInsensitive) == 0) return Workbook(b);
  return std::nullopt;
}

Workbook Application::addWorkbook() const {
  // The counter goes up before it is used: at 2 it gives "Книга3". Closing a book does not lower
  // it here, so numbers are not handed out again.
  auto book = m_app->addWorkbook(QStringLiteral("Книга%1").arg(++m_app->newWorkbookCount));
  book->wantsFileLock = m_app->locksNewWorkbooks;
  book->addSheet(book->nextSheetName(), 0);
  // Set after the sheet is added, so the new book starts out as having no changes to save.
  book->saved = true;
  m_app->announceActiveWorkbook();
  return Workbook(book);
}

Workbook Application::addWorkbook(const QString& templatePath) const {
  const WorkbookReader& reader = workbookReader();
  if (!reader)
    throw platform::Error(
        QStringLiteral("Создание книги по шаблону \"%1\" невозможно: чтение файлов книг недоступно")
            .arg(templatePath),
        1004);
  // A book made from a template is named after it with a number ("ostrim1") and is unsaved.
  const auto previouslyActive = m_app->activeWorkbook;
  // completeBaseName() cuts only the last suffix: "a.b.xltx" with the counter going to 2 gives
  // "a.b2".
  auto book = m_app->addWorkbook(QFileInfo(templatePath).completeBaseName() +
                                 QString::number(++m_app->newWorkbookCount));
  try {
    reader(*book, templatePath);
  } catch (...) {
    // The book was added before reading, so it has to be taken out again. The active book is put
    // back from the handle saved before the addition, and the reader's own error is passed on.
    m_app->closeWorkbook(book.get());
    m_app->activeWorkbook = previouslyActive;  // a failed template changes nothing
    throw;
  }
  // A reader may produce no sheets; the book still gets one.
  if (book->tabOrder().empty()) book->addSheet(book->nextSheetName(), 0);
  // Drops any path the reader set, so the new book is not tied to the template's file.
  book->path.clear();
  book->wantsFileLock = m_app->locksNewWorkbooks;
  book->saved = true;
  m_app->announceActiveWorkbook();
  return Workbook(book);
}

// Takes effect for every Application in the process. Passing an empty function brings the built-in
// reader back.
void Application::setWorkbookReader(WorkbookReader reader) { installedReader() = std::move(reader); }
const Application::WorkbookReader& Application::workbookReader() {
  // The engine's own file reader unless another is installed.
  static const WorkbookReader builtIn = [](store::WorkbookStore& book, const QString& path) {
    xlsx::readWorkbookFile(book, path);
  };
  // Chosen anew on each call, so a reader installed later is picked up. The reference points at a
  // static object and stays valid.
  return installedReader() ? installedReader() : builtIn;
}

std::optional<Workbook> Application::activeWorkbook() const {
  // The store does not keep the active book alive through this pointer; once the book is gone,
  // lock() fails and the result is empty.
  if (auto b = m_app->activeWorkbook.lock()) return Workbook(b);
  return std::nullopt;
}

std::optional<Worksheet> Application::activeSheet() const {
  if (auto wb = activeWorkbook()) return wb->activeSheet();
  return std::nullopt;
}

std::optional<Range> Application::activeCell() const {
  auto s = activeSheet();
  // Empty both when no book is active and when the active sheet is not a worksheet, which has no
  // cells to point at.
  if (!s || !s->isWorksheet()) return std::nullopt;
  return Window(*s).activeCell();
}

std::optional<Range> Application::selection() const {
  auto s = activeSheet();
  if (!s || !s->isWorksheet()) return std::nullopt;
  return Window(*s).selection();
}

// Unlike activeCell() and selection(), throws error 91 when there is no active sheet, and accepts
// a sheet of any kind.
Window Application::activeWindow() const {
  auto s = activeSheet();
  if (!s) throw platform::Error(QStringLiteral("Нет открытой книги: окна нет"), 91);
  return Window(*s);
}

bool Application::visible() const { return m_app->state.visible; }
void Application::setVisible(bool on) const {
  m_app->state.visible = on;
  m_app->screenChanged(store::ScreenChange::State);
}
XlWindowState Application::windowState() const { return m_app->state.windowState; }
void Application::setWindowState(XlWindowState state) const {
  // An enum variable can hold a number outside its named values, so the state is checked before it
  // is stored; a refused value leaves the old one in place.
  if (state != XlWindowState::Normal && state != XlWindowState::Minimized &&
      state != XlWindowState::Maximized)
    throw platform::Error(QStringLiteral("Не удаётся установить свойство WindowState класса Application"),
                          1004);
  m_app->state.windowState = state;
  m_app->screenChanged(store::ScreenChange::State);
}
XlCalculation Application::calculation() const { return m_app->state.calculation; }
// Only records the mode, after the same kind of check as the window state: no recalculation starts
// here and no screen change is announced.
void Application::setCalculation(XlCalculation mode) const {
  if (mode != XlCalculation::Automatic && mode != XlCalculation::Manual &&
      mode != XlCalculation::SemiAutomatic)
    throw platform::Error(QStringLiteral("Не удаётся установить свойство Calculation класса Application"),
                          1004);
  m_app->state.calculation = mode;
}
bool Application::screenUpdating() const { return m_app->state.screenUpdating; }
void Application::setScreenUpdating(bool on) const {
  m_app->state.screenUpdating = on;
  m_app->screenChanged(store::ScreenChange::State);
}
bool Application::displayAlerts() const { return m_app->state.displayAlerts; }
// Only stores the flag. Like the events, animation and error-checking switches below, it announces
// no screen change.
void Application::setDisplayAlerts(bool on) const { m_app->state.displayAlerts = on; }
bool Application::displayStatusBar() const { return m_app->state.displayStatusBar; }
void Application::setDisplayStatusBar(bool on) const {
  m_app->state.displayStatusBar = on;
  m_app->screenChanged(store::ScreenChange::State);
}
bool Application::enableEvents() const { return m_app->state.enableEvents; }
void Application::setEnableEvents(bool on) const { m_app->state.enableEvents = on; }
bool Application::enableAnimations() const { return m_app->state.enableAnimations; }
void Application::setEnableAnimations(bool on) const { m_app->state.enableAnimations = on; }
bool Application::backgroundErrorChecking() const { return m_app->state.backgroundChecking; }
void Application::setBackgroundErrorChecking(bool on) const { m_app->state.backgroundChecking = on; }
XlMousePointer Application::cursor() const { return m_app->state.cursor; }
void Application::setCursor(XlMousePointer c) const {
  m_app->state.cursor = c;
  m_app->screenChanged(store::ScreenChange::State);
}
XlCutCopyMode Application::cutCopyMode() const { return m_app->cutCopyMode; }
void Application::setCutCopyMode(XlCutCopyMode mode) const {
  m_app->cutCopyMode = mode;
  // Leaving copy mode also forgets the book copied from; the other modes leave copyBook as it was.
  if (mode == XlCutCopyMode::None) m_app->copyBook.reset();
}

// Keep the token returned: it is what unsubscribe() needs to remove the handler.
int Application::subscribe(SheetEventHandler handler) const {
  return m_app->subscribe(detail::wrapHandler(std::move(handler)));
}
void Application::unsubscribe(int token) const { m_app->unsubscribe(token); }

int Application::subscribeWorkbooks(WorkbookEventHandler handler) const {
  return m_app->subscribeBooks([handler = std::move(handler)](const store::RawBookEvent& e) {
    WorkbookEvent event{static_cast<WorkbookEventKind>(e.kind), std::nullopt};
    // A Close event carries its book without the expiry test; for other kinds the book is left
    // empty once it no longer exists, so handlers must check it.
    if (e.kind == store::BookEventKind::Close || !e.book.expired()) event.book = Workbook(e.book);
    handler(event);
  });
}
// Takes tokens from subscribeWorkbooks(); those from subscribe() belong to unsubscribe().
void Application::unsubscribeWorkbooks(int token) const { m_app->unsubscribeBooks(token); }

}  // namespace xl
