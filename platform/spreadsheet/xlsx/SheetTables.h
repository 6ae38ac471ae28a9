#pragma once
// The tables (list objects) of the worksheets, between the store and their parts (TablePart.h).
// Internal to the reader and the writer.
//
// Reading: every table a worksheet's relationships name is read before the cells of any sheet,
// as formulas of every sheet name tables. One that cannot be kept (a part that does not read, a
// range its columns do not fill, a name another table or a defined name has) is left out, and
// the notes say so with the formulas that name it: those keep their text and the values the file
// gave them, and a save writes them back so.
//
// Writing: a table goes into the file as a table only while it can stand as one in the
// spreadsheet: a text in each cell of its header row, none twice (ignoring case), these being its
// columns' names; no merged area and no other table over its cells; a name no defined name has.
// Otherwise its cells go as plain cells, the structured references to it as references to the
// cells they name (as the spreadsheet converts a table to a range, so every program computes the
// same values), and the save says so, naming the table, why, and the formulas that name it.

#include <QString>
#include <QStringList>

#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/xlsx/TablePart.h"

namespace xl::xlsx {

class PackageReader;
struct Relationships;

class TableReading {
 public:
  // `definedNames`: the names the workbook defines, which no table may take.
  explicit TableReading(QStringList definedNames) : m_definedNames(std::move(definedNames)) {}

  // The tables of one worksheet, added to it.
  void readSheetTables(store::SheetStore& sheet, PackageReader& package, const QString& sheetPart,
                       const Relationships& sheetRels);
  // Once every sheet is read: what was not kept, one line each, with the formulas naming a table
  // left out.
  QStringList notes(const store::WorkbookStore& book) const;

 private:
  QStringList m_definedNames;
  QStringList m_notes;
  struct Lost {
    QString sheet;
    QString name;
    QString why;
  };
  std::vector<Lost> m_lost;
};

// Why the table cannot go into the file as a table as the workbook stands; empty when it can.
QString tableUnsound(const store::WorkbookStore& book, const store::SheetStore& sheet,
                     const store::Table& table);
// The part of a table that can: its columns named by its header cells.
TableData tablePartOf(const store::WorkbookStore& book, const store::Table& table);
// What a save says of a table it wrote as plain cells: the table, why, the formulas naming it.
QString tableAsRangeNote(const store::WorkbookStore& book, const store::SheetStore& sheet,
                         const store::Table& table, const QString& why);

}  // namespace xl::xlsx
