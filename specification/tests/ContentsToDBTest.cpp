// The specification's contents into the database: documents into DOCUS and REGISTRY, the full
// names of purchased items and materials into PRCHS and MATES with the count shown, every row of
// a section read; worksheets that are no specification in its data-entry layout left alone.
// The names of items under group headings: supplying documents and singular kinds.

#include <QFile>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/FormingOptions.h"
#include "specification/tests/ContentsFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class ContentsToDB : public ContentsDatabaseFixture {
 protected:
  void BothOperations(const std::optional<xl::Worksheet>& ws) {
    spec.DocsToDB(ws, ostrim, db, u"PC-1"_s, u"ivanov"_s);
    spec.PrchMateToDB(ws, ostrim, db);
  }
};

const QString kCount = u"В БД обновлено/добавлено записей - "_s;

TEST_F(ContentsToDB, DocumentsItemsAndMaterialsOfEveryRow) {
  const xl::Worksheet ws = SheetOne();
  spec.DocsToDB(ws, ostrim, db, u"PC-1"_s, u"ivanov"_s);
  EXPECT_EQ(Column(u"SELECT OBOZ || '|' || NAIM || '|' || CMPU || '|' || USR FROM DOCUS ORDER BY DOCU_ID"_s),
            (QStringList{u"АБВГ.301261.010|Блок питания основной|PC-1|ivanov"_s,
                         u"АБВГ.301261.020|Кронштейн [2]|PC-1|ivanov"_s, u"АБВГ.741234.005|Вал|PC-1|ivanov"_s,
                         u"АБВГ.741234.006|Втулка|PC-1|ivanov"_s}));
  EXPECT_EQ(Column(u"SELECT CODE || '.' || NUMB || '|' || NAIM FROM REGISTRY ORDER BY CODE, NUMB"_s),
            (QStringList{u"301261.010|Блок питания основной"_s, u"301261.020|Кронштейн [2]"_s,
                         u"741234.005|Вал"_s, u"741234.006|Втулка"_s}));
  EXPECT_TRUE(messages->shown().isEmpty());

  const QStringList items{u"Винт А.М3-6gх8.58.016 ГОСТ 17473-80"_s, u"Винт А.М3-6gх10.58.016 ГОСТ 17473-80"_s,
                          u"Конденсатор К10-17б Н90 0,1 мкФ АБВГ.460.107 ТУ"_s,
                          u"Конденсатор К10-17б Н90 0,47 мкФ АБВГ.460.107 ТУ"_s,
                          u"Кольцо 10х2 (Заготовка для дет. 5)"_s};
  const QStringList materials{u"Тесьма киперная 20 мм"_s, u"Припой ПОС 61"_s};
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    messages->clear();
    spec.PrchMateToDB(ws, ostrim, db);
    ASSERT_EQ(messages->shown().size(), 1);
    const platform::ui::Message shown = messages->shown().first();
    EXPECT_EQ(shown.text, kCount + u"7"_s);
    EXPECT_EQ(shown.icon, platform::ui::Icon::Information);
    EXPECT_EQ(shown.buttons, platform::ui::kOK);
    EXPECT_EQ(shown.caption, u"Острим"_s);
    EXPECT_EQ(Column(u"SELECT PRCH FROM PRCHS ORDER BY PRCH_ID"_s), items);
    EXPECT_EQ(Column(u"SELECT MATE FROM MATES ORDER BY MATE_ID"_s), materials);
  }
}

TEST_F(ContentsToDB, ItemsReadBySection) {
  const xl::Worksheet ws = SheetOne();
  QStringList items{QString()};
  spec.PrchMateFromSection(ws, items, u"E21:G25"_s);
  spec.PrchMateFromSection(ws, items, u"E27:G33"_s);
  EXPECT_EQ(items.size(), 5);
  EXPECT_EQ(items.last(), u"Кольцо 10х2 (Заготовка для дет. 5)"_s);
  CacheTable docs(2, 1);
  spec.DocsFromSection(ws, docs, u"D16:E19"_s);  // from the heading: it has no designation
  ASSERT_EQ(docs.rows(), 2);
  EXPECT_EQ(docs(1, 1), u"Втулка"_s);

  // A quantity of the number 0 is no quantity: the row goes on with the item above.
  book = app.addWorkbook();
  const xl::Worksheet relay = Document(kSpecA);
  Lay(relay, 2,
      {H(u"Прочие изделия"_s), E(), R({}, {}, u"Реле РЭС-49"_s, u"1"_s), R({}, {}, u"исполнение 2"_s)});
  relay.cells(5, 6).setValue(xl::Value(0.0));
  spec.PrchMateToDB(relay, ostrim, db);
  EXPECT_EQ(messages->texts(), QStringList{kCount + u"1"_s});
  EXPECT_EQ(Column(u"SELECT PRCH FROM PRCHS"_s), QStringList{u"Реле РЭС-49 исполнение 2"_s});
}

