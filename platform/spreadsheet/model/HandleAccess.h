#pragma once
// Internal to the handles: how a handle reaches the store, fails when its workbook was closed or
// its sheet deleted, and raises sheet events. Not for call sites outside platform/spreadsheet.

#include <memory>
#include <vector>

#include "platform/spreadsheet/store/ApplicationStore.h"

namespace xl::detail {

using BookPtr = std::shared_ptr<store::WorkbookStore>;
using BookRef = std::weak_ptr<store::WorkbookStore>;

// The workbook, alive for the duration of the call; throws platform::Error when it was closed
// (or the handle never pointed anywhere).
BookPtr lockBook(const BookRef& book);
// The sheet in a locked workbook; throws platform::Error when it was deleted.
store::SheetStore& sheetIn(store::WorkbookStore& book, store::SheetId sheet);
// The application of a workbook; throws when the application let the workbook go.
store::ApplicationStore& appOf(store::WorkbookStore& book);

void raiseChange(store::WorkbookStore& book, store::SheetId sheet, std::vector<RangeRect> target);
void raiseSheetEvent(store::WorkbookStore& book, store::SheetId sheet, store::SheetEventKind kind);

// Makes a sheet the active one of its workbook, raising Deactivate for the sheet left and
// Activate for the new one (nothing when it already is active).
void activateSheet(store::WorkbookStore& book, store::SheetId sheet);

}  // namespace xl::detail
