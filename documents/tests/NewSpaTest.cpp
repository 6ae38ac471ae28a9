// A new specification of variant A: the data-entry heading in both caption languages, its
// formats, link cells and frozen row, and its recognition; the question before content goes.

#include "documents/tests/OstrimFixture.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

class NewSpa : public OstrimFixture {};

const QString kRu[] = {u"Формат"_s,       u"Зона"_s, u"Поз."_s,         u"Обозначение"_s,
                       u"Наименование"_s, u"Кол."_s, u"Приме-\nчание"_s};
const QString kEn[] = {u"Size"_s, u"Zone"_s, u"Item"_s, u"Designation"_s, u"Name"_s, u"Quant"_s, u"Remark"_s};

TEST_F(NewSpa, HeadingInBothCaptionLanguages) {
  struct Case {
    const char* language;
    const QString* texts;
    double a1Size;  // Arial
  } cases[] = {{"0", kRu, 9}, {"1", kEn, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    frame::settings.LanguageSpec = QString::fromLatin1(c.language);
    xl::Worksheet ws = book.addWorksheet();
    ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));

    for (int col = 1; col <= 7; ++col) EXPECT_EQ(ws.cells(1, col).text().value(), c.texts[col - 1]) << col;
    EXPECT_EQ(ws.range(u"H1"_s).text().value(), u"список"_s);
    EXPECT_EQ(ws.range(u"I1"_s).text().value(), QString());  // the tree link only when disbanding

    // Widths of A..H in character units.
    const double widths[] = {3, 3, 4, 30, 32, 5, 13.5, 8};
    for (int col = 1; col <= 8; ++col)
      EXPECT_DOUBLE_EQ(ws.columns(col).columnWidth(), widths[col - 1]) << col;

    // Upright captions in A1, B1, C1, F1; the others horizontal.
    for (const char* a1 : {"A1", "B1", "C1", "F1"})
      EXPECT_EQ(ws.range(QString::fromLatin1(a1)).orientation(), 90) << a1;
    for (const char* a1 : {"D1", "E1", "G1"})
      EXPECT_EQ(ws.range(QString::fromLatin1(a1)).orientation(), int(xl::XlOrientation::Horizontal)) << a1;
    EXPECT_TRUE(ws.range(u"G1"_s).wrapText());

    // Font sizes for Arial: A1 by the caption language, B1 11, C1 12, D1..G1 the heading 12;
    // the columns A 11, B 12, C 12 below the heading.
    EXPECT_DOUBLE_EQ(ws.range(u"A1"_s).font().size(), c.a1Size);
    EXPECT_DOUBLE_EQ(ws.range(u"B1"_s).font().size(), 11);
    EXPECT_DOUBLE_EQ(ws.range(u"C1"_s).font().size(), 12);
    for (const char* a1 : {"D1", "E1", "F1", "G1", "D2", "G5"})
      EXPECT_DOUBLE_EQ(ws.range(QString::fromLatin1(a1)).font().size(), 12) << a1;
    EXPECT_DOUBLE_EQ(ws.range(u"A2"_s).font().size(), 11);
    EXPECT_DOUBLE_EQ(ws.range(u"B2"_s).font().size(), 12);
    EXPECT_DOUBLE_EQ(ws.range(u"C2"_s).font().size(), 12);
    EXPECT_EQ(ws.range(u"D2"_s).font().name(), u"Arial"_s);

    // Row 1 centred both ways; content cells left-aligned except the centred C and F.
    for (int col = 1; col <= 8; ++col) {
      EXPECT_EQ(ws.cells(1, col).horizontalAlignment(), xl::XlHAlign::Center) << col;
      EXPECT_EQ(ws.cells(1, col).verticalAlignment(), xl::XlVAlign::Center) << col;
    }
    EXPECT_EQ(ws.range(u"A2"_s).horizontalAlignment(), xl::XlHAlign::Left);
    EXPECT_EQ(ws.range(u"C2"_s).horizontalAlignment(), xl::XlHAlign::Center);
    EXPECT_EQ(ws.range(u"D2"_s).horizontalAlignment(), xl::XlHAlign::Left);
    EXPECT_EQ(ws.range(u"F2"_s).horizontalAlignment(), xl::XlHAlign::Center);
    EXPECT_TRUE(ws.range(u"C2"_s).shrinkToFit());
    EXPECT_TRUE(ws.range(u"D2"_s).shrinkToFit());
    EXPECT_TRUE(ws.range(u"F2"_s).shrinkToFit());
    EXPECT_TRUE(ws.range(u"G2"_s).shrinkToFit());
    EXPECT_FALSE(ws.range(u"E2"_s).shrinkToFit());

    // Rows: heading 40 pt, content 26 pt.
    EXPECT_DOUBLE_EQ(ws.rows(1).rowHeight(), 40);
    EXPECT_DOUBLE_EQ(ws.rows(2).rowHeight(), 26);
    EXPECT_DOUBLE_EQ(ws.rows(500).rowHeight(), 26);

    // The link cell: to the list sheet, in the font of G1, not underlined.
    const xl::Hyperlinks links = ws.hyperlinks();
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.item(1).range().address(), u"$H$1"_s);
    EXPECT_EQ(links.item(1).address(), QString());
    EXPECT_EQ(links.item(1).subAddress(), u"'список'!A1"_s);
    EXPECT_EQ(links.item(1).textToDisplay(), u"список"_s);
    EXPECT_EQ(ws.range(u"H1"_s).font().underline(), xl::XlUnderlineStyle::None);
    EXPECT_DOUBLE_EQ(ws.range(u"H1"_s).font().size(), ws.range(u"G1"_s).font().size());

    // One frozen heading row, the view from A1 at 100 %, A1 selected.
    const xl::Window view = ws.view();
    EXPECT_TRUE(view.freezePanes());
    EXPECT_EQ(view.splitRow(), 1);
    EXPECT_EQ(view.splitColumn(), 0);
    EXPECT_EQ(view.zoom(), 100);
    EXPECT_EQ(view.scrollRow(), 1);
    EXPECT_EQ(view.scrollColumn(), 1);
    EXPECT_TRUE(view.displayGridlines());
    EXPECT_FALSE(view.displayZeros());
    EXPECT_EQ(view.view(), xl::XlWindowView::Normal);
    EXPECT_EQ(view.activeCell().address(), u"$A$1"_s);

    const auto r = Recognise(ws);
    EXPECT_EQ(r.state, DocumentState::SPA_EDIT);
    EXPECT_EQ(r.cFr, 1);
    EXPECT_EQ(r.cPr, 7);
    EXPECT_EQ(r.headRows, 1);
    EXPECT_EQ(ostrim.CurrentSheet(), std::optional<xl::Worksheet>(ws));
    EXPECT_EQ(ostrim.DocFontName(), u"Arial"_s);
    EXPECT_TRUE(messages->shown().isEmpty());
  }
}

