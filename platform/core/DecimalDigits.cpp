#include "platform/core/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The shape of a C-notation number, read once to check the whole text and to tell, for a
// number out of a double's range, whether it is too large or too small.
struct CNumberShape {
  bool valid = false;
  bool negative = false;
  bool nonZero = false;
  long long magnitude = 0;  // power of ten of the first non-zero digit, plus one
};

CNumberShape shapeOf(QByteArrayView text) {
  CNumberShape shape;
  qsizetype i = 0;
  const qsizetype n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) shape.negative = text[i++] == '-';
  long long intDigits = 0, leadingFractionZeros = 0;
  int mantissaDigits = 0;
  for (; i < n && isDigit(text[i]); ++i, ++mantissaDigits) {
    if (shape.nonZero || text[i] != '0') {
      shape.nonZero = true;
      ++intDigits;
    }
  }
  if (i < n && text[i] == '.') {
    for (++i; i < n && isDigit(text[i]); ++i, ++mantissaDigits) {
      if (!shape.nonZero && text[i] == '0')
        ++leadingFractionZeros;
      else
        shape.nonZero = true;
    }
  }
  if (mantissaDigits == 0) return shape;
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == n || !isDigit(text[i])) return shape;
    for (; i < n && isDigit(text[i]); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
    if (negativeExponent) exponent = -exponent;
  }
  shape.valid = i == n;
  shape.magnitude = (intDigits > 0 ? intDigits : -leadingFractionZeros) + exponent;
  return shape;
}

}  // namespace

SignificantDigits significantDigits(double magnitude, int significant) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(magnitude),
                                     std::chars_format::scientific, significant - 1);
  // buffer: "d.ddde+XX" (no point when one digit is asked for)
  SignificantDigits out;
  const char* p = buffer;
  for (; p < written.ptr && *p != 'e'; ++p)
    if (*p != '.') out.digits.append(QLatin1Char(*p));
  if (p < written.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, out.exponent);
  return out;
}

double valueOf(const SignificantDigits& decimal) {
  if (decimal.digits.isEmpty()) return 0;
  const QByteArray text =
      (decimal.digits.left(1) + u'.' + decimal.digits.mid(1) + u'e' + QString::number(decimal.exponent))
          .toLatin1();
  return readCNumber(text).value_or(0);
}

std::optional<double> readCNumber(QByteArrayView text) {
  const CNumberShape shape = shapeOf(text);
  if (!shape.valid) return std::nullopt;
  const char* first = text.data() + (text.startsWith('+') ? 1 : 0);
  double value = 0;
  const auto read = std::from_chars(first, text.data() + text.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    value = shape.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return shape.negative ? -value : value;
  }
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace platform
