#pragma once
// Turns one worksheet of the engine store into what its part holds: the layout as one value
// and the cells as a CellSource the part writer pulls row by row. Internal to the writer.
//
// Formats: the file's cell format index is the number UsedFormats gives the engine's style id
// (the styles part is written from it after the sheets). A cell the engine keeps writes its own
// format, or the one it inherits from its row, column or sheet, so it shows the same in any
// reader; a format-only record that adds nothing to what the cell would inherit is not written.
//
// Formulas are written in A1 form with the value they have now as their cached value; a
// formula the engine could not read goes back as the file had it. Cells below each other
// holding the same formula (equal in R1C1 form: "=A1+B1", "=A2+B2", ...) are written as one
// shared formula, as spreadsheet programs write a filled column; readers then parse it once.
// A formula naming a table (a structured reference) is written in each cell, as the spreadsheet
// writes a table's column.
//
// Per-character fonts: the file can keep them only for a text constant (a rich shared
// string). Runs on a formula, number or other value are dropped when saving; the cell keeps
// its whole-cell font. (A formula's result has no characters of its own in the file.)

#include <QSet>
#include <QString>

#include <unordered_map>

#include "platform/spreadsheet/store/SheetStore.h"
#include "platform/spreadsheet/xlsx/SharedStringsPart.h"
#include "platform/spreadsheet/xlsx/WorksheetPart.h"

namespace xl::xlsx {

class SharedStringsAhead;
class UsedFormats;

// Everything of the sheet but its cells, links and pictures (the writer names those parts).
WorksheetLayout layoutOf(const store::SheetStore& sheet, bool selected, UsedFormats& formats);
// How many cells hold a text constant (the most shared strings the sheet can add).
size_t textCellCount(const store::SheetStore& sheet);

class SheetSaver : public CellSource {
 public:
  // The text cells take their items of the shared strings from `strings`, in order; rows and
  // cells their formats' numbers from `formats`. Formulas naming a table of `tablesAsRanges` are
  // written with the cells those references name (SheetTables.h), each on its own.
  SheetSaver(store::SheetStore& sheet, SharedStringsAhead& strings, UsedFormats& formats,
             const QSet<int>& tablesAsRanges);

  bool nextRow(RowRecord& row) override;
  bool nextCell(CellRecord& cell) override;

 private:
  void fillFormula(int col, const store::Cell& c, CellRecord& out);
  // The last row of the cells below (m_row, col) holding the same formula as `master`.
  int sharedRunEnd(int col, const formula::Formula& master) const;

  store::SheetStore& m_sheet;
  SharedStringsAhead& m_strings;
  UsedFormats& m_formats;
  const QSet<int>& m_tablesAsRanges;
  QVariantMap m_arrays;  // array formulas kept from the file
  struct SharedGroup {
    int lastRow = 0;
    int index = -1;
  };
  std::unordered_map<int, SharedGroup> m_groups;  // by column: the shared formula running down it
  int m_nextShared = 0;
  int m_row = 0;
  const store::Row* m_current = nullptr;
  size_t m_index = 0;
};

}  // namespace xl::xlsx
