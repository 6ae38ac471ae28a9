// Merged areas and the sizes of rows and columns.

#include <random>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;

// Exercises merged areas and row and column sizes. The merge tests work through Range calls on a
// sheet, then drive a MergeSet directly with random edits and compare it after each step with a
// plain list. The size tests go from the font's digit width to column widths in points, then to
// row heights, positions and fitting to text. Tests that need a sheet build their own Book, so
// none depends on another having run.
TEST(Merges, MergeKeepsTheTopLeftValueAndReadsBack) {
  Book b;
  // All four cells are filled, so the merge has values to drop: only the top left one may survive.
  xltest::setBlock(b.sheet, "B2", {{"верх", "x"}, {"y", "z"}});
  Range area = b.sheet.range(QStringLiteral("B2:C3"));
  EXPECT_EQ(area.mergeCells(), std::optional<bool>(false));
  area.merge();
  EXPECT_EQ(area.mergeCells(), std::optional<bool>(true));
  EXPECT_EQ(b.sheet.range(QStringLiteral("C3")).mergeCells(), std::optional<bool>(true));
  EXPECT_EQ(b.sheet.range(QStringLiteral("C3")).mergeArea().address(false, false), QStringLiteral("B2:C3"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("D3")).mergeArea().address(false, false), QStringLiteral("D3"));
  // The range holds the merged block and also column D, which is not merged. A mixed answer is
  // nullopt, neither true nor false.
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2:D3")).mergeCells(), std::nullopt);
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2")).value(), Value("верх"));
  EXPECT_TRUE(b.sheet.range(QStringLiteral("C3")).value().isEmpty());
  area.unMerge();
  EXPECT_EQ(area.mergeCells(), std::optional<bool>(false));
}

TEST(Merges, MergingOverOldAreasReplacesThem) {
  Book b;
  b.sheet.range(QStringLiteral("A1:B1")).merge();
  b.sheet.range(QStringLiteral("B1:C2")).merge();
  // The new area touches A1:B1 only at B1, yet the old area goes as a whole, so A1 ends up
  // unmerged too.
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1")).mergeCells(), std::optional<bool>(false));
  EXPECT_EQ(b.sheet.range(QStringLiteral("C2")).mergeArea().address(false, false), QStringLiteral("B1:C2"));
  b.sheet.range(QStringLiteral("A5:C7")).merge(true);  // across: one area per row
  EXPECT_EQ(b.sheet.range(QStringLiteral("C6")).mergeArea().address(false, false), QStringLiteral("A6:C6"));
  // The range is larger than the areas it clears: B1:C2 and the three row areas A5:C5, A6:C6 and
  // A7:C7 all go in one call.
  b.sheet.range(QStringLiteral("A1:C10")).setMergeCells(false);
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1:C10")).mergeCells(), std::optional<bool>(false));
}

TEST(Merges, AreasMoveWithRowsAndGrowOrShrink) {
  Book b;
  b.sheet.range(QStringLiteral("C24:L24")).merge();
  b.sheet.range(QStringLiteral("M31:R35")).merge();
  // Three rows go in above both areas, so row 24 becomes 27 and rows 31 to 35 become 34 to 38.
  b.sheet.rows(QStringLiteral("2:4")).insert();
  EXPECT_EQ(b.sheet.range(QStringLiteral("C27")).mergeArea().address(false, false),
            QStringLiteral("C27:L27"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("M34")).mergeArea().address(false, false),
            QStringLiteral("M34:R38"));
  b.sheet.rows(36).insert();  // inside the area: it grows
  EXPECT_EQ(b.sheet.range(QStringLiteral("M34")).mergeArea().address(false, false),
            QStringLiteral("M34:R39"));
  // The area spans rows 34 to 39. Taking out four of those six rows leaves two, 34 and 35.
  b.sheet.rows(QStringLiteral("35:38")).deleteCells();  // part of it: it shrinks
  EXPECT_EQ(b.sheet.range(QStringLiteral("M34")).mergeArea().address(false, false),
            QStringLiteral("M34:R35"));
  b.sheet.rows(27).deleteCells();  // all of a one-row area: it goes
  EXPECT_EQ(b.sheet.range(QStringLiteral("C27")).mergeCells(), std::optional<bool>(false));
  // Two new columns turn M:R into O:T. The rows now read 33:34 because deleting row 27 above
  // pulled the area up by one.
  b.sheet.columns(QStringLiteral("A:B")).insert();
  EXPECT_EQ(b.sheet.range(QStringLiteral("O33")).mergeArea().address(false, false),
            QStringLiteral("O33:T34"));
}

