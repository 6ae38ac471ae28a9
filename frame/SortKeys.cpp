// clsFunc: sort keys and comparison texts.
//
// Keys are texts compared by UTF-16 code unit. Numbers inside them are padded with zeros to fixed
// widths, so «9» sorts before «10»: StringForNumericSort uses 40 digits for the whole and the
// fraction part, NaimWithoutStdForSort 20, StringWithNumericForSort 15 (whole numbers only),
// StanForSort one field of 25 characters. A whole part longer than its field cannot be padded; it
// is written as ":" (above every digit), its length in ten digits and its digits, so it sorts after
// every number that fits, and by length, then digits, among its like. No key raises a message for
// a long number, so a sort never stops on one.

#include "frame/AppInfo.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"

using vb::InStr;
using vb::Left;
using vb::Like;
using vb::Mid;
using vb::Replace;
using vb::Trim;

namespace {

const QString kSortKeyBlank = QStringLiteral(" ");
constexpr qsizetype kBuffer = 512;  // numbers are collected into a buffer of this many characters

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isSeparator(QChar c) { return c == u'.' || c == u','; }

// "0" added on the left up to `width`; a longer whole part as the header says.
QString padWhole(const QString& digits, qsizetype width) {
  if (digits.size() <= width) return QString(width - digits.size(), u'0') + digits;
  qsizetype lead = 0;
  while (digits.size() - lead > width && digits.at(lead) == u'0') ++lead;
  const QString d = digits.mid(lead);
  if (d.size() <= width) return d;
  return u':' + QString::number(d.size()).rightJustified(10, u'0') + d;
}

// "0" added on the right up to `width`; a longer fraction stays whole (its digits still order it).
QString padFraction(const QString& digits, qsizetype width) {
  return digits.size() >= width ? digits : digits + QString(width - digits.size(), u'0');
}

// Whole part, "," and fraction, each padded; a number without fraction gets `width` zeros after it.
QString padNumber(const QString& num, qsizetype width) {
  const qsizetype comma = num.indexOf(u',');
  if (comma < 0) return padWhole(num, width) + u',' + QString(width, u'0');
  return padWhole(num.left(comma), width) + u',' + padFraction(num.mid(comma + 1), width);
}

// The factor that brings the value before an electrical unit to the unit's base: «4,7кОм» counts as
// 4700. A bare «Ом», «Ф», «Гн», «Гц» or «А» is not scaled; 0 means no factor.
double unitFactor(const QString& u) {
  // "[kк][OО][mм]*", "[MМ][OО][mм]*", "[GГ][OО][mм]*": each letter Latin or Cyrillic.
  if (u.size() >= 3 && (u.at(1) == u'O' || u.at(1) == u'О') && (u.at(2) == u'm' || u.at(2) == u'м')) {
    const QChar c = u.at(0);
    if (c == u'k' || c == u'к') return 1e3;
    if (c == u'M' || c == u'М') return 1e6;
    if (c == u'G' || c == u'Г') return 1e9;
  }
  static const struct {
    const char16_t* unit;
    double factor;
  } prefixed[] = {{u"пФ", 1e-12}, {u"мкФ", 1e-6}, {u"мкГн", 1e-6}, {u"мГн", 1e-3}, {u"кГц", 1e3},
                  {u"МГц", 1e6},  {u"ГГц", 1e9},  {u"мкА", 1e-6},  {u"мА", 1e-3}};
  for (const auto& p : prefixed)
    if (u.startsWith(QStringView(p.unit))) return p.factor;
  return 0;
}

// The number scaled and written back in fixed-point form with a comma; a number too long to be
// read as a value stays as it is.
QString scaled(const QString& num, double factor) {
  try {
    return vb::CStrDblFixed(vb::CDbl(num) * factor);
  } catch (const platform::Error&) {
    return num;
  }
}

// The unit right after a number, cut by the first row that matches (Latin and Cyrillic look-alikes
// both count: m and м, k and к, c and с ...).
QString cutUnit(const QString& u) {
  static const struct {
    const char16_t* pattern;
    qsizetype keep;
  } rows[] = {
      {u"[mмkкcс][mм]^[23]*", 4},
      {u"[mм]^[23]*", 3},
      {u"[mмkкcс][mм][23]*", 3},
      {u"[dд][aа][lл]*", 3},
      {u"[mм][kк][lл]*", 3},
      {u"[mмkкcс][mм]*", 2},
      {u"[hгdдcсmм][lл]*", 2},
      {u"[mм][23]*", 2},
      {u"[mмkк][gг]*", 2},
      {u"tn*", 2},
      {u"[lл]*", 1},
      {u"[mм]*", 1},
      {u"[gг]*", 1},
      {u"т*", 1},
  };
  for (const auto& r : rows)
    if (Like(u, QString::fromUtf16(r.pattern))) return Left(u, r.keep);
  return u;
}

void plainReport(const QString& head, const QString& description) {
  Commun::ShowPlainMessage(head + description, frame::appInfo().title);
}

}  // namespace

