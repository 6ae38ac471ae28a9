// Disbanding: a formed document back into its data-entry layout. Round trips of data-entry
// worksheets laid by the program itself, formed and disbanded again; what disbanding leaves
// alone; the print setup forming made; the bulk mode it restores.

#include "documents/tests/FormingA4Fixture.h"
#include "platform/spreadsheet/Hyperlinks.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Shapes.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

#include <QImage>
#include <QTemporaryDir>

#include <sstream>

using namespace Qt::StringLiterals;
using ostrim_test::FormedDocumentFixture;

namespace {

using Blank = std::function<bool(clsOstrim&, const xl::Worksheet&)>;

// What a cell is and looks like, as far as a round trip must keep it.
struct CellLook {
  QString formula;  // the value's text for a constant
  bool bold = false;
  xl::XlUnderlineStyle underline = xl::XlUnderlineStyle::None;
  xl::XlHAlign align = xl::XlHAlign::General;
  QString numberFormat;
  QString fontName;
  double fontSize = 0;
  bool italic = false;
  bool operator==(const CellLook&) const = default;
};

std::string Describe(const CellLook& c) {
  std::ostringstream os;
  os << '"' << c.formula.toStdString() << "\" bold " << c.bold << " underline " << int(c.underline)
     << " align " << int(c.align) << " format \"" << c.numberFormat.toStdString() << "\" font "
     << c.fontName.toStdString() << ' ' << c.fontSize << " italic " << c.italic;
  return os.str();
}

CellLook LookOf(const xl::Range& cell) {
  const xl::Font f = cell.font();
  return {cell.formula(),      f.bold(), f.underline(), cell.horizontalAlignment(),
          cell.numberFormat(), f.name(), f.size(),      f.italic()};
}

class Disbanding : public FormedDocumentFixture {
 protected:
  static qint32 SpisColumnOf(const xl::Worksheet& ws) {
    for (qint32 c = 1; c <= 40; ++c)
      if (ws.cells(1, c).text().value_or(QString()) == u"список"_s) return c;
    return 0;
  }
  static qint32 LastRow(const xl::Worksheet& ws) {
    const xl::Range used = ws.usedRange();
    return used.row() + used.rowsCount() - 1;
  }
  static qint32 LastColumn(const xl::Worksheet& ws) {
    const xl::Range used = ws.usedRange();
    return used.column() + used.columnsCount() - 1;
  }

  bool Marks(const xl::Worksheet& ws) {
    qint32 n = 0, sod = 0;
    return ostrim.PageSpliterUpdate(ws, false, n, sod, kTdocs);
  }
  bool Form(const xl::Worksheet& ws) {
    std::optional<xl::Worksheet> w = ws;
    bool events = false;
    // The settings' defaults, in upright type.
    FormingOptions options;
    options.fontItalic = false;
    options.typesDocsMad = kTdocs;
    return ostrim.Forming(ad, w, options, events, nullptr).has_value();
  }
  bool Disband(const xl::Worksheet& ws, bool withMarks = true) {
    std::optional<xl::Worksheet> w = ws;
    bool noChange = false, carry = false;
    qint32 pages = 0;
    return ostrim.Disband(app, w, u"Arial"_s, false, noChange, carry, pages, kTdocs, withMarks);
  }

  // Every difference of the cells of rows first..last, columns 1..lastCol, between two sheets.
  // In the heading only the texts and formulas and the font's name, size and italic count: the
  // kind's writer aligns its row anew.
  static std::vector<std::string> Differences(const xl::Worksheet& want, const xl::Worksheet& got,
                                              qint32 first, qint32 last, qint32 lastCol,
                                              bool heading = false) {
    const auto look = [heading](const xl::Range& cell) {
      CellLook l = LookOf(cell);
      if (heading) {
        l.bold = false;
        l.underline = xl::XlUnderlineStyle::None;
        l.align = xl::XlHAlign::General;
        l.numberFormat.clear();
      }
      return l;
    };
    std::vector<std::string> diffs;
    for (qint32 r = first; r <= last; ++r)
      for (qint32 c = 1; c <= lastCol; ++c) {
        const CellLook w = look(want.cells(r, c)), g = look(got.cells(r, c));
        if (w != g)
          diffs.push_back("R" + std::to_string(r) + "C" + std::to_string(c) + ": want " + Describe(w) +
                          ", got " + Describe(g));
      }
    return diffs;
  }

