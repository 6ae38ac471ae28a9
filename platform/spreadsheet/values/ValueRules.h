#pragma once
// How the spreadsheet turns typed text into values, values into displayed text, and how it
// orders values when sorting. Locale: Russian conventions (decimal comma; dates DD.MM.YYYY).

#include <QString>

#include <optional>

#include "platform/spreadsheet/Value.h"

namespace xl::values {

// True for "@" (text format).
bool isTextFormat(const QString& numberFormat);
// True for date patterns such as "DD.MM.YY", "dd.mm.yyyy".
bool isDateFormat(const QString& numberFormat);

// The value a text becomes when put into a cell through Value (the caller has already turned a
// leading "=" into a formula where that applies): under "@" it stays text; a numeric text
// ("12", "-1,5", "1,5E3", "15%", "1 234") becomes a number; a date text under a date format
// becomes a date serial; anything else stays text ("1.5" too: the decimal separator is the
// comma). An empty text clears the cell.
Value fromInput(const QString& text, const QString& numberFormat);
// The value a text without a leading "=" becomes when put into a cell through Formula or
// FormulaR1C1: those take the formula notation, whose decimal separator is the point, so "2.5"
// is the number 2.5; otherwise as fromInput ("2,5" is 2.5 as well; "@" keeps text).
Value fromFormulaInput(const QString& text, const QString& numberFormat);

// The text the cell shows for a value under a number format ("General", "@", "0", "0.00",
// "#,##0", "0%", "DD.MM.YY", ...). Booleans show "ИСТИНА"/"ЛОЖЬ"; errors their text.
// General shows at most 11 characters as a cell of standard width does: 1/3 is "0,333333333",
// 123456789012 is "1,23457E+11". Texts show as they are unless the format has a text section.
QString displayText(const Value& value, const QString& numberFormat);

// Ascending sort order of cell values: numbers, then texts (ignoring case, the spreadsheet's
// text order), then booleans, then errors; empty cells always last. Returns <0, 0, >0.
int compareForSort(const Value& a, const Value& b);

// The spreadsheet's text order, used by sorting and by the comparison operators of formulas:
// letter case is ignored; blanks and punctuation come first, then digits, then Latin letters,
// then Cyrillic letters in alphabet order (Ё after Е); hyphens and apostrophes count only when
// the texts are otherwise equal ("coop" < "co-op" < "cooq"). Returns <0, 0, >0.
int compareText(const QString& a, const QString& b);

// Date serials of the 1900 date system (serial 1 is 1900-01-01; 60 is the phantom 1900-02-29).
// Months and days outside their range run over as in DATE (month 13 is January of the next
// year, day 0 the last day of the month before); a date outside 1900-01-00 to 9999-12-31 gives -1.
double dateToSerial(int year, int month, int day);
bool serialToDate(double serial, int* year, int* month, int* day);

// Conversions formulas make (Russian conventions as above).
// The number a formula reads from a text in arithmetic: a numeric text as fromInput accepts it,
// or a date text ("01.02.2024"); none otherwise ("1.5", "abc").
std::optional<double> textToNumber(const QString& text);
// A number turned into text by a formula (& and the text functions): 15 significant digits,
// decimal comma, scientific form below 1E-4 and from 1E15 ("1,5", "0,333333333333333", "1E+15").
QString numberToText(double number);
// "ИСТИНА" or "ЛОЖЬ", as the Russian spreadsheet shows and converts booleans.
QString booleanText(bool b);

}  // namespace xl::values
