#pragma once
// Small steps shared by the heading writers of every document kind.

#include <QString>

#include <optional>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace layout {

// The worksheet a writer lays its heading on; a writer called with none fails with the
// classic "no object" error (91).
inline xl::Worksheet RequireSheet(const std::optional<xl::Worksheet>& sheet) {
  if (!sheet) throw platform::Error(QStringLiteral("Нет текущего листа"), 91);
  return *sheet;
}

// Merges a heading range and writes its caption as literal text.
inline void MergedHeading(const xl::Range& range, const QString& text) {
  range.merge();
  range.setValueLiteral(text);
}

}  // namespace layout
