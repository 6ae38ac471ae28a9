// The change row, the spin control, the project index and its box, the letters, the organisation
// of the title-block window, and the free surface's click with a number field focused.

#include <QScrollBar>
#include <QTest>

#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/FieldMarking.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;
using windows::Event;

// Drives the change row and the project, letters and organisation fields of the title-block window
// and checks the texts, colours and tooltips that follow. Steps set a control's text or value or
// raise an event on it, while the spin control and the free surface are worked through their real
// widgets. Blue marks a value that disagrees with the open notice, the project or the list.
// Several results depend on what the step before left behind, so the order within a test counts.
constexpr qint32 kGrey = 0x808080;
constexpr qint32 kBlue = Commun::kDiffersColor;

// A notice of change number 3 still to be issued for a designation of the tests' own.
const QStringList kRows = {
    u"INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME, PAGES) VALUES (3, 'АБВГ.301261.009', 3, '2,5')"_s,
};

class ChangeRow : public TitleInputFixture {
 protected:
  void SetUp() override {
    TitleInputFixture::SetUp();
    // The database with the open notice is made before the window is shown.
    MakeDatabase(false, kRows);
    ShowSpecification(false, false);
    // Fixed here so that the sheet action written for a change number is known.
    frame::settings.IzmlValue = u"Зам."_s;
  }
  // Moves the scroll bar widget itself, so the window reacts to its signal as it would to a user's
  // step.
  void Spin(int value) { W<QScrollBar>(u"scrNumb"_s)->setValue(value); }
  int SpinValue() const { return C(u"scrNumb"_s).value(); }
};

TEST_F(ChangeRow, TheChangeNumberWritesTheSheetActionAndTheDoubleClickCyclesIt) {
  // A number fills the sheet action from IzmlValue, a dash gives "Нов.", and an empty number
  // clears the rest of the row. Notice and date are filled in first so that their clearing can be
  // seen.
  C(u"txtIzme"_s).setText(u"2"_s);
  C(u"txtNdoc"_s).setText(u"АБВГ.12-24"_s);
  C(u"txtIzmd"_s).setText(u"03.11.24"_s);
  EXPECT_EQ(C(u"txtIzml"_s).text(), u"Зам."_s);
  C(u"txtIzme"_s).setText(QString());
  for (const QString& f : {u"txtIzml"_s, u"txtNdoc"_s, u"txtIzmd"_s}) EXPECT_TRUE(C(f).text().isEmpty());
  C(u"txtIzme"_s).setText(u"—"_s);
  EXPECT_EQ(C(u"txtIzml"_s).text(), u"Нов."_s);

  // Four double clicks go once round and end on the empty text they started from. A text outside
  // the cycle, such as "1, 2", is left alone.
  C(u"txtIzml"_s).setText(QString());
  QStringList cycle;
  for (int i = 0; i < 4; ++i) {
    C(u"txtIzml"_s).raise(Event::DblClick);
    cycle << C(u"txtIzml"_s).text();
  }
  EXPECT_EQ(cycle, (QStringList{u"Все"_s, u"Зам."_s, u"—"_s, QString()}));
  C(u"txtIzml"_s).setText(u"1, 2"_s);
  C(u"txtIzml"_s).raise(Event::DblClick);
  EXPECT_EQ(C(u"txtIzml"_s).text(), u"1, 2"_s);
}

TEST_F(ChangeRow, TheChangeRowIsCheckedAgainstTheOpenNotice) {
  // The notice in kRows has change 3 and pages "2,5" for this designation, so 3 is the right
  // number.
  C(u"txtOboz"_s).setText(u"АБВГ.301261.009"_s);
  C(u"txtIzme"_s).setText(u"3"_s);
  // This tooltip serves as the memory of the pages last seen. It holds other pages here, so the
  // first check marks the number and stores "2,5"; the second finds them equal and takes the mark
  // away.
  C(u"txtIzml"_s).setToolTip(u"другие"_s);
  title->IzmeCheck();  // the first check after other pages
  EXPECT_EQ(C(u"txtIzme"_s).foreColor(), kBlue);
  EXPECT_TRUE(C(u"txtIzme"_s).bold());
  EXPECT_EQ(C(u"txtIzme"_s).toolTip(), u"Порядковый номер изменения документа"_s);
  EXPECT_EQ(C(u"txtIzml"_s).toolTip(), u"2,5"_s);
  title->IzmeCheck();  // second check
  EXPECT_EQ(C(u"txtIzme"_s).foreColor(), vb::kWindowText);
  EXPECT_FALSE(C(u"txtIzme"_s).bold());

  // The notice's number with the four capitals and a point in front, on either side.
  const QString notice = frame::gDesiDocDB->LastIzmEcoPgs(u"АБВГ.301261.009"_s).split(u"   "_s).value(1);
  ASSERT_FALSE(notice.isEmpty());
  for (const QString& typed : {notice, notice.mid(5), u"ДЕЖЗ."_s + notice.mid(5)}) {
    SCOPED_TRACE(typed.toStdString());
    C(u"txtNdoc"_s).setText(typed);
    EXPECT_EQ(C(u"txtNdoc"_s).toolTip(), u"Обозначение ИИ"_s);
    EXPECT_FALSE(C(u"txtNdoc"_s).bold());
  }
  C(u"txtNdoc"_s).setText(u"АБВГ.99-24"_s);
  EXPECT_EQ(C(u"txtNdoc"_s).toolTip(), u"Уточните обозначение ИИ!"_s);
  EXPECT_EQ(C(u"txtNdoc"_s).foreColor(), kBlue);

  // Without an open notice a number is blue and bold.
  C(u"txtOboz"_s).setText(u"АБВГ.301261.010"_s);
  C(u"txtIzme"_s).setText(u"4"_s);
  EXPECT_EQ(C(u"txtIzme"_s).foreColor(), kBlue);
  EXPECT_TRUE(C(u"txtIzme"_s).bold());
  EXPECT_EQ(C(u"txtIzme"_s).toolTip(), u"Уточните номер изменения!"_s);
}

