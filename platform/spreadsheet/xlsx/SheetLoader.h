#pragma once
// Fills one worksheet of the engine store from its part: the cells as they stream in, then the
// layout (merges, sizes, page setup, breaks, view, links, pictures). Internal to the reader.
//
// Formats: a cell the file writes takes the format its "s" names (0 when it names none), a
// cell the file leaves out takes its row's format when the row has one, else its column's;
// the engine's precedence (cell, row, column, sheet) gives the same, so a cell gets a format
// of its own only where it differs from what it would inherit.
//
// Formulas: each is parsed against the workbook; one the engine cannot evaluate keeps the
// cached value from the file, one it cannot even read keeps its text and cached value, and
// both are written back as they were. The cells of a shared formula share the master's parsed
// formula (references are stored relative to their cell, so it reads right in every cell).
// A cell of a shared formula whose master could not be read keeps its cached value as a
// constant. A formula written cell by cell that reads, from its cell, as the formula above it
// does shares that formula's tree too. An array formula is kept as text with its cached value and written
// back as one.
//
// Per-character fonts from the file are reduced to the parts that differ from the cell's font.

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/StylePool.h"
#include "platform/spreadsheet/store/SheetStore.h"
#include "platform/spreadsheet/xlsx/DrawingPart.h"
#include "platform/spreadsheet/xlsx/SharedStringsPart.h"
#include "platform/spreadsheet/xlsx/WorksheetPart.h"

namespace xl::xlsx {

class PackageReader;
struct Relationships;

// Column widths: the file counts the cell padding (5 px at the font's whole-pixel digit width)
// in; the engine keeps the characters a user set (8.43 for a standard column).
double columnWidthFromFile(double fileWidth, double maxDigitWidthPx);
double columnWidthToFile(double characters, double maxDigitWidthPx);
// The standard width of a sheet that gives only baseColWidth (characters without padding).
double standardWidthFromBase(double baseColWidth, double maxDigitWidthPx);

class SheetLoader : public CellSink {
 public:
  // `strings` gives the shared strings of the file, waiting for them when they are still being
  // read.
  SheetLoader(store::SheetStore& sheet, std::function<const SharedStringTable&()> strings,
              const std::vector<StyleId>& xfStyles);

  void beforeCells(const WorksheetLayout& layout) override;
  void row(const RowRecord& row) override;
  void cell(const CellRecord& cell) override;

  // After the cells: the cells that name shared strings take their texts (the strings may have
  // been read meanwhile).
  void resolveSharedTexts();
  // After the part: what beforeCells did not (a part without sheetData), then merges, page
  // setup, breaks and view.
  void applyLayout(const WorksheetLayout& layout);

 private:
  StyleId styleOf(int xf) const;
  void finishRow();
  void applyColumns(const WorksheetLayout& layout);
  Value cachedValue(const CellRecord& c) const;
  // Checks that the file has the shared string a cell names.
  void checkSharedIndex(int row, int col, int index) const;
  void setFormula(const CellRecord& c);
  void setRuns(int row, int col, const store::Runs& runs);

  store::SheetStore& m_sheet;
  std::function<const SharedStringTable&()> m_strings;
  struct NamedString {
    int row;
    int col;
    int index;
  };
  std::vector<NamedString> m_named;  // cells that name a shared string, till resolveSharedTexts
  const std::vector<StyleId>& m_xfStyles;
  bool m_columnsApplied = false;
  double m_defaultHeight = 0;
  // The current row: its number, whether it has a format of its own.
  int m_lastRow = 0;
  bool m_rowHasStyle = false;
  StyleId m_rowStyle = kDefaultStyle;

  struct Shared {
    formula::Formula formula;  // null when the master could not be read
  };
  std::unordered_map<int, Shared> m_shared;
  std::unordered_map<int, formula::Formula> m_lastInColumn;  // by column: the last formula read
};

// The sheet's hyperlinks; outside targets come from the sheet's relationships.
void loadHyperlinks(store::SheetStore& sheet, const WorksheetLayout& layout, const Relationships& sheetRels);
// The pictures of a drawing part with their images.
void loadPictures(store::SheetStore& sheet, PackageReader& package, const QString& drawingPart);

}  // namespace xl::xlsx
