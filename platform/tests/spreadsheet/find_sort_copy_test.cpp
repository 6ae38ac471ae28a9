// Find with every option explicit, sorting by one key, copying, pasting formats and filling
// formats.

#include <QRegularExpression>

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/RangeSearch.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;
using xltest::Grid;
using xltest::setBlock;
using xltest::texts;

namespace {
FindOptions whole(const char* what) {
  return FindOptions(QString::fromUtf8(what), XlFindLookIn::Values, XlLookAt::Whole, XlSearchOrder::ByRows,
                     false);
}
QString at(const std::optional<Range>& r) { return r ? r->address(false, false) : QStringLiteral("none"); }
}  // namespace

TEST(Find, FirstMatchThenNextWrappingRoundToTheFirst) {
  Book b;
  setBlock(b.sheet, "A1", {{"Поз.", "", "ГОСТ"}, {"", "ГОСТ", ""}, {"ГОСТ 1", "", ""}, {"", "", "гост"}});
  Range all = b.sheet.cells();
  const FindOptions o = whole("ГОСТ");
  const auto first = all.find(o);
  EXPECT_EQ(at(first), QStringLiteral("C1"));
  const auto second = all.findNext(*first, o);
  EXPECT_EQ(at(second), QStringLiteral("B2"));
  const auto third = all.findNext(*second, o);
  EXPECT_EQ(at(third), QStringLiteral("C4"));                    // case ignored
  EXPECT_EQ(at(all.findNext(*third, o)), QStringLiteral("C1"));  // wraps to the first
  // No state is kept: the same search again starts again.
  EXPECT_EQ(at(all.find(o)), QStringLiteral("C1"));
}

