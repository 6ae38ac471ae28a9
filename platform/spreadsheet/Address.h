#pragma once
// Cell addresses in A1 text, as programs write them for Range("..."): cells "A1", "$B$2",
// rectangles "A1:Z35", whole rows "24:36", whole columns "F:O", lists "A1,C3", and a sheet in
// front ("'список'!A1", "Лист1!$A$1"). Whole rows are rectangles over every column, whole
// columns rectangles over every row; printing gives them back in the short form ("$24:$36").

#include <QString>

#include <optional>
#include <vector>

#include "platform/spreadsheet/CellPos.h"

namespace xl {

// "A" for 1, "Z" for 26, "AA" for 27, "XFD" for 16384.
QString columnLetters(int column);
// 1 for "A" (either case); 0 when the text is not a column within the sheet.
int columnNumber(const QString& letters);

bool isWholeRows(const RangeRect& r);
bool isWholeColumns(const RangeRect& r);
RangeRect wholeRows(int first, int last);
RangeRect wholeColumns(int first, int last);
RangeRect wholeSheet();

// The areas of an address without a sheet ("A1:B2,D4"); none when the text is not one.
std::optional<std::vector<RangeRect>> tryParseA1Areas(const QString& text);
// As above; throws platform::Error (1004) naming the text when it is not an address.
std::vector<RangeRect> parseA1Areas(const QString& text);

// An address with an optional sheet in front; the sheet name comes back unquoted, empty when
// none was given.
struct QualifiedAreas {
  QString sheet;
  std::vector<RangeRect> areas;
};
std::optional<QualifiedAreas> tryParseQualifiedA1(const QString& text);

// "$A$1:$B$2" (or without $ where asked), "$24:$36", "$F:$O"; one cell prints as "$A$1".
QString formatA1(const RangeRect& r, bool rowAbsolute = true, bool columnAbsolute = true);
QString formatA1Areas(const std::vector<RangeRect>& areas, bool rowAbsolute = true,
                      bool columnAbsolute = true);
// "R1C1:R2C2", "R24:R36", "C6:C15" (absolute R1C1 form).
QString formatR1C1(const RangeRect& r);

// The sheet name as an address writes it: quoted ('My sheet', 'It''s', 'АБВГ.436234.001') by
// the rule of formulas (formula/RefSyntax.h); plain otherwise (список, Лист1).
QString quoteSheetName(const QString& name);

}  // namespace xl
