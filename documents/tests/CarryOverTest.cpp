// Sections moved to the top of a new printed sheet: where a carried row lands for each kind's
// sheet geometry, the empty rows above it, the alerts, and the notes "См. лист <n>".

#include "documents/tests/OstrimFixture.h"

using namespace Qt::StringLiterals;
using ostrim_test::OstrimFixture;

namespace {

class CarryOver : public OstrimFixture {
 protected:
  // Texts in column E of rows first..last.
  void Fill(qint32 first, qint32 last) {
    for (qint32 r = first; r <= last; ++r)
      sheet.cells(r, 5).setValueLiteral(u"строка "_s + QString::number(r));
  }
  QString E(qint32 r) { return sheet.cells(r, 5).text().value_or(u"<mixed>"_s); }
  QString G(qint32 r) { return sheet.cells(r, 7).text().value_or(u"<mixed>"_s); }
};

}  // namespace

TEST_F(CarryOver, ARowLandsAtTheTopOfTheNextSheetOfItsKind) {
  const struct Case {
    const char* name;
    qint32 rows1, rows2, rmin;
    qint32 heading, filledAbove;  // the row carried; rows filledAbove..heading-1 are filled
    qint32 wantRow, wantSheet;
  } cases[] = {
      {"A4, in the middle of sheet 2", 22, 29, 1, 30, 2, 54, 3},
      {"A4, last row of sheet 1", 22, 29, 1, 23, 2, 25, 2},
      {"A4, last row of sheet 2", 22, 29, 1, 52, 2, 54, 3},
      {"A4, first row of sheet 2 stays", 22, 29, 1, 24, 2, 24, 2},
      {"A4, second row of sheet 2 stays", 22, 29, 1, 25, 2, 25, 2},
      {"A4, third row of sheet 2", 22, 29, 1, 26, 2, 54, 3},
      {"A4, first data row stays", 22, 29, 1, 2, 2, 2, 1},
      {"A3, in the middle of sheet 2", 22, 28, 2, 30, 3, 53, 3},
      {"A3, first row of sheet 2 stays", 22, 28, 2, 25, 3, 25, 2},
      {"A3, second row of sheet 2", 22, 28, 2, 26, 3, 53, 3},
      {"A3, last row of sheet 1", 22, 28, 2, 24, 3, 25, 2},
      {"group specification, sheet 2", 8, 17, 4, 20, 7, 32, 3},
      {"group specification, last row of sheet 1", 8, 17, 4, 14, 7, 15, 2},
      {"group specification, first row of sheet 3 stays", 8, 17, 4, 32, 7, 32, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet.cells().clear();
    Fill(c.filledAbove, c.heading - 1);
    sheet.cells(c.heading, 5).setValueLiteral(u"Заголовок"_s);
    sheet.cells(c.heading + 1, 5).setValueLiteral(u"после"_s);
    qint32 r = c.heading;
    EXPECT_EQ(ostrim.CarryOverOnNewPage(sheet, r, c.rows1, c.rows2, c.rmin), c.wantSheet);
    EXPECT_EQ(r, c.wantRow);
    EXPECT_EQ(E(c.wantRow), u"Заголовок"_s);
    EXPECT_EQ(E(c.wantRow + 1), u"после"_s);
    if (c.heading > c.filledAbove) {
      EXPECT_EQ(E(c.heading - 1), u"строка "_s + QString::number(c.heading - 1));
    }
    for (qint32 row = c.heading; row < c.wantRow; ++row) {
      EXPECT_EQ(E(row), u""_s) << "row " << row;
      EXPECT_EQ(sheet.rows(row).rowHeight(), 26) << "row " << row;
    }
  }
}

TEST_F(CarryOver, EmptyRowsAboveGoButNeverAboveTheHeading) {
  Fill(2, 26);
  sheet.cells(30, 5).setValueLiteral(u"Заголовок"_s);  // rows 27 to 29 empty
  qint32 r = 30;
  EXPECT_EQ(ostrim.CarryOverOnNewPage(sheet, r, 22, 29, 1), 3);
  EXPECT_EQ(r, 54);
  EXPECT_EQ(E(26), u"строка 26"_s);
  EXPECT_EQ(E(54), u"Заголовок"_s);

  // Rows 2 and 3 empty above a heading on row 4: they go (never row 1), and the heading then
  // starts sheet 1.
  sheet.cells().clear();
  sheet.cells(1, 1).setValueLiteral(u"шапка"_s);
  sheet.cells(4, 5).setValueLiteral(u"Заголовок"_s);
  r = 4;
  EXPECT_EQ(ostrim.CarryOverOnNewPage(sheet, r, 22, 29, 1), 1);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(sheet.cells(1, 1).text(), u"шапка"_s);
  EXPECT_EQ(E(2), u"Заголовок"_s);
}

TEST_F(CarryOver, AlertsComeBackAsTheyWere) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before);
    app.setDisplayAlerts(before);
    Fill(2, 29);
    qint32 r = 30;
    ostrim.CarryOverOnNewPage(sheet, r, 22, 29, 1);
    EXPECT_EQ(app.displayAlerts(), before);
  }
}

