#pragma once
// Date texts as a user types them under a date format. Internal to the spreadsheet engine.

#include <QString>

#include <optional>

namespace xl::values::detail {

// The serial of a date text "D.M.YY", "DD.MM.YYYY" (also with "/" or "-" as separator, the same
// one twice). Two-digit years 00-29 mean 2000-2029, 30-99 mean 1930-1999. None when the text is
// no valid date of 1900-01-01 to 9999-12-31.
std::optional<double> parseDateText(const QString& text);

}  // namespace xl::values::detail
