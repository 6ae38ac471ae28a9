#pragma once
// The numbers a workbook file gives for sizes, places and looks (row heights, font sizes, margins,
// scales, panes, tints, indents, picture offsets), each checked against the rule of its attribute
// before the engine takes it: a number laid out on a page as it was written (inf, NaN, 1e308) made
// pages no reader could read.
//
// A rule says where the engine's own values lie (min..max, as its setters take them). What is not a
// finite number, or lies below `refusedBelow`, is no size at all: the file is refused as a damaged
// one, naming the value and its place. A number outside min..max otherwise is brought to the
// nearer bound and noted for the opening notes (NumberNotes): the engine keeps, shows and saves
// the value the note names.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <vector>

namespace xl::xlsx {

struct NumberRule {
  const char* what;  // the attribute in messages ("высота строки")
  const char* invalid;  // "недопустима", "недопустим" or "недопустимо", to agree with `what`
  double refusedBelow;  // below it the file is refused
  double min;           // below it (and not refused) the number is brought to `min`
  double max;           // above it the number is brought to `max`
  bool whole = false;   // an integer (a fraction is refused as "не целое число")
};

namespace numbers {

constexpr double kNone = -std::numeric_limits<double>::infinity();

// One row per attribute of the file; the readers name them here and nowhere else.
extern const NumberRule kColumnWidth;         // <col width>, file units (a column too wide for a
                                              // sheet is narrowed by the loader, in characters)
extern const NumberRule kBaseColumnWidth;     // <sheetFormatPr baseColWidth>, characters
extern const NumberRule kDefaultColumnWidth;  // <sheetFormatPr defaultColWidth>, file units
extern const NumberRule kRowHeight;           // <row ht>, points
extern const NumberRule kDefaultRowHeight;    // <sheetFormatPr defaultRowHeight>, points
extern const NumberRule kFontSize;            // <sz val>, of formats and of rich text runs, points
extern const NumberRule kPageMargin;          // <pageMargins>, inches (the engine's 0..1000 points)
extern const NumberRule kPrintScale;          // <pageSetup scale>, percent
extern const NumberRule kFitPages;            // <pageSetup fitToWidth/fitToHeight>
extern const NumberRule kViewZoom;            // <sheetView zoomScale>, percent
extern const NumberRule kFrozenColumns;       // <pane xSplit> of a frozen view
extern const NumberRule kFrozenRows;          // <pane ySplit> of a frozen view
extern const NumberRule kTint;                // <color tint>
extern const NumberRule kIndent;              // <alignment indent>
extern const NumberRule kTextRotation;        // <alignment textRotation>: 0..180, or 255 (stacked)
extern const NumberRule kThemeColor;          // <color theme>
extern const NumberRule kPictureColumn;       // <xdr:col> of an anchor, from 0
extern const NumberRule kPictureRow;          // <xdr:row> of an anchor, from 0
extern const NumberRule kPictureOffset;       // <xdr:colOff>, <xdr:rowOff>, <a:off x/y>, EMU
extern const NumberRule kPictureExtent;       // <xdr:ext>, <a:ext> cx/cy, EMU
extern const NumberRule kCellNumber;          // <c><v> of a number cell: any finite number

}  // namespace numbers

// The numbers of one part brought within their bounds: per rule, how many and the first as
// written. Lines for the opening notes, each led by `where` ("Лист "Детали": ").
class NumberNotes {
 public:
  void add(const NumberRule& rule, QByteArrayView written);
  void add(const NumberNotes& other);
  bool empty() const { return m_entries.empty(); }
  QStringList lines(const QString& where) const;

 private:
  struct Entry {
    const NumberRule* rule;
    int count;
    QString first;
  };
  std::vector<Entry> m_entries;
};

// The number `value` read as `written` under `rule`: within the bounds as it is; outside them the
// nearer bound, noted in `notes`; none when it is refused (the caller fails naming its place).
std::optional<double> checkedNumber(double value, QByteArrayView written, const NumberRule& rule,
                                    NumberNotes& notes);

}  // namespace xl::xlsx
