#pragma once
// How the spreadsheet turns typed text into values, values into displayed text, and how it
// orders values when sorting. Locale: Russian conventions (decimal comma; dates DD.MM.YYYY).

#include <QString>

#include "platform/spreadsheet/Value.h"

namespace xl::values {

// True for "@" (text format).
bool isTextFormat(const QString& numberFormat);
// True for date patterns such as "DD.MM.YY", "dd.mm.yyyy".
bool isDateFormat(const QString& numberFormat);

// The value a text becomes when put into a cell through Value (the caller has already turned a
// leading "=" into a formula where that applies): under "@" it stays text; a numeric text
// ("12", "-1,5", "1,5E3", "15%") becomes a number; a date text under a date format becomes a date
// serial; anything else stays text. An empty text clears the cell.
Value fromInput(const QString& text, const QString& numberFormat);

// The text the cell shows for a value under a number format ("General", "@", "0", "0.00",
// "#,##0", "0%", "DD.MM.YY", ...). Booleans show "ИСТИНА"/"ЛОЖЬ"; errors their text.
QString displayText(const Value& value, const QString& numberFormat);

// Ascending sort order of cell values: numbers, then texts (ignoring case, the spreadsheet's
// text order), then booleans, then errors; empty cells always last. Returns <0, 0, >0.
int compareForSort(const Value& a, const Value& b);

// Date serials of the 1900 date system (serial 1 is 1900-01-01; 60 is the phantom 1900-02-29).
double dateToSerial(int year, int month, int day);
bool serialToDate(double serial, int* year, int* month, int* day);

}  // namespace xl::values
