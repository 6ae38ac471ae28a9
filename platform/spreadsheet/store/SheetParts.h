#pragma once
// The parts of a sheet besides its cells: hyperlinks, pictures, tables, page setup, manual page
// breaks and the view. Plain data; SheetStore owns one of each and the structural edits move them.

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <set>
#include <vector>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/XlConstants.h"
#include "platform/spreadsheet/formula/Reference.h"

namespace xl::store {

struct Hyperlink {
  RangeRect anchor;
  QString address;     // a file or URL; empty for a place inside the workbook
  QString subAddress;  // a place such as "'список'!A1"
  QString screenTip;
  QString textToDisplay;
  bool operator==(const Hyperlink&) const = default;
};

// A picture placed over the cells. Its top-left corner is kept as a cell plus an offset in
// points, so it moves with its cells when rows or columns are inserted or deleted above or left
// of it; its size is kept in points.
struct Picture {
  int id = 0;  // unique within the sheet, in order of insertion
  QString name;
  QByteArray data;  // the file's bytes
  QString format;   // "png", "jpeg", "bmp" or "gif"
  int pixelWidth = 0;
  int pixelHeight = 0;
  int anchorRow = 1;
  int anchorCol = 1;
  double offsetX = 0;  // points right of the anchor cell's left edge
  double offsetY = 0;  // points below the anchor cell's top edge
  double width = 0;    // points
  double height = 0;
  bool lockAspectRatio = true;
  bool operator==(const Picture&) const = default;
};

// A table (a list object) over cells of the sheet: its shape as structured references see it
// (store/TableEdits.h moves it with its cells) and what a file gave it besides (its style, its
// filter buttons, the totals row's functions), kept by the file reader for its writer.
struct Table {
  formula::TableShape shape;
  QVariantMap extras;
  bool operator==(const Table&) const = default;
};

// Page setup of a sheet. Lengths in points. Zoom and fit-to-pages exclude each other: a zoom
// is a percentage (10..400); without one the sheet is scaled to `fitWide` x `fitTall` pages
// (0 in either leaves that direction free).
struct PageSetupData {
  std::vector<RangeRect> printArea;       // empty: the used range
  std::optional<RangeRect> titleRows;     // whole rows repeated on each page
  std::optional<RangeRect> titleColumns;  // whole columns repeated on each page
  double leftMargin = 0.7 * 72;
  double rightMargin = 0.7 * 72;
  double topMargin = 0.75 * 72;
  double bottomMargin = 0.75 * 72;
  double headerMargin = 0.3 * 72;
  double footerMargin = 0.3 * 72;
  bool centerHorizontally = false;
  bool centerVertically = false;
  XlPageOrientation orientation = XlPageOrientation::Portrait;
  int paperSize = static_cast<int>(XlPaperSize::A4);
  std::optional<int> zoom = 100;
  int fitWide = 1;
  int fitTall = 1;
  int printQuality = 600;
  bool blackAndWhite = false;
  XlOrder order = XlOrder::DownThenOver;
  bool operator==(const PageSetupData&) const = default;
};

struct SheetViewData {
  bool displayGridlines = true;
  bool displayZeros = true;
  bool displayHeadings = true;
  XlWindowView view = XlWindowView::Normal;
  int zoom = 100;
  int scrollRow = 1;
  int scrollColumn = 1;
  int splitRow = 0;     // rows above the split (frozen when freezePanes)
  int splitColumn = 0;  // columns left of the split
  bool freezePanes = false;
  std::vector<RangeRect> selection{RangeRect{1, 1, 1, 1}};
  CellPos activeCell{1, 1};
};

// Manual page breaks: a row break stands before its row, a column break before its column.
struct ManualBreaks {
  std::set<int> rows;
  std::set<int> columns;
  bool operator==(const ManualBreaks&) const = default;
};

}  // namespace xl::store
