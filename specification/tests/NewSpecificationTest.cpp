// A new specification started from the item selected on the active worksheet: the worksheet, the
// record on the list sheet, the blank, the log line; the refusals that make nothing.

#include "attributes/clsAttDoc.h"
#include "frame/RunObjects.h"
#include "specification/FormCommands.h"
#include "specification/tests/CommandRunFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class NewSpecification : public CommandRunFixture {
 protected:
  NewSpecification() : CommandRunFixture(u"newspec"_s) {}

  // The active worksheet: a specification of variant A named `name` with one assembly, whose
  // designation cell is selected. The workbook has no list sheet yet.
  xl::Worksheet SpecWithAssembly(const QString& name) {
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(name);
    EXPECT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
    Lay(ws, 2, {H(u"Сборочные единицы"_s), E(), R(u"A4"_s, u"АБВГ.301261.001"_s, u"Блок"_s, u"1"_s)});
    ws.activate();
    ws.range(u"D4"_s).select();
    return ws;
  }
  QString SaveBook() {
    const QString path = dir.path() + u"/проект.xlsx"_s;
    book.saveAs(path);
    return path;
  }
  // The cell of the list row of `sheet` under `heading`; empty when either is missing.
  QString ListCell(const QString& sheet, const QString& heading) const {
    const std::optional<xl::Worksheet> spis = book.findSheet(u"список"_s);
    if (!spis) return u"<no list sheet>"_s;
    qint32 cSheet = 0, cWanted = 0;
    for (qint32 c = 1; c <= 80; ++c) {
      const QString h = spis->cells(1, c).text().value_or(QString());
      if (h == u"Лист") cSheet = c;
      if (h == heading) cWanted = c;
    }
    if (!cSheet || !cWanted) return u"<no column>"_s;
    for (qint32 r = 2; r <= 50; ++r)
      if (spis->cells(r, cSheet).text().value_or(QString()) == sheet)
        return spis->cells(r, cWanted).text().value_or(QString());
    return u"<no row>"_s;
  }
};

TEST_F(NewSpecification, SavedWorkbookGetsTheSheetItsListRowAndTheLogLine) {
  const xl::Worksheet from = SpecWithAssembly(u"АБВГ.301261.000(2)"_s);
  SaveBook();

  EXPECT_TRUE(CommunOstrimAndMcad::NewSpecification(true, false));

  const std::optional<xl::Worksheet> made = book.findSheet(u"АБВГ.301261.001"_s);
  ASSERT_TRUE(made);
  EXPECT_EQ(frame::gOstrim->StateOfDocument(*made), DocumentState::SPA_EDIT);
  EXPECT_EQ(ListCell(u"АБВГ.301261.001"_s, u"Обозначение"_s), u"АБВГ.301261.001"_s);
  EXPECT_EQ(ListCell(u"АБВГ.301261.001"_s, u"Наименование"_s), u"Блок"_s);
  // The primary use: the designation of the specification it was started from, without its
  // change number.
  EXPECT_EQ(ListCell(u"АБВГ.301261.001"_s, u"ПервПримен"_s), u"АБВГ.301261.000"_s);
  EXPECT_EQ(frame::gAttDoc->aShee(), u"АБВГ.301261.001"_s);
  EXPECT_EQ(frame::gAttDoc->aFile(), u"проект.xlsx"_s);
  // The selected designation links to the new worksheet.
  EXPECT_EQ(from.range(u"D4"_s).hyperlinks().count(), 1);
  EXPECT_TRUE(Log().contains(
      u"создана спецификация АБВГ.301261.001 Блок  (лист: АБВГ.301261.001 файл: проект.xlsx)\r\n"_s))
      << Log().toStdString();
  EXPECT_TRUE(Shown().isEmpty()) << Shown().join(u'|').toStdString();
}