  // A copy of the sheet's cells (values, formulas, formats) on a new worksheet, for comparing.
  xl::Worksheet Copy(const xl::Worksheet& ws) {
    xl::Worksheet copy = book.addWorksheet();
    ws.cells().copy(copy.cells());
    for (qint32 c = 1; c <= LastColumn(ws) + 1; ++c)
      copy.columns(c).setColumnWidth(ws.columns(c).columnWidth());
    return copy;
  }

  struct Link {
    qint32 column;
    QString address, subAddress, text;
    bool operator==(const Link&) const = default;
    friend void PrintTo(const Link& l, std::ostream* os) {
      *os << l.column << " \"" << l.address.toStdString() << "\" \"" << l.subAddress.toStdString() << "\" \""
          << l.text.toStdString() << '"';
    }
  };
  static std::vector<Link> HeadingLinks(const xl::Worksheet& ws) {
    std::vector<Link> links;
    const xl::Hyperlinks all = ws.range(u"A1:Z1"_s).hyperlinks();
    for (int i = 1; i <= all.count(); ++i) {
      const xl::Hyperlink h = all.item(i);
      links.push_back(
          {h.range().column(), h.address(), h.subAddress(), h.range().text().value_or(QString())});
    }
    return links;
  }

  std::vector<int> ManualBreaks(const xl::Worksheet& ws) {
    auto store = ws.bookRef().lock();
    const std::set<int>& rows = ws.sheetStore(*store).breaks.rows;
    return std::vector<int>(rows.begin(), rows.end());
  }

  const QStringList kTdocs = {u"-ЛУ"_s, u"-УД"_s, u"-УЛ"_s};
};

const Blank kSpa = [](clsOstrim& o, const xl::Worksheet& w) {
  return o.DocumentBlank(w, DocumentState::SPA_EDIT, u"Arial"_s, false);
};
const Blank kPe = [](clsOstrim& o, const xl::Worksheet& w) {
  return o.DocumentBlank(w, DocumentState::PE_EDIT_Z, u"Arial"_s, false);
};
const Blank kVn = [](clsOstrim& o, const xl::Worksheet& w) {
  return o.DocumentBlank(w, DocumentState::VN_EDIT, u"Arial"_s, false);
};

}  // namespace

