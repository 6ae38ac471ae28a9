// clsFunc: files and folders, change numbers read from file names, quotation marks and characters
// a file name cannot hold, and the index tables of document files.
//
// File index tables are platform::Array2D with the field first and the record second, both from 1:
// a name table holds the key (designation, with the change number in brackets when the file has
// one) in field 1 and the full file name in field 2; a change table the designation, the full
// name of its file with the highest change number and that number, in fields 1 to 3. Records are
// sorted ascending by field 1 in code-unit order where they are searched.

#include "frame/ErrorHandler.h"
#include "frame/FileSearch.h"
#include "frame/Func.h"
#include "frame/SortTables.h"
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

const QString kBlank = QStringLiteral(" ");

// The text after the last separator ("\" or "/").
QString fileNameOf(const QString& path) {
  const QString p = frame::ToSlashes(path);
  return p.mid(p.lastIndexOf(u'/') + 1);
}

// The change number in brackets right after a designation: "(" one to three digits ")".
bool isBracketedNumber(const QString& text) {
  return Like(text, QStringLiteral("(#)")) || Like(text, QStringLiteral("(##)")) ||
         Like(text, QStringLiteral("(###)"));
}

// The name is the designation d followed by a change number in brackets.
bool isChangeOf(const QString& name, const QString& d) {
  const QString base = vb::LikeLiteral(d);
  return Like(name, base + QStringLiteral("(#)")) || Like(name, base + QStringLiteral("(##)")) ||
         Like(name, base + QStringLiteral("(###)"));
}

// The record whose field 1 equals the key, found by bisection with the first and the last record
// compared at the end; 0 when there is none.
qsizetype findRecord(const platform::Array2D<QString>& table, const QString& key) {
  qsizetype lo = 1, hi = table.cols();
  if (lo == hi) return table(1, 1) == key ? 1 : 0;
  while (hi - lo > 1) {
    const qsizetype mid = (lo + hi) / 2;
    const QString& k = table(1, mid);
    if (k == key) return mid;
    if (frame::sorting::codeUnitLess(k, key))
      lo = mid;
    else
      hi = mid;
  }
  if (table(1, 1) == key) return 1;
  if (table(1, table.cols()) == key) return table.cols();
  return 0;
}

// The key of a designation in the file tables: "/" and "-" written as "_".
QString underscored(const QString& oboz) {
  QString s = oboz;
  s.replace(u'/', u'_');
  s.replace(u'-', u'_');
  return s;
}

const QString kQuoteMarks[] = {QStringLiteral("\""),     QStringLiteral("''"),     QStringLiteral("\u201C"),
                               QStringLiteral("\u201D"), QStringLiteral("\u201E"), QStringLiteral("\u00AB"),
                               QStringLiteral("\u00BB")};

}  // namespace

bool clsFunc::FileExists(const QString& ffn, QString* fn, QString* ffnFound) const {
  if (fn) fn->clear();
  if (ffnFound) ffnFound->clear();
  if (ffn.isEmpty()) return false;
  const QString name = frame::FindFirstEntry(ffn, frame::SearchFor::AnyFiles);
  const QString p = frame::ToSlashes(ffn);
  if (fn) *fn = name;
  if (ffnFound) *ffnFound = p.left(p.lastIndexOf(u'/') + 1) + name;
  return !name.isEmpty();
}

bool clsFunc::DirectoryExists(const QString& fdn, QString* dn) const {
  if (dn) dn->clear();
  if (fdn.isEmpty()) return false;
  const QString name = frame::FindFirstEntry(fdn, frame::SearchFor::Folders);
  if (dn) *dn = name;
  return !name.isEmpty();
}