TEST_F(NewSpa, EnglishFirstCellSizeFollowsTheFont) {
  frame::settings.LanguageSpec = u"1"_s;
  struct Case {
    const char* font;
    double a1, colA, b1;
  } cases[] = {{"Arial", 11, 11, 11},
               {"Calibri", 14, 12, 14},
               {"GOST type A", 16, 14, 16},
               {"Arial Narrow", 14, 12, 14},
               {"Times New Roman", 11, 11, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    ASSERT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, QString::fromLatin1(c.font), true));
    EXPECT_DOUBLE_EQ(sheet.range(u"A1"_s).font().size(), c.a1);
    EXPECT_DOUBLE_EQ(sheet.range(u"A2"_s).font().size(), c.colA);
    EXPECT_DOUBLE_EQ(sheet.range(u"B1"_s).font().size(), c.b1);
    EXPECT_TRUE(sheet.range(u"D1"_s).font().italic());
    EXPECT_TRUE(sheet.range(u"D7"_s).font().italic());
    EXPECT_TRUE(ostrim.DocFontItalic());
  }
}

TEST_F(NewSpa, RecognitionDoesNotFollowTheCaptionSetting) {
  xl::Worksheet ru = sheet;
  ASSERT_TRUE(ostrim.DocumentBlank(ru, DocumentState::SPA_EDIT, u"Arial"_s, false));
  frame::settings.LanguageSpec = u"1"_s;
  xl::Worksheet en = book.addWorksheet();
  ASSERT_TRUE(ostrim.DocumentBlank(en, DocumentState::SPA_EDIT, u"Arial"_s, false));
  EXPECT_EQ(ostrim.StateOfDocument(ru), DocumentState::SPA_EDIT);
  frame::settings.LanguageSpec = u"0"_s;
  EXPECT_EQ(ostrim.StateOfDocument(en), DocumentState::SPA_EDIT);
}

