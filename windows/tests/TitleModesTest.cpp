// The modes of the title-block window: extra fields folded and shown, the compact control panel
// docked at the spreadsheet window and back, stay-on-top stored under the window's name, the
// click on the window's free surface; and pictures of the window for a person to look at.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <cmath>

#include "frame/WindowPlacement.h"
#include "frame/vb/Color.h"
#include "windows/tests/ActiveWindow.h"
#include "windows/tests/TitleFixture.h"
#include "windows/title/TitleControls.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleFixture;

// Drives the title-block window through its menus, keys and direct calls, and checks the same
// state from several sides. C() gives the control model, with sizes in twips and values as
// numbers, W() the Qt widget or action behind it, and Form() the window itself. A test shows the
// window, changes its mode, then compares model, widgets and, where the mode touches them, the
// stored settings or the document record. Key presses need an active window, so those tests go
// through ShowActive() or Activate() first.
class TitleModes : public TitleFixture {
 protected:
  void ShowActive() {
    title->Show();
    Activate();
  }
  // ASSERT_TRUE returns from this helper alone: a failed activation is recorded, yet the calling
  // test goes on to its next line.
  void Activate() {
    ASSERT_TRUE(windowstest::MakeActive(*title->form()));
  }
  void Keys(Qt::Key key) { QTest::keyClick(title->form(), key, Qt::ControlModifier); }
  // The window's outer size in twips.
  QSizeF OuterTwips() const {
    // frameGeometry() takes in the title bar and borders, which size() would leave out. The
    // expected heights and the docking positions are for the whole outer window.
    const QSize px = Form().frameGeometry().size();
    return {Twips(px.width()), Twips(px.height())};
  }
  // Turns a position in twips into whole pixels, rounded to the nearest. At 15 twips per pixel, a
  // left of 1000 gives 66.67 and so 67.
  QPoint Expected(double left, double top) const {
    const double k = Binder().twipsPerPixel();
    return {static_cast<int>(std::lround(left / k)), static_cast<int>(std::lround(top / k))};
  }
  // Fills the window with a document's texts, for the pictures.
  void Sample() {
    const struct {
      const char* name;
      const char* text;
    } texts[] = {{"txtOboz", "АБВГ.301261.001 ПЭ3"},
                 {"txtNaim", "Блок питания\r\nПеречень элементов"},
                 {"txtProj", "БП-24"},
                 {"txtPerv", "АБВГ.301261.001"},
                 {"txtIzme", "1"},
                 {"txtIzml", "Зам."},
                 {"txtNdoc", "АБВГ.1-24"},
                 {"txtIzmd", "01.12.24"},
                 {"txtDesi", "Иванов"},
                 {"txtDesd", "01.12.24"},
                 {"txtChec", "Петров"},
                 {"txtChed", "02.12.24"},
                 {"txtAddb", "Согл."},
                 {"txtAddf", "Орлов"},
                 {"txtNcon", "Сидорова"},
                 {"txtAppr", "Кузнецов"},
                 {"txtLite", "О1"},
                 {"txtPage", "1"},
                 {"txtPags", "3"},
                 {"txtFirm", "АО «НПП Вектор»"},
                 {"txtObozLU", "АБВГ.301261.001 ПЭ3-ЛУ"},
                 {"txtInpo", "123"},
                 {"txtAtop", "Поле над основной надписью"},
                 {"txtAlit", "Решение 12-2024"},
                 {"txtIcus", "А"}};
    for (const auto& t : texts) C(QString::fromUtf8(t.name)).setText(QString::fromUtf8(t.text));
    // The texts are put straight into the controls and no document is read here, so the field's
    // visibility and its tick are set by hand too.
    C(u"txtObozLU"_s).setVisible(true);
    C(u"chkLU"_s).setValue(1);
  }
};

