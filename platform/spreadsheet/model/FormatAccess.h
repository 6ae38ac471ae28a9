#pragma once
// Internal to the format objects: reading the first cell's format of a range, editing the
// formats of a range, colour indexes, and the refusal the spreadsheet gives for bad values.

#include <QString>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/store/FormatWriter.h"

namespace xl::detail {

[[noreturn]] void refuseProperty(const QString& property, const QString& object);
const CellFormat& firstFormat(const Range& range);
void editFormat(const Range& range, const store::FormatEdit& edit);
// A colour from a colour index: 1..56, or -4105 automatic; anything else is refused.
Color colorFromIndex(int index, const QString& property, const QString& object);
// The colour index a colour reads back as: its own, -4105 automatic, or the nearest in the palette.
int indexOfColor(const Color& c, quint32 automaticRgb);

}  // namespace xl::detail