TEST_F(ChangeRow, TheSpinControlStepsTheChangeNumberAndTheSheetNumber) {
  C(u"txtIzme"_s).setText(QString());
  C(u"txtIzme"_s).raise(Event::GotFocus);
  EXPECT_EQ(C(u"lblIzme"_s).foreColor(), 0);
  ASSERT_TRUE(C(u"scrNumb"_s).visible());
  const struct {
    int value;
    QString shown;
  } steps[] = {{0, QString()}, {1, u"—"_s}, {2, u"1"_s}, {3, u"2"_s}};
  // Position 0 is the empty field and 1 the dash; from there a position is the change number plus
  // one, so 3 shows "2".
  for (const auto& s : steps) {
    Spin(s.value);
    EXPECT_EQ(C(u"txtIzme"_s).text(), s.shown) << s.value;
  }
  EXPECT_FALSE(Screenshot(u"title-spin-at-change-number"_s).isEmpty());

  C(u"txtPage"_s).raise(Event::GotFocus);  // elsewhere, then back at "2"
  // Focus sets the spin control from the text: "2" puts it at 3, and one step up, 4, shows "3".
  C(u"txtIzme"_s).raise(Event::GotFocus);
  EXPECT_EQ(C(u"txtIzme"_s).text(), u"2"_s);
  Spin(SpinValue() + 1);
  EXPECT_EQ(C(u"txtIzme"_s).text(), u"3"_s);
  C(u"txtIzme"_s).setText(u"2"_s);
  // The focus event places the control at 3 for "2" again, so the step down to 2 shows "1".
  C(u"txtIzme"_s).raise(Event::GotFocus);
  Spin(SpinValue() - 1);
  EXPECT_EQ(C(u"txtIzme"_s).text(), u"1"_s);

  // A dash is emptied on focus, the rest of the row with it.
  C(u"txtIzme"_s).setText(u"—"_s);
  C(u"txtIzme"_s).raise(Event::GotFocus);
  EXPECT_TRUE(C(u"txtIzme"_s).text().isEmpty());
  EXPECT_TRUE(C(u"txtIzml"_s).text().isEmpty());
  EXPECT_EQ(SpinValue(), 0);

  // For the sheet number, position and number are the same and 1 is the lowest: a step to 0 comes
  // back as 1 in both the field and the control.
  C(u"txtPage"_s).setText(u"2"_s);
  C(u"txtPage"_s).raise(Event::GotFocus);
  EXPECT_EQ(SpinValue(), 2);
  Spin(0);
  EXPECT_EQ(C(u"txtPage"_s).text(), u"1"_s);
  EXPECT_EQ(SpinValue(), 1);

  // Numbers the spin control cannot hold start it at the nearest it can.
  EXPECT_EQ(frmTitle1::SpinValueOf(u"-4"_s, false), 0);
  EXPECT_EQ(frmTitle1::SpinValueOf(u"40000"_s, false), 32767);
  EXPECT_EQ(frmTitle1::SpinValueOf(u"2,6"_s, true), 4);
}

TEST_F(ChangeRow, AClickOnTheFreeSurfaceGreysTheLabelsAndHidesTheSpinControl) {
  C(u"txtIzme"_s).raise(Event::GotFocus);
  ASSERT_EQ(C(u"lblIzme"_s).foreColor(), 0);
  ASSERT_TRUE(C(u"scrNumb"_s).visible());
  QWidget* frame = W<QWidget>(u"fraTitle1"_s);
  // Searches from the bottom edge upwards, in steps of 3, for a point that no child covers. Both
  // coordinates of a found point are above zero, so a null point can stand for none found.
  QPoint free;
  for (int y = frame->height() - 3; y > 0 && free.isNull(); y -= 3)
    for (int x = 3; x < frame->width() && free.isNull(); x += 3)
      if (!frame->childAt(x, y)) free = QPoint(x, y);
  ASSERT_FALSE(free.isNull());
  QTest::mouseClick(frame, Qt::LeftButton, {}, free);
  EXPECT_EQ(C(u"lblIzme"_s).foreColor(), kGrey);
  EXPECT_FALSE(C(u"scrNumb"_s).visible());
}

