// Sections read back: documents by their types, entries with format, designation and joined
// name, item names over every occurrence of their section; the check against the database's
// lists marking in the sheet what they lack, the lists' texts taken as they are.

#include "database/CatalogueColumns.h"
#include "database/DocTypes.h"
#include "specification/tests/ContentsFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class SectionsReadBack : public ContentsFixture {};

// The document types СБ, Э3, ПЗ with the identifiers 1, 2, 3.
CacheTable SectionTypes() {
  using namespace database::tdoc;
  CacheTable t(kColumns, 3);
  const char16_t* codes[] = {u"СБ", u"Э3", u"ПЗ"};
  for (int i = 0; i < 3; ++i) {
    t(kId, i) = QString::number(i + 1);
    t(2, i) = u"picked "_s + QString::number(i);
    t(kCode, i) = QString::fromUtf16(codes[i]);
    t(kMultiplyAsDirected, i) = u"1"_s;
    t(kGdoc, i) = u"g"_s + QString::number(i);
    t(kWeight, i) = u"w"_s + QString::number(i);
    t(kFavour, i) = u"False"_s;
  }
  return t;
}

// A designation list of (designation, name) pairs.
CacheTable Designations(std::initializer_list<std::pair<QString, QString>> entries) {
  CacheTable t(database::sectionlist::kColumns, int(entries.size()));
  int r = 0;
  for (const auto& [oboz, naim] : entries) {
    t(database::sectionlist::kDesignation, r) = oboz;
    t(database::sectionlist::kName, r++) = naim;
  }
  return t;
}

// An item or material list of one-line names.
CacheTable Items(std::initializer_list<QString> names) {
  CacheTable t(database::itemlist::kColumns, int(names.size()));
  int r = 0;
  for (const QString& name : names) t(database::itemlist::kName, r++) = name;
  return t;
}

// The fields of the records, "|"-joined, one line per record.
Lines Records(const CacheTable& t, std::initializer_list<int> fields) {
  Lines out;
  for (int r = 0; r < t.rows(); ++r) {
    QStringList cells;
    for (const int f : fields) cells << t(f, r);
    out.push_back(cells.join(u'|'));
  }
  return out;
}

void MarkByHand(const xl::Range& cells) {
  cells.font().setColor(clsSpecification::kMissingColor);
  cells.font().setItalic(true);
}

bool IsSingleEmptyRecord(const CacheTable& t) {
  return t == CacheTable(clsSpecification::kPresenceFields, 1);
}

TEST_F(SectionsReadBack, DocumentsEntriesAndTheirCheck) {
  for (const Layout& layout : {kSpecA, kSpecAEnglish}) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = SheetOne(layout);

    const CacheTable docs = spec.PresenceOfDocument(ws, u"Документация"_s, SectionTypes(), false);
    EXPECT_EQ(Records(docs, {0, 2, 3, 4, 5, 8, 10, 12, 13}),
              (Lines{u"1|picked 0|00|СБ|1|A4|g0|w0|False"_s, u"3|picked 2|00|ПЗ|1|*) A4, A3|g2|w2|False"_s}));
    // The check leaves documents alone: they are read as without it.
    EXPECT_EQ(spec.PresenceOfDocument(ws, u"Документация"_s, SectionTypes(), true), docs);

    const CacheTable assemblies = spec.PresenceOfDocument(ws, u"Сборочные единицы"_s, SectionTypes(), false);
    EXPECT_EQ(Records(assemblies, {3, 4, 5}),
              (Lines{u"A3|АБВГ.301261.010|Блок питания основной"_s, u"A4|АБВГ.301261.020|Кронштейн [2]"_s}));
    EXPECT_EQ(Records(spec.PresenceOfDocument(ws, u"Детали"_s, SectionTypes(), false), {3, 4, 5}),
              (Lines{u"БЧ|АБВГ.741234.005|Вал"_s, u"БЧ|АБВГ.741234.006|Втулка"_s}));

    // Checked: a name holding "[2]" is found as it is written; the list's entries only.
    MarkByHand(ws.range(u"D11:E14"_s));
    const CacheTable checked = spec.PresenceOfDocument(
        ws, u"Сборочные единицы"_s, Designations({{u"АБВГ.301261.020"_s, u"Кронштейн [2]"_s}}), true);
    EXPECT_TRUE(IsSingleEmptyRecord(checked));
    EXPECT_TRUE(Marked(ws.range(u"D11:E13"_s)));
    EXPECT_TRUE(Unmarked(ws.range(u"D14:E14"_s)));
    spec.PresenceOfDocument(ws, u"Сборочные единицы"_s,
                            Designations({{u"АБВГ.301261.020"_s, u"Кронштейн [2]"_s},
                                          {u"АБВГ.301261.010"_s, u"Блок питания основной"_s}}),
                            true);
    EXPECT_TRUE(Unmarked(ws.range(u"D11:E14"_s)));
    // A pattern's characters in the sheet match only themselves.
    spec.PresenceOfDocument(ws, u"Сборочные единицы"_s,
                            Designations({{u"АБВГ.301261.020"_s, u"Кронштейн 2"_s}}), true);
    EXPECT_TRUE(Marked(ws.range(u"D14:E14"_s)));

    // Materials: lines joined by CR LF, compared on one line.
    MarkByHand(ws.range(u"E36:E38"_s));
    EXPECT_EQ(spec.NaimsFromSection(ws, u"Материалы"_s, nullptr),
              (QStringList{u"Тесьма\r\nкиперная 20 мм"_s, u"Припой ПОС 61"_s}));
    const CacheTable materials = Items({u"Тесьма киперная 20 мм"_s});
    EXPECT_EQ(spec.NaimsFromSection(ws, u"Материалы"_s, &materials),
              (QStringList{u"Тесьма\r\nкиперная 20 мм"_s, u"Припой ПОС 61"_s}));
    EXPECT_TRUE(Unmarked(ws.range(u"E36:E37"_s)));
    EXPECT_TRUE(Marked(ws.range(u"E38"_s)));
    // The checks touched the entries' cells only.
    for (const char16_t* untouched : {u"D5", u"E9", u"D15", u"E15", u"D18", u"E22", u"E35"})
      EXPECT_FALSE(ws.range(QString::fromUtf16(untouched)).font().italic())
          << QString::fromUtf16(untouched).toStdString();
    EXPECT_TRUE(messages->shown().isEmpty());
  }
}