qint32 clsFunc::IzmFromFFN(const QString& obd, const QString& ffn, QString* sNaimenWithoutIzme) const {
  qint32 result = 0;
  if (ffn.isEmpty()) return 0;
  try {
    QString name = fileNameOf(ffn);
    const qsizetype point = name.lastIndexOf(u'.');
    if (point < 0) return 0;
    name = name.left(point);

    QString marker = QStringLiteral("изм.");
    if (!name.contains(marker, Qt::CaseInsensitive)) marker = QStringLiteral("изм");
    const QStringList parts = name.split(marker, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (parts.size() == 2) {
      // «изм. 3», «изм.3» and «Изм_03» all give 3: leading characters that are no number go.
      QString rest = parts.at(1);
      qint32 n = 0;
      while (!rest.isEmpty()) {
        n = vb::CLng(vb::NumericPrefix(rest));
        if (n > 0) break;
        rest.remove(0, 1);
      }
      if (n > 0) {
        result = n;
        if (sNaimenWithoutIzme) *sNaimenWithoutIzme = Trim(Mid(parts.at(0), obd.size() + 1));
      }
    } else {
      const QString compact = Replace(name, kBlank, QString());
      if (compact.startsWith(Replace(obd, kBlank, QString()), Qt::CaseInsensitive) &&
          Like(name, vb::LikeLiteral(obd) + QStringLiteral("([1-9]*"))) {
        result = vb::CLng(vb::NumericPrefix(Mid(name, InStr(name, QStringLiteral("(")) + 1)));
      }
    }
  } catch (...) {
    // the result reached so far stands
  }
  return result;
}

QString clsFunc::CommonPath(const QString& ffn1, const QString& ffn2, QString* sEndPath1, QString* sEndPath2,
                            bool bWithSpaces, QString* fn1, QString* fn2) const {
  for (QString* out : {sEndPath1, sEndPath2, fn1, fn2})
    if (out) out->clear();
  const QString p1 = frame::ToSlashes(ffn1), p2 = frame::ToSlashes(ffn2);
  const QString spaced = QStringLiteral(" / ");
  QString result;
  if (!p1.isEmpty() && !p2.isEmpty()) {
    const QStringList a = p1.split(u'/'), b = p2.split(u'/');
    const qsizetype last = qMin(a.size(), b.size()) - 1;  // the file names are never compared
    QStringList common;
    for (qsizetype k = 0; k < last && a.at(k) == b.at(k); ++k) common << a.at(k);
    const QString path = common.join(u'/');
    QString end1 = Replace(p1, path, QString()), end2 = Replace(p2, path, QString());
    result = path + u'/';
    if (bWithSpaces) {
      end1.replace(u'/', spaced);
      end2.replace(u'/', spaced);
      result.replace(u'/', spaced);
    }
    if (sEndPath1) *sEndPath1 = end1;
    if (sEndPath2) *sEndPath2 = end2;
  } else if (!p1.isEmpty()) {
    if (sEndPath1) *sEndPath1 = ffn1;
  } else if (sEndPath2) {
    *sEndPath2 = ffn2;
  }
  if (fn1 && !p1.isEmpty()) *fn1 = fileNameOf(p1);
  if (fn2 && !p2.isEmpty()) *fn2 = fileNameOf(p2);
  return result;
}

QString clsFunc::ReplaceQuotationWith(const QString& sStr, const QString& sReplaceWith,
                                      bool bDelSpaceAfterQuote, bool bQuoteToApos) const {
  QString s = sStr;
  for (const QString& mark : kQuoteMarks) s = Replace(s, mark, sReplaceWith);
  if (bDelSpaceAfterQuote) s = Replace(s, sReplaceWith + kBlank, sReplaceWith);
  if (bQuoteToApos) s = Replace(s, sReplaceWith, QStringLiteral("'"));
  return s;
}

QString clsFunc::CorrectionQuotationMarks(const QString& sText, const QString& sReplace) const {
  QString s = sText;
  for (const QString& mark : kQuoteMarks)
    if (mark != u"''") s = Replace(s, mark, sReplace);
  return s;
}

QString clsFunc::CorrectionFileName(const QString& fn) const {
  QString s = fn;
  for (const QChar c : QStringLiteral("?:*/\\<>|")) s.replace(c, u'_');
  return CorrectionQuotationMarks(s, QStringLiteral("''"));
}

qint32 clsFunc::IzmNumBetweenRnd(const QString& sStrWithRnd, QString* obd) const {
  if (obd) *obd = sStrWithRnd;
  if (!Like(sStrWithRnd, QStringLiteral("*(##)*")) && !Like(sStrWithRnd, QStringLiteral("*(#)*")) &&
      !Like(sStrWithRnd, QStringLiteral("*(###)*")))
    return 0;
  const qsizetype p = InStr(sStrWithRnd, QStringLiteral("("));
  if (obd) *obd = Left(sStrWithRnd, p - 1);
  // The bracket must close the text: «А(2)» gives 2, «А(2) Корпус» is no number.
  return vb::CLng(Mid(sStrWithRnd, p + 1, sStrWithRnd.size() - p - 1));
}

QString clsFunc::FfnToArray(const QString& ffn, qsizetype i, Table& arrFfnOTD, Table& arrFfnUKD,
                            Table& arrFfnDES) const {
  QString fn;
  const auto report = [&fn](const QString& description) {
    Commun::ShowMessage(QStringLiteral("FfnToArray") + vb::kCrLf + description + vb::kCrLf + vb::kCrLf +
                        QStringLiteral("fn = ") + fn);
  };
  Commun::GuardWith(report, false, [&] {
    if (ffn.isEmpty()) return true;
    fn = fileNameOf(ffn);
    static const struct {
      const char16_t* pattern;
      qsizetype length;
    } keyed[] = {
        {u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].#####[ .]###_###[!0-9]*", 18},
        {u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].#####[ .]##_###[!0-9]*", 17},
        {u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].#####[ .]#_###[!0-9]*", 16},
        {u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].#####[ .]##_##[!0-9]*", 16},
        {u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].#####[ .]#_##[!0-9]*", 15},
        {u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].#####[ .]#_#[!0-9]*", 14},
        {u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].#####[!.0-9]*", 10},
    };
    QString key;
    for (const auto& k : keyed) {
      if (Like(fn, QString::fromUtf16(k.pattern))) {
        key = Left(fn, k.length);
        break;
      }
    }
    if (key.isEmpty()) {
      const qsizetype point = fn.lastIndexOf(u'.');
      Commun::ObozParts parts;
      const QString oboz =
          underscored(desiDocDB().ObozFromString(point < 0 ? fn : fn.left(point), parts, false));
      if (oboz.isEmpty()) return true;
      key = oboz;
      if (isBracketedNumber(parts.sIzmRnd)) key += parts.sIzmRnd;
      key = vb::UCase(Replace(key, kBlank, QString()));
    }
    const QString path = frame::ToSlashes(ffn);
    Table* table = nullptr;
    if (Like(path, QStringLiteral("[Xx]:/[Оо][Тт][Дд]/*")))
      table = &arrFfnOTD;
    else if (Like(path, QStringLiteral("[Xx]:/*/[Уу][Кк][Дд]/*")))
      table = &arrFfnUKD;
    else if (Like(path, QStringLiteral("[Xx]:/*/[Рр][Аа][Зз][Рр][Аа][Бб][Оо][Тт][Кк][Аа]/*")))
      table = &arrFfnDES;
    if (!table) return true;
    (*table)(1, i) = key;
    (*table)(2, i) = ffn;
    return true;
  });
  return QString();
}

clsFunc::Table clsFunc::FfnIzmMaxToArray(const Table& sArrFfnOTD) const {
  const qsizetype n = sArrFfnOTD.cols();
  Table result(3, qMax<qsizetype>(n, 1));
  qsizetype k = 1, j = 1;
  const auto put = [&](const QString& d, qsizetype row, qint32 z) {
    result(1, k) = d;
    result(2, k) = sArrFfnOTD(2, row);
    result(3, k) = vb::CStrLng(z);
  };
  while (j <= n) {
    const QString& name = sArrFfnOTD(1, j);
    QString d;
    bool group = Like(name, QStringLiteral("*(*)"));
    if (!group) {
      const qint32 z = IzmNumBetweenRnd(name, &d);
      if (j < n && isChangeOf(sArrFfnOTD(1, j + 1), d)) {
        ++j;
        group = true;
      } else {
        put(d, j, z);
      }
    }
    if (group) {
      // The record that opened the group and the changes of the same designation after it: the
      // highest change number wins. The scan then goes on right after the opening record, so a
      // group's later records open groups of their own (IzmMaxFromArray reads neighbours alike).
      qint32 z = IzmNumBetweenRnd(sArrFfnOTD(1, j), &d);
      qsizetype best = j;
      for (qsizetype t = j + 1; t <= n && isChangeOf(sArrFfnOTD(1, t), d); ++t) {
        QString dt;
        const qint32 zt = IzmNumBetweenRnd(sArrFfnOTD(1, t), &dt);
        if (zt > z) {
          z = zt;
          best = t;
        }
      }
      put(d, best, z);
    }
    ++k;
    ++j;
  }
  result.resize(3, qMax<qsizetype>(k - 1, 1));
  return result;
}

QString clsFunc::FfnFromArray(const Table& arrFfn, const QString& sOboz, const QString& sIzmRnd) const {
  const auto report = [](const QString& description) {
    Commun::ShowMessage(QStringLiteral("FfnFromArray") + vb::kCrLf + vb::kCrLf + description);
  };
  return Commun::GuardWith(report, QString(), [&] {
    const QString key = vb::UCase(Replace(underscored(sOboz) + sIzmRnd, kBlank, QString()));
    if (arrFfn(2, 1).isEmpty()) return QString();
    const qsizetype r = findRecord(arrFfn, key);
    return r > 0 ? arrFfn(2, r) : QString();
  });
}

QString clsFunc::IzmMaxFromArray(const Table& arrFfn, const QString& sOboz, QString* ffnWithIzmMax) const {
  if (ffnWithIzmMax) ffnWithIzmMax->clear();
  QString best;
  const auto report = [](const QString& description) {
    Commun::ShowMessage(QStringLiteral("IzmMaxFromArray") + vb::kCrLf + vb::kCrLf + description);
  };
  Commun::GuardWith(report, false, [&] {
    const QString key = underscored(sOboz);
    const qsizetype r = findRecord(arrFfn, key);
    if (r == 0) return true;
    best = arrFfn(3, r);
    if (ffnWithIzmMax) *ffnWithIzmMax = arrFfn(2, r);
    const auto consider = [&](qsizetype t) {
      if (vb::CLng(arrFfn(3, t)) > vb::CLng(best)) {
        best = arrFfn(3, t);
        if (ffnWithIzmMax) *ffnWithIzmMax = arrFfn(2, t);
      }
    };
    for (qsizetype t = r + 1; t <= arrFfn.cols() && arrFfn(1, t) == key; ++t) consider(t);
    for (qsizetype t = r - 1; t >= 1 && arrFfn(1, t) == key; --t) consider(t);
    return true;
  });
  return best;
}
