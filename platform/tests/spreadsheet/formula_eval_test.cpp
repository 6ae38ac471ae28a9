// Evaluating formulas: operators and type conversion, error values, the worksheet functions, and
// scenarios of the formulas the system writes (set, evaluate, change, evaluate again).

#include <gtest/gtest.h>

#include <cmath>

#include "platform/tests/spreadsheet/formula_fixture.h"

namespace xl::formula {
namespace {

using testing::Empty;
using testing::FakeBook;

// Numbers compare with a tolerance of the last binary digit; everything else exactly.
void expectValue(const Value& got, const Value& want) {
  if (got.isNumber() && want.isNumber()) {
    EXPECT_NEAR(got.number(), want.number(), 1e-12 * std::max(1.0, std::fabs(want.number())));
  } else {
    EXPECT_EQ(got, want);
  }
}

struct Case {
  const char* formula;
  Value want;
};

class FormulaEval : public ::testing::Test {
 protected:
  FormulaEval() {
    sheet = book.addSheet(QStringLiteral("Лист1"));
    list = book.addSheet(QStringLiteral("список"));
    // clang-format off
    book.set(sheet, "A1", {{1,   2,     "3",  true,  "abc", Empty{}, ErrorValue::NA},
                           {1.5, "1,5", 10,   false, "",    Empty{}, Empty{}}});
    // clang-format on
  }

  // The value of `text` written into H10 of the first sheet.
  Value eval(const QString& text) {
    book.set(sheet, 10, 8, text);
    return book.value(sheet, QStringLiteral("H10"));
  }

  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.formula);
      expectValue(eval(QString::fromUtf8(c.formula)), c.want);
    }
  }

  FakeBook book;
  SheetId sheet = 0, list = 0;
};

TEST_F(FormulaEval, OperatorsConvertAsTheSpreadsheetDoes) {
  check({
      // clang-format off
      {"=1+2*3",          7},
      {"=(1+2)*3",        9},
      {"=-2^2",           4},
      {"=2^-1",           0.5},
      {"=2^3^2",          64},
      {"=50%",            0.5},
      {"=-50%*2",         -1},
      {"=10/4",           2.5},
      {"=\"1\"+1",        2},
      {"=\"1,5\"+1",      2.5},
      {"=\"15%\"*2",      0.3},
      {"=\"1.5\"+1",      ErrorValue::Value},
      {"=\"abc\"+1",      ErrorValue::Value},
      {"=TRUE+1",         2},
      {"=F1+1",           1},
      {"=C1*2",           6},
      {"=B2*2",           3},
      {"=+\"abc\"",       "abc"},
      {"=F1&\"x\"",       "x"},
      {"=1.5&\"\"",       "1,5"},
      {"=A2&\"|\"&B2",    "1,5|1,5"},
      {"=1/3&\"\"",       "0,333333333333333"},
      {"=1E+20&\"\"",     "1E+20"},
      {"=TRUE&\"\"",      "ИСТИНА"},
      {"=D2&\"\"",        "ЛОЖЬ"},
      {"=1+2&3",          "33"},
      {"=1&2=\"12\"",     true},
      {"=\"a\"=\"A\"",    true},
      {"=\"a\"<\"b\"",    true},
      {"=\"Б\"<\"Ё\"",    true},
      {"=\"Е\"<\"Ё\"",    true},
      {"=\"Ё\"<\"Ж\"",    true},
      {"=\"z\"<\"а\"",    true},
      {"=1<\"a\"",        true},
      {"=\"z\"<TRUE",     true},
      {"=C1=3",           false},
      {"=F1=0",           true},
      {"=F1=\"\"",        true},
      {"=F1=FALSE",       true},
      {"=E2=F1",          true},
      {"=0.1+0.2=0.3",    true},
      {"=1<>1",           false},
      {"=2>=2",           true},
      {"=F1",             0},
      {"=E1",             "abc"},
      {"=E2",             ""},
      {"=D1",             true},
      // clang-format on
  });
}

