// Change-notice numbers: built from their parts (EcoByParts) and taken apart (EcoCode ...).
//
// The forms of a number, by its code:
//   "АБВГ.12Д-45"        a code of four capitals, a point, one or two digits and one or two
//                        capitals; then "-" and the number
//   "12.7.4/10"          a code of two characters; then "." and the number
//   "АБВГ.123.2/3-23"    a code of four capitals, optionally a point and up to three digits; then
//                        "." and the number, and only this form carries "-" and the year
// then the kit fraction ".n/count" when the count sorts after "1", "-Ж", the suffix (ПИ, ДПИ, ДИ)
// and the restricted-use mark ДСП. Patterns use the text-pattern notation (vb::Like); "[А-Я]"
// leaves out Ё, as its code does.

#include "attributes/clsAttrECO.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

namespace {

const QString kCap = QStringLiteral("[А-Я_]");
const QString kCode4 = kCap + kCap + kCap + kCap;  // four capitals or "_"
const QString kTwo = QStringLiteral("[а-яА-Я0-9_][а-яА-Я0-9_]");

bool like(const QString& text, const QString& pattern) { return vb::Like(text, pattern); }
// The text matches one of the patterns, each written after the four-capital code.
bool likeAfterCode4(const QString& text, std::initializer_list<const char16_t*> tails) {
  for (const char16_t* tail : tails)
    if (like(text, kCode4 + QString::fromUtf16(tail))) return true;
  return false;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString digitsFrom(const QString& text, qsizetype from) {
  qsizetype end = from;
  while (end < text.size() && isDigit(text.at(end))) ++end;
  return text.mid(from, end - from);
}

}  // namespace

QString clsAttrECO::EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit,
                               const QString& sCkit, const QString& sYear, const QString& sZhio,
                               const QString& sSuff, const QString& sDSP) const {
  // A count of "1", "01" or nothing means no kit; "2" and "10" sort after "1".
  const QString kit =
      QString::compare(sCkit, QStringLiteral("1")) > 0 ? u'.' + sNKit + u'/' + sCkit : QString();
  QString number;
  if (likeAfterCode4(sCode, {u".#[А-Я]", u".#[А-Я][А-Я]", u".##[А-Я]", u".##[А-Я][А-Я]"})) {
    number = sCode + u'-' + sNumb + kit;
  } else if (like(sCode, kTwo)) {
    number = sCode + u'.' + sNumb + kit;
  } else if (like(sCode, kCode4) || likeAfterCode4(sCode, {u".#", u".##", u".###"})) {
    number = sCode + u'.' + sNumb + kit;
    if (!sYear.isEmpty()) number += u'-' + sYear;
  }
  if (!sZhio.isEmpty()) number += u'-' + QString(sZhio).remove(u'-');
  return number + sSuff + sDSP;
}

QString clsAttrECO::EcoNumberInKit(const QString& sEco) const {
  if (sEco.isEmpty()) return QString();
  const qsizetype slash = sEco.indexOf(u'/');
  if (slash < 0) return QStringLiteral("1");
  qsizetype start = slash;
  while (start > 0 && isDigit(sEco.at(start - 1))) --start;
  return sEco.mid(start, slash - start);
}

QString clsAttrECO::EcoCountInKit(const QString& sEco) const {
  if (sEco.isEmpty()) return QString();
  const qsizetype slash = sEco.indexOf(u'/');
  if (slash < 0 || slash == sEco.size() - 1) return QStringLiteral("1");
  return digitsFrom(sEco, slash + 1);
}

QString clsAttrECO::fraction(const QString& sEco) const {
  return EcoNumberInKit(sEco) + u'/' + EcoCountInKit(sEco);
}

QString clsAttrECO::EcoFraction(const QString& sEco) {
  if (!sEco.isEmpty()) return fraction(sEco);
  if (m_eco.isEmpty()) m_eco = aEco();
  if (m_eco.isEmpty()) return QString();
  return fraction(m_eco);
}

namespace {

// The number with its kit fraction taken out: every fraction followed by a point, and every point
// followed by the fraction (the form EcoByParts builds: "АБВГ.123.2/3-23" -> "АБВГ.123-23").
QString withoutKit(const QString& sEco, const QString& fraction) {
  QString text = sEco;
  text.remove(fraction + u'.');
  text.remove(u'.' + fraction);
  return text;
}

}  // namespace

QString clsAttrECO::EcoWithoutFraction(const QString& sEco) const {
  if (sEco.isEmpty()) return QString();
  return withoutKit(sEco, fraction(sEco));
}

bool clsAttrECO::EcoWithLastFraction(const QString& sEco) const {
  return EcoNumberInKit(sEco) == EcoCountInKit(sEco);
}

QString clsAttrECO::EcoZhio(const QString& sEco) const {
  return like(sEco, QStringLiteral("*-Ж*")) ? QStringLiteral("Ж") : QString();
}