TEST_F(NewSpecification, VariantBFromAnotherKindOfSheetHasNoPrimaryUse) {
  const xl::Worksheet from = book.sheets(1);
  from.setName(u"Перечень"_s);
  from.range(u"A1"_s).setValueLiteral(u"АБВГ.301261.002"_s);
  from.range(u"B1"_s).setValueLiteral(u"Плата"_s);
  from.activate();
  from.range(u"A1"_s).select();
  SaveBook();

  EXPECT_TRUE(CommunOstrimAndMcad::NewSpecification(false, true));

  const std::optional<xl::Worksheet> made = book.findSheet(u"АБВГ.301261.002"_s);
  ASSERT_TRUE(made);
  EXPECT_EQ(frame::gOstrim->StateOfDocument(*made), DocumentState::SPB_EDIT);
  EXPECT_EQ(ListCell(u"АБВГ.301261.002"_s, u"Наименование"_s), u"Плата"_s);
  EXPECT_EQ(ListCell(u"АБВГ.301261.002"_s, u"ПервПримен"_s), QString());
  EXPECT_TRUE(Log().contains(u"создана спецификация АБВГ.301261.002 Плата"_s)) << Log().toStdString();
}

TEST_F(NewSpecification, NothingIsMadeWithoutASavedWorkbook) {
  SpecWithAssembly(kSheetName);
  const int sheets = book.sheetsCount();

  EXPECT_FALSE(CommunOstrimAndMcad::NewSpecification(true, false));

  EXPECT_EQ(Shown(), QStringList{u"Для продолжения сохраните один раз файл для спецификаций"_s});
  EXPECT_EQ(book.sheetsCount(), sheets);
  EXPECT_FALSE(Log().contains(u"создана спецификация"_s));
}

TEST_F(NewSpecification, NothingIsMadeWithoutAWorkbook) {
  xl::Application empty;
  frame::gExcel = empty;
  EXPECT_FALSE(CommunOstrimAndMcad::NewSpecification(true, false));
  EXPECT_EQ(Shown(), QStringList{u"Нет активного рабочего листа"_s});
  EXPECT_TRUE(Log().isEmpty());
}

// The worksheet of the selected designation is there already and holds content: it is started
// anew only when the user agrees.
TEST_F(NewSpecification, AnExistingSheetWithContentIsClearedOnlyWhenTheUserAgrees) {
  SpecWithAssembly(kSheetName);
  xl::Worksheet existing = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
  existing.setName(u"АБВГ.301261.001"_s);
  existing.range(u"C7"_s).setValueLiteral(u"чужие данные"_s);
  book.sheets(kSheetName).activate();
  book.sheets(kSheetName).range(u"D4"_s).select();
  SaveBook();

  messages->enqueue(platform::ui::kAnswerNo);
  EXPECT_FALSE(CommunOstrimAndMcad::NewSpecification(true, false));
  ASSERT_EQ(Shown().size(), 1);
  EXPECT_TRUE(Shown()[0].contains(u"Лист \"АБВГ.301261.001\" уже есть в книге, и на нём есть данные."_s));
  EXPECT_EQ(existing.range(u"C7"_s).text(), u"чужие данные"_s);
  EXPECT_EQ(ListCell(u"АБВГ.301261.001"_s, u"Обозначение"_s), u"<no row>"_s);
  EXPECT_FALSE(Log().contains(u"создана спецификация"_s));

  messages->enqueue(platform::ui::kAnswerYes);
  EXPECT_TRUE(CommunOstrimAndMcad::NewSpecification(true, false));
  EXPECT_EQ(Shown().size(), 2);  // asked once, not again by the blank
  EXPECT_EQ(frame::gOstrim->StateOfDocument(existing), DocumentState::SPA_EDIT);
  EXPECT_EQ(existing.range(u"C7"_s).text(), QString());
  EXPECT_EQ(ListCell(u"АБВГ.301261.001"_s, u"Обозначение"_s), u"АБВГ.301261.001"_s);
  EXPECT_TRUE(Log().contains(u"создана спецификация АБВГ.301261.001 Блок"_s));
}

}  // namespace
