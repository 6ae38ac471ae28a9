#include "platform/spreadsheet/values/NumberText.h"

#include <cmath>

#include "platform/core/DecimalDigits.h"

namespace xl::values::detail {

namespace {

constexpr int kGeneralWidth = 11;

QString exponentText(int exponent) {
  QString e = QString::number(std::abs(exponent));
  if (e.size() < 2) e.prepend(u'0');
  return (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + e;
}

// Mantissa "d" or "d,ddd" (decimal separator `point`) of a rounded decimal.
QString mantissaText(const Decimal& d, QChar point) {
  if (d.digits.size() <= 1) return d.digits.isEmpty() ? QStringLiteral("0") : d.digits;
  return d.digits.left(1) + point + d.digits.mid(1);
}

// Decimal text with trailing zeros of the fraction removed.
QString plainText(const Decimal& d, int decimals, QChar point) {
  QString intPart, fracPart;
  fixedParts(d, decimals, &intPart, &fracPart);
  while (fracPart.endsWith(u'0')) fracPart.chop(1);
  return fracPart.isEmpty() ? intPart : intPart + point + fracPart;
}

// Scientific text whose mantissa keeps at most `significant` digits.
QString scientificText(const Decimal& d, int significant, QChar point) {
  const Decimal r = roundSignificant(d, qMax(1, significant));
  return mantissaText(r, point) + exponentText(r.exponent);
}

// Reads an unsigned mantissa/exponent number at text[i]: digits (grouped when `groups`), an
// optional `point` and fraction, an optional exponent. Appends a C-locale form to `out`.
bool readUnsigned(const QString& text, qsizetype& i, QChar point, bool groups, QByteArray* out) {
  const qsizetype n = text.size();
  int intDigits = 0, fracDigits = 0;
  int groupLen = -1;  // digits since the last group separator; -1 before any separator
  while (i < n) {
    const QChar c = text.at(i);
    if (c >= u'0' && c <= u'9') {
      out->append(static_cast<char>(c.unicode()));
      ++intDigits;
      if (groupLen >= 0) ++groupLen;
      ++i;
    } else if (groups && (c == u' ' || c == QChar(0x00A0)) && intDigits > 0 && i + 1 < n &&
               text.at(i + 1).isDigit()) {
      // A separator must follow 1-3 leading digits or a full group of three.
      if (groupLen < 0 ? intDigits > 3 : groupLen != 3) return false;
      groupLen = 0;
      ++i;
    } else {
      break;
    }
  }
  if (groupLen >= 0 && groupLen != 3) return false;
  if (i < n && text.at(i) == point) {
    out->append('.');
    ++i;
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
      out->append(static_cast<char>(text.at(i).unicode()));
      ++fracDigits;
      ++i;
    }
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
    qsizetype j = i + 1;
    QByteArray exp("e");
    if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
      exp.append(static_cast<char>(text.at(j++).unicode()));
    int expDigits = 0;
    while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9') {
      exp.append(static_cast<char>(text.at(j++).unicode()));
      ++expDigits;
    }
    if (expDigits == 0) return false;
    out->append(exp);
    i = j;
  }
  return true;
}

bool isBlank(QChar c) { return c == u' ' || c == QChar(0x00A0); }

std::optional<double> parseNumber(const QString& text, QChar point, bool groups) {
  qsizetype i = 0, n = text.size();
  while (i < n && isBlank(text.at(i))) ++i;
  while (n > i && isBlank(text.at(n - 1))) --n;
  if (i >= n) return std::nullopt;
  const QString t = text.mid(i, n - i);
  qsizetype p = 0;
  QByteArray c;
  if (t.at(0) == u'+' || t.at(0) == u'-') c.append(static_cast<char>(t.at(p++).unicode()));
  if (!readUnsigned(t, p, point, groups, &c)) return std::nullopt;
  bool percent = false;
  while (p < t.size() && isBlank(t.at(p))) ++p;
  if (p < t.size() && t.at(p) == u'%') {
    percent = true;
    ++p;
  }
  if (p != t.size()) return std::nullopt;
  const std::optional<double> read = platform::readCNumber(c);
  if (!read || !std::isfinite(*read)) return std::nullopt;
  double v = *read;
  if (percent) v /= 100.0;
  return v == 0 ? 0.0 : v;  // no negative zero
}

}  // namespace