// The set keeps its row index in step with every change instead of building it anew; whatever
// the order of changes, it answers as a plain list of the areas, moved one by one, would.
TEST(Merges, TheIndexAnswersAsAPlainListOfAreasAfterAnyChanges) {
  using store::SheetEdit;
  using Kind = formula::StructuralEdit::Kind;
  // The seed is fixed, so a failing step comes back on a rerun with the same standard library.
  std::mt19937 random(20240611);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  // maxRows counts the rows added below the top one, so 0 gives an area one row high. With up to
  // four extra columns the result may also be a single cell.
  const auto someRect = [&](int maxRows) {
    const int top = pick(1, 120), left = pick(1, 30);
    return RangeRect{top, left, top + pick(0, maxRows), left + pick(0, 4)};
  };
  // The edges are inclusive: areas overlap when they share a cell, while one ending at row 5 and
  // another starting at row 6 do not.
  const auto overlaps = [](const RangeRect& a, const RangeRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };
  store::MergeSet set;
  std::vector<RangeRect> plain;
  // The text keeps the order of the list, so the comparisons below check the order of the areas as
  // well as their bounds.
  const auto text = [](const std::vector<RangeRect>& areas) {
    QStringList out;
    for (const RangeRect& a : areas) out << formatA1(a, false, false);
    return out.join(u' ');
  };
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    // Ten equally likely cases: 0 to 4 merge, 5 only clears, 6 to 8 edit rows and 9 edits columns.
    const int what = pick(0, 9);
    if (what <= 4) {
      // Merging: the areas it meets go first; now and then one taller than the index keeps.
      const RangeRect r = someRect(what == 0 ? 700 : 3);
      // The areas in the way have to go before the new one is added, or the set would hold
      // overlapping areas.
      set.removeIntersecting(r);
      std::erase_if(plain, [&](const RangeRect& a) { return overlaps(a, r); });
      // A single cell is passed in as well. The model leaves it out, so the set has to ignore it
      // to stay equal.
      set.add(r);
      if (r.top != r.bottom || r.left != r.right) plain.push_back(r);
    } else if (what == 5) {
      const RangeRect r = someRect(6);
      set.removeIntersecting(r);
      std::erase_if(plain, [&](const RangeRect& a) { return overlaps(a, r); });
    } else {
      // Rows (mostly) or columns in or out, across the sheet or within a band.
      const bool rows = what != 9;
      const bool insert = pick(0, 1) == 0;
      SheetEdit e{rows ? (insert ? Kind::InsertRows : Kind::DeleteRows)
                       : (insert ? Kind::InsertColumns : Kind::DeleteColumns),
                  pick(1, rows ? 130 : 32), pick(1, 5), 1, 0};
      // About one edit in eight is limited to a band of 1 to 11 lines instead of crossing the
      // whole sheet.
      if (pick(0, 7) == 0) {
        e.bandFirst = pick(1, 20);
        e.bandLast = e.bandFirst + pick(0, 10);
      }
      set.apply(e);
      std::vector<RangeRect> moved;
      // The model moves each area by itself. An area that is gone gives no result, and one cut
      // down to a single cell is dropped: A1:A2 without row 2 is just A1, which is no merge.
      for (const RangeRect& a : plain)
        if (auto m = store::adjustRect(a, e); m && !(m->top == m->bottom && m->left == m->right))
          moved.push_back(*m);
      plain = std::move(moved);
    }
    // Checked after every step, so a failure points at the edit that caused it and not at a later
    // one.
    ASSERT_EQ(text(set.areas()), text(plain));
    for (int probe = 0; probe < 3; ++probe) {
      // About half of the probes are one row high; the others reach up to 41 rows.
      const RangeRect q = someRect(pick(0, 1) ? 0 : 40);
      std::vector<RangeRect> expected;
      for (const RangeRect& a : plain)
        if (overlaps(a, q)) expected.push_back(a);
      ASSERT_EQ(text(set.intersecting(q)), text(expected)) << formatA1(q, false, false).toStdString();
      const auto at = set.areaAt(q.top, q.left);
      std::optional<RangeRect> holding;
      for (const RangeRect& a : plain)
        if (a.contains({q.top, q.left})) holding = a;
      // Both must agree on whether an area is there before the two optionals are dereferenced.
      ASSERT_EQ(at.has_value(), holding.has_value());
      if (at) {
        ASSERT_EQ(*at, *holding);
      }
    }
  }
}