TEST_F(ChangeRow, TheProjectIndexAndItsBox) {
  const QString project = Commun::ActiveProjectName();
  C(u"txtProj"_s).setText(project + u"-Х"_s);
  EXPECT_EQ(C(u"txtProj"_s).foreColor(), kBlue);
  EXPECT_TRUE(C(u"txtProj"_s).bold());
  EXPECT_EQ(C(u"txtProj"_s).toolTip(), u"Проверьте различительный индекс проекта"_s);
  C(u"txtProj"_s).setText(project);
  EXPECT_FALSE(C(u"txtProj"_s).bold());

  const QString key = frame::keyOf(frame::settings.RenewProject);
  // Ticked first, so that going to 0 is a real change, which empties the field and stores "0".
  C(u"chkProj"_s).setValue(1);
  C(u"chkProj"_s).setValue(0);
  EXPECT_TRUE(C(u"txtProj"_s).text().isEmpty());
  EXPECT_EQ(frame::ReadStoreText(key), u"0"_s);
  EXPECT_EQ(frame::settings.RenewProject, u"0"_s);

  // Unticked, the field lights nothing and opens nothing.
  C(u"lblProj"_s).setForeColor(kGrey);
  C(u"txtProj"_s).raise(Event::GotFocus);
  EXPECT_EQ(C(u"lblProj"_s).foreColor(), kGrey);
  EXPECT_FALSE(C(u"cboFloat"_s).visible());

  title->Unload();
  title->Show();
  EXPECT_EQ(C(u"chkProj"_s).value(), 0);

  // In the default-text mode the box only stores.
  C(u"mnuSettDefu"_s).setValue(1);
  // Unticking emptied the field before; in this mode the text must survive it.
  C(u"txtProj"_s).setText(u"БП-1"_s);
  C(u"chkProj"_s).setValue(1);
  EXPECT_EQ(frame::ReadStoreText(key), u"1"_s);
  C(u"chkProj"_s).setValue(0);
  EXPECT_EQ(C(u"txtProj"_s).text(), u"БП-1"_s);
  EXPECT_EQ(frame::ReadStoreText(key), u"0"_s);
  C(u"mnuSettDefu"_s).setValue(0);
}

TEST_F(ChangeRow, TheLettersFollowTheProjectsLetterAndTheOrganisationTheList) {
  // The letters are compared exactly between the commas: " О1" with its leading blank does not
  // match "О1". An empty field is not marked, nor is "Б" once the project has no letter.
  frame::gAttDoc->LiteProj = u"О1"_s;
  const struct {
    QString letters;
    bool blue;
  } cases[] = {{u"А,О1"_s, false}, {u"А, О1"_s, true}, {u"А"_s, true}, {QString(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters.toStdString());
    C(u"txtLite"_s).setText(c.letters);
    EXPECT_EQ(C(u"txtLite"_s).foreColor(), c.blue ? kBlue : 0);
    EXPECT_EQ(C(u"txtLite"_s).bold(), c.blue);
  }
  frame::gAttDoc->LiteProj.clear();
  C(u"txtLite"_s).setText(u"Б"_s);
  EXPECT_EQ(C(u"txtLite"_s).foreColor(), 0);

  C(u"txtFirm"_s).setText(u"ООО «Другая»"_s);
  EXPECT_EQ(C(u"txtFirm"_s).foreColor(), kBlue);
  // Entering the field takes the blue away, and the next change checks the name again. The last
  // name is typed in small letters and still passes, so case does not count.
  C(u"txtFirm"_s).raise(Event::GotFocus);
  EXPECT_EQ(C(u"txtFirm"_s).foreColor(), 0);
  C(u"txtFirm"_s).setText(u"ООО «Другая» 2"_s);
  EXPECT_EQ(C(u"txtFirm"_s).foreColor(), kBlue);
  C(u"txtFirm"_s).setText(u"ао «нпп вектор»"_s);
  EXPECT_EQ(C(u"txtFirm"_s).foreColor(), 0);
}

TEST_F(ChangeRow, ACaptionOfAFieldThatCannotTakeTheFocusChangesNothing) {
  C(u"txtTcon"_s).setVisible(false);
  // Lit beforehand, so that a change of the labels made by the click would show.
  C(u"lblJob1"_s).setForeColor(0);
  C(u"lblJob3"_s).raise(Event::Click);
  EXPECT_EQ(C(u"lblJob1"_s).foreColor(), 0);
  EXPECT_FALSE(C(u"cboFloat"_s).visible());
}

}  // namespace
