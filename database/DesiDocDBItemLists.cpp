// The lists of the database picker's last sections: standard items, other purchased items and
// materials of one group whose names hold a search text, and the order of standard items by kind
// of item, standard and name.

#include <utility>
#include <vector>

#include "database/CacheTable.h"
#include "database/CatalogueColumns.h"
#include "database/DesiDocDB.h"
#include "database/ItemCatalogues.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/RunObjects.h"
#include "frame/SortTables.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

const QString kAllStandardItems = u"Стандартные изделия"_s;
const QString kOtherStandardItems = u"Другие стандартные изделия"_s;
// Blanks ("Заготовка вала ...") are no items of their own.
const QString kBlankMark = u"Загот"_s;

// The helper object of the run, or one of the layer's own before it is installed.
const clsFunc& runFunc() {
  static const clsFunc local;
  return frame::gFunc ? *frame::gFunc : local;
}

// A search text as a LIKE pattern that finds it anywhere, every character plain.
QString containsPattern(const QString& text) {
  QString escaped;
  for (const QChar c : text) {
    if (c == u'%' || c == u'_' || c == u'\\') escaped += u'\\';
    escaped += c;
  }
  return u'%' + escaped + u'%';
}

// Whether the group text asks for the records without a group.
bool wantsOtherGroup(const ItemCatalogue& catalogue, const QString& group, bool standardItems) {
  const QString other = QString::fromUtf16(catalogue.otherGroup);
  if (catalogue.holdsStandardItems) return standardItems || group.contains(other);
  return group == other;
}

// Whether a standard item belongs to the kind `group` names (see StanPrchMateFromDB).
bool ofKind(const QString& name, const QString& group, const CacheTable& kinds) {
  if (group == kAllStandardItems) return true;
  if (group == kOtherStandardItems) {
    if (kinds.columns() == 0) return true;
    for (int r = 0; r < kinds.rows(); ++r) {
      const QString& kind = kinds(0, r);
      if (!kind.isEmpty() && name.startsWith(kind)) return false;
    }
    return true;
  }
  return name.startsWith(group);
}

// Sorts rows lo..hi of a list by the key `keyOf` gives for a name, exchanging columns 0 to
// lastColumn. Each row's key is built once and moves with its row.
template <typename KeyOf>
void sortRows(CacheTable& list, int lastColumn, int lo, int hi, KeyOf keyOf) {
  if (lo >= hi) return;
  std::vector<QString> keys;
  keys.reserve(size_t(hi - lo + 1));
  for (int r = lo; r <= hi; ++r) keys.push_back(keyOf(list(itemlist::kName, r)));
  auto keyAt = [&](qsizetype r) -> const QString& { return keys[size_t(r - lo)]; };
  auto less = [](const QString& a, const QString& b) { return frame::sorting::codeUnitLess(a, b); };
  auto swap = [&](qsizetype a, qsizetype b) {
    for (int c = 0; c <= lastColumn; ++c) std::swap(list(c, int(a)), list(c, int(b)));
    std::swap(keys[size_t(a - lo)], keys[size_t(b - lo)]);
  };
  frame::sorting::Unguarded run;
  frame::sorting::QuickSort<QString>(lo, hi, keyAt, less, swap, run);
}

}  // namespace

