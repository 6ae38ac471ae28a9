// New worksheets of the registers, inventories, data-carrier documents, general data and main
// set: their data-entry headings (texts, widths, merges, heading rows), their recognition, what
// a new sheet takes from its name, and what the writers do when disbanding rebuilds a heading.
// The expected texts are typed here from the layouts, not taken from the program's constants.
// The sheets live in the engine's workbook; nothing is saved to a file.

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <vector>

#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "documents/tests/OstrimFixture.h"
#include "frame/Settings.h"
#include "platform/spreadsheet/Hyperlinks.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The data-entry code of a kind, whose new sheet DocumentBlank makes (0: none) or whose heading
// ColWidthAndHead writes.
using BlankFn = qint32;
using WriterFn = qint32;

// The one heading text of the main set that differs from the general data: a Latin c (U+0063)
// where the general data has the Cyrillic es (U+0441).
const char* const kRowNumberOD = "№\n\u0441троки";
const char* const kRowNumberVK = "№\n\u0063троки";

// Russian captions by default in the shared fixture; these tests switch to English, since none
// of these kinds has English captions and nothing may change with the setting.
class RegisterLayouts : public ostrim_test::OstrimFixture {
 protected:
  void SetUp() override {
    OstrimFixture::SetUp();
    frame::settings.LanguageSpec = U("1");
  }

  xl::Worksheet NewSheet(const QString& name = QString()) {
    const xl::Worksheet ws = book.addWorksheet();
    if (!name.isEmpty()) ws.setName(name);
    return ws;
  }
  static QString Text(const xl::Worksheet& ws, const char* a1) {
    return ws.range(U(a1)).text().value_or(U("<mixed>"));
  }
  qint32 Code(const xl::Worksheet& ws) { return ostrim.StateOfDocument(ws); }
};

struct HeadCell {
  const char* a1;
  const char* text;
};

struct LayoutCase {
  const char* kind;
  BlankFn blank;
  qint32 code;
  int headRows;
  std::vector<HeadCell> heads;  // the list link included
  const char* linkCell;
  std::vector<double> widths;       // columns A, B, ... up to the link column
  std::vector<const char*> merges;  // every merged area of the heading rows
  double row1Height, row2Height;
};

