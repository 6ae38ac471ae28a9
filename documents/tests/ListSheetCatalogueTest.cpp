// The list-sheet transfer over the catalogue of attributes: the headings of a new list sheet
// (typed out here, as the files of existing projects have them), every attribute the reader reads
// written and read back in the face its row names, and every reference on its own column.

#include <QSet>

#include "documents/listsheet/ListColumns.h"
#include "documents/tests/ListSheetFixture.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;
using attribs::Face;
using attribs::SpisRead;
using attribs::SpisRef;
using attribs::SpisWrite;
using listsheet::ListColumn;
using ostrim_test::ListSheetFixture;

namespace {

// The headings of the list sheet in the order of a new sheet; the last one is appended by the
// first scan.
const QString kHeadings[] = {
    u"Файл"_s,
    u"Лист"_s,
    u"Обозначение"_s,
    u"Наименование"_s,
    u"Проект"_s,
    u"ПервПримен"_s,
    u"Разраб"_s,
    u"Пров"_s,
    u"ДобПоле"_s,
    u"ДобФам"_s,
    u"Нконтр"_s,
    u"Утв"_s,
    u"ДатаР"_s,
    u"ДатаП"_s,
    u"ДатаД"_s,
    u"ДатаН"_s,
    u"ДатаУ"_s,
    u"Изм"_s,
    u"ЛистИ"_s,
    u"№ докум."_s,
    u"ДатаИ"_s,
    u"Лит"_s,
    u"Фирма"_s,
    u"СправНом"_s,
    u"УтвЛит"_s,
    u"УтвДок"_s,
    u"ИндЗак"_s,
    u"ИнвНомПодл"_s,
    u"ДатаИнвНомПодл"_s,
    u"ВзамИнвНом"_s,
    u"ИнвНомДубл"_s,
    u"ДатаИнвНомДубл"_s,
    u"ОбозначениеЛУ"_s,
    u"ДатаВремя"_s,
    u"ТитЛистДа"_s,
    u"ТитВедомство"_s,
    u"ТитКодОКП"_s,
    u"ТитСпецОтмет"_s,
    u"ТитГод"_s,
    u"ТитГриф0"_s,
    u"ТитГриф1"_s,
    u"ТитГриф2"_s,
    u"ТитГриф3"_s,
    u"ТитГриф4"_s,
    u"ТитГриф5"_s,
    u"ТитДолжн0"_s,
    u"ТитДолжн1"_s,
    u"ТитДолжн2"_s,
    u"ТитДолжн3"_s,
    u"ТитДолжн4"_s,
    u"ТитДолжн5"_s,
    u"ТитДолжнФам0"_s,
    u"ТитДолжнФам1"_s,
    u"ТитДолжнФам2"_s,
    u"ТитДолжнФам3"_s,
    u"ТитДолжнФам4"_s,
    u"ТитДолжнФам5"_s,
    u"ТитДолжнДата0"_s,
    u"ТитДолжнДата1"_s,
    u"ТитДолжнДата2"_s,
    u"ТитДолжнДата3"_s,
    u"ТитДолжнДата4"_s,
    u"ТитДолжнДата5"_s,
    u"НомЗаглЛиста"_s,
    u"КолЛистовДокумента"_s,
    u"НадГрафамиЗаказчика"_s,
};

// A value of its own for every read column, in the face the writer takes it from.
QString ValueFor(const ListColumn& col) {
  switch (col.facts.read) {
    case SpisRead::SheetNumber:
      return u"3"_s;
    case SpisRead::SheetCount:
      return u"12"_s;
    default:
      break;
  }
  switch (col.facts.write) {
    case SpisWrite::LfBreaks:
    case SpisWrite::NoCr:
      return col.heading + u"\r\nвторая строка"_s;  // a multi-line value
    default:
      return u"знач. "_s + col.heading;
  }
}

void Fill(clsAttDoc& ad, const ListColumn& col, const QString& value) {
  if (col.facts.write == SpisWrite::Letters) {  // the whole letter is assembled from its cells
    ad.aLit1(u"О"_s);
    ad.aLit2(u"О1"_s);
    return;
  }
  ad.setValue(*col.attribute, Face::Current, value);
}

}  // namespace

TEST(ListColumns, TheHeadingsOfANewListSheetAndTheirAliases) {
  ASSERT_EQ(listsheet::Columns().size(), std::size(kHeadings));
  for (const ListColumn& col : listsheet::Columns()) {
    SCOPED_TRACE(col.index);
    EXPECT_EQ(col.heading, kHeadings[col.index]);
    EXPECT_EQ(clsOstrim::SpisColumnNames()[col.index], kHeadings[col.index]);
  }
  const struct Alias {
    QString alias, heading;
  } aliases[] = {{u"Индекс"_s, u"Проект"_s}, {u"Разраб."_s, u"Разраб"_s},  {u"Н. контр."_s, u"Нконтр"_s},
                 {u"Изм."_s, u"Изм"_s},      {u"НомИзв"_s, u"№ докум."_s}, {u"Лит."_s, u"Лит"_s}};
  int withAlias = 0;
  for (const ListColumn& col : listsheet::Columns()) withAlias += col.alias.isEmpty() ? 0 : 1;
  EXPECT_EQ(withAlias, int(std::size(aliases)));
  for (const Alias& a : aliases) EXPECT_EQ(listsheet::IndexOf(a.alias), listsheet::IndexOf(a.heading));
  // What a scan appends to a list sheet that lacks it, in this order.
  QStringList appended;
  for (const ListColumn& col : listsheet::Columns())
    if (col.facts.appendedByScan) appended << col.heading;
  EXPECT_EQ(appended, QStringList({u"ОбозначениеЛУ"_s, u"НомЗаглЛиста"_s, u"КолЛистовДокумента"_s,
                                   u"НадГрафамиЗаказчика"_s}));
}

