// The forming dispatcher: which kinds get which sections moved to a new sheet before forming,
// what it does to worksheets it does not form, the kinds whose former this build lacks, the
// document font it keeps, and the page-boundary marks against the sheets forming makes.

#include "documents/tests/FormingA4Fixture.h"
#include "platform/spreadsheet/PageSetup.h"

using namespace Qt::StringLiterals;
using ostrim_test::FormedDocumentFixture;

namespace {

constexpr long kGreen = 32768;
constexpr long kRed = 255;

// The settings forming takes from the user that these tests vary.
struct Options {
  QString font = u"Arial"_s;
  bool italic = false;
  bool peda = false;
};

class FormingDispatch : public FormedDocumentFixture {
 protected:
  // Forming as the forming command calls it, with the settings' defaults but for the change
  // registration sheet.
  bool Form(const xl::Worksheet& ws, const Options& o = Options()) {
    std::optional<xl::Worksheet> w = ws;
    return Form(w, o);
  }
  bool Form(std::optional<xl::Worksheet>& w, const Options& o = Options()) {
    events = true;
    FormingOptions options;
    options.addLR = false;
    options.fontName = o.font;
    options.fontItalic = o.italic;
    options.pedaWithNewPage = o.peda;
    options.typesDocsMad = QStringList{u"-ЛУ"_s, u"-УД"_s, u"-УЛ"_s};
    const std::optional<qint32> formed = ostrim.Forming(ad, w, options, events, nullptr);
    if (formed) pages = *formed;
    return formed.has_value();
  }
  // The row of the first cell whose text is `text`, 0 for none.
  static qint32 RowOf(const xl::Worksheet& ws, const QString& text) {
    for (qint32 r = 1; r <= 300; ++r)
      for (qint32 c = 1; c <= 30; ++c)
        if (ws.cells(r, c).text().value_or(QString()) == text) return r;
    return 0;
  }
  static xl::Range CellOf(const xl::Worksheet& ws, const QString& text) {
    for (qint32 r = 1; r <= 300; ++r)
      for (qint32 c = 1; c <= 30; ++c)
        if (ws.cells(r, c).text().value_or(QString()) == text) return ws.cells(r, c);
    return ws.cells(1, 1);
  }
  static qint32 SpisColumnOf(const xl::Worksheet& ws) {
    for (qint32 c = 1; c <= 40; ++c)
      if (ws.cells(1, c).text().value_or(QString()) == u"список"_s) return c;
    return 0;
  }
  // Texts of the page-boundary marks left anywhere on the worksheet (green or red "Лист <n>").
  static QStringList MarksLeft(const xl::Worksheet& ws) {
    QStringList marks;
    for (qint32 r = 1; r <= 300; ++r)
      for (qint32 c = 1; c <= 30; ++c) {
        const xl::Range cell = ws.cells(r, c);
        const QString t = cell.text().value_or(QString());
        const long colour = cell.font().color();
        if (t.startsWith(u"Лист "_s) && (colour == kGreen || colour == kRed)) marks << t;
      }
    return marks;
  }
  bool Marks(const xl::Worksheet& ws) {
    qint32 n = 0, sod = 0;
    return ostrim.PageSpliterUpdate(ws, false, n, sod, QStringList{u"-УД"_s});
  }
  // A data-entry worksheet of the kind, rows 2..29 filled in column `col`, the variable-data
  // heading on row 30 and one more row after it; its list row written.
  xl::Worksheet Entry(const std::function<bool(clsOstrim&, const xl::Worksheet&)>& blank, qint32 col) {
    xl::Worksheet ws = book.addWorksheet();
    ws.setName(u"АБВГ.123456.0"_s + QString::number(++m_sheets + 10));
    EXPECT_TRUE(blank(ostrim, ws));
    for (qint32 r = 2; r <= 29; ++r) ws.cells(r, col).setValueLiteral(u"строка "_s + QString::number(r));
    ws.cells(30, col).setValueLiteral(u"Переменные данные"_s);
    ws.cells(31, col).setValueLiteral(u"после"_s);
    Write(ad, ws);
    return ws;
  }

  qint32 pages = -7;
  bool events = false;