void clsDesiDocDB::StanPrchMateFromDB(const QString& tbl, const QString& fld, const QString& fldCrLf,
                                      CacheTable& arrRec, const QStringList& arrStd, bool bStan,
                                      const QString& sGroup, const QString& sFind,
                                      const CacheTable& vArrStanName) {
  arrRec = CacheTable(itemlist::kColumns, itemlist::kStartRows);
  ConnBracket bracket(*this);
  if (!bracket) return;
  Commun::GuardVoid(
      u"StanPrchMateFromDB"_s,
      [&] {
        arrRec = CacheTable(itemlist::kColumns, itemlist::kStartRows);
        const ItemCatalogue* catalogue = ItemCatalogueOf(tbl);
        if (!catalogue)
          throw platform::Error(u"Таблица \"%1\" не является каталогом изделий или материалов"_s.arg(tbl));
        const SchemaCatalog& schema = SchemaCatalog::instance();
        const QString table = schema.table(tbl);
        const QString nameColumn = schema.column(table, fld);
        const QString idColumn = schema.column(table, fld + u"_ID"_s);
        const QString breaksColumn = schema.column(table, fldCrLf);
        const QString groupColumn = QString::fromUtf16(catalogue->group);

        for (const QString& column : {u"REST_LIST"_s, u"REMARK"_s, u"PATH"_s})
          ColumnIsExist(table, column, u"CHAR(255)"_s);
        QString sql = u"SELECT * FROM "_s + table;
        platform::db::Binds binds;
        // Without its group column the table cannot be asked for a group: every record is read.
        if (ColumnIsExist(table, groupColumn, u"CHAR(250)"_s)) {
          const QString search = u"%1 LIKE :find ESCAPE '\\'"_s.arg(nameColumn);
          binds.append({u":find"_s, containsPattern(sFind)});
          if (sGroup.isEmpty()) {
            sql += u" WHERE "_s + search;
          } else if (wantsOtherGroup(*catalogue, sGroup, bStan)) {
            sql += u" WHERE (%1 = '' OR %1 IS NULL) AND %2"_s.arg(groupColumn, search);
          } else {
            sql += u" WHERE %1 = :group AND %2"_s.arg(groupColumn, search);
            binds.append({u":group"_s, sGroup});
          }
        }
        sql += u" ORDER BY %1, %2"_s.arg(nameColumn, idColumn);

        const clsFunc& f = runFunc();
        const QString otherGroup = QString::fromUtf16(catalogue->otherGroup);
        int stored = 0;
        for (auto rs = bracket.connection().openRecordset(sql, binds); !rs.eof(); rs.moveNext()) {
          const QString name = StrFromField(rs, nameColumn);
          if (name.isEmpty() || name.contains(kBlankMark)) continue;
          QString group;
          if (bStan) {
            if (!HaveAbbrStd(name, arrStd) || !ofKind(name, sGroup, vArrStanName)) continue;
          } else {
            if (catalogue->holdsStandardItems && HaveAbbrStd(name, arrStd)) continue;
            group = vb::Trim(StrFromField(rs, groupColumn));
            if (group.isEmpty()) group = otherGroup;
          }
          // The list grows by doubling, so a long group costs a few copies, not one per row.
          if (stored == arrRec.rows()) arrRec.resizeRows(2 * stored);
          arrRec(itemlist::kId, stored) = StrFromField(rs, idColumn);
          arrRec(itemlist::kGroup, stored) = group;
          arrRec(itemlist::kName, stored) = name;
          arrRec(itemlist::kNameLines, stored) = NumCrLfToMultiLine(name, StrFromField(rs, breaksColumn));
          if (catalogue->unit && !bStan)
            arrRec(itemlist::kUnit, stored) = StrFromField(rs, QString::fromUtf16(catalogue->unit));
          arrRec(itemlist::kCompare, stored) = f.StringForCompare(name, false);
          arrRec(itemlist::kFavour, stored) = YesNoFromField(rs, u"FAVOUR"_s);
          arrRec(itemlist::kRestList, stored) = StrFromField(rs, u"REST_LIST"_s);
          arrRec(itemlist::kRemark, stored) = StrFromField(rs, u"REMARK"_s);
          arrRec(itemlist::kPath, stored) = StrFromField(rs, u"PATH"_s);
          ++stored;
        }
        // Nothing found: one row of empty texts.
        arrRec.resizeRows(qMax(stored, 1));
        if (bStan) SortStan(arrRec, arrStd);
      },
      Commun::ErrSep::Blank);
}

bool clsDesiDocDB::HaveAbbrStd(const QString& sStr, const QStringList& arrStd) {
  if (arrStd.isEmpty() || arrStd.first().isEmpty()) return false;
  for (const QString& abbreviation : arrStd) {
    // An empty entry (a trailing comma of the setting) would be found after every blank.
    if (abbreviation.isEmpty()) continue;
    if (sStr.contains(u'-' + abbreviation) || sStr.contains(u' ' + abbreviation)) return true;
  }
  return false;
}

void clsDesiDocDB::SortStan(CacheTable& arrStan, const QStringList& arrStd) const {
  const int last = arrStan.rows() - 1;
  if (last <= 0) return;
  const auto kindOf = [this, &arrStan](int r) {
    QString plural, section;
    return NameFromNaim(arrStan(itemlist::kName, r), plural, section);
  };
  int first = 0;
  QString kind = kindOf(0);
  for (int r = 1; r <= last + 1; ++r) {
    const QString next = r <= last ? kindOf(r) : QString();
    if (r <= last && next == kind) continue;
    SortByStd(arrStan, arrStd, arrStan.columns() - 1, first, r - 1);
    first = r;
    kind = next;
  }
}

void clsDesiDocDB::SortByStd(CacheTable& arrStan, const QStringList& arrStd, int ub1, int l, int h) {
  QuickSortStan(arrStan, arrStd, ub1, l, h);
  const clsFunc& f = runFunc();
  int first = l;
  QString standard = l <= h ? f.StanForSort(arrStan(itemlist::kName, l), arrStd) : QString();
  for (int r = l + 1; r <= h + 1; ++r) {
    const QString next = r <= h ? f.StanForSort(arrStan(itemlist::kName, r), arrStd) : QString();
    if (r <= h && next == standard) continue;
    SortStanWithoutStd(arrStan, arrStd, ub1, first, r - 1);
    first = r;
    standard = next;
  }
}

void clsDesiDocDB::QuickSortStan(CacheTable& arrStan, const QStringList& arrStd, int ub1, int l, int h) {
  const clsFunc& f = runFunc();
  sortRows(arrStan, ub1, l, h, [&](const QString& name) { return f.StanForSort(name, arrStd); });
}

void clsDesiDocDB::SortStanWithoutStd(CacheTable& arrStan, const QStringList& arrStd, int ub1, int l, int h) {
  const clsFunc& f = runFunc();
  sortRows(arrStan, ub1, l, h, [&](const QString& name) { return f.NaimWithoutStdForSort(name, arrStd); });
}
