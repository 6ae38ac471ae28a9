#pragma once
// Work that wipes and draws again what a worksheet shows (page marks with their borders, links,
// fonts): its writes count as changes while it runs, but when it ends with the workbook showing
// what it showed before, a workbook that was saved when it began is saved again, and the undo
// history goes on as if the work had not run. A workbook only looked at stays unchanged however
// often its marks are drawn, and its last edit can still be undone.
//
// The judgement costs what the work changed (store/RedrawRecord.h): the store keeps each record
// before the work first changes it, on any sheet of the workbook, and the end compares those
// records with what stands in their places. A change the work made that shows, on its sheet or
// another, leaves the workbook changed and ends the undo history as any command of the program
// does. A redraw begun inside another joins it.
//
// What the work lays over a sheet only for the eye (an Overlay: the page marks) is left out when
// it is judged, so drawing it where there was none, or taking it off, changes nothing either.

#include <QString>

#include <functional>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/spreadsheet/XlConstants.h"

namespace xl {

// Tells what of a sheet a redraw lays over it for the eye, cell by cell, for the work knows where
// it lays what and why. Colours are numbers as Font.Color and Border.Color give them. Each hook
// may be left empty (nothing of that kind is the overlay's).
struct Overlay {
  // A text at a cell, in the font colour it shows, that the overlay wrote: judged as the empty
  // cell it stands in.
  std::function<bool(CellPos at, const QString& text, long fontColor)> cell;
  // A line on an edge of a cell that the overlay drew: judged as none.
  std::function<bool(CellPos at, Edge edge, XlLineStyle style, XlBorderWeight weight, long color)> line;
  // The format an empty cell shows, judged: what the overlay leaves behind in it that an empty
  // cell does not show, put back to the format around it (its row's or column's).
  std::function<CellFormat(CellPos at, CellFormat shown, const CellFormat& around)> emptyCell;
  // Whether an empty row below the sheet's last cell shows nothing with the format of its own;
  // asked too of each empty cell of such a row taken off the sheet, with the cell's format.
  std::function<bool(const CellFormat& rowFormat)> emptyRow;
};

class SheetRedraw {
 public:
  explicit SheetRedraw(const Worksheet& sheet, const Overlay& overlay = {});
  ~SheetRedraw();
  SheetRedraw(const SheetRedraw&) = delete;
  SheetRedraw& operator=(const SheetRedraw&) = delete;

 private:
  Worksheet m_sheet;
  bool m_outer = false;  // the redraw that judges (not one begun inside another)
  bool m_savedBefore = false;
};

// Work that may leave the workbook showing what it showed (a sheet renamed to the name it has, a
// cell written with the text it holds): judged as a redraw is, so such work leaves a saved
// workbook saved and its undo history as it was.
using ChangeJudgedByResult = SheetRedraw;

}  // namespace xl
