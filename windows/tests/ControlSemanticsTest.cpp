// How the controls of a window behave for the procedures and for the user: writes from code run
// the handlers nested and once, writing the text a field holds runs nothing, typing reaches the
// same setters once, the view never echoes what it was given, names given as text are found or
// reported, and the window's activation by the toolkit runs nothing.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "frame/ErrorHandler.h"
#include "platform/core/Error.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/tests/TitleFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleFixture;
using windows::Control;
using windows::Event;

class Semantics : public TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    title->Show();
    title->controls()->setTrace([this](const Control& c, Event e) {
      if (e == Event::Change || e == Event::Click)
        trace << c.objectName() + (e == Event::Change ? u" Change"_s : u" Click"_s);
    });
  }
  QStringList trace;
};

TEST_F(Semantics, WritesFromCodeRunTheirHandlersNestedAndOnce) {
  QStringList order;
  // A handler that writes a second field: that field's handler runs inside it.
  C(u"txtDesi"_s).on(Event::Change, [&] {
    order << u"txtDesi begins"_s;
    C(u"txtDesd"_s).setText(u"01.12.24"_s);
    order << u"txtDesi ends"_s;
  });
  C(u"txtDesd"_s).on(Event::Change, [&] { order << u"txtDesd"_s; });
  C(u"txtDesi"_s).setText(u"Иванов"_s);
  EXPECT_EQ(order, (QStringList{u"txtDesi begins"_s, u"txtDesd"_s, u"txtDesi ends"_s}));

  // The text a field already holds runs nothing, also through the text-box adapter.
  trace.clear();
  C(u"txtDesi"_s).setText(u"Иванов"_s);
  windows::TextBoxOf(C(u"txtDesd"_s)).setText(u"01.12.24"_s);
  EXPECT_TRUE(trace.isEmpty()) << trace.join(u", "_s).toStdString();

  // A check box set from code clicks once; the same value again runs nothing.
  int clicks = 0;
  C(u"chkTitPage"_s).on(Event::Click, [&] { ++clicks; });
  C(u"chkTitPage"_s).setValue(1);
  C(u"chkTitPage"_s).setValue(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(W<QCheckBox>(u"chkTitPage"_s)->checkState(), Qt::Checked);

  // Choosing an option button clears the others of its group and clicks it alone.
  trace.clear();
  C(u"optIcusAlign"_s, 2).setValue(1);
  EXPECT_EQ(C(u"optIcusAlign"_s, 0).value() + C(u"optIcusAlign"_s, 1).value(), 0);
  EXPECT_EQ(trace, QStringList{u"optIcusAlign(2) Click"_s});
}

TEST_F(Semantics, TypingReachesTheSameSettersOnce) {
  int changes = 0;
  C(u"txtDesi"_s).on(Event::Change, [&] { ++changes; });
  QLineEdit* edit = W<QLineEdit>(u"txtDesi"_s);
  ASSERT_TRUE(edit);
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"a"_s);

  // A handler that rewrites the typed text: the field shows the control's text, and the push
  // back to the widget runs nothing more.
  C(u"txtDesi"_s).on(Event::Change, [&] {
    ++changes;
    C(u"txtDesi"_s).setText(C(u"txtDesi"_s).text().toUpper());
  });
  changes = 0;
  QTest::keyClick(edit, Qt::Key_B);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"AB"_s);
  EXPECT_EQ(edit->text(), u"AB"_s);
  EXPECT_EQ(changes, 2);  // the typed key, and the handler's own write nested in it

  // A click on a check box: its value moves by the box's rule, Click runs once.
  int clicks = 0;
  C(u"chkTitPage"_s).on(Event::Click, [&] { ++clicks; });
  QTest::mouseClick(W<QCheckBox>(u"chkTitPage"_s), Qt::LeftButton);
  EXPECT_EQ(C(u"chkTitPage"_s).value(), 1);
  EXPECT_EQ(clicks, 1);
  // A rule of three states (0 -> 2 -> 1 -> 0) and the widget following the control, not Qt.
  C(u"chkDesd"_s).setClickRule([](int v) { return v == 0 ? 2 : v == 2 ? 1 : 0; });
  QTest::mouseClick(W<QCheckBox>(u"chkDesd"_s), Qt::LeftButton);
  EXPECT_EQ(C(u"chkDesd"_s).value(), 2);
  EXPECT_EQ(W<QCheckBox>(u"chkDesd"_s)->checkState(), Qt::PartiallyChecked);
}