TEST_F(FormulaEval, ErrorsAreValuesThatPropagate) {
  check({
      // clang-format off
      {"=1/0",                ErrorValue::Div0},
      {"=1/F1",               ErrorValue::Div0},
      {"=0^0",                ErrorValue::Num},
      {"=0^-1",               ErrorValue::Div0},
      {"=(-8)^(1/3)",         ErrorValue::Num},
      {"=1E+308*10",          ErrorValue::Num},
      {"=G1+1",               ErrorValue::NA},
      {"=1/0+G1",             ErrorValue::Div0},
      {"=G1&1/0",             ErrorValue::NA},
      {"=-G1",                ErrorValue::NA},
      {"=G1=G1",              ErrorValue::NA},
      {"=#NUM!",              ErrorValue::Num},
      {"=#REF!+1",            ErrorValue::Ref},
      {"=Лист1!#REF!",        ErrorValue::Ref},
      {"=#REF!A1",            ErrorValue::Ref},
      {"=Нет!A1",             ErrorValue::Ref},
      {"=FOO(1)",             ErrorValue::Name},
      {"=DocName",            ErrorValue::Name},
      {"=A1:A2",              ErrorValue::Value},
      {"=A1:B2",              ErrorValue::Value},
      {"=R[-20]C",            ErrorValue::Ref},
      {"={1,2}",              ErrorValue::Value},
      // clang-format on
  });
}

// A range where one value is wanted gives the cell in the host's row or column.
TEST_F(FormulaEval, RangesIntersectImplicitlyWithTheHostsLine) {
  book.set(sheet, "J1", {{"r1"}, {"r2"}, {"r3"}});
  book.set(sheet, "A3", {{"c1", "c2", "c3"}});
  book.set(sheet, 2, 1, QStringLiteral("=J1:J3&\"\""));
  EXPECT_EQ(book.value(sheet, QStringLiteral("A2")), Value("r2"));
  book.set(sheet, 5, 2, QStringLiteral("=UPPER(A3:C3)"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("B5")), Value("C2"));
  book.set(sheet, 5, 3, QStringLiteral("=$3:$3"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("C5")), Value("c3"));
  book.set(sheet, 9, 1, QStringLiteral("=J1:J3"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("A9")), Value(ErrorValue::Value));
}

TEST_F(FormulaEval, LogicFunctions) {
  check({
      // clang-format off
      {"=IF(TRUE,1,2)",              1},
      {"=IF(FALSE,1,2)",             2},
      {"=IF(FALSE,1)",               false},
      {"=IF(FALSE,1,)",              0},
      {"=IF(TRUE,,1)",               0},
      {"=IF(1,\"a\")",               "a"},
      {"=IF(0,\"a\",\"b\")",         "b"},
      {"=IF(\"true\",1,2)",          1},
      {"=IF(\"x\",1,2)",             ErrorValue::Value},
      {"=IF(G1,1,2)",                ErrorValue::NA},
      {"=IF(F1,1,2)",                2},
      {"=IF(FALSE,1/0,2)",           2},
      {"=IF(TRUE,A1,1/0)",           1},
      {"=SUM(IF(TRUE,A1:B1))",       3},
      {"=IFERROR(1/0,\"x\")",        "x"},
      {"=IFERROR(5,\"x\")",          5},
      {"=IFERROR(G1,)",              0},
      {"=IFERROR(\"\",1)",           ""},
      {"=AND(TRUE,1)",               true},
      {"=AND(TRUE,0)",               false},
      {"=AND(A1:B1,D1)",             true},
      {"=AND(A1:F1)",                true},
      {"=AND(E1)",                   ErrorValue::Value},
      {"=AND(\"x\")",                ErrorValue::Value},
      {"=AND(A1:G1)",                ErrorValue::NA},
      {"=AND(TRUE,)",                false},
      {"=OR(FALSE,0)",               false},
      {"=OR(D2,A1)",                 true},
      {"=OR(\"TRUE\")",              true},
      {"=NOT(0)",                    true},
      {"=NOT(\"x\")",                ErrorValue::Value},
      {"=TRUE()",                    true},
      {"=ISBLANK(F1)",               true},
      {"=ISBLANK(E2)",               false},
      {"=ISBLANK(\"\")",             false},
      {"=ISBLANK(A1)",               false},
      {"=ISNUMBER(A1)",              true},
      {"=ISNUMBER(C1)",              false},
      {"=ISNUMBER(F1)",              false},
      {"=ISERROR(G1)",               true},
      {"=ISERROR(1/0)",              true},
      {"=ISERROR(1)",                false},
      // clang-format on
  });
}

