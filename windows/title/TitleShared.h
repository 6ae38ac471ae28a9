#pragma once
// Small helpers the files of the title-block window share.

#include <optional>

#include "frame/Func.h"
#include "frame/RunObjects.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/ScreenCatchUp.h"

namespace windows::title {

// The helper object of the run, or one of the window's own before the run has made it.
inline const clsFunc& Func() {
  static const clsFunc own;
  return frame::gFunc ? *frame::gFunc : own;
}

// The status text of a new document until its first input.
inline QString NewDocumentPrompt() {
  return QStringLiteral("Введите обозначение документа и нажмите на кнопку Ввод");
}

// Lets the screen catch up (repaints, posted events) while a command works; keys and clicks wait
// until it returns.
inline void Yield() { platform::ui::catchUpScreen(); }

// The active worksheet of the application's active workbook; none without one.
inline std::optional<xl::Worksheet> ActiveWorksheet() {
  if (!frame::gExcel) return std::nullopt;
  const std::optional<xl::Workbook> book = frame::gExcel->activeWorkbook();
  std::optional<xl::Worksheet> sheet = book ? book->activeSheet() : std::nullopt;
  if (sheet && sheet->isValid() && sheet->isWorksheet()) return sheet;
  return std::nullopt;
}

// The worksheet holds a formed document.
bool SheetFormed(const std::optional<xl::Worksheet>& sheet);
// The sheets of the formed document on the worksheet, counted from its stamps
// (clsOstrim::FormingDocumPagesCount); 0, without a look at its cells, when the worksheet holds
// no formed document (plain data is not searched cell by cell for stamps it cannot have).
qint32 FormedSheetsCount(const std::optional<xl::Worksheet>& sheet, bool& titlePage);

// The workbook's events held off (frame::gEventsOff) for the scope, as they were after it.
class EventsOffScope {
 public:
  EventsOffScope() : m_was(frame::gEventsOff) { frame::gEventsOff = true; }
  ~EventsOffScope() { frame::gEventsOff = m_was; }
  EventsOffScope(const EventsOffScope&) = delete;
  EventsOffScope& operator=(const EventsOffScope&) = delete;

 private:
  bool m_was;
};

// Runs a step whose failure, whatever it is, is passed over: the caller goes on without what the
// step would have done (a focus, a menu's states, a subscription ended).
template <typename F>
void IgnoreFailure(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace windows::title
