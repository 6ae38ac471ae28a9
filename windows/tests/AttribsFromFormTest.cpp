// The title-block window's fields read into the record as one table, the extra fields' button,
// the title-page switch, the save box and the database file's panel.

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "frame/SettingsTable.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/title/AttribsFromForm.h"
#include "windows/title/FieldMarking.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

// Checks how the title-block window's fields reach the shared record frame::gAttDoc and how the
// window answers its buttons and boxes. The reading tests put text into controls, call Read and
// compare the record, and in places the fields too, since reading rewrites some of them. Record,
// settings and window keep their state between the steps of one test, so later steps build on
// earlier ones.
class AttribsFromForm : public TitleInputFixture {
 protected:
  void SetUp() override {
    TitleInputFixture::SetUp();
    ShowSpecification(false, false);
  }
  // Returns the one global record, so a later call overwrites what an earlier reference shows.
  clsAttDoc& Read() {
    Commun::AttribsFromForm(*title, *frame::gAttDoc);
    return *frame::gAttDoc;
  }
};

TEST_F(AttribsFromForm, TheFieldsAreReadAsOneTable) {
  // The field is brought to three places: "О1" becomes "О1,," and the fourth letter of "А,Б,В,Г"
  // is dropped. In the record a letter with another one after it turns small, so "А,Б,В" gives
  // "а", "б", "В". The two-line text stays as typed in the field and is cut up for the record, its
  // second line into "та" and "бл.".
  const struct {
    const char* typed;
    const char* field;
    const char* lit1;
    const char* lit2;
    const char* lit3;
  } letters[] = {
      {"О1", "О1,,", "О1", "", ""},
      {"О,А", "О,А,", "о", "А", ""},
      {"А,Б,В,Г", "А,Б,В", "а", "б", "В"},
      {"См.\r\nтабл.", "См.\r\nтабл.", "см.", "та", "бл."},
      {"", ",,", "", "", ""},
  };
  for (const auto& l : letters) {
    SCOPED_TRACE(l.typed);
    C(u"txtLite"_s).setText(QString::fromUtf8(l.typed));
    const clsAttDoc& ad = Read();
    EXPECT_EQ(C(u"txtLite"_s).text(), QString::fromUtf8(l.field));
    EXPECT_EQ(ad.aLit1(), QString::fromUtf8(l.lit1));
    EXPECT_EQ(ad.aLit2(), QString::fromUtf8(l.lit2));
    EXPECT_EQ(ad.aLit3(), QString::fromUtf8(l.lit3));
  }

  // Blank lines in front and the ¶ marks go from the name while its inner line break stays; the
  // break in txtAtop becomes a bare \n, and the designation loses its outer blanks.
  Type(u"txtNaim"_s, u"\r\n\r\nБлок¶\r\nпитания¶"_s);
  Type(u"txtAtop"_s, u"Первая\r\nвторая"_s);
  Type(u"txtOboz"_s, u"  АБВГ.301261.002 "_s);
  frame::gAttDoc->aMate(u"Сталь 45"_s);
  C(u"sbStatus"_s, 2).setText(u"ESKD_A4v1"_s);
  clsAttDoc& ad = Read();
  EXPECT_EQ(ad.aNaim(), u"Блок\r\nпитания"_s);
  EXPECT_EQ(ad.aAtop(), u"Первая\nвторая"_s);
  EXPECT_EQ(ad.aOboz(), u"АБВГ.301261.002"_s);
  EXPECT_EQ(ad.aMate(), u"Сталь 45"_s);
  EXPECT_EQ(ad.aForm(), u"A4v1"_s);
  EXPECT_EQ(ad.aFile(), u"БП-24.xlsx"_s);
  EXPECT_EQ(ad.aPags(), C(u"txtPags"_s).toolTip());
  C(u"sbStatus"_s, 2).setText(QString());
  // The file name is expected to vanish with the window's caption, and the form name with the
  // emptied status panel, so both are replaced before the next read.
  C(u"frmTitle1"_s).setText(u"Основная надпись"_s);
  EXPECT_EQ(Read().aForm(), QString());
  EXPECT_EQ(frame::gAttDoc->aFile(), QString());

  // The firm code leaves the notice number only when it is this firm's four letters, in their case.
  const struct {
    const char* code;
    bool toNdoc;
    const char* typed;
    const char* kept;
  } notices[] = {
      {"ОСТР", false, "ОСТР.12-24", "12-24"},
      {"ОСТР", false, "остр.12-24", "остр.12-24"},
      {"ОСТР", true, "ОСТР.12-24", "ОСТР.12-24"},
      {"ОСТ", false, "ОСТ.12-24", "ОСТ.12-24"},
  };
  for (const auto& n : notices) {
    SCOPED_TRACE(n.typed);
    // With FirmCodeToNdoc set the code stays, as in the third case. A shortened number must show
    // in the field as well as in the record.
    frame::settings.FirmCode = QString::fromUtf8(n.code);
    frame::settings.FirmCodeToNdoc = n.toNdoc;
    C(u"txtNdoc"_s).setText(QString::fromUtf8(n.typed));
    EXPECT_EQ(Read().aNdoc(), QString::fromUtf8(n.kept));
    EXPECT_EQ(C(u"txtNdoc"_s).text(), QString::fromUtf8(n.kept));
  }

  // The approval sheet's designation is read only without a title page.
  frame::gAttDoc->TitYes(QString());
  C(u"txtObozLU"_s).setText(u" АБВГ-ЛУ "_s);
  EXPECT_EQ(Read().ObozLU(), u"АБВГ-ЛУ"_s);
  // Reading looks at the record's old title-page mark before replacing it from the box: with "Да"
  // the typed text is ignored, and afterwards the mark is empty.
  frame::gAttDoc->TitYes(u"Да"_s);
  C(u"txtObozLU"_s).setText(u"Другое-ЛУ"_s);
  EXPECT_EQ(Read().ObozLU(), u"АБВГ-ЛУ"_s);
  EXPECT_EQ(frame::gAttDoc->TitYes(), QString());  // the box is not ticked
}