TEST_F(TitleModes, ExtraFieldsFoldAndTheWindowFollows) {
  title->Show();
  struct Case {
    int mode;
    int frame;
    const char* caption;
    // Modes 1 and 2 both count as unfolded ("<<", ticked) and differ in frame height; mode 3 is
    // the folded one.
    bool checked;
  } cases[] = {{1, 6135, "<<", true}, {2, 5300, "<<", true}, {3, 4360, ">>", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    title->MoreFieldsShow(c.mode);
    EXPECT_EQ(C(u"fraTitle1"_s).height(), c.frame);
    EXPECT_EQ(C(u"cmdMore"_s).text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(W<QAction>(u"mnuViewFields"_s)->isChecked(), c.checked);
    const windows::Control& strip = C(u"fraCmd"_s);
    EXPECT_EQ(strip.top(), C(u"fraTitle1"_s).top() + c.frame);
    // strip.top() already holds the frame's height, so the window follows the frame twip for twip:
    // from mode 1 to mode 2 it loses 6135 - 5300 = 835 twips if the bars keep their heights.
    const double height =
        C(u"sbStatus"_s).height() + 1.6 * strip.height() + C(u"tbSp"_s).height() + strip.top();
    EXPECT_EQ(C(u"frmTitle1"_s).height(), std::lround(height));
    // The model's height is exact after rounding, while the real window has whole pixels, hence
    // the tolerance of 15 twips, one pixel at 96 dpi.
    EXPECT_NEAR(OuterTwips().height(), height, 15);
    // The command strip lies under the title block, inside the window.
    const QWidget* cmd = W<QWidget>(u"fraCmd"_s);
    EXPECT_EQ(cmd->mapTo(title->form(), QPoint(0, 0)).y(),
              W<QWidget>(u"fraTitle1"_s)->mapTo(title->form(), QPoint(0, 0)).y() +
                  W<QWidget>(u"fraTitle1"_s)->height());
    // The button's geometry is relative to its parent, the strip, so the strip's position in the
    // form is added before comparing with the status bar.
    EXPECT_LE(cmd->mapTo(title->form(), QPoint(0, 0)).y() +
                  Form().binder().widget(C(u"cmdInput"_s))->geometry().bottom(),
              Form().statusBar()->geometry().top());
  }
  // The loop ended in the folded mode, so the tip offers to show the fields.
  EXPECT_EQ(W<QWidget>(u"cmdMore"_s)->toolTip(), u"Отобразить дополнительные графы"_s);
}

TEST_F(TitleModes, CtrlWKeepsTheWindowOnTopAndStoresTheChoice) {
  ShowActive();
  const QString key = u"frmTitle1"_s;
  EXPECT_FALSE(W<QAction>(u"mnuViewWtop"_s)->isChecked());
  Keys(Qt::Key_W);
  EXPECT_EQ(C(u"mnuViewWtop"_s).value(), 1);
  EXPECT_TRUE(W<QAction>(u"mnuViewWtop"_s)->isChecked());
  EXPECT_TRUE(W<QAction>(u"wtop"_s)->isChecked());
  EXPECT_TRUE(Form().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(C(u"mnuView"_s).text(), u"&ВИД"_s);
  EXPECT_EQ(frame::ReadStoreText(key), u"LoadTopMost"_s);

  // Activated again, because the change of window flags may have cost the window its focus.
  Activate();
  Keys(Qt::Key_W);
  EXPECT_EQ(C(u"mnuViewWtop"_s).value(), 0);
  EXPECT_FALSE(W<QAction>(u"wtop"_s)->isChecked());
  EXPECT_FALSE(Form().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(C(u"mnuView"_s).text(), u"&Вид"_s);
  // Switching off empties the stored text but keeps the key; contains() tells an empty entry from
  // an absent one.
  EXPECT_TRUE(platform::settings::contains(frame::SettingsApplication(), frame::SettingsSection(), key));
  EXPECT_EQ(frame::ReadStoreText(key, u"-"_s), QString());

  // The stored choice comes back at the next load, without a write.
  frame::WriteStoreText(key, u"LoadTopMost"_s);
  title->Unload();
  // Taken after Unload(), so that anything written on closing is already in the snapshot and a
  // difference can come from the load alone.
  const QByteArray before = SettingsBytes();
  title->Show();
  EXPECT_TRUE(W<QAction>(u"mnuViewWtop"_s)->isChecked());
  EXPECT_TRUE(Form().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(TitleModes, CtrlEDocksTheControlPanelAndBringsTheTitleBlockBack) {
  SpreadsheetWindow(QRect(40, 30, 1300, 820));
  ShowActive();
  Keys(Qt::Key_E);
  EXPECT_NEAR(OuterTwips().width(), windows::title::kCompactWidth, 15);
  EXPECT_NEAR(OuterTwips().height(), windows::title::kCompactHeight, 15);
  EXPECT_TRUE(Form().statusBar()->isHidden());
  EXPECT_FALSE(W<QAction>(u"mnuViewFields"_s)->isVisible());
  EXPECT_FALSE(W<QAction>(u"mnuSettDefu"_s)->isVisible());
  EXPECT_EQ(W<QAction>(u"mnuViewPanel"_s)->text(), u"Осн. надпись"_s);
  EXPECT_EQ(W<QAction>(u"view"_s)->toolTip(), u"Показать основную надпись"_s);
  const Commun::ExcelWindowRect excel = Commun::ExcelWindow().value();
  const QSizeF compact = OuterTwips();
  // The spreadsheet's rectangle is in points, 20 twips each. The panel's right edge lies 100 twips
  // short of 95 % of the width: with Left 0, Width 1000 and a panel of 5000 twips, left is 19000 -
  // 5000 - 100 = 13900.
  EXPECT_EQ(Form().frameGeometry().topLeft(),
            Expected((excel.Left + 0.95 * excel.Width) * 20 - compact.width() - 100, excel.Top * 20 + 100));
  Screenshot(u"title-compact"_s);

  Activate();
  Keys(Qt::Key_E);
  EXPECT_NEAR(OuterTwips().width(), windows::title::kFullWidth, 15);
  EXPECT_EQ(C(u"fraTitle1"_s).height(), windows::title::kFrameFolded);
  EXPECT_EQ(C(u"cmdMore"_s).text(), u">>"_s);
  EXPECT_FALSE(Form().statusBar()->isHidden());
  EXPECT_TRUE(W<QAction>(u"mnuViewFields"_s)->isVisible());
  EXPECT_TRUE(W<QAction>(u"mnuSettDefu"_s)->isVisible());
  EXPECT_EQ(W<QAction>(u"mnuViewPanel"_s)->text(), u"Панель управления"_s);
  EXPECT_EQ(W<QAction>(u"view"_s)->toolTip(), u"Показать панель управления"_s);
  // Measured anew, since centring takes off half of the window's present size. The spreadsheet's
  // rectangle is reused because the test has not moved that window.
  const QSizeF full = OuterTwips();
  EXPECT_EQ(Form().frameGeometry().topLeft(),
            Expected((excel.Left + 0.5 * excel.Width) * 20 - 0.5 * full.width(),
                     (excel.Top + 0.5 * excel.Height) * 20 - 0.5 * full.height()));
  EXPECT_EQ(C(u"lblTarvid"_s).width(), C(u"frmTitle1"_s).width());
}

TEST_F(TitleModes, DockingTheFullWindowTurnsItCompactByItsOwnCommand) {
  SpreadsheetWindow(QRect(40, 30, 1300, 820));
  title->Show();
  int panelClicks = 0;
  C(u"mnuViewPanel"_s).on(windows::Event::Click, [&] { ++panelClicks; });
  Commun::PlaceFormOnExcel(Commun::ExcelWindow(), Form(), false);
  EXPECT_NEAR(OuterTwips().height(), windows::title::kCompactHeight, 15);
  EXPECT_EQ(C(u"mnuViewPanel"_s).text(), u"Осн. надпись"_s);
  EXPECT_EQ(W<QAction>(u"view"_s)->data().toString(), u"tit"_s);
  EXPECT_EQ(panelClicks, 0);  // called by name, not as the menu's click
  // Placed centred it stays as it is.
  Commun::PlaceFormOnExcel(Commun::ExcelWindow(), Form(), true);
  EXPECT_NEAR(OuterTwips().height(), windows::title::kCompactHeight, 15);
  // The height stays compact while the data goes from "tit" to "pan", so the data cannot be used
  // to tell the window's size.
  EXPECT_EQ(W<QAction>(u"view"_s)->data().toString(), u"pan"_s);
}

TEST_F(TitleModes, TheSheetCountShowsOneLessWithoutTheTitlePage) {
  title->Show();
  // Without a title page one sheet is taken off, but not below 1: 3 shows 2, and 1 stays 1. With a
  // title page 3 stays 3 and 0 becomes 1. Zero without a title page changes nothing.
  struct Case {
    int counted;
    bool titlePage;
    QString shown;  // empty: the field keeps what it showed
  } cases[] = {
      {1, false, u"1"_s}, {3, false, u"2"_s}, {3, true, u"3"_s}, {0, true, u"1"_s}, {0, false, QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counted);
    C(u"chkTitPage"_s).setValue(c.titlePage ? 1 : 0);
    C(u"txtPags"_s).setText(QString());
    C(u"txtPags"_s).setToolTip(QString());
    // Sets the current value along with the as-read one: the last case finds aPags() at 7 although
    // the case before left it at 1.
    frame::gAttDoc->aPagsFirst(u"7"_s);
    EXPECT_EQ(title->TextBoxPagesCount(c.counted, false), 0);
    EXPECT_EQ(C(u"txtPags"_s).text(), c.shown);
    EXPECT_EQ(C(u"txtPags"_s).toolTip(), c.shown);
    EXPECT_EQ(frame::gAttDoc->aPags(), c.shown.isEmpty() ? u"7"_s : c.shown);
    EXPECT_EQ(frame::gAttDoc->aPagsFirst(), c.shown.isEmpty() ? u"7"_s : c.shown);
  }
  // An equal count leaves the record's as-read value alone.
  frame::gAttDoc->aPagsFirst(u"2"_s);
  frame::gAttDoc->aPags(u"2"_s);
  C(u"chkTitPage"_s).setValue(0);
  // 3 counted without a title page gives 2, which the record already holds, so it must not become
  // modified.
  title->TextBoxPagesCount(3, false);
  EXPECT_FALSE(frame::gAttDoc->aPagsModified());
  // Unloaded, nothing happens.
  title->Unload();
  EXPECT_EQ(title->TextBoxPagesCount(5, false), 0);
}

TEST_F(TitleModes, AClickOnTheFreeSurfaceTurnsTheLabelsGrey) {
  title->Show();
  for (const bool defaultTexts : {true, false}) {
    SCOPED_TRACE(defaultTexts ? "default-text mode" : "document");
    C(u"mnuSettDefu"_s).setValue(defaultTexts ? 1 : 0);
    // Black again before each pass, so that a grey label can come from this pass's click alone.
    C(u"lblJob1"_s).setForeColor(0);
    C(u"lblDate"_s).setForeColor(0);
    C(u"scrNumb"_s).setVisible(true);
    QTest::mouseClick(W<QWidget>(u"fraTitle1"_s), Qt::LeftButton, {}, QPoint(5, 5));
    const qint32 expected = defaultTexts ? 0 : vb::RGB(128, 128, 128);
    EXPECT_EQ(C(u"lblJob1"_s).foreColor(), expected);
    EXPECT_EQ(C(u"lblDate"_s).foreColor(), expected);
    EXPECT_EQ(C(u"scrNumb"_s).visible(), defaultTexts);
  }
  // A field's labels lit, the others grey.
  title->LabelsHighlightBoth(&C(u"lblJob2"_s), &C(u"lblDate"_s));
  EXPECT_EQ(C(u"lblJob2"_s).foreColor(), 0);
  EXPECT_EQ(C(u"lblDate"_s).foreColor(), 0);
  EXPECT_EQ(C(u"lblJob1"_s).foreColor(), vb::RGB(128, 128, 128));
  // Checks that the colour has reached the Qt widget's palette and not just the model.
  EXPECT_EQ(W<QWidget>(u"lblJob2"_s)->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(TitleModes, PicturesOfTheWindow) {
  SpreadsheetWindow(QRect(0, 0, 1400, 900));
  title->Show();
  Sample();
  QTest::qWait(0);  // the window laid out
  Screenshot(u"title-full"_s);
  title->MoreFieldsShow(1);
  QTest::qWait(0);
  Screenshot(u"title-extra-fields"_s);
  // Called while the extra fields are still open, so the panel is also reached from the unfolded
  // window.
  title->mnuViewPanel_Click();
  QTest::qWait(0);
  // The pictures are not compared with anything; the test asks just that the last file was
  // written.
  const QString compact = Screenshot(u"title-compact-filled"_s);
  EXPECT_TRUE(QFile::exists(compact));
}

}  // namespace
