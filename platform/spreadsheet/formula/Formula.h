#pragma once
// A parsed cell formula, the contract between the formula engine and the workbook store.
//
// References are stored relative to their host cell where they are relative (A1, R[1]C[-2])
// and absolute where they are absolute ($A$1, R1C1), so a formula copied to another cell keeps
// pointing the same way, and one Formula can be shared by many cells. Other sheets are named by
// a stable SheetId, so renaming a sheet changes no formula; printing asks the directory for
// the current name (quoted where needed: 'My sheet'!A1, Cyrillic names included).
//
// Errors inside formulas are values (#REF!, #VALUE!, ...); only a text that is not a formula
// at all makes parse() throw platform::Error.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/Value.h"

namespace xl::formula {

using SheetId = int;
// Used in a reference that names no sheet: the host cell's own sheet.
constexpr SheetId kHostSheet = -1;

struct TableShape;

// The workbook's sheets as the formula engine sees them.
class SheetDirectory {
 public:
  virtual ~SheetDirectory() = default;
  // The sheet with this name, compared as the spreadsheet does (ignoring case); none when absent.
  virtual std::optional<SheetId> findSheet(const QString& name) const = 0;
  // The sheet's current name; empty when the sheet was deleted.
  virtual QString sheetName(SheetId id) const = 0;

  // The tables (list objects) structured references name; a workbook without any answers none.
  // The table of this name (ignoring case), of this id, or holding this cell; null when none.
  virtual const TableShape* findTable(const QString& name) const { return nullptr; }
  virtual const TableShape* table(int id) const { return nullptr; }
  virtual const TableShape* tableAt(SheetId sheet, CellPos cell) const { return nullptr; }
  // The name the column at `index` of the table goes by now (its header cell's text, where the
  // table has a header row that names it).
  virtual QString tableColumnName(const TableShape& table, int index) const;
};

// The longest formula the spreadsheet takes: 8,192 characters of its text after the "=".
// parse() refuses a longer one, so every formula the engine holds is one the spreadsheet reads.
constexpr int kMaxFormulaLength = 8192;
// Whether a formula's text ("=..." or without its "=") is longer than that.
inline bool isTooLong(const QString& text) {
  return text.size() - (text.startsWith(u'=') ? 1 : 0) > kMaxFormulaLength;
}
// The refusal of such a formula, naming its cell: "Формула в ячейке Лист1!A1 длиннее …".
QString tooLongMessage(const QString& sheetName, CellPos cell);

enum class Notation {
  A1,
  R1C1,
  // Per reference token: a token that is a valid A1 cell (R1, C1, RC1, AB12) is A1; R<n>C<m>,
  // RC, R[..]C[..] and other forms that are not A1 cells are R1C1. Programs write R1C1 texts
  // through the value setter and rely on this. A range that reads whole as A1 stays A1, so
  // "F:O" and "C:C" are columns and "24:36" rows; a lone "R" or "C" is the host's row or column.
  Auto,
};

// One structural edit of a sheet: `count` rows or columns inserted before `first`, or
// deleted starting at `first`.
struct StructuralEdit {
  enum Kind { InsertRows, DeleteRows, InsertColumns, DeleteColumns };
  SheetId sheet = 0;
  Kind kind = InsertRows;
  int first = 1;
  int count = 1;

  // Where a cell of `sheet` lands after the edit; none when the edit deletes it.
  std::optional<CellPos> apply(CellPos p) const;
};

// What a row edit asks of a formula's references (Formula::movesWithHost): whether every one
// that names rows names them without a sheet and relative (references that name no rows, deleted
// ones and those to unknown or deleted sheets or other workbooks aside), and the lowest and
// highest of those offsets from the host's row.
struct HostRows {
  bool relative = false;
  bool any = false;  // some reference names rows
  int lowest = 0;
  int highest = 0;
};

// Cells cut and pasted: the rectangle `from` of `sheet` now stands, the same size, from `to` on
// `toSheet`.
struct CellMove {
  SheetId sheet = 0;
  RangeRect from;
  SheetId toSheet = 0;
  CellPos to;

  RangeRect target() const { return {to.row, to.col, to.row + from.rows() - 1, to.col + from.columns() - 1}; }
};

// What evaluation needs from the store. The formula engine neither caches nor tracks cycles:
// the store caches results and detects cycles, answering cellValue() of a cell that is being
// computed (a circular reference) with an error value instead of computing it again, so
// evaluation always ends.
class EvalContext {
 public:
  virtual ~EvalContext() = default;
  // The value of a cell as it stands (a formula cell: its computed value); `sheet` is never
  // kHostSheet.
  virtual Value cellValue(SheetId sheet, int row, int col) = 0;
  // The smallest rectangle holding every non-empty cell of the sheet (cuts whole rows and
  // columns such as A:A down to what exists); none for an empty sheet.
  virtual std::optional<RangeRect> contentRect(SheetId sheet) = 0;
  // The directory, for functions that need sheet names.
  virtual const SheetDirectory& sheets() const = 0;
};

class Formula {
 public:
  struct Node;  // the expression tree, private to the engine

  Formula() = default;

