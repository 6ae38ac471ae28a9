#pragma once
// Sheet events raised to subscribers while the application's EnableEvents is on: a sheet
// activated or left, cells changed (with the changed range), a new sheet added.

#include <functional>
#include <optional>

#include "platform/spreadsheet/Worksheet.h"

namespace xl {

enum class SheetEventKind { Activate, Deactivate, Change, NewSheet };

struct SheetEvent {
  SheetEventKind kind;
  Worksheet sheet;
  std::optional<Range> target;  // the changed cells, for Change
};

using SheetEventHandler = std::function<void(const SheetEvent&)>;

namespace detail {
// Wraps a public handler for the store's raw events.
store::ApplicationStore::Handler wrapHandler(SheetEventHandler handler);
}  // namespace detail

}  // namespace xl
