// The product tree sheet over a workbook of a top specification, two assemblies, a document of
// another workbook and a cycle.

#include "documents/tests/ListSheetFixture.h"
#include "platform/spreadsheet/model/HandleAccess.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace ostrim_test {
namespace {

class ProductTree : public ListSheetFixture {
 protected:
  void SetUp() override {
    ListSheetFixture::SetUp();
    auto store = xl::detail::lockBook(book.bookRef());
    store->path = u"/tmp/Проект"_qs;
    store->name = u"Проект.xlsx"_qs;
    MakeSpis();
    List(2, u"Проект.xlsx"_qs, u"АБВГ.100000.001"_qs, u"Изделие"_qs, QString());
    List(3, u"Проект.xlsx"_qs, u"АБВГ.200000.001"_qs, u"Блок"_qs, u"АБВГ.100000.001"_qs);
    List(4, u"Проект.xlsx"_qs, u"АБВГ.300000.001"_qs, u"Плата"_qs, u"АБВГ.100000.001"_qs);
    List(5, u"Другой.xlsx"_qs, u"АБВГ.400000.001"_qs, u"Модуль"_qs, u"АБВГ.200000.001"_qs);
    doc.setName(u"АБВГ.100000.001"_qs);
    Spec(doc, {{u"АБВГ.200000.001"_qs, u"Блок"_qs, u"1"_qs},
               {u"АБВГ.300000.001"_qs, u"Плата"_qs, u"1"_qs},
               {QString(), u"печатная"_qs, QString()}});
    xl::Worksheet block = book.addWorksheet(std::nullopt, doc);
    block.setName(u"АБВГ.200000.001"_qs);
    Spec(block, {{u"АБВГ.400000.001"_qs, u"Модуль"_qs, u"1"_qs},
                 {u"АБВГ.300000.001"_qs, u"Плата"_qs, u"2"_qs},
                 {u"АБВГ.300000.001"_qs, u"Плата"_qs, u"2"_qs},  // listed twice: one entry
                 {u"АБВГ.100000.001"_qs, u"Изделие"_qs, u"1"_qs}});
    xl::Worksheet board = book.addWorksheet(std::nullopt, block);
    board.setName(u"АБВГ.300000.001"_qs);
    Spec(board, {});
  }
  void List(qint32 row, const QString& file, const QString& oboz, const QString& naim, const QString& perv) {
    Spis().cells(row, Col(u"Файл"_qs)).setValueLiteral(file);
    Spis().cells(row, Col(u"Лист"_qs)).setValueLiteral(oboz);
    Spis().cells(row, Col(u"Обозначение"_qs)).setValueLiteral(oboz);
    Spis().cells(row, Col(u"Наименование"_qs)).setValueLiteral(naim);
    if (!perv.isEmpty()) Spis().cells(row, Col(u"Перв"_qs)).setValueLiteral(perv);
  }
  // The list sheet's column whose heading begins with the text.
  qint32 Col(const QString& heading) {
    for (qint32 c = 1; c < 80; ++c) {
      const QString h = Spis().cells(1, c).text().value_or(QString());
      if (heading == u"Перв"_qs ? h.startsWith(heading) : h == heading) return c;
    }
    ADD_FAILURE() << heading.toStdString();
    return 1;
  }
  static void Spec(const xl::Worksheet& ws, std::initializer_list<std::array<QString, 3>> rows) {
    SetTexts(ws, u"A1"_qs, {u"Обозначение"_qs, u"Наименование"_qs, u"Кол."_qs});
    qint32 r = 2;
    for (const auto& row : rows) {
      for (int c = 0; c < 3; ++c)
        if (!row[size_t(c)].isEmpty()) ws.cells(r, c + 1).setValueLiteral(row[size_t(c)]);
      ++r;
    }
  }
  QString Tree(const QString& a1) {
    return book.findSheet(u"дерево"_qs)->range(a1).text().value_or(u"<mixed>"_qs);
  }
};

TEST_F(ProductTree, ListsTheStructureAndReportsTheCycle) {
  bool events = true;
  ostrim.UpdateTree(events, QString(), nullptr, doc);
  EXPECT_FALSE(events);
  ASSERT_TRUE(book.findSheet(u"дерево"_qs).has_value());
  struct Case {
    const char* cell;
    QString text;
  } cases[] = {
      {"A1", u"АБВГ.100000.001 Изделие"_qs},
      {"B1", u"список"_qs},
      {"A2", QString()},
      {"B2", u"АБВГ.200000.001 Блок"_qs},
      {"C3", u"АБВГ.400000.001 Модуль"_qs},
      {"D3", u"Другой.xlsx"_qs},
      {"C4", u"АБВГ.300000.001 Плата"_qs},
      {"C5", u"АБВГ.100000.001 Изделие"_qs},
      {"B6", u"АБВГ.300000.001 Плата печатная"_qs},
      {"A7", QString()},
      {"B7", QString()},
      {"C7", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(Tree(QString::fromLatin1(c.cell)), c.text);
  }
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->shown()[0].text.contains(u"АБВГ.100000.001 → АБВГ.200000.001 → АБВГ.100000.001"_qs))
      << messages->shown()[0].text.toStdString();
}

TEST_F(ProductTree, MissingListHeadingIsNamedAndTheTreeStaysEmpty) {
  Spis().cells(1, Col(u"Файл"_qs)).setValueLiteral(u"Файлы"_qs);
  bool events = false;
  ostrim.UpdateTree(events, QString(), nullptr, doc);
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_EQ(messages->shown()[0].text, u"Не найден столбец 'Файл'"_qs);
  EXPECT_EQ(Tree(u"A1"_qs), QString());
  EXPECT_EQ(Tree(u"B2"_qs), QString());
}

TEST_F(ProductTree, TopSpecificationAndHelpers) {
  QString ob, na, sh;
  platform::Array2D<xl::Value> vSpis;
  qint32 cFl = 0, cSh = 0, cOb = 0;
  ostrim.TopSpecObozNaim(Spis(), ob, na, u"Проект.xlsx"_qs, sh, vSpis, cFl, cSh, cOb);
  EXPECT_EQ(ob, u"АБВГ.100000.001"_qs);
  EXPECT_EQ(na, u"Изделие"_qs);
  EXPECT_EQ(sh, u"АБВГ.100000.001"_qs);
  // "- " is joined before the blanks are merged: a line break after "-" leaves one blank.
  EXPECT_EQ(clsOstrim::SingleStringAndOneSpace(u"  Плата -\r\n  печатная  "_qs), u"Плата - печатная"_qs);
  EXPECT_EQ(clsOstrim::SingleStringAndOneSpace(u"Блок  пи- тания"_qs), u"Блок пи-тания"_qs);
  EXPECT_EQ(clsOstrim::SingleStringAndOneSpace(QString()), QString());
}

}  // namespace
}  // namespace ostrim_test
