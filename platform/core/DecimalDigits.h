#pragma once
// Doubles to decimal digits and back without the process locale. The C library's printf and
// strtod follow LC_NUMERIC, which the toolkit sets from the environment at start-up: under
// ru_RU.UTF-8 they write "2,5" and stop reading "2.5" at the point. Every conversion of the
// program that needs the digits of a double, or reads a number written in C notation, goes
// through these functions (std::to_chars / std::from_chars), so it gives the same result in
// every locale; the conventions of what users see (decimal comma, grouping) are applied on
// top of them by the callers.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

// The decimal form of a finite, non-zero magnitude rounded to `significant` (1 to 17)
// significant digits: exactly that many digits without a point (trailing zeros kept), and the
// power of ten of the first one. 2.675 with 15 gives "267500000000000" and 0; 0.05 with 3 gives
// "500" and -2.
struct SignificantDigits {
  QString digits;
  int exponent = 0;
};
SignificantDigits significantDigits(double magnitude, int significant);
// The double nearest to digits d1 d2 d3 ... read as d1.d2d3... x 10^exponent (any count of
// digits; none is zero).
double valueOf(const SignificantDigits& decimal);

// A whole text that is a number in C notation: an optional sign, digits with an optional point
// ("12", "-1.5", ".5", "5."), an optional exponent ("1.5e3", "2E-05"). None for anything else
// (blanks, a comma, "inf", "nan"). Past the range of a double the result is an infinity of the
// number's sign, below it a zero, as the C library's reading gives.
std::optional<double> readCNumber(QByteArrayView text);

}  // namespace platform
