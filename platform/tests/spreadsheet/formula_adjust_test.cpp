// Structural edits: rows and columns inserted or deleted on a sheet adjust every reference into
// it, from hosts on the same sheet or on another one; deleted targets become #REF!.

#include <gtest/gtest.h>

#include "platform/tests/spreadsheet/formula_fixture.h"

namespace xl::formula {
namespace {

using testing::FakeBook;

constexpr SheetId kHost = 0;
constexpr SheetId kList = 1;

StructuralEdit edit(SheetId sheet, StructuralEdit::Kind kind, int first, int count) {
  StructuralEdit e;
  e.sheet = sheet;
  e.kind = kind;
  e.first = first;
  e.count = count;
  return e;
}

class FormulaAdjust : public ::testing::Test {
 protected:
  FormulaAdjust() {
    book.addSheet(QStringLiteral("Лист1"));
    book.addSheet(QStringLiteral("список"));
  }

  struct Case {
    const char* before;
    const char* after;
  };

  // Each formula sits in J20 of the first sheet; the edit is applied and the formula printed in
  // A1 at the host's new place.
  void check(const StructuralEdit& e, std::initializer_list<Case> cases) {
    const CellPos host{20, 10};
    CellPos moved = host;
    if (e.sheet == kHost) moved = *e.apply(host);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.before);
      const Formula f = Formula::parse(QString::fromUtf8(c.before), Notation::A1, kHost, host, book);
      const Formula g = f.adjusted(e, kHost, host);
      EXPECT_EQ(g.toA1(kHost, moved, book), QString::fromUtf8(c.after));
      // The R1C1 text holds every offset: when it is unchanged the tree must be the very same,
      // not a copy; when it changed, a new one.
      EXPECT_EQ(g.isSameAs(f), f.toR1C1(kHost, host, book) == g.toR1C1(kHost, moved, book));
    }
  }

  FakeBook book;
};

TEST_F(FormulaAdjust, InsertRowsOnTheHostSheet) {
  // Two rows inserted before row 5 of the host's sheet; the host J20 moves to J22.
  check(edit(kHost, StructuralEdit::InsertRows, 5, 2), {
                                                           // clang-format off
            {"=A1",              "=A1"},
            {"=A4",              "=A4"},
            {"=A5",              "=A7"},
            {"=$A$5",            "=$A$7"},
            {"=A$5+$A5",         "=A$7+$A7"},
            {"=A3:A6",           "=A3:A8"},
            {"=A5:A6",           "=A7:A8"},
            {"=A1:A4",           "=A1:A4"},
            {"=A4:B5",           "=A4:B7"},
            {"=A:A",             "=A:A"},
            {"=3:6",             "=3:8"},
            {"=$5:$6",           "=$7:$8"},
            {"=1:1048576",       "=1:1048576"},
            {"=J20",             "=J22"},
            {"=J21+J19",         "=J23+J21"},
            {"=список!A5",       "=список!A5"},
            {"=список!$A$5",     "=список!$A$5"},
            {"=Лист1!A5",        "=Лист1!A7"},
            {"=A1048576",        "=#REF!"},
            {"=A1000:A1048576",  "=A1002:A1048576"},
            {"=A1048575:A1048576", "=#REF!"},
            {"=SUM(A5,1)",       "=SUM(A7,1)"},
                                                           // clang-format on
                                                       });
}

TEST_F(FormulaAdjust, DeleteRowsOnTheHostSheet) {
  // Rows 5 and 6 deleted; the host J20 moves to J18.
  check(edit(kHost, StructuralEdit::DeleteRows, 5, 2), {
                                                           // clang-format off
            {"=A4",              "=A4"},
            {"=A5",              "=#REF!"},
            {"=A6",              "=#REF!"},
            {"=A7",              "=A5"},
            {"=$A$7",            "=$A$5"},
            {"=A3:A8",           "=A3:A6"},
            {"=A5:A6",           "=#REF!"},
            {"=A4:A5",           "=A4:A4"},
            {"=A6:A9",           "=A5:A7"},
            {"=5:6",             "=#REF!"},
            {"=4:7",             "=4:5"},
            {"=A:A",             "=A:A"},
            {"=SUM(A5,1)",       "=SUM(#REF!,1)"},
            {"=Лист1!A5",        "=Лист1!#REF!"},
            {"=Лист1!A5:B6&1",   "=Лист1!#REF!&1"},
            {"=список!A5",       "=список!A5"},
            {"=J20",             "=J18"},
                                                           // clang-format on
                                                       });
}