QString clsFunc::ExtractNaturalNumber(const QString& sStr, QString* sPrefix, QString* sSuffix) const {
  const QString s = sStr;  // the outputs may be the caller's input
  QString prefix, suffix, run;
  if (!s.isEmpty()) {
    qsizetype i = 0;
    while (i < s.size() && !isDigit(s.at(i))) ++i;
    if (i == s.size()) {
      prefix = suffix = s;
    } else {
      qsizetype j = i;
      while (j < s.size() && isDigit(s.at(j))) ++j;
      prefix = s.left(i);
      suffix = s.mid(j);
      run = s.mid(i, qMin(j - i, kBuffer));
      while (run.size() > 1 && run.at(0) == u'0') run.remove(0, 1);
    }
  }
  if (sPrefix) *sPrefix = prefix;
  if (sSuffix) *sSuffix = suffix;
  return run;
}

QString clsFunc::ExtractRealNumber(const QString& sStr, QString* sUnit, QString* sPrefix,
                                   QString* sSuffix) const {
  const QString s = sStr;  // the outputs may be the caller's input
  if (s.isEmpty()) return QString();
  QString unit, prefix, suffix, num;
  qsizetype k = 0;
  while (k < s.size() && !isDigit(s.at(k)) && !isSeparator(s.at(k))) ++k;
  if (k == s.size()) {
    prefix = suffix = s;
  } else {
    prefix = s.left(k);
    bool hasSeparator = isSeparator(s.at(k));
    num = hasSeparator ? QStringLiteral("0,") : QString(s.at(k));
    ++k;
    while (k < s.size() && isDigit(s.at(k))) num += s.at(k++);
    if (k < s.size() && isSeparator(s.at(k)) && !hasSeparator) {
      num += u',';
      ++k;
      while (k < s.size() && isDigit(s.at(k))) num += s.at(k++);
    }
    suffix = s.mid(k);
    num = num.left(kBuffer);
    // «2.50» gives «2,5», «3.00» «3», «5.» «5», a lone «.» «0».
    if (num.endsWith(u',')) {
      num.chop(1);
    } else if (num.contains(u',')) {
      while (num.endsWith(u'0')) num.chop(1);
      if (num.endsWith(u',')) num.chop(1);
    }
    if (!suffix.isEmpty() && sUnit) unit = cutUnit(Trim(suffix));
  }
  if (sUnit) *sUnit = unit;
  if (sPrefix) *sPrefix = prefix;
  if (sSuffix) *sSuffix = suffix;
  return num;
}

QString clsFunc::StringForNumericSort(const QString& sStr) const {
  // On a failure the key built so far is the result.
  QString key;
  const auto report = [](const QString& d) { plainReport(QStringLiteral("StringForNumericSort:"), d); };
  Commun::GuardWith(report, false, [&] {
    key.clear();
    QString s = Replace(sStr, QStringLiteral(" М"), QStringLiteral(" M"));
    s.replace(u'х', u'x');
    QString prefix, suffix;
    QString num = s.isEmpty() ? QString() : ExtractRealNumber(s, nullptr, &prefix, &suffix);
    if (num.isEmpty()) {
      key = QString(40, u'я');
      return true;
    }
    if (s == num) {
      key = padWhole(num, 40);
      return true;
    }
    for (;;) {
      const double factor = unitFactor(Trim(suffix));
      if (factor != 0) num = scaled(num, factor);
      key += prefix + padNumber(num, 40);
      if (suffix.isEmpty()) break;
      num = ExtractRealNumber(suffix, nullptr, &prefix, &suffix);
      if (num.isEmpty()) break;
    }
    key += suffix;
    key.remove(u' ');
    return true;
  });
  return key;
}

QString clsFunc::ValueWithUnitE(const QString& sStr) const {
  // On a failure the result is the unit suffix found so far, or the empty text.
  QString found, result;
  const auto report = [](const QString& d) {
    Commun::ShowMessage(QStringLiteral("ValueWithUnitE") + vb::kCrLf + vb::kCrLf + d);
  };
  const bool done = Commun::GuardWith(report, false, [&] {
    result.clear();
    const QString s = Trim(sStr);
    if (s.isEmpty()) return true;
    // The first suffix of the table that occurs anywhere decides: «кОм» before «Ом», «мА» before «А».
    for (const QString& suffix : mArrUnitE) {
      if (s.contains(suffix)) {
        found = suffix;
        break;
      }
    }
    if (found.isEmpty()) return true;
    const QString head = Trim(Left(s, InStr(s, found) - 1));
    qsizetype k = head.size();
    while (k > 0 && isDigit(head.at(k - 1))) --k;
    if (k > 0 && isSeparator(head.at(k - 1))) {
      --k;
      while (k > 0 && isDigit(head.at(k - 1))) --k;
    }
    const QString number = head.mid(k);
    if (!number.isEmpty()) result = number + kSortKeyBlank + found;
    return true;
  });
  return done ? result : found;
}