TEST_F(FormulaEval, MathFunctions) {
  check({
      // clang-format off
      {"=SUM(A1:E1)",                3},
      {"=SUM(A1,C1,D1)",             1},
      {"=SUM(1,\"2\",TRUE)",         4},
      {"=SUM(\"x\")",                ErrorValue::Value},
      {"=SUM(A1:G1)",                ErrorValue::NA},
      {"=SUM(A:A)",                  2.5},
      {"=SUM(1:2)",                  ErrorValue::NA},
      {"=SUM(2:2)",                  11.5},
      {"=SUM(1,)",                   1},
      {"=SUM(A1:B2,A1)",             5.5},
      {"=MAX(A1:C2)",                10},
      {"=MIN(A1:C2)",                1},
      {"=MAX(E1)",                   0},
      {"=MIN(-1,\"-2\")",            -2},
      {"=COUNT(A1:G2)",              4},
      {"=COUNT(1,\"2\",\"x\",TRUE)", 3},
      {"=COUNTA(A1:G1)",             6},
      {"=COUNTA(A1:G2)",             11},
      {"=COUNTA(1,\"\",G1)",         3},
      {"=ROUND(2.675,2)",            2.68},
      {"=ROUND(-2.5,0)",             -3},
      {"=ROUND(1234.5,-2)",          1200},
      {"=ROUND(1/3,15)",             1.0 / 3},
      {"=ROUND(\"x\",1)",            ErrorValue::Value},
      {"=INT(-1.5)",                 -2},
      {"=INT(2.9)",                  2},
      {"=ABS(-3)",                   3},
      {"=ROW()",                     10},
      {"=COLUMN()",                  8},
      {"=ROW(B5:C9)",                5},
      {"=COLUMN(C:E)",               3},
      {"=ROW(\"x\")",                ErrorValue::Value},
      // clang-format on
  });
}