TEST_F(FormulaAdjust, InsertAndDeleteColumns) {
  check(edit(kHost, StructuralEdit::InsertColumns, 3, 1), {
                                                              // clang-format off
            {"=B1",          "=B1"},
            {"=C1",          "=D1"},
            {"=$C$1",        "=$D$1"},
            {"=B1:D1",       "=B1:E1"},
            {"=C:D",         "=D:E"},
            {"=1:1",         "=1:1"},
            {"=J20",         "=K20"},
            {"=список!C1",   "=список!C1"},
                                                              // clang-format on
                                                          });
  check(edit(kHost, StructuralEdit::DeleteColumns, 3, 2), {
                                                              // clang-format off
            {"=B1",          "=B1"},
            {"=C1",          "=#REF!"},
            {"=E1",          "=C1"},
            {"=B1:F1",       "=B1:D1"},
            {"=C:D",         "=#REF!"},
            {"=A:XFD",       "=A:XFD"},
            {"=2:3",         "=2:3"},
            {"=J20",         "=H20"},
                                                              // clang-format on
                                                          });
}

// Edits on another sheet move only the references into it; the host stays.
TEST_F(FormulaAdjust, EditsOnAnotherSheet) {
  check(edit(kList, StructuralEdit::InsertRows, 5, 2), {
                                                           // clang-format off
            {"=список!$L$5",                 "=список!$L$7"},
            {"=список!L5",                   "=список!L7"},
            {"=список!A4",                   "=список!A4"},
            {"=SUM(список!A3:A6)",           "=SUM(список!A3:A8)"},
            {"=A5",                          "=A5"},
            {"=A5&список!A5",                "=A5&список!A7"},
                                                           // clang-format on
                                                       });
  check(edit(kList, StructuralEdit::DeleteRows, 5, 1),
        {
            // clang-format off
            {"=список!$L$5",                 "=список!#REF!"},
            {"=CONCATENATE(список!$D$6,\" \",список!$E$6)", "=CONCATENATE(список!$D$5,\" \",список!$E$5)"},
            {"=A5",                          "=A5"},
            // clang-format on
        });
}

// R1C1 texts show the relative parts: a reference and its host moving together keep their
// offset, one moving alone changes it.
TEST_F(FormulaAdjust, RelativeOffsetsInR1C1) {
  const CellPos host{20, 10};
  const StructuralEdit e = edit(kHost, StructuralEdit::InsertRows, 5, 2);
  const CellPos moved{22, 10};
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      // clang-format off
      {"=R[-1]C",          "=R[-1]C"},
      {"=R[-16]C",         "=R[-18]C"},
      {"=R[-15]C",         "=R[-15]C"},
      {"=R5C1",            "=R7C1"},
      {"=список!R[-15]C",  "=список!R[-17]C"},
      {"=список!R5C1",     "=список!R5C1"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const Formula f = Formula::parse(QString::fromUtf8(c.before), Notation::R1C1, kHost, host, book);
    const Formula g = f.adjusted(e, kHost, host);
    EXPECT_EQ(g.toR1C1(kHost, moved, book), QString::fromUtf8(c.after));
    EXPECT_EQ(g.isSameAs(f), qstrcmp(c.before, c.after) == 0);
  }
}

// An edit that touches none of a formula's references gives back the same tree.
TEST_F(FormulaAdjust, UntouchedFormulasShareTheirTree) {
  const Formula f =
      Formula::parse(QStringLiteral("=список!R5C12&A1"), Notation::Auto, kHost, CellPos{3, 3}, book);
  EXPECT_TRUE(f.adjusted(edit(kList, StructuralEdit::InsertRows, 6, 1), kHost, CellPos{3, 3}).isSameAs(f));
  EXPECT_TRUE(
      f.adjusted(edit(kList, StructuralEdit::InsertColumns, 13, 1), kHost, CellPos{3, 3}).isSameAs(f));
  EXPECT_TRUE(f.adjusted(edit(kHost, StructuralEdit::DeleteRows, 10, 3), kHost, CellPos{3, 3}).isSameAs(f));
  EXPECT_TRUE(f.adjusted(edit(2, StructuralEdit::InsertRows, 1, 1), kHost, CellPos{3, 3}).isSameAs(f));
  EXPECT_FALSE(f.adjusted(edit(kList, StructuralEdit::InsertRows, 5, 1), kHost, CellPos{3, 3}).isSameAs(f));
  EXPECT_TRUE(f.withoutSheet(5).isSameAs(f));
}

