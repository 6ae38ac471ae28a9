// The title-block window's signature rows (names against the employee list, date colours, the
// renew and PDF boxes and what they store) and its inventory, approval, customer-index,
// material and product-list fields, with the clock set to 1 December 2024.

#include <QCheckBox>

#include "frame/CommunText.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Date.h"
#include "platform/db/Connection.h"
#include "specification/InventoryBook.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/title/FieldMarking.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;
using windows::Control;
using windows::Event;

// Colour values keep red in the low byte, so 0x0000FF is red, not blue.
constexpr qint32 kSignatureBlue = Commun::kDiffersColor;
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kMagenta = 0xFF00FF;

// Each test gets the title-block window over a specification, with the clock fixed so that "today"
// reads 01.12.24. Two ways of filling a field are used: setText prepares a state, while userText
// stands for typing. setText is not silent either, since the colour tests rely on it to recolour a
// field, so the order of the preparing lines matters.
class SignatureRows : public TitleInputFixture {
 protected:
  void SetUp() override {
    // Fixed before the base set-up and before the window is shown, so a date taken by either is
    // already the test's date.
    vb::SetClock([] { return QDateTime(QDate(2024, 12, 1), QTime(10, 0)); });
    TitleInputFixture::SetUp();
    MakeDatabase(false);
    ShowSpecification(false, false);
  }
  // The base goes first, still under the fixed clock. The edition flag is global and is reset here
  // as well as in the test that sets it, because a failed ASSERT there would return early and
  // leave it on for the next test.
  void TearDown() override {
    TitleInputFixture::TearDown();
    frame::gEditionMorvad = false;
    vb::SetClock({});
  }
  // The fallback text is none of the values the tests store, so a missing key can't pass for an
  // empty or "0" one.
  static QString Stored(const QString& key) { return frame::ReadStoreText(key, u"(none)"_s); }
  // The developer's box at a state without its click.
  void DeveloperBox(int state) {
    // Box and setting are set as a pair, because a click counts on from the setting and not from
    // what the box shows. The settings store is left alone; a test that needs it written does so
    // itself.
    C(u"chkDesd"_s).adoptValue(state);
    frame::settings.RenewDesiDate = QString::number(state);
  }
  // Reads through a connection of its own, so it sees what the window has really committed to the
  // file. The value comes back as text, which is why a count is compared with "0".
  QString DbValue(const QString& sql) const {
    platform::db::Connection c;
    c.open(ProgramFolder() + u"/BAZA.sqlite"_s);
    return c.scalar(sql).toString();
  }
};

// In states 1 and 2 a typed name brings today's date and an emptied name takes the date away. In
// state 0 emptying the name leaves the old date standing.
TEST_F(SignatureRows, TheDeveloperDateFollowsTheNameByTheBoxsState) {
  for (int state : {2, 1}) {
    SCOPED_TRACE(state);
    DeveloperBox(state);
    // The name is emptied before the old date goes in; the other way round, the change of name
    // could clear the date just prepared.
    C(u"txtDesi"_s).setText(QString());
    C(u"txtDesd"_s).setText(u"15.03.2020"_s);
    C(u"txtDesi"_s).userText(u"Петров"_s);
    EXPECT_EQ(C(u"txtDesd"_s).text(), u"01.12.24"_s);
    C(u"txtDesi"_s).userText(QString());
    EXPECT_TRUE(C(u"txtDesd"_s).text().isEmpty());
  }
  DeveloperBox(0);
  C(u"txtDesi"_s).setText(u"Петров"_s);
  C(u"txtDesd"_s).setText(u"15.03.2020"_s);
  C(u"txtDesi"_s).userText(QString());
  EXPECT_EQ(C(u"txtDesd"_s).text(), u"15.03.2020"_s);
}

