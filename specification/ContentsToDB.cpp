// The specification's contents handed to the database: the documents of "Комплексы", "Сборочные
// единицы" and "Детали" (designation D, name E) and the full names of the standard items, other
// items (one list) and materials (name E, quantity F, G).
//
// Only a specification of variant A or B in its data-entry layout is read. A section is the rows
// below a cell of column E that holds the section's text exactly, up to the next underlined cell
// of column E (the next heading) or the last used row; every row of it is read, so an entry
// typed right above the next heading or on the last row is not lost.

#include <functional>

#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/AppInfo.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/vb/Text.h"
#include "specification/SheetCells.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;
using namespace spec_cells;

namespace {

constexpr qint32 kColumnE = 5;
const QString kMaterials = u"Материалы"_s;

// The first row of the content of a specification in its data-entry layout; 0 for any other
// worksheet.
qint32 FirstContentRow(clsOstrim& oOstrim, const xl::Worksheet& ws) {
  const kinds::DocumentKind* kind = kinds::KindOfEntry(oOstrim.StateOfDocument(ws));
  return kind && kind->specification ? kind->geometry.firstRow : 0;
}

// Calls read(section, address) for every section of `sections` found in column E from row
// `first` down, in worksheet order; address spans the columns `from`..`to` of its rows. A
// heading met twice is read twice.
void ForEachSection(const xl::Worksheet& ws, qint32 first, const QStringList& sections, const QString& from,
                    const QString& to, const std::function<void(const QString&, const QString&)>& read) {
  const qint32 last = LastRow(ws);
  qint32 r = first;
  while (r <= last) {
    const QString text = ValueText(ws.cells(r, kColumnE).value());
    if (!sections.contains(text)) {
      ++r;
      continue;
    }
    qint32 next = r + 1;
    while (next <= last && !Underlined(ws, next, kColumnE)) ++next;
    if (next > r + 1) read(text, from + QString::number(r + 1) + u':' + to + QString::number(next - 1));
    r = next;  // a heading right below is a section too
  }
}

// A cell of a section read as text: trimmed, a number 0 as empty.
QString SectionText(const xl::Value& value) {
  return value.isNumber() && value.number() == 0 ? QString() : TrimmedValueText(value);
}

}  // namespace

void clsSpecification::ReadRow(const platform::Array2D<xl::Value>& vRng, qint32 r, QString& sStr1,
                               QString& sStr2, QString* sStr3) {
  sStr1 = SectionText(vRng(r, 1));
  sStr2 = vRng.cols() >= 2 ? SectionText(vRng(r, 2)) : QString();
  if (sStr3 && vRng.cols() >= 3) *sStr3 = SectionText(vRng(r, 3));
}

void clsSpecification::DocsToDB(const std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                                clsDesiDocDB& oDesiDocDB, const QString& sCmpu, const QString& sUser) const {
  if (!oWorksheet) return;
  const xl::Worksheet ws = *oWorksheet;
  Commun::GuardVoid(u"DocsToDB"_s, [&] {
    const qint32 first = FirstContentRow(oOstrim, ws);
    if (first == 0) return;
    CacheTable arrDocs(2, 1);
    ForEachSection(ws, first, {u"Комплексы"_s, u"Сборочные единицы"_s, u"Детали"_s}, u"D"_s, u"E"_s,
                   [&](const QString&, const QString& address) { DocsFromSection(ws, arrDocs, address); });
    // A database the start-up found and the close finds gone is said (DesiDocDB.h).
    const clsDesiDocDB::CommandWrites writes(oDesiDocDB, u"Содержание спецификации «%1»"_s.arg(ws.name()));
    oDesiDocDB.DocsToDB(arrDocs, sCmpu, sUser);
  });
}

void clsSpecification::DocsFromSection(const xl::Worksheet& oWorksheet, CacheTable& arrDocs,
                                       const QString& sRange) const {
  const platform::Array2D<xl::Value> v = oWorksheet.range(sRange).values();
  const qint32 n = qint32(v.rows());
  QString oboz, naim;
  for (qint32 r = 1; r <= n;) {
    ReadRow(v, r, oboz, naim);
    ++r;
    if (oboz.isEmpty() || naim.isEmpty()) continue;
    // The rows below with a name alone continue the entry.
    for (QString nextOboz, nextNaim; r <= n; ++r) {
      ReadRow(v, r, nextOboz, nextNaim);
      if (!nextOboz.isEmpty() || nextNaim.isEmpty()) break;
      naim = Commun::JoinNameLine(naim, nextNaim);
    }
    const bool firstEntry = arrDocs.rows() == 1 && arrDocs(0, 0).isEmpty();
    if (!firstEntry) arrDocs.resizeRows(arrDocs.rows() + 1);
    arrDocs(0, arrDocs.rows() - 1) = oboz;
    arrDocs(1, arrDocs.rows() - 1) = naim;
  }
}

void clsSpecification::PrchMateToDB(const std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                                    clsDesiDocDB& oDesiDocDB) const {
  if (!oWorksheet) return;
  const xl::Worksheet ws = *oWorksheet;
  Commun::GuardVoid(u"PrchMateToDB"_s, [&] {
    const qint32 first = FirstContentRow(oOstrim, ws);
    if (first == 0) return;
    QStringList arrPrch{QString()}, arrMate{QString()};
    ForEachSection(ws, first, {u"Прочие изделия"_s, u"Стандартные изделия"_s, kMaterials}, u"E"_s, u"G"_s,
                   [&](const QString& section, const QString& address) {
                     PrchMateFromSection(ws, section == kMaterials ? arrMate : arrPrch, address);
                   });
    const qint64 count = oDesiDocDB.PrchMateToDB(arrPrch, arrMate);
    Commun::ShowPlainMessage(u"В БД обновлено/добавлено записей - "_s + QString::number(count),
                             frame::appInfo().title, platform::ui::kOK, platform::ui::Icon::Information);
  });
}

void clsSpecification::PrchMateFromSection(const xl::Worksheet& oWorksheet, QStringList& arrRecs,
                                           const QString& sRange) const {
  const platform::Array2D<xl::Value> v = oWorksheet.range(sRange).values();
  const qint32 n = qint32(v.rows());
  const auto append = [&](const QString& name) {
    if (arrRecs.size() == 1 && arrRecs.first().isEmpty())
      arrRecs.first() = name;
    else
      arrRecs.append(name);
  };
  QString heading;  // the group heading the items below it belong to
  QString naim, quantity, third;
  for (qint32 r = 1; r <= n;) {
    ReadRow(v, r, naim, quantity, &third);
    ++r;
    if (naim.isEmpty() && quantity.isEmpty() && third.isEmpty()) {
      heading.clear();  // an empty row closes the group
      continue;
    }
    if (!naim.isEmpty() && quantity.isEmpty() && third.isEmpty()) {
      heading = naim;
      for (QString more, q, t; r <= n; ++r) {
        ReadRow(v, r, more, q, &t);
        if (more.isEmpty() || !q.isEmpty() || !t.isEmpty()) break;
        heading = Commun::JoinNameLine(heading, more);
      }
      continue;
    }
    if (naim.isEmpty() || quantity.isEmpty()) continue;  // no rule takes it: passed over
    QString item = naim;
    // The rows below without a quantity continue the item, up to an empty row.
    for (QString more, q, t; r <= n; ++r) {
      ReadRow(v, r, more, q, &t);
      if (!q.isEmpty() || (more.isEmpty() && t.isEmpty())) break;
      if (!more.isEmpty()) item = Commun::JoinNameLine(item, more);
    }
    append(FullName(item, heading));
  }
}