TEST_F(NewSpa, RebuildingTheHeadingAddsTheTreeLinkAndKeepsContentAlignment) {
  ASSERT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, u"Arial"_s, false));
  sheet.range(u"D5"_s).setValueLiteral(u"АБВГ.1234.001"_s);
  sheet.range(u"D5"_s).setHorizontalAlignment(xl::XlHAlign::Right);
  sheet.range(u"E5"_s).setHorizontalAlignment(xl::XlHAlign::Center);

  ASSERT_TRUE(ostrim.ColWidthAndHead(DocumentState::SPA_EDIT, u"Arial"_s, false));
  EXPECT_EQ(sheet.range(u"I1"_s).text().value(), u"дерево"_s);
  ASSERT_EQ(sheet.hyperlinks().count(), 2);
  EXPECT_EQ(sheet.hyperlinks().item(2).subAddress(), u"'дерево'!A1"_s);
  EXPECT_DOUBLE_EQ(sheet.columns(9).columnWidth(), 8);
  EXPECT_EQ(sheet.range(u"D5"_s).horizontalAlignment(), xl::XlHAlign::Right);
  EXPECT_EQ(sheet.range(u"E5"_s).horizontalAlignment(), xl::XlHAlign::Center);
  EXPECT_EQ(sheet.range(u"D5"_s).text().value(), u"АБВГ.1234.001"_s);
  EXPECT_EQ(sheet.range(u"I1"_s).horizontalAlignment(), xl::XlHAlign::Center);
}

