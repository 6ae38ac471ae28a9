#pragma once
// The X tools that act as the user through the X server (xdotool, setxkbmap), for tests on a real
// X server: XTool runs one; XInput runs xdotool and waits until what it typed or clicked has
// reached the program and been handled; XSettle handles what the server has sent so far.

#include <QEvent>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <optional>

// Runs an X tool to its end: its standard output, or none when it could not run or failed.
inline std::optional<QString> XTool(const QString& tool, const QStringList& arguments) {
  QProcess p;
  p.start(tool, arguments);
  if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return std::nullopt;
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The events the X server has sent so far, handled: a round trip to the server (whatever it sent
// before its answer is read by then), then those events and the work they posted.
inline void XSettle() {
  QGuiApplication::sync();
  QTest::qWait(0);
}

// The mouse button presses and releases that reach the program's windows.
struct XButtons {
  int presses = 0;
  int releases = 0;
};

// Runs xdotool and waits until the program's windows have got the mouse button presses and
// releases it makes (`expected`), then settles (XSettle). A click on a managed window reaches the
// window manager first, which hands it on in its own time. Keys go to the window with the keyboard
// as the server takes them from xdotool, which has ended only once the server took all it sent: the
// settling alone waits for them. False when xdotool failed or the clicks did not come.
inline bool XInput(const QStringList& arguments, XButtons expected = {}) {
  struct Counter : QObject {
    XButtons seen;
    bool eventFilter(QObject* target, QEvent* event) override {
      if (target->isWindowType() && event->spontaneous()) {
        if (event->type() == QEvent::MouseButtonPress) ++seen.presses;
        if (event->type() == QEvent::MouseButtonRelease) ++seen.releases;
      }
      return false;
    }
  } counter;
  qApp->installEventFilter(&counter);
  const bool ran = XTool(QStringLiteral("xdotool"), arguments).has_value();
  const bool came =
      ran && QTest::qWaitFor([&] {
        return counter.seen.presses >= expected.presses && counter.seen.releases >= expected.releases;
      });
  qApp->removeEventFilter(&counter);
  XSettle();
  return came;
}
