#include "frame/vb/Number.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "platform/core/DecimalDigits.h"
#include "platform/core/Error.h"

namespace vb {

namespace {

const QString kTypeMismatch = QStringLiteral("Несоответствие типа");
const QString kOverflow = QStringLiteral("Переполнение");

enum class Half { Even, AwayFromZero };

// A non-negative decimal number as a digit string and the count of its integer digits:
// digits "12345", intDigits 2 is 12.345; intDigits may be negative (leading zeros after the point).
struct Decimal {
  QString digits;
  int intDigits = 0;
};

Decimal toDecimal(double magnitude, int significant) {
  const platform::SignificantDigits s = platform::significantDigits(magnitude, significant);
  return Decimal{s.digits, s.exponent + 1};
}

// Rounds to `decimals` places; the result's digits hold exactly intDigits + decimals digits
// (at least one when the integer part is zero).
Decimal roundDecimal(const Decimal& in, int decimals, Half half) {
  const int keep = in.intDigits + decimals;
  if (keep < 0) return Decimal{QString(), in.intDigits};
  QString kept = in.digits.left(keep);
  while (kept.size() < keep) kept.append(u'0');
  const QString rest = in.digits.mid(keep);
  bool up = false;
  if (!rest.isEmpty()) {
    const int first = rest.at(0).digitValue();
    const bool restNonZero = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (first > 5 || (first == 5 && restNonZero)) {
      up = true;
    } else if (first == 5) {
      if (half == Half::AwayFromZero) {
        up = true;
      } else {
        const int last = kept.isEmpty() ? 0 : kept.back().digitValue();
        up = (last % 2) == 1;
      }
    }
  }
  Decimal out{kept, in.intDigits};
  if (up) {
    qsizetype i = out.digits.size() - 1;
    while (i >= 0 && out.digits.at(i) == u'9') {
      out.digits[i] = u'0';
      --i;
    }
    if (i >= 0) {
      out.digits[i] = QChar(u'0' + out.digits.at(i).digitValue() + 1);
    } else {
      out.digits.prepend(u'1');
      out.intDigits += 1;
    }
  }
  return out;
}

// Integer and fraction parts of a rounded decimal as digit texts ("0" for an empty integer part).
void splitParts(const Decimal& d, int decimals, QString* intPart, QString* fracPart) {
  QString all = d.digits;
  int intDigits = d.intDigits;
  if (intDigits < 0) {
    all.prepend(QString(-intDigits, u'0'));
    intDigits = 0;
  }
  while (all.size() < intDigits + decimals) all.append(u'0');
  *intPart = all.left(intDigits);
  *fracPart = all.mid(intDigits, decimals);
  while (intPart->size() > 1 && intPart->at(0) == u'0') intPart->remove(0, 1);
  if (intPart->isEmpty()) *intPart = QStringLiteral("0");
}

double roundTo(double value, int digits, Half half) {
  if (!std::isfinite(value) || value == 0) return value;
  // A whole number of at most 15 digits is its own rounding to 0 or more decimals.
  if (digits >= 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) return value;
  const Decimal r = roundDecimal(toDecimal(std::fabs(value), 15), digits, half);
  QString intPart, fracPart;
  splitParts(r, qMax(digits, 0), &intPart, &fracPart);
  QString text = intPart;
  if (!fracPart.isEmpty()) text += u'.' + fracPart;
  double out = text.toDouble();
  if (digits < 0) out = std::round(out);  // the kept digits already carry the scale
  return value < 0 ? -out : out;
}

double checkedInteger(double value, double lo, double hi) {
  if (!std::isfinite(value)) throw platform::Error(kOverflow, 6);
  const double r = roundTo(value, 0, Half::Even);
  if (r < lo || r > hi) throw platform::Error(kOverflow, 6);
  return r;
}

// "1,5E+20", "1E-05": the mantissa without trailing zeros, the exponent of at least two digits.
QString withExponent(double magnitude, int significant) {
  const platform::SignificantDigits s = platform::significantDigits(magnitude, significant);
  QString fraction = s.digits.mid(1);
  while (fraction.endsWith(u'0')) fraction.chop(1);
  const QString mantissa = fraction.isEmpty() ? s.digits.left(1) : s.digits.left(1) + u',' + fraction;
  return mantissa + (s.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
         QString::number(std::abs(s.exponent)).rightJustified(2, u'0');
}

QString toText(double value, int significant) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (value == 0) return QStringLiteral("0");
  const double mag = std::fabs(value);
  const Decimal d = toDecimal(mag, significant);
  QString body;
  // Exponent form below 1E-4, or when the integer part needs more digits than are significant.
  if (d.intDigits > significant || d.intDigits < -3) {
    body = withExponent(mag, significant);
  } else {
    QString intPart, fracPart;
    splitParts(d, qMax(0, significant - d.intDigits), &intPart, &fracPart);
    while (fracPart.endsWith(u'0')) fracPart.chop(1);
    body = fracPart.isEmpty() ? intPart : intPart + u',' + fracPart;
  }
  return value < 0 ? u'-' + body : body;
}

}  // namespace

double Round(double value, int digits) { return roundTo(value, digits, Half::Even); }

qint32 CLng(double value) {
  return static_cast<qint32>(
      checkedInteger(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint16 CInt(double value) {
  return static_cast<qint16>(
      checkedInteger(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

double CDbl(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
  if (!re.match(t).hasMatch()) throw platform::Error(kTypeMismatch, 13);
  QString c = t;
  c.replace(u',', u'.');
  bool ok = false;
  const double v = c.toDouble(&ok);
  if (!ok || !std::isfinite(v)) throw platform::Error(kOverflow, 6);
  return v;
}

qint32 CLng(const QString& text) { return CLng(CDbl(text)); }

bool IsNumeric(const QString& text) {
  try {
    CDbl(text);
    return true;
  } catch (const platform::Error&) {
    return false;
  }
}

QString CStrDbl(double value) { return toText(value, 15); }
QString CStrSng(float value) { return toText(static_cast<double>(value), 7); }
QString CStrLng(qint64 value) { return QString::number(value); }

QString CStrDblFixed(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (value == 0 || !std::isfinite(value)) return value == 0 ? QStringLiteral("0") : CStrDbl(value);
  const Decimal d = toDecimal(std::fabs(value), 15);
  QString intPart, fracPart;
  splitParts(d, qMax(0, 15 - d.intDigits), &intPart, &fracPart);
  while (fracPart.endsWith(u'0')) fracPart.chop(1);
  const QString body = fracPart.isEmpty() ? intPart : intPart + u',' + fracPart;
  return value < 0 ? u'-' + body : body;
}

double CDblSng(float value) {
  if (!std::isfinite(value) || value == 0) return static_cast<double>(value);
  const double magnitude = platform::valueOf(platform::significantDigits(value, 7));
  return value < 0 ? -magnitude : magnitude;
}

QString Format(double value, const QString& pattern) {
  const qsizetype point = pattern.indexOf(u'.');
  const QString intPat = point < 0 ? pattern : pattern.left(point);
  const QString fracPat = point < 0 ? QString() : pattern.mid(point + 1);
  const bool group = intPat.contains(u',');
  const int minInt = static_cast<int>(intPat.count(u'0'));
  const int required = static_cast<int>(fracPat.count(u'0'));
  const int decimals = required + static_cast<int>(fracPat.count(u'#'));

  QString intPart = QStringLiteral("0"), fracPart = QString(decimals, u'0');
  if (value != 0 && std::isfinite(value)) {
    const Decimal r = roundDecimal(toDecimal(std::fabs(value), 15), decimals, Half::AwayFromZero);
    splitParts(r, decimals, &intPart, &fracPart);
  }
  while (fracPart.size() > required && fracPart.endsWith(u'0')) fracPart.chop(1);
  if (intPart == u"0" && minInt == 0) intPart.clear();
  while (intPart.size() < minInt) intPart.prepend(u'0');
  if (group && intPart.size() > 3) {
    for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QChar(0x00A0));
  }
  QString out = fracPart.isEmpty() ? intPart : intPart + u',' + fracPart;
  const bool allZero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
  if (value < 0 && !allZero) out.prepend(u'-');
  return out;
}

double NumericPrefix(const QString& text, bool* ok) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i) == u' ') ++i;
  QString num;
  if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) num += text.at(i++);
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c >= u'0' && c <= u'9') {
      num += c;
      digits = true;
    } else if ((c == u'.' || c == u',') && !point) {
      num += u'.';
      point = true;
    } else {
      break;
    }
  }
  if (ok) *ok = digits;
  if (!digits) return 0;
  return num.toDouble();
}

}  // namespace vb