TEST(Find, EveryOptionChangesTheAnswer) {
  Book b;
  setBlock(b.sheet, "A1", {{"x", "Устанавливают по ГОСТ"}, {"=B1", "ГОСТ"}, {"ГОСТ", "у"}});
  Range all = b.sheet.cells();
  struct Case {
    const char* what;
    XlFindLookIn lookIn;
    XlLookAt lookAt;
    XlSearchOrder order;
    bool matchCase;
    XlSearchDirection direction;
    const char* found;
  } cases[] = {
      {"ГОСТ", XlFindLookIn::Values, XlLookAt::Whole, XlSearchOrder::ByRows, false, XlSearchDirection::Next,
       "B2"},
      {"ГОСТ", XlFindLookIn::Values, XlLookAt::Whole, XlSearchOrder::ByColumns, false,
       XlSearchDirection::Next, "A3"},
      {"ГОСТ", XlFindLookIn::Values, XlLookAt::Part, XlSearchOrder::ByRows, false, XlSearchDirection::Next,
       "B1"},
      {"Устанавливают п", XlFindLookIn::Values, XlLookAt::Part, XlSearchOrder::ByRows, false,
       XlSearchDirection::Next, "B1"},
      {"устанавливают п", XlFindLookIn::Values, XlLookAt::Part, XlSearchOrder::ByRows, true,
       XlSearchDirection::Next, "none"},
      {"Устан*ГОСТ", XlFindLookIn::Values, XlLookAt::Whole, XlSearchOrder::ByRows, false,
       XlSearchDirection::Next, "B1"},
      {"?", XlFindLookIn::Values, XlLookAt::Whole, XlSearchOrder::ByRows, false, XlSearchDirection::Next,
       "A1"},
      {"=B1", XlFindLookIn::Formulas, XlLookAt::Whole, XlSearchOrder::ByRows, false, XlSearchDirection::Next,
       "A2"},
      {"=B1", XlFindLookIn::Values, XlLookAt::Whole, XlSearchOrder::ByRows, false, XlSearchDirection::Next,
       "none"},
      {"ГОСТ", XlFindLookIn::Values, XlLookAt::Whole, XlSearchOrder::ByRows, false,
       XlSearchDirection::Previous, "A3"},
      {"~?", XlFindLookIn::Values, XlLookAt::Whole, XlSearchOrder::ByRows, false, XlSearchDirection::Next,
       "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FindOptions o(QString::fromUtf8(c.what), c.lookIn, c.lookAt, c.order, c.matchCase, c.direction);
    EXPECT_EQ(at(all.find(o)), QString::fromLatin1(c.found));
  }
  // Within a column, after a cell.
  EXPECT_EQ(at(b.sheet.columns(2).find(whole("ГОСТ"), b.sheet.range(QStringLiteral("B2")))),
            QStringLiteral("B2"));
  EXPECT_EQ(at(b.sheet.range(QStringLiteral("1:1")).find(whole("ГОСТ"))), QStringLiteral("none"));
}

// The search stops at its first match and skips numbers it cannot match without rendering them:
// from every cell of a small sheet, in both directions and both orders, it must reach what a walk
// over every cell in search order reaches, and the count must be the cells that walk matches.
TEST(Find, FromEveryCellAsAWalkInSearchOrderAndCountedOnce) {
  Book b;
  setBlock(b.sheet, "B2",
           {{"Лист", 2, "", "Лист 3"},
            {"", "лист", 0, "Копировал"},
            {1.5, "", "Лист", ""},
            {"Копировал Лист", 4, "", "1,5"}});
  b.sheet.range(QStringLiteral("C2")).setNumberFormat(QStringLiteral("\"Лист \"0"));  // shows "Лист 2"
  b.sheet.range(QStringLiteral("C5")).setNumberFormat(QStringLiteral("0\" Лист\""));  // shows "4 Лист"
  b.sheet.range(QStringLiteral("G9")).setFormula(QStringLiteral("=\"Ли\"&\"ст\""));
  b.sheet.range(QStringLiteral("H9")).setFormula(QStringLiteral("=B4*2"));  // shows "3" in General
  const struct {
    const char* what;
    XlLookAt lookAt;
    bool matchCase;
  } searches[] = {{"Лист", XlLookAt::Whole, true},     {"Лист", XlLookAt::Part, false},
                  {"лист*", XlLookAt::Whole, true},    {"1,5", XlLookAt::Part, false},
                  {"3", XlLookAt::Whole, false},       {"?", XlLookAt::Whole, false},
                  {"Копировал", XlLookAt::Part, true}, {"нет", XlLookAt::Part, false}};
  const Range scopes[] = {b.sheet.cells(), b.sheet.range(QStringLiteral("C:E")),
                          b.sheet.range(QStringLiteral("B3:H9"))};
  for (const auto& search : searches) {
    for (const auto& [direction, order] :
         {std::pair(XlSearchDirection::Next, XlSearchOrder::ByRows),
          std::pair(XlSearchDirection::Previous, XlSearchOrder::ByRows),
          std::pair(XlSearchDirection::Next, XlSearchOrder::ByColumns),
          std::pair(XlSearchDirection::Previous, XlSearchOrder::ByColumns)}) {
      const FindOptions o(QString::fromUtf8(search.what), XlFindLookIn::Values, search.lookAt, order,
                          search.matchCase, direction);
      // A cell's place in search order.
      const auto key = [&](int r, int c) {
        return order == XlSearchOrder::ByRows ? std::pair(r, c) : std::pair(c, r);
      };
      for (const Range& scope : scopes) {
        // The reference: the scope's cells of rows 1..10 and columns A..J in search order, matched
        // by what they show.
        const RangeRect rect = scope.rect();
        std::vector<std::pair<int, int>> hits;
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression(
                QString::fromUtf8(search.what), search.lookAt == XlLookAt::Whole
                                                    ? QRegularExpression::DefaultWildcardConversion
                                                    : QRegularExpression::UnanchoredWildcardConversion),
            search.matchCase ? QRegularExpression::NoPatternOption
                             : QRegularExpression::CaseInsensitiveOption);
        for (int r = std::max(1, rect.top); r <= std::min(10, rect.bottom); ++r)
          for (int c = std::max(1, rect.left); c <= std::min(10, rect.right); ++c) {
            const QString shown = b.sheet.cells(r, c).text().value_or(QString());
            if (!shown.isEmpty() && pattern.match(shown).hasMatch()) hits.push_back(key(r, c));
          }
        std::sort(hits.begin(), hits.end());
        SCOPED_TRACE(
            QStringLiteral("%1 in %2").arg(QString::fromUtf8(search.what), scope.address()).toStdString());
        EXPECT_EQ(countMatches(scope, o), static_cast<int>(hits.size()));
        for (int r = 1; r <= 10; ++r)
          for (int c = 1 + (r + 1) % 3; c <= 10; c += 3) {  // a third of the cells, every row and column
            std::optional<std::pair<int, int>> expected;
            const auto before =
                std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h >= key(r, c); });
            if (direction == XlSearchDirection::Next) {
              const auto after =
                  std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h > key(r, c); });
              if (after != hits.end())
                expected = *after;
              else if (!hits.empty())
                expected = hits.front();
            } else {
              if (before != hits.begin())
                expected = *(before - 1);
              else if (!hits.empty())
                expected = hits.back();
            }
            const std::optional<Range> found = scope.find(o, b.sheet.cells(r, c));
            ASSERT_EQ(found.has_value(), expected.has_value()) << r << "," << c;
            if (found) {
              EXPECT_EQ(key(found->row(), found->column()), *expected) << r << "," << c;
            }
          }
      }
    }
  }
}