TEST(Sizes, ColumnWidthsFollowTheStandardFontsDigitWidth) {
  const StandardFontMetrics arial = standardFontMetrics(QStringLiteral("Arial"), 10);
  EXPECT_NEAR(arial.maxDigitWidthPx, 7.41, 0.01);
  EXPECT_EQ(arial.defaultRowHeightPt, 12.75);
  const StandardFontMetrics calibri = standardFontMetrics(QStringLiteral("Calibri"), 11);
  EXPECT_NEAR(calibri.maxDigitWidthPx, 7.43, 0.01);
  EXPECT_EQ(calibri.defaultRowHeightPt, 15);
  // Each column adds 5 pixels to its digits, and 0.75 turns pixels at 96 per inch into points: (2
  // * 7.415 + 5) * 0.75 is about 14.87.
  EXPECT_NEAR(columnWidthToPoints(2, 7.415), (2 * 7.415 + 5) * 0.75, 1e-9);
  // Width 0 is a special case: the 5 pixels are not added, or a hidden column would still take
  // 3.75 points.
  EXPECT_EQ(columnWidthToPoints(0, 7.415), 0);
  EXPECT_NEAR(pointsToColumnWidth(columnWidthToPoints(4.5, 7.415), 7.415), 4.5, 1e-9);
}

TEST(Sizes, TheEskdFrameColumnsAre185mmWide) {
  Book b;
  const double widths[] = {2,   2.85, 2.8, 2.8, 1, 2, 3.5, 4, 4, 2.5, 2, 2, 3.5,
                           3.5, 2,    6,   10,  6, 2, 2,   2, 2, 2,   2, 4, 4.5};
  for (int c = 1; c <= 26; ++c) b.sheet.columns(c).setColumnWidth(widths[c - 1]);
  // Points to millimetres: 72 points make an inch of 25.4 mm. Columns C to Z hold 78.1 characters,
  // so (78.1 * 7.415 + 24 * 5) * 0.75 is about 524.3 points, or 185 mm.
  const double mm = b.sheet.range(QStringLiteral("C:Z")).width() * 25.4 / 72;
  EXPECT_NEAR(mm, 185, 0.5);
  EXPECT_NEAR(b.sheet.range(QStringLiteral("A:Z")).width(), 558.5, 0.5);
}

