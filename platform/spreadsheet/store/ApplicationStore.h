#pragma once
// The running spreadsheet application in the engine store: its workbooks in order, the active
// one, the application-wide state programs switch (calculation, screen updating, events,
// alerts, status bar, cursor, ...), the copy source of Copy/PasteSpecial, and the subscribers
// of sheet events. It owns the workbooks; when it goes, every workbook handle expires.

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/spreadsheet/XlConstants.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::store {

enum class SheetEventKind { Activate, Deactivate, Change, NewSheet };

// A sheet event as the store records it; the public API turns it into handles.
struct RawSheetEvent {
  SheetEventKind kind;
  std::weak_ptr<WorkbookStore> book;
  SheetId sheet;
  std::vector<RangeRect> target;  // the changed cells (Change only)
};

// A change of the application's workbooks as the store records it: the active workbook became
// another one (or none), or a workbook was closed (the closed one).
enum class BookEventKind { Activate, Close };

struct RawBookEvent {
  BookEventKind kind;
  std::weak_ptr<WorkbookStore> book;
};

// What changed for a window that shows the application: cells, formats, sizes or sheets; the
// view (active workbook or sheet, selection, scroll); the application's state (visible, window
// state, screen updating, cursor, status bar).
enum class ScreenChange { Content, View, State };

struct AppState {
  XlCalculation calculation = XlCalculation::Automatic;
  bool screenUpdating = true;
  bool displayAlerts = true;
  bool displayStatusBar = true;
  bool enableEvents = true;
  bool enableAnimations = true;
  bool backgroundChecking = true;
  XlMousePointer cursor = XlMousePointer::Default;
  bool visible = true;
  XlWindowState windowState = XlWindowState::Normal;
};

class ApplicationStore : public std::enable_shared_from_this<ApplicationStore> {
 public:
  ApplicationStore() = default;
  ~ApplicationStore();
  ApplicationStore(const ApplicationStore&) = delete;
  ApplicationStore& operator=(const ApplicationStore&) = delete;

  QString name = QStringLiteral("Острим");
  AppState state;
  std::vector<std::shared_ptr<WorkbookStore>> workbooks;
  std::weak_ptr<WorkbookStore> activeWorkbook;
  int newWorkbookCount = 0;
  // How the application keeps the files of its workbooks (Application.h): the workbooks it makes
  // take the lock of the file they are first saved as; a save over a file another program changed
  // asks the user, `changedFileName` giving the name for saving elsewhere (none: refused).
  bool locksNewWorkbooks = false;
  std::function<QString(const std::shared_ptr<WorkbookStore>&)> changedFileName;

  // Copy without a destination marks its source; PasteSpecial reads it then.
  XlCutCopyMode cutCopyMode = XlCutCopyMode::None;
  std::weak_ptr<WorkbookStore> copyBook;
  SheetId copySheet = -1;
  RangeRect copyRect;

  std::shared_ptr<WorkbookStore> addWorkbook(const QString& name);
  void closeWorkbook(const WorkbookStore* book);
  std::shared_ptr<WorkbookStore> share(const WorkbookStore* book) const;

  // The window that shows the application, when one does: told of every change it may have to
  // show. It must not change the store from the call.
  std::function<void(ScreenChange)> screen;
  void screenChanged(ScreenChange what) const {
    if (screen) screen(what);
  }

  // Events. A subscriber with a workbook hears only that workbook's sheets.
  using Handler = std::function<void(const RawSheetEvent&)>;
  int subscribe(Handler handler, std::weak_ptr<WorkbookStore> only = {});
  void unsubscribe(int token);
  // Raises the event to the subscribers unless events are off.
  void raise(const RawSheetEvent& event);

  // Workbook events: told once an operation of the application is done, never half way (a
  // workbook still being read from its file is not announced). Like the sheet events they reach
  // nobody while events are off, and the change is then not told later either.
  using BookHandler = std::function<void(const RawBookEvent&)>;
  int subscribeBooks(BookHandler handler);
  void unsubscribeBooks(int token);
  // Tells the subscribers when the active workbook is another than the one last told of.
  void announceActiveWorkbook();
  // Tells the subscribers that the workbook was closed, then announceActiveWorkbook.
  void announceClosed(const std::weak_ptr<WorkbookStore>& book);

 private:
  struct Subscriber {
    int token;
    Handler handler;
    std::weak_ptr<WorkbookStore> only;
    bool filtered;
  };
  std::vector<Subscriber> m_subscribers;
  std::vector<std::pair<int, BookHandler>> m_bookSubscribers;
  int m_nextToken = 1;
  // The active workbook the workbook subscribers were last told of (by identity: a closed one
  // still differs from none).
  std::weak_ptr<WorkbookStore> m_announced;
  void raiseBook(const RawBookEvent& event);
};

}  // namespace xl::store
