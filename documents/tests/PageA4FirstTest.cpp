// The first sheet of a formed A4 document on a small data-entry worksheet.

#include "documents/tests/PageBuildersFixture.h"
#include "platform/spreadsheet/Hyperlinks.h"
#include "platform/spreadsheet/Names.h"
#include "platform/spreadsheet/Workbook.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {
namespace {

TEST_F(PageBuildersFixture, FirstSheetRowsAreInsertedUnderTheFirstContentRows) {
  const clsAttDoc ad = Linked(Record());
  A::PageA4First(ostrim, doc, &ad, u"Спецификация"_s, true, u"Arial"_s);
  ASSERT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u"|"_s).toStdString();

  EXPECT_EQ(Text(u"C23"_s), u"строка 22"_s);
  EXPECT_EQ(Text(u"C37"_s), u"строка 23"_s);
  EXPECT_EQ(Text(u"C38"_s), u"строка 24"_s);
  const struct Case {
    int row;
    double height;
  } heights[] = {{23, 26},   {24, 34},   {25, 14},   {26, 30}, {27, 24.5},
                 {28, 14.9}, {32, 14.9}, {36, 14.9}, {37, 26}};
  for (const Case& c : heights) {
    SCOPED_TRACE(c.row);
    EXPECT_DOUBLE_EQ(doc.rows(c.row).rowHeight(), c.height);
  }
  const QString merged[] = {
      u"C24:L24"_s, u"C25:L27"_s, u"M24:Z24"_s, u"M25:N26"_s, u"O25:R26"_s, u"S25:Z26"_s, u"M27:Z27"_s,
      u"M28:Z30"_s, u"M31:R35"_s, u"D28:E28"_s, u"D30:E30"_s, u"C31:E31"_s, u"C35:E35"_s, u"F28:H28"_s,
      u"I35:J35"_s, u"K29:L29"_s, u"S31:U31"_s, u"V31:X31"_s, u"Y31:Z31"_s, u"V32:X32"_s, u"Y32:Z32"_s,
      u"S33:Z35"_s, u"M36:R36"_s, u"S36:Z36"_s, u"A1:A6"_s,   u"B1:B6"_s,   u"A7:A13"_s,  u"B7:B13"_s,
      u"A14:B15"_s, u"A16:A19"_s, u"B20:B22"_s, u"A23:A25"_s, u"B26:B30"_s, u"A31:A35"_s, u"B31:B35"_s};
  for (const QString& m : merged) {
    SCOPED_TRACE(m.toStdString());
    EXPECT_EQ(MergeOf(m.section(u':', 0, 0)), m);
  }
  EXPECT_EQ(MergeOf(u"C28"_s), u"C28"_s);
  EXPECT_EQ(MergeOf(u"S32"_s), u"S32"_s);
  EXPECT_EQ(MergeOf(u"F31"_s), u"F31:H31"_s);  // a short surname keeps its signature cell
}