TEST_F(AttribsFromForm, ExtraFieldsFoldAndShowTheirChanges) {
  // A changed extra field shows on ">>" while folded, until it is white again.
  ASSERT_EQ(C(u"cmdMore"_s).text(), u">>"_s);
  // The starting text is kept because typing it again is what clears the button's colour.
  const QString old = C(u"txtAlit"_s).text();
  Type(u"txtAlit"_s, u"Решение 1-2025"_s);
  EXPECT_EQ(C(u"cmdMore"_s).backColor(), Commun::kChangedFieldColor);
  Type(u"txtAlit"_s, old);
  EXPECT_EQ(C(u"cmdMore"_s).backColor(), vb::kButtonFace);

  // Unfolding adds 5300 - 4360 = 940 to the frame, or 6135 - 4360 = 1775 with the accounting
  // fields. The order matters: the loop leaves those fields on, and the menu step after it counts
  // on 6135.
  for (const bool account : {false, true}) {
    SCOPED_TRACE(account ? "accounting on" : "accounting off");
    frame::settings.AccountFields = account;
    const int folded = C(u"frmTitle1"_s).height();
    Press(u"cmdMore"_s);
    EXPECT_EQ(C(u"fraTitle1"_s).height(), account ? 6135 : 5300);
    EXPECT_EQ(C(u"cmdMore"_s).text(), u"<<"_s);
    EXPECT_EQ(C(u"mnuViewFields"_s).value(), 1);
    const int open = C(u"frmTitle1"_s).height();
    Press(u"cmdMore"_s);
    EXPECT_EQ(C(u"fraTitle1"_s).height(), 4360);
    EXPECT_EQ(C(u"cmdMore"_s).text(), u">>"_s);
    EXPECT_EQ(C(u"mnuViewFields"_s).value(), 0);
    // The window follows the frame.
    EXPECT_EQ(open - C(u"frmTitle1"_s).height(), (account ? 6135 : 5300) - 4360);
    EXPECT_LE(C(u"frmTitle1"_s).height(), folded);
  }
  // The menu item runs the same command.
  C(u"mnuViewFields"_s).raise(windows::Event::Click);
  EXPECT_EQ(C(u"fraTitle1"_s).height(), 6135);
}