const std::vector<LayoutCase>& LayoutCases() {
  static const std::vector<LayoutCase> cases = {
      {"VM",
       DocumentState::VM_EDIT,
       42,
       2,
       {{"A1", "Позиция"},
        {"B1", "Наименование и техническая характеристика"},
        {"C1", "Тип, марка,\nобозначение документа,\nопросного листа"},
        {"D1", "Код оборудо-\nвания, изделия,\nматериала"},
        {"E1", "Завод-\nизготовитель"},
        {"F1", "Единица\nизмере-\nния"},
        {"G1", "Коли-\nчество"},
        {"H1", "Масса\nединицы,\nкг"},
        {"I1", "Примечания"},
        {"J1", "список"}},
       "J1",
       {10, 65, 28, 20, 20, 16.5, 11.5, 10, 19, 8},
       {"A1:A2", "B1:B2", "C1:C2", "D1:D2", "E1:E2", "F1:F2", "G1:G2", "H1:H2", "I1:I2", "J1:J2"},
       24,
       50},
      {"D27",
       DocumentState::D27_EDIT,
       44,
       2,
       {{"A1", "Позиция"},
        {"B1",
         "Наименование и техническая характеристика оборудования\nи материалов. Завод-изготовитель "
         "(для импортного оборудования - \nстрана, фирма)"},
        {"C1", "Тип, марка\nоборудования.\nОбозначение\nдокумента и номер\nопросного листа"},
        {"D1", "Единица\nизмерения"},
        {"D2", "Наи-\nмено-\nвание"},
        {"E2", "Код"},
        {"F1", "Код\nзавода-\nизготовителя"},
        {"G1", "Код\nоборудования,\nматериала"},
        {"H1", "Цена\nединицы\nоборудо-\nвания,\nтыс. рубл."},
        {"I1", "Коли-\nчество"},
        {"J1", "Масса\nединицы\nоборудо-\nвания, кг"},
        {"K1", "список"}},
       "K1",
       {10, 75, 26, 5.3, 5.3, 20, 20, 15, 9, 13, 8},
       {"A1:A2", "B1:B2", "C1:C2", "D1:E1", "F1:F2", "G1:G2", "H1:H2", "I1:I2", "J1:J2", "K1:K2"},
       24,
       50},
      {"VD_OP",
       DocumentState::VD_OP_EDIT,
       10,
       1,
       {{"A1", "№ строки"}, {"B1", "Обозначение"}, {"C1", "Наименование"}, {"D1", "список"}},
       "D1",
       {3, 35, 54.5, 8},
       {},
       40,
       26},
      {"OP1",
       DocumentState::OP1_EDIT,
       12,
       1,
       {{"A1", "№ строки"},
        {"B1", "Обозначение"},
        {"C1", "Наименование"},
        {"D1", "Кол.\nэкз."},
        {"E1", "Примечание"},
        {"F1", "список"}},
       "F1",
       {3, 33, 35, 5, 18, 8},
       {},
       40,
       26},
      {"PT_EP_TP",
       DocumentState::PT_EP_TP_EDIT,
       20,
       1,
       {{"A1", "№ строки"},
        {"B1", "Формат"},
        {"C1", "Обозначение"},
        {"D1", "Наименование"},
        {"E1", "Кол.\nлистов"},
        {"F1", "№\nэкз."},
        {"G1", "Приме-\nчание"},
        {"H1", "список"}},
       "H1",
       {3, 3, 30, 33, 4.5, 4.5, 11.5, 8},
       {},
       40,
       26},
      {"TB",
       DocumentState::TB_EDIT,
       24,
       1,
       {{"A1", "Проводник"},
        {"B1", "Поз."},
        {"C1", "Откуда идет"},
        {"D1", "Куда поступает"},
        {"E1", "Длина, см"},
        {"F1", "Примечание"},
        {"G1", "список"}},
       "G1",
       {11.29, 8.29, 24, 24, 10, 14.57, 8},
       {},
       40,
       26},
      {"VN",
       DocumentState::VN_EDIT,
       22,
       1,
       {{"A1", "№ строки"},
        {"B1", "Обозначение, имя файла,\nразмер файла (байт), контрольная сумма"},
        {"C1", "Наименование"},
        {"D1", "Примечание"},
        {"E1", "список"}},
       "E1",
       {3, 41, 34, 14.7, 8},
       {},
       40,
       26},
      {"UD",
       DocumentState::UD_EDIT,
       32,
       1,
       {{"A1", "Обозначение"},
        {"B1", "Разработал"},
        {"C1", "Изготовил"},
        {"D1", "Согласовал"},
        {"E1", "Утвердил"},
        {"F1", "список"}},
       "F1",
       {30, 14, 16, 14, 16, 8},
       {},
       40,
       26},
      {"VF",
       DocumentState::VF_EDIT,
       28,
       1,
       {{"A1", "№ строки"}, {"B1", "Имя файла"}, {"C1", "Программа"}, {"D1", "Примечание"}, {"E1", "список"}},
       "E1",
       {3, 41, 34, 14.7, 8},
       {},
       40,
       26},
      {"VDZ",
       DocumentState::VDZ_EDIT,
       30,
       1,
       {{"A1", "№ строки"},
        {"B1", "Изделие\n(обозначение)"},
        {"C1", "Допустимая замена\n(обозначение)"},
        {"D1", "Примечание"},
        {"E1", "список"}},
       "E1",
       {3, 38, 37, 14.7, 8},
       {},
       40,
       26},
      {"VE",
       DocumentState::VE_EDIT,
       26,
       1,
       {{"A1", "Обозначение документа"},
        {"B1", "Наименование документа"},
        {"C1", "Кол.\nэкз.,\nшт."},
        {"D1", "№\nэкз."},
        {"E1", "Место-\nнахождение"},
        {"F1", "список"}},
       "F1",
       {33, 35, 5, 5, 15, 8},
       {},
       40,
       26},
      {"OD",
       DocumentState::OD_EDIT,
       34,
       1,
       {{"A1", kRowNumberOD},
        {"B1", "Формат"},
        {"C1", "Обозначение"},
        {"D1", "Наименование"},
        {"E1", "Кол.\nлистов"},
        {"F1", "Примечание"},
        {"G1", "список"}},
       "G1",
       {3, 3, 32, 34, 5, 15.5, 8},
       {},
       40,
       26},
      {"VK",
       DocumentState::VK_EDIT,
       36,
       1,
       {{"A1", kRowNumberVK},
        {"B1", "Формат"},
        {"C1", "Обозначение"},
        {"D1", "Наименование"},
        {"E1", "Кол.\nлистов"},
        {"F1", "Примечание"},
        {"G1", "список"}},
       "G1",
       {3, 3, 32, 34, 5, 15.5, 8},
       {},
       40,
       26},
  };
  return cases;
}

TEST_F(RegisterLayouts, NewSheetOfEachKindHasItsHeadingAndIsRecognised) {
  app.setVisible(true);  // panes are frozen only in a visible application
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.kind);
    const xl::Worksheet ws = NewSheet();
    frame::settings.LanguageSpec = U("1");
    ASSERT_TRUE(ostrim.DocumentBlank(ws, c.blank, U("Arial"), false));

    for (const HeadCell& h : c.heads) {
      SCOPED_TRACE(h.a1);
      EXPECT_EQ(Text(ws, h.a1), U(h.text));
    }
    const xl::Hyperlinks links = ws.range(U(c.linkCell)).hyperlinks();
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.item(1).subAddress(), U("'список'!A1"));
    EXPECT_EQ(ws.hyperlinks().count(), 1) << "no link to the tree sheet";

    for (size_t col = 1; col <= c.widths.size(); ++col) {
      SCOPED_TRACE(col);
      EXPECT_DOUBLE_EQ(ws.columns(int(col)).columnWidth(), c.widths[col - 1]);
    }

    // Every cell of the heading rows lies in one of the merges named, or in none.
    std::vector<QString> expectedMerges;
    for (const char* m : c.merges) expectedMerges.push_back(ws.range(U(m)).address());
    for (int row = 1; row <= 2; ++row)
      for (int col = 1; col <= int(c.widths.size()); ++col) {
        const xl::Range area = ws.cells(row, col).mergeArea();
        if (area.count() == 1) continue;
        EXPECT_NE(std::find(expectedMerges.begin(), expectedMerges.end(), area.address()),
                  expectedMerges.end())
            << "unexpected merge " << area.address().toStdString();
      }
    for (const QString& m : expectedMerges) {
      SCOPED_TRACE(m.toStdString());
      EXPECT_EQ(ws.range(m).mergeCells(), std::optional<bool>(true));
      EXPECT_EQ(ws.range(m).mergeArea().address(), m);
    }

    EXPECT_DOUBLE_EQ(ws.rows(1).rowHeight(), c.row1Height);
    EXPECT_DOUBLE_EQ(ws.rows(2).rowHeight(), c.row2Height);
    EXPECT_EQ(ws.view().splitRow(), c.headRows);
    EXPECT_TRUE(ws.view().freezePanes());

    // Recognition reports the code and the heading rows whatever the caption language, and
    // leaves the columns of the format and remark headings as the caller had them.
    for (const char* language : {"1", "0"}) {
      SCOPED_TRACE(language);
      frame::settings.LanguageSpec = U(language);
      std::optional<xl::Worksheet> target = ws;
      qint32 headRows = -5, cFr = 77, cPr = 88, contentRows = 99;
      EXPECT_EQ(ostrim.StateOfDocument(target, headRows, cFr, cPr, contentRows), c.code);
      EXPECT_EQ(headRows, c.headRows);
      EXPECT_EQ(cFr, 77);
      EXPECT_EQ(cPr, 88);
      EXPECT_EQ(contentRows, 99);
    }
  }
  EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(U(" | ")).toStdString();
}

