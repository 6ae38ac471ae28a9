// Reading and printing formulas: A1 and R1C1 as two spellings of one reference model, sheet
// names, canonical printing, Notation::Auto, and texts that are no formula.

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/tests/spreadsheet/formula_fixture.h"

namespace xl::formula {
namespace {

using testing::FakeBook;

// Gives each test a book with seven sheets and short helpers that parse and print from its first
// sheet. The names cover spellings that matter inside a formula: a space, an apostrophe, digits
// alone, and a name that reads as an R1C1 cell. Ids follow the order of the addSheet calls, so
// Лист1 is 0, список 1 and Sheet2 4; tests use 1 and 4 as plain numbers, so new sheets belong at
// the end.
class FormulaSyntax : public ::testing::Test {
 protected:
  FormulaSyntax() {
    host = book.addSheet(QStringLiteral("Лист1"));
    book.addSheet(QStringLiteral("список"));
    book.addSheet(QStringLiteral("Лист 1"));
    book.addSheet(QStringLiteral("It's"));
    book.addSheet(QStringLiteral("Sheet2"));
    book.addSheet(QStringLiteral("R1C1"));
    book.addSheet(QStringLiteral("2019"));
  }
  // The position is where the formula sits. Relative A1 references are taken as distances from it,
  // so the printing helpers need the same position to give the same text back.
  Formula parse(const QString& text, Notation n, CellPos at) {
    return Formula::parse(text, n, host, at, book);
  }
  QString a1(const Formula& f, CellPos at) { return f.toA1(host, at, book); }
  QString r1c1(const Formula& f, CellPos at) { return f.toR1C1(host, at, book); }