TEST_F(SignatureRows, TheRenewBoxAdvancesFromItsStoredStateAndStoresIt) {
  const QString key = frame::keyOf(frame::settings.RenewDesiDate);
  // Blank name: the box stays 0, nothing stored, the date kept.
  C(u"txtDesi"_s).setText(QString());
  frame::WriteStoreText(key, u"1"_s);
  DeveloperBox(0);
  // The helper has just set this to "0". Back at "1" it agrees with the store, so a click that
  // overlooked the blank name would move on to 2 and be noticed.
  frame::settings.RenewDesiDate = u"1"_s;
  C(u"txtDesd"_s).setText(u"15.03.2020"_s);
  C(u"chkDesd"_s).userClick();
  EXPECT_EQ(C(u"chkDesd"_s).value(), 0);
  EXPECT_EQ(Stored(key), u"1"_s);
  EXPECT_EQ(frame::settings.RenewDesiDate, u"1"_s);
  EXPECT_EQ(C(u"txtDesd"_s).text(), u"15.03.2020"_s);

  // Stored "2" with a name: 0, date and attribute emptied, "0" stored.
  C(u"txtDesi"_s).setText(u"Петров"_s);
  frame::WriteStoreText(key, u"2"_s);
  DeveloperBox(2);
  C(u"txtDesd"_s).setText(u"15.03.2020"_s);
  // The field and the document's attribute are filled separately, so that the click is seen to
  // empty both.
  frame::gAttDoc->setValue(attribs::Attribute::Desd, attribs::Face::Current, u"15.03.2020"_s);
  // The states run 0, 1, 2 and back to 0; this click makes the last step, the one that removes the
  // date.
  C(u"chkDesd"_s).userClick();
  EXPECT_EQ(C(u"chkDesd"_s).value(), 0);
  EXPECT_TRUE(C(u"txtDesd"_s).text().isEmpty());
  EXPECT_TRUE(frame::gAttDoc->value(attribs::Attribute::Desd, attribs::Face::Current).isEmpty());
  EXPECT_EQ(Stored(key), u"0"_s);

  // Two real clicks from "0": 1 (today's date), then 2; "2" stored.
  W<QCheckBox>(u"chkDesd"_s)->click();
  EXPECT_EQ(C(u"chkDesd"_s).value(), 1);
  EXPECT_EQ(W<QCheckBox>(u"chkDesd"_s)->checkState(), Qt::Checked);
  EXPECT_EQ(C(u"txtDesd"_s).text(), u"01.12.24"_s);
  W<QCheckBox>(u"chkDesd"_s)->click();
  EXPECT_EQ(C(u"chkDesd"_s).value(), 2);
  // The box's value can't be cast to Qt's check state: here 1 is checked and 2 is partially
  // checked, while Qt numbers partially checked 1 and checked 2.
  EXPECT_EQ(W<QCheckBox>(u"chkDesd"_s)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(Stored(key), u"2"_s);

  // The PDF box's flag holds for the run.
  W<QCheckBox>(u"chkDesdPdf"_s)->click();
  EXPECT_TRUE(frame::settings.DesdToPdf);
  EXPECT_EQ(Stored(frame::keyOf(frame::settings.DesdToPdf)), u"1"_s);

  // Default-text mode: the state advances and is stored, date and attribute stay.
  C(u"mnuSettDefu"_s).setValue(1);
  C(u"txtDesi"_s).setText(u"Петров"_s);
  C(u"txtDesd"_s).setText(u"15.03.2020"_s);
  frame::gAttDoc->setValue(attribs::Attribute::Desd, attribs::Face::Current, u"15.03.2020"_s);
  // The state is still "2" from the clicks above, so this is again the step to 0 that emptied the
  // date and the attribute before. In this mode it must leave both.
  C(u"chkDesd"_s).userClick();
  EXPECT_EQ(C(u"chkDesd"_s).value(), 0);
  EXPECT_EQ(Stored(key), u"0"_s);
  EXPECT_EQ(C(u"txtDesd"_s).text(), u"15.03.2020"_s);
  EXPECT_EQ(frame::gAttDoc->value(attribs::Attribute::Desd, attribs::Face::Current), u"15.03.2020"_s);
  C(u"mnuSettDefu"_s).setValue(0);

  // A load stores nothing.
  title->Unload();
  // Taken after the unload, so that anything written on closing doesn't count and the comparison
  // covers the load alone.
  const QByteArray before = SettingsBytes();
  title->Show();
  EXPECT_EQ(C(u"chkDesd"_s).value(), 0);
  EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(SignatureRows, DateColours) {
  // Black (0) is for today's date with a two- or four-digit year, spaces around it ignored.
  // "1.12.24" is the same day but lacks the leading zero and turns magenta like another day's
  // date. Text that is no calendar date is red, and so are 31 February and an empty field.
  const struct {
    QString text;
    qint32 colour;
  } cases[] = {{u"01.12.24"_s, 0},       {u"01.12.2024"_s, 0},      {u" 01.12.24 "_s, 0},
               {u"1.12.24"_s, kMagenta}, {u"30.11.24"_s, kMagenta}, {u"abc"_s, kRed},
               {u"31.02.24"_s, kRed},    {QString(), kRed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // A different text goes in first, so the case's own text is a real change and the colour can't
    // be left over from the previous case.
    C(u"txtChed"_s).setText(u"x"_s);
    C(u"txtChed"_s).setText(c.text);
    EXPECT_EQ(C(u"txtChed"_s).foreColor(), c.colour);
    EXPECT_EQ(frmTitle1::DateColorOf(c.text), c.colour);
  }
}

TEST_F(SignatureRows, NamesOutsideTheEmployeeListAreMarked) {
  // The list is put straight into the window's variables, so the result doesn't hang on who is in
  // the database.
  title->vars().employees = {u"Иванов"_s, u"Петров"_s};
  frame::settings.OnlyEmloyees = true;
  Control& chec = C(u"txtChec"_s);
  chec.userText(u"Сидоров"_s);
  EXPECT_EQ(chec.foreColor(), kSignatureBlue);
  EXPECT_TRUE(chec.bold());
  EXPECT_EQ(chec.toolTip(), u"Нет в списке сотрудников"_s);
  // The comparison ignores case: "петров" matches the list's "Петров" and the marking is taken off
  // again.
  chec.userText(u"петров"_s);
  EXPECT_EQ(chec.foreColor(), vb::kWindowText);
  EXPECT_FALSE(chec.bold());
  EXPECT_TRUE(chec.toolTip().isEmpty());

  // With the setting off, the name marked above passes unmarked though it is still not in the
  // list.
  frame::settings.OnlyEmloyees = false;
  chec.userText(u"Сидоров"_s);
  EXPECT_FALSE(chec.bold());
  EXPECT_TRUE(chec.toolTip().isEmpty());
}

TEST_F(SignatureRows, AllDatesAndAllPdfDates) {
  // Followed fields: change number, names, the free row's job title.
  C(u"txtIzme"_s).setText(u"2"_s);
  C(u"txtDesi"_s).setText(u"Петров"_s);
  C(u"txtChec"_s).setText(QString());
  // The free row has a name but no job title. Its date follows the job title, so the row is
  // expected to stay at 0 below.
  C(u"txtAddf"_s).setText(u"Орлов"_s);
  C(u"txtAddb"_s).setText(QString());
  C(u"txtNcon"_s).setText(u"Смирнов"_s);
  C(u"txtAppr"_s).setText(QString());
  const QString checKey = frame::keyOf(frame::settings.RenewChecDate);
  // A state is stored for a row whose name is blank, to show that the common click neither
  // advances nor overwrites it.
  frame::WriteStoreText(checKey, u"2"_s);
  frame::settings.RenewChecDate = u"2"_s;

  W<QCheckBox>(u"chkDate"_s)->click();
  // The rows point at the settings fields themselves, so keyOf is given the field and not a copy
  // of its text, which is "1" in several rows.
  const struct {
    const char16_t* box;
    const char16_t* date;
    const QString* state;
    int value;
  } rows[] = {{u"chkIzmd", u"txtIzmd", &frame::settings.RenewIzmeDate, 1},
              {u"chkDesd", u"txtDesd", &frame::settings.RenewDesiDate, 1},
              {u"chkChed", u"txtChed", &frame::settings.RenewChecDate, 0},
              {u"chkAddd", u"txtAddd", &frame::settings.RenewAddfDate, 0},
              {u"chkNcod", u"txtNcod", &frame::settings.RenewNconDate, 1},
              {u"chkAppd", u"txtAppd", &frame::settings.RenewApprDate, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(QString::fromUtf16(row.box).toStdString());
    EXPECT_EQ(C(QString::fromUtf16(row.box)).value(), row.value);
    if (row.value == 1) {
      EXPECT_EQ(C(QString::fromUtf16(row.date)).text(), u"01.12.24"_s);
      EXPECT_EQ(Stored(frame::keyOf(*row.state)), u"1"_s);
    }
  }
  EXPECT_EQ(Stored(checKey), u"2"_s);  // blank name: nothing stored

  W<QCheckBox>(u"chkDatePdf"_s)->click();
  const struct {
    const char16_t* box;
    const bool* flag;
    bool on;
  } pdfs[] = {
      {u"chkIzmdPdf", &frame::settings.IzmdToPdf, true},  {u"chkDesdPdf", &frame::settings.DesdToPdf, true},
      {u"chkChedPdf", &frame::settings.ChedToPdf, false}, {u"chkAdddPdf", &frame::settings.AdddToPdf, false},
      {u"chkNcodPdf", &frame::settings.NcodToPdf, true},  {u"chkAppdPdf", &frame::settings.AppdToPdf, false}};
  // The rows that got a date are switched on. Unlike the renew boxes, a row left off does have its
  // "0" in the store.
  for (const auto& pdf : pdfs) {
    SCOPED_TRACE(QString::fromUtf16(pdf.box).toStdString());
    EXPECT_EQ(C(QString::fromUtf16(pdf.box)).value(), pdf.on ? 1 : 0);
    EXPECT_EQ(*pdf.flag, pdf.on);
    EXPECT_EQ(Stored(frame::keyOf(*pdf.flag)), pdf.on ? u"1"_s : u"0"_s);
  }
}

TEST_F(SignatureRows, InventoryApprovalAndCustomerIndex) {
  const QString oboz = C(u"txtOboz"_s).text();
  ASSERT_FALSE(oboz.isEmpty());
  // A book line is number, date, designation and note, parted by tabs. This one belongs to another
  // document, so the double click finds nothing: the typed "5" is dropped, and the tooltip is the
  // designation and a space with no note after it.
  Commun::SetInventoryBook(u"00777\t01.01.24\tДРУГОЕ.1\tзаметка"_s);
  C(u"txtInpo"_s).setText(u"5"_s);
  C(u"txtInpo"_s).raise(Event::DblClick);
  EXPECT_TRUE(C(u"txtInpo"_s).text().isEmpty());
  EXPECT_EQ(C(u"txtInpo"_s).toolTip(), oboz + u' ');

  Commun::SetInventoryBook(u"00123\t01.01.24\t"_s + oboz + u"\tзаметка"_s);
  C(u"txtInpo"_s).raise(Event::DblClick);
  // The book's leading zeros are dropped: "00123" is shown as 123.
  EXPECT_EQ(C(u"txtInpo"_s).text(), u"123"_s);
  EXPECT_EQ(C(u"txtInpo"_s).toolTip(), oboz + u" заметка"_s);
  EXPECT_FALSE(C(u"txtInpo"_s).bold());

  // 124 against the book's 123 marks the field, and the button takes the same colour. An emptied
  // field counts as no difference and clears both.
  C(u"txtInpo"_s).userText(u"124"_s);
  EXPECT_EQ(C(u"txtInpo"_s).foreColor(), kSignatureBlue);
  EXPECT_TRUE(C(u"txtInpo"_s).bold());
  EXPECT_EQ(C(u"cmdMore"_s).backColor(), kSignatureBlue);
  C(u"txtInpo"_s).userText(QString());
  EXPECT_NE(C(u"txtInpo"_s).foreColor(), kSignatureBlue);
  EXPECT_NE(C(u"cmdMore"_s).backColor(), kSignatureBlue);

  // The field is compared with this text: a different decision number is marked, while the same
  // text or an empty field is not.
  frame::gAttDoc->AlitProj = u"Решение 7-2023"_s;
  const struct {
    QString text;
    bool blue;
  } alits[] = {{u"Решение 7-2023"_s, false}, {u"Решение 8-2023"_s, true}, {QString(), false}};
  for (const auto& c : alits) {
    SCOPED_TRACE(c.text.toStdString());
    C(u"txtAlit"_s).userText(c.text);
    EXPECT_EQ(C(u"txtAlit"_s).foreColor(), c.blue ? kSignatureBlue : 0);
    EXPECT_EQ(C(u"txtAlit"_s).bold(), c.blue);
  }

  for (const char16_t* name : {u"txtInpo", u"txtInpd", u"txtInvz", u"txtIndu", u"txtIndd"})
    C(QString::fromUtf16(name)).setText(u"1"_s);
  ASSERT_TRUE(C(u"cmdInpoClear"_s).visible());
  C(u"cmdInpoClear"_s).raise(Event::Click);
  for (const char16_t* name : {u"txtInpo", u"txtInpd", u"txtInvz", u"txtIndu", u"txtIndd"})
    EXPECT_TRUE(C(QString::fromUtf16(name)).text().isEmpty()) << QString::fromUtf16(name).toStdString();
  EXPECT_FALSE(C(u"cmdInpoClear"_s).visible());

  // "По центру": centred, stored, and the next load starts with it.
  C(u"optIcusAlign"_s, 2).userClick();
  EXPECT_EQ(C(u"txtIcus"_s).alignment(), 2);
  EXPECT_EQ(Stored(frame::keptKey(frame::KeptKey::IcusAlignmentIndex)), u"2"_s);
  // The chosen size is only stored, and the field in the window keeps its own; the alignment
  // above, by contrast, shows at once.
  const double size = C(u"txtIcus"_s).fontSize();
  C(u"cboIcusFontSize"_s).setListIndex(3);
  EXPECT_EQ(Stored(frame::keptKey(frame::KeptKey::IcusFontSize)), u"14"_s);
  EXPECT_EQ(C(u"txtIcus"_s).fontSize(), size);
  title->Unload();
  title->Show();
  EXPECT_EQ(C(u"optIcusAlign"_s, 2).value(), 1);
  EXPECT_EQ(C(u"txtIcus"_s).alignment(), 2);
}

TEST_F(SignatureRows, TheHiddenMaterialColoursOnlyTheInputButtons) {
  title->vars().materials = {u"Сталь 45"_s};
  // The first value must be empty, or "Сталь 45" might not count as a change and the button would
  // have no reason to colour.
  ASSERT_TRUE(frame::gAttDoc->value(attribs::Attribute::Mate, attribs::Face::First).isEmpty());
  // No visible field marked (the renew boxes' dates of the sample are): only the material.
  for (const auto& c : title->controls()->all())
    if (c->name().startsWith(u"txt") && c->visible()) c->setBackColor(Commun::kUnchangedFieldColor);
  // Back to the neutral colour after the fields are reset, so the colour checked below can come
  // only from the material.
  C(u"cmdInput"_s).setBackColor(vb::kButtonFace);
  C(u"txtMate"_s).setText(u"Сталь 45"_s);
  EXPECT_EQ(C(u"cmdInput"_s).backColor(), Commun::kInputChangedColor);
  EXPECT_EQ(C(u"txtMate"_s).foreColor(), 0);
  for (const auto& c : title->controls()->all())
    if (c->name().startsWith(u"txt") && c->visible()) {
      EXPECT_NE(c->backColor(), Commun::kChangedFieldColor) << c->name().toStdString();
    }
  // Not in the list of materials set above, so the text turns blue; "Сталь 45" is in it and stayed
  // black.
  C(u"txtMate"_s).setText(u"Латунь"_s);
  EXPECT_EQ(C(u"txtMate"_s).foreColor(), kSignatureBlue);
}

TEST_F(SignatureRows, SupplierAndTechnologyLists) {
  const QString key = frame::keptKey(frame::KeptKey::SuppVisible);
  C(u"chkSupp"_s).setValue(1);
  const QString caption = C(u"chkSupp"_s).text();
  W<QCheckBox>(u"chkSupp"_s)->click();
  EXPECT_FALSE(C(u"cboSupp"_s).visible());
  EXPECT_EQ(Stored(key), u"0"_s);
  EXPECT_EQ(C(u"chkSupp"_s).text(), caption);
  frame::WriteStoreText(key, u"1"_s);
  // Taken after the test's own write: activating the window must read the changed value into the
  // box without writing anything back.
  const QByteArray before = SettingsBytes();
  title->Form_Activate();
  EXPECT_EQ(C(u"chkSupp"_s).value(), 1);
  EXPECT_EQ(SettingsBytes(), before);

  Control& supp = C(u"cboSupp"_s);
  // The tag holds the text the field is compared with, and here case counts: "завод" differs from
  // "Завод" and turns bold, unlike the employee names.
  supp.setTag(u"Завод"_s);
  supp.userText(u"Завод"_s);
  EXPECT_FALSE(supp.bold());
  supp.userText(u"завод"_s);
  EXPECT_TRUE(supp.bold());

  // A product without a row: the row inserted, the value among the items, the font normal.
  const QString product = Commun::SplitOboz(C(u"txtOboz"_s).text());
  ASSERT_TRUE(DbValue(u"SELECT COUNT(*) FROM PRODUCTS WHERE PRODUCT = '"_s + product + u"'"_s) == u"0"_s);
  // The quotes, the apostrophe and the double spaces are deliberate. The apostrophe has to get
  // through the SQL intact, and the database and the item list keep the text as typed, while the
  // field shows each run of spaces as one.
  const QString typed = u"Завод \"Север\"  и  К'о"_s;
  supp.userText(typed);
  windows::EventArgs enter;
  enter.key = 13;
  supp.raise(Event::KeyUp, enter);
  EXPECT_EQ(DbValue(u"SELECT PROD_SUPP FROM PRODUCTS WHERE PRODUCT = '"_s + product + u"'"_s), typed);
  EXPECT_EQ(supp.text(), u"Завод \"Север\" и К'о"_s);
  EXPECT_TRUE(supp.items().contains(typed));
  EXPECT_FALSE(supp.bold());

  // Who may edit under the restricting edition.
  frame::gEditionMorvad = true;
  frame::gUserName = u"petrov"_s;
  frame::settings.PrivilegedSurname = u"Главный"_s;
  frame::settings.PrivilegedLogins = u"ivanov"_s;
  // Emptied first so that the next name is a change, since the right to edit is worked out again
  // when the developer's name changes.
  C(u"txtDesi"_s).userText(QString());
  C(u"txtDesi"_s).userText(u"Иванов"_s);
  EXPECT_FALSE(C(u"cboSupp"_s).enabled());
  EXPECT_FALSE(C(u"cboTech"_s).enabled());
  C(u"txtDesi"_s).userText(u"Главный"_s);
  EXPECT_TRUE(C(u"cboSupp"_s).enabled());
  EXPECT_TRUE(C(u"cboTech"_s).enabled());
  // With both settings empty nobody is privileged; in particular an empty developer's name must
  // not match the empty surname.
  frame::settings.PrivilegedSurname.clear();
  frame::settings.PrivilegedLogins.clear();
  for (const QString& name : {u"Главный"_s, QString()}) {
    C(u"txtDesi"_s).userText(name + u"x"_s);
    C(u"txtDesi"_s).userText(name);
    EXPECT_FALSE(C(u"cboSupp"_s).enabled());
  }
  // Clearing the flag doesn't by itself unlock the lists; the name typed next has them worked out
  // again.
  frame::gEditionMorvad = false;
  C(u"txtDesi"_s).userText(u"Сидоров"_s);
  EXPECT_TRUE(C(u"cboSupp"_s).enabled());
}

TEST_F(SignatureRows, PictureWithTheExtraFieldsABlueInventoryNumberAndAGreyRenewBox) {
  title->MoreFieldsShow(1);
  Commun::SetInventoryBook(u"00123\t01.01.24\t"_s + C(u"txtOboz"_s).text() + u"\tзаметка"_s);
  C(u"txtInpo"_s).userText(u"124"_s);
  // A name is needed, since with a blank one the click would leave the box at 0 instead of taking
  // it from 1 to the grey state 2.
  C(u"txtDesi"_s).setText(u"Петров"_s);
  frame::settings.RenewDesiDate = u"1"_s;
  C(u"chkDesd"_s).userClick();
  ASSERT_EQ(C(u"chkDesd"_s).value(), 2);
  EXPECT_EQ(C(u"txtInpo"_s).foreColor(), kSignatureBlue);
  const QString path = Screenshot(u"title-signature-rows-extra-fields"_s);
  // Proves only that a readable picture was written; what it shows is left to the eye.
  EXPECT_FALSE(QImage(path).isNull());
}

}  // namespace
