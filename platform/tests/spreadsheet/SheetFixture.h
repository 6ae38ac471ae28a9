#pragma once
// Fixtures of the workbook tests: a fresh application with one workbook, and blocks of cells
// written and read as nested lists, so a test shows the grid it works on:
//
//   setBlock(sheet, "A1", {{1,   "x"},
//                          {2,   "=A1+1"}});
//   EXPECT_EQ(texts(sheet.range("A1:B2")), (Grid{{"1", "x"}, {"2", "2"}}));

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"
#include "testsupport/QStringPrinting.h"

namespace xltest {

using Grid = std::vector<std::vector<QString>>;
using Cells = std::initializer_list<xl::Value>;

// A new application holding one new workbook with its one worksheet ("Лист1").
struct Book {
  xl::Application app;
  xl::Workbook book;
  xl::Worksheet sheet;
  Book() : book(app.addWorkbook()), sheet(book.sheets(1)) {}
  xl::Worksheet addSheet(const QString& name) const {
    xl::Worksheet s = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
    s.setName(name);
    return s;
  }
};

// Writes rows of values from a top-left cell, each as typed input (a text "=..." is a formula).
// An empty Value leaves its cell alone.
inline void setBlock(const xl::Worksheet& ws, const QString& topLeft, std::initializer_list<Cells> rows) {
  const xl::Range origin = ws.range(topLeft);
  int r = 1;
  for (const Cells& row : rows) {
    int c = 1;
    for (const xl::Value& v : row) {
      if (!v.isEmpty()) origin.cells(r, c).setValue(v);
      ++c;
    }
    ++r;
  }
}

// The displayed texts of a range's first area, row by row.
inline Grid texts(const xl::Range& range) {
  Grid out;
  for (int r = 1; r <= range.rowsCount(); ++r) {
    std::vector<QString> row;
    for (int c = 1; c <= range.columnsCount(); ++c)
      row.push_back(range.cells(r, c).text().value_or(QString()));
    out.push_back(row);
  }
  return out;
}

inline std::string show(const xl::Value& v) {
  switch (v.type()) {
    case xl::Value::Type::Empty:
      return "<empty>";
    case xl::Value::Type::Text:
      return '"' + v.text().toStdString() + '"';
    case xl::Value::Type::Number:
      return std::to_string(v.number());
    case xl::Value::Type::Boolean:
      return v.boolean() ? "TRUE" : "FALSE";
    case xl::Value::Type::Error:
      return xl::errorText(v.error()).toStdString();
  }
  return "?";
}

}  // namespace xltest
