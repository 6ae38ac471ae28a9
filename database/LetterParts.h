#pragma once
// The three letter cells of a whole letter as the database keeps it. The title block writes the
// letters joined by commas ("О1,А," from aLite), other programs and older rows join them by ":"
// ("О1:А"). A text holding a ":" is split there, any other at ","; the first three parts count,
// missing parts are empty. "О1,,"  -> "О1", "", "";  "О1:А" -> "О1", "А", "";  "" -> "", "", "".
// A text without either sign is the first cell alone ("См.\r\nтабл.").

#include <QString>
#include <QStringList>

#include <array>

namespace database {

inline std::array<QString, 3> LetterParts(const QString& lite) {
  std::array<QString, 3> cells;
  if (lite.isEmpty()) return cells;
  const QStringList parts = lite.split(lite.contains(u':') ? u':' : u',');
  for (qsizetype i = 0; i < parts.size() && i < 3; ++i) cells[static_cast<size_t>(i)] = parts.at(i);
  return cells;
}

}  // namespace database