QString clsFunc::StdAbbrPattern(const QString& abbreviation) const {
  // «ГОСТ» must not be read out of «ГОСТ Р», nor «ОСТ» out of «ГОСТ».
  if (abbreviation == u"ГОСТ") return QStringLiteral("*?ГОСТ[!Р]*");
  if (abbreviation == u"ОСТ") return QStringLiteral("*[!Г]ОСТ#*");
  return QStringLiteral("*?") + vb::LikeLiteral(Replace(abbreviation, kSortKeyBlank, QString())) +
         QStringLiteral("?*");
}

QString clsFunc::AbbrStdCountry(const QString& sNaim, const QStringList& arrStd,
                                QString* sAbbrStdIndex) const {
  if (sAbbrStdIndex) sAbbrStdIndex->clear();
  const QString t = Replace(sNaim, kSortKeyBlank, QString());
  for (qsizetype k = 0; k < arrStd.size(); ++k) {
    if (Like(t, StdAbbrPattern(arrStd.at(k)))) {
      if (sAbbrStdIndex) *sAbbrStdIndex = QString::number(k).rightJustified(2, u'0');
      return arrStd.at(k);
    }
  }
  return QString();
}

QString clsFunc::StanForSort(const QString& sNaim, const QStringList& arrStd, QString* sStanWithNumb,
                             QString* sNameBeforeStan, QString* sStanNumb, QString* sStdWithoutYear,
                             QString* sStdFromNaim) const {
  QString stanWithNumb, nameBefore, stanNumb, withoutYear, fromNaim;
  const QString abbr = AbbrStdCountry(sNaim, arrStd);
  const qsizetype pos = InStr(sNaim, abbr);
  QString stdPart = abbr;
  if (pos > 0) {
    nameBefore = Trim(Left(sNaim, pos - 1));
    stanNumb = Trim(Mid(sNaim, pos));
    // The year follows the first "-", else "—", else ":" after the abbreviation.
    QString sep;
    qsizetype at = 0;
    for (const QString& candidate : {QStringLiteral("-"), QStringLiteral("—"), QStringLiteral(":")}) {
      at = InStr(pos + 1, sNaim, candidate);
      if (at > 0) {
        sep = candidate;
        break;
      }
    }
    if (at == 0) {
      stdPart = Trim(Mid(sNaim, pos));
    } else {
      stdPart = Trim(Mid(sNaim, pos, at - pos + 1));
      stdPart = Replace(Replace(stdPart, kSortKeyBlank + sep, sep), sep + kSortKeyBlank, sep);
      if (stdPart.endsWith(sep)) stdPart.chop(sep.size());
      withoutYear = stdPart;
      const QString head = vb::LikeLiteral(stdPart) + vb::LikeLiteral(sep);
      if (Like(stanNumb, head + QStringLiteral("####*")))
        fromNaim = Left(stanNumb, stdPart.size() + 5);
      else if (Like(stanNumb, head + QStringLiteral("##*")))
        fromNaim = Left(stanNumb, stdPart.size() + 3);
      else
        fromNaim = withoutYear;
    }
  }

  // «ГОСТ Р 52627» and «ГОСТ 52627» both key as «ГОСТ»: the first entry contained in the standard.
  QString num;
  for (const QString& entry : arrStd) {
    if (InStr(stdPart, entry) > 0) {
      num = ExtractNaturalNumber(stdPart);
      stdPart = entry;
      break;
    }
  }
  stanWithNumb = Trim(stdPart + kSortKeyBlank + num);
  num = Trim(num);
  QString result;
  if (!num.isEmpty()) {
    result = QString(25, u' ');
    const QString n = num.left(25);
    result.replace(25 - n.size(), n.size(), n);
    const QString s = stdPart.left(25);
    result.replace(0, s.size(), s);
  }
  if (sStanWithNumb) *sStanWithNumb = stanWithNumb;
  if (sNameBeforeStan) *sNameBeforeStan = nameBefore;
  if (sStanNumb) *sStanNumb = stanNumb;
  if (sStdWithoutYear) *sStdWithoutYear = withoutYear;
  if (sStdFromNaim) *sStdFromNaim = fromNaim;
  return result;
}