// movesWithHost() answers for adjusted() without running it: wherever it says the host and its
// references move together, adjusting gives the very same tree and the reach it tells is the
// moved formula's. Every formula is tried at hosts above, inside and below a sweep of row edits,
// as read and again once adjusted (a copy works its answer out anew).
TEST_F(FormulaAdjust, MovingWithTheHostIsAdjustingToTheSameTree) {
  const char* formulas[] = {
      "=A20",        "=A18+A19",    "=R[-2]C+R[-1]C", "=SUM(A15:A25)", "=A22",
      "=$A$20",      "=A$19",       "=$A19",          "=5:5",          "=20:22",
      "=A:A",        "=SUM(A:A)+1", "=список!A19",    "=список!$A$3",  "=Лист1!A19",
      "=список!A:A", "=1+2",        "=A1048576",      "=A1:A1048576",  "=SUM(A19,список!B2)",
  };
  const StructuralEdit::Kind kinds[] = {StructuralEdit::InsertRows, StructuralEdit::DeleteRows};
  int moved = 0, adjusted = 0;
  for (const char* text : formulas) {
    for (const int row : {10, 20, 24, 40}) {
      const CellPos host{row, 10};
      const Formula parsed = Formula::parse(QString::fromUtf8(text), Notation::Auto, kHost, host, book);
      // The same formula once more, as a copy that an edit far off the host's sheet made.
      const Formula copied = parsed.adjusted(edit(kList, StructuralEdit::InsertRows, 1, 1), kHost, host);
      for (const Formula& f : {parsed, copied}) {
        for (const StructuralEdit::Kind kind : kinds) {
          for (const int first : {1, 5, 16, 18, 19, 20, 21, 23, 30, 39, 41}) {
            for (const int count : {1, 3}) {
              const StructuralEdit e = edit(kHost, kind, first, count);
              SCOPED_TRACE(::testing::Message()
                           << text << " at row " << row << ", edit " << kind << " " << first << "+" << count);
              int reach = -1;
              if (!f.movesWithHost(e, kHost, host, &reach)) {
                ++adjusted;
                continue;
              }
              ++moved;
              EXPECT_TRUE(f.adjusted(e, kHost, host).isSameAs(f));
              EXPECT_EQ(reach, f.lastRowOn(kHost, kHost, *e.apply(host)));
            }
          }
        }
        EXPECT_FALSE(f.movesWithHost(edit(kList, StructuralEdit::InsertRows, 1, 1), kHost, host, nullptr));
        EXPECT_FALSE(f.movesWithHost(edit(kHost, StructuralEdit::InsertColumns, 1, 1), kHost, host, nullptr));
      }
    }
  }
  // Both answers were given often: the table reaches both paths.
  EXPECT_GT(moved, 500);
  EXPECT_GT(adjusted, 500);
}

TEST(StructuralEditApply, MovesOrDeletesCells) {
  struct Case {
    StructuralEdit::Kind kind;
    int first, count;
    CellPos in;
    std::optional<CellPos> out;
  } cases[] = {
      // clang-format off
      {StructuralEdit::InsertRows,    5, 2, {4, 3},        CellPos{4, 3}},
      {StructuralEdit::InsertRows,    5, 2, {5, 3},        CellPos{7, 3}},
      {StructuralEdit::InsertRows,    1, 1, {kMaxRows, 1}, std::nullopt},
      {StructuralEdit::DeleteRows,    5, 2, {4, 3},        CellPos{4, 3}},
      {StructuralEdit::DeleteRows,    5, 2, {6, 3},        std::nullopt},
      {StructuralEdit::DeleteRows,    5, 2, {7, 3},        CellPos{5, 3}},
      {StructuralEdit::InsertColumns, 3, 1, {9, 3},        CellPos{9, 4}},
      {StructuralEdit::DeleteColumns, 3, 1, {9, 3},        std::nullopt},
      {StructuralEdit::DeleteColumns, 3, 1, {9, 4},        CellPos{9, 3}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.first << " " << c.in.row << "," << c.in.col);
    EXPECT_EQ(edit(0, c.kind, c.first, c.count).apply(c.in), c.out);
  }
}

// The scenario of the list sheet: another sheet's stamps refer into it; rows are inserted and
// deleted on the list, the stamps keep showing their documents' values.
TEST_F(FormulaAdjust, StampsFollowTheirRowsOnTheList) {
  book.set(kList, "C4", {{"АБВГ.001"}, {"АБВГ.002"}, {"АБВГ.003"}});
  book.set(kHost, "M31", {{"=список!R5C3", "=SUM(список!C4:C6,1)", "=COUNTA(список!C4:C6)"}});
  book.apply(edit(kList, StructuralEdit::InsertRows, 5, 1));
  book.set(kList, 5, 3, QStringLiteral("новый"));
  EXPECT_EQ(book.value(kHost, QStringLiteral("M31")), Value("АБВГ.002"));
  EXPECT_EQ(book.formulaR1C1(kHost, QStringLiteral("M31")), QStringLiteral("=список!R6C3"));
  EXPECT_EQ(book.value(kHost, QStringLiteral("O31")), Value(4));
  book.apply(edit(kList, StructuralEdit::DeleteRows, 6, 1));
  EXPECT_EQ(book.value(kHost, QStringLiteral("M31")), Value(ErrorValue::Ref));
  EXPECT_EQ(book.formulaA1(kHost, QStringLiteral("M31")), QStringLiteral("=список!#REF!"));
  EXPECT_EQ(book.formulaA1(kHost, QStringLiteral("N31")), QStringLiteral("=SUM(список!C4:C6,1)"));
  EXPECT_EQ(book.value(kHost, QStringLiteral("O31")), Value(3));
  // Rows inserted above the stamps on their own sheet move them and keep their targets.
  book.apply(edit(kHost, StructuralEdit::InsertRows, 1, 3));
  EXPECT_EQ(book.formulaA1(kHost, QStringLiteral("N34")), QStringLiteral("=SUM(список!C4:C6,1)"));
}

}  // namespace
}  // namespace xl::formula