TEST_F(ListSheetFixture, ANewListSheetHasTheSixtyFiveHeadingsAndTheScanAddsTheLast) {
  MakeSpis();
  const xl::Worksheet spis = Spis();
  EXPECT_EQ(spis.usedRange().columnsCount(), 65);
  for (int c = 1; c <= 65; ++c) EXPECT_EQ(spis.cells(1, c).value(), xl::Value(kHeadings[c - 1])) << c;
  clsAttDoc ad;
  Read(ad, doc);  // the scan of the reader
  EXPECT_EQ(spis.cells(1, 66).value(), xl::Value(kHeadings[65]));
}

TEST_F(ListSheetFixture, EveryReadAttributeComesBackInTheFaceItsRowNames) {
  MakeSpis();
  clsAttDoc ad;
  for (const ListColumn* col : listsheet::ReadOrder()) Fill(ad, *col, ValueFor(*col));
  Write(ad, doc);
  ASSERT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u"|"_s).toStdString();
  // The columns nobody reads hold texts of their own.
  SpisCell(2, u"Файл"_s).setValueLiteral(u"другая книга.xlsx"_s);
  SpisCell(2, u"ДатаВремя"_s).setValueLiteral(u"01.01.2024 10:00"_s);

  clsAttDoc back;
  ASSERT_TRUE(Read(back, doc));
  for (const ListColumn* col : listsheet::ReadOrder()) {
    const Attribute attribute = *col->attribute;
    const QString value = ValueFor(*col);
    SCOPED_TRACE(col->heading.toStdString());
    switch (col->facts.read) {
      case SpisRead::AsRead:
      case SpisRead::Approval:  // stored as "Утвержден", LF and the value
      case SpisRead::SheetNumber:
      case SpisRead::SheetCount:
        EXPECT_EQ(back.value(attribute, Face::First), value);
        EXPECT_FALSE(back.isModified(attribute));
        break;
      case SpisRead::Current:  // whether there is a title page: the current value itself
        EXPECT_EQ(back.value(attribute, Face::Current), value);
        EXPECT_TRUE(back.value(attribute, Face::First).isEmpty());
        break;
      case SpisRead::Letters:  // the whole cell into the first letter cell
        EXPECT_EQ(back.aLit1First(), u"О,О1,"_s);
        EXPECT_EQ(back.value(attribute, Face::First), u"О,О1,"_s);
        break;
      case SpisRead::None:
        ADD_FAILURE() << "a read column that is not read";
    }
  }
  // The file and the worksheet come from the workbook, not from their cells.
  EXPECT_EQ(back.aFile(), book.name());
  EXPECT_EQ(back.aShee(), doc.name());
  EXPECT_EQ(SpisCell(2, u"Обозначение"_s).value(), xl::Value(ValueFor(listsheet::Columns()[2])));
}

TEST_F(ListSheetFixture, EveryReferenceLandsOnItsOwnColumn) {
  MakeSpis();
  clsAttDoc ad;
  for (const ListColumn* col : listsheet::ReadOrder()) Fill(ad, *col, ValueFor(*col));
  Write(ad, doc);
  clsAttDoc refs;
  std::optional<xl::Worksheet> ws = doc;
  ostrim.AttribsRefFromSPIS(refs, ws);

  QSet<QString> seen;
  int withReference = 0;
  for (const ListColumn* col : listsheet::ReadOrder()) {
    const Attribute attribute = *col->attribute;
    SCOPED_TRACE(col->heading.toStdString());
    const QString cell = u"список!R2C"_s + QString::number(ostrim.SpisColumn(col->heading));
    switch (col->facts.ref) {
      case SpisRef::InFormula:
        EXPECT_EQ(refs.value(attribute, Face::Ref), cell);
        break;
      case SpisRef::Key:
        EXPECT_EQ(refs.value(attribute, Face::Current), ValueFor(*col));
        [[fallthrough]];
      case SpisRef::Formula:
      case SpisRef::Letters:
        EXPECT_EQ(refs.value(attribute, Face::Ref), u"="_s + cell);
        break;
      case SpisRef::Flag:
        EXPECT_EQ(refs.value(attribute, Face::Current), ValueFor(*col));
        continue;
      case SpisRef::None:
        EXPECT_FALSE(attribs::Has(attribs::Row(attribute).faces, Face::Ref))
            << "an attribute with a reference and a column has none";
        continue;
    }
    ++withReference;
    seen.insert(refs.value(attribute, Face::Ref).remove(u'='));
  }
  EXPECT_EQ(seen.size(), withReference) << "two references share a column";
  EXPECT_EQ(withReference, 61);
}