// At least one character stands before the suffix: "ДИ" alone is no suffix.
QString clsAttrECO::EcoSuff(const QString& sEco) const {
  if (like(sEco, QStringLiteral("*?*ДПИ"))) return QStringLiteral("ДПИ");
  if (like(sEco, QStringLiteral("*?*[!Д]ПИ"))) return QStringLiteral("ПИ");
  if (like(sEco, QStringLiteral("*?*ДИ"))) return QStringLiteral("ДИ");
  return QString();
}

QString clsAttrECO::EcoDSP(const QString& sEco) const {
  return like(sEco, QStringLiteral("*ДСП*")) ? QStringLiteral("ДСП") : QString();
}

// "АБВГ.123-23ДИ" -> "23"; "АБВГ.12Д-45" -> "" (a capital after a point: that form has no year).
QString clsAttrECO::EcoYear(const QString& sEco) const {
  if (sEco.isEmpty()) return QString();
  QString text = sEco;
  const QString dsp = EcoDSP(sEco);
  if (!dsp.isEmpty()) text.remove(dsp);
  const QString suffix = EcoSuff(sEco);
  if (!suffix.isEmpty())
    text = text.size() > suffix.size() ? text.left(text.size() - suffix.size()) : QString();
  if (like(text, QStringLiteral("*-##")) && !like(text, QStringLiteral("*.*[А-Я]*")))
    return vb::Right(text, 2);
  return QString();
}

QString clsAttrECO::EcoCode(const QString& sEco) const {
  if (sEco.isEmpty()) return QString();
  const QString text = withoutKit(sEco, fraction(sEco));
  qsizetype n = 0;
  if (likeAfterCode4(text, {u".##[А-Я][А-Я]*"})) {
    n = 9;
  } else if (likeAfterCode4(text, {u".##[А-Я]*", u".#[А-Я][А-Я]*"})) {
    n = 8;
  } else if (likeAfterCode4(text, {u".#[А-Я]*"})) {
    n = 7;
  } else if (likeAfterCode4(text, {u".###-##"})) {
    n = 4;
  } else if (likeAfterCode4(text, {u".###.#*", u".##.#*", u".#.#*"})) {
    n = vb::InStr(6, text, QStringLiteral(".")) - 1;
  } else if (likeAfterCode4(text, {u".#[!А-Я]*"})) {
    n = 4;
  } else if (like(text, kTwo + QStringLiteral(".#*"))) {
    n = 2;
  }
  return n <= 1 ? QString() : vb::Left(text, n);
}

QString clsAttrECO::EcoNumber(const QString& sEco, QString& sDelimiter) const {
  sDelimiter.clear();
  if (sEco.isEmpty()) return QString();

  QString delimiter;
  qsizetype from = 1;
  if (likeAfterCode4(sEco, {u".#[А-Я]*", u".#[А-Я][А-Я]*", u".##[А-Я]*", u".##[А-Я][А-Я]*"})) {
    delimiter = QStringLiteral("-");
  } else if (likeAfterCode4(sEco, {u".###-##", u".###.#/#-##", u".###.#/##-##", u".###.##/##-##"})) {
    delimiter = QStringLiteral(".");
  } else if (likeAfterCode4(sEco, {u".#.#*", u".##.#*", u".###.#*", u".#.##*", u".##.##*", u".###.##*",
                                   u".#.###*", u".##.###*", u".###.###*"})) {
    delimiter = QStringLiteral(".");
    from = 6;
  } else {
    static const char16_t* const kShort[] = {
        u"#[А-Я_].#",    u"#[А-Я_].#.#/#",    u"#[А-Я_].#.#/##",    u"#[А-Я_].#.##/##",
        u"#[А-Я_].##",   u"#[А-Я_].##.#/#",   u"#[А-Я_].##.#/##",   u"#[А-Я_].##.##/##",
        u"#[А-Я_].###",  u"#[А-Я_].###.#/#",  u"#[А-Я_].###.#/##",  u"#[А-Я_].###.##/##",
        u"#[А-Я_].####", u"#[А-Я_].####.#/#", u"#[А-Я_].####.#/##", u"#[А-Я_].####.##/##"};
    bool match = likeAfterCode4(sEco, {u".#[!А-Я]*"}) || like(sEco, kTwo + QStringLiteral(".#[!А-Я]*"));
    for (const char16_t* pattern : kShort) match = match || like(sEco, QString::fromUtf16(pattern));
    if (match) delimiter = QStringLiteral(".");
  }
  if (delimiter.isEmpty()) return QString();

  const qsizetype at = vb::InStr(from, sEco, delimiter);
  if (at == 0) return QString();
  sDelimiter = delimiter;
  return digitsFrom(sEco, at);  // `at` is 1-based: the index right after the delimiter
}
