#pragma once
// The reference model of the formula engine, one model behind both notations (A1 and R1C1).
//
// A reference is a sheet part and an address. Each row or column of an address is either
// absolute (a number: $B$5, R5C2) or relative (an offset from the host cell: B5 written in A3 is
// "two rows down, one column right", R[2]C[1]), so a parsed formula does not depend on the cell
// that holds it and one tree can serve many cells. The A1 and R1C1 syntaxes (RefSyntax.h) read
// and print this one model.

#include <QString>

#include <cstdint>
#include <vector>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/formula/Formula.h"

namespace xl::formula {

// One row or column of an address.
struct RefCoord {
  int value = 0;  // the row or column number when absolute, else the offset from the host
  bool absolute = false;

  int resolve(int host) const { return absolute ? value : host + value; }
  static RefCoord at(int target, int host, bool absolute) {
    return RefCoord{absolute ? target : target - host, absolute};
  }
  bool operator==(const RefCoord&) const = default;
};

enum class RefShape : std::uint8_t {
  Cell,     // A1, R1C1
  Area,     // A1:B2, R1C1:R2C2
  Rows,     // 5:7, R5:R7, R5, R[1]
  Columns,  // F:O, C6:C15, C3, C[-1]
};

// The address part of a reference. Cell uses row1/col1; Rows uses row1/row2; Columns col1/col2.
// Areas are kept ordered (row1 <= row2, col1 <= col2 once resolved).
struct Address {
  RefShape shape = RefShape::Cell;
  RefCoord row1, col1, row2, col2;
  bool operator==(const Address&) const = default;
};

// The rectangle an address covers for a host cell; false when a part of it falls off the sheet.
bool resolveAddress(const Address& a, CellPos host, RangeRect* out);

// The sheet part of a reference.
struct SheetRef {
  enum class Kind : std::uint8_t {
    Host,      // no sheet written: the host cell's sheet
    Sheet,     // a sheet of the workbook, by id
    Unknown,   // a sheet name the workbook does not have; kept as written, evaluates to #REF!
    External,  // another workbook ("[1]Лист1", "'C:\a\[b.xlsx]Лист1'"); kept as written
    Deleted,   // the sheet was deleted: printed "#REF!A1"
  };
  Kind kind = Kind::Host;
  SheetId id = kHostSheet;
  QString text;  // Unknown: the name; External: the prefix as written, quotes included
  bool operator==(const SheetRef&) const = default;
};

// One reference of a formula. `deleted` marks a reference whose cells a structural edit removed:
// it prints "#REF!" (after its sheet, when it names one) and evaluates to #REF!.
struct RefItem {
  SheetRef sheet;
  Address address;
  bool deleted = false;
  bool operator==(const RefItem&) const = default;
};

// One end of an address as a syntax reads it: a cell, or a lone row or column ("5" of "5:7").
struct Endpoint {
  enum class Kind : std::uint8_t { Cell, Row, Column };
  Kind kind = Kind::Cell;
  RefCoord row, col;
};

// ---- tables -------------------------------------------------------------------------------

// A table of the workbook (a list object: a range with a header row of column names) as
// structured references see it. Its columns keep their ids while columns come and go, so
// "Детали[Кол]" goes on meaning the same column wherever the table moves or grows.
struct TableColumn {
  int id = 0;    // unique within the table, from 1
  QString name;  // as its file named it; while the table has a header row, a text in its cell names it
  bool operator==(const TableColumn&) const = default;
};

struct TableShape {
  int id = 0;    // unique within the workbook, from 1
  QString name;  // the name formulas use
  SheetId sheet = 0;
  RangeRect range;                   // the header row, the data rows and the totals row
  int headerRows = 1;                // 0 or 1
  int totalsRows = 0;                // 0 or 1
  std::vector<TableColumn> columns;  // left to right, one per column of the range

  int firstDataRow() const { return range.top + headerRows; }
  int lastDataRow() const { return range.bottom - totalsRows; }
  // The position (from 0) of the column with this id; -1 when the table has none.
  int columnIndex(int columnId) const;
  bool operator==(const TableShape&) const = default;
};

// The parts of a table a structured reference names: "[#Headers],[#Data]" is Headers | Data,
// "[#All]" the three of Headers, Data and Totals.
enum TableArea : std::uint8_t {
  kTableHeaders = 1,
  kTableData = 2,
  kTableTotals = 4,
  kTableThisRow = 8,
  kTableAll = kTableHeaders | kTableData | kTableTotals,
};

// One structured reference: the table by id, its parts, its columns by id.
struct TableRef {
  enum class Form : std::uint8_t {
    Brackets,  // Детали[Кол], Детали[[#Headers],[Кол]], Детали[#All]
    Empty,     // Детали[], or the table's name alone: the data rows
  };
  int table = 0;
  std::uint8_t areas = kTableData;
  int firstColumn = 0;  // column ids; 0: every column of the table
  int lastColumn = 0;
  Form form = Form::Brackets;
  bool operator==(const TableRef&) const = default;
};

}  // namespace xl::formula