TEST(Sizes, RowHeightsInPointsZeroHides) {
  Book b;
  EXPECT_EQ(b.sheet.rows(1).rowHeight(), 12.75);
  EXPECT_EQ(b.sheet.standardHeight(), 12.75);
  b.sheet.rows(QStringLiteral("28:36")).setRowHeight(14.9);
  EXPECT_EQ(b.sheet.rows(30).rowHeight(), 14.9);
  EXPECT_NEAR(b.sheet.range(QStringLiteral("28:36")).height(), 9 * 14.9, 1e-9);
  // Height 0 hides the row but does not forget its 14.9 points, which come back when it is shown
  // again.
  b.sheet.rows(30).setRowHeight(0);
  EXPECT_TRUE(b.sheet.rows(30).hidden());
  EXPECT_EQ(b.sheet.rows(30).rowHeight(), 0);
  b.sheet.rows(30).setHidden(false);
  EXPECT_EQ(b.sheet.rows(30).rowHeight(), 14.9);
  EXPECT_THROW(b.sheet.rows(1).setRowHeight(410), platform::Error);
  // Only whole rows or columns can be asked whether they are hidden; a single cell throws.
  EXPECT_THROW(b.sheet.range(QStringLiteral("A1")).hidden(), platform::Error);
  // Every row at once changes the sheet's default, without a record per row.
  b.sheet.cells().setRowHeight(26);
  // Row 30 had a height of its own, 14.9, and that gives way to the new default too.
  EXPECT_EQ(b.sheet.rows(30).rowHeight(), 26);
  EXPECT_EQ(b.sheet.rows(1000000).rowHeight(), 26);
}

TEST(Sizes, PositionsInPoints) {
  Book b;
  b.sheet.columns(QStringLiteral("A:B")).setColumnWidth(2);
  b.sheet.rows(QStringLiteral("1:2")).setRowHeight(20);
  Range m = b.sheet.range(QStringLiteral("C3:D4"));
  EXPECT_NEAR(m.left(),
              2 * columnWidthToPoints(2, standardFontMetrics(QStringLiteral("Arial"), 10).maxDigitWidthPx),
              1e-9);
  EXPECT_EQ(m.top(), 40);
  // Rows 3 and 4 were not set, so they count at the default height: 2 * 12.75.
  EXPECT_EQ(m.height(), 25.5);
  b.sheet.columns(QStringLiteral("B")).setHidden(true);
  EXPECT_EQ(b.sheet.columns(QStringLiteral("B")).columnWidth(), 0);
  b.sheet.columns(QStringLiteral("B")).setHidden(false);
  EXPECT_EQ(b.sheet.columns(QStringLiteral("B")).columnWidth(), 2);
}

TEST(Sizes, AutoFitFromTextAndFont) {
  Book b;
  Range cell = b.sheet.range(QStringLiteral("B2"));
  cell.setValue(QStringLiteral("Довольно длинный текст"));
  b.sheet.columns(QStringLiteral("B")).autoFit();
  // The text has 22 characters of varying width, so the test gives a range and not an exact width.
  const double width = b.sheet.columns(QStringLiteral("B")).columnWidth();
  EXPECT_GT(width, 15);
  EXPECT_LT(width, 30);
  cell.font().setSize(20);
  b.sheet.rows(2).autoFit();
  EXPECT_GT(b.sheet.rows(2).rowHeight(), 20);
  // Back to the small font, so that only the wrapping in the narrow column can make the row tall.
  cell.font().setSize(10);
  cell.setWrapText(true);
  b.sheet.columns(QStringLiteral("B")).setColumnWidth(8);
  b.sheet.rows(2).autoFit();
  EXPECT_GT(b.sheet.rows(2).rowHeight(), 25);  // three wrapped lines
}

TEST(Sizes, TheStandardFontSetsTheWidthUnitAndDefaultHeight) {
  Book b;
  // The sheet hands out a weak reference to its book; the locked pointer keeps the book alive
  // while it is used here.
  auto book = b.sheet.bookRef().lock();
  FontFormat calibri;
  calibri.name = QStringLiteral("Calibri");
  calibri.size = 11;
  book->setStandardFont(calibri);
  EXPECT_EQ(b.sheet.rows(5).rowHeight(), 15);
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1")).font().name(), QStringLiteral("Calibri"));
  // 8.43 characters is the width of a column nobody set. The digit width is now Calibri's at 11
  // points, about 7.43 pixels, giving roughly 50.7 points.
  EXPECT_NEAR(b.sheet.columns(1).width(), columnWidthToPoints(8.43, 1038.0 / 2048 * 11 * 96 / 72), 1e-9);
}
