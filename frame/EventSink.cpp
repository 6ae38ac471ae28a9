#include "frame/EventSink.h"

#include "frame/DocumentServices.h"
#include "frame/ErrorHandler.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/WindowServices.h"

namespace {

// The list sheet and the tree sheet carry no document.
bool IsListOrTreeSheet(const QString& name) {
  return name.compare(QStringLiteral("список"), Qt::CaseInsensitive) == 0 ||
         name.compare(QStringLiteral("дерево"), Qt::CaseInsensitive) == 0;
}

}  // namespace

clsEventExcel::~clsEventExcel() { Unhook(); }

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
    frame::Title().Show();
  });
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

void HookWorkbookEvents() {
  if (!frame::gExcelEvents) frame::gExcelEvents = std::make_shared<clsEventExcel>();
  const std::optional<xl::Workbook> book = frame::gExcel ? frame::gExcel->activeWorkbook() : std::nullopt;
  // Already listening: the subscription stays (it may be the one delivering the event that led
  // here).
  if (book && frame::gExcelEvents->ExcelBook() == book) return;
  frame::gExcelEvents->ExcelBook(book);
}

}  // namespace StartOstrim