TEST_F(SectionsReadBack, EverySectionOccurrenceAndNamesOnTwoLines) {
  const xl::Worksheet ws = SheetTwo();
  EXPECT_EQ(spec.NaimsFromSection(ws, u"Стандартные изделия"_s),
            (QStringList{u"Болт М6-6gx20\r\nГОСТ 7798-70"_s, u"Гайка М6-6Н ГОСТ 5915-70"_s,
                         u"Шайба 6 ГОСТ 11371-78"_s}));
  EXPECT_EQ(spec.NaimsFromSection(ws, u"Прочие изделия"_s),
            (QStringList{u"Реле РЭС-49"_s, u"Реле РЭС-49"_s}));

  const CacheTable joined = Items({u"Лента-шнур ЛШ-20"_s});
  EXPECT_EQ(spec.NaimsFromSection(ws, u"Материалы"_s, &joined), (QStringList{u"Лента-\r\nшнур ЛШ-20"_s}));
  EXPECT_TRUE(Unmarked(ws.range(u"E14:E15"_s)));
  const CacheTable blank = Items({u"Лента- шнур ЛШ-20"_s});
  spec.NaimsFromSection(ws, u"Материалы"_s, &blank);
  EXPECT_TRUE(Marked(ws.range(u"E14:E15"_s)));

  // The kits end at the block of variable data.
  EXPECT_EQ(Records(spec.PresenceOfDocument(ws, u"Комплекты"_s, SectionTypes(), false), {3, 4, 5}),
            (Lines{u"A3|АБВГ.305111.010|Блок-питания сменный"_s}));
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(SectionsReadBack, AListOfElementsAndMissingSections) {
  {
    const xl::Worksheet ws = NewDocument(kListWithoutZone);
    Lay(ws, 2, {R({}, {}, u"Резистор АБВГ.434110.005"_s, u"1"_s), R({}, {}, u"Конденсатор"_s, u"2"_s)});
    const CacheTable list = spec.PresenceOfDocument(ws, QString(), SectionTypes(), false);
    EXPECT_EQ(Records(list, {4, 5}), (Lines{u"АБВГ.434110.005|Резистор"_s}));
    EXPECT_EQ(spec.PresenceOfDocument(ws, u"Детали"_s, SectionTypes(), false), list);
    // An items section has no designations to read on a list.
    EXPECT_TRUE(IsSingleEmptyRecord(spec.PresenceOfDocument(ws, u"Прочие изделия"_s, SectionTypes(), false)));
    EXPECT_EQ(spec.NaimsFromSection(ws, QString()),
              (QStringList{u"Резистор АБВГ.434110.005"_s, u"Конденсатор"_s}));
    // A group's heading right below an entry (the empty row between deleted) is no line of it.
    Lay(ws, 4, {H(u"Резисторы"_s), R({}, {}, u"Резистор С2-33Н"_s, u"3"_s)});
    EXPECT_EQ(spec.NaimsFromSection(ws, QString()),
              (QStringList{u"Резистор АБВГ.434110.005"_s, u"Конденсатор"_s, u"Резистор С2-33Н"_s}));
    // Checked: the names compared as they are written.
    const CacheTable known = Designations({{QString(), u"Резистор АБВГ.434110.005"_s}});
    spec.PresenceOfDocument(ws, QString(), known, true);
    EXPECT_TRUE(Unmarked(ws.range(u"B2"_s)));
    EXPECT_TRUE(Marked(ws.range(u"B3"_s)));
  }
  book = app.addWorkbook();
  const xl::Worksheet ws = Document(kSpecA);
  Lay(ws, 2, {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741234.005"_s, u"Вал"_s, u"1"_s)});
  EXPECT_TRUE(
      IsSingleEmptyRecord(spec.PresenceOfDocument(ws, u"Сборочные единицы"_s, SectionTypes(), false)));
  EXPECT_TRUE(IsSingleEmptyRecord(spec.PresenceOfDocument(std::nullopt, u"Детали"_s, SectionTypes(), false)));
  EXPECT_EQ(spec.NaimsFromSection(ws, u"Материалы"_s), QStringList{QString()});
  EXPECT_EQ(spec.NaimsFromSection(std::nullopt, u"Материалы"_s), QStringList{QString()});
  EXPECT_TRUE(messages->shown().isEmpty());
}

// The count of the entries read: as many as their names, 0 where the names are one empty text
// (no section, no worksheet) and where the read failed.
TEST_F(SectionsReadBack, TheEntriesReadAreCounted) {
  const xl::Worksheet list = NewDocument(kListWithoutZone);
  Lay(list, 2, {R({}, {}, u"Резистор АБВГ.434110.005"_s, u"1"_s), R({}, {}, u"Конденсатор"_s, u"2"_s)});
  book = app.addWorkbook();
  const xl::Worksheet details = Document(kSpecA);
  Lay(details, 2, {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741234.005"_s, u"Вал"_s, u"1"_s)});
  book = app.addWorkbook();
  const xl::Worksheet plain = book.sheets(1);
  plain.cells(1, 1).setValueLiteral(u"заметки"_s);
  const CacheTable known = Items({u"Конденсатор"_s});
  const struct {
    const char* name;
    std::optional<xl::Worksheet> ws;
    QString section;
    qint32 read;
  } cases[] = {
      {"a list of elements", list, QString(), 2},
      {"a section not there", details, u"Материалы"_s, 0},
      {"no worksheet", std::nullopt, u"Материалы"_s, 0},
      {"a sheet without a name column", plain, u"Материалы"_s, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qint32 read = -1;
    spec.NaimsFromSection(c.ws, c.section, &known, &read);
    EXPECT_EQ(read, c.read);
  }
}

TEST_F(SectionsReadBack, FailuresAreShownUnderTheOperationsName) {
  // A sheet without a name column cannot be read; nor can a deleted one.
  const xl::Worksheet plain = book.sheets(1);
  plain.cells(1, 1).setValueLiteral(u"заметки"_s);
  EXPECT_EQ(spec.PresenceOfDocument(plain, u"Детали"_s, SectionTypes(), false).rows(), 0);
  EXPECT_TRUE(spec.NaimsFromSection(plain, u"Материалы"_s).isEmpty());
  const xl::Worksheet ws = SheetOne();
  book.addWorksheet();
  ws.deleteSheet();
  EXPECT_EQ(spec.PresenceOfDocument(ws, u"Детали"_s, SectionTypes(), false).rows(), 0);
  EXPECT_TRUE(spec.NaimsFromSection(ws, u"Материалы"_s).isEmpty());

  const QStringList shown = messages->texts();
  ASSERT_EQ(shown.size(), 4);
  EXPECT_TRUE(shown.at(0).startsWith(u"PresenceOfDocument:\r\nНе найден столбец"_s))
      << shown.at(0).toStdString();
  EXPECT_TRUE(shown.at(1).startsWith(u"NaimsFromSection\r\rНе найден столбец"_s))
      << shown.at(1).toStdString();
  EXPECT_TRUE(shown.at(2).startsWith(u"PresenceOfDocument:\r\n"_s));
  EXPECT_GT(shown.at(2).size(), 21);
  EXPECT_TRUE(shown.at(3).startsWith(u"NaimsFromSection\r\r"_s));
  EXPECT_GT(shown.at(3).size(), 18);
}

}  // namespace
