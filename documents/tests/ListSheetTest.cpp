// The list sheet: making it, its column map, rows found and inserted, attributes written and read
// back, the heading formulas and the references that stamps are written from.

#include "documents/tests/ListSheetFixture.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using ostrim_test::ListSheetFixture;

namespace {

// A record with every member the list sheet holds filled, multi-line texts included.
clsAttDoc FullRecord() {
  clsAttDoc ad;
  // These go through LetByName, so a name here must be one that it knows. The same names are used
  // in kReadMembers, where the suffix "First" is added to reach the saved value; a member added to
  // the list sheet belongs in both tables to be covered by the round trip.
  const std::pair<QString, QString> plain[] = {
      {u"aProj"_s, u"ПР-7"_s},
      {u"aPerv"_s, u"АБВГ.654321.002"_s},
      {u"aIzme"_s, u"2"_s},
      {u"aIzml"_s, u"Все"_s},
      {u"aNdoc"_s, u"АБВГ.15-24"_s},
      {u"aIzmd"_s, u"12.03.24"_s},
      {u"aDesi"_s, u"Иванов"_s},
      {u"aChec"_s, u"Петров"_s},
      {u"aAddb"_s, u"Т. контр."_s},
      {u"aAddf"_s, u"Сидоров"_s},
      {u"aNcon"_s, u"Смирнова"_s},
      {u"aAppr"_s, u"Кузнецов"_s},
      {u"aDesd"_s, u"01.02.24"_s},
      {u"aChed"_s, u"02.02.24"_s},
      {u"aAddd"_s, u"03.02.24"_s},
      {u"aNcod"_s, u"04.02.24"_s},
      {u"aAppd"_s, u"05.02.24"_s},
      {u"aOboz"_s, u"АБВГ.123456.001"_s},
      {u"aSpra"_s, u"СП-1"_s},
      {u"aAlit"_s, u"Утв. лит."_s},
      {u"aAdoc"_s, u"Утв. док."_s},
      {u"aIcus"_s, u"ЗАК-5"_s},
      {u"aInpo"_s, u"1234"_s},
      {u"aInpd"_s, u"06.02.24"_s},
      {u"aInvz"_s, u"1200"_s},
      {u"aIndu"_s, u"77"_s},
      {u"aIndd"_s, u"07.02.24"_s},
      {u"aAtop"_s, u"Над графами"_s},
      {u"ObozLU"_s, u"АБВГ.123456.001ЛУ"_s},
      {u"TitDepa"_s, u"Министерство"_s},
      {u"TitCode"_s, u"ОКП 12 3456"_s},
      {u"TitMark"_s, u"Литера О"_s},
      {u"TitYear"_s, u"2024"_s},
      {u"aPage"_s, u"3"_s},
      {u"aPags"_s, u"12"_s},
  };
  for (const auto& [name, value] : plain) ad.LetByName(name, value);
  // The record keeps line breaks as CR LF while a list cell holds a bare LF, so the round trip has
  // to convert both ways. A text of one line would not show a missing conversion.
  ad.aNaim(u"Корпус\r\nсварной"_s);
  // Two of the three letters are filled. They share one list cell with a comma between parts, so
  // the empty third part still shows there as the trailing comma of "О,О1,".
  ad.aLit1(u"О"_s);
  ad.aLit2(u"О1"_s);
  // Unlike the name, the firm does not come back with its line break: the round-trip test expects
  // "ООО Ромашка", which is why aFirm is missing from kReadMembers and checked separately.
  ad.aFirm(u"ООО\r\nРомашка"_s);
  ad.TitYes(u"1"_s);
  // Each of the six signature groups gets values with its own number, so a column mixed up between
  // groups shows as a wrong value. The dates run from "01.01.2024" for k = 0 to "06.01.2024" for k
  // = 5.
  for (int k = 0; k <= 5; ++k) {
    ad.LetByName(u"Stamp%1"_s.arg(k), u"СОГЛАСОВАНО %1"_s.arg(k));
    ad.LetByName(u"Post%1"_s.arg(k), u"Главный\r\nинженер %1"_s.arg(k));
    ad.LetByName(u"Postf%1"_s.arg(k), u"Фамилия%1"_s.arg(k));
    ad.LetByName(u"Postd%1"_s.arg(k), u"0%1.01.2024"_s.arg(k + 1));
  }
  return ad;
}

// The saved values read back, member by member, with the current values they came from.
const QString kReadMembers[] = {
    u"aProj"_s,   u"aPerv"_s,   u"aIzme"_s, u"aIzml"_s, u"aNdoc"_s, u"aIzmd"_s,  u"aDesi"_s,   u"aChec"_s,
    u"aAddb"_s,   u"aAddf"_s,   u"aNcon"_s, u"aAppr"_s, u"aDesd"_s, u"aChed"_s,  u"aAddd"_s,   u"aNcod"_s,
    u"aAppd"_s,   u"aOboz"_s,   u"aNaim"_s, u"aSpra"_s, u"aInpo"_s, u"aInpd"_s,  u"aInvz"_s,   u"aIndu"_s,
    u"aIndd"_s,   u"aAtop"_s,   u"aAlit"_s, u"aAdoc"_s, u"aIcus"_s, u"ObozLU"_s, u"TitDepa"_s, u"TitCode"_s,
    u"TitMark"_s, u"TitYear"_s, u"aPage"_s, u"aPags"_s,
};

}  // namespace

