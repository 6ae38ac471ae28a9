/*
 * Runs the main window of the spreadsheet: a formula bar, the cell view, sheet tabs, a status line
 * and menus around one Application, kept in step with its store. Changes come in through the
 * store's screen callback to storeChanged(), which applies window state at once and leaves the
 * redrawing to a queued refresh(). User commands go the other way: an open cell entry is committed
 * first, then the workbook is acted on, and exceptions become messages. The flags m_tabsUpdating
 * and m_applying keep the window's own changes from being taken for the user's, and window state
 * is neither applied nor recorded before start().
 */
#include "platform/spreadsheet/window/SpreadsheetWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Undo.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/window/FormulaBar.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/WindowPlace.h"
#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/WindowOwner.h"

namespace xl::view {

namespace {

const QString kWorkbookFilter = QStringLiteral("Книга Excel (*.xlsx)");
const QString kOpenFilter = QStringLiteral("Книги (*.xlsx *.xlsm *.xltx *.xltm);;Все файлы (*)");
const QString kReadOnlyNote =
    QStringLiteral("Книга открыта только для чтения; сохранить изменения можно командой «Сохранить как».");

// Default also ends up as the arrow here, but applyState() handles it separately so that the
// window can drop its cursor altogether.
Qt::CursorShape cursorOf(XlMousePointer pointer) {
  switch (pointer) {
    case XlMousePointer::Wait:
      return Qt::WaitCursor;
    case XlMousePointer::IBeam:
      return Qt::IBeamCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

// Also handed as a callback to the questions asked before closing and quitting. saveFileAs() takes
// an empty result as a cancelled dialog.
QString askFileName(const Workbook& book) {
  return platform::system::pickSaveFile(QStringLiteral("Сохранить книгу"), book.fullName(), kWorkbookFilter);
}

SpreadsheetWindow::SpreadsheetWindow(Application app, QWidget* parent)
    : QMainWindow(parent), m_app(std::move(app)) {
  setObjectName(QStringLiteral("SpreadsheetWindow"));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Created before the formula bar, which needs it; the addWidget() calls below, not the order of
  // creation, put the bar on top.
  m_view = new SheetView(m_app, central);
  auto* formulaBar = new FormulaBar(m_view, central);
  m_tabs = new QTabBar(central);
  m_tabs->setObjectName(QStringLiteral("sheetTabs"));
  m_tabs->setShape(QTabBar::RoundedSouth);
  m_tabs->setExpanding(false);
  m_tabs->setDrawBase(false);
  layout->addWidget(formulaBar);
  layout->addWidget(m_view, 1);
  layout->addWidget(m_tabs);
  setCentralWidget(central);
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("statusText"));
  statusBar()->setObjectName(QStringLiteral("statusBar"));
  statusBar()->addWidget(m_status, 1);
  buildMenus();
  resize(1000, 700);

  // An index of -1 means that no tab is left. Changes made by rebuildTabs() are filtered out by
  // m_tabsUpdating; otherwise filling the bar would activate sheets.
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
    if (m_tabsUpdating || index < 0) return;
    const std::optional<Workbook> book = m_app.activeWorkbook();
    if (!book) return;
    m_view->commitEdit(0, 0);
    try {
      // The tab carries the sheet's id, not its position: hidden sheets have no tab, so the two
      // can differ.
      Worksheet(book->bookRef(), m_tabs->tabData(index).toInt()).activate();
    } catch (const std::exception& e) {
      showMessage(platform::describe(e));
    }
    // Runs after a failed activation too, so that the tab bar goes back to the sheet that is
    // really active.
    refresh();
  });
  // Steps count visible sheets only, since hidden ones have no tab, and stop at the ends: with 3
  // tabs, +1 from index 2 gives 3 and is ignored. Setting the index runs the tab handler above,
  // which does the activation.
  connect(m_view, &SheetView::sheetStepRequested, this, [this](int step) {
    const int index = m_tabs->currentIndex() + step;
    if (index >= 0 && index < m_tabs->count()) m_tabs->setCurrentIndex(index);
  });
  connect(m_view, &SheetView::failed, this, &SpreadsheetWindow::showMessage);

