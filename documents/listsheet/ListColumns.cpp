#include "documents/listsheet/ListColumns.h"

#include <QHash>

#include <algorithm>

#include "documents/Ostrim.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;

static_assert(clsOstrim::kSpisColumnsCount == listsheet::kColumnCount);

namespace listsheet {

namespace {

struct Lists {
  std::vector<ListColumn> columns;
  std::vector<const ListColumn*> writes;
  std::vector<const ListColumn*> reads;
  QHash<QString, int> byHeading;
  std::vector<int> byAttribute;
};

Lists Build() {
  Lists lists;
  lists.columns.resize(kColumnCount);
  const auto place = [&](int column, ListColumn col) {  // every place once: ListColumns.h
    col.index = column - 1;
    lists.columns[column - 1] = std::move(col);
  };
  for (const attribs::AttributeRow& row : attribs::kRows) {
    if (!row.spis.heading) continue;
    place(row.spis.column,
          {0, QString::fromUtf16(row.spis.heading), QString::fromUtf16(row.spis.alias), row.id, row.spis});
  }
  for (const Reserved& r : kReserved) place(r.column, {0, QString::fromUtf16(r.heading), {}, {}, {}});

  lists.byAttribute.assign(attribs::kAttributeCount, -1);
  for (const ListColumn& col : lists.columns) {
    lists.byHeading.insert(col.heading, col.index);
    if (!col.alias.isEmpty()) lists.byHeading.insert(col.alias, col.index);
    if (col.attribute) lists.byAttribute[attribs::Index(*col.attribute)] = col.index;
    if (col.facts.write != attribs::SpisWrite::None) lists.writes.push_back(&col);
    if (col.facts.read != attribs::SpisRead::None) lists.reads.push_back(&col);
  }
  std::stable_sort(lists.writes.begin(), lists.writes.end(), [](const ListColumn* a, const ListColumn* b) {
    return a->facts.writeStep < b->facts.writeStep;
  });
  std::stable_sort(lists.reads.begin(), lists.reads.end(), [](const ListColumn* a, const ListColumn* b) {
    return a->facts.readStep < b->facts.readStep;
  });
  return lists;
}

const Lists& All() {
  static const Lists lists = Build();
  return lists;
}

}  // namespace

const std::vector<ListColumn>& Columns() { return All().columns; }

const std::vector<const ListColumn*>& WriteOrder() { return All().writes; }

const std::vector<const ListColumn*>& ReadOrder() { return All().reads; }

int IndexOf(const QString& heading) { return All().byHeading.value(heading, -1); }

int IndexOf(attribs::Attribute attribute) { return All().byAttribute[attribs::Index(attribute)]; }

const ListColumn* ReadAs(attribs::SpisRead read) {
  for (const ListColumn* col : ReadOrder())
    if (col->facts.read == read) return col;
  return nullptr;
}

}  // namespace listsheet

const std::array<QString, clsOstrim::kSpisColumnsCount>& clsOstrim::SpisColumnNames() {
  static const std::array<QString, kSpisColumnsCount> names = [] {
    std::array<QString, kSpisColumnsCount> all;
    for (const listsheet::ListColumn& col : listsheet::Columns()) all[col.index] = col.heading;
    return all;
  }();
  return names;
}

int clsOstrim::SpisIndex(const QString& sHeading) { return listsheet::IndexOf(sHeading); }

qint32 clsOstrim::SpisColumn(const QString& sHeading) const {
  const int i = SpisIndex(sHeading);
  if (i < 0) throw platform::Error(u"Неизвестный столбец листа списка: "_s + sHeading, 5);
  return m_spisColumns[i];
}

qint32 clsOstrim::SpisColumn(attribs::Attribute attribute) const {
  return m_spisColumns[SpisIndex(attribute)];
}

qint32& clsOstrim::SpisColumnEntry(attribs::Attribute attribute) {
  return m_spisColumns[SpisIndex(attribute)];
}

int clsOstrim::SpisIndex(attribs::Attribute attribute) {
  const int i = listsheet::IndexOf(attribute);
  if (i < 0)
    throw platform::Error(
        u"Нет столбца листа списка для реквизита "_s + QString::fromUtf16(attribs::Row(attribute).member), 5);
  return i;
}