TEST_F(ListSheetFixture, ReadingMakesTheListSheetWithAllColumnsBeforeTheFirstSheet) {
  // With content in doc, the workbook's first sheet is the only empty one, so the test can tell
  // which sheet is turned into the list sheet.
  doc.range(u"A2"_s).setValueLiteral(u"содержимое"_s);
  clsAttDoc ad;
  EXPECT_FALSE(Read(ad, doc));  // no row yet
  // The empty first sheet became the list sheet; the document kept its content.
  EXPECT_EQ(book.sheets(1).name(), u"список"_s);
  EXPECT_EQ(book.sheets(2).name(), u"дерево"_s);
  EXPECT_EQ(doc.range(u"A2"_s).value(), xl::Value(u"содержимое"_s));
  const xl::Worksheet spis = Spis();
  // Columns count from 1 and the name table from 0, so column c must carry name c - 1. The other
  // tests rely on this fixed order when they expect column numbers in references, such as C3 for
  // the designation.
  for (int c = 1; c <= clsOstrim::kSpisColumnsCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(spis.cells(1, c).value(), xl::Value(clsOstrim::SpisColumnNames()[c - 1]));
  }
  EXPECT_EQ(spis.cells(1, 1).numberFormat(), u"@"_s);
  EXPECT_TRUE(spis.cells(1, 1).font().bold());
  EXPECT_EQ(spis.cells(1, 1).font().name(), u"GOST type A"_s);
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(ListSheetFixture, AOnlySheetHoldingContentKeepsItAndTheListSheetIsAdded) {
  xl::Workbook lone = app.addWorkbook();
  xl::Worksheet only = lone.sheets(1);
  // One filled cell is enough to keep the sheet from being reused. The list sheet must then be
  // added in front of it, and the handle "only" goes on pointing at the old sheet although its
  // index has changed.
  only.range(u"B3"_s).setValueLiteral(u"данные"_s);
  // Starting from true shows that FindSPISOK itself clears the flag; with false the check below
  // would pass even if the call never touched it.
  bool events = true;
  const std::optional<xl::Worksheet> spis = ostrim.FindSPISOK(lone, QString(), false, events);
  ASSERT_TRUE(spis.has_value());
  EXPECT_FALSE(events);
  EXPECT_EQ(lone.sheets(1).name(), u"список"_s);
  EXPECT_EQ(only.range(u"B3"_s).value(), xl::Value(u"данные"_s));
  EXPECT_NE(only.name(), u"список"_s);
}

TEST_F(ListSheetFixture, AListSheetRenamedWithACapitalIsStillFound) {
  MakeSpis();
  Spis().setName(u"Список"_s);
  bool events = false;
  // The count is taken after the rename, so a lookup that missed "Список" and made a second list
  // sheet would show as one sheet more.
  const int sheets = book.sheetsCount();
  const std::optional<xl::Worksheet> spis = ostrim.FindSPISOK(book, QString(), false, events);
  ASSERT_TRUE(spis.has_value());
  EXPECT_EQ(spis->name(), u"Список"_s);
  EXPECT_EQ(book.sheetsCount(), sheets);
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(ListSheetFixture, HeadingsAreFoundByNameAliasesIncludedAndMissingOnesAppended) {
  const xl::Worksheet old = book.addWorksheet();
  // The ten headings fill columns 1 to 10 with variants of the standard names: blanks around "
  // Файл ", trailing dots, a space inside "Н. контр.", and the older names "Индекс" and "НомИзв",
  // which must be found as "Проект" and "№ докум.".
  SetTexts(old, u"A1"_s,
           {u"Лист"_s, u" Файл "_s, u"Индекс"_s, u"Разраб."_s, u"Н. контр."_s, u"Изм."_s, u"НомИзв"_s,
            u"Лит."_s, u"лист"_s, u"Лист"_s});
  const qint32 n = ListSheetTestAccess::ColumnsFromSPIS(ostrim, old);
  // Ten headings were there and four are appended in columns 11 to 14, so the last column is 14.
  // "Обозначение" is missing as well but is not appended: its column stays 0, which callers must
  // take as "no such column".
  EXPECT_EQ(n, 14);
  const struct Case {
    QString heading;
    qint32 col;
  } cases[] = {
      {u"Лист"_s, 10},  // the rightmost of two
      {u"Файл"_s, 2},
      {u"Проект"_s, 3},
      {u"Разраб"_s, 4},
      {u"Нконтр"_s, 5},
      {u"Изм"_s, 6},
      {u"№ докум."_s, 7},
      {u"Лит"_s, 8},
      {u"Обозначение"_s, 0},
      {u"ОбозначениеЛУ"_s, 11},
      {u"НомЗаглЛиста"_s, 12},
      {u"КолЛистовДокумента"_s, 13},
      {u"НадГрафамиЗаказчика"_s, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.heading).toStdString());
    EXPECT_EQ(ostrim.SpisColumn(c.heading), c.col);
  }
  EXPECT_EQ(old.range(u"K1"_s).value(), xl::Value(u"ОбозначениеЛУ"_s));
}

TEST_F(ListSheetFixture, RowsAreKeyedByTrimmedNameIgnoringCaseAndInsertedInOrder) {
  MakeSpis();
  const xl::Worksheet spis = Spis();
  bool events = false;
  qint32 last = 0;
  const QString file = clsOstrim::SpisFileName(book);
  EXPECT_TRUE(file.endsWith(u".xlsx"_s));
  // Rows of another file stand below; "АБВГ.123456.001-10" sorts before "-2" by code units.
  const auto addRow = [&](int r, const QString& f, const QString& name) {
    spis.cells(r, 1).setValueLiteral(f);
    spis.cells(r, 2).setValueLiteral(name);
  };
  // The worksheet sought is "АБВГ.1-2". By code units "АБВГ.1-10" sorts before it, since "1" is
  // less than "2", and "АБВГ.1-3" after it, so a new row belongs between rows 2 and 3.
  addRow(2, file, u"АБВГ.1-10"_s);
  addRow(3, file, u"АБВГ.1-3"_s);
  addRow(4, u"другой.xlsx"_s, u"АБВГ.1-2"_s);
  const xl::Worksheet ws2 = book.addWorksheet();
  ws2.setName(u"АБВГ.1-2"_s);
  std::optional<xl::Worksheet> target = ws2;
  bool existOnly = true;
  // The key is the name alone: another file's row of that name is this worksheet's row.
  std::optional<xl::Range> row =
      ListSheetTestAccess::RowWithAttribs(ostrim, target, false, existOnly, last, events);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->row(), 4);

  // Row 4 must stop matching first, otherwise the search could still answer with it and the check
  // of row 3 would prove nothing.
  spis.cells(4, 2).setValueLiteral(u"ДРУГОЙ"_s);
  spis.cells(3, 2).setValueLiteral(u"  абвг.1-2 "_s);  // lower case Cyrillic, blanks around
  row = ListSheetTestAccess::RowWithAttribs(ostrim, target, false, existOnly, last, events);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->row(), 3);

  // Now no row matches, and insert is true. The search passes the error cell in row 2 and stops at
  // "АБВГ.1-3" in row 3; the new row takes number 3 and the old one moves down to 4.
  spis.cells(3, 2).setValueLiteral(u"АБВГ.1-3"_s);
  spis.cells(2, 2).setValue(xl::Value(xl::ErrorValue::Ref));
  row = ListSheetTestAccess::RowWithAttribs(ostrim, target, true, existOnly, last, events);
  ASSERT_TRUE(row.has_value());
  // Before the first row whose name sorts after (row 2 holds an error, which reads as empty).
  EXPECT_EQ(row->row(), 3);
  EXPECT_EQ(spis.cells(4, 2).value(), xl::Value(u"АБВГ.1-3"_s));
}