  // The callback holds a bare pointer to this window, so it must not outlive it; the destructor
  // clears it.
  m_app.store().screen = [this](store::ScreenChange what) { storeChanged(what); };
  refresh();
}

SpreadsheetWindow::~SpreadsheetWindow() { m_app.store().screen = nullptr; }

void SpreadsheetWindow::buildMenus() {
  auto action = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                       void (SpreadsheetWindow::*slot)()) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  auto viewAction = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                           const std::function<void()>& body) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, body);
    return a;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
  action(file, "actionOpen", QStringLiteral("&Открыть..."), QKeySequence::Open, &SpreadsheetWindow::openFile);
  action(file, "actionSave", QStringLiteral("&Сохранить"), QKeySequence::Save, &SpreadsheetWindow::saveFile);
  action(file, "actionSaveAs", QStringLiteral("Сохранить &как..."), {}, &SpreadsheetWindow::saveFileAs);
  action(file, "actionCloseWorkbook", QStringLiteral("&Закрыть книгу"), QKeySequence::Close,
         &SpreadsheetWindow::closeWorkbook);
  file->addSeparator();
  viewAction(file, "actionExit", QStringLiteral("В&ыход"), {}, [this] { close(); });

  buildEditMenu();

  m_windowMenu = menuBar()->addMenu(QStringLiteral("&Окно"));
  m_windowMenu->setObjectName(QStringLiteral("menuWindow"));
  // The list is filled anew each time the menu opens, so opening or closing workbooks needs no
  // update here.
  connect(m_windowMenu, &QMenu::aboutToShow, this, &SpreadsheetWindow::fillWindowMenu);
}

// A stored place overrides the window state held in the store. m_started is set before showing, so
// m_applying alone keeps the show and state events from writing back; that is why visible is set
// by hand afterwards.
void SpreadsheetWindow::start() {
  m_started = true;
  if (!m_placeStore.isEmpty()) {
    const WindowPlace place = storedPlace(m_placeStore);
    // Set before maximizing, so that restoring the window later returns it to this rectangle.
    if (!place.normal.isEmpty()) setGeometry(place.normal);
    m_app.store().state.windowState = place.maximized ? XlWindowState::Maximized : XlWindowState::Normal;
  }
  m_applying = true;
  if (m_app.store().state.windowState == XlWindowState::Maximized)
    showMaximized();
  else
    show();
  m_applying = false;
  m_app.store().state.visible = true;
  applyState();
  refresh();
  platform::ui::waitUntilExposed(*this);
}

// In global screen coordinates; without a sheet, the whole viewport. Fractional edges are rounded
// outwards: a span from 10.4 to 20.6 becomes 10 to 21.
QRect SpreadsheetWindow::gridArea() const {
  const std::optional<ViewLayout> layout = m_view->layout();
  const QRect area = layout ? layout->area().toAlignedRect() : m_view->viewport()->rect();
  return QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size());
}

// The page cache is dropped and the window state applied even while screen updating is off; only
// the refresh waits, with m_pending noting that one is owed until refresh() clears it.
void SpreadsheetWindow::storeChanged(store::ScreenChange what) {
  switch (what) {
    case store::ScreenChange::Content:
      m_view->forgetPages();
      break;
    case store::ScreenChange::View:
      m_view->forgetPages();
      break;
    case store::ScreenChange::State:
      applyState();
      break;
  }
  if (m_app.screenUpdating())
    scheduleRefresh();
  else
    m_pending = true;
}

// Merges bursts of changes: 1000 cells written before control returns to the event loop cost one
// refresh, not 1000. With this window as the context object, Qt drops the queued call if the
// window is destroyed first.
void SpreadsheetWindow::scheduleRefresh() {
  if (m_refreshPosted) return;
  m_refreshPosted = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before refreshing, so that a change arriving during the refresh can queue
        // another.
        m_refreshPosted = false;
        if (m_app.screenUpdating()) refresh();
      },
      Qt::QueuedConnection);
}