QString clsFunc::NaimWithoutStdForSort(const QString& sNaim, const QStringList& arrStd) const {
  QString stdFromNaim;
  StanForSort(sNaim, arrStd, nullptr, nullptr, nullptr, nullptr, &stdFromNaim);
  const QString t = StringForCompare2(Trim(Replace(sNaim, stdFromNaim, QString())), true);
  QString prefix, suffix;
  QString num = ExtractRealNumber(t, nullptr, &prefix, &suffix);
  QString key = prefix;
  while (!num.isEmpty()) {
    key += padNumber(num, 20);
    if (suffix.isEmpty()) break;
    num = ExtractRealNumber(suffix, nullptr, &prefix, &suffix);
    key += prefix;
  }
  return key;
}

QString clsFunc::StdWithNumber(const QString& sNaim, const QStringList& arrStd) const {
  const QString abbr = AbbrStdCountry(sNaim, arrStd);
  if (abbr.isEmpty()) return QString();
  const qsizetype at = InStr(sNaim, kSortKeyBlank + abbr);
  return at > 0 ? Mid(sNaim, at + 1) : QString();
}

QString clsFunc::StringWithNumericForSort(const QString& sStr) const {
  return Commun::Guard(
      QStringLiteral("StringWithNumericForSort"), QString(),
      [&] {
        const QString zeros(15, u'0');
        QString prefix, suffix;
        QString num = ExtractNaturalNumber(sStr, &prefix, &suffix);
        QString key = prefix;
        while (!num.isEmpty()) {
          // A number longer than the field leaves it at zeros.
          key += num.size() <= 15 ? zeros.left(15 - num.size()) + num : zeros;
          if (!suffix.startsWith(u',')) key += u',' + zeros;
          if (suffix.isEmpty()) break;
          num = ExtractNaturalNumber(suffix, &prefix, &suffix);
          key += prefix;
        }
        return key;
      },
      Commun::ErrSep::TwoCrLf);
}

QString clsFunc::NaimBeforeDocumForSort(const QString& sNaim) const {
  QString naim = sNaim;
  desiDocDB().DocumFromNaim(naim);
  return StringWithNumericForSort(naim);
}

QString clsFunc::SingleString(const QString& sString, const QString& sWidthoutSign) const {
  if (sString.isEmpty()) return QString();
  QString s = sString;
  s.remove(QChar(0x00B6));
  if (!sWidthoutSign.isEmpty()) s = Replace(s, sWidthoutSign, kSortKeyBlank);
  const QString twoCrLf = vb::kCrLf + vb::kCrLf, twoLf = vb::kLf + vb::kLf;
  while (s.contains(twoCrLf)) s.replace(twoCrLf, vb::kCrLf);
  while (s.contains(twoLf)) s.replace(twoLf, vb::kLf);
  s.replace(vb::kCrLf, kSortKeyBlank);
  s.replace(vb::kCr, kSortKeyBlank);
  s.replace(vb::kLf, kSortKeyBlank);
  while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), kSortKeyBlank);
  s = Trim(s);
  s.replace(QStringLiteral("- "), QStringLiteral("-"));
  s.replace(QStringLiteral(" -"), QStringLiteral("-"));
  return s;
}

QString clsFunc::StripBeforeDoubleSpace(const QString& text) const {
  const qsizetype p = InStr(text, QStringLiteral("  "));
  const qsizetype q = InStr(text, QStringLiteral("-="));
  if (p == 0 || q == 0) return text;
  return Left(text, q - 1) + QStringLiteral("  ") + Mid(text, p + 2);
}

QString clsFunc::StringForCompare(const QString& sStr, bool bStrFromCAD) const {
  QString s = vb::UCase(bStrFromCAD ? StripBeforeDoubleSpace(sStr) : sStr);
  for (const QChar c : {QChar(u' '), QChar(u'-'), QChar(0x2013), QChar(0x2014), QChar(0x00AD), QChar(u'\'')})
    s.remove(c);
  s = ReplaceQuotationWith(s, QString());
  for (const QChar c : {QChar(u','), QChar(u':'), QChar(u';')}) s.replace(c, u'.');
  return LettersRusToEng(s);
}

QString clsFunc::StringForCompare2(const QString& sStr, bool bWithoutSpaces) const {
  QString s = vb::UCase(sStr);
  if (bWithoutSpaces) {
    s.remove(u' ');
  } else {
    while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), kSortKeyBlank);
  }
  for (const QChar c : {QChar(0x2013), QChar(0x2014), QChar(0x00AD)}) s.replace(c, u'-');
  s = ReplaceQuotationWith(s, QStringLiteral("'"));
  for (const QChar c : {QChar(u','), QChar(u':'), QChar(u';')}) s.replace(c, u'.');
  return LettersRusToEng(s);
}

QString clsFunc::ObozForCompare(const QString& sOboz) const {
  return LettersToNumeric(LettersRusToEng(vb::UCase(sOboz)));
}

bool clsFunc::ObozAreEqual(const QString& sOb1, const QString& sOb2) const {
  return vb::TextEquals(ObozForCompare(sOb1), ObozForCompare(sOb2));
}