// Writing does not make the list sheet, only reading or FindSPISOK does. Without one it gives up
// silently, and the attributes stay marked as modified because nothing was saved.
TEST_F(ListSheetFixture, WritingNeedsAnExistingListSheet) {
  clsAttDoc ad = FullRecord();
  Write(ad, doc);
  EXPECT_FALSE(book.findSheet(u"список"_s).has_value());
  EXPECT_TRUE(messages->shown().isEmpty());
  EXPECT_TRUE(ad.aIzmeModified());
}

TEST_F(ListSheetFixture, ARecordWrittenAndReadBackIsEqual) {
  MakeSpis();
  clsAttDoc ad = FullRecord();
  Write(ad, doc);
  ASSERT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u"|"_s).toStdString();
  // Every written attribute counts as saved.
  EXPECT_FALSE(ad.aIzmeModified());
  EXPECT_FALSE(ad.aNaimModified());
  EXPECT_FALSE(ad.Post0Modified());
  // The saved value is the record's own text with CR LF, not the LF form that went into the cell;
  // otherwise the attribute would look modified right after being written.
  EXPECT_EQ(ad.Post0First(), u"Главный\r\nинженер 0"_s);

  EXPECT_EQ(SpisCell(2, u"Наименование"_s).value(), xl::Value(u"Корпус\nсварной"_s));
  EXPECT_EQ(SpisCell(2, u"ТитДолжн0"_s).value(), xl::Value(u"Главный\nинженер 0"_s));
  // Writing puts "Утвержден" and a line break before the approval sheet's designation. Reading has
  // to take them off again: the loop below compares ObozLUFirst with the bare designation.
  EXPECT_EQ(SpisCell(2, u"ОбозначениеЛУ"_s).value(), xl::Value(u"Утвержден\nАБВГ.123456.001ЛУ"_s));
  // The sheet number is stored as a number although the record holds the text "3". Formulas can
  // then calculate with it, and reading turns it back into "3".
  EXPECT_EQ(SpisCell(2, u"НомЗаглЛиста"_s).value(), xl::Value(3.0));
  EXPECT_EQ(SpisCell(2, u"Лист"_s).value(), xl::Value(u"АБВГ.123456.001"_s));
  // The single link of the row leads to cell A1 of the document. The sheet name stands in
  // apostrophes, which a name with dots like this one needs in a reference.
  EXPECT_EQ(Spis().hyperlinks().count(), 1);
  EXPECT_EQ(Spis().hyperlinks().item(1).subAddress(), u"'АБВГ.123456.001'!A1"_s);

  clsAttDoc fresh;
  // A value put in beforehand shows that reading empties the members the list sheet has no column
  // for. A blank record would pass the check on aMass even if reading skipped it.
  fresh.aMass(u"12"_s);
  ASSERT_TRUE(Read(fresh, doc));
  // Reading fills the saved values, the members with the suffix "First", so these are compared
  // with the current values of the record that was written.
  for (const QString& m : kReadMembers) {
    SCOPED_TRACE((m).toStdString());
    EXPECT_EQ(fresh.GetByName(m + u"First"_s).toString(), ad.GetByName(m).toString());
  }
  for (int k = 0; k <= 5; ++k) {
    for (const QString& stem : {u"Stamp"_s, u"Post"_s, u"Postf"_s, u"Postd"_s}) {
      const QString m = stem + QString::number(k);
      SCOPED_TRACE((m).toStdString());
      EXPECT_EQ(fresh.GetByName(m + u"First"_s).toString(), ad.GetByName(m).toString());
    }
  }
  EXPECT_EQ(fresh.aLiteFirst(), u"О,О1,"_s);
  EXPECT_EQ(fresh.aFirmFirst(), u"ООО Ромашка"_s);  // on one line
  // TitYes is the exception among the values checked here: it is read back through its current
  // value and not through a "First" member.
  EXPECT_EQ(fresh.TitYes(), u"1"_s);
  EXPECT_EQ(fresh.aShee(), u"АБВГ.123456.001"_s);
  EXPECT_EQ(fresh.aFile(), book.name());
  // What the list sheet does not hold comes back empty.
  EXPECT_EQ(fresh.aMass(), QString());
  EXPECT_EQ(fresh.aTdoc(), QString());
  EXPECT_EQ(fresh.aMate(), QString());
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(ListSheetFixture, TypedTextsAreStoredAndShownAsTyped) {
  MakeSpis();
  // A cell with "список" in the heading is what makes writing lay the heading formulas. Here the
  // tree link goes to F1 and the formulas start at G1, which is why G1 and H1 are checked below.
  SetTexts(doc, u"E1"_s, {u"список"_s});
  // Each text is one that a spreadsheet could change on entry: a leading "=" starts a formula,
  // quotes end a string inside one, and a leading apostrophe marks text and is dropped.
  const QString typed[] = {u"=СУММ(A1)"_s, u"Болт \"М6\""_s, u"=\"x\"&1"_s, u"'апостроф"_s};
  // The row is found by the sheet's name and not by the designation, so each pass overwrites row 2
  // although the designation differs every time.
  for (const QString& t : typed) {
    SCOPED_TRACE((t).toStdString());
    clsAttDoc ad;
    ad.aOboz(t);
    ad.aNaim(t);
    Write(ad, doc);
    EXPECT_EQ(SpisCell(2, u"Обозначение"_s).value(), xl::Value(t));
    EXPECT_FALSE(SpisCell(2, u"Обозначение"_s).hasFormula());
    EXPECT_EQ(Shown(doc.range(u"G1"_s)), t);  // designation formula cell of the heading
    EXPECT_EQ(Shown(doc.range(u"H1"_s)), t);
    clsAttDoc back;
    ASSERT_TRUE(Read(back, doc));
    EXPECT_EQ(back.aObozFirst(), t);
    EXPECT_EQ(back.aNaimFirst(), t);
  }
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(ListSheetFixture, TheHeadingShowsTheChangeNumberThroughItsFormula) {
  MakeSpis();
  SetTexts(doc, u"E1"_s, {u"список"_s});
  clsAttDoc ad = FullRecord();
  Write(ad, doc);
  // No "дерево" cell: the tree link goes right of "список", the formulas after it.
  EXPECT_EQ(doc.range(u"F1"_s).value(), xl::Value(u"дерево"_s));
  // The references are absolute R1C1 ones into the document's row: R2 is its list row, C3 the
  // designation, C4 the name and C18 the change number. The cells therefore follow the list sheet
  // without being written again.
  EXPECT_EQ(doc.range(u"G1"_s).formulaR1C1(), u"=список!R2C3"_s);
  EXPECT_EQ(doc.range(u"H1"_s).formulaR1C1(), u"=список!R2C4"_s);
  EXPECT_EQ(doc.range(u"I1"_s).formulaR1C1(), u"=CONCATENATE(\"Изм. \",список!R2C18)"_s);
  EXPECT_EQ(Shown(doc.range(u"I1"_s)), u"Изм. 2"_s);
  EXPECT_EQ(Shown(doc.range(u"G1"_s)), u"АБВГ.123456.001"_s);
  EXPECT_TRUE(doc.range(u"H1"_s).wrapText());
  // A new value in the row shows without another write.
  SpisCell(2, u"Изм"_s).setValueLiteral(u"3"_s);
  EXPECT_EQ(Shown(doc.range(u"I1"_s)), u"Изм. 3"_s);

  // With no change number the third heading cell gets plain text in place of the formula, since
  // CONCATENATE over an empty cell would show a bare "Изм. ". The old formula must be gone, not
  // just its value.
  ad.aIzme(QString());
  Write(ad, doc);
  EXPECT_EQ(doc.range(u"I1"_s).value(), xl::Value(u"Без изм."_s));
  EXPECT_FALSE(doc.range(u"I1"_s).hasFormula());
}

TEST_F(ListSheetFixture, InsertingAListRowAboveKeepsEveryStampShowingTheSameValues) {
  MakeSpis();
  clsAttDoc ad = FullRecord();
  Write(ad, doc);
  std::optional<xl::Worksheet> ws = doc;
  ostrim.AttribsRefFromSPIS(ad, ws);
  // These references serve as whole formulas. aProjRef is left out, as it comes without the
  // leading "=" and would land in the cell as text.
  const QString refs[] = {ad.aObozRef(), ad.aNaimRef(), ad.aIzmeRef(), ad.aDesiRef(), ad.aPageRef(),
                          ad.aLiteRef(), ad.aFirmRef(), ad.Post0Ref(), ad.ObozLURef()};
  for (int i = 0; i < int(std::size(refs)); ++i) doc.cells(10, i + 1).setFormulaR1C1(refs[i]);
  // The shown texts are taken before the insertion and compared by position afterwards, so the
  // test holds whatever form each value is displayed in.
  QStringList before;
  for (int i = 0; i < int(std::size(refs)); ++i) before << Shown(doc.cells(10, i + 1));
  EXPECT_EQ(before.at(0), u"АБВГ.123456.001"_s);
  EXPECT_EQ(before.at(4), u"3"_s);

  // The insertion pushes the document's row from 2 to 3, and the spreadsheet adjusts the formulas
  // that point to it: R2C3 becomes R3C3. Clearing leaves the new row 2 blank, without a key that
  // could match a worksheet.
  Spis().rows(2).insert();
  Spis().rows(2).clear();
  for (int i = 0; i < int(std::size(refs)); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(doc.cells(10, i + 1)), before.at(i));
  }
  EXPECT_EQ(doc.cells(10, 1).formulaR1C1(), u"=список!R3C3"_s);
  // And the row is found where it went.
  std::optional<xl::Range> cell = ListSheetTestAccess::SpisSheetCell(ostrim, ws);
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(cell->row(), 3);
}

