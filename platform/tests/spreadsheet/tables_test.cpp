// Tables (list objects) of a workbook read from its file: structured references read, printed and
// computed; a table follows its cells through rows and columns inserted and deleted, undo, a move
// of its cells; a save writes it back as the edits left it, or, where it can no longer stand as a
// table, writes its cells and the references to it as plain cells and says so.

#include <functional>
#include <memory>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Undo.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/TableFixture.h"
#include "platform/ui/MessageService.h"

using namespace xl;
using xltest::Book;
using xltest::setBlock;

namespace {

namespace ui = platform::ui;

// "Детали" over B3:F7 of "Лист1": a header row, three data rows, a totals row.
//
//        B        C      D      E              F
//   3    Имя      Кол    Цена   Сумма, руб.    Вес [кг]
//   4    болт     2      10     (Кол*Цена)     0.5
//   5    гайка    3      5      ...            0.25
//   6    шайба    4      1      ...            0.125
//   7    Итого    (sum)
const QStringList kColumns{QStringLiteral("Имя"), QStringLiteral("Кол"), QStringLiteral("Цена"),
                           QStringLiteral("Сумма, руб."), QStringLiteral("Вес [кг]")};

class Tables : public ::testing::Test {
 protected:
  // The workbook above, opened in `app`; its formulas typed once the table is there. `more`, when
  // given, lays more cells before the file is saved (a sheet "Лист2" is there too).
  Workbook Open(const Application& app, const QString& tablePart = QString(),
                const std::function<void(const Workbook&)>& more = {}) {
    {
      Book b;
      b.addSheet(QStringLiteral("Лист2"));
      setBlock(b.sheet, "B3",
               {{"Имя", "Кол", "Цена", "Сумма, руб.", "Вес [кг]"},
                {"болт", 2, 10, Value(), 0.5},
                {"гайка", 3, 5, Value(), 0.25},
                {"шайба", 4, 1, Value(), 0.125},
                {"Итого"}});
      if (more) more(b.book);
      b.book.saveAs(m_folder.file(QStringLiteral("без таблиц.xlsx")));
    }
    const QString part = tablePart.isEmpty()
                             ? QString::fromUtf8(xltest::tablePart(
                                   1, QStringLiteral("Детали"), QStringLiteral("B3:F7"), kColumns, 1, 1,
                                   QStringLiteral("<tableStyleInfo name=\"TableStyleMedium2\" "
                                                  "showRowStripes=\"1\"/>")))
                             : tablePart;
    const QString file = m_folder.file(QStringLiteral("таблицы.xlsx"));
    xltest::addTableParts(m_folder.file(QStringLiteral("без таблиц.xlsx")), file, {{1, {part.toUtf8()}}});
    const Workbook wb = app.openWorkbook(file);
    const Worksheet ws = wb.sheets(1);
    for (int r = 4; r <= 6; ++r)
      ws.range(QStringLiteral("E%1").arg(r)).setValue(QStringLiteral("=[@Кол]*[@Цена]"));
    ws.range(QStringLiteral("C7")).setValue(QStringLiteral("=SUM(Детали[Кол])"));
    return wb;
  }

  xltest::Folder m_folder;
  platform::ui::ScriptedMessages m_messages;
};

const store::Table* TableOf(const Workbook& wb, int sheet = 1) {
  const store::SheetStore& s = wb.sheets(sheet).sheetStore(xltest::storeOf(wb));
  return s.tables.empty() ? nullptr : &s.tables.front();
}

// A value as the cases write it: a number in its shortest C form, an error by its text.
QString ValueText(const Range& r) {
  const Value v = r.value();
  if (v.isNumber()) return QString::number(v.number());
  if (v.isError()) return errorText(v.error());
  return QString::fromStdString(xltest::show(v));
}

}  // namespace