TEST_F(Semantics, TextsHoldCrLfAndMultiLineWidgetsShowLf) {
  C(u"txtNaim"_s).setText(u"Корпус\r\nверхний"_s);
  QPlainTextEdit* edit = W<QPlainTextEdit>(u"txtNaim"_s);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->toPlainText(), u"Корпус\nверхний"_s);

  int changes = 0;
  C(u"txtNaim"_s).on(Event::Change, [&] { ++changes; });
  C(u"txtNaim"_s).on(Event::KeyUp, [] {});  // the name's own line marks are not this test's matter
  edit->setFocus();
  edit->moveCursor(QTextCursor::End);
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_X);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Корпус\r\nверхний\r\nx"_s);
}

TEST_F(Semantics, NamesGivenAsTextAreFoundOrReported) {
  // Procedures and controls of the window by name.
  EXPECT_EQ(title->CallByName(u"TitleIsLoaded"_s).toBool(), true);
  EXPECT_EQ(title->Controls(u"cmdToObozNaim"_s, 2).objectName(), u"cmdToObozNaim(2)"_s);
  EXPECT_EQ(title->Controls(u"sbStatus"_s, 3).kind(), windows::Kind::StatusPanel);
  EXPECT_EQ(title->Controls(u"step5"_s).text(), u"Шаг 5"_s);
  // The Qt window names its widgets and actions alike.
  EXPECT_TRUE(W<QWidget>(u"cmdToObozNaim(2)"_s));
  EXPECT_TRUE(W<QWidget>(u"sbStatus(3)"_s));
  EXPECT_TRUE(W<QAction>(u"step5"_s));

  struct Case {
    std::function<void()> call;
    int number;
  } cases[] = {
      {[&] { title->CallByName(u"mnuViewPanel_Klick"_s); }, 438},
      {[&] { title->CallByName(u"MoreFieldsShow"_s); }, 450},
      {[&] { title->Controls(u"txtOboz2"_s); }, 730},
      {[&] { title->Controls(u"imgLogo"_s, 10); }, 730},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    try {
      c.call();
      ADD_FAILURE() << "no failure";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), c.number);
    }
  }
  // A caller's handler reports it as its own failure.
  m_messages->clear();
  Commun::GuardVoid(u"DataBaseShow"_s, [&] { title->CallByName(u"NoSuchProcedure"_s); });
  ASSERT_EQ(m_messages->texts().size(), 1);
  EXPECT_TRUE(m_messages->texts().first().startsWith(u"DataBaseShow:"_s));
  EXPECT_TRUE(m_messages->texts().first().contains(u"frmTitle1.NoSuchProcedure"_s));
}

TEST_F(Semantics, TheToolkitsActivationOfTheWindowRunsNothing) {
  QStringList all;
  title->controls()->setTrace(
      [&](const Control& c, Event e) { all << c.objectName() + u' ' + QString::number(int(e)); });
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(title->form(), &activate);
  QEvent changed(QEvent::ActivationChange);
  QApplication::sendEvent(title->form(), &changed);
  EXPECT_TRUE(all.isEmpty()) << all.join(u", "_s).toStdString();
  // Nor does the window's placement.
  title->form()->move(title->form()->pos() + QPoint(10, 10));
  EXPECT_TRUE(all.isEmpty()) << all.join(u", "_s).toStdString();
}

}  // namespace