TEST_F(PageBuildersFixture, FirstSheetValueCellsAreFormulasIntoTheListRow) {
  const clsAttDoc ad = Linked(Record());
  A::PageA4First(ostrim, doc, &ad, u"Спецификация"_s, true, u"Arial"_s);

  const struct Case {
    QString cell, member, shows;
  } cases[] = {
      {u"M28"_s, u"aOboz"_s, u"АБВГ.123456.001"_s},
      {u"C29"_s, u"aIzme"_s, u"2"_s},
      {u"D29"_s, u"aIzml"_s, u"3"_s},
      {u"F29"_s, u"aNdoc"_s, u"АБВГ.15-24"_s},
      {u"F31"_s, u"aDesi"_s, u"Иванов"_s},
      {u"C33"_s, u"aAddb"_s, u"Т. контр."_s},
      {u"F35"_s, u"aAppr"_s, u"Кузнецов"_s},
      {u"S33"_s, u"aFirm"_s, u"ООО Ромашка"_s},
      {u"M24"_s, u"aAtop"_s, u"Над графами"_s},
      {u"O25"_s, u"aAlit"_s, u"Утв. лит."_s},
      {u"S25"_s, u"aAdoc"_s, u"Утв. док."_s},
      {u"M27"_s, u"aIcus"_s, u"ЗАК-5"_s},
      {u"B7"_s, u"aSpra"_s, u"СП-1"_s},
      {u"B16"_s, u"aIndd"_s, u"07.02.24"_s},
      {u"B20"_s, u"aIndu"_s, u"77"_s},
      {u"B23"_s, u"aInvz"_s, u"1200"_s},
      {u"B26"_s, u"aInpd"_s, u"06.02.24"_s},
      {u"B31"_s, u"aInpo"_s, u"1234"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.toStdString());
    EXPECT_EQ(Formula(c.cell), ad.GetByName(c.member + u"Ref"_s).toString());
    EXPECT_EQ(Text(c.cell), c.shows);
  }
  EXPECT_EQ(Text(u"S32"_s), u"О"_s);
  EXPECT_TRUE(doc.range(u"S32"_s).hasFormula());
  // The name follows the list, the type is a constant after a line feed.
  EXPECT_EQ(Formula(u"M31"_s), ad.aNaimRef() + u"&\"\nСпецификация\""_s);
  EXPECT_EQ(Text(u"M31"_s), u"Корпус\nсварной\nСпецификация"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"M31"_s).font().size(), 13);
  EXPECT_EQ(Formula(u"B1"_s),
            u"=CONCATENATE("_s + ad.aPervRef().mid(1) + u",\"     \","_s + ad.aProjRef() + u")"_s);
  EXPECT_EQ(Text(u"B1"_s), u"АБВГ.654321.002     ПР-7"_s);

  // A later edit of the list shows on the sheet.
  SpisCell(2, u"Обозначение"_s).setValueLiteral(u"АБВГ.999999.001"_s);
  SpisCell(2, u"Разраб"_s).setValueLiteral(u"Орлов"_s);
  EXPECT_EQ(Text(u"M28"_s), u"АБВГ.999999.001"_s);
  EXPECT_EQ(Text(u"F31"_s), u"Орлов"_s);

  const std::optional<xl::Name> name = doc.names().find(u"DocName"_s);
  ASSERT_TRUE(name.has_value());
  EXPECT_TRUE(name->refersTo().contains(u"$M$31:$R$35"_s));
}

TEST_F(PageBuildersFixture, FirstSheetCaptionsAndFormats) {
  clsAttDoc withTitle = Record();
  withTitle.TitYes(u"1"_s);
  const clsAttDoc ad = Linked(withTitle);
  A::PageA4First(ostrim, doc, &ad, QString(), true, u"GOST type A"_s);
  const struct Case {
    QString cell, text;
  } captions[] = {
      {u"C30"_s, u"Изм."_s},         {u"D30"_s, u"Лист"_s},         {u"F30"_s, u"№ докум."_s},
      {u"I30"_s, u"Подп."_s},        {u"K30"_s, u"Дата"_s},         {u"C31"_s, u"Разраб."_s},
      {u"C32"_s, u"Пров."_s},        {u"C34"_s, u"Н. контр."_s},    {u"C35"_s, u"Утв."_s},
      {u"S31"_s, u"Лит."_s},         {u"V31"_s, u"Лист"_s},         {u"Y31"_s, u"Листов"_s},
      {u"M36"_s, u"Копировал"_s},    {u"S36"_s, u"Формат А4"_s},    {u"A1"_s, u"Перв. примен."_s},
      {u"A7"_s, u"Справ. №"_s},      {u"A16"_s, u"Подп. и дата"_s}, {u"A20"_s, u"Инв. № дубл."_s},
      {u"A23"_s, u"Взам. инв. №"_s}, {u"A26"_s, u"Подп. и дата"_s}, {u"A31"_s, u"Инв. № подл."_s},
  };
  for (const Case& c : captions) {
    SCOPED_TRACE(c.cell.toStdString());
    EXPECT_EQ(Text(c.cell), c.text);
  }
  // Sizes for "GOST type A".
  const struct Size {
    QString cell;
    double points;
  } sizes[] = {{u"M28"_s, 22}, {u"C25"_s, 14}, {u"M24"_s, 16}, {u"M27"_s, 22},
               {u"S33"_s, 14}, {u"K29"_s, 12}, {u"C30"_s, 11}, {u"K31"_s, 12},
               {u"B1"_s, 14},  {u"B31"_s, 14}, {u"C31"_s, 12}, {u"M31"_s, 18}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.cell.toStdString());
    EXPECT_DOUBLE_EQ(doc.range(s.cell).font().size(), s.points);
  }
  EXPECT_EQ(Text(u"M31"_s), u"Корпус\nсварной"_s);  // no type: the name alone
  EXPECT_EQ(Formula(u"M31"_s), ad.aNaimRef());
  EXPECT_EQ(doc.range(u"K31"_s).numberFormat(), u"DD.MM.YY"_s);
  EXPECT_TRUE(doc.range(u"K31"_s).shrinkToFit());
  EXPECT_EQ(doc.range(u"C25"_s).horizontalAlignment(), xl::XlHAlign::Left);
  EXPECT_EQ(doc.range(u"C25"_s).indentLevel(), 2);
  EXPECT_EQ(doc.range(u"S36"_s).horizontalAlignment(), xl::XlHAlign::Right);
  EXPECT_EQ(doc.range(u"M36"_s).horizontalAlignment(), xl::XlHAlign::Left);
  EXPECT_EQ(doc.range(u"B7"_s).verticalAlignment(), xl::XlVAlign::Bottom);
  EXPECT_EQ(doc.range(u"A31"_s).verticalAlignment(), xl::XlVAlign::Bottom);
  EXPECT_EQ(doc.range(u"A24"_s).font().name(), u"GOST type A"_s);
  // The document has a title page: the approval mark is written, but white.
  EXPECT_EQ(doc.range(u"C25"_s).font().themeColor(), int(xl::XlThemeColor::Dark1));
  // No borders of its own.
  EXPECT_EQ(doc.range(u"C28:Z35"_s).borders().lineStyle(), xl::XlLineStyle::None);
}

