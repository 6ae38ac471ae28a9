#include "frame/EventSink.h"

#include "frame/DocumentServices.h"
#include "frame/EndWatcher.h"
#include "frame/ErrorHandler.h"
#include "frame/Main.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/WindowServices.h"

using StartOstrim::IsListOrTreeSheet;

namespace {

// The title-block window shown again for the document on screen. The end watcher may have ended
// the program's part while no window of it was shown (the list sheet looked at for a while): the
// window comes back watched again, as a start on "-tit" loads the watcher. Without it the next
// closing of the window would leave no window loaded, end the run once more, and take the window
// shown right after it.
void ShowTitleAgain() {
  if (frame::RunInWindows()) frmEnd::Load();
  frame::Title().Show();
}

}  // namespace

clsEventExcel::~clsEventExcel() {
  Unhook();
  ExcelApp(std::nullopt);
}

void clsEventExcel::ExcelApp(const std::optional<xl::Application>& app) {
  if (m_app && m_appToken >= 0) m_app->unsubscribeWorkbooks(m_appToken);
  m_appToken = -1;
  m_app = app;
  if (!m_app) return;
  m_appToken = m_app->subscribeWorkbooks([this](const xl::WorkbookEvent& event) {
    if (event.kind == xl::WorkbookEventKind::Activate)
      ExcelApp_WorkbookActivate(event.book);
    else if (event.book)
      ExcelApp_WorkbookClose(*event.book);
  });
}

void clsEventExcel::Unhook() {
  if (m_book && m_token >= 0) {
    try {
      m_book->unsubscribe(m_token);
    } catch (const std::exception&) {
      // The workbook was closed: its events, and the subscription with them, are gone.
    }
  }
  m_token = -1;
  m_book.reset();
}

void clsEventExcel::ExcelBook(const std::optional<xl::Workbook>& book) {
  Unhook();
  if (!book || !book->isOpen()) return;
  m_book = book;
  m_token = book->subscribe([this](const xl::SheetEvent& event) {
    switch (event.kind) {
      case xl::SheetEventKind::Activate:
        ExcelBook_SheetActivate(event.sheet);
        break;
      case xl::SheetEventKind::Change:
        ExcelBook_SheetChange(event.sheet, event.target);
        break;
      case xl::SheetEventKind::Deactivate:
        ExcelBook_SheetDeactivate(event.sheet);
        break;
      case xl::SheetEventKind::NewSheet:
        break;
    }
  });
}

void clsEventExcel::ExcelBook_SheetActivate(const xl::Worksheet& Sh) {
  if (frame::gEventsOff) return;
  Commun::GuardVoid(QStringLiteral("ExcelBook_SheetActivate"), [&] {
    frame::Title().Unload();
    if (IsListOrTreeSheet(Sh.name())) return;
    ShowTitleAgain();
  });
}

void clsEventExcel::ExcelApp_WorkbookActivate(const std::optional<xl::Workbook>&) {
  if (frame::gEventsOff || frame::Title().Activating()) return;
  Commun::GuardVoid(QStringLiteral("ExcelApp_WorkbookActivate"), [this] { FollowActiveWorkbook(); });
}

void clsEventExcel::ExcelApp_WorkbookClose(const xl::Workbook&) {
  if (frame::gEventsOff || frame::Title().Activating()) return;
  // Only the close of the workbook the window's document lives in concerns the window (the close
  // of the active workbook is followed by its activation event); a sink left on a closed workbook
  // turns to the active one.
  const bool documentGone = frame::Title().IsLoaded() && frame::Title().DocumentGone();
  const bool sinkGone = m_book && !m_book->isOpen();
  if (!documentGone && !sinkGone) return;
  Commun::GuardVoid(QStringLiteral("ExcelApp_WorkbookClose"), [this, documentGone] {
    if (documentGone)
      FollowActiveWorkbook();
    else
      StartOstrim::HookWorkbookEvents();
  });
}

void clsEventExcel::FollowActiveWorkbook() {
  StartOstrim::HookWorkbookEvents();
  const std::optional<xl::Workbook> book = frame::gExcel ? frame::gExcel->activeWorkbook() : std::nullopt;
  const std::optional<xl::Worksheet> sheet = book ? book->activeSheet() : std::nullopt;
  // The window shows the document on screen already (its sheet's own activation reloaded it).
  if (sheet && frame::Title().IsLoaded() && frame::Title().DocumentSheet() == sheet) return;
  if (frame::Title().IsLoaded()) frame::Title().Unload();
  if (!sheet || IsListOrTreeSheet(sheet->name())) return;
  ShowTitleAgain();
}

void clsEventExcel::ExcelBook_SheetChange(const xl::Worksheet& Sh, const std::optional<xl::Range>&) {
  if (frame::gEventsOff) return;
  Commun::GuardVoid(QStringLiteral("ExcelBook_SheetChange"), [&] {
    qint32 sod = 0;
    frame::Documents().PageSpliterUpdate(Sh, frame::settings.CarryOfRecords, frame::gPagesCount, sod,
                                         frame::settings.TypesDocsMad);
    frame::Title().TextBoxPagesCount(frame::gPagesCount, false);
  });
}

void clsEventExcel::ExcelBook_SheetDeactivate(const xl::Worksheet& Sh) {
  Commun::GuardVoid(QStringLiteral("ExcelBook_SheetDeactivate"),
                    [&] { frame::Documents().PageSpliterDelete(Sh); });
}

namespace StartOstrim {

bool IsListOrTreeSheet(const QString& name) {
  return name.compare(QStringLiteral("список"), Qt::CaseInsensitive) == 0 ||
         name.compare(QStringLiteral("дерево"), Qt::CaseInsensitive) == 0;
}

void HookWorkbookEvents() {
  if (!frame::gExcelEvents) frame::gExcelEvents = std::make_shared<clsEventExcel>();
  if (frame::gExcelEvents->ExcelApp() != frame::gExcel) frame::gExcelEvents->ExcelApp(frame::gExcel);
  const std::optional<xl::Workbook> book = frame::gExcel ? frame::gExcel->activeWorkbook() : std::nullopt;
  // Already listening: the subscription stays (it may be the one delivering the event that led
  // here).
  if (book && frame::gExcelEvents->ExcelBook() == book) return;
  frame::gExcelEvents->ExcelBook(book);
}

}  // namespace StartOstrim