// A search weighs the cells that hold something up to its first match, in its order, and the
// count weighs those of its range once: over 10,000 rows of three columns, with formats on
// empty rows besides.
TEST(Find, WeighsTheCellsUpToItsMatchAndCountsTheRangeOnce) {
  Book b;
  const int rows = 10000;
  for (int r = 1; r <= rows; ++r) {
    b.sheet.cells(r, 1).setValue(r);
    b.sheet.cells(r, 2).setValueLiteral(QStringLiteral("Деталь %1").arg(r));
    b.sheet.cells(r, 3).setValueLiteral(r == 5000 ? QStringLiteral("Копировал") : QStringLiteral("Лист"));
  }
  b.sheet.range(QStringLiteral("A10001:E20000")).setNumberFormat(QStringLiteral("@"));
  auto book = b.sheet.bookRef().lock();
  const quint64& weighed = book->work.cellsSearched;
  const auto weighing = [&](const auto& search) {
    const quint64 before = weighed;
    search();
    return weighed - before;
  };
  const auto options = [](const char* what, XlSearchOrder order) {
    return FindOptions(QString::fromUtf8(what), XlFindLookIn::Values, XlLookAt::Whole, order, true);
  };
  const Range all = b.sheet.cells();
  std::optional<Range> found;
  EXPECT_EQ(weighing([&] { found = all.find(options("Деталь 12", XlSearchOrder::ByRows)); }), 11u * 3 + 2);
  EXPECT_EQ(at(found), QStringLiteral("B12"));
  EXPECT_EQ(weighing([&] { found = all.find(options("Деталь 12", XlSearchOrder::ByColumns)); }), 10000u + 12);
  EXPECT_EQ(at(found), QStringLiteral("B12"));
  EXPECT_EQ(weighing([&] {
              found =
                  all.find(options("Лист", XlSearchOrder::ByColumns), b.sheet.range(QStringLiteral("C4998")));
            }),
            1u);
  EXPECT_EQ(at(found), QStringLiteral("C4999"));
  EXPECT_EQ(weighing([&] {
              found = all.find(options("Копировал", XlSearchOrder::ByRows),
                               b.sheet.range(QStringLiteral("C4998")));
            }),
            6u);
  EXPECT_EQ(at(found), QStringLiteral("C5000"));
  int count = 0;
  EXPECT_EQ(weighing([&] { count = countMatches(all, options("Копировал", XlSearchOrder::ByRows)); }),
            3u * rows);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(weighing([&] {
              count =
                  countMatches(b.sheet.range(QStringLiteral("C:E")), options("Лист", XlSearchOrder::ByRows));
            }),
            1u * rows);
  EXPECT_EQ(count, rows - 1);
}

