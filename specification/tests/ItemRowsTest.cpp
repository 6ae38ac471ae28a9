// Standard items, other items and materials: new entries at the top of their section or at the
// active cell, found again by their name lines, quantities and units (square and cubic units
// raised), removed with the empty row below them; and the workbook written and read back.

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/spreadsheet/Window.h"
#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "specification/tests/SpecFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class ItemRows : public SpecFixture {};

const QString kSheet = u"Лист Б-ПН-2\r\nГОСТ 19903-2015"_s;

// The dump with formats left out where they only repeat what the cell would have anyway: a
// column's format that is the sheet's own, an empty cell's format that is its row's (the file
// states such formats on every cell and column it writes; the workbook in memory may leave them
// implicit).
QString Canonical(const QString& dump) {
  static const QRegularExpression sheetFormat(u"sheet-format=(f\\d+)"_s);
  static const QRegularExpression rowFormat(u"^  row \\d+ .*format=(f\\d+)$"_s);
  static const QRegularExpression bareCell(u"^  cell [A-Z]+\\d+ format=(f\\d+)$"_s);
  QStringList out;
  QString own, row;
  for (QString line : dump.split(u'\n')) {
    if (const QRegularExpressionMatch m = sheetFormat.match(line); m.hasMatch()) own = m.captured(1);
    if (const QRegularExpressionMatch m = rowFormat.match(line); m.hasMatch()) row = m.captured(1);
    if (const QRegularExpressionMatch m = bareCell.match(line); m.hasMatch() && m.captured(1) == row)
      continue;
    const QString ownFormat = u" format="_s + own;
    if (line.startsWith(u"  column "_s) && !own.isEmpty() && line.endsWith(ownFormat))
      line.chop(ownFormat.size());
    out.append(line);
  }
  return out.join(u'\n');
}

bool Raised(const xl::Range& cell, int at) { return cell.characters(at, 1).font().superscript(); }

TEST_F(ItemRows, MaterialWithCubicUnit) {
  for (const Layout& layout : {kSpecA, kSpecAEnglish, kSpecB}) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    const int f = layout.firstRow;
    Lay(ws, f, {H(u"Материалы"_s), E(), E(), H(u"Комплекты"_s)});
    spec.StanPrchMateAdd(ws, ostrim, u"Материалы"_s, kSheet, u"0,5"_s, u"м3"_s);
    EXPECT_EQ(Rows(ws, f, f + 6), (Lines{u"_Материалы"_s, QString(), u"||Лист Б-ПН-2|0,5|м3"_s,
                                         u"||ГОСТ 19903-2015||"_s, QString(), QString(), u"_Комплекты"_s}));
    const xl::Range unit = ws.cells(f + 2, layout.cPr);
    EXPECT_TRUE(Raised(unit, 2));
    EXPECT_FALSE(Raised(unit, 1));
    EXPECT_EQ(ws.cells(f + 2, layout.cNa).numberFormat(), u"@"_s);
    EXPECT_EQ(spec.UnitFromSpec(ws, u"Материалы"_s, kSheet), u"м3"_s);

    // Added again: found, nothing inserted, the new unit replaces the old one.
    spec.StanPrchMateAdd(ws, ostrim, u"Материалы"_s, kSheet, QString(), u"кг"_s);
    EXPECT_EQ(Rows(ws, f + 2, f + 4),
              (Lines{u"||Лист Б-ПН-2|0,5|кг"_s, u"||ГОСТ 19903-2015||"_s, QString()}));
    EXPECT_FALSE(Raised(ws.cells(f + 2, layout.cPr), 2));
    EXPECT_EQ(spec.UnitFromSpec(ws, u"Материалы"_s, kSheet), u"кг"_s);
    EXPECT_EQ(spec.UnitFromSpec(ws, u"Материалы"_s, u"Лист Б-ПН-2\r\nГОСТ 8509"_s), QString());
    EXPECT_TRUE(messages->shown().isEmpty());
  }
}

TEST_F(ItemRows, NewItemAtTheActiveCellOrAtTheTop) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Стандартные изделия"_s), E(), R({}, {}, u"Болт М6"_s, u"4"_s), R({}, {}, u"Винт М3"_s, u"2"_s),
       R({}, {}, u"Гайка М6"_s, u"4"_s), E()});
  ws.activate();
  ws.cells(6, 5).select();  // three rows inside the section
  spec.StanPrchMateAdd(ws, ostrim, u"Стандартные изделия"_s, u"Шайба 6"_s, QString(), QString());
  EXPECT_EQ(Rows(ws, 4, 9), (Lines{u"||Болт М6|4|"_s, u"||Винт М3|2|"_s, u"||Шайба 6|1|"_s, QString(),
                                   u"||Гайка М6|4|"_s, QString()}));
  ws.cells(10, 5).select();  // in the next section: the top of this one
  Lay(ws, 9, {H(u"Прочие изделия"_s), E(), R({}, {}, u"Реле"_s, u"1"_s)});
  spec.StanPrchMateAdd(ws, ostrim, u"Стандартные изделия"_s, u"Винт М4"_s, QString(), QString());
  EXPECT_EQ(Rows(ws, 2, 6),
            (Lines{u"_Стандартные изделия"_s, QString(), u"||Винт М4|1|"_s, QString(), u"||Болт М6|4|"_s}));
  EXPECT_EQ(Rows(ws, 11, 13), (Lines{u"_Прочие изделия"_s, QString(), u"||Реле|1|"_s}));
  ws.cells(1, 1).select();  // above the section: the top
  spec.StanPrchMateAdd(ws, ostrim, u"Стандартные изделия"_s, u"Шплинт"_s, u"2"_s, QString());
  EXPECT_EQ(Rows(ws, 2, 6),
            (Lines{u"_Стандартные изделия"_s, QString(), u"||Шплинт|2|"_s, QString(), u"||Винт М4|1|"_s}));
}

