// Date serials of the 1900 date system and the date texts a user types.
//
// The 1900 system counts 1900-01-01 as serial 1 and, like Lotus 1-2-3 before it, holds a day
// 1900-02-29 that never was (serial 60). So serials from 61 on are days since 1899-12-30, and
// serials 1 to 59 days since 1899-12-31.

#include "platform/spreadsheet/values/Dates.h"

#include <cmath>

#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::values {

namespace {

constexpr double kLastSerial = 2958465;  // 9999-12-31

// Days since 1970-01-01 of a proleptic Gregorian date; day and month may run over.
long long daysFromCivil(long long y, long long m, long long d) {
  y += (m - 1) >= 0 ? (m - 1) / 12 : -((12 - m) / 12);
  m = ((m - 1) % 12 + 12) % 12 + 1;
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + (d - 1);
}

void civilFromDays(long long z, int* y, int* m, int* d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

const long long kEpochLate = daysFromCivil(1899, 12, 30);
const long long kEpochEarly = daysFromCivil(1899, 12, 31);
const long long kMarch1900 = daysFromCivil(1900, 3, 1);

int daysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

bool readInt(const QString& s, qsizetype& i, int maxDigits, int* value, int* digits) {
  *value = 0;
  *digits = 0;
  while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9' && *digits < maxDigits) {
    *value = *value * 10 + (s.at(i).unicode() - u'0');
    ++*digits;
    ++i;
  }
  return *digits > 0;
}

}  // namespace

double dateToSerial(int year, int month, int day) {
  if (year == 1900 && month == 2 && day == 29) return 60;
  const long long days = daysFromCivil(year, month, day);
  const double serial = static_cast<double>(days >= kMarch1900 ? days - kEpochLate : days - kEpochEarly);
  return serial < 0 || serial > kLastSerial ? -1 : serial;
}

bool serialToDate(double serial, int* year, int* month, int* day) {
  if (!std::isfinite(serial) || serial < 0 || serial >= kLastSerial + 1) return false;
  const long long n = static_cast<long long>(std::floor(serial));
  int y = 1900, m = 1, d = 0;
  if (n == 60) {
    m = 2;
    d = 29;
  } else if (n > 0) {
    civilFromDays(n > 60 ? kEpochLate + n : kEpochEarly + n, &y, &m, &d);
  }
  if (year) *year = y;
  if (month) *month = m;
  if (day) *day = d;
  return true;
}

namespace detail {

std::optional<double> parseDateText(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  int day = 0, month = 0, year = 0, digits = 0, yearDigits = 0;
  if (!readInt(t, i, 2, &day, &digits)) return std::nullopt;
  if (i >= t.size()) return std::nullopt;
  const QChar sep = t.at(i);
  if (sep != u'.' && sep != u'/' && sep != u'-') return std::nullopt;
  ++i;
  if (!readInt(t, i, 2, &month, &digits)) return std::nullopt;
  if (i >= t.size() || t.at(i) != sep) return std::nullopt;
  ++i;
  if (!readInt(t, i, 4, &year, &yearDigits) || i != t.size()) return std::nullopt;
  if (yearDigits == 2) {
    year += year < 30 ? 2000 : 1900;  // two-digit years: 00-29 this century, 30-99 the last
  } else if (yearDigits != 4) {
    return std::nullopt;
  }
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const bool phantomLeapDay = year == 1900 && month == 2 && day == 29;
  if (day > daysInMonth(year, month) && !phantomLeapDay) return std::nullopt;
  return dateToSerial(year, month, day);
}

}  // namespace detail

}  // namespace xl::values