TEST_F(AttribsFromForm, TheTitlePageSwitchMovesTheFirstSheet) {
  // Ticking adds one to the sheet number and unticking takes one away, even from 1 down to 0. Text
  // that is no number counts as 0, so "x" gives "1" or "-1".
  const struct {
    int from;
    const char* page;
    int to;
    const char* moved;
  } cases[] = {{0, "1", 1, "2"}, {0, "3", 1, "4"},  {1, "2", 0, "1"},
               {1, "1", 0, "0"}, {1, "x", 0, "-1"}, {0, "x", 1, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // The box is set before the number, so a shift this may cause is overwritten by the case's own
    // page.
    C(u"chkTitPage"_s).setValue(c.from);
    C(u"txtPage"_s).setText(QString::fromUtf8(c.page));
    W<QAbstractButton>(u"chkTitPage"_s)->click();
    EXPECT_EQ(C(u"chkTitPage"_s).value(), c.to);
    EXPECT_EQ(C(u"txtPage"_s).text(), QString::fromUtf8(c.moved));
    EXPECT_EQ(C(u"cmdTitPage"_s).visible(), c.to == 1);
    EXPECT_EQ(C(u"chkLU"_s).enabled(), c.to == 0);
  }
  // The approval sheet's controls follow the record.
  frame::gAttDoc->ObozLU(QString());
  C(u"chkTitPage"_s).setValue(0);
  EXPECT_EQ(C(u"chkLU"_s).value(), 0);
  EXPECT_EQ(C(u"txtObozLU"_s).text(), QString());

  C(u"chkTitPage"_s).setValue(1);
  Press(u"cmdTitPage"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty());
  EXPECT_EQ(m_dialogs->shown(), QStringList{u"frmTitlePage"_s});
  EXPECT_TRUE(title->IsLoaded());
  EXPECT_TRUE(Form().isVisible());
}

TEST_F(AttribsFromForm, TheSaveBoxIsStoredByAClickOnTheShownWindow) {
  const QString key = frame::keyOf(frame::settings.SaveFileTI);
  // Loading and showing set the box from the setting and write nothing.
  Unstore(key);
  title->Unload();
  title->Show();
  EXPECT_EQ(frame::ReadStoreText(key, u"(none)"_s), u"(none)"_s);
  // Gives a known start: the first click unticks and stores "0", the second ticks and stores "1".
  C(u"chkSaveFile"_s).setValue(1);
  W<QAbstractButton>(u"chkSaveFile"_s)->click();
  EXPECT_EQ(frame::ReadStoreText(key), u"0"_s);
  EXPECT_FALSE(frame::settings.SaveFileTI);
  W<QAbstractButton>(u"chkSaveFile"_s)->click();
  EXPECT_EQ(frame::ReadStoreText(key), u"1"_s);
  EXPECT_TRUE(frame::settings.SaveFileTI);
}

TEST_F(AttribsFromForm, TheDatabasePanelOpensTheFileForAnAdministrator) {
  const QString file = frame::gDbFullName;
  {
    // The file's existence is what counts here, so an empty one will do. The last case deletes it
    // and must stay last.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(C(u"sbStatus"_s, 3).toolTip(), file);
  QLabel* panel = W<QLabel>(u"sbStatus(3)"_s);
  ASSERT_TRUE(panel);
  const struct {
    const char* name;
    bool admin;
    bool exists;
    bool opens;
  } cases[] = {{"administrator", true, true, true},
               {"another user", false, true, false},
               {"file gone", true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    frame::gIsAdmin = c.admin;
    if (!c.exists) QFile::remove(file);
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(opened, c.opens ? QStringList{file} : QStringList());
  }
  // The flag is global and would otherwise outlive this test.
  frame::gIsAdmin = false;
}

}  // namespace