TEST_F(CarryOver, OnlyTheFirstVariableDataHeadingIsCarried) {
  Fill(2, 29);
  sheet.cells(30, 5).setValueLiteral(u"Переменные данные"_s);
  sheet.cells(31, 5).setValueLiteral(u"Переменные данные"_s);
  ostrim.MovingSectionsOnNewPage(sheet, QString(), u"Переменные данные"_s, 22, 29, 1, QString(), QString());
  EXPECT_EQ(E(54), u"Переменные данные"_s);
  EXPECT_EQ(sheet.cells(54, 5).font().underline(), xl::XlUnderlineStyle::Single);
  EXPECT_EQ(sheet.cells(54, 5).horizontalAlignment(), xl::XlHAlign::Center);
  EXPECT_EQ(E(55), u"Переменные данные"_s);
  EXPECT_EQ(sheet.cells(55, 5).font().underline(), xl::XlUnderlineStyle::None);
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(CarryOver, AHeadingOnTheLastRowOfASheetMovesAndItsNoteNamesTheNextSheet) {
  Fill(2, 22);
  sheet.cells(10, 5).setValueLiteral(u"АБВГ.4127.01СБ"_s);
  sheet.cells(23, 5).setValueLiteral(u"Устанавливают по абвг.4127.01сб"_s);
  sheet.cells(24, 5).setValueLiteral(u"Болт"_s);
  ostrim.MovingSectionsOnNewPage(sheet, u"E"_s, QString(), 22, 29, 1, u"Устанавливают п"_s, u"G"_s);
  EXPECT_EQ(E(25), u"Устанавливают по абвг.4127.01сб"_s);
  EXPECT_EQ(E(26), u"Болт"_s);
  EXPECT_EQ(G(10), u"См. лист 2"_s);
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(CarryOver, NotesTakeTheirOwnRowAndSectionsWithoutADocumentGetNone) {
  Fill(2, 60);
  sheet.cells(5, 5).setValueLiteral(u"АБВГ.4127.01СБ"_s);
  sheet.cells(5, 7).setValueLiteral(u"занято"_s);
  sheet.cells(30, 5).setValueLiteral(u"Устанавливают по АБВГ.4127.01СБ"_s);
  sheet.cells(35, 5).setValueLiteral(u"Схема АБВГ.4127.01Э3"_s);
  sheet.cells(41, 5).setValueLiteral(u"Устанавливают при электромонтаже"_s);
  sheet.cells(50, 5).setValueLiteral(u"Устанавливают по АБВГ.9999.01СБ"_s);
  ostrim.MovingSectionsOnNewPage(sheet, u"E"_s, QString(), 22, 29, 1, u"Устанавливают п"_s, u"G"_s);
  // Row 5's note cell is taken: the note gets a new row 6 of its own, and everything below
  // moves down one row before the first section goes from row 31 to sheet 3.
  EXPECT_EQ(G(5), u"занято"_s);
  EXPECT_EQ(G(6), u"См. лист 3"_s);
  EXPECT_EQ(E(6), u""_s);
  EXPECT_EQ(sheet.rows(6).rowHeight(), 26);
  EXPECT_EQ(E(54), u"Устанавливают по АБВГ.4127.01СБ"_s);
  // The second section is installed by the wiring diagram listed between the two headings.
  EXPECT_EQ(E(59), u"Схема АБВГ.4127.01Э3"_s);
  EXPECT_EQ(G(59), u"См. лист 4"_s);
  EXPECT_EQ(E(83), u"Устанавливают при электромонтаже"_s);
  // The third names a document nobody lists: carried, and no note is written for it.
  EXPECT_EQ(E(112), u"Устанавливают по АБВГ.9999.01СБ"_s);
  qint32 notes = 0;
  for (qint32 r = 1; r <= 200; ++r)
    if (G(r).startsWith(u"См. лист"_s)) ++notes;
  EXPECT_EQ(notes, 2);
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(CarryOver, TheNextHeadingIsSoughtInTheColumnBelowTheCurrentOne) {
  // The first cell that mentions an installation is a remark in column G, outside the column
  // of the headings: it gives the first pattern, and the headings of column E are still found
  // one after the other, each below the one carried before.
  Fill(2, 60);
  sheet.cells(3, 7).setValueLiteral(u"Устанавливают при электромонтаже"_s);
  sheet.cells(20, 5).setValueLiteral(u"Схема АБВГ.1.001Э3"_s);
  sheet.cells(30, 5).setValueLiteral(u"Устанавливают по АБВГ.1.001СБ"_s);
  sheet.cells(40, 5).setValueLiteral(u"АБВГ.2.002СБ"_s);
  sheet.cells(50, 5).setValueLiteral(u"Устанавливают по АБВГ.2.002СБ"_s);
  ostrim.MovingSectionsOnNewPage(sheet, u"E"_s, QString(), 22, 29, 1, u"Устанавливают п"_s, u"G"_s);
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ(E(54), u"Устанавливают по АБВГ.1.001СБ"_s);
  EXPECT_EQ(G(20), u"См. лист 3"_s);
  // The second heading, pushed to row 74 by the first carry, opens sheet 4.
  EXPECT_EQ(E(83), u"Устанавливают по АБВГ.2.002СБ"_s);
  EXPECT_EQ(E(64), u"АБВГ.2.002СБ"_s);
  EXPECT_EQ(G(64), u"См. лист 4"_s);
  EXPECT_EQ(G(3), u"Устанавливают при электромонтаже"_s);
}