  // Parses "=..." (the leading "=" is required) written at `host` on the sheet `hostSheet`.
  // Throws platform::Error when the text is not a formula the engine can read, or is longer
  // than kMaxFormulaLength. However deep it nests, parsing, printing and evaluating it take no
  // more machine stack than a flat formula; function calls nest at most 64 deep.
  static Formula parse(const QString& text, Notation notation, SheetId hostSheet, CellPos host,
                       const SheetDirectory& sheets);

  // The formula written at `host`, with its leading "=". In A1 a relative reference that falls
  // off the sheet at this host prints as #REF!; R1C1 prints its offsets, which need no host.
  QString toA1(SheetId hostSheet, CellPos host, const SheetDirectory& sheets) const;
  QString toR1C1(SheetId hostSheet, CellPos host, const SheetDirectory& sheets) const;
  // As toA1, with the host sheet's name also on references that name no sheet: the form a
  // defined name takes in a file, where it has no host sheet of its own ("Лист1!$A$1").
  QString toA1Qualified(SheetId hostSheet, CellPos host, const SheetDirectory& sheets) const;

  // The formula after a structural edit, for a host that was at `hostBefore` on `hostSheet`
  // (the caller moves the host itself with edit.apply). A reference into deleted cells becomes
  // #REF!; a range loses the deleted part and shrinks or grows as the spreadsheet does.
  // Returns *this unchanged (cheaply) when the edit touches none of its references.
  Formula adjusted(const StructuralEdit& edit, SheetId hostSheet, CellPos hostBefore) const;
  // Whether rows inserted or deleted on the host's sheet move the host and every row its
  // references name by the same count, so that adjusted() would return the formula as it is: the
  // host and those rows all lie past the edit and stay on the sheet, and every reference that
  // names rows is one without a sheet, relative in its rows. Then *lastRow is lastRowOn() the
  // host's sheet at the host's new place. Far cheaper than adjusted(): rows laid above a sheet's
  // formulas pass them by. The second form answers from hostRows() kept by the caller.
  bool movesWithHost(const StructuralEdit& edit, SheetId hostSheet, CellPos host, int* lastRow) const;
  static bool movesWithHost(const HostRows& rows, const StructuralEdit& edit, SheetId hostSheet, CellPos host,
                            int* lastRow);
  // Worked out once when the formula is read or adjusted.
  HostRows hostRows() const;

  // The formula after cells were moved, for a host that stood at `hostBefore` on `hostSheet` and
  // stands at `hostAfter` on `hostSheetAfter` (a host among the moved cells moves with them).
  // A reference wholly inside the moved cells follows them; one wholly inside the cells they
  // were pasted over (and touching none of the moved ones) becomes #REF!, as those cells are
  // gone; any other keeps its cells. Returns *this unchanged (cheaply) when nothing changes.
  Formula moved(const CellMove& move, SheetId hostSheet, CellPos hostBefore, SheetId hostSheetAfter,
                CellPos hostAfter) const;

  // A sheet was deleted: references to it become #REF!.
  Formula withoutSheet(SheetId deleted) const;

  // Whether a structured reference of the formula names the table `table`; any table.
  bool refersToTable(int table) const;
  bool refersToTables() const;
  // The formula at `host` with its structured references to the tables `asRange` picks written
  // as the cells they name there ("Детали[Кол]" as Лист1!$C$3:$C$9, "[#This Row]" as a row
  // relative to the host, a part the table lacks as #REF!, a row outside it as #VALUE!), as the
  // spreadsheet converts a table to a range. Returns *this (cheaply) when it names none of them.
  Formula withTablesAsRanges(const std::function<bool(int)>& asRange, SheetId hostSheet, CellPos host,
                             const SheetDirectory& sheets) const;

  // The value for the host cell. A reference to an empty cell gives 0 (as "=A1" shows 0); an
  // unknown function or a defined name gives #NAME?, a reference to a missing sheet #REF!.
  Value evaluate(EvalContext& context, SheetId hostSheet, CellPos host) const;

  // False when the formula calls a function the engine does not know, uses a defined name,
  // refers to another workbook or holds an array constant; the store then keeps the cached
  // value from the file and writes the formula back unchanged.
  bool isEvaluable() const;
  bool isNull() const { return !m_root; }
  // Whether both hold the very same parsed tree: adjusted() and withoutSheet() return a formula
  // that isSameAs() the original when they change nothing, so the caller can skip the cell.
  bool isSameAs(const Formula& other) const { return m_root == other.m_root; }
  // Whether a reference names the sheet `sheet` explicitly ("Лист!A1"); with kHostSheet, whether
  // any reference names a sheet at all. References without a sheet name never count.
  bool refersToSheet(SheetId sheet) const;
  // The last row of `sheet` a reference of the formula reaches from its host cell (references
  // to whole columns reach none, whole rows of every column count); 0 when none. Rows inserted or
  // deleted below it, and below the host, leave the formula as it is.
  int lastRowOn(SheetId sheet, SheetId hostSheet, CellPos host) const;

 private:
  explicit Formula(std::shared_ptr<const Node> root) : m_root(std::move(root)) {}
  std::shared_ptr<const Node> m_root;
};

}  // namespace xl::formula
