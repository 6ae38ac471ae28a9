#pragma once
// Internal to the window: a worksheet's store, with its workbook held for the call.

#include "platform/spreadsheet/Worksheet.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::view {

struct SheetAccess {
  explicit SheetAccess(const Worksheet& sheet)
      : book(detail::lockBook(sheet.bookRef())), store(sheet.sheetStore(*book)) {}
  detail::BookPtr book;
  store::SheetStore& store;
};

}  // namespace xl::view
