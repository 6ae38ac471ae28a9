#pragma once
// Makes a window of a test the active one and waits until the application has it as its active
// window: the window whose menu keys work. The toolkit's own wait (QTest::qWaitForWindowActive)
// counts an owned window active as soon as its owner is, before the activation has come.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace windowstest {

inline bool MakeActive(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitFor([&] { return QApplication::activeWindow() == window.window(); }, 5000);
}

}  // namespace windowstest