TEST_F(ListSheetFixture, AMissingColumnIsAppendedAndTheRowWrittenWhole) {
  MakeSpis();
  // Deleting the column moves every later one a place to the left. Writing must add the lost
  // heading again and find the others by name; "ИнвНомПодл" is checked because a fixed column
  // number would now miss it.
  Spis().columns(27).deleteCells();  // "ИндЗак"
  clsAttDoc ad = FullRecord();
  Write(ad, doc);
  EXPECT_TRUE(messages->shown().isEmpty());
  EXPECT_EQ(SpisCell(2, u"ИндЗак"_s).value(), xl::Value(u"ЗАК-5"_s));
  EXPECT_EQ(SpisCell(2, u"ИнвНомПодл"_s).value(), xl::Value(u"1234"_s));
  EXPECT_FALSE(ad.aInpoModified());
}

TEST_F(ListSheetFixture, SheetNumbersAreNormalisedWhenRead) {
  MakeSpis();
  clsAttDoc ad;
  ad.aOboz(u"X"_s);
  Write(ad, doc);
  const struct Case {
    QString page, pags, wantPage, wantPags;
  } cases[] = {
      {QString(), QString(), u"1"_s, QString()},
      {u"3"_s, QString(), u"3"_s, u"3"_s},
      {u"2"_s, u"7"_s, u"2"_s, u"7"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.page + u"/"_s + c.pags).toStdString());
    SpisCell(2, u"НомЗаглЛиста"_s).setValueLiteral(c.page);
    SpisCell(2, u"КолЛистовДокумента"_s).setValueLiteral(c.pags);
    clsAttDoc back;
    bool events = true;
    std::optional<xl::Worksheet> ws = doc;
    ASSERT_TRUE(ostrim.AttribsFromSPIS(back, ws, nullptr, events));
    EXPECT_FALSE(events);
    EXPECT_EQ(back.aPageFirst(), c.wantPage);
    EXPECT_EQ(back.aPagsFirst(), c.wantPags);
    // Reading also changes the list sheet here: the cell's format is set to whole numbers, so a
    // read is not free of side effects.
    EXPECT_EQ(SpisCell(2, u"НомЗаглЛиста"_s).numberFormat(), u"0"_s);
  }
}

