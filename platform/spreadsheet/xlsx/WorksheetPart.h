#pragma once
// xl/worksheets/sheetN.xml: one worksheet. Everything but the cells travels as one plain
// WorksheetLayout value; the cells stream, row by row, into a CellSink on reading and out of
// a CellSource on writing, so a sheet of a million cells never exists twice in memory.
//
// Units are the file's except where the engine's own structs are reused: column widths stay
// in the file's unit (characters plus the cell padding; the loader converts), row heights and
// margins are points (the file has inches for margins), breaks name the row or column that
// starts a new page (the file names the one before it).
//
// Not modelled, skipped on reading: sheet protection, autofilter, conditional formats, data
// validation, header and footer texts, printer settings, comments, controls. Of conditional
// formats and data validation the layout tells whether the sheet has any (the reader says a save
// will lose them); of tables, the relationships of their parts (TablePart.h). A split view that
// is not frozen is read as no split.

#include <QIODevice>
#include <QString>

#include <limits>
#include <optional>
#include <vector>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/Value.h"
#include "platform/spreadsheet/store/SheetGrid.h"
#include "platform/spreadsheet/store/SheetParts.h"
#include "platform/spreadsheet/xlsx/FileNumbers.h"

namespace xl::xlsx {

// A format number as the file gives it: one below 0 names no format of the file, as one past its
// last does; the loader gives both the standard format and says so (SheetLoader::notes).
constexpr int kNoSuchFormat = std::numeric_limits<int>::max();
inline int formatNumberInFile(int value) { return value < 0 ? kNoSuchFormat : value; }

struct ColumnSpan {
  int min = 1;
  int max = 1;
  double width = -1;  // file units; negative: not given
  bool customWidth = false;
  bool hidden = false;
  int style = -1;  // xf index; -1: none
  bool operator==(const ColumnSpan&) const = default;
};

struct HyperlinkRecord {
  RangeRect ref;
  QString relId;     // of an outside target (in the sheet's relationships)
  QString location;  // a place inside the workbook ("'Лист2'!A1")
  QString display;
  QString tooltip;
  bool operator==(const HyperlinkRecord&) const = default;
};

struct WorksheetLayout {
  std::optional<RangeRect> dimension;  // the used range, written as a hint for readers
  bool fitToPage = false;              // read from sheetPr: scaled to pages (written from pageSetup.zoom)
  store::SheetViewData view;
  bool tabSelected = false;
  // sheetFormatPr
  std::optional<double> defaultRowHeight;  // points
  bool customDefaultHeight = false;
  std::optional<double> baseColWidth;     // characters, without padding
  std::optional<double> defaultColWidth;  // file units
  std::vector<ColumnSpan> columns;
  std::vector<RangeRect> merges;
  std::vector<HyperlinkRecord> hyperlinks;
  // Margins, centring, paper, orientation, scale, quality; the print area and titles are
  // defined names of the workbook and stay empty here.
  store::PageSetupData pageSetup;
  std::vector<int> rowBreaks;     // rows that start a page, ascending
  std::vector<int> columnBreaks;  // columns that start a page
  QString drawingRelId;
  std::vector<QString> tableRelIds;  // tableParts: the relationships of the sheet's tables
  // What the sheet holds and the engine does not read (never written): rules of conditional
  // formats, data validations (also those of the extension list), an autofilter, sparklines.
  bool conditionalFormats = false;
  bool dataValidation = false;
  bool autoFilter = false;
  bool sparklines = false;
  // The numbers of the part brought within their bounds (FileNumbers.h), for the opening notes.
  NumberNotes numberNotes;
};

struct RowRecord {
  int row = 0;
  int firstCol = 0;  // the columns its cells span (a hint; 0 when not given)
  int lastCol = 0;
  double height = -1;  // points; negative: none given
  bool customHeight = false;
  bool hidden = false;
  int style = -1;  // xf of the row's own format; -1: none
};

struct CellRecord {
  enum class Type : quint8 { Blank, Number, SharedString, InlineString, Boolean, Error, String };
  enum class FormulaKind : quint8 { None, Normal, SharedMaster, SharedChild, Array, Other };

  int row = 0;
  int col = 0;
  int style = 0;  // xf index (0 when the file gives none)
  Type type = Type::Blank;
  double number = 0;  // Number
  int index = 0;      // SharedString: item; Boolean: 0 or 1
  ErrorValue error = ErrorValue::NA;
  QString text;      // InlineString, String (a formula's text result)
  store::Runs runs;  // InlineString with rich text
  FormulaKind formulaKind = FormulaKind::None;
  QString formula;       // without "="; empty for a shared formula's other cells
  int sharedIndex = -1;  // SharedMaster, SharedChild
  QString formulaRef;    // the range of a shared master or an array formula

  // Back to a blank cell without a formula, keeping the strings' buffers for the next cell.
  void clear();
};

class CellSink {
 public:
  virtual ~CellSink() = default;
  // At the start of sheetData, with what the part said before it (views, sheet format,
  // columns): cells inherit the columns' formats, rows compare with the default height.
  virtual void beforeCells(const WorksheetLayout& layoutSoFar) {}
  virtual void row(const RowRecord& row) = 0;  // before the row's cells
  virtual void cell(const CellRecord& cell) = 0;
};

class CellSource {
 public:
  virtual ~CellSource() = default;
  // The next row that has anything to write, in increasing order; false when none remains.
  virtual bool nextRow(RowRecord& row) = 0;
  // The next cell of that row, left to right; false at the row's end.
  virtual bool nextCell(CellRecord& cell) = 0;
};

WorksheetLayout readWorksheet(QIODevice* device, const QString& partName, CellSink& sink);
void writeWorksheet(QIODevice& device, const QString& partName, const WorksheetLayout& layout,
                    CellSource& cells);

// "A1" (or "$A$1") -> {1, 1}; false when the text is no cell reference of the sheet.
bool parseCellRef(QByteArrayView text, CellPos* out);
// "A1:B2", "A1" -> a rectangle; false when the text is none.
bool parseRangeRef(QByteArrayView text, RangeRect* out);
QString cellRef(int row, int col);
QString rangeRef(const RangeRect& r);

}  // namespace xl::xlsx
