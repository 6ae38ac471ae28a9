#pragma once
// The values of a row read straight from SQLite (Connection::readRows) as texts, each as
// clsDesiDocDB::StrFromValue gives it: a text taken from the read's pool, NULL and an integer (a
// row's key) written directly, with no QVariant made for them; any other value converted. A read
// that orders its rows in memory (RowOrder.h) makes their keys from these texts while every value
// asked for was a text.

#include <QString>

#include <optional>
#include <utility>

#include "database/DesiDocDB.h"
#include "platform/db/Connection.h"
#include "platform/db/TextInterner.h"

namespace database {

class RowTexts {
 public:
  RowTexts(const platform::db::Connection::Row& row, platform::db::TextInterner& pool)
      : m_row(row), m_pool(pool) {}
  QString operator()(int column) {
    if (std::optional<QString> text = m_row.text(column, m_pool)) return *std::move(text);
    m_allTexts = false;
    if (m_row.isNull(column)) return QString();
    if (const std::optional<qint64> number = m_row.integer(column))
      return clsDesiDocDB::StrFromInteger(*number);
    return clsDesiDocDB::StrFromValue(m_row.value(column));
  }
  // Whether every value asked for so far was a text.
  bool allTexts() const { return m_allTexts; }

 private:
  const platform::db::Connection::Row& m_row;
  platform::db::TextInterner& m_pool;
  bool m_allTexts = true;
};

}  // namespace database
