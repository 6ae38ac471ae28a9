#pragma once
// Small helpers the files of the title-block window share.

#include <QCoreApplication>

#include <optional>

#include "frame/Func.h"
#include "frame/RunObjects.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace windows::title {

// The helper object of the run, or one of the window's own before the run has made it.
inline const clsFunc& Func() {
  static const clsFunc own;
  return frame::gFunc ? *frame::gFunc : own;
}

// Lets pending window events run (repaints, posted clicks).
inline void Yield() { QCoreApplication::processEvents(); }

// The active worksheet of the application's active workbook; none without one.
inline std::optional<xl::Worksheet> ActiveWorksheet() {
  if (!frame::gExcel) return std::nullopt;
  const std::optional<xl::Workbook> book = frame::gExcel->activeWorkbook();
  std::optional<xl::Worksheet> sheet = book ? book->activeSheet() : std::nullopt;
  if (sheet && sheet->isValid() && sheet->isWorksheet()) return sheet;
  return std::nullopt;
}

// The sheets of the formed document on the active worksheet, counted from its stamps
// (clsOstrim::FormingDocumPagesCount); 0, without a look at its cells, when the worksheet holds
// no formed document (plain data is not searched cell by cell for stamps it cannot have).
qint32 FormedSheetsCount(bool& titlePage);

// Runs a step whose failure is passed over.
template <typename F>
void Skip(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace windows::title