TEST_F(FormulaEval, TextFunctions) {
  check({
      // clang-format off
      {"=CONCATENATE(1.5,\" \",TRUE,F1,\"!\")", "1,5 ИСТИНА!"},
      {"=CONCATENATE(\"a\",G1)",       ErrorValue::NA},
      {"=UPPER(\"абв abc ё\")",         "АБВ ABC Ё"},
      {"=LOWER(\"ЁЖ\")",                "ёж"},
      {"=UPPER(A2)",                   "1,5"},
      {"=LEFT(\"Привет\",3)",           "При"},
      {"=LEFT(\"abc\")",               "a"},
      {"=LEFT(\"abc\",10)",            "abc"},
      {"=LEFT(\"abc\",)",              ""},
      {"=LEFT(\"abc\",-1)",            ErrorValue::Value},
      {"=LEFT(1234,2)",                "12"},
      {"=RIGHT(\"abc\",2)",            "bc"},
      {"=RIGHT(\"abc\")",              "c"},
      {"=MID(\"abcdef\",2,3)",         "bcd"},
      {"=MID(\"abc\",3,5)",            "c"},
      {"=MID(\"abc\",5,1)",            ""},
      {"=MID(\"abc\",0,1)",            ErrorValue::Value},
      {"=MID(\"abc\",2,-1)",           ErrorValue::Value},
      {"=FIND(\",\",\"А,Б,В\")",         2},
      {"=FIND(\",\",\"А,Б,В\",3)",       4},
      {"=FIND(\"x\",\"abc\")",         ErrorValue::Value},
      {"=FIND(\"B\",\"abc\")",         ErrorValue::Value},
      {"=FIND(\"\",\"abc\")",          1},
      {"=FIND(\"a\",\"abc\",0)",       ErrorValue::Value},
      {"=FIND(\"a\",\"abc\",5)",       ErrorValue::Value},
      {"=SEARCH(\"B\",\"abc\")",       2},
      {"=SEARCH(\"?c\",\"abcd\")",     2},
      {"=SEARCH(\"b*d\",\"abcd\")",    2},
      {"=SEARCH(\"~*\",\"a*b\")",      2},
      {"=SEARCH(\"*\",\"abc\",2)",     2},
      {"=SEARCH(\"x\",\"abc\")",       ErrorValue::Value},
      {"=LEN(\"Привет\")",              6},
      {"=LEN(A2)",                     3},
      {"=LEN(F1)",                     0},
      {"=TRIM(\"  a   b  \")",         "a b"},
      {"=VALUE(\"1,5\")",              1.5},
      {"=VALUE(\"15%\")",              0.15},
      {"=VALUE(\"01.02.2024\")",       45323},
      {"=VALUE(\"abc\")",              ErrorValue::Value},
      {"=TEXT(1.5,\"0.00\")",          "1,50"},
      {"=TEXT(\"2,5\",\"0.0\")",       "2,5"},
      {"=TEXT(45000,\"DD.MM.YYYY\")",  "15.03.2023"},
      {"=TEXT(\"abc\",\"0\")",         "abc"},
      // clang-format on
  });
}

TEST_F(FormulaEval, TextsLongerThanACellHoldAreValueErrors) {
  book.set(sheet, 20, 1, QString(20000, u'x'));
  EXPECT_EQ(eval(QStringLiteral("=A20&A20")), Value(ErrorValue::Value));
  EXPECT_EQ(eval(QStringLiteral("=CONCATENATE(A20,A20)")), Value(ErrorValue::Value));
  EXPECT_EQ(eval(QStringLiteral("=LEN(A20&\"x\")")), Value(20001));
}

// A circular reference gives an error value, never a hang (the store's guard, here the fake's).
TEST_F(FormulaEval, CircularReferencesEndInAnError) {
  book.set(sheet, "K1", {{"=L1+1", "=K1+1"}});
  EXPECT_EQ(book.value(sheet, QStringLiteral("K1")), Value(ErrorValue::Ref));
  book.set(sheet, 5, 11, QStringLiteral("=SUM(K1:K10)"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("K5")), Value(ErrorValue::Ref));
  book.set(sheet, 6, 11, QStringLiteral("=IFERROR(K6,\"цикл\")"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("K6")), Value("цикл"));
}

// The stamp cells: references into the list sheet follow what the list holds.
TEST_F(FormulaEval, StampReferencesFollowTheListSheet) {
  book.set(list, 5, 3, QStringLiteral("АБВГ.123456.001"));
  book.set(list, 5, 4, QStringLiteral("Корпус"));
  book.set(sheet, "M31", {{"=список!R5C3", "=список!R5C12", "=CONCATENATE(\"Изм. \",список!R5C7)"}});
  EXPECT_EQ(book.value(sheet, QStringLiteral("M31")), Value("АБВГ.123456.001"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("N31")), Value(0));  // empty list cell shows 0
  EXPECT_EQ(book.value(sheet, QStringLiteral("O31")), Value("Изм. "));
  book.set(list, 5, 3, QStringLiteral("АБВГ.123456.002"));
  book.set(list, 5, 12, QStringLiteral("Иванов"));
  book.set(list, 5, 7, 3);
  EXPECT_EQ(book.value(sheet, QStringLiteral("M31")), Value("АБВГ.123456.002"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("N31")), Value("Иванов"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("O31")), Value("Изм. 3"));
  // The name cell joins the name reference and a line feed with the document type.
  book.set(sheet, 33, 13, QStringLiteral("=список!R5C4&\"\nСборочный чертёж\""));
  EXPECT_EQ(book.value(sheet, QStringLiteral("M33")), Value("Корпус\nСборочный чертёж"));
  // First use and project index, five blanks between, whatever the list holds.
  book.set(sheet, 2, 23, QStringLiteral("=CONCATENATE(список!R7C12,\"     \",список!R7C3)"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("W2")), Value("     "));
}

