// Bulk mode ends with every operation, also after a failure, and a failure is shown as the
// operation's name, two carriage returns and the description, never thrown to the caller.

#include "database/CacheTable.h"
#include "database/DocTypes.h"
#include "specification/tests/SpecFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class Failures : public SpecFixture {
 protected:
  void ExpectApplicationRestored() const {
    EXPECT_TRUE(app.screenUpdating());
    EXPECT_TRUE(app.enableEvents());
    EXPECT_EQ(app.calculation(), xl::XlCalculation::Automatic);
  }
};

CacheTable OneType() {
  CacheTable t(database::tdoc::kColumns, 1);
  t(database::tdoc::kCode, 0) = u"СБ"_s;
  t(database::tdoc::kTypeMultiLine, 0) = u"Сборочный чертеж"_s;
  return t;
}

TEST_F(Failures, BulkModeEndsWithEveryOperation) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  const CacheTable types = OneType();
  spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.301261.002 Вал"_s, QString());
  ExpectApplicationRestored();
  spec.StanPrchMateAdd(ws, ostrim, u"Материалы"_s, u"Лист"_s, u"1"_s, u"м2"_s);
  ExpectApplicationRestored();
  EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"А1"_s, types, 0, QString(), true));
  ExpectApplicationRestored();
  spec.DocumentDel(ws, ostrim, u"Детали"_s, u"АБВГ.301261.002"_s, QString());
  ExpectApplicationRestored();
  EXPECT_TRUE(spec.StanPrchMateDelete(ws, ostrim, u"Лист"_s));
  ExpectApplicationRestored();
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(Failures, ReportedUnderTheOperationsName) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  book.addWorksheet();
  ws.deleteSheet();  // every call on it fails now
  const CacheTable types = OneType();
  spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.301261.002 Вал"_s, QString());
  spec.StanPrchMateAdd(ws, ostrim, u"Материалы"_s, u"Лист"_s, u"1"_s, u"м2"_s);
  EXPECT_FALSE(spec.DocumentAdd(ws, ostrim, u"А1"_s, types, 0, QString(), true));
  spec.DocumentDel(ws, ostrim, u"Детали"_s, u"АБВГ.301261.002"_s, QString());
  EXPECT_FALSE(spec.StanPrchMateDelete(ws, ostrim, u"Лист"_s));
  bool inserted = true;
  EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Детали"_s, 5, 4, true, inserted), 0);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(spec.ObozBySheetName(ws), QString());
  ExpectApplicationRestored();

  const QStringList shown = messages->texts();
  const char* names[] = {"KomsSborDetaAdd\r\r", "StanPrchMateAdd:\r\r",    "DocumentDAdd\r\r",
                         "DocumentDel\r\r",     "StanPrchMateDelete:\r\r", "RowHeader\r\r"};
  ASSERT_EQ(shown.size(), int(std::size(names)));
  for (int i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(shown.at(i).startsWith(QString::fromUtf8(names[i])));
    EXPECT_GT(shown.at(i).size(), QString::fromUtf8(names[i]).size());  // the description follows
  }
}

TEST_F(Failures, SheetWithoutHeadingsIsLeftAlone) {
  const xl::Worksheet ws = book.sheets(1);
  ws.cells(1, 1).setValueLiteral(u"заметки"_s);
  spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.301261.002 Вал"_s, QString());
  EXPECT_FALSE(spec.DocumentAdd(ws, ostrim, u"А1"_s, OneType(), 0, QString(), true));
  EXPECT_EQ(ws.usedRange().address(false, false), u"A1"_s);
  // Adding an item needs a name column: the failure is shown.
  spec.StanPrchMateAdd(ws, ostrim, u"Материалы"_s, u"Лист"_s, QString(), QString());
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_TRUE(messages->texts().first().startsWith(u"StanPrchMateAdd:\r\r"_s));
  EXPECT_EQ(ws.usedRange().address(false, false), u"A1"_s);
  ExpectApplicationRestored();
}

}  // namespace
