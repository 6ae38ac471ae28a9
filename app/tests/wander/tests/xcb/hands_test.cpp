// The walker's hands on a real X server with a window manager: a window is given the keyboard
// where the server sends the keys, also when the program has not yet taken the events of the input
// before (a step right after another one, the program not waited for).

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "app/tests/wander/XHands.h"
#include "testsupport/QStringPrinting.h"
#include "testsupport/XInput.h"

namespace {

using namespace Qt::StringLiterals;

QString IdOf(const QWidget& window) { return QString::number(window.windowHandle()->winId()); }

// The toolkit still holds `held` active while the server has given `other` the keyboard (the
// program has not taken those events yet): activated, `held` takes the keys typed next.
TEST(XHands, ActivatesTheWindowTheServerDoesNotSendTheKeysTo) {
  if (QGuiApplication::platformName() != u"xcb"_s) GTEST_SKIP() << "needs a real X server (xcb)";
  wander::XHands hands;
  QString error;
  ASSERT_TRUE(hands.Open(&error)) << error.toStdString();
  QLineEdit held, other;
  held.setGeometry(100, 100, 300, 40);
  other.setGeometry(100, 300, 300, 40);
  held.show();
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&held));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  ASSERT_TRUE(hands.Activate(held));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&held));
  XSettle();

  // Another input gives the other window the keyboard; its events wait in the toolkit's queue.
  ASSERT_TRUE(XTool(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, IdOf(other)}));
  ASSERT_TRUE(held.isActiveWindow());
  ASSERT_TRUE(hands.Activate(held));
  ASSERT_TRUE(hands.Type(u"ж"_s));

  EXPECT_TRUE(QTest::qWaitFor([&] { return !held.text().isEmpty() || !other.text().isEmpty(); }));
  XSettle();
  EXPECT_EQ(held.text(), u"ж"_s);
  EXPECT_EQ(other.text(), QString());
}

}  // namespace
