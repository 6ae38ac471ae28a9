#pragma once
// A sheet of a workbook: a worksheet, or another kind kept from a file (a chart sheet keeps its
// tab and reports isWorksheet() false; cell calls on it fail). A cheap value; using it after its
// workbook was closed or the sheet deleted fails with platform::Error.

#include <QString>

#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/pdf/OutputOptions.h"

namespace xl {

class Workbook;
class Names;
class Shapes;
class PageSetup;
class PageBreaks;
class Window;

class Worksheet {
 public:
  Worksheet() = default;
  Worksheet(detail::BookRef book, store::SheetId sheet) : m_book(std::move(book)), m_sheet(sheet) {}

  QString name() const;
  // Renames following the spreadsheet's rules (1 to 31 characters, none of : \ / ? * [ ], no
  // apostrophe first or last, unique ignoring case); a refused name throws platform::Error and
  // leaves the name as it was.
  void setName(const QString& name) const;
  // Why a text cannot name any sheet by those rules (its length, a forbidden character, an
  // apostrophe at an end; whether another sheet has it is not asked); empty when it can.
  static QString nameProblem(const QString& name);
  int index() const;  // tab position, from 1
  Workbook parent() const;
  bool isWorksheet() const;
  XlSheetVisibility visible() const;
  void setVisible(XlSheetVisibility v) const;
  bool isValid() const;

  // Cells and ranges.
  Range cells() const;  // every cell of the sheet
  Range cells(int row, int col) const;
  Range range(const QString& a1) const;  // "A1", "A1:Z35", "24:36", "F:O", "A1,C3"
  Range range(const Range& first, const Range& last) const;
  Range rows() const;
  Range rows(int row) const;
  Range rows(const QString& a1) const;  // "24:36"
  Range columns() const;
  Range columns(int col) const;
  Range columns(const QString& a1) const;  // "F:O" or "F"
  // From A1 to the last cell holding content or a format of its own; A1 alone on a new sheet.
  Range usedRange() const;
  Range lastCell() const;

  void activate() const;
  void select() const;
  // Deletes the sheet; the last visible sheet of a workbook cannot go.
  void deleteSheet() const;
  void moveBefore(const Worksheet& other) const;
  void moveAfter(const Worksheet& other) const;

  Names names() const;  // names of this sheet's scope
  Hyperlinks hyperlinks() const;
  Shapes shapes() const;
  PageSetup pageSetup() const;
  PageBreaks hPageBreaks() const;
  PageBreaks vPageBreaks() const;
  bool displayPageBreaks() const;  // DisplayAutomaticPageBreaks
  void setDisplayPageBreaks(bool on) const;
  Window view() const;  // gridlines, zeros, zoom, scroll, panes, selection of this sheet

  // Output (pdf/): the sheet's printed pages as a PDF file (TypePDF only; a failure leaves the
  // target as it was), on a printer, in the print preview window.
  void exportAsFixedFormat(XlFixedFormatType type, const QString& filename,
                           const FixedFormatOptions& options = FixedFormatOptions()) const;
  void printOut(const PrintOutOptions& options = PrintOutOptions()) const;
  void printPreview() const;

  double standardWidth() const;  // characters
  void setStandardWidth(double characters) const;
  double standardHeight() const;  // points

  bool operator==(const Worksheet& other) const;

  // Engine use.
  const detail::BookRef& bookRef() const { return m_book; }
  store::SheetId sheetId() const { return m_sheet; }
  store::SheetStore& sheetStore(store::WorkbookStore& book) const;

 private:
  Range makeRange(const RangeRect& r) const;

  detail::BookRef m_book;
  store::SheetId m_sheet = -1;
};

}  // namespace xl