Decimal toDecimal(double value) {
  Decimal d;
  if (value == 0 || !std::isfinite(value)) return d;
  const platform::SignificantDigits s = platform::significantDigits(value, 15);
  d.digits = s.digits;
  d.exponent = s.exponent;
  while (d.digits.endsWith(u'0')) d.digits.chop(1);
  return d;
}

Decimal roundSignificant(const Decimal& d, int significant) {
  if (d.digits.size() <= significant) return d;
  Decimal r{d.digits.left(significant), d.exponent};
  if (d.digits.at(significant) >= u'5') {
    qsizetype i = r.digits.size() - 1;
    while (i >= 0 && r.digits.at(i) == u'9') --i;
    if (i < 0) {
      r.digits = QStringLiteral("1");
      r.exponent += 1;
    } else {
      r.digits[i] = QChar(r.digits.at(i).unicode() + 1);
      r.digits.truncate(i + 1);
    }
  }
  while (r.digits.endsWith(u'0')) r.digits.chop(1);
  return r;
}

Decimal roundDecimals(const Decimal& d, int decimals) {
  if (d.isZero()) return d;
  const int keep = d.exponent + 1 + decimals;  // significant digits kept
  if (keep > 0) return roundSignificant(d, keep);
  if (keep == 0 && d.digits.at(0) >= u'5') return Decimal{QStringLiteral("1"), d.exponent + 1};
  return Decimal{};
}

void fixedParts(const Decimal& d, int decimals, QString* intPart, QString* fracPart) {
  intPart->clear();
  fracPart->clear();
  if (d.isZero()) {
    *intPart = QStringLiteral("0");
    *fracPart = QString(qMax(decimals, 0), u'0');
    return;
  }
  auto digitAt = [&d](int power) -> QChar {  // the digit of 10^power
    const int index = d.exponent - power;
    return index >= 0 && index < d.digits.size() ? d.digits.at(index) : QChar(u'0');
  };
  if (d.exponent < 0) {
    *intPart = QStringLiteral("0");
  } else {
    intPart->reserve(d.exponent + 1);
    for (int p = d.exponent; p >= 0; --p) intPart->append(digitAt(p));
  }
  for (int k = 1; k <= decimals; ++k) fracPart->append(digitAt(-k));
}

double toDouble(const Decimal& d) {
  return platform::valueOf(platform::SignificantDigits{d.digits, d.exponent});
}

double roundHalfAway(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return value;
  const double r = toDouble(roundDecimals(toDecimal(value), decimals));
  return value < 0 ? -r : r;
}

QString generalText(double value) {
  if (!std::isfinite(value)) return QStringLiteral("#NUM!");
  if (value == 0) return QStringLiteral("0");
  const bool negative = value < 0;
  const int width = kGeneralWidth - (negative ? 1 : 0);
  const Decimal d = toDecimal(value);
  QString body;
  auto scientific = [&]() {
    const int expLen = std::abs(d.exponent) >= 100 ? 5 : 4;
    // "d,ddd" takes 2 + decimals characters; a lone digit takes 1.
    return scientificText(d, qMax(1, width - expLen - 1), u',');
  };
  if (d.exponent >= width || d.exponent < -4) {
    body = scientific();
  } else {
    const int intDigits = qMax(d.exponent + 1, 1);
    const int decimals = qMax(0, width - intDigits - 1);
    const Decimal r = roundDecimals(d, decimals);
    body = r.exponent >= width ? scientific() : plainText(r, decimals, u',');
  }
  return negative ? u'-' + body : body;
}

QString formulaText(double value) {
  if (!std::isfinite(value)) return QStringLiteral("#NUM!");
  if (value == 0) return QStringLiteral("0");
  const Decimal d = toDecimal(value);
  const QString body = (d.exponent >= 15 || d.exponent < -4) ? scientificText(d, 15, u',')
                                                             : plainText(d, qMax(0, 14 - d.exponent), u',');
  return value < 0 ? u'-' + body : body;
}

QString literalText(double value) {
  if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
  const Decimal d = toDecimal(value);
  const QString body = (d.exponent >= 15 || d.exponent < -9) ? scientificText(d, 15, u'.')
                                                             : plainText(d, qMax(0, 14 - d.exponent), u'.');
  return value < 0 ? u'-' + body : body;
}

std::optional<double> parseLocaleNumber(const QString& text) { return parseNumber(text, u',', true); }

std::optional<double> parsePointNumber(const QString& text) { return parseNumber(text, u'.', false); }

}  // namespace xl::values::detail