// Sheet numbers: =SUM(V32,n) adds up even when the first number was written as text through the
// literal setter (a number then) and shows n when V32 holds a text that is no number.
TEST_F(FormulaEval, SheetNumberSums) {
  book.set(sheet, "V32", {{5, Empty{}, Empty{}, "=SUM(V32,1)"}});
  EXPECT_EQ(book.value(sheet, QStringLiteral("Y32")), Value(6));
  book.set(sheet, 32, 22, QStringLiteral("x"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("Y32")), Value(1));
  book.set(sheet, 32, 22, Empty{});
  EXPECT_EQ(book.value(sheet, QStringLiteral("Y32")), Value(1));
  book.set(sheet, 32, 25, QStringLiteral("=SUM(V32,-1)"));
  book.set(sheet, 32, 22, 2);
  EXPECT_EQ(book.value(sheet, QStringLiteral("Y32")), Value(1));
}

// The three letter cells cut a comma-separated list-sheet text with LEFT, MID and RIGHT.
TEST_F(FormulaEval, LetterFormulasCutTheListText) {
  const QString r = QStringLiteral("список!R2C9");
  const QString first = QStringLiteral("=LEFT(%1,FIND(\",\",%1)-1)").arg(r);
  const QString second =
      QStringLiteral("=MID(%1,FIND(\",\",%1,1)+1,FIND(\",\",%1,FIND(\",\",%1)+1)-FIND(\",\",%1)-1)").arg(r);
  const QString third = QStringLiteral("=RIGHT(%1,LEN(%1)-FIND(\",\",%1,FIND(\",\",%1)+1))").arg(r);
  book.set(sheet, 1, 1, first, Notation::R1C1);
  book.set(sheet, 1, 2, second, Notation::R1C1);
  book.set(sheet, 1, 3, third, Notation::R1C1);
  struct Case {
    const char* letters;
    Value a, b, c;
  } cases[] = {
      // clang-format off
      {"О1,Т,И",  "О1",              "Т",               "И"},
      {"А,,",     "А",               "",                ""},
      {",,",      "",                "",                ""},
      {"А",       ErrorValue::Value, ErrorValue::Value, ErrorValue::Value},
      {"А,Б",     "А",               ErrorValue::Value, ErrorValue::Value},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    book.set(list, 2, 9, QString::fromUtf8(c.letters));
    EXPECT_EQ(book.value(sheet, QStringLiteral("A1")), c.a);
    EXPECT_EQ(book.value(sheet, QStringLiteral("B1")), c.b);
    EXPECT_EQ(book.value(sheet, QStringLiteral("C1")), c.c);
  }
}

