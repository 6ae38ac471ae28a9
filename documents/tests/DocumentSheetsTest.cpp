// Document worksheets: deleted with their list row, renamed and sorted, added for new documents.

#include "attributes/clsAttDoc.h"
#include "documents/tests/ListSheetFixture.h"

namespace ostrim_test {
namespace {

class DocumentSheets : public ListSheetFixture {
 protected:
  // Two documents whose names differ only by a change number, each with its list row.
  void SetUp() override {
    ListSheetFixture::SetUp();
    MakeSpis();
    second = book.addWorksheet(std::nullopt, doc);
    second.setName(u"АБВГ.123456.001(1)"_qs);
    second.range(u"A1"_qs).setValueLiteral(u"Обозначение"_qs);
    Row(2, u"АБВГ.123456.001(1)"_qs, u"Второй"_qs);
    Row(3, u"АБВГ.123456.001"_qs, u"Первый"_qs);
  }
  qint32 Col(const QString& heading) {
    for (qint32 c = 1; c < 80; ++c)
      if (Spis().cells(1, c).text().value_or(QString()) == heading) return c;
    ADD_FAILURE() << heading.toStdString();
    return 1;
  }
  void Row(qint32 r, const QString& sheetName, const QString& naim) {
    Spis().cells(r, Col(u"Лист"_qs)).setValueLiteral(sheetName);
    Spis().cells(r, Col(u"Обозначение"_qs)).setValueLiteral(sheetName);
    Spis().cells(r, Col(u"Наименование"_qs)).setValueLiteral(naim);
  }
  QString ListSheetCell(qint32 r) { return Spis().cells(r, Col(u"Лист"_qs)).text().value_or(QString()); }
  QStringList SheetNames() {
    QStringList names;
    for (int i = 1; i <= book.worksheetsCount(); ++i) names << book.worksheets(i).name();
    return names;
  }

