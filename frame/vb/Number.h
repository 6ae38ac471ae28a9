#pragma once
// Numbers as the classic runtime converts them, under the user's locale fixed to Russian
// conventions whatever LANG says: decimal comma, no grouping in plain conversions, U+00A0 as
// the thousands separator of a "#,##0" display pattern.
//
// Rounding happens on the decimal form of a value (15 significant digits for double, as the
// runtime prints it), so 2.675 rounds as the decimal 2.675 a user typed, not as its binary
// neighbour 2.67499999...:
//   - Round, CLng and CInt go to the nearest value, a half to the even neighbour;
//   - display patterns (Format) go a half away from zero.
// A failed conversion throws platform::Error with the classic number (13 type mismatch,
// 6 overflow).

#include <QString>

namespace vb {

double Round(double value, int digits = 0);
qint32 CLng(double value);
qint16 CInt(double value);
// Text to number by the locale's rules: optional blanks, sign, digits, a decimal comma, an
// exponent ("1,5E3"). Anything else (an empty text, a letter, a decimal point) is a type mismatch.
double CDbl(const QString& text);
qint32 CLng(const QString& text);
bool IsNumeric(const QString& text);

// Number to text: 15 significant digits for double, 7 for single, exponent form only where the
// runtime uses it (below 1E-4 or from 1E15 / 1E7 up): 0.1f gives "0,1", 1e-5 gives "1E-05".
QString CStrDbl(double value);
QString CStrSng(float value);
QString CStrLng(qint64 value);
// 15 significant digits like CStrDbl, but never in exponent form: 1e-10 gives "0,0000000001",
// 1e20 gives "100000000000000000000". Keys and texts that must compare digit by digit use it.
QString CStrDblFixed(double value);
// The value of a single as the decimal the runtime shows for it (7 significant digits), so that
// 0.1f reads 0.1 and not 0.100000001490116; display patterns of singles round this value.
double CDblSng(float value);

// A display pattern of the forms "0", "00", "0.0", "0.00", "0.000", "0.0#", "#,##0", "#,##0.00":
// zeros are required digits, "#" optional ones, "," in the integer part groups by thousands.
QString Format(double value, const QString& pattern);

// The numeric prefix of a text: leading blanks, an optional sign, digits, "." or "," as the
// decimal point, digits; the rest is ignored. No digits at all gives 0 and `*ok` false.
double NumericPrefix(const QString& text, bool* ok = nullptr);

}  // namespace vb