TEST_F(ItemRows, HeadingAloneAndRemoval) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2, {H(u"Детали"_s), E(), R(u"А4"_s, u"АБВГ.301261.001"_s, u"Вал"_s, u"1"_s), E()});
  spec.StanPrchMateAdd(ws, ostrim, u"Прочие изделия"_s, u" "_s, QString(), QString());
  EXPECT_EQ(Rows(ws, 5, 7), (Lines{QString(), u"_Прочие изделия"_s, QString()}));
  spec.StanPrchMateAdd(ws, ostrim, u"Прочие изделия"_s, u"Реле РЭС-22\r\nРФ4.500.131"_s, u"2"_s, QString());
  EXPECT_EQ(Rows(ws, 6, 11), (Lines{u"_Прочие изделия"_s, QString(), u"||Реле РЭС-22|2|"_s,
                                    u"||РФ4.500.131||"_s, QString(), QString()}));

  // Removal takes the lines and the one empty row below, not a filled one.
  EXPECT_FALSE(spec.StanPrchMateDelete(ws, ostrim, u"Реле РЭС-22\r\nРФ4.500.999"_s));
  EXPECT_EQ(messages->texts(), (QStringList{u"Запись для удаления не найдена!"_s}));
  EXPECT_TRUE(spec.StanPrchMateDelete(ws, ostrim, u"Реле РЭС-22\r\nРФ4.500.131"_s));
  EXPECT_EQ(Rows(ws, 6, 8), (Lines{u"_Прочие изделия"_s, QString(), QString()}));
  EXPECT_FALSE(spec.StanPrchMateDelete(ws, ostrim, u"  "_s));
  EXPECT_EQ(messages->texts().size(), 1);
}

TEST_F(ItemRows, OutsideTextsStayTexts) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  spec.StanPrchMateAdd(ws, ostrim, u"Прочие изделия"_s, u"=1+1"_s, QString(), QString());
  spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.301261.001 =A1&\"x\""_s, QString());
  EXPECT_FALSE(ws.cells(6, 5).hasFormula());
  EXPECT_FALSE(ws.cells(10, 5).hasFormula());
  EXPECT_EQ(Rows(ws, 2, 11),
            (Lines{QString(), QString(), u"_Детали"_s, QString(), u"А4|АБВГ.301261.001|=A1&\"x\"|1|"_s,
                   QString(), u"_Прочие изделия"_s, QString(), u"||=1+1|1|"_s, QString()}));
}

TEST_F(ItemRows, SavedWorkbookReadsBackTheSame) {
  for (const Layout& layout : {kSpecA, kSpecB, kList}) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.301261.003 Ось"_s, QString());
    spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.301261.001 Вал¶ступенчатый"_s, u"2"_s);
    spec.StanPrchMateAdd(ws, ostrim, u"Материалы"_s, kSheet, u"0,5"_s, u"м3"_s);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path =
        book.saveAs(dir.filePath(QString::fromLatin1(layout.name).remove(u' ').remove(u',') + u".xlsx"_s));
    const QString before = Canonical(xl::dump::dumpWorkbook(*book.bookRef().lock()));

    xl::Application other;
    const xl::Workbook reopened = other.openWorkbook(path);
    const QString after = Canonical(xl::dump::dumpWorkbook(*reopened.bookRef().lock()));
    EXPECT_EQ(after, before);
    const xl::Worksheet back = reopened.sheets(kSheetName);
    const std::optional<xl::Range> material = spec.NaimRowFind(back, kSheet, 1);
    ASSERT_TRUE(material.has_value());
    EXPECT_TRUE(back.cells(material->row(), layout.cPr).characters(2, 1).font().superscript());
    EXPECT_EQ(back.cells(material->row(), layout.cPr).text().value(), u"м3"_s);
  }
}

}  // namespace

namespace {

TEST_F(ItemRows, UnitOfTheLowerEqualEntry) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Материалы"_s), E(), R({}, {}, u"Лента"_s, u"1"_s, u"м"_s), R({}, {}, u"Лента"_s, u"2"_s, u"кг"_s),
       E(), H(u"Комплекты"_s), E(), R({}, {}, u"Лента"_s, u"3"_s, u"шт"_s)});
  EXPECT_EQ(spec.UnitFromSpec(ws, u"Материалы"_s, u"Лента"_s), u"кг"_s);
  EXPECT_EQ(spec.UnitFromSpec(ws, u"Материалы"_s, u"Проволока"_s), QString());
  EXPECT_EQ(spec.UnitFromSpec(ws, u"Прочие изделия"_s, u"Лента"_s), QString());
}

TEST_F(ItemRows, ListOfElementsTakesItemsByName) {
  const xl::Worksheet ws = NewDocument(kList);
  spec.StanPrchMateAdd(ws, ostrim, u"Прочие изделия"_s, u"Резистор С2-33Н-0,25-1 кОм"_s, u"4"_s, QString());
  EXPECT_EQ(Rows(ws, 3, 4), (Lines{u"||Резистор С2-33Н-0,25-1 кОм|4|"_s, QString()}));
  spec.StanPrchMateAdd(ws, ostrim, u"Прочие изделия"_s, u" "_s, QString(), u"м2"_s);
  EXPECT_EQ(Rows(ws, 3, 3), (Lines{u"|| |1|м2"_s}));
  EXPECT_TRUE(ws.cells(3, 5).characters(2, 1).font().superscript());
}

}  // namespace
