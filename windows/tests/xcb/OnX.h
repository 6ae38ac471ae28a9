#pragma once
// A window fixture run on a real X server only (Qt on xcb, with a window manager): elsewhere its
// tests are skipped, and the fixture is neither set up nor torn down. XTool runs the X tools
// (xdotool, setxkbmap) that act as the user through the X server.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

// Runs an X tool to its end; false when it could not run or failed.
inline bool XTool(const QString& tool, const QStringList& arguments) {
  QProcess p;
  p.start(tool, arguments);
  return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

template <class Fixture>
class OnX : public Fixture {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs a real X server (xcb)";
    m_onX = true;
    Fixture::SetUp();
  }
  void TearDown() override {
    if (m_onX) Fixture::TearDown();
  }

 private:
  bool m_onX = false;
};