TEST(Sort, OneKeyAscendingIgnoringCaseAndStable) {
  Book b;
  setBlock(b.sheet, "F1",
           {{"бета", 1, "a"}, {"Альфа", 2, "b"}, {10, 3, "c"}, {"", 4, "d"}, {"альфа", 5, "e"}, {2, 6, "f"}});
  b.sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("не двигается"));
  b.sheet.range(QStringLiteral("F1:H6"))
      .sort(b.sheet.range(QStringLiteral("F1")), XlSortOrder::Ascending, XlYesNoGuess::No, false,
            XlSortOrientation::TopToBottom);
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("F1:H6"))), (Grid{{"2", "6", "f"},
                                                                 {"10", "3", "c"},
                                                                 {"Альфа", "2", "b"},
                                                                 {"альфа", "5", "e"},
                                                                 {"бета", "1", "a"},
                                                                 {"", "4", "d"}}));
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1")).value(), Value("не двигается"));
}

TEST(Sort, FormatsAndFormulasMoveWithTheirRows) {
  Book b;
  setBlock(b.sheet, "A1", {{"в", "=A1"}, {"б", "=A2"}, {"а", "=A3"}});
  b.sheet.range(QStringLiteral("A3")).font().setBold(true);
  b.sheet.range(QStringLiteral("A1:B3"))
      .sort(b.sheet.range(QStringLiteral("A1")), XlSortOrder::Ascending, XlYesNoGuess::No, false,
            XlSortOrientation::TopToBottom);
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("A1:B3"))), (Grid{{"а", "а"}, {"б", "б"}, {"в", "в"}}));
  EXPECT_TRUE(b.sheet.range(QStringLiteral("A1")).font().bold());
  EXPECT_FALSE(b.sheet.range(QStringLiteral("A3")).font().bold());
  EXPECT_THROW(b.sheet.range(QStringLiteral("A1:B3"))
                   .sort(b.sheet.range(QStringLiteral("A1")), XlSortOrder::Ascending, XlYesNoGuess::No, true,
                         XlSortOrientation::TopToBottom),
               platform::Error);
  b.sheet.range(QStringLiteral("A2:B2")).merge();
  EXPECT_THROW(b.sheet.range(QStringLiteral("A1:B3"))
                   .sort(b.sheet.range(QStringLiteral("A1")), XlSortOrder::Ascending, XlYesNoGuess::No, false,
                         XlSortOrientation::TopToBottom),
               platform::Error);
}

TEST(Copy, ValuesFormulasFormatsMergesAndBordersToADestination) {
  Book b;
  setBlock(b.sheet, "C1", {{"Поз.", "=C1&\"!\""}});
  b.sheet.range(QStringLiteral("E1:F1")).merge();
  b.sheet.range(QStringLiteral("C1:F1")).borders().setLineStyle(XlLineStyle::Continuous);
  b.sheet.range(QStringLiteral("C1")).font().setBold(true);
  b.sheet.range(QStringLiteral("C1:F1")).copy(b.sheet.range(QStringLiteral("C38")));
  EXPECT_EQ(b.sheet.range(QStringLiteral("C38")).value(), Value("Поз."));
  EXPECT_EQ(b.sheet.range(QStringLiteral("D38")).formula(), QStringLiteral("=C38&\"!\""));
  EXPECT_TRUE(b.sheet.range(QStringLiteral("C38")).font().bold());
  EXPECT_EQ(b.sheet.range(QStringLiteral("E38")).mergeArea().address(false, false),
            QStringLiteral("E38:F38"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("C38:F38")).borders(XlBordersIndex::EdgeTop).lineStyle(),
            XlLineStyle::Continuous);
}

