// The picker's sections without a window: the tree, the switch as one table, the group tests and
// what a node lists over recorded catalogues.

#include <gtest/gtest.h>

#include <QSet>

#include "windows/picker/PickerLists.h"
#include "windows/picker/PickerSections.h"

namespace {

using namespace Qt::StringLiterals;
using namespace picker;

// The notes node has the key "Примечание", but its section bears this letter-spaced heading, so
// the heading is handed to SwitchFor and SectionOfPath. The switch table below spells it out again
// as a plain literal, and the two must stay identical.
const QString kNotesHeading = u"П р и м е ч а н и е —"_s;

// Turns the enum into the words used in the table, so a failed comparison prints readable text.
// The switch has no default, which lets a compiler warn about a new enumerator; Unchanged leaves
// it by break and takes the last return.
QString Size(SizeBox s) {
  switch (s) {
    case SizeBox::Formats:
      return u"formats"_s;
    case SizeBox::A4Fixed:
      return u"A4 fixed"_s;
    case SizeBox::EmptyFixed:
      return u"empty fixed"_s;
    case SizeBox::Unchanged:
      break;
  }
  return u"unchanged"_s;
}

// Each row goes from key to path through PathOf, and from key and path to a SectionSwitch through
// SwitchFor. The result is then folded into short strings and numbers, so one row states all that
// a node changes and what it leaves alone.
TEST(PickerSections, TheSwitchAsOneTable) {
  const QList<SectNode> tree = BuildTree(false);
  struct Case {
    const char* key;
    const char* section;
    // The letters must stand in the order f, q, u, n, because the string compared with them is put
    // together in that order; "qf" would fail although it means the same.
    const char* fields;  // f: format frame, q: quantity, u: unit, n: notes in place of the fields
    const char* size;
    int favour;  // -1 unchanged, 0 off, 1 the stored view
    int groups;  // -1 unchanged, else the combo's items
  } cases[] = {
      {"Документация", "Документация", "f", "formats", -1, -1},
      {"Документация_Схемы", "Документация", "f", "formats", -1, -1},
      {"ПроизводствоВедомости", "Документация", "f", "formats", -1, -1},
      {"Сборочные единицы", "Сборочные единицы", "fq", "A4 fixed", 0, -1},
      {"Детали", "Детали", "fq", "formats", 0, -1},
      {"Стандартные изделия_Болты", "Стандартные изделия", "q", "empty fixed", 1, 12},
      // A group of other items is no optical scheme: its combo and favourites are its own.
      {"Прочие изделия_Оптические изделия", "Прочие изделия", "q", "empty fixed", 1, 28},
      {"Материалы_Металлы черные", "Материалы", "qu", "unchanged", 1, 29},
      {"Комплекты_Упаковка", "Комплекты", "fq", "empty fixed", 0, -1},
      {"Примечание", "П р и м е ч а н и е —", "fqn", "empty fixed", 0, -1},
      // No word of the table: everything as the node before left it.
      {"Документация_Носители данных", "Документация", "f", "unchanged", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const QString key = QString::fromUtf8(c.key);
    // The assertion ends the whole test, not just this row, so one key absent from the tree leaves
    // the rows after it unchecked.
    const QString path = PathOf(tree, key);
    ASSERT_FALSE(path.isEmpty());
    // The stored view is passed as true so that a row which takes it over reads 1 and differs from
    // a row which switches favourites off and reads 0.
    const SectionSwitch s = SwitchFor(key, path, kNotesHeading, true, false);
    EXPECT_EQ(s.section, QString::fromUtf8(c.section));
    QString fields;
    if (s.fraSect) fields += u'f';
    if (s.quantity) fields += u'q';
    if (s.unit) fields += u'u';
    if (s.notes) fields += u'n';
    EXPECT_EQ(fields, QString::fromUtf8(c.fields));
    EXPECT_EQ(Size(s.size), QString::fromUtf8(c.size));
    // An unset optional means the node leaves the control as it was. It maps to -1 because 0 is
    // already taken by a view that is set to off.
    EXPECT_EQ(s.favourView ? int(*s.favourView) : -1, c.favour);
    // The switch carries only a pair that describes the combo. FillingGroupTo turns it into the
    // items, and their number is compared, not their texts.
    EXPECT_EQ(s.groupTo ? int(FillingGroupTo(s.groupTo->first, s.groupTo->second).size()) : -1, c.groups);
    // The group tools and the format frame exclude each other: "Детали" has the frame and no
    // tools, "Материалы_Металлы черные" the tools and no frame.
    EXPECT_EQ(s.groupTools, !s.fraSect);
    EXPECT_EQ(s.approval, s.section == u"Документация");
    EXPECT_EQ(s.orderButtons, s.section == u"Документация");
  }
  // With only the checked entries shown the order buttons stay hidden.
  EXPECT_FALSE(SwitchFor(u"Документация"_s, u"Документация"_s, kNotesHeading, false, true).orderButtons);
}

// Walks the whole tree and holds each node to the same rules: a unique key, a known picture, a
// path ending in its own text and a section from the fixed list. A new node is covered without a
// new row here, but the node counts at the end must follow it.
TEST(PickerSections, EveryNodeHasItsOwnKeyAndReachesASection) {
  const QList<SectNode> tree = BuildTree(true);
  const QStringList sections = {u"Документация"_s,
                                u"Комплексы"_s,
                                u"Сборочные единицы"_s,
                                u"Детали"_s,
                                u"Программные изделия и базы данных"_s,
                                u"Стандартные изделия"_s,
                                u"Прочие изделия"_s,
                                u"Материалы"_s,
                                u"Комплекты"_s,
                                kNotesHeading};
  QSet<QString> keys;
  for (const SectNode& node : tree) {
    SCOPED_TRACE(node.key.toStdString());
    // Nodes are looked up by key alone, so two nodes sharing one could not be told apart in
    // PathOf.
    EXPECT_FALSE(keys.contains(node.key));
    keys.insert(node.key);
    EXPECT_TRUE(PictureKeys().contains(node.picture));
    const QString path = PathOf(tree, node.key);
    EXPECT_TRUE(path.endsWith(node.text));
    EXPECT_TRUE(sections.contains(SectionOfPath(path, node.key, kNotesHeading)));
  }
  // Ten top-level nodes; 24 in the documentation subtree.
  EXPECT_EQ(std::count_if(tree.begin(), tree.end(), [](const SectNode& n) { return n.parent.isEmpty(); }),
            10);
  // The terms add up to 88 nodes, and the first is the documentation subtree.
  EXPECT_EQ(tree.size(), 24 + 4 + 18 + 18 + 12 + 11 + 1);
  // This key does not name "Документация" or "Тексты", so the path has to come from the chain of
  // parents and not from splitting the key.
  EXPECT_EQ(PathOf(tree, u"ПроизводствоВедомости"_s), u"Документация\\Тексты\\Производство\\Ведомости"_s);
  EXPECT_EQ(tree.last().picture, u"note"_s);
  EXPECT_EQ(BuildTree(false).last().picture, u"nonote"_s);
  // With a prefix every key of the subtree starts with it.
  for (const SectNode& node : FillingTreeViewDocu(u"Документация"_s, u"A_"_s))
    EXPECT_TRUE(node.key.startsWith(u"A_")) << node.key.toStdString();
}

TEST(PickerSections, GroupTestsAndKindCodes) {
  struct Case {
    const char* key;
    bool stan;
    const char* group;
    bool prch;
    bool mate;
    const char* kind;
  } cases[] = {
      {"Стандартные изделия", true, "Стандартные изделия", false, false, ""},
      {"Стандартные изделия_Болты", true, "Болт", false, false, ""},
      {"Стандартные изделия_Другие стандартные изделия", true, "Другие стандартные изделия", false, false,
       ""},
      {"Прочие изделия", false, "Другие стандартные изделия", true, false, ""},
      {"Прочие изделия_Другие прочие изделия", false, "Другие стандартные изделия", true, false, ""},
      {"Материалы_Магнитоэлектрки и ферромагнетики", false, "Другие стандартные изделия", false, true, ""},
      {"Материалы", false, "Другие стандартные изделия", false, true, ""},
      {"Документация", false, "Другие стандартные изделия", false, false, "0"},
      {"Документация_Чертежи", false, "Другие стандартные изделия", false, false, "1"},
      {"Документация_Схемы", false, "Другие стандартные изделия", false, false, "2"},
      {"Оптические", false, "Другие стандартные изделия", false, false, "2,6"},
      {"Документация_Носители данных", false, "Другие стандартные изделия", false, false, "3,8"},
      {"Производство", false, "Другие стандартные изделия", false, false, "3"},
      {"ПроизводствоВедомости", false, "Другие стандартные изделия", false, false, "3,0"},
      {"ПроизводствоД...", false, "Другие стандартные изделия", false, false, "3,6"},
      {"Ремонт", false, "Другие стандартные изделия", false, false, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const QString key = QString::fromUtf8(c.key);
    // The starting text shows that IsStanGroup writes its output even when it returns false: for
    // "Материалы" it becomes "Другие стандартные изделия". A caller must therefore test the result
    // before using the group.
    QString group = u"before"_s;
    EXPECT_EQ(IsStanGroup(key, group), c.stan);
    EXPECT_EQ(group, QString::fromUtf8(c.group));
    EXPECT_EQ(IsPrchGroup(key), c.prch);
    EXPECT_EQ(IsMateGroup(key), c.mate);
    // An empty kind in the table means that the code is not checked for that key, not that
    // DocKindCode returns an empty one.
    if (*c.kind) {
      EXPECT_EQ(DocKindCode(key), QString::fromUtf8(c.kind));
    }
  }
  // The group is what follows the underscore, kept whole with its comma and blank. A bare heading
  // has no underscore and gives an empty group.
  EXPECT_EQ(ItemGroupOf(u"Прочие изделия"_s), QString());
  EXPECT_EQ(ItemGroupOf(u"Прочие изделия_Системы"_s), u"Системы"_s);
  EXPECT_EQ(ItemGroupOf(u"Материалы_Резина, кожа"_s), u"Резина, кожа"_s);
}

// Catalogues and a worksheet as a test gives them; records what was asked.
class FakeCatalogues : public PickerServices {
 public:
  CacheTable DocTypes() override { return types; }
  void ExtractObozNaim(CacheTable& list, const QString& section) override {
    asked << u"ExtractObozNaim "_s + section;
    list = designations;
  }
  // Writes the request as one line, for example "PRCHS stan 'Болт' '' 16": table, standard flag,
  // group, search text and number of kind names. The group and search are only recorded; the same
  // items come back whatever was asked, so any narrowing seen in a test is not done here.
  void StanPrchMate(const QString& table, const QString&, CacheTable& list, bool stan, const QString& group,
                    const QString& find, const CacheTable& stanNames) override {
    asked << u"%1 %2 '%3' '%4' %5"_s.arg(table, stan ? u"stan"_s : u"-"_s, group, find).arg(stanNames.rows());
    list = items;
  }
  bool SheetTakesEntries() override { return sheet; }
  CacheTable PresenceOfDocument(const QString& section, const CacheTable&) override {
    asked << u"PresenceOfDocument "_s + section;
    return presence;
  }
  QStringList NaimsFromSection(const QString& section) override {
    asked << u"NaimsFromSection "_s + section;
    return names;
  }

  // Sizes are columns first, then rows, and cells are addressed the same way. The presence table
  // starts with one blank row, so a test sets a mark by filling column 4 of row 0.
  CacheTable types{14, 0}, designations{5, 0}, items{10, 0}, presence{14, 1};
  // The default is a list with one empty name, not an empty list, so it also tries the rule that
  // an empty name marks nothing.
  QStringList names{QString()};
  bool sheet = true;
  QStringList asked;
};

// Builds five types with the columns these tests rely on: 4 the code, 6 the name, 12 the kind and
// 13 the favourite mark, held as the text "True" or "False". The kinds mix one-level and two-level
// codes to exercise the selection by node.
CacheTable SectionTypes() {
  struct T {
    const char* code;
    const char* kind;
    const char* name;
    const char* favour;
  } rows[] = {{"СБ", "1", "Сборочный чертеж", "False"},
              {"Э3", "2,0", "Схема электрическая принципиальная", "True"},
              {"ПЗ", "3", "Пояснительная записка", "False"},
              {"ИЭ", "3,8", "Носитель данных", "False"},
              {"ABCDEFGHIJKL", "3,8", "Длинный код", "False"}};
  CacheTable t(14, 5);
  for (int r = 0; r < 5; ++r) {
    t(0, r) = QString::number(r + 1);
    t(4, r) = QString::fromUtf8(rows[r].code);
    t(6, r) = QString::fromUtf8(rows[r].name);
    t(12, r) = QString::fromUtf8(rows[r].kind);
    t(13, r) = QString::fromUtf8(rows[r].favour);
  }
  return t;
}

// Puts the mark straight before the entry's text. The blank after the mark in the expected
// document lines thus belongs to the text itself; designations and items have none.
QStringList Texts(const ListFill& fill) {
  QStringList texts;
  for (const Entry& e : fill.entries) texts << (e.checked ? u"[x]"_s : u"[ ]"_s) + e.text;
  return texts;
}

TEST(PickerLists, DocumentNodesListTheirKindsWithTheWorksheetsMarks) {
  FakeCatalogues fake;
  fake.types = SectionTypes();
  fake.presence(4, 0) = u"СБ"_s;
  gVarData() = CacheTable(17, 1);
  gVarData()(4, 0) = u"АБВГ.301261.001"_s;
  PickerLists lists(fake);
  lists.Reset();

  ListFill fill = lists.NodeSectClick(u"Документация"_s, true, u"Документация"_s, u"Поиск"_s, false);
  // The short code of kind "3,8" is padded with blanks before the tab, while "ПЗ" of kind "3" is
  // not. The twelve-letter code is neither padded nor cut.
  EXPECT_EQ(Texts(fill),
            (QStringList{u"[x] СБ\tСборочный чертеж"_s, u"[ ] Э3\tСхема электрическая принципиальная"_s,
                         u"[ ] ПЗ\tПояснительная записка"_s, u"[ ] ИЭ         \tНоситель данных"_s,
                         u"[ ] ABCDEFGHIJKL\tДлинный код"_s}));
  EXPECT_EQ(fill.icon, u"doku"_s);
  // The designation set in gVarData has reached row 3 of the shared document array, a type that is
  // not marked as present.
  EXPECT_EQ(gArrTDoc()(2, 3), u"АБВГ.301261.001"_s);
  EXPECT_EQ(fill.entries[3].itemData, 3);

  // A node's code selects by its beginning: this node has "2" and finds the type of kind "2,0". In
  // the same way "3" finds both "3" and "3,8" at the next node.
  fill = lists.NodeSectClick(u"Документация_Схемы"_s, true, u"Документация"_s, QString(), false);
  EXPECT_EQ(Texts(fill), QStringList{u"[ ] Э3\tСхема электрическая принципиальная"_s});
  fill = lists.NodeSectClick(u"Документация_Тексты"_s, true, u"Документация"_s, QString(), false);
  EXPECT_EQ(fill.entries.size(), 3);  // "3" and both "3,8"
  fill = lists.NodeSectClick(u"Документация"_s, true, u"Документация"_s, QString(), true);
  EXPECT_EQ(Texts(fill), QStringList{u"[ ] Э3\tСхема электрическая принципиальная"_s});

  // A formed worksheet: no mark read, the documents as last read stay.
  fake.sheet = false;
  fake.asked.clear();
  fill = lists.NodeSectClick(u"Документация"_s, true, u"Документация"_s, QString(), false);
  // The mark was read by the clicks above, while the sheet still took entries, so this step
  // depends on running after them.
  EXPECT_TRUE(fill.entries[0].checked);
  EXPECT_FALSE(fake.asked.contains(u"PresenceOfDocument Документация"_s));

  // No type in the catalogue: nothing listed.
  fake.types = CacheTable(14, 0);
  EXPECT_TRUE(
      lists.NodeSectClick(u"Документация"_s, true, u"Документация"_s, QString(), false).entries.isEmpty());
}

TEST(PickerLists, DesignationsAndItemsWithTheirMarksAndGroups) {
  FakeCatalogues fake;
  fake.designations = CacheTable(5, 3);
  fake.designations(1, 0) = u"АБВГ.305311.001"_s;
  fake.designations(2, 0) = u"Блок"_s;
  fake.designations(1, 2) = u"АБВГ.305311.002"_s;
  fake.presence(4, 0) = u"АБВГ.305311.002"_s;
  PickerLists lists(fake);
  // Neither the search text nor the favourites flag narrows a list of designations: both filled
  // rows are still expected.
  ListFill fill = lists.NodeSectClick(u"Сборочные единицы"_s, false, u"Сборочные единицы"_s, u"болт"_s, true);
  // Row 1 of the catalogue has no designation and is left out. The last row has a designation but
  // no name, which leaves the trailing blank.
  EXPECT_EQ(Texts(fill), (QStringList{u"[ ]АБВГ.305311.001 Блок"_s, u"[x]АБВГ.305311.002 "_s}));
  // itemData is the catalogue row, not the place in the list: the second entry comes from row 2
  // because the blank row was skipped.
  EXPECT_EQ(fill.entries[1].itemData, 2);
  EXPECT_EQ(fake.asked,
            (QStringList{u"ExtractObozNaim Сборочные единицы"_s, u"PresenceOfDocument Сборочные единицы"_s}));
  EXPECT_EQ(fill.groupText, QString());

  fake.items = CacheTable(10, 3);
  fake.items(2, 0) = u"Болт М6-6gx20 ГОСТ 7798-70"_s;
  fake.items(6, 0) = u"True"_s;
  fake.items(2, 1) = u"Болт М8-6gx20 ГОСТ 7798-70"_s;
  // The sheet's name has a line break and a doubled blank where the catalogue has single blanks,
  // yet the item must still be marked.
  fake.names = {u"Болт М6-6gx20\r\nГОСТ  7798-70"_s};
  fake.asked.clear();
  fill =
      lists.NodeSectClick(u"Стандартные изделия_Болты"_s, false, u"Стандартные изделия"_s, u"Поиск"_s, false);
  EXPECT_EQ(Texts(fill),
            (QStringList{u"[x]Болт М6-6gx20 ГОСТ 7798-70"_s, u"[ ]Болт М8-6gx20 ГОСТ 7798-70"_s}));
  // The plural in the node's key has become the singular group "Болт", and the caption "Поиск"
  // arrives as an empty search. The 16 kind names go along for standard items; the request for
  // materials below passes none.
  EXPECT_EQ(fake.asked,
            (QStringList{u"PRCHS stan 'Болт' '' 16"_s, u"NaimsFromSection Стандартные изделия"_s}));
  EXPECT_EQ(fill.groupText, u"Болт"_s);
  // Row 0 has both the favourite mark and "М6" in its name, row 1 neither, so one entry remains.
  fill = lists.NodeSectClick(u"Стандартные изделия_Болты"_s, false, u"Стандартные изделия"_s, u"М6"_s, true);
  EXPECT_EQ(fill.entries.size(), 1);

  fake.asked.clear();
  fill = lists.NodeSectClick(u"Материалы_Резина, кожа"_s, false, u"Материалы"_s, QString(), false);
  EXPECT_EQ(fake.asked.first(), u"MATES - 'Резина, кожа' '' 0"_s);
  EXPECT_EQ(fill.groupText, u"Резина, кожа"_s);
  EXPECT_EQ(fill.icon, u"mate"_s);
  fill = lists.NodeSectClick(u"Прочие изделия"_s, false, u"Прочие изделия"_s, QString(), false);
  EXPECT_EQ(fake.asked.last(), u"NaimsFromSection Прочие изделия"_s);
  EXPECT_EQ(fill.groupText, QString());

  // Nothing is read for software and the notes; the list stays empty.
  fake.asked.clear();
  EXPECT_TRUE(lists
                  .NodeSectClick(u"Программные изделия и базы данных"_s, false,
                                 u"Программные изделия и базы данных"_s, QString(), false)
                  .entries.isEmpty());
  // The log was cleared once before the two clicks, so the check after this one covers both.
  EXPECT_TRUE(lists.NodeSectClick(u"Примечание"_s, false, kNotesHeading, QString(), false).entries.isEmpty());
  EXPECT_TRUE(fake.asked.isEmpty());
}

TEST(PickerLists, AnItemInTheSheetMatchesBlanksAndBreaksAside) {
  // Blanks and breaks are dropped altogether, not reduced to one: "Болт  М6" equals "БолтМ6".
  EXPECT_TRUE(PickerLists::SameItemName(u"Болт  М6\r\nГОСТ 7798-70"_s, u"БолтМ6 ГОСТ 7798-70"_s));
  EXPECT_FALSE(PickerLists::SameItemName(u"Болт М6"_s, u"Болт М8"_s));
  // Two empty names count as different; otherwise an empty name read from the sheet would match an
  // item without a name.
  EXPECT_FALSE(PickerLists::SameItemName(QString(), QString()));
}

}  // namespace