TEST_F(NewSpa, ContentBelowTheHeadingGoesOnlyWithTheUsersWord) {
  // "Нет", the button Enter presses, lays the heading over the old one and keeps the rows right
  // below it, however many rows either heading has, each cell of them (also under a column the
  // new heading numbers: the format beside a designation); "Да" deletes them.
  const struct {
    const char* name;
    qint32 from, to;
    int answer;
    const char16_t* kept;       // the cell the row's designation stands in after; none: deleted
    const char16_t* keptAgain;  // the same for a row of D8 typed since, after the specification laid
                                // again (asked about again after a Да, answered Нет)
  } cases[] = {
      {"the same layout, Нет", DocumentState::SPA_EDIT, DocumentState::SPA_EDIT, platform::ui::kAnswerNo,
       u"D3", u"D8"},
      {"a heading of two rows over one, Нет", DocumentState::SPA_EDIT, DocumentState::VPA_EDIT,
       platform::ui::kAnswerNo, u"D4", u"D7"},
      {"a heading of one row over two, Нет", DocumentState::VPA_EDIT, DocumentState::SPA_EDIT,
       platform::ui::kAnswerNo, u"D3", u"D8"},
      {"a register numbering its rows in column A, Нет", DocumentState::SPA_EDIT, DocumentState::VD_OP_EDIT,
       platform::ui::kAnswerNo, u"D3", u"D8"},
      {"the same layout, Да", DocumentState::SPA_EDIT, DocumentState::SPA_EDIT, platform::ui::kAnswerYes,
       nullptr, u"D8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const xl::Worksheet ws = book.addWorksheet();
    ASSERT_TRUE(ostrim.DocumentBlank(ws, c.from, u"Arial"_s, false));
    const int row = c.from == DocumentState::VPA_EDIT ? 4 : 3;
    ws.cells(row, 1).setValueLiteral(u"А4"_s);
    ws.cells(row, 4).setValueLiteral(u"АБВГ.1234.001"_s);
    ws.cells(row + 1, 5).setValueLiteral(u"Корпус"_s);
    messages->clear();
    messages->enqueue(c.answer);
    std::optional<bool> kept;
    EXPECT_TRUE(ostrim.DocumentBlank(ws, c.to, u"Arial"_s, false, 10, &kept));
    ASSERT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(messages->shown().at(0).buttons, platform::ui::kYesNo);
    EXPECT_EQ(messages->shown().at(0).defaultAnswer, platform::ui::kAnswerNo);
    EXPECT_TRUE(messages->shown().at(0).text.contains(ws.name()));
    EXPECT_EQ(kept, c.answer == platform::ui::kAnswerYes);
    EXPECT_EQ(ostrim.StateOfDocument(ws), c.to);
    if (c.kept) {
      const xl::Range cell = ws.range(QString::fromUtf16(c.kept));
      EXPECT_EQ(cell.text().value(), u"АБВГ.1234.001"_s);
      EXPECT_EQ(cell.offset(1, 1).text().value(), u"Корпус"_s);
      EXPECT_EQ(ws.cells(cell.row(), 1).text().value_or(QString()), u"А4"_s);
    } else {
      EXPECT_EQ(ws.range(u"A2:E10"_s).text().value_or(u"?"_s), QString());
    }
    EXPECT_EQ(app.calculation(), xl::XlCalculation::Automatic);  // bulk mode ended

    // A row typed since: a kept Нет is given again without a question, to the same or another
    // layout; Да let go of the rows there when asked, so the new row is asked about again.
    ws.cells(8, 4).setValueLiteral(u"АБВГ.1234.002"_s);
    const bool askedAgain = c.answer == platform::ui::kAnswerYes;
    if (askedAgain) messages->enqueue(platform::ui::kAnswerNo);
    EXPECT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false, 10, &kept));
    EXPECT_EQ(messages->shown().size(), askedAgain ? 2 : 1);
    EXPECT_EQ(ws.range(QString::fromUtf16(c.keptAgain)).text().value_or(QString()), u"АБВГ.1234.002"_s);
    EXPECT_EQ(kept, false);
  }

  // A sheet with only a heading, or an empty one, is laid out without a question.
  messages->clear();
  EXPECT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, u"Arial"_s, false));
  EXPECT_TRUE(ostrim.DocumentBlank(book.addWorksheet(), DocumentState::SPA_EDIT, u"Arial"_s, false));
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(NewSpa, RowsTypedInsideTheOldHeadingAreAskedAboutAndNetKeepsThemBelowTheNewOne) {
  // A row typed into the rows of a heading that holds no caption (the thin rows 3 to 6 of the
  // group specification's) is the user's row like one below it: asked about, gone with Да, and
  // with Нет every value of it stays, in order with the rows below, right under the new heading,
  // a data row there (no upright text, the height of the rows below).
  const struct {
    const char* name;
    qint32 from, to;
    int answer;
    std::vector<int> typed;  // the rows typed, a designation and a name each
  } cases[] = {
      {"six heading rows to one, rows typed inside and below, Нет",
       DocumentState::SPB_EDIT,
       DocumentState::SPA_EDIT,
       platform::ui::kAnswerNo,
       {5, 8}},
      {"six heading rows to one, a row typed inside alone, Нет",
       DocumentState::SPB_EDIT,
       DocumentState::SPA_EDIT,
       platform::ui::kAnswerNo,
       {5}},
      {"six heading rows to two, rows typed inside and below, Нет",
       DocumentState::SPB_EDIT,
       DocumentState::VPA_EDIT,
       platform::ui::kAnswerNo,
       {3, 6, 9}},
      {"six heading rows to one, Да",
       DocumentState::SPB_EDIT,
       DocumentState::SPA_EDIT,
       platform::ui::kAnswerYes,
       {5, 8}},
      {"one heading row to six, Нет",
       DocumentState::SPA_EDIT,
       DocumentState::SPB_EDIT,
       platform::ui::kAnswerNo,
       {2, 3}},
      {"one heading row to six, Да",
       DocumentState::SPA_EDIT,
       DocumentState::SPB_EDIT,
       platform::ui::kAnswerYes,
       {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const xl::Worksheet ws = book.addWorksheet();
    ASSERT_TRUE(ostrim.DocumentBlank(ws, c.from, u"Arial"_s, false, 10));
    QStringList typed;
    for (size_t i = 0; i < c.typed.size(); ++i) {
      const QString designation = u"АБВГ.30126%1.006"_s.arg(i), name = u"Плата %1"_s.arg(i);
      ws.cells(c.typed[i], 4).setValueLiteral(designation);
      ws.cells(c.typed[i], 5).setValueLiteral(name);
      typed << designation << name;
    }
    messages->clear();
    messages->enqueue(c.answer);
    ASSERT_TRUE(ostrim.DocumentBlank(ws, c.to, u"Arial"_s, false, 10));
    EXPECT_EQ(messages->shown().size(), 1);
    EXPECT_TRUE(!messages->shown().isEmpty() &&
                messages->shown().at(0).text.contains(u"ниже шапки есть данные"_s));

    const ostrim_test::Recognised laid = Recognise(ws);
    EXPECT_EQ(laid.state, c.to);
    // Every value below the new heading, row by row: the typed ones in their order, or none; the
    // heading's rows hold none of them.
    QStringList below;
    for (int row = 1; row <= 30; ++row)
      for (int col = 1; col <= 16; ++col) {
        const QString text = ws.cells(row, col).text().value_or(QString());
        if (row > laid.headRows && !text.isEmpty()) below << text;
        if (row <= laid.headRows) EXPECT_FALSE(typed.contains(text)) << row << " " << col;
      }
    const bool kept = c.answer == platform::ui::kAnswerNo;
    EXPECT_EQ(below, kept ? typed : QStringList());
    if (!kept) continue;
    const int first = laid.headRows + 1;
    EXPECT_EQ(ws.cells(first, 4).text().value_or(QString()), typed.front());
    for (int col = 1; col <= 16; ++col) {
      EXPECT_EQ(ws.cells(first, col).orientation(), ws.cells(30, col).orientation()) << col;
      EXPECT_EQ(ws.cells(first, col).shrinkToFit(), ws.cells(30, col).shrinkToFit()) << col;
      EXPECT_EQ(ws.cells(first, col).horizontalAlignment(), ws.cells(30, col).horizontalAlignment()) << col;
    }
    EXPECT_DOUBLE_EQ(ws.rows(first).rowHeight(), ws.rows(30).rowHeight());
  }
}

TEST_F(NewSpa, ForeignSheetWithDataInItsFirstRowOnlyIsClearedWithoutQuestion) {
  SetTexts(sheet, u"A1"_s, {u"что-то"_s, u"ещё"_s});
  EXPECT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, u"Arial"_s, false));
  EXPECT_TRUE(messages->shown().isEmpty());
  EXPECT_EQ(sheet.range(u"A1"_s).text().value(), u"Формат"_s);
}