TEST_F(ContentsToDB, GroupSpecificationInItsDataEntryLayout) {
  const xl::Worksheet ws = NewDocument(kSpecB);
  Lay(ws, 7,
      {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741234.005"_s, u"Вал"_s, u"1"_s),
       R(u"БЧ"_s, u"АБВГ.741234.006"_s, u"Втулка"_s, u"2"_s)});
  spec.DocsToDB(ws, ostrim, db, u"PC-1"_s, u"ivanov"_s);
  EXPECT_EQ(Column(u"SELECT OBOZ || '|' || NAIM FROM DOCUS ORDER BY DOCU_ID"_s),
            (QStringList{u"АБВГ.741234.005|Вал"_s, u"АБВГ.741234.006|Втулка"_s}));
}

// The database is replaced by a file that is none: any use of it would be reported.
TEST_F(ContentsToDB, OtherWorksheetsAreLeftAlone) {
  // A formed specification.
  std::optional<xl::Worksheet> formed = book.sheets(1);
  formed->setName(kListOboz);
  ASSERT_TRUE(ostrim.DocumentBlank(*formed, DocumentState::SPA_EDIT, u"Arial"_s, false));
  bool events = false;
  ASSERT_TRUE(ostrim.FindSPISOK(book, u"Arial"_s, false, events).has_value());
  Lay(*formed, 2, {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741234.005"_s, u"Вал"_s, u"1"_s), E()});
  clsAttDoc ad;
  ad.aOboz(kListOboz);
  ad.aNaim(u"Блок"_s);
  ostrim.AttribsToSPIS(formed, ad, u"Arial"_s, false);
  FormingOptions options;
  options.customFields = false;
  options.accountFields = false;
  options.forPrint = false;
  options.addLR = false;
  ASSERT_TRUE(ostrim.Forming(ad, formed, options, events, nullptr).has_value());
  ASSERT_EQ(ostrim.StateOfDocument(*formed), ostrim.SPA_FORM());

  // A list of elements holding a heading and a designation in the columns a specification keeps
  // them in.
  const xl::Worksheet list = book.addWorksheet();
  ASSERT_TRUE(ostrim.DocumentBlank(list, DocumentState::PE_EDIT_Z, u"Arial"_s, false));
  list.range(u"E3"_s).setValueLiteral(u"Детали"_s);
  list.range(u"D5:E5"_s).setValueLiteral(u"АБВГ.741234.005"_s);

  // A sheet that is no document, with a section typed where a specification has it.
  const xl::Worksheet plain = book.addWorksheet();
  plain.range(u"E2"_s).setValueLiteral(u"Материалы"_s);
  plain.range(u"E4:F4"_s).setValueLiteral(u"1"_s);

  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("no database");
  }
  messages->clear();
  for (const std::optional<xl::Worksheet>& ws :
       {formed, std::optional<xl::Worksheet>(list), std::optional<xl::Worksheet>(plain),
        std::optional<xl::Worksheet>()}) {
    BothOperations(ws);
    EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'\n').toStdString();
  }
  // The same file reached from a specification in its data-entry layout is reported.
  book = app.addWorkbook();
  BothOperations(SheetOne());
  EXPECT_FALSE(messages->shown().isEmpty());
}

TEST(ItemFullNames, SingularKinds) {
  struct Case {
    QString many, one;
  } cases[] = {
      {u"Болты М6 и Болты М8"_s, u"Болт М6 и Болт М8"_s},
      {u"Вилки SMA, Вилки BNC"_s, u"Вилка SMA, Вилки BNC"_s},
      {u"Генераторы кварцевые ГК-5"_s, u"Генератор кварцевый ГК-5"_s},
      {u"Конденсаторы"_s, u"Конденсаторы"_s},
      {u"Антенны штыревые"_s, u"Антенна штыревые"_s},
      {u"Фальш-панели 1U"_s, u"Фальш-панель 1U"_s},
      {u"болты М6"_s, u"болты М6"_s},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.many.toStdString());
    QString text = c.many;
    EXPECT_EQ(clsSpecification::ManyToOne(text), c.one);
    EXPECT_EQ(text, c.one);
  }
}