TEST_F(ListSheetFixture, ReadingLeavesTheRecordAloneWithoutARowOrOnTheListSheet) {
  MakeSpis();
  clsAttDoc ad;
  // The saved value acts as a marker: a read that returns false must not have emptied or replaced
  // it, neither for a sheet without a row nor for the list sheet itself.
  ad.aObozFirst(u"прежний"_s);
  EXPECT_FALSE(Read(ad, doc));
  EXPECT_EQ(ad.aObozFirst(), u"прежний"_s);
  EXPECT_FALSE(Read(ad, Spis()));
  EXPECT_EQ(ad.aObozFirst(), u"прежний"_s);
}

TEST_F(ListSheetFixture, ReferencesPointIntoTheRowAndTheLettersGetThreeParts) {
  MakeSpis();
  clsAttDoc ad;
  ad.aOboz(u"АБВГ.123456.001"_s);
  ad.aLit1(u"О"_s);
  Write(ad, doc);
  // The row of "АБВГ.000000.001" is inserted before that of "АБВГ.123456.001", so the document
  // moves from row 2 to row 3. References built from a remembered row number would point at the
  // wrong document.
  const xl::Worksheet extra = book.addWorksheet();
  extra.setName(u"АБВГ.000000.001"_s);
  clsAttDoc other;
  Write(other, extra);  // sorts before: the document's row moves to 3
  const struct Case {
    // Building the references also rewrites the letters cell so that it has two commas: "О"
    // becomes "О,," and "О,О1" becomes "О,О1,". A formula can then split it into three parts
    // without checking how many there are.
    QString cell, want;
  } letters[] = {
      {QString(), u",,"_s}, {u"О"_s, u"О,,"_s}, {u"О,О1"_s, u"О,О1,"_s}, {u"О,О1,А"_s, u"О,О1,А"_s}};
  for (const Case& c : letters) {
    SCOPED_TRACE((c.cell).toStdString());
    SpisCell(3, u"Лит"_s).setValueLiteral(c.cell);
    clsAttDoc refs;
    std::optional<xl::Worksheet> ws = doc;
    ostrim.AttribsRefFromSPIS(refs, ws);
    EXPECT_EQ(SpisCell(3, u"Лит"_s).value(), xl::Value(c.want));
    EXPECT_EQ(refs.aObozRef(), u"=список!R3C3"_s);
    // This one has no leading "=", unlike the others here, so it has to be completed before it can
    // serve as a cell's formula.
    EXPECT_EQ(refs.aProjRef(), u"список!R3C5"_s);
    EXPECT_EQ(refs.aIzmeRef(), u"=список!R3C18"_s);
    EXPECT_EQ(refs.aLiteRef(), u"=список!R3C22"_s);
    EXPECT_EQ(refs.aPageRef(), u"=список!R3C64"_s);
    EXPECT_EQ(refs.Postd5Ref(), u"=список!R3C63"_s);
    // The record was blank before the call, so the designation itself also comes from the list
    // row, together with the references.
    EXPECT_EQ(refs.aOboz(), u"АБВГ.123456.001"_s);
  }
}