  xl::Worksheet second;
};

TEST_F(DocumentSheets, DeleteRemovesExactlyItsSheetAndRow) {
  messages->enqueue(platform::ui::kAnswerOK);
  EXPECT_TRUE(ostrim.DocumentIsDelete(doc));
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_EQ(
      messages->shown()[0].text,
      u"Вы действительно хотите\r\n\r\nбезвозвратно удалить документ\r\n\r\nАБВГ.123456.001 Первый?"_qs);
  EXPECT_FALSE(book.findSheet(u"АБВГ.123456.001"_qs).has_value());
  EXPECT_TRUE(book.findSheet(u"АБВГ.123456.001(1)"_qs).has_value());
  EXPECT_EQ(ListSheetCell(2), u"АБВГ.123456.001(1)"_qs);
  EXPECT_EQ(ListSheetCell(3), QString());
}

TEST_F(DocumentSheets, DeleteCancelledOrNotListedKeepsEverything) {
  messages->enqueue(platform::ui::kAnswerCancel);
  EXPECT_FALSE(ostrim.DocumentIsDelete(second));
  EXPECT_TRUE(book.findSheet(u"АБВГ.123456.001(1)"_qs).has_value());
  EXPECT_EQ(ListSheetCell(2), u"АБВГ.123456.001(1)"_qs);

  messages->clear();
  xl::Worksheet other = book.addWorksheet(std::nullopt, second);
  other.setName(u"АБВГ.123456.002"_qs);
  EXPECT_FALSE(ostrim.DocumentIsDelete(other));
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_EQ(messages->shown()[0].text, u"Строка атрибутов в листе список не найдена"_qs);
  EXPECT_TRUE(book.findSheet(u"АБВГ.123456.002"_qs).has_value());
}

TEST_F(DocumentSheets, RenameSortsAndRefusedNameKeepsTheActualName) {
  clsAttDoc ad;
  bool events = true;
  qint32 colour = 0;
  std::optional<xl::Worksheet> ws = second;
  // A name that sorts before every document sheet moves before the first of them.
  ostrim.NewWorksheetName(ws, ad, u"АБВГ.000001.001"_qs, QString(), QString(), colour, false, u"Arial"_qs,
                          events);
  EXPECT_FALSE(events);
  EXPECT_EQ(colour, 0);
  EXPECT_EQ(ad.aShee(), u"АБВГ.000001.001"_qs);
  EXPECT_EQ(ListSheetCell(2), u"АБВГ.000001.001"_qs);
  const QStringList names = SheetNames();
  EXPECT_LT(names.indexOf(u"список"_qs), names.indexOf(u"АБВГ.000001.001"_qs));
  EXPECT_LT(names.indexOf(u"АБВГ.000001.001"_qs), names.indexOf(u"АБВГ.123456.001"_qs));

  // The name of another sheet is refused: the cell keeps naming the sheet as it is.
  ostrim.NewWorksheetName(ws, ad, u"АБВГ.123456.001"_qs, QString(), QString(), colour, false, u"Arial"_qs,
                          events);
  EXPECT_EQ(colour, 255);
  EXPECT_EQ(ws->name(), u"АБВГ.000001.001"_qs);
  EXPECT_EQ(ListSheetCell(2), u"АБВГ.000001.001"_qs);

  // A change number goes in parentheses; the service sheets are never renamed.
  colour = 0;
  ostrim.NewWorksheetName(ws, ad, u"АБВГ.123456.003"_qs, u"2"_qs, QString(), colour, false, u"Arial"_qs,
                          events);
  EXPECT_EQ(ws->name(), u"АБВГ.123456.003(2)"_qs);
  EXPECT_EQ(SheetNames().last(), u"АБВГ.123456.003(2)"_qs);
  std::optional<xl::Worksheet> spis = Spis();
  ostrim.NewWorksheetName(spis, ad, u"АБВГ.9"_qs, QString(), QString(), colour, false, u"Arial"_qs, events);
  EXPECT_EQ(spis->name(), u"список"_qs);
}

// A name that leaves the sheet as it is (its own, or one refused: another sheet's, one longer than
// a sheet's name may be) leaves a saved workbook saved, its "Лист" cell and place as they were; a
// new name leaves it changed.
TEST_F(DocumentSheets, ANameThatChangesNothingLeavesASavedWorkbookSaved) {
  clsAttDoc ad;
  bool events = false;
  qint32 colour = 0;
  std::optional<xl::Worksheet> ws = second;
  // The "Лист" cell laid out as a rename lays it.
  ostrim.NewWorksheetName(ws, ad, u"АБВГ.123456.001"_qs, u"1"_qs, QString(), colour, false, u"Arial"_qs,
                          events);
  const QStringList order = SheetNames();
  const struct {
    QString oboz, izme;
    bool saved;
  } cases[] = {{u"АБВГ.123456.001"_qs, u"1"_qs, true},
               {u"АБВГ.123456.001"_qs, QString(), true},
               {u"АБВГ.468332.001ПЭ3АБВГ.436234.001"_qs, u"1"_qs, true},
               {u"АБВГ.123456.002"_qs, QString(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE((c.oboz + u'|' + c.izme).toStdString());
    book.setSaved(true);
    ostrim.NewWorksheetName(ws, ad, c.oboz, c.izme, QString(), colour, false, u"Arial"_qs, events);
    EXPECT_EQ(book.saved(), c.saved);
    EXPECT_EQ(ListSheetCell(2), ws->name());
    if (c.saved) EXPECT_EQ(SheetNames(), order);
  }
  EXPECT_EQ(ws->name(), u"АБВГ.123456.002"_qs);
}

TEST_F(DocumentSheets, NewDocumentSheetIsReusedAndUnsavedBooksAreRefused) {
  std::optional<xl::Worksheet> made;
  QString naim;
  EXPECT_TRUE(ostrim.DocumentIsNew(doc, u"Arial"_qs, false, made, false, false, naim));
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(made->name(), u"Новый"_qs);
  const int count = book.worksheetsCount();
  std::optional<xl::Worksheet> again;
  EXPECT_TRUE(ostrim.DocumentIsNew(doc, u"Arial"_qs, false, again, false, false, naim));
  EXPECT_EQ(book.worksheetsCount(), count);
  EXPECT_TRUE(*again == *made);

  // A new specification: only for a designation selected, only in a workbook saved once.
  doc.activate();
  doc.range(u"D4"_qs).setValueLiteral(u"АБВГ.123456.005"_qs);
  const struct {
    const char* what;
    const char16_t* select;
    QString text;
    QString message;
  } refused[] = {
      {"a heading", u"A1", u"Формат"_qs,
       u"Выделите обозначение изделия, для которого создаётся спецификация."_qs},
      {"an empty cell", u"F9", QString(),
       u"Выделите обозначение изделия, для которого создаётся спецификация."_qs},
      {"a designation, the workbook never saved", u"D4", QString(),
       u"Для продолжения сохраните один раз файл для спецификаций"_qs},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const xl::Range cell = doc.range(QString::fromUtf16(c.select));
    if (!c.text.isEmpty()) cell.setValueLiteral(c.text);
    cell.select();
    std::optional<xl::Worksheet> spec;
    EXPECT_FALSE(ostrim.DocumentIsNew(doc, u"Arial"_qs, false, spec, true, false, naim));
    ASSERT_FALSE(messages->shown().isEmpty());
    EXPECT_EQ(messages->shown().last().text, c.message);
    EXPECT_FALSE(spec.has_value());
    EXPECT_EQ(book.worksheetsCount(), count);
  }
  // A new document that needs no designation selected: only the workbook never saved stops it.
  doc.range(u"F9"_qs).select();
  std::optional<xl::Worksheet> none;
  EXPECT_FALSE(ostrim.DocumentIsNew(doc, u"Arial"_qs, false, none, true, false, naim, false));
  EXPECT_EQ(messages->shown().last().text, u"Для продолжения сохраните один раз файл для спецификаций"_qs);
  EXPECT_EQ(book.worksheetsCount(), count);
}

}  // namespace
}  // namespace ostrim_test