TEST_F(Disbanding, FormingAndDisbandingGiveTheDataEntryWorksheetBack) {
  const struct Case {
    const char* name;
    Blank blank;
    bool tree;             // the workbook has its tree sheet
    qint32 treeLinkAdded;  // the column where the kind's writer lays the tree link anew, 0 none
    qint32 dataColumn;     // the first column of the data
  } cases[] = {
      {"specification A", kSpa, true, 0, 1},
      {"list of elements", kPe, true, 0, 1},
      {"register of unique documents", kVn, true, 0, 2},
      // No tree link in the heading: its empty column keeps the formulas beside it in place. The
      // writer of a specification lays its tree link there all the same.
      {"specification A without a tree sheet", kSpa, false, 9, 1},
      {"register of unique documents without a tree sheet", kVn, false, 0, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages->clear();
    if (!c.tree)
      if (const std::optional<xl::Worksheet> tree = book.findSheet(u"дерево"_s)) tree->deleteSheet();
    xl::Worksheet ws = book.addWorksheet();
    ws.setName(u"АБВГ.654321.0"_s + QString::number(10 + ++n));
    ASSERT_TRUE(c.blank(ostrim, ws));
    const qint32 spisCol = SpisColumnOf(ws);
    ASSERT_GT(spisCol, 2);
    // Content over two sheets: texts, numbers with a format, a formula, a bold, an underlined
    // centred heading, a right-aligned cell, an empty row among the rest.
    const qint32 last = 40;
    for (qint32 r = 2; r <= last; ++r) {
      ws.rows(r).setRowHeight(26);
      if (r == 12) continue;
      for (qint32 col = 2; col < spisCol; ++col)
        ws.cells(r, col).setValueLiteral(u"т"_s + QString::number(r) + u'-' + QString::number(col));
    }
    ws.cells(5, spisCol - 1).setValue(xl::Value(12.5));
    ws.cells(5, spisCol - 1).setNumberFormat(u"0.00"_s);
    ws.cells(6, spisCol - 1).setFormula(u"=2*3"_s);
    ws.cells(7, 3).font().setBold(true);
    ws.cells(8, 3).font().setUnderline(xl::XlUnderlineStyle::Single);
    ws.cells(8, 3).setHorizontalAlignment(xl::XlHAlign::Center);
    ws.cells(30, spisCol - 1).setHorizontalAlignment(xl::XlHAlign::Right);
    Write(ad, ws);
    ASSERT_TRUE(Marks(ws));
    const xl::Worksheet before = Copy(ws);
    std::vector<Link> linksBefore = HeadingLinks(ws);
    if (c.treeLinkAdded > 0) {
      ASSERT_EQ(before.cells(1, c.treeLinkAdded).text(), u""_s);
      before.cells(1, c.treeLinkAdded).setValueLiteral(u"дерево"_s);
      before.columns(c.treeLinkAdded).setColumnWidth(8);
      linksBefore.push_back({c.treeLinkAdded, QString(), u"'дерево'!A1"_s, u"дерево"_s});
    }
    const qint32 rows = LastRow(ws);

    ASSERT_TRUE(Form(ws)) << messages->texts().join(u"|"_s).toStdString();
    ASSERT_TRUE(ostrim.StateOfDocument(ws) % 2 == 1 || ostrim.StateOfDocument(ws) == 2);
    // The active cell in the title block of the first sheet: the selection goes to the last
    // content row above it.
    ws.cells(30, 10).select();
    ASSERT_TRUE(Disband(ws)) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(messages->texts(), QStringList());

    // The heading as the kind's writer and the list-sheet writer laid it: captions, list and
    // tree links, the formulas of designation, name and change beside them, the widths.
    const qint32 lastCol = LastColumn(before);
    ASSERT_GT(lastCol, spisCol + 2);
    EXPECT_EQ(Differences(before, ws, 1, 1, lastCol, true), std::vector<std::string>());
    EXPECT_EQ(HeadingLinks(ws), linksBefore);
    for (qint32 col = 1; col <= lastCol; ++col)
      EXPECT_EQ(ws.columns(col).columnWidth(), before.columns(col).columnWidth()) << "column " << col;

    // Content: every cell as it was, every row at 26 pt, no row more or less.
    EXPECT_EQ(LastRow(ws), rows);
    EXPECT_EQ(Differences(before, ws, 2, rows, lastCol), std::vector<std::string>());
    for (qint32 r = 2; r <= last; ++r) EXPECT_EQ(ws.rows(r).rowHeight(), 26) << "row " << r;

    // Nothing of the print setup forming made is left.
    EXPECT_EQ(ManualBreaks(ws), std::vector<int>());
    EXPECT_EQ(ws.pageSetup().printArea(), QString());
    EXPECT_EQ(ostrim.StateOfDocument(ws), ostrim.StateOfDocument(before));
    // In that row the active cell, alone selected, stands in the first column of the data (past
    // the row numbers of a numbered register), not in column A.
    ASSERT_TRUE(app.activeCell().has_value());
    EXPECT_EQ(app.activeCell()->row(), 23);
    EXPECT_EQ(app.activeCell()->column(), c.dataColumn);
    ASSERT_TRUE(app.selection().has_value());
    EXPECT_EQ(app.selection()->address(), app.activeCell()->address());
    // Bulk mode is over.
    EXPECT_TRUE(app.screenUpdating());
    EXPECT_TRUE(app.enableEvents());
    EXPECT_TRUE(app.displayAlerts());
    EXPECT_EQ(app.calculation(), xl::XlCalculation::Automatic);
  }
}

TEST_F(Disbanding, WorksheetsThatAreNotFormedAreLeftAlone) {
  xl::Worksheet entry = book.addWorksheet();
  ASSERT_TRUE(kPe(ostrim, entry));
  entry.cells(2, 4).setValueLiteral(u"Резистор"_s);
  ASSERT_TRUE(Marks(entry));
  xl::Worksheet plain = book.addWorksheet();
  plain.range(u"C3"_s).setValueLiteral(u"Заметки"_s);
  xl::Worksheet inventory = book.addWorksheet();
  SetTexts(inventory, u"A1"_s,
           {u"Инвен-\nтарный\nномер"_s, u"Дата"_s, u"Обозначение"_s, u"Кол.\nлистов"_s, u"Формат"_s,
            u"Наименование"_s, u"Кем\nвыпу-\nщен"_s, u"Подпись о\nприемке\nдокумента"_s, u"Приме-\nчание"_s});
  for (const xl::Worksheet& ws : {entry, plain, inventory}) {
    SCOPED_TRACE(ws.name().toStdString());
    const xl::Worksheet before = Copy(ws);
    const qint32 rows = LastRow(ws), cols = LastColumn(ws);
    EXPECT_FALSE(Disband(ws));
    EXPECT_EQ(LastRow(ws), rows);
    EXPECT_EQ(LastColumn(ws), cols);
    EXPECT_EQ(Differences(before, ws, 1, rows, cols), std::vector<std::string>());
  }
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_TRUE(app.screenUpdating());
  EXPECT_TRUE(app.enableEvents());
}

TEST_F(Disbanding, LogosGoWhateverTheirCaseAndOtherPicturesStay) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath(u"logo.png"_s);
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png));

  xl::Worksheet ws = book.addWorksheet();
  ws.setName(u"АБВГ.654321.030"_s);
  ASSERT_TRUE(kVn(ostrim, ws));
  ws.cells(2, 2).setValueLiteral(u"Документ"_s);
  ws.rows(2).setRowHeight(26);
  Write(ad, ws);
  ASSERT_TRUE(Form(ws)) << messages->texts().join(u"|"_s).toStdString();
  const xl::Shapes shapes = ws.shapes();
  for (const QString& name : {u"LOGO"_s, u"Logo"_s, u"logo"_s, u"Рисунок"_s})
    shapes.addPicture(png, false, true, 10, 10, -1, -1).setName(name);
  ASSERT_TRUE(Disband(ws)) << messages->texts().join(u"|"_s).toStdString();
  ASSERT_EQ(shapes.count(), 1);
  EXPECT_EQ(shapes.item(1).name(), u"Рисунок"_s);
}

