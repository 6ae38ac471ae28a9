#pragma once
// A range of cells on one worksheet: one or more rectangles ("A1:Z35", "24:36", "A1,C3").
//
// A Range is a cheap value pointing into the engine store. Like the spreadsheet's own range
// objects it follows its cells: after rows are inserted above it, it names the moved cells;
// rows inserted inside it make it grow; when all its cells are deleted, using it fails. Using a
// range whose workbook was closed or whose sheet was deleted fails with platform::Error.
//
// Rows and columns are counted from 1; values come and go as 2-D tables counted from 1.
// Reads of a multi-cell range that need one answer (value, formula, font) read the first cell
// of the first area; writes apply to every cell.

#include <QString>
#include <QVarLengthArray>

#include <optional>

#include "platform/core/Array2D.h"
#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/CellValues.h"
#include "platform/spreadsheet/Value.h"
#include "platform/spreadsheet/XlConstants.h"
#include "platform/spreadsheet/model/HandleAccess.h"

namespace xl {

class Worksheet;
class Font;
class Interior;
class Border;
class Borders;
class Characters;
class Hyperlinks;

// Every option of a search given explicitly; nothing is remembered between searches.
struct FindOptions {
  FindOptions(QString what, XlFindLookIn lookIn, XlLookAt lookAt, XlSearchOrder searchOrder, bool matchCase,
              XlSearchDirection direction = XlSearchDirection::Next)
      : what(std::move(what)),
        lookIn(lookIn),
        lookAt(lookAt),
        searchOrder(searchOrder),
        matchCase(matchCase),
        direction(direction) {}
  QString what;  // "*" and "?" are wildcards, "~" takes the next character literally
  XlFindLookIn lookIn;
  XlLookAt lookAt;
  XlSearchOrder searchOrder;
  bool matchCase;
  XlSearchDirection direction;
};

class Range {
 public:
  using Areas = QVarLengthArray<RangeRect, 1>;

  Range() = default;  // names nothing; every call fails
  Range(detail::BookRef book, store::SheetId sheet, Areas areas);

  Worksheet worksheet() const;
  bool isValid() const;  // false when the workbook is closed, the sheet or the cells deleted

  // Shape and address.
  QString address(bool rowAbsolute = true, bool columnAbsolute = true,
                  XlReferenceStyle style = XlReferenceStyle::A1, bool external = false) const;
  int row() const;
  int column() const;
  long long count() const;
  int rowsCount() const;     // of the first area
  int columnsCount() const;  // of the first area
  int areasCount() const;
  Range area(int index) const;  // 1-based
  RangeRect rect() const;       // the first area
  Areas areas() const;

  // Ranges from this one.
  Range rows(int index) const;          // the index-th row of the first area, 1-based
  Range columns(int index) const;       // the index-th column
  Range cells(int row, int col) const;  // counted from the top-left cell; may lie outside
  Range offset(int rows, int cols) const;
  Range resize(int rows, int cols) const;
  Range entireRow() const;
  Range entireColumn() const;
  // An address read relative to this range's top-left cell: range("2:60") of a range starting
  // at A36 is rows 37:95.
  Range range(const QString& a1) const;
  Range mergeArea() const;

  // Values. setValue follows typed input: a text starting with "=" becomes a formula (A1 or
  // R1C1 references), a numeric text a number and a date text under a date format a date,
  // unless the cell's format is "@". setValueLiteral takes outside text: never a formula, but
  // a numeric text still becomes a number unless the format is "@".
  Value value() const;
  Value value2() const { return value(); }
  void setValue(const Value& v) const;
  void setValue2(const Value& v) const { setValue(v); }
  void setValueLiteral(const QString& text) const;
  platform::Array2D<Value> values() const;  // the first area
  // The values the first area holds, without its empty cells: for reading large ranges.
  CellValues cellValues() const;
  // Writes the table from the first cell; each text element is read as setValue reads it.
  void setValues(const platform::Array2D<Value>& table) const;
  void setValuesLiteral(const platform::Array2D<Value>& table) const;

  // Formula text of the first cell ("=A1+1"); a constant's text when it holds no formula.
  QString formula() const;
  void setFormula(const QString& text) const;
  QString formulaR1C1() const;
  void setFormulaR1C1(const QString& text) const;
  bool hasFormula() const;