TEST_F(PageBuildersFixture, FirstSheetWithoutARecordHasItsLayoutAndNoValue) {
  A::PageA4First(ostrim, doc, nullptr, u"Спецификация"_s, true, u"Arial"_s);
  EXPECT_TRUE(messages->shown().isEmpty());
  EXPECT_EQ(Text(u"C31"_s), u"Разраб."_s);
  EXPECT_EQ(Text(u"C33"_s), QString());
  EXPECT_EQ(Text(u"C30"_s), u"Изм."_s);
  for (const QString& cell :
       {u"M28"_s, u"M31"_s, u"B1"_s, u"F31"_s, u"S32"_s, u"S33"_s, u"C25"_s, u"B31"_s}) {
    SCOPED_TRACE(cell.toStdString());
    EXPECT_TRUE(doc.range(cell).value().isEmpty());
  }
  EXPECT_DOUBLE_EQ(doc.range(u"M31"_s).font().size(), 8);
  EXPECT_EQ(doc.hyperlinks().count(), 0);
  EXPECT_TRUE(doc.names().find(u"DocName"_s).has_value());
  EXPECT_EQ(MergeOf(u"M28"_s), u"M28:Z30"_s);
}

TEST_F(PageBuildersFixture, FirstSheetWithoutAListRowWritesTypedTextsLiterally) {
  clsAttDoc ad = Record();
  ad.aOboz(u"=2+2"_s);
  ad.aNaim(u"\"Пуск\" и =A1"_s);
  ad.aDesi(u"=HYPERLINK(\"x\")"_s);
  ad.aAtop(u"'цитата'"_s);
  ad.aPerv(u"=1"_s);
  ad.aProj(QString());
  ad.TitYes(QString());
  A::PageA4First(ostrim, doc, &ad, u"Ведомость \"А\""_s, true, u"Arial"_s);
  ASSERT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u"|"_s).toStdString();
  const struct Case {
    QString cell, value;
  } cases[] = {
      {u"M28"_s, u"=2+2"_s},
      {u"M31"_s, u"\"Пуск\" и =A1\nВедомость \"А\""_s},
      {u"F31"_s, u"=HYPERLINK(\"x\")"_s},
      {u"M24"_s, u"'цитата'"_s},
      {u"B1"_s, u"=1"_s},
      {u"C29"_s, u"2"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.toStdString());
    EXPECT_FALSE(doc.range(c.cell).hasFormula());
    EXPECT_EQ(Text(c.cell), c.value);
  }
  EXPECT_EQ(doc.range(u"C25"_s).font().colorIndex(), int(xl::XlColorIndex::Automatic));
}