TEST_F(Disbanding, SpecialRowsOfASpecificationAreLaidAgain) {
  xl::Worksheet ws = book.addWorksheet();
  ws.setName(u"АБВГ.654321.040"_s);
  ASSERT_TRUE(kSpa(ostrim, ws));
  const QStringList d = {u"АБВГ.1.001"_s,
                         u"Переменные данные"_s,
                         u"АБВГ.1.002"_s,
                         u"Устанавливают по АБВГ.1.001СБ"_s,
                         u"АБВГ.1.003"_s,
                         u"Устанавливают при электромонтаже"_s,
                         u"Различия исполнений"_s,
                         u"-01 без крышки"_s,
                         {},
                         u"П р и м е ч а н и я"_s,
                         u"1. Первое"_s};
  for (qint32 i = 0; i < d.size(); ++i) {
    ws.rows(i + 2).setRowHeight(26);
    if (!d[i].isEmpty()) ws.cells(i + 2, 4).setValueLiteral(d[i]);
  }
  Write(ad, ws);
  ASSERT_TRUE(Form(ws)) << messages->texts().join(u"|"_s).toStdString();
  ASSERT_TRUE(Disband(ws)) << messages->texts().join(u"|"_s).toStdString();
  EXPECT_EQ(messages->texts(), QStringList());

  const auto de = [&](qint32 r) { return ws.range(ws.cells(r, 4), ws.cells(r, 5)); };
  const auto merged = [&](qint32 r) {
    return de(r).mergeCells().value_or(false) && de(r).mergeArea().address() == de(r).address();
  };
  EXPECT_EQ(ws.cells(3, 4).text(), u"Переменные данные для исполнений"_s);
  EXPECT_EQ(ws.cells(25, 4).text(), u"Устанавливают по АБВГ.1.001СБ"_s);
  EXPECT_EQ(ws.cells(54, 4).text(), u"Устанавливают при электромонтаже"_s);
  for (qint32 r : {3, 25, 54}) {
    SCOPED_TRACE(r);
  // Forming carried each installation section to the second row of a new sheet (rows 25 and 54
  // of the data entry), and the rows it put in above them stay as empty content rows.
    EXPECT_TRUE(merged(r));
    EXPECT_EQ(ws.cells(r, 4).horizontalAlignment(), xl::XlHAlign::Center);
    EXPECT_EQ(ws.cells(r, 4).font().underline(), xl::XlUnderlineStyle::Single);
  }
  // The blocks of differences and notes, down to their first empty row, left-aligned over D:E.
  for (qint32 r : {55, 56, 58, 59}) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(merged(r));
  }
  for (qint32 r : {55, 56}) EXPECT_EQ(ws.cells(r, 4).horizontalAlignment(), xl::XlHAlign::Left) << r;
  EXPECT_FALSE(merged(57));
  EXPECT_FALSE(merged(2));
  EXPECT_EQ(ws.cells(59, 4).text(), u"1. Первое"_s);
}