TEST_F(Tables, StructuredReferencesAreReadPrintedAndComputed) {
  Application app;
  const Workbook wb = Open(app);
  const Worksheet ws = wb.sheets(1);
  ASSERT_NE(TableOf(wb), nullptr);
  // Typed into H<row>: as printed back, and its value.
  struct Case {
    int row;
    const char* typed;
    const char* printed;
    const char* value;
  } cases[] = {
      {1, "=SUM(Детали[Кол])", "=SUM(Детали[Кол])", "9"},
      {1, "=SUM(детали[КОЛ])", "=SUM(Детали[Кол])", "9"},
      {1, "=SUM(Детали[ [#Data] , [Кол] ])", "=SUM(Детали[Кол])", "9"},
      {1, "=SUM(Детали[[#Totals],[Кол]])", "=SUM(Детали[[#Totals],[Кол]])", "9"},
      {1, "=SUM(Детали[[#Data],[#Totals],[Кол]])", "=SUM(Детали[[#Data],[#Totals],[Кол]])", "18"},
      {1, "=SUM(Детали[[#Headers],[#Data],[Кол]])", "=SUM(Детали[[#Headers],[#Data],[Кол]])", "9"},
      {1, "=SUM(Детали[[Кол]:[Цена]])", "=SUM(Детали[[Кол]:[Цена]])", "25"},
      {1, "=SUM(Детали[[Цена]:[Кол]])", "=SUM(Детали[[Кол]:[Цена]])", "25"},
      {1, "=SUM(Детали[[Сумма, руб.]])", "=SUM(Детали[[Сумма, руб.]])", "39"},
      {1, "=SUM(Детали[[Вес '[кг']]])", "=SUM(Детали[[Вес '[кг']]])", "0.875"},
      {1, "=COUNTA(Детали[#All])", "=COUNTA(Детали[[#All]])", "22"},
      {1, "=COUNTA(Детали[[#Headers]])", "=COUNTA(Детали[[#Headers]])", "5"},
      {1, "=COUNTA(Детали[#data])", "=COUNTA(Детали[[#Data]])", "15"},
      {1, "=COUNTA(Детали)", "=COUNTA(Детали[])", "15"},
      {1, "=COUNTA(Детали[])", "=COUNTA(Детали[])", "15"},
      {5, "=Детали[@Кол]", "=Детали[[#This Row],[Кол]]", "3"},
      {5, "=Детали[@[Вес [кг]]]", "=Детали[[#This Row],[Вес '[кг']]]", "\"<bad>\""},
      {5, "=SUM(Детали[@])", "=SUM(Детали[[#This Row]])", "23.25"},
      {9, "=Детали[[#This Row],[Кол]]", "=Детали[[#This Row],[Кол]]", "#VALUE!"},
      {3, "=Детали[[#This Row],[Кол]]", "=Детали[[#This Row],[Кол]]", "#VALUE!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Range cell = ws.range(QStringLiteral("H%1").arg(c.row));
    if (QString::fromUtf8(c.value) == QStringLiteral("\"<bad>\"")) {
      // "[" unescaped in a column name is no reference.
      EXPECT_THROW(cell.setValue(QString::fromUtf8(c.typed)), platform::Error);
      continue;
    }
    cell.setValue(QString::fromUtf8(c.typed));
    EXPECT_EQ(cell.formula(), QString::fromUtf8(c.printed));
    EXPECT_EQ(ValueText(cell), QString::fromUtf8(c.value));
  }
  // Within the table a column goes without the table's name; printed with it.
  EXPECT_EQ(ws.range(QStringLiteral("E5")).formula(),
            QStringLiteral("=Детали[[#This Row],[Кол]]*Детали[[#This Row],[Цена]]"));
  EXPECT_EQ(ValueText(ws.range(QStringLiteral("E5"))), QStringLiteral("15"));
  // On another sheet, and no table or column of these names: no formula the engine reads.
  const Range other = wb.sheets(2).range(QStringLiteral("A1"));
  other.setValue(QStringLiteral("=Детали[[#Totals],[Кол]]*2"));
  EXPECT_EQ(ValueText(other), QStringLiteral("18"));
  EXPECT_THROW(other.setValue(QStringLiteral("=SUM(Детали[Вес])")), platform::Error);
  EXPECT_THROW(other.setValue(QStringLiteral("=SUM(Нет[Кол])")), platform::Error);
  EXPECT_THROW(other.setValue(QStringLiteral("=[@Кол]")), platform::Error);
  EXPECT_THROW(other.setValue(QStringLiteral("=Детали[[Кол],[Цена]]")), platform::Error);
  EXPECT_THROW(other.setValue(QStringLiteral("=Детали[[#This Row],[#Totals]]")), platform::Error);
  // A value of the table changed: the references show it.
  ws.range(QStringLiteral("C5")).setValue(30);
  EXPECT_EQ(ValueText(ws.range(QStringLiteral("C7"))), QStringLiteral("36"));
  EXPECT_EQ(ValueText(other), QStringLiteral("72"));
}

TEST_F(Tables, FollowRowsAndColumnsInsertedAndDeleted) {
  // An edit of the sheet, then the table's range, header and totals rows, columns, and the
  // formulas "=SUM(Детали[Кол])" (H1 before the edit) and "=Детали[[#Headers],[Имя]]" (on
  // Лист2) as they print and compute. A table that goes leaves "#REF!".
  struct Case {
    const char* name;
    std::function<void(const Worksheet&)> edit;
    const char* range;  // "" when the table is gone
    int headerRows;
    int totalsRows;
    const char* columns;
    const char* sumCell;
    const char* sum;
    const char* sumFormula;
    const char* headers;
  } cases[] = {
      {"two rows above", [](const Worksheet& ws) { ws.rows(QStringLiteral("1:2")).insert(); }, "B5:F9", 1, 1,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H3", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"a row at the header", [](const Worksheet& ws) { ws.rows(3).insert(); }, "B4:F8", 1, 1,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H1", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"a row under the header", [](const Worksheet& ws) { ws.rows(4).insert(); }, "B3:F8", 1, 1,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H1", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"rows inside", [](const Worksheet& ws) { ws.rows(QStringLiteral("5:6")).insert(); }, "B3:F9", 1, 1,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H1", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"a row at the totals row", [](const Worksheet& ws) { ws.rows(7).insert(); }, "B3:F8", 1, 1,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H1", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"a row below", [](const Worksheet& ws) { ws.rows(8).insert(); }, "B3:F7", 1, 1,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H1", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"a row inside deleted", [](const Worksheet& ws) { ws.rows(5).deleteCells(); }, "B3:F6", 1, 1,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H1", "6", "=SUM(Детали[Кол])", "\"Имя\""},
      {"rows above deleted", [](const Worksheet& ws) { ws.rows(QStringLiteral("1:2")).deleteCells(); },
       "B1:F5", 1, 1, "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "#REF!", "", "", "\"Имя\""},
      {"the header row deleted", [](const Worksheet& ws) { ws.rows(3).deleteCells(); }, "B3:F6", 0, 1,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H1", "9", "=SUM(Детали[Кол])", "#REF!"},
      {"the totals row deleted", [](const Worksheet& ws) { ws.rows(7).deleteCells(); }, "B3:F6", 1, 0,
       "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "H1", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"every data row deleted", [](const Worksheet& ws) { ws.rows(QStringLiteral("4:6")).deleteCells(); },
       "", 0, 0, "", "H1", "#REF!", "=SUM(#REF!)", "#REF!"},
      {"a column inside", [](const Worksheet& ws) { ws.columns(QStringLiteral("C")).insert(); }, "B3:G7", 1,
       1, "Имя,Столбец1,Кол,Цена,Сумма, руб.,Вес [кг]", "I1", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"a column left of it", [](const Worksheet& ws) { ws.columns(QStringLiteral("A")).insert(); }, "C3:G7",
       1, 1, "Имя,Кол,Цена,Сумма, руб.,Вес [кг]", "I1", "9", "=SUM(Детали[Кол])", "\"Имя\""},
      {"its column deleted", [](const Worksheet& ws) { ws.columns(QStringLiteral("C")).deleteCells(); },
       "B3:E7", 1, 1, "Имя,Цена,Сумма, руб.,Вес [кг]", "G1", "#REF!", "=SUM(#REF!)", "\"Имя\""},
      {"every column deleted", [](const Worksheet& ws) { ws.columns(QStringLiteral("B:F")).deleteCells(); },
       "", 0, 0, "", "C1", "#REF!", "=SUM(#REF!)", "#REF!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Application app;
    const Workbook wb = Open(app);
    const Worksheet ws = wb.sheets(1);
    ws.range(QStringLiteral("H1")).setValue(QStringLiteral("=SUM(Детали[Кол])"));
    const Range headers = wb.sheets(2).range(QStringLiteral("A1"));
    headers.setValue(QStringLiteral("=Детали[[#Headers],[Имя]]"));
    c.edit(ws);
    const store::Table* t = TableOf(wb);
    if (QString::fromUtf8(c.range).isEmpty()) {
      EXPECT_EQ(t, nullptr);
    } else {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(formatA1(t->shape.range, false, false), QString::fromUtf8(c.range));
      EXPECT_EQ(t->shape.headerRows, c.headerRows);
      EXPECT_EQ(t->shape.totalsRows, c.totalsRows);
      QStringList names;
      for (const formula::TableColumn& col : t->shape.columns) names << col.name;
      EXPECT_EQ(names.join(u','), QString::fromUtf8(c.columns));
    }
    if (QString::fromUtf8(c.sumCell) != QStringLiteral("#REF!")) {
      const Range sum = ws.range(QString::fromUtf8(c.sumCell));
      EXPECT_EQ(sum.formula(), QString::fromUtf8(c.sumFormula));
      EXPECT_EQ(ValueText(sum), QString::fromUtf8(c.sum));
    }
    EXPECT_EQ(ValueText(headers), QString::fromUtf8(c.headers));
  }
}

TEST_F(Tables, ARowShiftMovesATableWhollyInItsBand) {
  Application app;
  // The sheet without formulas, so that part of it may shift.
  const QString part =
      QString::fromUtf8(xltest::tablePart(1, QStringLiteral("Детали"), QStringLiteral("B3:F6"), kColumns));
  const Workbook wb = Open(app, part);
  const Worksheet ws = wb.sheets(1);
  for (const char* cell : {"E4", "E5", "E6", "C7"}) ws.range(QString::fromUtf8(cell)).clearContents();
  ws.range(QStringLiteral("B1:F2")).insert(XlInsertShiftDirection::ShiftDown);
  EXPECT_EQ(formatA1(TableOf(wb)->shape.range, false, false), QStringLiteral("B5:F8"));
  ws.range(QStringLiteral("A1:C1")).insert(XlInsertShiftDirection::ShiftDown);  // cuts across it
  EXPECT_EQ(formatA1(TableOf(wb)->shape.range, false, false), QStringLiteral("B5:F8"));
}

TEST_F(Tables, UndoAndACutMoveTheTableBack) {
  Application app;
  const Workbook wb = Open(app);
  const Worksheet ws = wb.sheets(1);
  const Range sum = wb.sheets(2).range(QStringLiteral("A1"));
  sum.setValue(QStringLiteral("=SUM(Детали[Кол])"));
  const UndoHistory history(wb);
  {
    UserEdit edit(wb, QStringLiteral("удаление строк"));
    ws.rows(QStringLiteral("4:6")).deleteCells();
  }
  EXPECT_EQ(TableOf(wb), nullptr);
  EXPECT_EQ(ValueText(sum), QStringLiteral("#REF!"));
  ASSERT_TRUE(history.undo());
  ASSERT_NE(TableOf(wb), nullptr);
  EXPECT_EQ(formatA1(TableOf(wb)->shape.range, false, false), QStringLiteral("B3:F7"));
  EXPECT_EQ(sum.formula(), QStringLiteral("=SUM(Детали[Кол])"));
  EXPECT_EQ(ValueText(sum), QStringLiteral("9"));

  // The whole table cut and pasted elsewhere goes with its cells, its formulas still compute.
  ws.range(QStringLiteral("B3:F7")).cut(wb.sheets(2).range(QStringLiteral("C10")));
  EXPECT_EQ(TableOf(wb), nullptr);
  ASSERT_NE(TableOf(wb, 2), nullptr);
  EXPECT_EQ(formatA1(TableOf(wb, 2)->shape.range, false, false), QStringLiteral("C10:G14"));
  EXPECT_EQ(ValueText(sum), QStringLiteral("9"));
}

TEST_F(Tables, AHeaderTypedOverRenamesItsColumn) {
  Application app;
  const Workbook wb = Open(app);
  const Worksheet ws = wb.sheets(1);
  const Range total = ws.range(QStringLiteral("C7"));
  ws.range(QStringLiteral("C3")).setValue(QStringLiteral("Количество"));
  EXPECT_EQ(total.formula(), QStringLiteral("=SUM(Детали[Количество])"));
  EXPECT_EQ(ValueText(total), QStringLiteral("9"));
  ws.range(QStringLiteral("H1")).setValue(QStringLiteral("=SUM(Детали[Количество])"));
  EXPECT_EQ(ValueText(ws.range(QStringLiteral("H1"))), QStringLiteral("9"));
  // Cleared, the header leaves the column the name the file gave it.
  ws.range(QStringLiteral("C3")).clearContents();
  EXPECT_EQ(total.formula(), QStringLiteral("=SUM(Детали[Кол])"));
}

namespace {

const QString kEditedTable = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" id=\"7\" name=\"Таблица1\" "
    "displayName=\"Детали\" ref=\"B3:F7\" totalsRowCount=\"1\" headerRowDxfId=\"4\">"
    "<autoFilter ref=\"B3:F6\"/>"
    "<tableColumns count=\"5\">"
    "<tableColumn id=\"1\" name=\"Имя\" totalsRowLabel=\"Итого\" dataDxfId=\"3\"/>"
    "<tableColumn id=\"2\" name=\"Кол\" totalsRowFunction=\"sum\"/>"
    "<tableColumn id=\"3\" name=\"Цена\"/>"
    "<tableColumn id=\"4\" name=\"Сумма, руб.\"><calculatedColumnFormula>Детали[[#This Row],[Кол]]*"
    "Детали[[#This Row],[Цена]]</calculatedColumnFormula></tableColumn>"
    "<tableColumn id=\"5\" name=\"Вес [кг]\"/>"
    "</tableColumns>"
    "<tableStyleInfo name=\"TableStyleMedium2\" showFirstColumn=\"0\" showLastColumn=\"0\" "
    "showRowStripes=\"1\" "
    "showColumnStripes=\"0\"/>"
    "</table>");

QByteArray Entry(const QString& file, const QString& name) {
  const std::map<QString, QByteArray> entries = xltest::zipEntries(file);
  const auto it = entries.find(name);
  return it == entries.end() ? QByteArray() : it->second;
}

}  // namespace

// Load, edit, save: the table part holds the range the edits left, the header and totals rows,
// the filter buttons over the header and data rows, the totals row's label and function, the
// style; the sheet names it, and the workbook read again has it where it was.
TEST_F(Tables, AnEditedTableIsSavedWhereTheEditsLeftIt) {
  Application app;
  const Workbook wb = Open(app, kEditedTable);
  const Worksheet ws = wb.sheets(1);
  ws.rows(QStringLiteral("1:2")).insert();   // above it: B5:F9
  ws.rows(7).insert();                       // inside it: B5:F10
  ws.rows(6).deleteCells();                  // its first data row: B5:F9
  ws.columns(QStringLiteral("A")).insert();  // left of it: C5:G9
  const QString saved = wb.saveAs(m_folder.file(QStringLiteral("сохранена.xlsx")));
  EXPECT_EQ(
      QString::fromUtf8(Entry(saved, QStringLiteral("xl/tables/table1.xml"))),
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" id=\"1\" "
                     "name=\"Таблица1\" displayName=\"Детали\" ref=\"C5:G9\" totalsRowCount=\"1\">"
                     "<autoFilter ref=\"C5:G8\"/>"
                     "<tableColumns count=\"5\">"
                     "<tableColumn id=\"1\" name=\"Имя\" totalsRowLabel=\"Итого\"/>"
                     "<tableColumn id=\"2\" name=\"Кол\" totalsRowFunction=\"sum\"/>"
                     "<tableColumn id=\"3\" name=\"Цена\"/>"
                     "<tableColumn id=\"4\" name=\"Сумма, руб.\"/>"
                     "<tableColumn id=\"5\" name=\"Вес [кг]\"/>"
                     "</tableColumns>"
                     "<tableStyleInfo name=\"TableStyleMedium2\" showFirstColumn=\"0\" showLastColumn=\"0\" "
                     "showRowStripes=\"1\" showColumnStripes=\"0\"/>"
                     "</table>"));
  EXPECT_TRUE(Entry(saved, QStringLiteral("xl/worksheets/sheet1.xml"))
                  .endsWith("<tableParts count=\"1\"><tablePart r:id=\"rId1\"/></tableParts></worksheet>"));
  EXPECT_TRUE(
      Entry(saved, QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"))
          .contains("<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                    "2006/relationships/table\" Target=\"../tables/table1.xml\"/>"));
  EXPECT_TRUE(Entry(saved, QStringLiteral("[Content_Types].xml"))
                  .contains("<Override PartName=\"/xl/tables/table1.xml\" ContentType=\"application/"
                            "vnd.openxmlformats-officedocument.spreadsheetml.table+xml\"/>"));
  EXPECT_EQ(m_messages->texts(), QStringList());
  Application other;
  const Workbook again = other.openWorkbook(saved);
  EXPECT_TRUE(xltest::sameDump(xltest::dumpBody(wb), xltest::dumpBody(again)));
  EXPECT_EQ(again.openingNotes(), QStringList());
  EXPECT_EQ(again.sheets(1).range(QStringLiteral("D9")).formula(), QStringLiteral("=SUM(Детали[Кол])"));
  EXPECT_EQ(ValueText(again.sheets(1).range(QStringLiteral("D9"))), QStringLiteral("7"));
}

// A table that can no longer stand as one in the spreadsheet is saved as its cells: no table
// part, the references to it written as references to the cells they name, the same values in
// the workbook read again; the save says so once, naming the table, why and the formulas.
TEST_F(Tables, ATableThatCannotStandIsSavedAsItsCells) {
  struct Case {
    const char* name;
    std::function<void(const Worksheet&)> edit;
    const char* why;
  } cases[] = {
      {"a header cleared", [](const Worksheet& ws) { ws.range(QStringLiteral("D3")).clearContents(); },
       "в ячейке D3 её строки заголовков нет текста"},
      {"a header given twice",
       [](const Worksheet& ws) { ws.range(QStringLiteral("D3")).setValue(QStringLiteral("кол")); },
       "заголовок \"кол\" в ячейке D3 повторяется"},
      {"a number for a header", [](const Worksheet& ws) { ws.range(QStringLiteral("D3")).setValue(2024); },
       "в ячейке D3 её строки заголовков нет текста"},
      {"cells merged over it", [](const Worksheet& ws) { ws.range(QStringLiteral("E5:F5")).merge(); },
       "её ячейки E5:F5 объединены"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_messages->clear();
    Application app;
    const Workbook wb = Open(app);
    const Worksheet ws = wb.sheets(1);
    ws.range(QStringLiteral("H1")).setValue(QStringLiteral("=SUM(Детали[Кол])"));
    wb.sheets(2).range(QStringLiteral("A1")).setValue(QStringLiteral("=SUM(Детали[[#Totals],[Кол]])*2"));
    wb.names().add(QStringLiteral("Количество"), QStringLiteral("=Детали[Кол]"));
    c.edit(ws);
    const QString saved = wb.saveAs(m_folder.file(QStringLiteral("сохранена.xlsx")));
    EXPECT_TRUE(Entry(saved, QStringLiteral("xl/tables/table1.xml")).isEmpty());
    EXPECT_FALSE(Entry(saved, QStringLiteral("xl/worksheets/sheet1.xml")).contains("tablePart"));
    ASSERT_EQ(m_messages->shown().size(), 1);
    EXPECT_EQ(m_messages->shown().front().text,
              QStringLiteral(
                  "При сохранении книги \"%1\":\n"
                  "Лист \"Лист1\": таблица \"Детали\" (B3:F7) сохранена как обычные ячейки: %2; формулы, "
                  "которые на неё ссылались, записаны со ссылками на её ячейки: Лист1!C7, Лист1!E4:E6, "
                  "Лист1!H1, Лист2!A1, имя \"Количество\"")
                  .arg(saved, QString::fromUtf8(c.why)));
    Application other;
    const Workbook again = other.openWorkbook(saved);
    const Worksheet ws2 = again.sheets(1);
    EXPECT_EQ(ws2.range(QStringLiteral("H1")).formula(), QStringLiteral("=SUM($C$4:$C$6)"));
    EXPECT_EQ(ws2.range(QStringLiteral("E5")).formula(), QStringLiteral("=$C5*$D5"));
    EXPECT_EQ(again.sheets(2).range(QStringLiteral("A1")).formula(), QStringLiteral("=SUM(Лист1!$C$7)*2"));
    EXPECT_EQ(again.names().item(QStringLiteral("Количество")).refersTo(),
              QStringLiteral("=Лист1!$C$4:$C$6"));
    for (const char* cell : {"H1", "E4", "E5", "E6", "C7"})
      EXPECT_EQ(ValueText(ws2.range(QString::fromUtf8(cell))), ValueText(ws.range(QString::fromUtf8(cell))))
          << cell;
    EXPECT_EQ(ValueText(again.sheets(2).range(QStringLiteral("A1"))), QStringLiteral("18"));
    // Saved again, it says nothing new.
    wb.save();
    EXPECT_EQ(m_messages->shown().size(), 1);
  }
}

// What the reading cannot keep of a file's tables it says, naming the formulas that name a table
// left out: those keep their text and the values the file gave them.
TEST_F(Tables, TheOpeningSaysWhatItCannotKeep) {
  QString saved;
  {
    Application app;
    const Workbook wb = Open(app);
    wb.sheets(2).range(QStringLiteral("A1")).setValue(QStringLiteral("=SUM(Детали[Кол])"));
    saved = wb.saveAs(m_folder.file(QStringLiteral("с формулами.xlsx")));
  }
  struct Case {
    const char* name;
    QString part;
    const char* note;
  } cases[] = {
      {"columns that do not fill its range",
       QString::fromUtf8(
           xltest::tablePart(1, QStringLiteral("Детали"), QStringLiteral("B3:F7"), kColumns.mid(0, 4), 1, 1)),
       "Лист \"Лист1\": таблица \"Детали\" не открыта (столбцов в ней 4, а в её диапазоне 5), при сохранении "
       "книги она "
       "будет потеряна; формулы, которые на неё ссылаются, сохранят прежние значения, но вычислены не будут: "
       "Лист1!C7, Лист1!E4:E6, Лист2!A1"},
      {"a part that is no XML", QStringLiteral("<table"),
       "Лист \"Лист1\": таблица \"xl/tables/table1.xml\" не открыта"},
      {"the conditions of its filter",
       QString::fromUtf8(
           xltest::tablePart(1, QStringLiteral("Детали"), QStringLiteral("B3:F7"), kColumns, 1, 1))
           .replace(QStringLiteral("<tableColumns"),
                    QStringLiteral("<autoFilter ref=\"B3:F6\"><filterColumn colId=\"1\"><filters><filter "
                                   "val=\"2\"/></filters></filterColumn></autoFilter><tableColumns")),
       "Лист \"Лист1\": условия отбора и сортировки таблицы \"Детали\" не открыты, при сохранении книги они "
       "будут "
       "потеряны (скрытые ими строки останутся скрытыми)"},
      {"its link to outside data",
       QString::fromUtf8(
           xltest::tablePart(1, QStringLiteral("Детали"), QStringLiteral("B3:F7"), kColumns, 1, 1))
           .replace(QStringLiteral("ref=\"B3:F7\""),
                    QStringLiteral("ref=\"B3:F7\" tableType=\"queryTable\"")),
       "Лист \"Лист1\": связь таблицы \"Детали\" с внешними данными не открыта, при сохранении книги она "
       "будет "
       "потеряна (таблица останется с её нынешними данными)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = m_folder.file(QStringLiteral("изменена.xlsx"));
    xltest::rewriteZip(saved, file,
                       [&](const QString& name, const QByteArray& bytes) -> std::optional<QByteArray> {
                         return name == QStringLiteral("xl/tables/table1.xml") ? c.part.toUtf8() : bytes;
                       });
    Application app;
    const Workbook wb = app.openWorkbook(file);
    const QStringList notes = wb.openingNotes();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.front().startsWith(QString::fromUtf8(c.note))) << notes.front().toStdString();
    // Kept or not, the formulas show what they showed.
    EXPECT_EQ(ValueText(wb.sheets(2).range(QStringLiteral("A1"))), QStringLiteral("9"));
  }
}
