#pragma once
// A window fixture run on a real X server only (Qt on xcb, with a window manager): elsewhere its
// tests are skipped, and the fixture is neither set up nor torn down. The X tools act as the user
// through the X server (testsupport/XInput.h).

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "testsupport/XInput.h"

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