TEST_F(PageBuildersFixture, FirstSheetNameTypeWithAQuoteStaysAConstant) {
  const clsAttDoc ad = Linked(Record());
  A::PageA4First(ostrim, doc, &ad, u"Ведомость \"А\"\n=B2"_s, true, u"Arial"_s);
  EXPECT_EQ(Text(u"M31"_s), u"Корпус\nсварной\nВедомость \"А\"\n=B2"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"M31"_s).font().size(), 13);  // three line feeds
}

TEST_F(PageBuildersFixture, FirstSheetInventoryTypeGetsItsNumber) {
  Commun::setCatalogueServices(std::make_shared<CodeParser>());
  const struct Case {
    QString oboz, type, shows;
  } cases[] = {
      {u"АБВГ.123456.001ОП"_s, u"Опись документов"_s, u"Опись документов № 1"_s},
      {u"АБВГ.123456.001ОП.2"_s, u"Опись документов"_s, u"Опись документов № 2"_s},
      {u"АБВГ.123456.001ОП"_s, u"Опись"_s, u"Опись"_s},
      {u"АБВГ.123456.001ОП"_s, u"Опись № 4"_s, u"Опись № 4"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString());
    const xl::Worksheet ws = book.addWorksheet();
    clsAttDoc ad;
    ad.aOboz(c.oboz);
    ad.aNaim(u"Изделие"_s);
    A::PageA4First(ostrim, ws, &ad, c.type, true, u"Arial"_s);
    EXPECT_EQ(ws.range(u"M31"_s).text().value_or(QString()), u"Изделие\n"_s + c.shows);
  }
  Commun::setCatalogueServices(nullptr);
}

TEST_F(PageBuildersFixture, FirstSheetLongSurnamesShrinkAndTakeTheSignatureCell) {
  const struct Case {
    int length;
    double points;
    QString merge;
  } cases[] = {{10, 10, u"F31:H31"_s}, {11, 10, u"F31:H31"_s}, {12, 10, u"F31:H31"_s},
               {13, 8, u"F31:H31"_s},  {14, 8, u"F31:H31"_s},  {15, 8, u"F31:J31"_s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const xl::Worksheet ws = book.addWorksheet();
    clsAttDoc ad;
    ad.aDesi(QString(c.length, u'Ж'));
    A::PageA4First(ostrim, ws, &ad, QString(), true, u"Arial"_s);
    EXPECT_DOUBLE_EQ(ws.range(u"F31"_s).font().size(), c.points);
    EXPECT_EQ(ws.range(u"F31"_s).mergeArea().address(false, false), c.merge);
  }
}

TEST_F(PageBuildersFixture, FirstSheetCustomerIndexSettingsAndHiddenSideFields) {
  clsAttDoc ad = Record();
  ostrim.IcusFontSize(u"16"_s);
  ostrim.IcusAlignIndex(u"1"_s);
  A::PageA4First(ostrim, doc, &ad, QString(), false, u"GOST type A"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"M27"_s).font().size(), 16);
  EXPECT_EQ(doc.range(u"M27"_s).horizontalAlignment(), xl::XlHAlign::Right);
  EXPECT_EQ(doc.range(u"A24:B35"_s).font().color(), 0xFFFFFF);
  EXPECT_EQ(doc.range(u"C24"_s).font().color(), 0);

  // The setting's index of the alignment choices; "0" is what a fresh installation stores.
  const struct {
    const char16_t* index;
    xl::XlHAlign align;
  } aligns[] = {{u"0", xl::XlHAlign::Left}, {u"1", xl::XlHAlign::Right}, {u"2", xl::XlHAlign::Center}};
  for (const auto& a : aligns) {
    const xl::Worksheet sheet = book.addWorksheet();
    ostrim.IcusAlignIndex(QString::fromUtf16(a.index));
    A::PageA4First(ostrim, sheet, &ad, QString(), true, u"Arial"_s);
    EXPECT_EQ(sheet.range(u"M27"_s).horizontalAlignment(), a.align) << QString::fromUtf16(a.index).toStdString();
    EXPECT_TRUE(messages->shown().empty());
  }

  // A document class just made aligns left; an index outside the choices centres, a size the
  // spreadsheet does not take gives the font's size, and the first sheet is laid to its end.
  const struct {
    const char* what;
    const char16_t* index;  // none: the class as made
    const char16_t* size;
    xl::XlHAlign align;
    double points;
  } odd[] = {
      {"as made", nullptr, u"", xl::XlHAlign::Left, 18},
      {"index 4", u"4", u"", xl::XlHAlign::Center, 18},
      {"index -1, size 500", u"-1", u"500", xl::XlHAlign::Center, 18},
      {"size no number", u"1", u"крупный", xl::XlHAlign::Right, 18},
  };
  for (const auto& c : odd) {
    SCOPED_TRACE(c.what);
    clsOstrim fresh;
    if (c.index) fresh.IcusAlignIndex(QString::fromUtf16(c.index));
    fresh.IcusFontSize(QString::fromUtf16(c.size));
    const xl::Worksheet ws = book.addWorksheet();
    A::PageA4First(fresh, ws, &ad, QString(), true, u"Arial"_s);
    EXPECT_EQ(ws.range(u"M27"_s).horizontalAlignment(), c.align);
    EXPECT_DOUBLE_EQ(ws.range(u"M27"_s).font().size(), c.points);
    EXPECT_EQ(ws.range(u"S36"_s).text(), u"Формат А4"_s);  // laid to its end
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().join(u"|"_s).toStdString();
  }
}