TEST(ItemFullNames, FromTheGroupHeading) {
  struct Case {
    QString heading, item, full;
  } cases[] = {
      {u"Конденсаторы К10-17б АБВГ.460.107 ТУ"_s, u"К10-17б Н90 0,1 мкФ"_s,
       u"Конденсатор К10-17б Н90 0,1 мкФ АБВГ.460.107 ТУ"_s},
      {u"Винты ГОСТ 17473-80"_s, u"А.М3-6gх8.58.016"_s, u"Винт А.М3-6gх8.58.016 ГОСТ 17473-80"_s},
      {u"Кольца уплотнительные"_s, u"10х2 (Заготовка для дет. 5)"_s, u"Кольцо уплотнительные 10х2"_s},
      {QString(), u"Кольцо 10х2 (Заготовка для дет. 5)"_s, u"Кольцо 10х2 (Заготовка для дет. 5)"_s},
      {QString(), u"Болты М6 и Болты М8"_s, u"Болт М6 и Болт М8"_s},
      {u"Резисторы С2-33Н ОЖО.467.093 ТУ"_s, u"С2-33Н-0,25-10 кОм±5%"_s,
       u"Резистор С2-33Н-0,25-10 кОм±5% ОЖО.467.093 ТУ"_s},
      {u"Разъемы фирмы \"Molex\""_s, u"43045-0412"_s, u"Разъем фирмы 43045-0412 \"Molex\""_s},
      {u"Шайбы"_s, u"6 ГОСТ 11371-78"_s, u"Шайба 6 ГОСТ 11371-78"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.toStdString());
    EXPECT_EQ(clsSpecification::FullName(c.item, c.heading), c.full);
  }
}

TEST(ItemFullNames, SupplyingDocument) {
  struct Case {
    QString heading, item, doc, cut;
  } cases[] = {
      {u"Винты ГОСТ 17473-80"_s, u"А.М3"_s, u"ГОСТ 17473-80"_s, u"А.М3"_s},
      {u"Шпильки ОСТ 92-0789"_s, u"М4"_s, u"ОСТ 92-0789"_s, u"М4"_s},
      {u"Вставки плавкие ВП1-1 ОЮ0.481.005 ТУ 2"_s, u"1 А"_s, u"ТУ 2"_s, u"1 А"_s},
      {u"Конденсаторы К10-17б АБВГ.460.107 ТУ"_s, u"Н90"_s, u"АБВГ.460.107 ТУ"_s, u"Н90"_s},
      {u"Диоды КД522Б дР3.362.029ТУ"_s, u"x"_s, u"дР3.362.029ТУ"_s, u"x"_s},
      {u"Кабели фирма Belden 9841"_s, u"x"_s, u"фирма Belden 9841"_s, u"x"_s},
      {u"Кольца"_s, u"Кольцо 10х2 (заготовка)"_s, QString(), u"Кольцо 10х2"_s},
      {u"Кольца"_s, u"Кольцо ГОСТ 9833-73"_s, u"ГОСТ 9833-73"_s, u"Кольцо ГОСТ 9833-73"_s},
      {u"Кольца"_s, u"Кольцо ОСТ 1-0000"_s, QString(), u"Кольцо ОСТ 1-0000"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading.toStdString());
    QString item = c.item;
    QString doc = u"old"_s;
    clsSpecification::Document(item, c.heading, doc);
    EXPECT_EQ(doc, c.doc);
    EXPECT_EQ(item, c.cut);
  }
}

TEST_F(ContentsToDB, ADocumentWithoutItsStartIsReported) {
  QString item = u"Н90 (Заготовка)"_s;
  QString doc = u"old"_s;
  clsSpecification::Document(item, u"Конденсаторы ТУ"_s, doc);
  EXPECT_TRUE(doc.isEmpty());
  EXPECT_EQ(item, u"Н90"_s);
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->texts().first().startsWith(u"Document: "_s));
  EXPECT_EQ(clsSpecification::FullName(u"Н90"_s, u"Конденсаторы ТУ"_s), u"Конденсатор ТУ Н90"_s);
}

}  // namespace
