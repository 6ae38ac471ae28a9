// The class frame: construction, settings, list-sheet column names, state constants and the
// lookup of a visible running application.

#include "documents/tests/OstrimFixture.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

class OstrimFrame : public OstrimFixture {};

TEST_F(OstrimFrame, NewInstance) {
  clsOstrim o;
  EXPECT_EQ(o.VerticAlign(), 0);
  EXPECT_FLOAT_EQ(o.IcusAlignIndex(), 0.0f);  // left
  EXPECT_TRUE(o.IcusFontSize().isEmpty());
  EXPECT_FALSE(o.CurrentSheet().has_value());
  EXPECT_EQ(o.Func(), nullptr);
  EXPECT_EQ(o.Crc().Algorithm(), -1);  // CRC-32

  const auto& names = clsOstrim::SpisColumnNames();
  ASSERT_EQ(names.size(), 66u);
  EXPECT_EQ(names[0], u"Файл"_s);
  EXPECT_EQ(names[1], u"Лист"_s);
  EXPECT_EQ(names[19], u"№ докум."_s);
  EXPECT_EQ(names[33], u"ДатаВремя"_s);
  EXPECT_EQ(names[44], u"ТитГриф5"_s);
  EXPECT_EQ(names[51], u"ТитДолжнФам0"_s);
  EXPECT_EQ(names[63], u"НомЗаглЛиста"_s);
  EXPECT_EQ(names[64], u"КолЛистовДокумента"_s);
  EXPECT_EQ(names[65], u"НадГрафамиЗаказчика"_s);
  QSet<QString> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), 66);
}

TEST_F(OstrimFrame, SettingProperties) {
  clsOstrim o;
  o.VerticAlign(u"2"_s);
  EXPECT_EQ(o.VerticAlign(), 2);
  EXPECT_THROW(o.VerticAlign(u"вверх"_s), platform::Error);
  EXPECT_EQ(o.VerticAlign(), 2);
  try {
    o.VerticAlign(u""_s);
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), 13);
  }

  // The three choices as given; any other number as start-up takes a stored one: centre.
  const struct {
    const char16_t* text;
    float index;
  } aligns[] = {{u"1", 1}, {u"0", 0}, {u"2", 2}, {u"3", 2}, {u"-1", 2}, {u"1,5", 2}, {u"0", 0}};
  for (const auto& a : aligns) {
    o.IcusAlignIndex(QString::fromUtf16(a.text));
    EXPECT_FLOAT_EQ(o.IcusAlignIndex(), a.index) << QString::fromUtf16(a.text).toStdString();
  }
  EXPECT_THROW(o.IcusAlignIndex(u"x"_s), platform::Error);
  EXPECT_FLOAT_EQ(o.IcusAlignIndex(), 0.0f);

  o.IcusFontSize(u" 9 "_s);
  EXPECT_EQ(o.IcusFontSize(), u" 9 "_s);
}

TEST_F(OstrimFrame, StateConstants) {
  clsOstrim o;
  EXPECT_EQ(o.SPA_EDIT(), 1);
  EXPECT_EQ(o.SPA_FORM(), 2);
  EXPECT_EQ(o.SPB_EDIT(), 3);
  EXPECT_EQ(o.SPB_FORM(), 4);
  EXPECT_EQ(o.PE_EDIT_Z(), 5);
  EXPECT_EQ(o.PE_EDIT(), 6);
  EXPECT_EQ(o.PE_FORM(), 7);
  EXPECT_EQ(o.VSA_EDIT(), 8);
  EXPECT_EQ(o.VSA_FORM(), 9);
  EXPECT_EQ(o.VPA_EDIT(), 14);
  EXPECT_EQ(o.VPA_FORM(), 15);
  EXPECT_EQ(o.VE_EDIT(), 26);
  EXPECT_EQ(o.VE_FORM(), 27);
  EXPECT_EQ(o.OD_EDIT(), 34);
  EXPECT_EQ(o.OD_OFRM(), 35);
  EXPECT_EQ(o.CONTENTROWS_TITA3(), 22);
  EXPECT_EQ(o.CONTENTROWS_NEXTA3(), 28);
  EXPECT_EQ(o.OB_DOC(), u"Обозначение документа"_s);
  EXPECT_EQ(o.NA_DOC(), u"Наименование документа"_s);
  EXPECT_EQ(o.KO_DOC(), u"Кол.\nэкз.,\nшт."_s);
  EXPECT_EQ(DocumentState::PT_EP_TP_EDIT, 20);
  EXPECT_EQ(DocumentState::CHU1_FORM, 41);
  EXPECT_EQ(DocumentState::D27_FORM, 45);
  EXPECT_EQ(DocumentState::INV_BOOK_LINED, 47);
}

TEST_F(OstrimFrame, VisibleRunningApplication) {
  clsOstrim o;
  // Nothing running: empty, nothing quit.
  EXPECT_FALSE(o.GetVisibleObjectExcel().has_value());

  // An invisible one offered first is told to quit; the visible one is returned.
  xl::Application hidden, shown;
  hidden.setVisible(false);
  QStringList quit;
  RunningExcel::Register(hidden, [&] { quit << u"hidden"_s; });
  RunningExcel::Register(shown, [&] { quit << u"shown"_s; });
  auto found = o.GetVisibleObjectExcel();
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(*found == shown);
  EXPECT_EQ(quit, QStringList{u"hidden"_s});

  // Only invisible ones: each is told to quit, the result is empty.
  RunningExcel::Clear();
  quit.clear();
  xl::Application a, b;
  a.setVisible(false);
  b.setVisible(false);
  RunningExcel::Register(a, [&] { quit << u"a"_s; });
  RunningExcel::Register(b, [&] { quit << u"b"_s; });
  EXPECT_FALSE(o.GetVisibleObjectExcel().has_value());
  EXPECT_EQ(quit, (QStringList{u"a"_s, u"b"_s}));

  // One that stays registered after it was told to quit: the lookup still ends.
  RunningExcel::Clear();
  xl::Application stubborn;
  stubborn.setVisible(false);
  int told = 0;
  std::function<void()> again;
  again = [&] {
    ++told;
    RunningExcel::Register(stubborn, again);
  };
  RunningExcel::Register(stubborn, again);
  EXPECT_FALSE(o.GetVisibleObjectExcel().has_value());
  EXPECT_GE(told, 1);
  EXPECT_LE(told, 10);
}

}  // namespace
