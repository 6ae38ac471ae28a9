#pragma once
// Numbers as decimal digits, the one place where binary doubles become the decimal texts a
// spreadsheet shows. Every rounding works on the 15-significant-digit decimal form of a value
// (the digits Excel keeps), so 2.675 rounds as the decimal 2.675 a user typed and not as its
// binary neighbour 2.67499999...; a half rounds away from zero, as number formats and ROUND do.
//
// Internal to the spreadsheet engine (values and formula stages); not part of the contract.

#include <QString>

#include <optional>

namespace xl::values::detail {

// A non-negative decimal number: digits d1 d2 d3 ... with the value d1.d2d3... x 10^exponent.
// `digits` has no trailing zeros; an empty `digits` is zero.
struct Decimal {
  QString digits;
  int exponent = 0;
  bool isZero() const { return digits.isEmpty(); }
};

// The 15-significant-digit decimal form of |value| (finite values only).
Decimal toDecimal(double value);
// Rounded to `significant` digits (>= 1), a half away from zero.
Decimal roundSignificant(const Decimal& d, int significant);
// Rounded to `decimals` places after the point (may be negative: -2 rounds to hundreds).
Decimal roundDecimals(const Decimal& d, int decimals);
// The integer digits ("0" when below 1) and exactly `decimals` fraction digits of d.
void fixedParts(const Decimal& d, int decimals, QString* intPart, QString* fracPart);
double toDouble(const Decimal& d);

// |value| rounded to `decimals` places on its decimal form, sign kept (ROUND of the spreadsheet).
double roundHalfAway(double value, int decimals);

// The General display of a number in a cell: at most 11 characters (sign and comma included),
// decimal form for 1E-4 <= |x| < 1E11 rounded to what fits ("0,333333333"), scientific form
// otherwise ("1,23457E+11", "1E-05").
QString generalText(double value);
// A number as a formula converts it to text: 15 significant digits, decimal comma, scientific
// form only below 1E-4 or from 1E15 ("0,333333333333333", "1E+15").
QString formulaText(double value);
// A number as a formula literal prints: 15 significant digits, decimal point ("1.5", "1E+20").
QString literalText(double value);

// A typed number under Russian conventions: optional blanks around, a sign, digits optionally
// grouped by threes with a blank or U+00A0 ("1 234"), a decimal comma, an exponent ("1,5E3"),
// a trailing percent sign (divides by 100). "1.5" is not a number here (the decimal point is
// the comma). None when the text is not such a number.
std::optional<double> parseLocaleNumber(const QString& text);
// A number in formula notation: the same shapes with a decimal point and no grouping.
std::optional<double> parsePointNumber(const QString& text);

}  // namespace xl::values::detail