  // The displayed text: for one cell its text; for several, "" when all show "", the common
  // text when all show the same, and none ("mixed") otherwise.
  std::optional<QString> text() const;

  // Contents.
  void clearContents() const;
  void clear() const;  // contents, formats, character runs, merges and links
  void clearFormats() const;
  void deleteCells(std::optional<XlDeleteShiftDirection> shift = std::nullopt) const;
  void insert(std::optional<XlInsertShiftDirection> shift = std::nullopt,
              XlInsertFormatOrigin origin = XlInsertFormatOrigin::FromLeftOrAbove) const;

  // Formats.
  Font font() const;
  Interior interior() const;
  Borders borders() const;
  Border borders(XlBordersIndex index) const;
  Characters characters(int start, int length) const;  // start counted from 1
  XlHAlign horizontalAlignment() const;
  void setHorizontalAlignment(XlHAlign a) const;
  XlVAlign verticalAlignment() const;
  void setVerticalAlignment(XlVAlign a) const;
  bool wrapText() const;
  void setWrapText(bool on) const;
  bool shrinkToFit() const;
  void setShrinkToFit(bool on) const;
  int indentLevel() const;
  void setIndentLevel(int level) const;
  bool addIndent() const;
  void setAddIndent(bool on) const;
  // Degrees -90..90, or XlOrientation constants; vertical text reads back as -4166.
  int orientation() const;
  void setOrientation(int degreesOrConstant) const;
  XlReadingOrder readingOrder() const;
  void setReadingOrder(XlReadingOrder order) const;
  QString numberFormat() const;
  void setNumberFormat(const QString& format) const;
  bool locked() const;
  void setLocked(bool on) const;

  // Merged cells.
  void merge(bool across = false) const;
  void unMerge() const;
  // true when the range lies inside merged areas, false when it touches none, none when mixed.
  std::optional<bool> mergeCells() const;
  void setMergeCells(bool on) const;

  // Sizes in points (heights), character units (widths).
  double rowHeight() const;
  void setRowHeight(double points) const;  // 0 hides the rows
  double columnWidth() const;
  void setColumnWidth(double characters) const;
  bool hidden() const;  // whole rows or columns
  void setHidden(bool on) const;
  double left() const;
  double top() const;
  double width() const;
  double height() const;
  void autoFit() const;  // rows or columns of the range, from text and font

  // Operations (ops/*.cpp).
  void sort(const Range& key, XlSortOrder order, XlYesNoGuess header, bool matchCase,
            XlSortOrientation orientation) const;
  void autoFill(const Range& destination, XlAutoFillType type) const;
  void copy(const Range& destination) const;
  void copy() const;  // marks the range as the source of a later pasteSpecial
  // Moves the cells (cut and paste) to the destination's first cell: values, formulas, formats,
  // runs, merges and links go there, and the source is left empty and unformatted. The moved
  // formulas keep pointing where they pointed; every formula and name of the workbook that
  // referred to the moved cells follows them (one that referred to cells they were pasted over
  // shows #REF!). Change is raised for the source, then the destination, once all is moved.
  // Into another workbook the cells are copied and the source cleared. One area only.
  void cut(const Range& destination) const;
  void pasteSpecial(XlPasteType type) const;
  // The first match after `after` (default: the range's last cell, so the search starts at its
  // first), wrapping round to the start; none when nothing matches.
  std::optional<Range> find(const FindOptions& options,
                            const std::optional<Range>& after = std::nullopt) const;
  std::optional<Range> findNext(const Range& after, const FindOptions& options) const;

  void show() const;
  void select() const;
  void activate() const;
  Hyperlinks hyperlinks() const;

  bool operator==(const Range& other) const;

  // Engine use.
  detail::BookPtr lockedBook() const { return detail::lockBook(m_book); }
  store::SheetStore& sheetStore(store::WorkbookStore& book) const;
  const detail::BookRef& bookRef() const { return m_book; }
  store::SheetId sheetId() const { return m_sheet; }

 private:
  // Brings the areas up to date with the sheet's structural edits.
  void sync(const store::SheetStore& sheet) const;
  Range sibling(Areas areas) const;

  detail::BookRef m_book;
  store::SheetId m_sheet = -1;
  mutable Areas m_areas;
  mutable size_t m_seen = 0;  // edits of the sheet's log already applied
  mutable bool m_gone = false;
};

}  // namespace xl
