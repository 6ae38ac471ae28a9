#pragma once
// xl/styles.xml: the cell formats of a workbook. The file keeps fonts, fills, borders and
// number formats in lists and builds each cell format (an "xf") from indexes into them; the
// engine keeps whole CellFormat values. Reading resolves every xf of cellXfs into a
// CellFormat; writing takes the formats in xf order (xf i is formats[i]: the writer of the
// workbook numbers the formats it uses, UsedFormats.h) and shares equal fonts, fills, borders and
// number formats.
//
// Not modelled, skipped on reading: named cell styles beyond "Normal", differential formats
// (conditional formatting), table styles, gradient fills. A custom palette (indexedColors)
// turns indexed colours into their RGB values.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <vector>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/xlsx/FileNumbers.h"

namespace xl::xlsx {

struct StylesData {
  // Never empty after reading: a file without formats gives one default format.
  std::vector<CellFormat> cellXfs;
  // The numbers of the part brought within their bounds (FileNumbers.h), for the opening notes.
  NumberNotes numberNotes;
};

// The format a file means where it says nothing: Calibri 11, as the file format's makers
// assume (a file without a styles part, a font without a family or size).
CellFormat fileDefaultFormat();

StylesData readStyles(const QByteArray& xml, const QString& partName);
QByteArray writeStyles(const std::vector<CellFormat>& formats);

}  // namespace xl::xlsx
