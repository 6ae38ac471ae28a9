#pragma once
// xl/tables/tableN.xml: one table (a list object, "Форматировать как таблицу") over cells of a
// worksheet, reached through the worksheet's relationships and named in its tableParts.
//
// Read: the names, the range, the header and totals rows, the columns (id, name, the totals row's
// function or label), whether it has filter buttons, its style. Read but not kept, which the
// reader says: the conditions of its filter and its sort state (`lostFilter`; the rows they hid
// stay hidden), its link to outside data or to an XML map (`lostSource`; the table stays as a
// table of the sheet). Skipped without a word, as nothing of the workbook shows them: formulas
// its columns give new rows, the formats its parts give new cells (differential formats, which
// the styles part does not keep), extensions.
//
// Written: a table of the sheet with what it has; filter buttons over the header and data rows
// when it has a header row. Names go in the `_xHHHH_` form of the format.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "platform/spreadsheet/CellPos.h"

namespace xl::xlsx {

struct TableColumnData {
  int id = 0;
  QString name;
  QString totalsFunction;  // totalsRowFunction ("sum", "count", ...); empty: none
  QString totalsLabel;     // totalsRowLabel
  bool operator==(const TableColumnData&) const = default;
};

struct TableStyleData {
  QString name;  // empty: none
  bool firstColumn = false;
  bool lastColumn = false;
  bool rowStripes = false;
  bool columnStripes = false;
  bool operator==(const TableStyleData&) const = default;
};

struct TableData {
  int id = 0;
  QString name;         // the part's own name of it
  QString displayName;  // the name formulas use
  QString comment;
  RangeRect ref;
  int headerRows = 1;
  int totalsRows = 0;
  bool totalsRowShown = true;
  bool filterButtons = false;
  std::vector<TableColumnData> columns;
  std::optional<TableStyleData> style;
  // Read, not written.
  bool lostFilter = false;
  bool lostSource = false;
  bool operator==(const TableData&) const = default;
};

// Throws FormatError for a part that is no table, or whose range or counts cannot be read.
TableData readTable(const QByteArray& xml, const QString& partName);
QByteArray writeTable(const TableData& table);

// Why the file's table cannot be kept as it stands (a range of fewer rows than its header,
// totals and one data row, columns that do not match the range, a column without a name or with
// the name of another, no name); empty when it can.
QString tableProblem(const TableData& table);

}  // namespace xl::xlsx