void SpreadsheetWindow::refresh() {
  m_pending = false;
  rebuildTabs();
  const std::optional<Workbook> book = m_app.activeWorkbook();
  QString title, status = QStringLiteral("Готово");
  if (book) {
    title = book->name();
    if (book->readOnly()) {
      title += QStringLiteral(" [только для чтения]");
      // Only the first line fits the status bar; openFile() shows the whole text.
      status = book->heldBy().isEmpty() ? QStringLiteral("Только для чтения")
                                        : book->heldBy().section(u'\n', 0, 0);
    } else if (const UndoHistory history(*book); history.endedByCommand() && !history.canUndo()) {
      // Reached only for a writable workbook whose undo history was ended by a command and has
      // nothing to undo. Once there is a step to undo, the ordinary status returns.
      status = undoUnavailable();
    }
    // Qt replaces [*] with the modified mark when setWindowModified() is true. Without a workbook
    // the title has no placeholder, and the flag is false as well.
    title += QStringLiteral("[*] — ");
  }
  setWindowTitle(title + m_app.name());
  setWindowModified(book && !book->saved());
  m_status->setText(status);
  updateEditMenu();
  statusBar()->setVisible(m_app.displayStatusBar());
  m_view->changed();
}

void SpreadsheetWindow::applyState() {
  const store::AppState& state = m_app.store().state;
  m_applying = true;
  if (state.cursor == XlMousePointer::Default)
    unsetCursor();
  else
    setCursor(cursorOf(state.cursor));
  // A widget with a cursor of its own does not inherit the window's, so the viewport is set
  // separately and gets a plain arrow for Default.
  m_view->viewport()->setCursor(state.cursor == XlMousePointer::Default ? Qt::ArrowCursor
                                                                        : cursorOf(state.cursor));
  // Until start() only the cursor is applied, so a store change cannot show the window early. Each
  // call below is made only when the window differs from the wanted state.
  if (m_started) {
    if (state.visible && !isVisible()) show();
    if (!state.visible && isVisible()) hide();
    if (state.visible) {
      if (state.windowState == XlWindowState::Minimized && !isMinimized())
        showMinimized();
      else if (state.windowState == XlWindowState::Maximized && !isMaximized())
        showMaximized();
      else if (state.windowState == XlWindowState::Normal && (isMinimized() || isMaximized()))
        showNormal();
    }
  }
  m_applying = false;
}

void SpreadsheetWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || m_applying || !m_started) return;
  // Minimized is tested first because Qt keeps the maximized flag on a window minimized from that
  // state, and both tests would then be true.
  m_app.store().state.windowState = isMinimized()   ? XlWindowState::Minimized
                                    : isMaximized() ? XlWindowState::Maximized
                                                    : XlWindowState::Normal;
}

void SpreadsheetWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous events come from the window system, for example on minimizing or restoring; they
  // leave the visible state alone.
  if (!m_applying && m_started && !event->spontaneous()) m_app.store().state.visible = true;
}

void SpreadsheetWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (!m_applying && m_started && !event->spontaneous()) m_app.store().state.visible = false;
}

void SpreadsheetWindow::rebuildTabs() {
  const std::optional<Workbook> book = m_app.activeWorkbook();
  QList<QPair<QString, int>> wanted;
  int current = -1;
  if (book) {
    const std::optional<Worksheet> active = book->activeSheet();
    for (int i = 1; i <= book->sheetsCount(); ++i) {
      const Worksheet s = book->sheets(i);
      if (s.visible() != XlSheetVisibility::Visible) continue;
      // The size before appending is the index this sheet's tab will get: with sheet 2 of 3 hidden
      // and sheet 3 active, current becomes 1. It stays -1 when the active sheet is not visible.
      if (active && s == *active) current = static_cast<int>(wanted.size());
      wanted.append({s.name(), static_cast<int>(s.sheetId())});
    }
  }
  m_tabsUpdating = true;
  // The tabs are replaced only when a name, an id or their order differs, so an ordinary refresh
  // leaves them in place.
  bool same = m_tabs->count() == wanted.size();
  for (int i = 0; same && i < m_tabs->count(); ++i)
    same = m_tabs->tabText(i) == wanted[i].first && m_tabs->tabData(i).toInt() == wanted[i].second;
  if (!same) {
    while (m_tabs->count() > 0) m_tabs->removeTab(0);
    for (const auto& [name, id] : wanted) m_tabs->setTabData(m_tabs->addTab(name), id);
  }
  // Needed with unchanged tabs too, as another sheet may have become active.
  if (current >= 0) m_tabs->setCurrentIndex(current);
  m_tabsUpdating = false;
}