TEST_F(PageBuildersFixture, FirstSheetEnglishCaptions) {
  frame::settings.LanguageSpec = u"1"_s;
  A::PageA4First(ostrim, doc, nullptr, QString(), true, u"Arial"_s);
  EXPECT_EQ(Text(u"A23"_s), u"Insted inv. №"_s);
  EXPECT_EQ(Text(u"C31"_s), u"Designed"_s);
  EXPECT_EQ(Text(u"S36"_s), u"Size A4"_s);
  EXPECT_EQ(Text(u"Y31"_s), u"Pages"_s);
}

TEST_F(PageBuildersFixture, FirstUseLinksToTheFirstMatchingOtherWorksheet) {
  const xl::Worksheet one = book.addWorksheet(std::nullopt, doc);
  one.setName(u"АБВГ.654321.002(1)"_s);
  const xl::Worksheet sb = book.addWorksheet(std::nullopt, one);
  sb.setName(u"АБВГ.654321.002СБ"_s);
  clsAttDoc noProject = Record();
  noProject.aProj(QString());
  const clsAttDoc ad = Linked(noProject);
  A::PageA4First(ostrim, doc, &ad, QString(), true, u"Arial"_s);
  ASSERT_EQ(doc.hyperlinks().count(), 1);
  EXPECT_EQ(doc.hyperlinks().item(1).subAddress(), u"'АБВГ.654321.002(1)'!A1"_s);
  EXPECT_TRUE(doc.range(u"B1"_s).hasFormula());  // the first use still follows the list

  // Both list cells empty: five blanks, no link.
  const xl::Worksheet other = book.addWorksheet();
  other.setName(u"АБВГ.123456.002"_s);
  clsAttDoc empty = Record();
  empty.aPerv(QString());
  empty.aProj(QString());
  Write(empty, other);
  std::optional<xl::Worksheet> ws = other;
  ostrim.AttribsRefFromSPIS(empty, ws);
  A::PageA4First(ostrim, other, &empty, QString(), true, u"Arial"_s);
  EXPECT_TRUE(other.range(u"B1"_s).hasFormula());
  EXPECT_EQ(other.range(u"B1"_s).text().value_or(QString()), u"     "_s);
  EXPECT_EQ(other.hyperlinks().count(), 0);
}

}  // namespace
}  // namespace ostrim_test