  FakeBook book;
  SheetId host = 0;
};

// The same formula in both notations at one host. Each side parses to a formula that prints as
// both sides, so A1 -> R1C1 -> A1 and R1C1 -> A1 -> R1C1 hold.
TEST_F(FormulaSyntax, RoundTripsBetweenNotations) {
  struct Case {
    // Row first, then column: {5, 3} is C5. From there A1 lies 1-5 = -4 rows and 1-3 = -2 columns
    // away, hence R[-4]C[-2]; $A$1 does not depend on the host and is R1C1.
    CellPos host;
    const char* a1;
    // A bare R or C without a number stands for the host's own row or column, so at C5 the text =R
    // is 5:5 and =C is C:C.
    const char* r1c1;
  } cases[] = {
      // clang-format off
      {{5, 3},   "=A1",                    "=R[-4]C[-2]"},
      {{5, 3},   "=$A$1",                  "=R1C1"},
      {{5, 3},   "=$A1",                   "=R[-4]C1"},
      {{5, 3},   "=A$1",                   "=R1C[-2]"},
      {{5, 3},   "=C5",                    "=RC"},
      {{5, 3},   "=C6+D4",                 "=R[1]C+R[-1]C[1]"},
      {{5, 3},   "=A1:B2",                 "=R[-4]C[-2]:R[-3]C[-1]"},
      {{5, 3},   "=$A$1:$B$2",             "=R1C1:R2C2"},
      {{5, 3},   "=$A1:B$2",               "=R[-4]C1:R2C[-1]"},
      {{5, 3},   "=5:5",                   "=R"},
      {{5, 3},   "=$24:$36",               "=R24:R36"},
      {{5, 3},   "=24:36",                 "=R[19]:R[31]"},
      {{5, 3},   "=$7:$7",                 "=R7"},
      {{5, 3},   "=$F:$O",                 "=C6:C15"},
      {{5, 3},   "=F:O",                   "=C[3]:C[12]"},
      {{5, 3},   "=C:C",                   "=C"},
      {{5, 3},   "=$C:$C",                 "=C3"},
      {{5, 3},   "=A:A",                   "=C[-2]"},
      {{1, 1},   "=XFD1048576",            "=R[1048575]C[16383]"},
      {{1, 1},   "=$XFD$1048576",          "=R1048576C16384"},
      {{5, 3},   "=список!$L$5",           "=список!R5C12"},
      {{5, 3},   "=список!L5",             "=список!RC[9]"},
      {{5, 3},   "='Лист 1'!A1",           "='Лист 1'!R[-4]C[-2]"},
      {{5, 3},   "='It''s'!$B$2",          "='It''s'!R2C2"},
      {{5, 3},   "='R1C1'!A1:A3",          "='R1C1'!R[-4]C[-2]:R[-2]C[-2]"},
      {{5, 3},   "='2019'!$1:$1",          "='2019'!R1"},
      {{5, 3},   "=Sheet2!F:F",            "=Sheet2!C[3]"},
      {{32, 25}, "=SUM(V32,1)",            "=SUM(RC[-3],1)"},
      {{3, 2},   "=CONCATENATE(список!$D$3,\" \",список!$E$3)",
                 "=CONCATENATE(список!R3C4,\" \",список!R3C5)"},
      {{5, 13},  "=IF(OR(список!$AD$7=\"Все\",список!$AD$7=\"—\"),,список!$AC$7)",
                 "=IF(OR(список!R7C30=\"Все\",список!R7C30=\"—\"),,список!R7C29)"},
      {{5, 15},  "=IF(AND(H5<>\"\", H5<>\"—\"),Y1,\"\")",
                 "=IF(AND(RC[-7]<>\"\", RC[-7]<>\"—\"),R[-4]C[10],\"\")"},
      {{5, 10},  "=CONCATENATE(\"__\n\",SUM(J4,J3))",
                 "=CONCATENATE(\"__\n\",SUM(R[-1]C,R[-2]C))"},
      {{2, 2},   "=\"a\"\"b\"&\"\"",       "=\"a\"\"b\"&\"\""},
      {{2, 2},   "=-A1%+(+B1)^2*3/4-5&6",  "=-R[-1]C[-1]%+(+R[-1]C)^2*3/4-5&6"},
      {{2, 2},   "=1<=2>=3<>4<5>6=7",      "=1<=2>=3<>4<5>6=7"},
      {{2, 2},   "=TRUE=FALSE",            "=TRUE=FALSE"},
      {{2, 2},   "=IFERROR(1/0,#N/A)",     "=IFERROR(1/0,#N/A)"},
      {{2, 2},   "=#REF!+#DIV/0!",         "=#REF!+#DIV/0!"},
      {{2, 2},   "=1.5+0.0000002+1E+20",   "=1.5+0.0000002+1E+20"},
      {{2, 2},   "=FOO(1,,A1)",            "=FOO(1,,R[-1]C[-1])"},
      {{2, 2},   "=DocName",               "=DocName"},
      {{2, 2},   "=список!Имя*2",          "=список!Имя*2"},
      {{2, 2},   "=SUM( A1 , B1 )",        "=SUM( R[-1]C[-1] , R[-1]C )"},
      {{2, 2},   "=A1\n&B1 ",              "=R[-1]C[-1]\n&R[-1]C "},
      {{2, 2},   "={1,2;3,4}",             "={1,2;3,4}"},
      {{2, 2},   "=[1]Лист1!A1",           "=[1]Лист1!R[-1]C[-1]"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a1);
    const QString a = QString::fromUtf8(c.a1), r = QString::fromUtf8(c.r1c1);
    // Strict notations are used because some texts mean different things in each: C3 is a cell
    // under A1 and a whole column under R1C1.
    const Formula fromA1 = parse(a, Notation::A1, c.host);
    EXPECT_EQ(a1(fromA1, c.host), a);
    EXPECT_EQ(r1c1(fromA1, c.host), r);
    const Formula fromR1C1 = parse(r, Notation::R1C1, c.host);
    EXPECT_EQ(a1(fromR1C1, c.host), a);
    EXPECT_EQ(r1c1(fromR1C1, c.host), r);
  }
}

// Printing is canonical: upper-case functions and references, shortest numbers, sheet names as
// the workbook spells them and quoted only when needed.
TEST_F(FormulaSyntax, PrintsCanonicalForm) {
  // Ranges are put in order separately for rows and columns, each bound keeping its own $. At B2,
  // $B1:A$3 has columns $B and A and rows 1 and $3, which gives A1:$B$3. The function sum becomes
  // SUM, while foo, which is no spreadsheet function, stays as typed.
  struct Case {
    const char* text;
    Notation notation;
    const char* a1;
    const char* r1c1;
  } cases[] = {
      // clang-format off
      {"=sum(a1,$b$2)",            Notation::A1,   "=SUM(A1,$B$2)",     "=SUM(R[-1]C[-1],R2C2)"},
      {"=R[-1]c[+2]",              Notation::R1C1, "=D1",               "=R[-1]C[2]"},
      {"=r[-0]c[0]",               Notation::R1C1, "=B2",               "=RC"},
      {"=B3:A1",                   Notation::A1,   "=A1:B3",            "=R[-1]C[-1]:R[1]C"},
      {"=$B1:A$3",                 Notation::A1,   "=A1:$B$3",          "=R[-1]C[-1]:R3C2"},
      {"=R3:R1",                   Notation::R1C1, "=$1:$3",            "=R1:R3"},
      {"=1.50+1e3+.5",             Notation::A1,   "=1.5+1000+0.5",     "=1.5+1000+0.5"},
      {"=true+false",              Notation::A1,   "=TRUE+FALSE",       "=TRUE+FALSE"},
      {"=#n/a",                    Notation::A1,   "=#N/A",             "=#N/A"},
      {"=СПИСОК!A1",               Notation::A1,   "=список!A1",        "=список!R[-1]C[-1]"},
      {"='список'!A1",             Notation::A1,   "=список!A1",        "=список!R[-1]C[-1]"},
      {"='Лист1'!R1C1",            Notation::R1C1, "=Лист1!$A$1",       "=Лист1!R1C1"},
      {"=foo(a1)",                 Notation::A1,   "=foo(A1)",          "=foo(R[-1]C[-1])"},
      {"=Нет!A1",                  Notation::A1,   "=Нет!A1",           "=Нет!R[-1]C[-1]"},
      {"='Нет листа'!A1",          Notation::A1,   "='Нет листа'!A1",   "='Нет листа'!R[-1]C[-1]"},
      {"=Лист1!#REF!",             Notation::A1,   "=Лист1!#REF!",      "=Лист1!#REF!"},
      {"=#REF!A1",                 Notation::A1,   "=#REF!A1",          "=#REF!R[-1]C[-1]"},
      // clang-format on
  };
  const CellPos at{2, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Formula f = parse(QString::fromUtf8(c.text), c.notation, at);
    EXPECT_EQ(a1(f, at), QString::fromUtf8(c.a1));
    EXPECT_EQ(r1c1(f, at), QString::fromUtf8(c.r1c1));
  }
}

// Under Notation::Auto a token that is a valid A1 cell is A1; other R/C forms are R1C1.
TEST_F(FormulaSyntax, AutoNotationDecidesPerToken) {
  // A1 wins where it can: R1 and C1 are cells in columns R and C, and RC1 is a cell in column RC.
  // R1C1 and R[1]C[2] cannot be A1 cells, so they are read the other way. R2D2 fits neither and
  // stays as typed.
  struct Case {
    const char* text;
    const char* a1;
  } cases[] = {
      // clang-format off
      {"=R1",                    "=R1"},
      {"=C1",                    "=C1"},
      {"=RC1",                   "=RC1"},
      {"=AB12",                  "=AB12"},
      {"=R5+C3",                 "=R5+C3"},
      {"=R1C1",                  "=$A$1"},
      {"=RC",                    "=C5"},
      {"=R[1]C[2]",              "=E6"},
      {"=rc[-2]",                "=A5"},
      {"=R",                     "=5:5"},
      {"=C",                     "=C:C"},
      {"=R[1]",                  "=6:6"},
      {"=C[-1]:C[1]",            "=B:D"},
      {"=F:O",                   "=F:O"},
      {"=C:C",                   "=C:C"},
      {"=R:R",                   "=R:R"},
      {"=24:36",                 "=24:36"},
      {"=R1C1:R2C2",             "=$A$1:$B$2"},
      {"=A1:R1C1",               "=A1:$A$1"},
      {"=список!R5C12",          "=список!$L$5"},
      {"=список!R5",             "=список!R5"},
      {"=SUM(R[-1]c,R[-2]c)",    "=SUM(C4,C3)"},
      {"=R[-3]c[+5]&R2D2",       "=H2&R2D2"},
      // clang-format on
  };
  // From C5, R[1]C[2] is row 6, column 5, so E6, and R[-3]c[+5] is row 2, column 8, so H2. A lone
  // R is row 5, yet R:R is the A1 column R.
  const CellPos at{5, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(a1(parse(QString::fromUtf8(c.text), Notation::Auto, at), at), QString::fromUtf8(c.a1));
  }
}

// Strict notations take the other notation's cells as names.
TEST_F(FormulaSyntax, StrictNotationsReadTheOtherAsNames) {
  const CellPos at{2, 2};
  // The text still parses, as a name, so the mismatch shows only in a formula that cannot be
  // evaluated; it prints back without turning into $A$1.
  const Formula r1c1InA1 = parse(QStringLiteral("=R1C1"), Notation::A1, at);
  EXPECT_FALSE(r1c1InA1.isEvaluable());
  EXPECT_EQ(a1(r1c1InA1, at), QStringLiteral("=R1C1"));
  const Formula a1InR1C1 = parse(QStringLiteral("=A1"), Notation::R1C1, at);
  EXPECT_FALSE(a1InR1C1.isEvaluable());
  EXPECT_EQ(r1c1(a1InR1C1, at), QStringLiteral("=A1"));
  // A lone row or column is a whole line only in R1C1.
  EXPECT_EQ(a1(parse(QStringLiteral("=R2"), Notation::R1C1, at), at), QStringLiteral("=$2:$2"));
  // Under A1 the same text is one cell, column R in row 2.
  EXPECT_EQ(a1(parse(QStringLiteral("=R2"), Notation::A1, at), at), QStringLiteral("=R2"));
}

// A name is quoted when it could otherwise be read as something else. XFD is the last column, so
// xfd1048576 is the last cell and needs quotes, while XFE1 lies past the edge and does not. C3x is
// no cell, but it begins like an R1C1 column and is quoted as well. An apostrophe inside a quoted
// name is doubled.
TEST_F(FormulaSyntax, QuotesSheetNamesOnlyWhereNeeded) {
  struct Case {
    const char* name;
    const char* written;
  } cases[] = {
      // clang-format off
      {"список",      "список"},
      {"Лист1",       "Лист1"},
      {"XFE1",        "XFE1"},
      {"Contents",    "Contents"},
      {"Sheet_2.old", "'Sheet_2.old'"},
      {"Лист 1",      "'Лист 1'"},
      {"It's",        "'It''s'"},
      {"a-b",         "'a-b'"},
      {"Рамка(1)",    "'Рамка(1)'"},
      {"A1",          "'A1'"},
      {"xfd1048576",  "'xfd1048576'"},
      {"R",           "'R'"},
      {"c",           "'c'"},
      {"RC",          "'RC'"},
      {"R1C1",        "'R1C1'"},
      {"R2",          "'R2'"},
      {"C3x",         "'C3x'"},
      {"2019",        "'2019'"},
      {".x",          "'.x'"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quotedSheetName(QString::fromUtf8(c.name)), QString::fromUtf8(c.written));
  }
}

// A renamed sheet prints under its new name; a deleted one as #REF!.
TEST_F(FormulaSyntax, PrintsTheSheetsCurrentName) {
  const CellPos at{1, 1};
  const Formula f = parse(QStringLiteral("=список!R2C2&Sheet2!B2"), Notation::Auto, at);
  // Id 1 is список. The formula was parsed before the rename, so the new name can come only from
  // asking the book at print time; its space is what brings in the quotes.
  book.rename(1, QStringLiteral("Новый список"));
  EXPECT_EQ(a1(f, at), QStringLiteral("='Новый список'!$B$2&Sheet2!B2"));
  EXPECT_TRUE(f.refersToSheet(1));
  EXPECT_TRUE(f.refersToSheet(kHostSheet));
  EXPECT_FALSE(f.refersToSheet(host));
  // Id 4 is Sheet2. withoutSheet gives back a changed copy: the sheet part turns into #REF! and
  // the cell part B2 stays.
  const Formula gone = f.withoutSheet(4);
  EXPECT_EQ(a1(gone, at), QStringLiteral("='Новый список'!$B$2&#REF!B2"));
  EXPECT_FALSE(gone.refersToSheet(4));
  EXPECT_EQ(a1(f, at), QStringLiteral("='Новый список'!$B$2&Sheet2!B2"));  // the original is unchanged
}

// One part that cannot be computed makes the whole formula not evaluable, as MyName+1 shows.
// Names, array constants and references into another workbook count as such parts; a reference to
// a sheet the book lacks does not.
TEST_F(FormulaSyntax, UnknownFunctionsAndNamesAreKeptButNotEvaluable) {
  const CellPos at{1, 1};
  struct Case {
    const char* text;
    bool evaluable;
  } cases[] = {
      {"=SUM(1,2)", true},
      {"=_xlfn.CONCAT(A1,B1)", false},
      {"=MyName+1", false},
      {"=список!Имя", false},
      {"={1,2}", false},
      {"=[1]Sheet1!A1", false},
      {"='[Книга.xlsx]Лист1'!A1", false},
      {"=Нет!A1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const Formula f = parse(text, Notation::A1, at);
    EXPECT_EQ(f.isEvaluable(), c.evaluable);
    EXPECT_EQ(a1(f, at), text);
  }
}

TEST_F(FormulaSyntax, RefusesTextsThatAreNoFormula) {
  // The list goes through different grounds for refusal: no leading =, unclosed parentheses or
  // quotes, missing operands, a wrong separator, and argument counts that do not fit, where IF
  // takes at least two, LEFT at most two and MID exactly three. An unknown function name is not
  // among them, since such a formula is kept.
  const char* cases[] = {
      "A1",
      "",
      "=",
      "= ",
      "=1+",
      "=(1",
      "=1)",
      "=SUM(1",
      "=\"abc",
      "=1;2",
      "=SUM()",
      "=IF(1)",
      "=LEFT(1,2,3)",
      "=MID(\"a\",1)",
      "=$A",
      "=A1:",
      "='Лист!A1",
      "=Лист1!",
      "=1 2",
      "=#FOO!",
      "=1A",
      "=@A1",
      "=список!SUM(1)",
      "=,",
      "=SUM(1,2",
      "=(((1)",
      "=+",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parse(QString::fromUtf8(text), Notation::Auto, CellPos{1, 1}), platform::Error);
  }
}

// Nesting is limited by the length of formulas only: any depth within it reads and prints back.
TEST_F(FormulaSyntax, RefusesFormulasOverTheLengthLimitWithoutCrashing) {
  // 5,000 + 1 + 5,000 is 10,001 characters after the =, over the limit of 8,192.
  const QString deep = u'=' + QString(5000, u'(') + u'1' + QString(5000, u')');
  EXPECT_THROW(parse(deep, Notation::A1, CellPos{1, 1}), platform::Error);
  // 5,001 characters are within the limit, so here the depth alone is on trial: 5,000 signs nested
  // in one another must be parsed and printed.
  const QString minus = u'=' + QString(5000, u'-') + u'1';
  EXPECT_EQ(a1(parse(minus, Notation::A1, CellPos{1, 1}), CellPos{1, 1}), minus);
  const QString fine = QStringLiteral("=") + QString(50, u'(') + u'1' + QString(50, u')');
  EXPECT_EQ(a1(parse(fine, Notation::A1, CellPos{1, 1}), CellPos{1, 1}), fine);
  // 1 + 4,095 + 1 + 4,095 makes exactly 8,192, the leading = not counted. The minus is needed to
  // hit it, because balanced parentheses around one digit give an odd count.
  const QString limit = QStringLiteral("=-") + QString(4095, u'(') + u'1' + QString(4095, u')');
  EXPECT_EQ(limit.size() - 1, kMaxFormulaLength);
  EXPECT_EQ(a1(parse(limit, Notation::A1, CellPos{1, 1}), CellPos{1, 1}), limit);
  EXPECT_THROW(parse(limit + QStringLiteral("+1"), Notation::A1, CellPos{1, 1}), platform::Error);
}

// A relative A1 reference that falls off the sheet at the host prints #REF!; R1C1 keeps offsets.
TEST_F(FormulaSyntax, ReferencesOffTheSheetPrintAsRefErrorInA1) {
  // At A1 the row above is row 0, which does not exist. The formula keeps the distance and not a
  // fixed address, so R1C1 can still print it.
  const Formula f = parse(QStringLiteral("=R[-1]C+1"), Notation::R1C1, CellPos{1, 1});
  EXPECT_EQ(a1(f, CellPos{1, 1}), QStringLiteral("=#REF!+1"));
  EXPECT_EQ(r1c1(f, CellPos{1, 1}), QStringLiteral("=R[-1]C+1"));
  // The same formula seen from B3 points at row 2, column 2, so the reference is valid again.
  EXPECT_EQ(a1(f, CellPos{3, 2}), QStringLiteral("=B2+1"));
}

}  // namespace
}  // namespace xl::formula