TEST_F(ListSheetFixture, ReferencesWithoutAListSheetSetNothing) {
  clsAttDoc ad;
  std::optional<xl::Worksheet> ws = doc;
  ostrim.AttribsRefFromSPIS(ad, ws);
  EXPECT_EQ(ad.aObozRef(), QString());
  EXPECT_FALSE(book.findSheet(u"список"_s).has_value());
}

TEST(ListSheetText, LfBecomesCrLf) {
  const struct Case {
    QString in, out;
  } cases[] = {
      {u"a\nb"_s, u"a\r\nb"_s}, {u"a\r\nb"_s, u"a\r\nb"_s}, {u"a\r\nb\nc"_s, u"a\r\nb\r\nc"_s},
      {u"\nab"_s, u"\nab"_s},   {QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    EXPECT_EQ(clsOstrim::LfToCrLf(c.in), c.out);
  }
}

TEST_F(ListSheetFixture, FirstUseComesFromTheTreeOrFromOtherDocuments) {
  // At this point the workbook has neither list nor tree sheet. For a designation followed by
  // "СБ(2)" the answer is the designation in front of it.
  EXPECT_EQ(ostrim.WhereUsedObNa(app, u"АБВГ.123456.001 СБ(2)"_s), u"АБВГ.123456.001"_s);
  MakeSpis();
  const xl::Worksheet tree = *book.findSheet(u"дерево"_s);
  // The column in the tree gives the level: the part stands in C7 and its parent one column to the
  // left and higher up, in B3. The parent's whole text is the answer, and the "(1)" after the
  // designation asked for is ignored.
  tree.range(u"B3"_s).setValueLiteral(u"АБВГ.654321.002 Блок"_s);
  tree.range(u"C7"_s).setValueLiteral(u"АБВГ.123456.001 Корпус"_s);
  // The lookup is handed the application and a text but no sheet, and adding a worksheet may
  // change the active one, so the document is activated before each call.
  doc.activate();
  EXPECT_EQ(ostrim.WhereUsedObNa(app, u"АБВГ.123456.001(1)"_s), u"АБВГ.654321.002 Блок"_s);
  // An empty tree leaves the second source, the other documents of the workbook, to give the
  // answer.
  tree.cells().clear();

  // Another document lists the designation (blanks and case ignored).
  const xl::Worksheet spec = book.addWorksheet();
  spec.setName(u"АБВГ.300000.001"_s);
  SetTexts(spec, u"A1"_s, {u"Поз."_s, u"обозначение"_s, u"Наименование"_s});
  spec.range(u"B4"_s).setValueLiteral(u"абвг.123 456.001"_s);
  // The answer is put together from the list row of the document that contains the part,
  // designation and then name, so that document must have its row written before the lookup.
  clsAttDoc ad;
  ad.aOboz(u"АБВГ.300000.001"_s);
  ad.aNaim(u"Изделие"_s);
  Write(ad, spec);
  doc.activate();
  EXPECT_EQ(ostrim.WhereUsedObNa(app, u"АБВГ.123456.001"_s), u"АБВГ.300000.001 Изделие"_s);
  EXPECT_TRUE(messages->shown().isEmpty());
}

namespace {

// Catalogue services installed for one test.
class WithParser {
 public:
  // setCatalogueServices hands back the services that were installed before. They are kept so that
  // the destructor can restore them even when a failed ASSERT leaves the test early; otherwise
  // later tests would run with this parser.
  WithParser() : m_previous(Commun::setCatalogueServices(std::make_shared<ostrim_test::CodeParser>())) {}
  ~WithParser() { Commun::setCatalogueServices(m_previous); }

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previous;
};

}  // namespace

TEST_F(ListSheetFixture, HeadingFormulaCellsFollowTheLinkCells) {
  WithParser parser;
  MakeSpis();
  const struct Case {
    QString designation;
    QString spisCell, treeCell;  // where the heading's link cells stand ("" none)
    bool merged;
    QString first;     // the designation formula cell, "" for none
    QString treeLink;  // the cell that gets the tree link, "" for none
  } cases[] = {
      {u"АБВГ.123456.001"_s, u"E1"_s, u"F1"_s, false, u"G1"_s, u"F1"_s},
      {u"АБВГ.123456.001"_s, u"E1"_s, QString(), false, u"G1"_s, u"F1"_s},
      {u"АБВГ.123456.001ПЭ3"_s, u"E1"_s, QString(), false, u"F1"_s, QString()},
      {u"АБВГ.123456.001"_s, u"E2"_s, QString(), true, u"G2"_s, u"F2"_s},
      {u"АБВГ.123456.001"_s, QString(), QString(), false, QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.designation + u" "_s + c.spisCell + c.treeCell).toStdString());
    // The same worksheet serves all cases, so the previous formulas, merges and links must go
    // first; a link left over would spoil the count of zero expected for "ПЭ3".
    doc.cells().clear();
    if (!c.spisCell.isEmpty()) {
      doc.range(c.spisCell).setValueLiteral(u"список"_s);
      if (c.merged) {
        // Both the link cell and the one to its right are merged over two rows, E2:E3 and F2:F3.
        // The formula cells, which are not merged beforehand, have to come out with the same
        // height.
        doc.range(c.spisCell).resize(2, 1).merge();
        doc.range(c.spisCell).offset(0, 1).resize(2, 1).merge();
      }
    }
    if (!c.treeCell.isEmpty()) doc.range(c.treeCell).setValueLiteral(u"дерево"_s);
    clsAttDoc ad;
    ad.aOboz(c.designation);
    ad.aIzme(u"1"_s);
    Write(ad, doc);
    if (c.first.isEmpty()) {
      // The used range of an empty sheet is A1, so this shows that writing put nothing into a
      // heading without link cells.
      EXPECT_EQ(doc.usedRange().address(), u"$A$1"_s);
      continue;
    }
    const xl::Range first = doc.range(c.first);
    EXPECT_EQ(first.formulaR1C1(), u"=список!R2C3"_s);
    EXPECT_EQ(first.offset(0, 2).text().value_or(QString()), u"Изм. 1"_s);
    EXPECT_EQ(first.mergeCells().value_or(false), c.merged);
    if (c.merged) {
      EXPECT_EQ(first.mergeArea().rowsCount(), 2);
    }
    if (!c.treeLink.isEmpty()) {
      EXPECT_EQ(doc.range(c.treeLink).value(), xl::Value(u"дерево"_s));
      EXPECT_EQ(doc.range(c.treeLink).hyperlinks().count(), 1);
    } else {
      EXPECT_EQ(doc.hyperlinks().count(), 0);
    }
  }
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(ListSheetFixture, SheetNumbersAddUpAndTheNameCellIsSized) {
  MakeSpis();
  // Writing finds the name cell of the stamp through the defined name "DocName", so the test needs
  // only the name and not a whole stamp around M31.
  doc.names().add(u"DocName"_s, u"$M$31"_s, false);
  clsAttDoc ad = FullRecord();
  ad.aNaim(u"Корпус\r\nсварной\r\nбольшой"_s);
  std::optional<xl::Worksheet> ws = doc;
  ostrim.AttribsToSPIS(ws, ad, u"GOST type A"_s, false);
  EXPECT_DOUBLE_EQ(doc.range(u"M31"_s).font().size(), 16);  // three lines in "GOST type A"
  ostrim.AttribsRefFromSPIS(ad, ws);
  // The leading "=" is cut off to place the reference inside a larger formula. SUM skips text in
  // the cells it refers to, so the result 3 + 2 = 5 also proves that the sheet number is a real
  // number; as text it would give 2.
  doc.range(u"B40"_s).setFormula(u"=SUM("_s + ad.aPageRef().mid(1) + u",2)"_s);
  EXPECT_EQ(doc.range(u"B40"_s).text().value_or(QString()), u"5"_s);
}

TEST_F(ListSheetFixture, AListSheetWithRowsButNoKeyColumnIsReported) {
  MakeSpis();
  // Column B holds the key heading "Лист". Once it is renamed, rows cannot be matched to
  // worksheets, and since row 2 is in use the list sheet is not simply new: reading fails and
  // reports it once.
  Spis().range(u"B1"_s).setValueLiteral(u"Ключ"_s);
  Spis().range(u"A2"_s).setValueLiteral(u"x.xlsx"_s);
  clsAttDoc ad;
  EXPECT_FALSE(Read(ad, doc));
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_TRUE(messages->texts().at(0).startsWith(u"RowWithAttribs: "_s));
}

TEST_F(ListSheetFixture, NoTreeSheetBesideAListOfElements) {
  WithParser parser;
  xl::Workbook other = app.addWorkbook();
  other.sheets(1).setName(u"АБВГ.123456.001ПЭ3"_s);
  // The content keeps this sheet from being turned into the list sheet. The final count of 2 is
  // therefore this sheet and the added list sheet, with no tree between them.
  other.sheets(1).range(u"A1"_s).setValueLiteral(u"Поз."_s);
  bool events = false;
  ASSERT_TRUE(ostrim.FindSPISOK(other, QString(), false, events).has_value());
  EXPECT_FALSE(ListSheetTestAccess::SheetTreeGet(ostrim, other).has_value());
  EXPECT_EQ(other.sheetsCount(), 2);
}

TEST_F(ListSheetFixture, FirstUseOfAProductOfClassesSeventyOneToSeventySixNeedsTheProjectWorkbook) {
  // The workbook lies in no project folder: there is no specifications workbook to search.
  EXPECT_EQ(ostrim.WhereUsedObNa(app, u"АБВГ.712345.001 Болт"_s), QString());
  EXPECT_EQ(ostrim.WhereUsedObNa(std::nullopt, u"АБВГ.123456.001"_s), QString());
  EXPECT_TRUE(messages->shown().isEmpty());
}

// The lookup in the project's specifications workbook minimises the application's window while it
// reads it; the window comes back as it was, whether the lookup finds the first use or fails.
TEST_F(ListSheetFixture, FirstUseLookupInTheProjectWorkbookPutsTheWindowBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The specifications workbook is found by the folder's name: "ПРОЕКТ/ПРОЕКТ.xlsx". The workbook
  // under test is saved one level below, in "Чертежи", so that the lookup has a project folder to
  // derive it from.
  const QString project = dir.filePath(u"ПРОЕКТ"_s);
  ASSERT_TRUE(QDir().mkpath(project + u"/Чертежи"_s));
  const struct Case {
    const char* name;
    bool withSpis;  // the specifications workbook has its list sheet
    QString result;
    int messages;
  } cases[] = {
      {"found", true, u"АБВГ.300000.001 Изделие"_s, 0},
      {"the list sheet missing", false, QString(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected count applies to one case alone, so messages of the previous case must not be
    // carried over.
    messages->clear();
    {
      // A separate application builds the file and ends with this block, so the workbook is not
      // still open there when the lookup opens it, and it does not count among the workbooks of
      // app.
      xl::Application maker;
      const xl::Workbook specs = maker.addWorkbook();
      const xl::Worksheet spec = specs.sheets(1);
      spec.setName(u"АБВГ.300000.001"_s);
      SetTexts(spec, u"A1"_s, {u"Обозначение"_s, u"Наименование"_s});
      spec.range(u"A3"_s).setValueLiteral(u"АБВГ.712345.001 Болт"_s);
      if (c.withSpis) {
        const xl::Worksheet spis = specs.addWorksheet(std::nullopt, spec);
        spis.setName(u"список"_s);
        SetTexts(spis, u"A1"_s, {u"Лист"_s, u"Обозначение"_s, u"Наименование"_s});
        SetTexts(spis, u"A2"_s, {u"АБВГ.300000.001"_s, u"АБВГ.300000.001"_s, u"Изделие"_s});
      }
      // Both cases save under the same path, so the second replaces the first one's file with one
      // that has no list sheet.
      specs.saveAs(project + u"/ПРОЕКТ.xlsx"_s);
    }
    book.saveAs(project + u"/Чертежи/"_s + (c.withSpis ? u"a.xlsx"_s : u"b.xlsx"_s));
    // Maximized differs from the minimised state used during the lookup, so a window that was not
    // put back would be noticed, also on the path where the lookup fails.
    app.setWindowState(xl::XlWindowState::Maximized);
    EXPECT_EQ(ostrim.WhereUsedObNa(app, u"АБВГ.712345.001 Болт"_s), c.result);
    EXPECT_EQ(app.windowState(), xl::XlWindowState::Maximized);
    EXPECT_EQ(app.workbooksCount(), 1);  // the specifications workbook was closed again
    EXPECT_EQ(messages->shown().size(), c.messages);
  }
}