// Content rows the user made taller, shorter or hidden are content all the same, also on and
// beside the ends of the printed sheets: forming and disbanding give every one of them back with
// its values, at the content height, while the title block, the stamps, the page heads and the
// change-registration sheet go.
TEST_F(Disbanding, ResizedContentRowsComeBackWithTheirValues) {
  xl::Worksheet ws = book.addWorksheet();
  ws.setName(u"АБВГ.654321.050"_s);
  ASSERT_TRUE(kSpa(ostrim, ws));
  const qint32 last = 90;  // four printed sheets
  for (qint32 r = 2; r <= last; ++r) {
    ws.rows(r).setRowHeight(26);
    if (r == 60) continue;  // an empty content row among the rest
    ws.cells(r, 4).setValueLiteral(u"ОБОЗ %1"_s.arg(r));
    ws.cells(r, 5).setValueLiteral(u"Деталь %1"_s.arg(r));
  }
  Write(ad, ws);
  ASSERT_TRUE(Marks(ws));
  // Heights of the stamps and title-block rows among them, and hidden rows.
  const struct {
    qint32 row;
    double height;
  } resized[] = {{2, 40}, {12, 0},  {22, 14.9}, {23, 40}, {24, 15}, {25, 0}, {51, 6},
                 {52, 0}, {53, 34}, {60, 30},   {81, 9},  {82, 40}, {89, 0}, {last, 24.5}};
  for (const auto& [row, height] : resized) ws.rows(row).setRowHeight(height);
  const xl::Worksheet before = Copy(ws);
  const qint32 rows = LastRow(ws);

  ASSERT_TRUE(Form(ws)) << messages->texts().join(u"|"_s).toStdString();
  ASSERT_EQ(ostrim.StateOfDocument(ws), DocumentState::SPA_FORM);
  ASSERT_GT(LastRow(ws), 4 * 35);  // four sheets and the change-registration sheet
  ASSERT_TRUE(Disband(ws)) << messages->texts().join(u"|"_s).toStdString();
  EXPECT_EQ(messages->texts(), QStringList());

  EXPECT_EQ(ostrim.StateOfDocument(ws), DocumentState::SPA_EDIT);
  EXPECT_EQ(LastRow(ws), rows);
  EXPECT_EQ(Differences(before, ws, 2, rows, LastColumn(before)), std::vector<std::string>());
  for (qint32 r = 2; r <= last; ++r) {
    EXPECT_EQ(ws.rows(r).rowHeight(), 26) << "row " << r;
    EXPECT_FALSE(ws.rows(r).hidden()) << "row " << r;
  }
}
