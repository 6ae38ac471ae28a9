#include "platform/spreadsheet/values/NumberFormat.h"

#include <QHash>

#include <cmath>

#include "platform/spreadsheet/values/NumberText.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::values::detail {

namespace {

using Tok = NumberFormat::Tok;
using Item = NumberFormat::Item;
using Section = NumberFormat::Section;

const QChar kGroupSeparator(0x00A0);
const QString kOverflow = QStringLiteral("########");

bool isDigitTok(Tok t) { return t == Tok::Digit0 || t == Tok::DigitHash || t == Tok::DigitQ; }
bool isDateTok(Tok t) { return t >= Tok::Day && t <= Tok::Second; }

void addLiteral(Section& s, const QString& text) {
  if (!s.items.empty() && s.items.back().tok == Tok::Literal) {
    s.items.back().text += text;
  } else {
    s.items.push_back(Item{Tok::Literal, 1, text});
  }
}

// Splits a code at ";" outside quotes, brackets and escapes.
QStringList splitSections(const QString& code) {
  QStringList out;
  QString cur;
  bool quoted = false, bracket = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code.at(i);
    if (quoted) {
      quoted = c != u'"';
    } else if (bracket) {
      bracket = c != u']';
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u'[') {
      bracket = true;
    } else if (c == u'\\' && i + 1 < code.size()) {
      cur += c;
      cur += code.at(++i);
      continue;
    } else if (c == u';') {
      out << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  out << cur;
  return out;
}

Section parseSection(const QString& s) {
  Section sec;
  const qsizetype n = s.size();
  qsizetype i = 0;
  auto lastIsDigit = [&sec] { return !sec.items.empty() && isDigitTok(sec.items.back().tok); };
  while (i < n) {
    const QChar c = s.at(i);
    const char16_t u = c.toLower().unicode();
    if (c == u'"') {
      qsizetype j = s.indexOf(u'"', i + 1);
      if (j < 0) j = n;
      addLiteral(sec, s.mid(i + 1, j - i - 1));
      i = j + 1;
    } else if (c == u'\\') {
      if (i + 1 < n) addLiteral(sec, s.mid(i + 1, 1));
      i += 2;
    } else if (c == u'_') {
      addLiteral(sec, QStringLiteral(" "));
      i += 2;
    } else if (c == u'*') {
      i += 2;
    } else if (c == u'[') {
      qsizetype j = s.indexOf(u']', i);
      if (j < 0) j = n;
      const QString inside = s.mid(i + 1, j - i - 1);
      if (inside.startsWith(u'$')) addLiteral(sec, inside.mid(1).section(u'-', 0, 0));
      i = j + 1;
    } else if (c == u'0' || c == u'#' || c == u'?') {
      sec.items.push_back(Item{c == u'0' ? Tok::Digit0 : c == u'#' ? Tok::DigitHash : Tok::DigitQ, 1, {}});
      ++i;
    } else if (c == u'.') {
      sec.items.push_back(Item{Tok::Point, 1, {}});
      ++i;
    } else if (c == u',') {
      const bool digitNext = i + 1 < n && (s.at(i + 1) == u'0' || s.at(i + 1) == u'#' || s.at(i + 1) == u'?');
      if (lastIsDigit() && digitNext) {
        sec.group = true;
      } else if (lastIsDigit()) {
        ++sec.scale;
      } else {
        addLiteral(sec, QStringLiteral(","));
      }
      ++i;
    } else if (c == u'%') {
      sec.items.push_back(Item{Tok::Percent, 1, {}});
      ++sec.percents;
      ++i;
    } else if (u == u'e' && i + 1 < n && (s.at(i + 1) == u'+' || s.at(i + 1) == u'-')) {
      sec.items.push_back(Item{Tok::Exponent, 1, s.mid(i + 1, 1)});
      i += 2;
    } else if (u == u'd' || u == u'm' || u == u'y' || u == u'h' || u == u's') {
      qsizetype j = i;
      while (j < n && s.at(j).toLower().unicode() == u) ++j;
      const Tok t = u == u'd'   ? Tok::Day
                    : u == u'm' ? Tok::Month
                    : u == u'y' ? Tok::Year
                    : u == u'h' ? Tok::Hour
                                : Tok::Second;
      sec.items.push_back(Item{t, static_cast<int>(j - i), {}});
      i = j;
    } else if (u == u'g' && s.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
      sec.items.push_back(Item{Tok::General, 1, {}});
      i += 7;
    } else if (c == u'@') {
      sec.items.push_back(Item{Tok::Text, 1, {}});
      ++i;
    } else {
      addLiteral(sec, QString(c));
      ++i;
    }
  }
  // "m" after an hour or before a second is minutes.
  Tok previousDate = Tok::Literal;
  for (size_t k = 0; k < sec.items.size(); ++k) {
    Item& it = sec.items[k];
    if (!isDateTok(it.tok)) continue;
    if (it.tok == Tok::Month) {
      bool beforeSecond = false;
      for (size_t j = k + 1; j < sec.items.size(); ++j) {
        if (!isDateTok(sec.items[j].tok)) continue;
        beforeSecond = sec.items[j].tok == Tok::Second;
        break;
      }
      if (previousDate == Tok::Hour || beforeSecond) it.tok = Tok::Minute;
    }
    previousDate = it.tok;
  }
  for (Item& it : sec.items) {
    sec.isDate |= isDateTok(it.tok);
    sec.hasDigits |= isDigitTok(it.tok);
    sec.isGeneral |= it.tok == Tok::General;
    sec.hasText |= it.tok == Tok::Text;
  }
  if (sec.isDate) {
    for (Item& it : sec.items) {
      if (it.tok == Tok::Point) it = Item{Tok::Literal, 1, QStringLiteral(".")};
    }
  }
  return sec;
}

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

}  // namespace

std::shared_ptr<const NumberFormat> NumberFormat::get(const QString& code) {
  thread_local QHash<QString, std::shared_ptr<const NumberFormat>> cache;
  auto it = cache.constFind(code);
  if (it != cache.constEnd()) return it.value();
  if (cache.size() > 512) cache.clear();
  auto parsed = std::make_shared<const NumberFormat>(code);
  cache.insert(code, parsed);
  return parsed;
}

NumberFormat::NumberFormat(const QString& code) {
  const QString trimmed = code.trimmed();
  if (trimmed.isEmpty() || trimmed.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ||
      trimmed.compare(QStringLiteral("Основной"), Qt::CaseInsensitive) == 0) {
    Section general;
    general.items.push_back(Item{Tok::General, 1, {}});
    general.isGeneral = true;
    m_sections.push_back(general);
    return;
  }
  for (const QString& part : splitSections(code)) m_sections.push_back(parseSection(part));
}

bool NumberFormat::isDate() const { return !m_sections.empty() && m_sections.front().isDate; }

bool NumberFormat::isText() const {
  if (m_sections.size() != 1) return false;
  const Section& s = m_sections.front();
  return s.items.size() == 1 && s.items.front().tok == Tok::Text;
}

QString NumberFormat::format(const Value& value) const {
  switch (value.type()) {
    case Value::Type::Empty:
      return QString();
    case Value::Type::Text:
      if (m_sections.size() >= 4) return renderText(m_sections[3], value.text());
      if (m_sections.front().hasText) return renderText(m_sections.front(), value.text());
      return value.text();
    case Value::Type::Boolean:
      return booleanText(value.boolean());
    case Value::Type::Error:
      return errorText(value.error());
    case Value::Type::Number:
      return formatNumber(value.number());
  }
  return QString();
}

QString NumberFormat::formatNumber(double v) const {
  if (!std::isfinite(v)) return errorText(ErrorValue::Num);
  const size_t count = qMin<size_t>(m_sections.size(), 3);
  const Section* s = &m_sections.front();
  bool sign = true;
  if (count == 2 && v < 0) {
    s = &m_sections[1];
    sign = false;
  } else if (count == 3) {
    if (v < 0) {
      s = &m_sections[1];
      sign = false;
    } else if (v == 0) {
      s = &m_sections[2];
    }
  }
  if (s->isDate) return renderDate(*s, v);
  if (s->hasText && !s->hasDigits && !s->isGeneral) return generalText(v);
  return renderNumber(*s, sign ? v : std::fabs(v), sign);
}

QString NumberFormat::renderNumber(const Section& s, double v, bool sign) const {
  const bool negative = sign && v < 0;
  double a = std::fabs(v);
  QString out;
  if (s.isGeneral && !s.hasDigits) {
    // The sign goes with the number, which then has one character less to fill.
    for (const Item& it : s.items) {
      if (it.tok == Tok::General) out += generalText(negative ? -a : a);
      if (it.tok == Tok::Literal) out += it.text;
    }
    return out;
  }
  for (int k = 0; k < s.percents; ++k) a *= 100;
  for (int k = 0; k < s.scale; ++k) a /= 1000;

  // Placeholders of the integer part, the fraction and the exponent.
  std::vector<Tok> intTok, fracTok;
  int expZeros = 0;
  bool hasExponent = false, pastPoint = false;
  for (const Item& it : s.items) {
    if (it.tok == Tok::Exponent) hasExponent = true;
    if (it.tok == Tok::Point && !hasExponent) pastPoint = true;
    if (!isDigitTok(it.tok)) continue;
    if (hasExponent) {
      if (it.tok == Tok::Digit0) ++expZeros;
    } else {
      (pastPoint ? fracTok : intTok).push_back(it.tok);
    }
  }
  const int decimals = static_cast<int>(fracTok.size());

  QString ip, fp;
  int exponent = 0;
  if (hasExponent) {
    const int intPlaces = qMax<int>(1, static_cast<int>(intTok.size()));
    Decimal d = toDecimal(a);
    if (!d.isZero()) {
      exponent = d.exponent - (intPlaces - 1);
      Decimal m{d.digits, intPlaces - 1};
      m = roundDecimals(m, decimals);
      if (m.exponent > intPlaces - 1) {  // rounding carried into a new digit: 9,99E+00 -> 1,00E+01
        m.exponent -= 1;
        exponent += 1;
      }
      d = m;
    }
    fixedParts(d, decimals, &ip, &fp);
  } else {
    fixedParts(roundDecimals(toDecimal(a), decimals), decimals, &ip, &fp);
  }

  // Integer digits: "0" placeholders force digits, "?" blanks, "#" nothing.
  int zeros = 0, fill = 0;
  for (size_t k = 0; k < intTok.size(); ++k) {
    const int fromHere = static_cast<int>(intTok.size() - k);
    if (intTok[k] == Tok::Digit0) zeros = qMax(zeros, fromHere);
    if (intTok[k] != Tok::DigitHash) fill = qMax(fill, fromHere);
  }
  if (ip == u"0") ip.clear();
  while (ip.size() < zeros) ip.prepend(u'0');
  if (s.group && !hasExponent && ip.size() > 3) {
    for (qsizetype k = ip.size() - 3; k > 0; k -= 3) ip.insert(k, kGroupSeparator);
  }
  while (ip.size() < fill) ip.prepend(u' ');

  // Fraction digits: trailing zeros under "#" vanish, under "?" become blanks.
  QStringList fracShown;
  for (int k = 0; k < decimals; ++k) fracShown << QString(fp.at(k));
  for (int k = decimals - 1; k >= 0 && fracTok[k] != Tok::Digit0 && fp.at(k) == u'0'; --k)
    fracShown[k] = fracTok[k] == Tok::DigitQ ? QStringLiteral(" ") : QString();

  bool intDone = false, seenPoint = false, seenExp = false, expDone = false;
  int fracIndex = 0;
  for (const Item& it : s.items) {
    switch (it.tok) {
      case Tok::Literal:
        out += it.text;
        break;
      case Tok::Digit0:
      case Tok::DigitHash:
      case Tok::DigitQ:
        if (seenExp) {
          if (!expDone) out += QString::number(std::abs(exponent)).rightJustified(expZeros, u'0');
          expDone = true;
        } else if (seenPoint) {
          out += fracShown.value(fracIndex++);
        } else if (!intDone) {
          out += ip;
          intDone = true;
        }
        break;
      case Tok::Point:
        if (seenExp || seenPoint) break;
        if (!intDone) out += ip;
        intDone = true;
        seenPoint = true;
        out += u',';
        break;
      case Tok::Percent:
        out += u'%';
        break;
      case Tok::Exponent:
        if (!intDone) out += ip;
        intDone = seenExp = true;
        out += u'E';
        if (exponent < 0) {
          out += u'-';
        } else if (it.text == u"+") {
          out += u'+';
        }
        break;
      default:
        break;
    }
  }
  return negative ? u'-' + out : out;
}

QString NumberFormat::renderDate(const Section& s, double serial) const {
  int y = 0, m = 0, d = 0;
  long long seconds = std::llround((serial - std::floor(serial)) * 86400.0);
  double day = std::floor(serial);
  if (seconds >= 86400) {
    seconds -= 86400;
    day += 1;
  }
  if (!serialToDate(day, &y, &m, &d)) return kOverflow;
  const int hour = static_cast<int>(seconds / 3600);
  const int minute = static_cast<int>(seconds / 60 % 60);
  const int second = static_cast<int>(seconds % 60);
  QString out;
  for (const Item& it : s.items) {
    switch (it.tok) {
      case Tok::Day:
        out += it.len == 1 ? QString::number(d) : twoDigits(d);
        break;
      case Tok::Month:
        out += it.len == 1 ? QString::number(m) : twoDigits(m);
        break;
      case Tok::Year:
        out += it.len <= 2 ? twoDigits(y % 100) : QString::number(y);
        break;
      case Tok::Hour:
        out += it.len == 1 ? QString::number(hour) : twoDigits(hour);
        break;
      case Tok::Minute:
        out += it.len == 1 ? QString::number(minute) : twoDigits(minute);
        break;
      case Tok::Second:
        out += it.len == 1 ? QString::number(second) : twoDigits(second);
        break;
      case Tok::Literal:
        out += it.text;
        break;
      default:
        break;
    }
  }
  return out;
}

QString NumberFormat::renderText(const Section& s, const QString& text) const {
  QString out;
  for (const Item& it : s.items) {
    if (it.tok == Tok::Text) out += text;
    if (it.tok == Tok::Literal) out += it.text;
  }
  return out;
}

}  // namespace xl::values::detail