// The change-registration row: relative R1C1 formulas along the row.
TEST_F(FormulaEval, ChangeRowFollowsTheChangeNumber) {
  const SheetId lr = book.addSheet(QStringLiteral("ЛР"));
  book.set(lr, 5, 5, QStringLiteral("=IF(RC[-2]=\"\",\"\",\"—\")"), Notation::R1C1);
  book.set(lr, 5, 8, QStringLiteral("=IF(RC[-5]=\"\",\"\",IF(RC[-5]=\"—\",\"—\",\"Все\"))"), Notation::R1C1);
  book.set(lr, 5, 10, QStringLiteral("=IF(RC[-7]=\"—\",\"Все\",\"\")"), Notation::R1C1);
  book.set(
      lr, 5, 15,
      QStringLiteral("=IF(AND(RC[-7]<>\"\", RC[-7]<>\"—\"),R[27]C[10],IF(AND(RC[-2]<>\"\", RC[-2]<>\"—\"),"
                     "R[27]C[10],IF(AND(RC[-7]=\"\", RC[-2]=\"\"),\"\",\"—\")))"),
      Notation::R1C1);
  book.set(lr, 32, 25, 12);  // the sheet count Y32
  auto row = [&] {
    return std::vector<Value>{book.value(lr, QStringLiteral("E5")), book.value(lr, QStringLiteral("H5")),
                              book.value(lr, QStringLiteral("J5")), book.value(lr, QStringLiteral("O5"))};
  };
  EXPECT_EQ(row(), (std::vector<Value>{"", "", "", ""}));
  book.set(lr, 5, 3, 2);
  EXPECT_EQ(row(), (std::vector<Value>{"—", "Все", "", 12}));
  book.set(lr, 5, 3, QStringLiteral("—"));
  EXPECT_EQ(row(), (std::vector<Value>{"—", "—", "Все", "—"}));
  book.set(lr, 5, 13, QStringLiteral("3-5"));
  EXPECT_EQ(row(), (std::vector<Value>{"—", "—", "Все", 12}));
  EXPECT_EQ(book.formulaA1(lr, QStringLiteral("O5")),
            QStringLiteral("=IF(AND(H5<>\"\", H5<>\"—\"),Y32,IF(AND(M5<>\"\", M5<>\"—\"),Y32,IF(AND(H5=\"\", "
                           "M5=\"\"),\"\",\"—\")))"));
}

// A total under a run of quantities: the underline, a line feed and the sum of the run, which
// ignores entries that are texts.
TEST_F(FormulaEval, RunTotalJoinsUnderlineAndSum) {
  book.set(sheet, "J3", {{1}, {2.5}, {"abc"}, {"=CONCATENATE(\"___\n\",SUM(R[-1]c,R[-2]c,R[-3]c))"}});
  EXPECT_EQ(book.value(sheet, QStringLiteral("J6")), Value("___\n3,5"));
  EXPECT_EQ(book.formulaR1C1(sheet, QStringLiteral("J6")),
            QStringLiteral("=CONCATENATE(\"___\n\",SUM(R[-1]C,R[-2]C,R[-3]C))"));
  book.set(sheet, 5, 10, 4);
  EXPECT_EQ(book.value(sheet, QStringLiteral("J6")), Value("___\n7,5"));
}

TEST_F(FormulaEval, DeletedSheetTurnsReferencesIntoRefErrors) {
  book.set(list, 1, 1, 7);
  book.set(sheet, 1, 9, QStringLiteral("=список!A1*2"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("I1")), Value(14));
  book.deleteSheet(list);
  EXPECT_EQ(book.value(sheet, QStringLiteral("I1")), Value(ErrorValue::Ref));
  EXPECT_EQ(book.formulaA1(sheet, QStringLiteral("I1")), QStringLiteral("=#REF!A1*2"));
}

// A renamed sheet keeps its formulas pointing at it.
TEST_F(FormulaEval, RenamedSheetKeepsItsReferences) {
  book.set(list, 1, 1, QStringLiteral("x"));
  book.set(sheet, 1, 9, QStringLiteral("=список!A1"));
  book.rename(list, QStringLiteral("Список изделий"));
  EXPECT_EQ(book.value(sheet, QStringLiteral("I1")), Value("x"));
  EXPECT_EQ(book.formulaA1(sheet, QStringLiteral("I1")), QStringLiteral("='Список изделий'!A1"));
}

// Whole columns are cut to what the sheet holds, so SUM(A:A) reads a handful of cells.
TEST_F(FormulaEval, WholeLinesReadOnlyTheUsedPart) {
  book.reads = 0;
  EXPECT_EQ(eval(QStringLiteral("=SUM(список!A:A)+SUM(A:A)")), Value(2.5));
  EXPECT_LT(book.reads, 40);
}

}  // namespace
}  // namespace xl::formula
