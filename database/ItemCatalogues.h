#pragma once
// The two catalogues of the last sections of a specification: purchased items (PRCHS; standard
// items and other purchased items) and materials (MATES). What differs between them is one row
// here; the list reader and the writers of the database class read the rows.

#include <QString>

namespace database {

struct ItemCatalogue {
  const char16_t* table;       // PRCHS, MATES
  const char16_t* name;        // the name column, one line; its key column is the name and "_ID"
  const char16_t* breaks;      // the break positions of the name
  const char16_t* group;       // the group column, a free text
  const char16_t* otherGroup;  // the group text that stands for an empty or Null group
  // Purchased items: a name with a standard abbreviation is a standard item, listed only among
  // the standard items, which are taken from the empty group; the other group is asked for by
  // any group text that contains its text. Materials: only the exact text asks for it.
  bool holdsStandardItems;
  const char16_t* unit;  // the unit column listed, null when the list has no unit
  // The type the group column gets when it is missing before a name is added; null: not made
  // sure of there.
  const char16_t* groupTypeOnAdd;
};

inline constexpr ItemCatalogue kPurchasedItems{u"PRCHS", u"PRCH", u"SP",  u"PRCHGR", u"Другие прочие изделия",
                                               true,     nullptr, nullptr};
inline constexpr ItemCatalogue kMaterials{u"MATES", u"MATE", u"SP",      u"MATEGR", u"Другие материалы",
                                          false,    u"UNIT", u"CHAR(50)"};

// The catalogue of a table named in any letter case; null for any other table.
inline const ItemCatalogue* ItemCatalogueOf(const QString& table) {
  for (const ItemCatalogue* c : {&kPurchasedItems, &kMaterials})
    if (table.compare(QStringView(c->table), Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

}  // namespace database
