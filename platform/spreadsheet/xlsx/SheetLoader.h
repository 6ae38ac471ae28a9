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
// does shares that formula's tree too. An array formula is kept as text with its cached value and
// written back as one. A formula longer than the spreadsheet takes is not read: it keeps its text
// and cached value.
//
// Mends, each told in notes(): a cell naming a format the file does not have takes the standard
// format; a column wider than a sheet takes is narrowed to the widest (255 characters); of merged
// areas that overlap, the later one stays.
//
// Memory: a row keeps its cells densely from its first column to its last, so a file could ask
// for far more room than its bytes hold (cells at both ends of a million rows). The room the
// cells take is counted before it is taken, against a budget the part's declared size allows
// (PackageLimits::minCellRoom cells, and one for every 4 bytes of the part); a sheet past it is
// refused. A row's declared span is room reserved at once; what its cells leave empty is given
// back when the row ends.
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

// Column widths: the file counts the cell padding (5 px at the digit width the engine draws with)
// in; the engine keeps the characters a user set (8.43 for a standard column).
double columnWidthFromFile(double fileWidth, double maxDigitWidthPx);
double columnWidthToFile(double characters, double maxDigitWidthPx);
// The standard width of a sheet that gives only baseColWidth (characters without padding).
double standardWidthFromBase(double baseColWidth, double maxDigitWidthPx);

class SheetLoader : public CellSink {
 public:
  // `strings` gives the shared strings of the file, waiting for them when they are still being
  // read; `stringsReady` tells whether it would answer at once. `cellRoom`: how many cells the
  // sheet may take in memory, from its part's declared size.
  SheetLoader(store::SheetStore& sheet, std::function<const SharedStringTable&()> strings,
              std::function<bool()> stringsReady, const std::vector<StyleId>& xfStyles, qint64 cellRoom);

  void beforeCells(const WorksheetLayout& layout) override;
  void row(const RowRecord& row) override;
  void cell(const CellRecord& cell) override;

  // After the cells: the cells that name shared strings take their texts (the strings may have
  // been read meanwhile). Once the strings are in, cells take them as they come, so the cells
  // waiting for them are those read before; a sheet that has many such cells before the strings
  // are in waits for them.
  void resolveSharedTexts();
  // After the part: what beforeCells did not (a part without sheetData), then merges, page
  // setup, breaks and view.
  void applyLayout(const WorksheetLayout& layout);

  // What the loading of this sheet mended or refused, one line each, naming the sheet.
  QStringList notes() const;

 private:
  StyleId styleOf(int xf);
  // Gives back the room the last row reserved beyond its cells.
  void finishRow();
  void applyColumns(const WorksheetLayout& layout);
  Value cachedValue(const CellRecord& c) const;
  // Checks that the file has the shared string a cell names.
  void checkSharedIndex(int row, int col, int index) const;
  struct NamedString {
    int row;
    int col;
    int index;
  };
  void setSharedText(const NamedString& n);
  void setFormula(const CellRecord& c);
  void setRuns(int row, int col, const store::Runs& runs);
  // Counts the room a cell at (row, col) adds to its row, refusing the sheet past the budget.
  void countRoom(int row, int col);

  store::SheetStore& m_sheet;
  std::function<const SharedStringTable&()> m_strings;
  std::function<bool()> m_stringsReady;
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

  qint64 m_cellBudget;
  qint64 m_cellRoom = 0;

  // Mends and refusals, for notes().
  int m_unknownStyles = 0;
  int m_tooWide = 0;  // widths of columns (spans, the standard one) narrowed to the widest
  int m_overlappingMerges = 0;
  std::vector<CellPos> m_tooLong;
  NumberNotes m_numberNotes;  // numbers of the part brought within their bounds
};

// The sheet's hyperlinks; outside targets come from the sheet's relationships.
void loadHyperlinks(store::SheetStore& sheet, const WorksheetLayout& layout, const Relationships& sheetRels);
// The pictures of a drawing part with their images; the count of what it holds besides them
// (charts, shapes), which the engine does not keep. `notes` takes the numbers of the part brought
// within their bounds.
int loadPictures(store::SheetStore& sheet, PackageReader& package, const QString& drawingPart,
                 NumberNotes& notes);

}  // namespace xl::xlsx