TEST(Copy, WholeRowsTakeTheirHeightsAndOtherSheetsWork) {
  Book b;
  Worksheet other = b.addSheet(QStringLiteral("другой"));
  b.sheet.rows(2).setRowHeight(40);
  b.sheet.range(QStringLiteral("B2")).setValue(QStringLiteral("шапка"));
  b.sheet.rows(2).copy(other.rows(5));
  EXPECT_EQ(other.rows(5).rowHeight(), 40);
  EXPECT_EQ(other.range(QStringLiteral("B5")).value(), Value("шапка"));
}

TEST(Copy, PasteFormatsOnlyAndCopyMode) {
  Book b;
  b.sheet.rows(3).font().setBold(true);
  b.sheet.range(QStringLiteral("B3")).interior().setColorIndex(36);
  b.sheet.range(QStringLiteral("B2")).setValue(QStringLiteral("значение"));
  EXPECT_THROW(b.sheet.rows(2).pasteSpecial(XlPasteType::Formats), platform::Error);
  b.sheet.rows(3).copy();
  EXPECT_EQ(b.app.cutCopyMode(), XlCutCopyMode::Copy);
  b.sheet.rows(2).pasteSpecial(XlPasteType::Formats);
  EXPECT_TRUE(b.sheet.range(QStringLiteral("B2")).font().bold());
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2")).interior().colorIndex(), 36);
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2")).value(), Value("значение"));
  b.app.setCutCopyMode(XlCutCopyMode::None);
  EXPECT_THROW(b.sheet.rows(4).pasteSpecial(XlPasteType::Formats), platform::Error);
}

TEST(Copy, AutoFillFormatsFromTheRowBelowUpwards) {
  Book b;
  b.sheet.rows(6).setRowHeight(26);
  b.sheet.range(QStringLiteral("E6")).font().setUnderline(XlUnderlineStyle::Single);
  b.sheet.range(QStringLiteral("E6")).setValue(QStringLiteral("Детали"));
  b.sheet.rows(5).setRowHeight(14);
  b.sheet.rows(6).autoFill(b.sheet.range(QStringLiteral("5:6")), XlAutoFillType::FillFormats);
  EXPECT_EQ(b.sheet.rows(5).rowHeight(), 26);
  EXPECT_EQ(b.sheet.range(QStringLiteral("E5")).font().underline(), XlUnderlineStyle::Single);
  EXPECT_TRUE(b.sheet.range(QStringLiteral("E5")).value().isEmpty());
  EXPECT_THROW(b.sheet.rows(6).autoFill(b.sheet.range(QStringLiteral("A1:B2")), XlAutoFillType::FillFormats),
               platform::Error);
  EXPECT_THROW(b.sheet.rows(6).autoFill(b.sheet.range(QStringLiteral("5:6")), XlAutoFillType::FillSeries),
               platform::Error);
}

TEST(Copy, WholeRowsReplaceWholeRows) {
  Book b;
  b.sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("источник"));
  b.sheet.range(QStringLiteral("K1")).setValue(QStringLiteral("тоже"));
  b.sheet.range(QStringLiteral("Z5")).setValue(QStringLiteral("старое"));
  b.sheet.range(QStringLiteral("A5")).setValue(QStringLiteral("старое"));
  b.sheet.rows(1).copy(b.sheet.rows(5));
  EXPECT_EQ(xltest::texts(b.sheet.range(QStringLiteral("A5:K5"))).front().front(),
            QStringLiteral("источник"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("K5")).value(), Value("тоже"));
  EXPECT_TRUE(b.sheet.range(QStringLiteral("Z5")).value().isEmpty());
  EXPECT_THROW(b.sheet.rows(QStringLiteral("$0")), platform::Error);
  EXPECT_EQ(b.sheet.rows(QStringLiteral("$5")).address(), QStringLiteral("$5:$5"));
}