// The formed layouts: the same texts where forming puts them.
TEST_F(RegisterLayouts, FormedHeadingsAreRecognised) {
  struct Case {
    const char* kind;
    qint32 code;
    int headRows;
    std::vector<HeadCell> cells;
  };
  const char* const vm[] = {"Позиция",
                            "Наименование и техническая характеристика",
                            "Тип, марка,\nобозначение документа,\nопросного листа",
                            "Код оборудо-\nвания, изделия,\nматериала",
                            "Завод-\nизготовитель",
                            "Единица\nизмере-\nния",
                            "Коли-\nчество",
                            "Масса\nединицы,\nкг",
                            "Примечания"};
  const char* const d27[] = {"Позиция",
                             "Наименование и техническая характеристика оборудования\nи материалов. "
                             "Завод-изготовитель (для импортного оборудования - \nстрана, фирма)",
                             "Тип, марка\nоборудования.\nОбозначение\nдокумента и номер\nопросного листа",
                             "Единица\nизмерения",
                             "Код\nзавода-\nизготовителя",
                             "Код\nоборудования,\nматериала",
                             "Цена\nединицы\nоборудо-\nвания,\nтыс. рубл.",
                             "Коли-\nчество",
                             "Масса\nединицы\nоборудо-\nвания, кг"};
  const Case cases[] = {
      {"OP1",
       13,
       1,
       {{"C1", "№ строки"},
        {"D1", "Обозначение"},
        {"N1", "Наименование"},
        {"T1", "Кол.\nэкз."},
        {"V1", "Примечание"}}},
      {"VD_OP", 11, 1, {{"C1", "№ строки"}, {"D1", "Обозначение"}, {"N1", "Наименование"}}},
      {"PT_EP_TP",
       21,
       1,
       {{"C1", "№ строки"},
        {"D1", "Формат"},
        {"E1", "Обозначение"},
        {"N1", "Наименование"},
        {"T1", "Кол.\nлистов"},
        {"V1", "№\nэкз."},
        {"X1", "Приме-\nчание"}}},
      {"TB",
       25,
       1,
       {{"C1", "Проводник"},
        {"G1", "Поз."},
        {"I1", "Откуда идет"},
        {"P1", "Куда поступает"},
        {"S1", "Длина, см"},
        {"W1", "Примечание"}}},
      {"TB, short length",
       25,
       1,
       {{"C1", "Проводник"},
        {"G1", "Поз."},
        {"I1", "Откуда идет"},
        {"P1", "Куда поступает"},
        {"S1", "Длина"},
        {"W1", "Примечание"}}},
      {"VN",
       23,
       1,
       {{"C1", "№ строки"},
        {"D1", "Обозначение, имя файла,\nразмер файла (байт), контрольная сумма"},
        {"P1", "Наименование"},
        {"W1", "Примечание"}}},
      {"VF", 29, 1, {{"C1", "№ строки"}, {"D1", "Имя файла"}, {"P1", "Программа"}, {"W1", "Примечание"}}},
      {"VDZ",
       31,
       1,
       {{"C1", "№ строки"},
        {"D1", "Изделие\n(обозначение)"},
        {"O1", "Допустимая замена\n(обозначение)"},
        {"W1", "Примечание"}}},
      {"VE",
       27,
       1,
       {{"C1", "Обозначение документа"},
        {"M1", "Наименование документа"},
        {"S1", "Кол.\nэкз.,\nшт."},
        {"U1", "№\nэкз."},
        {"W1", "Место-\nнахождение"}}},
      {"UD",
       33,
       1,
       {{"C1", "Обозначение"},
        {"L1", "Разработал"},
        {"P1", "Изготовил"},
        {"R1", "Согласовал"},
        {"V1", "Утвердил"}}},
      {"OD",
       35,
       1,
       {{"C1", kRowNumberOD},
        {"D1", "Формат"},
        {"E1", "Обозначение"},
        {"O1", "Наименование"},
        {"U1", "Кол.\nлистов"},
        {"W1", "Примечание"}}},
      {"VK",
       37,
       1,
       {{"C1", kRowNumberVK},
        {"D1", "Формат"},
        {"E1", "Обозначение"},
        {"O1", "Наименование"},
        {"U1", "Кол.\nлистов"},
        {"W1", "Примечание"}}},
      {"VM",
       43,
       2,
       {{"C1", vm[0]},
        {"G1", vm[1]},
        {"V1", vm[2]},
        {"AB1", vm[3]},
        {"AF1", vm[4]},
        {"AI1", vm[5]},
        {"AK1", vm[6]},
        {"AM1", vm[7]},
        {"AQ1", vm[8]}}},
      {"D27",
       45,
       2,
       {{"C1", d27[0]},
        {"G1", d27[1]},
        {"Z1", d27[2]},
        {"AD1", d27[3]},
        {"AF1", d27[4]},
        {"AI1", d27[5]},
        {"AL1", d27[6]},
        {"AO1", d27[7]},
        {"AR1", d27[8]}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const xl::Worksheet ws = NewSheet();
    for (const HeadCell& h : c.cells) ws.range(U(h.a1)).setValueLiteral(U(h.text));
    std::optional<xl::Worksheet> target = ws;
    qint32 headRows = -5, cFr = 77, cPr = 88, contentRows = 99;
    EXPECT_EQ(ostrim.StateOfDocument(target, headRows, cFr, cPr, contentRows), c.code);
    EXPECT_EQ(headRows, c.headRows);
    EXPECT_EQ(cFr, 77);
    EXPECT_EQ(cPr, 88);

    // Each cell counts: without the last one the sheet is no longer this layout.
    ws.range(U(c.cells.back().a1)).clearContents();
    EXPECT_NE(Code(ws), c.code);
  }
}

// A sheet of one kind edited in its heading: one letter, one blank, one line feed, or a cell
// of another kind's heading decides.
TEST_F(RegisterLayouts, HeadingEditsDecideTheKind) {
  struct Case {
    const char* what;
    WriterFn writer;
    std::vector<HeadCell> edits;
    qint32 code;
  };
  const Case cases[] = {
      {"OD with the Latin c in A1 is the main set", DocumentState::OD_EDIT, {{"A1", kRowNumberVK}}, 36},
      {"VK with the Cyrillic es in A1 is general data", DocumentState::VK_EDIT, {{"A1", kRowNumberOD}}, 34},
      {"OD with a blank for the line feed in A1", DocumentState::OD_EDIT, {{"A1", "№ строки"}}, 0},
      {"VK with a trailing blank in F1", DocumentState::VK_EDIT, {{"F1", "Примечание "}}, 0},
      {"OP1 with a blank for the line feed in D1 is VD_OP",
       DocumentState::OP1_EDIT,
       {{"D1", "Кол. экз."}},
       10},
      {"VD_OP with a trailing blank in B1", DocumentState::VD_OP_EDIT, {{"B1", "Обозначение "}}, 0},
      {"VD_OP with a lower-case B1", DocumentState::VD_OP_EDIT, {{"B1", "обозначение"}}, 0},
      {"VD_OP with OP1's D1 and E1 is OP1",
       DocumentState::VD_OP_EDIT,
       {{"D1", "Кол.\nэкз."}, {"E1", "Примечание"}},
       12},
      {"TB with the short length heading", DocumentState::TB_EDIT, {{"E1", "Длина"}}, 24},
      {"TB with another length heading", DocumentState::TB_EDIT, {{"E1", "Длина, мм"}}, 0},
      {"TB with a Latin o in B1", DocumentState::TB_EDIT, {{"B1", "Пo\u0437."}}, 0},
      {"PT_EP_TP with OD's A1 and F1 is general data",
       DocumentState::PT_EP_TP_EDIT,
       {{"A1", kRowNumberOD}, {"F1", "Примечание"}},
       34},
      {"VN with a blank for the line feed in B1",
       DocumentState::VN_EDIT,
       {{"B1", "Обозначение, имя файла, размер файла (байт), контрольная сумма"}},
       0},
      {"VF with a trailing blank in B1", DocumentState::VF_EDIT, {{"B1", "Имя файла "}}, 0},
      {"VF with VDZ's B1 and C1 is VDZ",
       DocumentState::VF_EDIT,
       {{"B1", "Изделие\n(обозначение)"}, {"C1", "Допустимая замена\n(обозначение)"}},
       30},
      {"VE with a blank for the line feed in D1", DocumentState::VE_EDIT, {{"D1", "№ экз."}}, 0},
      {"UD with a trailing blank in E1", DocumentState::UD_EDIT, {{"E1", "Утвердил "}}, 0},
      {"D27 with its second heading row changed", DocumentState::D27_EDIT, {{"D2", "Наим."}, {"E2", ""}}, 44},
      {"D27 without the blank before the second line feed of B1",
       DocumentState::D27_EDIT,
       {{"B1",
         "Наименование и техническая характеристика оборудования\nи материалов. Завод-изготовитель "
         "(для импортного оборудования -\nстрана, фирма)"}},
       0},
      {"VM with blanks for the line feeds of G1", DocumentState::VM_EDIT, {{"G1", "Коли- чество"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const xl::Worksheet ws = NewSheet();
    ostrim.CurrentSheet(ws);
    ASSERT_TRUE(ostrim.ColWidthAndHead(c.writer, U("Arial"), true));
    for (const HeadCell& e : c.edits) ws.range(U(e.a1)).setValueLiteral(U(e.text));
    EXPECT_EQ(Code(ws), c.code);
  }
}

// The main set's A1 holds the Latin letter itself, not a look-alike written some other way.
TEST_F(RegisterLayouts, MainSetCarriesTheLatinLetter) {
  const xl::Worksheet od = NewSheet();
  const xl::Worksheet vk = NewSheet();
  ASSERT_TRUE(ostrim.DocumentBlank(od, DocumentState::OD_EDIT, U("Arial"), false));
  ASSERT_TRUE(ostrim.DocumentBlank(vk, DocumentState::VK_EDIT, U("Arial"), false));
  const QString a1OD = Text(od, "A1");
  const QString a1VK = Text(vk, "A1");
  ASSERT_EQ(a1OD.size(), 8);
  ASSERT_EQ(a1VK.size(), 8);
  EXPECT_EQ(a1OD.at(2).unicode(), 0x0441);
  EXPECT_EQ(a1VK.at(2).unicode(), 0x0063);
  EXPECT_EQ(a1OD.left(2) + a1OD.mid(3), a1VK.left(2) + a1VK.mid(3));
}

// A new sheet takes its first entries from its name: the designation, and the change number in
// parentheses when the document has one. Names go in as text, never as a formula.
TEST_F(RegisterLayouts, NewSheetIsPrefilledFromItsName) {
  struct Case {
    const char* name;
    BlankFn blank;                // the road of a new document...
    WriterFn writer;              // ...or the writer alone, when blank is null
    std::vector<HeadCell> cells;  // "" for a cell that stays empty
  };
  const Case cases[] = {
      {"АБВГ.758123.001 ВН(1)",
       DocumentState::VN_EDIT,
       0,
       {{"B3", "АБВГ.758123.001 ДН(1)"},
        {"C3", "Плата печатная."},
        {"C4", "Носитель данных"},
        {"A2", ""},
        {"B2", ""},
        {"C2", ""},
        {"D2", ""},
        {"A3", ""},
        {"B4", ""}}},
      {"АБВГ.687123.001 ВН",
       0,
       DocumentState::VN_EDIT,
       {{"B3", "АБВГ.687123.001 ДН"}, {"C3", "Плата печатная многослойная."}, {"C4", "Носитель данных"}}},
      {"ABCD.758123.001 ВН",
       0,
       DocumentState::VN_EDIT,
       {{"B3", "ABCD.758123.001 ДН"}, {"C3", ""}, {"C4", "Носитель данных"}}},
      {"АБВ.758123.001 ВН", 0, DocumentState::VN_EDIT, {{"C3", ""}}},
      {"АБЁГ.758123.001 ВН", 0, DocumentState::VN_EDIT, {{"C3", ""}}},
      {"абвг.758123.001 вн",
       0,
       DocumentState::VN_EDIT,
       {{"B3", "абвг.758123.001 вн"}, {"C3", "Плата печатная."}}},
      {"АБВГ.758123.001ВН", 0, DocumentState::VN_EDIT, {{"B3", "АБВГ.758123.001ВН"}}},
      {"=1+2 ВН", 0, DocumentState::VN_EDIT, {{"B3", "=1+2 ДН"}}},
      {"АБВГ.758123.001-УД(2)",
       DocumentState::UD_EDIT,
       0,
       {{"A2", "АБВГ.758123.001(2)"}, {"A3", ""}, {"B2", ""}}},
      {"АБВГ-УД.758123.001-УД", 0, DocumentState::UD_EDIT, {{"A2", "АБВГ.758123.001"}}},
      {"АБВГ.467111.001 ВЭ(2)",
       DocumentState::VE_EDIT,
       0,
       {{"A5", "АБВГ.467111.001 ВЭ"},
        {"B3", "Документация общая"},
        {"B5", "Ведомость эксплуатационных"},
        {"B6", "документов"},
        {"C5", "1"},
        {"A2", ""},
        {"B2", ""},
        {"C2", ""},
        {"D2", ""},
        {"E2", ""},
        {"A4", ""},
        {"B4", ""},
        {"C4", ""},
        {"D4", ""},
        {"E4", ""},
        {"A3", ""},
        {"A6", ""}}},
      {"АБВГ.467111.001 ВЭ (2)", 0, DocumentState::VE_EDIT, {{"A5", "АБВГ.467111.001 ВЭ"}}},
      {" АБВГ.467111.001 ВЭ ", 0, DocumentState::VE_EDIT, {{"A5", " АБВГ.467111.001 ВЭ "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const xl::Worksheet ws = NewSheet(U(c.name));
    if (c.blank) {
      ASSERT_TRUE(ostrim.DocumentBlank(ws, c.blank, U("Arial"), false));
    } else {
      // The writer alone clears nothing first: a name without a board leaves C3 empty anyway.
      ws.range(U("C3")).setValueLiteral(U("старое"));
      ostrim.CurrentSheet(ws);
      ASSERT_TRUE(ostrim.ColWidthAndHead(c.writer, U("Arial"), true));
    }
    for (const HeadCell& h : c.cells) {
      SCOPED_TRACE(h.a1);
      EXPECT_EQ(Text(ws, h.a1), U(h.text));
      EXPECT_FALSE(ws.range(U(h.a1)).hasFormula());
    }
  }

  // The register of operational documents lists itself: the section heading centred and
  // underlined over a left-aligned column, the copy count a number.
  const xl::Worksheet ve = book.worksheets(U("АБВГ.467111.001 ВЭ(2)"));
  EXPECT_EQ(ve.range(U("B3")).horizontalAlignment(), xl::XlHAlign::Center);
  EXPECT_EQ(ve.range(U("B3")).font().underline(), xl::XlUnderlineStyle::Single);
  EXPECT_EQ(ve.range(U("B5")).horizontalAlignment(), xl::XlHAlign::Left);
  EXPECT_EQ(ve.range(U("C5")).value(), xl::Value(1));
}

// Disbanding rebuilds the heading (bBlank false) over the rows that remain: no pre-filled cell,
// no horizontal alignment changed outside the heading, and column A cleared only where an A4
// former writes its numbers. The A3 registers keep what their formed sheets show there (the
// positions of materials and cable products); a new sheet still starts with an empty column A.
TEST_F(RegisterLayouts, RebuiltHeadingKeepsTheContentRows) {
  struct Case {
    const char* kind;
    WriterFn writer;
    qint32 code;
    bool clearsAOnRebuild;
    bool clearsAOnNew;
  };
  const Case cases[] = {
      {"VSA_VED", DocumentState::VSA_EDIT, 8, false, true},
      {"VPA", DocumentState::VPA_EDIT, 14, false, true},
      {"DP", DocumentState::DP_EDIT, 18, false, true},
      {"VM", DocumentState::VM_EDIT, 42, false, true},
      {"D27", DocumentState::D27_EDIT, 44, false, true},
      {"VD_OP", DocumentState::VD_OP_EDIT, 10, true, true},
      {"OP1", DocumentState::OP1_EDIT, 12, true, true},
      {"PT_EP_TP", DocumentState::PT_EP_TP_EDIT, 20, true, true},
      {"TB", DocumentState::TB_EDIT, 24, false, false},
      {"VN", DocumentState::VN_EDIT, 22, true, true},
      {"UD", DocumentState::UD_EDIT, 32, false, false},
      {"VF", DocumentState::VF_EDIT, 28, true, true},
      {"VDZ", DocumentState::VDZ_EDIT, 30, true, true},
      {"VE", DocumentState::VE_EDIT, 26, false, false},
      {"OD", DocumentState::OD_EDIT, 34, true, true},
      {"VK", DocumentState::VK_EDIT, 36, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const xl::Worksheet ws = NewSheet();
    ostrim.CurrentSheet(ws);
    ASSERT_TRUE(ostrim.ColWidthAndHead(c.writer, U("Arial"), true));
    const QString b3 = Text(ws, "B3"), c5 = Text(ws, "C5");

    ws.range(U("A7")).setValue(xl::Value(7));
    ws.range(U("C7")).setValueLiteral(U("строка"));
    ws.range(U("C7")).setHorizontalAlignment(xl::XlHAlign::Center);
    ws.range(U("B3")).setValueLiteral(U("своё"));
    ws.range(U("C5")).setValue(xl::Value(2));
    ASSERT_TRUE(ostrim.ColWidthAndHead(c.writer, U("Arial"), false));
    EXPECT_EQ(Text(ws, "A7"), c.clearsAOnRebuild ? U("") : U("7"));
    EXPECT_EQ(Text(ws, "C7"), U("строка"));
    EXPECT_EQ(ws.range(U("C7")).horizontalAlignment(), xl::XlHAlign::Center);
    EXPECT_EQ(Text(ws, "B3"), U("своё"));
    EXPECT_EQ(Text(ws, "C5"), U("2"));
    EXPECT_EQ(Code(ws), c.code);
    EXPECT_EQ(ws.hyperlinks().count(), 1);

    ws.range(U("A7")).setValue(xl::Value(7));
    ASSERT_TRUE(ostrim.ColWidthAndHead(c.writer, U("Arial"), true));
    EXPECT_EQ(Text(ws, "A7"), c.clearsAOnNew ? U("") : U("7"));
    EXPECT_EQ(ws.range(U("C7")).horizontalAlignment(), xl::XlHAlign::Left);
    // A new sheet gets its pre-filled cells again (those of VN, UD and VE; the others none).
    EXPECT_EQ(Text(ws, "B3"), b3.isEmpty() ? U("своё") : b3);
    EXPECT_EQ(Text(ws, "C5"), c5.isEmpty() ? U("2") : c5);
    EXPECT_EQ(ws.hyperlinks().count(), 1);
  }
  EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(U(" | ")).toStdString();
}

// Font sizes by the document font: Arial, Calibri, GOST type A, Arial Narrow; any other name
// takes the Arial size.
TEST_F(RegisterLayouts, HeadingSizesFollowTheFont) {
  struct Size {
    const char* a1;
    double points;
  };
  struct Case {
    const char* kind;
    WriterFn writer;
    const char* font;
    std::vector<Size> sizes;
  };
  const Case cases[] = {
      {"VN", DocumentState::VN_EDIT, "Calibri", {{"B1", 11}, {"C1", 14}, {"A1", 8}, {"A5", 12}}},
      {"VN", DocumentState::VN_EDIT, "Times New Roman", {{"B1", 12}, {"C1", 12}, {"A5", 11}}},
      {"VE", DocumentState::VE_EDIT, "GOST type A", {{"A1", 16}, {"C1", 13}, {"D1", 14}}},
      {"VE", DocumentState::VE_EDIT, "Calibri", {{"C1", 11}, {"D1", 12}, {"E1", 14}}},
      {"OD", DocumentState::OD_EDIT, "Calibri", {{"A2", 8}, {"A1", 12}, {"B1", 9}, {"B2", 12}}},
      {"VK", DocumentState::VK_EDIT, "Times New Roman", {{"A2", 12}, {"A1", 10}, {"E1", 11}, {"E2", 12}}},
      {"OP1", DocumentState::OP1_EDIT, "Times New Roman", {{"D1", 11}, {"B1", 12}, {"A1", 10}}},
      {"OP1", DocumentState::OP1_EDIT, "Arial Narrow", {{"D1", 13}, {"A2", 14}, {"E1", 14}}},
      {"VD_OP", DocumentState::VD_OP_EDIT, "GOST type A", {{"A1", 8}, {"A2", 13}, {"B1", 16}}},
      {"PT_EP_TP",
       DocumentState::PT_EP_TP_EDIT,
       "Times New Roman",
       {{"E2", 12}, {"B1", 9}, {"A1", 8}, {"F1", 11}}},
      {"PT_EP_TP",
       DocumentState::PT_EP_TP_EDIT,
       "Calibri",
       {{"E2", 10}, {"E1", 12}, {"B1", 9}, {"B2", 12}, {"F1", 11}}},
      {"TB", DocumentState::TB_EDIT, "Calibri", {{"A1", 12}, {"B1", 14}}},
      {"UD", DocumentState::UD_EDIT, "Arial", {{"C1", 11}, {"B1", 12}, {"A2", 12}}},
      {"UD", DocumentState::UD_EDIT, "Calibri", {{"C1", 12}, {"B1", 12}, {"A1", 14}}},
      {"VF", DocumentState::VF_EDIT, "Arial Narrow", {{"A1", 8}, {"A2", 14}, {"B1", 14}}},
      {"VDZ", DocumentState::VDZ_EDIT, "Calibri", {{"A2", 12}, {"C1", 14}}},
      {"VM", DocumentState::VM_EDIT, "Calibri", {{"H1", 11}, {"B1", 14}, {"A1", 14}}},
      {"VM", DocumentState::VM_EDIT, "GOST type A", {{"H1", 15}, {"I1", 16}}},
      {"D27", DocumentState::D27_EDIT, "Calibri", {{"D1", 10}, {"D2", 10}, {"E2", 10}, {"F1", 14}}},
      {"D27", DocumentState::D27_EDIT, "Times New Roman", {{"D1", 11}, {"E2", 11}, {"J1", 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.font);
    const xl::Worksheet ws = NewSheet();
    ostrim.CurrentSheet(ws);
    ASSERT_TRUE(ostrim.ColWidthAndHead(c.writer, U(c.font), true));
    for (const Size& s : c.sizes) {
      SCOPED_TRACE(s.a1);
      EXPECT_DOUBLE_EQ(ws.range(U(s.a1)).font().size(), s.points);
    }
  }
}

// General data and main set turn B1 and E1 upwards only on a new sheet; a rebuilt heading keeps
// the orientation the user left.
TEST_F(RegisterLayouts, RebuiltGeneralDataKeepsTheOrientationOfItsHeadings) {
  constexpr int kUpright = static_cast<int>(xl::XlOrientation::Horizontal);  // how 0 degrees reads back
  const xl::Worksheet ws = NewSheet();
  ostrim.CurrentSheet(ws);
  ASSERT_TRUE(ostrim.ColWidthAndHead(DocumentState::OD_EDIT, U("Arial"), true));
  for (const char* a1 : {"A1", "B1", "E1"}) EXPECT_EQ(ws.range(U(a1)).orientation(), 90) << a1;
  EXPECT_EQ(ws.range(U("C1")).orientation(), kUpright);

  ws.range(U("B1")).setOrientation(0);
  ws.range(U("D1")).setHorizontalAlignment(xl::XlHAlign::Left);
  ASSERT_TRUE(ostrim.ColWidthAndHead(DocumentState::OD_EDIT, U("Arial"), false));
  EXPECT_EQ(ws.range(U("B1")).orientation(), kUpright);
  EXPECT_EQ(ws.range(U("A1")).orientation(), 90);
  EXPECT_EQ(ws.range(U("D1")).horizontalAlignment(), xl::XlHAlign::Left);
  EXPECT_EQ(Code(ws), 34);
}

// The three headings of the register of referenced documents begin the headings of several
// other registers; it is tested after all of them, so a sheet of one of them is never taken for
// it, and a sheet with only those three is.
TEST_F(RegisterLayouts, ReferencedDocumentsAreTestedAfterTheLongerHeadings) {
  struct Case {
    const char* what;
    std::vector<HeadCell> cells;
    qint32 code;
  };
  const Case cases[] = {
      {"master-copy holders",
       {{"A1", "№ строки"},
        {"B1", "Обозначение"},
        {"C1", "Наименование"},
        {"D1", "Кол.\nлистов"},
        {"E1", "Держатель подлинника"},
        {"F1", "Примечание"}},
       18},
      {"the three headings alone", {{"A1", "№ строки"}, {"B1", "Обозначение"}, {"C1", "Наименование"}}, 10},
      {"folder inventory",
       {{"A1", "№ строки"},
        {"B1", "Обозначение"},
        {"C1", "Наименование"},
        {"D1", "Кол.\nэкз."},
        {"E1", "Примечание"}},
       12},
      {"folder inventory, formed",
       {{"C1", "№ строки"},
        {"D1", "Обозначение"},
        {"N1", "Наименование"},
        {"T1", "Кол.\nэкз."},
        {"V1", "Примечание"}},
       13},
      {"the three headings alone, formed",
       {{"C1", "№ строки"}, {"D1", "Обозначение"}, {"N1", "Наименование"}},
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const xl::Worksheet ws = NewSheet();
    for (const HeadCell& h : c.cells) ws.range(U(h.a1)).setValueLiteral(U(h.text));
    EXPECT_EQ(Code(ws), c.code);
  }

  // New sheets of the longer kinds keep their own codes.
  struct Kind {
    const char* kind;
    BlankFn blank;
    qint32 code;
  };
  const Kind kinds[] = {
      {"DP", DocumentState::DP_EDIT, 18},
      {"VSA_VED", DocumentState::VSA_EDIT, 8},
      {"OP1", DocumentState::OP1_EDIT, 12},
      {"VD_OP", DocumentState::VD_OP_EDIT, 10},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    const xl::Worksheet ws = NewSheet();
    ASSERT_TRUE(ostrim.DocumentBlank(ws, k.blank, U("Arial"), false));
    EXPECT_EQ(Code(ws), k.code);
  }
}

// A writer that fails shows its own name, a colon, a blank and the description in a box
// captioned " Ostrim", and gives false; the main set reports under the name of the steps it
// shares with the general data.
TEST_F(RegisterLayouts, WritersReportTheirOwnFailure) {
  struct Case {
    WriterFn writer;
    const char* textStart;
  };
  const Case cases[] = {
      {DocumentState::VM_EDIT, "ColWidthAndHead_VM: "},
      {DocumentState::D27_EDIT, "ColWidthAndHead_D27: "},
      {DocumentState::VD_OP_EDIT, "ColWidthAndHead_VD_OP: "},
      {DocumentState::OP1_EDIT, "ColWidthAndHead_OP1: "},
      {DocumentState::PT_EP_TP_EDIT, "ColWidthAndHead_PT_EP_TP: "},
      {DocumentState::TB_EDIT, "ColWidthAndHead_TB: "},
      {DocumentState::VN_EDIT, "ColWidthAndHead_VN: "},
      {DocumentState::UD_EDIT, "ColWidthAndHead_UD: "},
      {DocumentState::VF_EDIT, "ColWidthAndHead_VF: "},
      {DocumentState::VDZ_EDIT, "ColWidthAndHead_VDZ: "},
      {DocumentState::VE_EDIT, "ColWidthAndHead_VE: "},
      {DocumentState::OD_EDIT, "ColWidthAndHead_OD: "},
      {DocumentState::VK_EDIT, "ColWidthAndHead_OD_and_VK: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textStart);
    messages->clear();
    clsOstrim fresh;  // no current worksheet
    EXPECT_FALSE(fresh.ColWidthAndHead(c.writer, U("Arial"), true));
    ASSERT_EQ(messages->shown().size(), 1);
    const platform::ui::Message& m = messages->shown().front();
    EXPECT_TRUE(m.text.startsWith(U(c.textStart))) << m.text.toStdString();
    EXPECT_GT(m.text.size(), QString::fromUtf8(c.textStart).size());  // the description follows
    EXPECT_EQ(m.caption, U(" Ostrim"));
    EXPECT_EQ(m.icon, platform::ui::Icon::Exclamation);
  }
}

// The columns whose body is centred (positions, manufacturers, units and codes, row numbers of
// the general data) are centred again by every run, a rebuilt heading too.
TEST_F(RegisterLayouts, CentredColumnsAreCentredAgainOnRebuild) {
  struct Case {
    const char* kind;
    WriterFn writer;
    const char* cell;
  };
  const Case cases[] = {
      {"VM", DocumentState::VM_EDIT, "A7"},   {"VM", DocumentState::VM_EDIT, "E7"},
      {"D27", DocumentState::D27_EDIT, "A7"}, {"D27", DocumentState::D27_EDIT, "D7"},
      {"D27", DocumentState::D27_EDIT, "E7"}, {"D27", DocumentState::D27_EDIT, "G7"},
      {"OD", DocumentState::OD_EDIT, "A7"},   {"VK", DocumentState::VK_EDIT, "A7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.cell);
    const xl::Worksheet ws = NewSheet();
    ostrim.CurrentSheet(ws);
    ASSERT_TRUE(ostrim.ColWidthAndHead(c.writer, U("Arial"), true));
    EXPECT_EQ(ws.range(U(c.cell)).horizontalAlignment(), xl::XlHAlign::Center);
    ws.range(U(c.cell)).setHorizontalAlignment(xl::XlHAlign::Left);
    ASSERT_TRUE(ostrim.ColWidthAndHead(c.writer, U("Arial"), false));
    EXPECT_EQ(ws.range(U(c.cell)).horizontalAlignment(), xl::XlHAlign::Center);
  }
}

}  // namespace
