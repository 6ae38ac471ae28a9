#pragma once
// The view of a worksheet, as a window shows it: gridlines, zero values, normal or page-break
// view, zoom, the first row and column shown, frozen panes, selection and active cell. Each
// sheet keeps its own (files store them per sheet); the application's active window is the
// view of the active sheet of the active workbook. Zoom and scrolling leave the workbook saved,
// as a user's zooming and scrolling do; the other settings mark it changed.

#include "platform/spreadsheet/Worksheet.h"

namespace xl {

class Window {
 public:
  Window() = default;
  explicit Window(Worksheet sheet) : m_sheet(std::move(sheet)) {}

  Worksheet sheet() const { return m_sheet; }

  bool displayGridlines() const;
  void setDisplayGridlines(bool on) const;
  bool displayZeros() const;
  void setDisplayZeros(bool on) const;
  bool displayHeadings() const;
  void setDisplayHeadings(bool on) const;
  XlWindowView view() const;
  void setView(XlWindowView v) const;
  int zoom() const;
  void setZoom(int percent) const;  // 10..400
  int scrollRow() const;
  void setScrollRow(int row) const;
  int scrollColumn() const;
  void setScrollColumn(int col) const;
  // The split: rows above and columns left of it; frozen when freezePanes is on.
  int splitRow() const;
  void setSplitRow(int rows) const;
  int splitColumn() const;
  void setSplitColumn(int cols) const;
  bool freezePanes() const;
  // Freezing without a split freezes above and left of the active cell (as seen from the
  // first row and column shown).
  void setFreezePanes(bool on) const;

  Range selection() const;
  Range activeCell() const;

 private:
  Worksheet m_sheet;
};

}  // namespace xl