 private:
  int m_sheets = 0;
};

using Blank = std::function<bool(clsOstrim&, const xl::Worksheet&)>;
const Blank kSpaBlank = [](clsOstrim& o, const xl::Worksheet& w) {
  return o.DocumentBlank(w, DocumentState::SPA_EDIT, u"Arial"_s, false);
};
const Blank kPeBlank = [](clsOstrim& o, const xl::Worksheet& w) {
  return o.DocumentBlank(w, DocumentState::PE_EDIT_Z, u"Arial"_s, false);
};
const Blank kVnBlank = [](clsOstrim& o, const xl::Worksheet& w) {
  return o.DocumentBlank(w, DocumentState::VN_EDIT, u"Arial"_s, false);
};

}  // namespace

// Data-entry row 30 is content row 29, which a formed A4 document shows on its second sheet
// (row 44); carried to data-entry row 54 (content row 53) it opens the third sheet, on its
// second content row (row 74).
TEST_F(FormingDispatch, TheVariableDataSectionMovesOnRequestInEveryA4Kind) {
  const struct Case {
    const char* name;
    Blank blank;
    qint32 col;
    bool peda;
    qint32 wantRow;
    qint32 wantPages;
  } cases[] = {
      {"specification A, on request", kSpaBlank, 5, true, 74, 3},
      {"specification A, not asked", kSpaBlank, 5, false, 44, 2},
      {"list of elements, on request", kPeBlank, 4, true, 74, 3},
      {"list of elements, not asked", kPeBlank, 4, false, 44, 2},
      {"register of unique documents, on request", kVnBlank, 4, true, 74, 3},
      {"register of unique documents, not asked", kVnBlank, 4, false, 44, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const xl::Worksheet ws = Entry(c.blank, c.col);
    Options o;
    o.peda = c.peda;
    pages = -7;
    ASSERT_TRUE(Form(ws, o)) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_FALSE(events);
    EXPECT_EQ(pages, c.wantPages);
    EXPECT_EQ(RowOf(ws, u"Переменные данные"_s), c.wantRow);
    const xl::Range heading = CellOf(ws, u"Переменные данные"_s);
    EXPECT_EQ(heading.font().underline() == xl::XlUnderlineStyle::Single, c.peda);
    EXPECT_EQ(RowOf(ws, u"после"_s), c.wantRow + 1);
    EXPECT_EQ(RowOf(ws, u"строка 29"_s), 43);
    EXPECT_EQ(messages->texts(), QStringList());
  }
}

// The installation headings stand where the data-entry layout keeps them, in the designation
// column D merged over the name column E, as do the designations they name; the notes go into
// the remark column G.
TEST_F(FormingDispatch, InstallationSectionsOfASpecificationMoveEvenWithoutTheRequest) {
  xl::Worksheet ws = Entry(kSpaBlank, 5);
  ws.cells(30, 5).setValueLiteral(u"строка 30"_s);
  const auto heading = [&](qint32 r, const QString& text) {
    const xl::Range de = ws.range(ws.cells(r, 4), ws.cells(r, 5));
    de.merge();
    de.cells(1, 1).setValueLiteral(text);
  };
  ws.cells(10, 4).setValueLiteral(u"АБВГ.4127.01СБ"_s);
  heading(35, u"Устанавливают по АБВГ.4127.01СБ"_s);
  ws.cells(40, 4).setValueLiteral(u"АБВГ.4127.01Э3"_s);
  heading(50, u"Устанавливают при электромонтаже"_s);
  Write(ad, ws);
  ASSERT_TRUE(Form(ws)) << messages->texts().join(u"|"_s).toStdString();
  // Data-entry row 35 goes to row 54, the second row of the third sheet: row 74 when formed. The
  // second heading, then at row 60 of the third sheet, goes to row 83, the second of the fourth:
  // row 109 when formed.
  EXPECT_EQ(RowOf(ws, u"Устанавливают по АБВГ.4127.01СБ"_s), 74);
  EXPECT_EQ(RowOf(ws, u"Устанавливают при электромонтаже"_s), 109);
  // Each note stands on the row of its installing document: content row 9 (row 10) and data-entry
  // row 59 of the third sheet (row 79).
  EXPECT_EQ(RowOf(ws, u"См. лист 3"_s), 10);
  EXPECT_EQ(RowOf(ws, u"См. лист 4"_s), 79);
  EXPECT_EQ(CellOf(ws, u"См. лист 3"_s).column(), CellOf(ws, u"Приме-\nчание"_s).column());
  EXPECT_EQ(RowOf(ws, u"Переменные данные"_s), 0);
  EXPECT_EQ(pages, 4);
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(FormingDispatch, SheetsThatAreNoDataEntryDocumentOnlyLoseTheirMarks) {
  // A formed specification: forming it again changes nothing.
  xl::Worksheet formed = Entry(kSpaBlank, 5);
  ASSERT_TRUE(Form(formed));
  const qint32 formedRows = formed.usedRange().rowsCount();
  const QString formedM28 = formed.range(u"M28"_s).formula();

  xl::Worksheet plain = book.addWorksheet();
  plain.range(u"A1"_s).setValueLiteral(u"Заметки"_s);
  plain.range(u"B5"_s).setValueLiteral(u"Лист 2"_s);
  plain.range(u"B5"_s).font().setColor(kGreen);

  xl::Worksheet inventory = book.addWorksheet();
  SetTexts(inventory, u"A1"_s,
           {u"Инвен-\nтарный\nномер"_s, u"Дата"_s, u"Обозначение"_s, u"Кол.\nлистов"_s, u"Формат"_s,
            u"Наименование"_s, u"Кем\nвыпу-\nщен"_s, u"Подпись о\nприемке\nдокумента"_s, u"Приме-\nчание"_s});
  inventory.range(u"F2"_s).setValueLiteral(u"Переменные данные"_s);
  ASSERT_EQ(ostrim.StateOfDocument(inventory), DocumentState::INV_BOOK);

  messages->clear();
  for (const xl::Worksheet& ws : {formed, plain, inventory}) {
    SCOPED_TRACE(ws.name().toStdString());
    pages = -7;
    Options o;
    o.peda = true;
    EXPECT_FALSE(Form(ws, o));
    EXPECT_EQ(pages, -7);
    EXPECT_TRUE(events);
  }
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ(ostrim.StateOfDocument(formed), DocumentState::SPA_FORM);
  EXPECT_EQ(formed.usedRange().rowsCount(), formedRows);
  EXPECT_EQ(formed.range(u"M28"_s).formula(), formedM28);
  EXPECT_EQ(plain.range(u"B5"_s).text(), u"Лист 2"_s);  // no document: nothing is looked at
  EXPECT_EQ(inventory.range(u"F2"_s).text(), u"Переменные данные"_s);
  EXPECT_EQ(inventory.range(u"F2"_s).font().underline(), xl::XlUnderlineStyle::None);
}

TEST_F(FormingDispatch, TheDocumentFontIsKeptForThePageBuilders) {
  const struct Case {
    QString font;
    bool italic;
  } cases[] = {{u"GOST type A"_s, true}, {u"Arial Narrow"_s, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.toStdString());
    const xl::Worksheet ws = Entry(kPeBlank, 4);
    Options o;
    o.font = c.font;
    o.italic = c.italic;
    ASSERT_TRUE(Form(ws, o)) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(ostrim.DocFontName(), c.font);
    EXPECT_EQ(ostrim.DocFontItalic(), c.italic);
  }
  // Kept also when the worksheet is not formed.
  xl::Worksheet plain = book.addWorksheet();
  Options o;
  o.font = u"Calibri"_s;
  o.italic = true;
  EXPECT_FALSE(Form(plain, o));
  EXPECT_EQ(ostrim.DocFontName(), u"Calibri"_s);
  EXPECT_TRUE(ostrim.DocFontItalic());
}

TEST_F(FormingDispatch, WithoutAWorksheetTheCurrentOneIsFormedAndHandedBack) {
  const xl::Worksheet ws = Entry(kVnBlank, 4);
  ostrim.CurrentSheet(ws);
  std::optional<xl::Worksheet> none;
  ASSERT_TRUE(Form(none)) << messages->texts().join(u"|"_s).toStdString();
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->name(), ws.name());
  EXPECT_EQ(ostrim.StateOfDocument(ws), DocumentState::VN_FORM);
}

TEST_F(FormingDispatch, EachPageMarkEndsOneFormedContentSheet) {
  xl::Worksheet ws = book.addWorksheet();
  ws.setName(u"АБВГ.123456.050"_s);
  ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
  for (qint32 r = 2; r <= 101; ++r) ws.cells(r, 5).setValueLiteral(u"Изделие "_s + QString::number(r));
  Write(ad, ws);
  qint32 marked = 0, sod = 0;
  ASSERT_TRUE(ostrim.PageSpliterUpdate(ws, false, marked, sod, QStringList{u"-УД"_s}));
  const qint32 col = SpisColumnOf(ws);
  std::vector<std::pair<qint32, long>> marks;
  for (qint32 r = 2; r <= 200; ++r)
    if (ws.cells(r, col).text().value_or(QString()).startsWith(u"Лист "_s))
      marks.emplace_back(r, ws.cells(r, col).font().color());
  const std::vector<std::pair<qint32, long>> want = {{23, kGreen}, {52, kGreen}, {81, kGreen}, {110, kRed}};
  ASSERT_EQ(marks, want);
  EXPECT_EQ(marked, 5);

  ASSERT_TRUE(Form(ws)) << messages->texts().join(u"|"_s).toStdString();
  EXPECT_EQ(pages, 4);
  EXPECT_EQ(ws.pageSetup().pagesCount(), 4);
  EXPECT_EQ(MarksLeft(ws), QStringList());
  // The last row before each mark ends its sheet: content rows 22, 51, 80 close sheets 1 to 3.
  EXPECT_EQ(RowOf(ws, u"Изделие 23"_s), 23);
  EXPECT_EQ(RowOf(ws, u"Изделие 24"_s), 38);
  EXPECT_EQ(RowOf(ws, u"Изделие 52"_s), 66);
  EXPECT_EQ(RowOf(ws, u"Изделие 53"_s), 73);
  EXPECT_EQ(RowOf(ws, u"Изделие 81"_s), 101);
  EXPECT_EQ(RowOf(ws, u"Изделие 82"_s), 108);
  EXPECT_EQ(RowOf(ws, u"Изделие 101"_s), 127);
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST(FormingOptionsOfTheRun, EverySettingGoesToItsOption) {
  frame::Settings s;
  s.ProjIndexName = u"Шифр"_s;
  s.CustomFields = false;
  s.AccountFields = false;
  s.AddLR = false;
  s.AddLRIfSheetsCountGreateThan = 5;
  s.LinedLR = false;
  s.LinesIntWeight = u"0"_s;
  s.LinesExtWeight = u"3"_s;
  s.ExcelFontName = u"GOST type A"_s;
  s.FontItalic = false;
  s.PedaWithNewPage = true;
  s.Logo9Add = true;
  s.Logo9Path = u"/лого/9.png"_s;
  s.Logo27Add = false;
  s.Logo27Path = u"/лого/27.png"_s;
  s.TypesDocsMad = QStringList{u"-ЛУ"_s};
  s.SeparationMethodHead = 1;
  const FormingOptions o = FormingOptions::fromSettings(s);
  EXPECT_EQ(o.projIndexName, u"Шифр"_s);
  EXPECT_FALSE(o.customFields);
  EXPECT_FALSE(o.accountFields);
  EXPECT_FALSE(o.addLR);
  EXPECT_EQ(o.lrSheets, 5);
  EXPECT_FALSE(o.linedLR);
  EXPECT_EQ(o.linesIntWeight, u"0"_s);
  EXPECT_EQ(o.linesExtWeight, u"3"_s);
  EXPECT_EQ(o.fontName, u"GOST type A"_s);
  EXPECT_FALSE(o.fontItalic);
  EXPECT_TRUE(o.pedaWithNewPage);
  // An emblem goes only when its setting adds it.
  EXPECT_EQ(o.logo9Path, u"/лого/9.png"_s);
  EXPECT_EQ(o.logo27Path, QString());
  EXPECT_EQ(o.typesDocsMad, QStringList{u"-ЛУ"_s});
  EXPECT_EQ(o.sepaHead, 1);
  // Forming from the commands is always for print, and never redraws the marks itself.
  EXPECT_TRUE(o.forPrint);
  EXPECT_FALSE(o.pageSplitterUpdate);
}