TEST_F(NewSpa, WithoutAFontNameTheSheetIsNotClearedAndNothingIsAsked) {
  sheet.rows(4).setRowHeight(33);
  sheet.range(u"J4"_s).setValueLiteral(u"остаётся"_s);
  ASSERT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, QString(), false));
  EXPECT_TRUE(messages->shown().isEmpty());
  EXPECT_EQ(sheet.range(u"J4"_s).text().value(), u"остаётся"_s);
  EXPECT_DOUBLE_EQ(sheet.rows(4).rowHeight(), 33);
  EXPECT_EQ(sheet.range(u"A1"_s).text().value(), u"Формат"_s);
  EXPECT_EQ(sheet.view().splitRow(), 1);
}

TEST_F(NewSpa, InvisibleApplicationSetsTheZoomButFreezesNothing) {
  app.setVisible(false);
  sheet.view().setZoom(55);
  ASSERT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, u"Arial"_s, false));
  EXPECT_EQ(sheet.view().zoom(), 100);
  EXPECT_FALSE(sheet.view().freezePanes());
}

TEST_F(NewSpa, BlankGivesEveryRowTheBaseFormat) {
  sheet.range(u"B3:C4"_s).merge();
  sheet.range(u"B7"_s).setValueLiteral(u"x"_s);
  sheet.range(u"B7"_s).font().setBold(true);
  sheet.range(u"B7"_s).borders().setLineStyle(xl::XlLineStyle::Continuous);
  sheet.hyperlinks().add(sheet.range(u"K2"_s), QString(), u"'Лист1'!A1"_s, QString(), u"ссылка"_s);
  ostrim.VerticAlign(u"2"_s);
  ostrim.Blank(u"Calibri"_s, true, sheet);

  EXPECT_EQ(ostrim.CurrentSheet(), std::optional<xl::Worksheet>(sheet));
  EXPECT_EQ(ostrim.DocFontName(), u"Calibri"_s);
  EXPECT_TRUE(ostrim.DocFontItalic());
  EXPECT_EQ(sheet.range(u"B7"_s).text().value(), QString());
  EXPECT_EQ(sheet.range(u"B3:C4"_s).mergeCells(), std::optional<bool>(false));
  EXPECT_EQ(sheet.hyperlinks().count(), 0);
  const xl::Range b7 = sheet.range(u"B7"_s);
  EXPECT_FALSE(b7.font().bold());
  EXPECT_TRUE(b7.font().italic());
  EXPECT_EQ(b7.font().name(), u"Calibri"_s);
  EXPECT_DOUBLE_EQ(b7.font().size(), 14);
  EXPECT_EQ(b7.borders().lineStyle(), xl::XlLineStyle::None);
  EXPECT_EQ(b7.horizontalAlignment(), xl::XlHAlign::Left);
  EXPECT_EQ(b7.verticalAlignment(), xl::XlVAlign::Top);
  EXPECT_EQ(b7.numberFormat(), u"General"_s);
  EXPECT_DOUBLE_EQ(sheet.rows(1).rowHeight(), 40);
  EXPECT_DOUBLE_EQ(sheet.rows(7).rowHeight(), 26);
  EXPECT_DOUBLE_EQ(sheet.range(u"A1"_s).font().size(), 14);
}

TEST_F(NewSpa, KindsWithoutAWriterYetGetNoHeading) {
  // An unknown code lays nothing out, freezes nothing, and still ends bulk mode.
  EXPECT_TRUE(ostrim.DocumentBlank(sheet, 99, u"Arial"_s, false, 10));
  EXPECT_EQ(ostrim.StateOfDocument(sheet), DocumentState::NONE);
  EXPECT_FALSE(sheet.view().freezePanes());
  EXPECT_TRUE(app.screenUpdating());
}

}  // namespace
