// The document reference of an item name: «Конденсаторы К10-17б АБВГ.460.107 ТУ» is the kind of
// item «Конденсатор», its type «К10-17б» and the document «АБВГ.460.107 ТУ» that it is supplied
// by. The sort keys of item names compare names without their documents.
//
// The reference starts at the first word, from the second on, that is
//   - an abbreviation of a standard switched on in the settings (Commun::gStdAbbrList), when a
//     digit follows somewhere after it: «Болт М6-6gх20.58.016 ГОСТ 7798-70»;
//   - a designation: capital letters, a point and a digit («АБВГ.460.107», «ВЕИЛ.123456.001»);
//     a size such as «М6-6gх20.58.016» is none, its first part holding more than letters.

#include <QStringList>

#include "database/CatalogueColumns.h"
#include "database/DesiDocDB.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/StdAbbrList.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

bool isCapitalLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'А' && u <= u'Я') || u == u'Ё' || (u >= u'A' && u <= u'Z');
}

bool hasDigit(const QString& s) {
  for (QChar c : s)
    if (c >= u'0' && c <= u'9') return true;
  return false;
}

// «АБВГ.460.107»: capital letters up to the first point, a digit right after it.
bool isDesignation(const QString& word) {
  const qsizetype point = word.indexOf(u'.');
  if (point < 1 || point + 1 >= word.size()) return false;
  for (qsizetype i = 0; i < point; ++i)
    if (!isCapitalLetter(word.at(i))) return false;
  const QChar next = word.at(point + 1);
  return next >= u'0' && next <= u'9';
}

bool isStandard(const QString& word, const QString& rest) {
  if (!hasDigit(rest)) return false;
  for (const QString& abbreviation : Commun::gStdAbbrList)
    if (!abbreviation.isEmpty() && word == abbreviation) return true;
  return false;
}

// The 0-based index in s where its document reference begins; -1 when it has none.
qsizetype referenceStart(const QString& s) {
  qsizetype blank = s.indexOf(u' ');
  while (blank >= 0) {
    const qsizetype start = blank + 1;
    qsizetype end = s.indexOf(u' ', start);
    const QString word = s.mid(start, end < 0 ? -1 : end - start);
    if (!word.isEmpty() && (isDesignation(word) || isStandard(word, s.mid(start + word.size()))))
      return start;
    blank = end;
  }
  return -1;
}

// The name with the longest plural of the names catalogue that begins it (a whole word or words,
// letter case ignored) replaced by that entry's singular: «Конденсаторы К10-17б» gives
// «Конденсатор К10-17б».
QString singular(const QString& s, const CacheTable& arrNaims) {
  const int row = database::LeadingNameRow(s, arrNaims, database::naims::kPlural);
  if (row < 0 || arrNaims(database::naims::kSingular, row).isEmpty()) return s;
  return arrNaims(database::naims::kSingular, row) + s.mid(arrNaims(database::naims::kPlural, row).size());
}

}  // namespace

QString clsDesiDocDB::DocumFromNaim(QString& sNaim, const QString& /*sSubtitle*/, QString* sZagotDlya) {
  if (sZagotDlya) sZagotDlya->clear();
  QString reference;
  Commun::GuardVoid(
      u"DocumFromNaim"_s,
      [&] {
        static const clsFunc func;
        QString s = func.ReplaceQuotationWith(sNaim, u"\""_s);
        // «Кольцо 10х2 (Заготовка для дет. 5)»: the blank is for the part 5, not an item of its own.
        if (const qsizetype z = vb::InStr(s, func.ZAGOTOV_DLYA(), vb::Compare::Text)) {
          if (sZagotDlya) *sZagotDlya = vb::Trim(vb::Mid(s, z));
          s = vb::Left(s, z - 1);
        }
        s = vb::Trim(s);
        if (const qsizetype start = referenceStart(s); start >= 0) {
          reference = vb::Trim(s.mid(start));
          s = vb::Trim(s.left(start));
        }
        sNaim = singular(s, m_caches.arrNaims);
      },
      Commun::ErrSep::Blank);
  return reference;
}