void SpreadsheetWindow::fillWindowMenu() {
  m_windowMenu->clear();
  const std::optional<Workbook> active = m_app.activeWorkbook();
  for (int i = 1; i <= m_app.workbooksCount(); ++i) {
    const Workbook book = m_app.workbooks(i);
    // The ampersand makes the number the access key.
    QAction* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i).arg(book.name()));
    a->setCheckable(true);
    a->setChecked(active && *active == book);
    connect(a, &QAction::triggered, this, [this, book] {
      m_view->commitEdit(0, 0);
      // The captured workbook may have been closed since the menu was filled.
      if (book.isOpen()) book.activate();
    });
  }
}

void SpreadsheetWindow::showMessage(const QString& text) {
  platform::ui::Message m;
  m.text = text;
  m.caption = m_app.name();
  platform::ui::messageService().show(m);
}

void SpreadsheetWindow::openFile() {
  m_view->commitEdit(0, 0);
  const std::optional<Workbook> active = m_app.activeWorkbook();
  const QString folder = active ? active->path() : QString();
  const QString path = platform::system::pickOpenFile(QStringLiteral("Открыть книгу"), folder, kOpenFilter);
  if (path.isEmpty()) return;
  try {
    const Workbook book = openWorkbookFile(m_app, path, m_locking);
    book.activate();
    refresh();
    // Shown after the refresh, so the workbook is already on screen behind the message.
    if (!book.heldBy().isEmpty()) showMessage(book.heldBy() + u'\n' + kReadOnlyNote);
  } catch (const std::exception& e) {
    showMessage(platform::describe(e));
  }
}

void SpreadsheetWindow::saveFile() {
  m_view->commitEdit(0, 0);
  const std::optional<Workbook> book = m_app.activeWorkbook();
  if (!book) return;
  // A workbook without a path has never been given a file, so like a read-only one it needs a name
  // first.
  if (book->readOnly() || book->path().isEmpty()) return saveFileAs();
  // A cancelled save has its own handler and ends without a message; other failures are shown.
  try {
    book->save();
  } catch (const SaveCancelled&) {
  } catch (const std::exception& e) {
    showMessage(platform::describe(e));
  }
}

void SpreadsheetWindow::saveFileAs() {
  m_view->commitEdit(0, 0);
  const std::optional<Workbook> book = m_app.activeWorkbook();
  if (!book) return;
  const QString name = askFileName(*book);
  if (name.isEmpty()) return;
  try {
    book->saveAs(name);
  } catch (const std::exception& e) {
    showMessage(platform::describe(e));
  }
  refresh();
}

void SpreadsheetWindow::closeWorkbook() {
  m_view->commitEdit(0, 0);
  const std::optional<Workbook> book = m_app.activeWorkbook();
  if (!book) return;
  EndOfRunReport report;
  // False ends the command with nothing closed. Failed saves are reported separately, through the
  // report checked next.
  if (!askToSaveBeforeClosing(*book, askFileName, report)) return;
  // A save that failed keeps the workbook open: closing it would lose the changes.
  if (!report.failed.isEmpty()) return showMessage(report.text());
  try {
    book->close();
  } catch (const std::exception& e) {
    showMessage(platform::describe(e));
  }
}

// The entry is committed first so that it counts among the changes to ask about. Every early
// return ignores the event, which keeps the window open.
void SpreadsheetWindow::closeEvent(QCloseEvent* event) {
  m_view->commitEdit(0, 0);
  EndOfRunReport report;
  if (!askToSaveBeforeQuitting(m_app, askFileName, report)) return event->ignore();
  // A save that failed keeps the window open: closing it would lose the changes.
  if (!report.failed.isEmpty()) {
    showMessage(report.text());
    return event->ignore();
  }
  // Stored only once closing is certain, and before the close handler runs.
  storePlace(m_placeStore, *this);
  if (m_closeHandler) m_closeHandler(report);
  event->accept();
}

}  // namespace xl::view
