#pragma once
// Small steps shared by the heading writers of every document kind.

#include <QString>

#include <functional>
#include <optional>

#include "frame/Messages.h"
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

// The failure report of the writers that use the plain box captioned " Ostrim":
// "<procedure>: " and the description.
inline std::function<void(const QString&)> PlainBoxReport(const QString& procedure) {
  return [procedure](const QString& description) {
    Commun::ShowPlainMessage(procedure + QStringLiteral(": ") + description, QStringLiteral(" Ostrim"));
  };
}

}  // namespace layout
