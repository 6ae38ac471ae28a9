#pragma once
// The texts of a catalogue table with their line breaks, read in one statement for many look-ups
// (clsDesiDocDB::TextsFromDBWidthCrLf): the designation list of a specification section looks up
// the name of every entry, and one statement serves the whole list however long it is. A look-up
// gives what clsDesiDocDB::TextFromDBWidthCrLf gives for the same text.

#include <QHash>
#include <QString>

#include <optional>
#include <string>
#include <unordered_map>

class clsDesiDocDB;

class TextsWithBreaks {
 public:
  // The stored text equal to txt, letter case ignored as the column compares, with its line
  // breaks put back; rid gets its row's ID. A text not in the table comes back unchanged (rid
  // unchanged). A position list that cannot be read is said as TextFromDBWidthCrLf says it, and
  // the text comes back as far as it was restored.
  QString text(const QString& txt, qint64& rid) const;

 private:
  friend class clsDesiDocDB;
  struct Row {
    qint64 id = 0;
    QString text, breaks;
    // The text with its breaks once put back (a list that fails is tried, and said, each time).
    mutable std::optional<QString> restored;
  };
  // The first row (in the table's order) of each text, by its form under the collation.
  std::unordered_map<std::u32string, Row> m_rows;
  // The form under the collation of each text looked up: a list of thousands of entries looks up
  // a few hundred names again and again.
  mutable QHash<QString, std::u32string> m_forms;
};
