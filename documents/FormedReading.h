#pragma once
// A formed document worksheet read back before disbanding changes anything: which rows forming
// laid and which hold content, where a value the user put beside its heading's first column
// goes, and what stops disbanding. Users edit formed sheets (they are what they see and print):
// a row deleted in a stamp, rows inserted under a heading, a block pasted over merged cells. The
// reading answers for every such sheet; FormedReading.cpp says how. Internal to documents/.

#include <QString>

#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"

namespace kinds {
struct DocumentKind;
}

namespace formed {

struct Reading {
  // Rows of the sheet as formed (index = row) that forming laid: title blocks, stamps, the head
  // rows of further sheets, the change-registration sheet and the title page, and empty rows the
  // user inserted among them. The heading rows above the first content row are not laid.
  std::vector<bool> laid;
  // A value in a column of its heading other than the first (a paste over merged cells, a row
  // inserted without merges), moved into the heading's first column of its row.
  struct Move {
    qint32 row, from, to;
  };
  std::vector<Move> moves;
  // The first of the rows the group specification's forming moved below its first sheet's table
  // (the lower rows of its data-entry heading), where it laid them when the sheet is read by its
  // heights; 0 when they are gone (and for the other kinds).
  qint32 movedHeading = 13;
  // What stops disbanding, for the user (the cell or rows named); empty when nothing does.
  QString refusal;
};

// The reading of a worksheet formed as `kind` (its formed state's row of the table of kinds;
// null for a layout of no former). A sheet whose sheets cannot be told (no row under a frame,
// "Копировал") is read by its rows' heights alone (LaidByHeights); nothing then stops disbanding.
Reading ReadFormed(const xl::Worksheet& ws, const kinds::DocumentKind* kind);

// The rows from firstRow down that are off the content height (not hidden) and show nothing in
// the columns from firstColumn on: laid, when nothing else tells.
std::vector<bool> LaidByHeights(const xl::Worksheet& ws, qint32 firstRow, qint32 firstColumn);

}  // namespace formed
