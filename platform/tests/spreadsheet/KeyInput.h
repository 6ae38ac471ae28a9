#pragma once
// Typing into widgets as a user's keys: the test library has keys for the ASCII characters only,
// so any other letter goes as its text on a key of no meaning, which is what the widgets read.

#include <QTest>

namespace xltest {

inline void typeChar(QWidget* to, QChar c) {
  if (c.unicode() < 0x80)
    QTest::keyClick(to, c.toLatin1());
  else
    QTest::sendKeyEvent(QTest::Click, to, Qt::Key_A, QString(c), Qt::NoModifier);
}

}  // namespace xltest
