#pragma once
// Small conversions between the controls' forms and the widgets': line breaks, keys, fonts.

#include <QFont>
#include <QKeyEvent>
#include <QString>

namespace windows {

// Controls keep CR LF between lines; widgets show LF.
QString ToView(const QString& text);
QString FromView(const QString& text);
// A caret's place in the control's text (a line break counts two) and in the widget's (one).
int ViewPosition(const QString& text, int position);
int ModelPosition(const QString& viewText, int viewPosition);

// The window's font at a size in points: the window's family mapped to an installed one as the
// printed pages map it.
QFont WindowFont(double points, bool bold);

// The key events' numbers as the handlers know them: modifier bits (1 Shift, 2 Ctrl, 4 Alt), the
// key code of a key (13 Enter, 27 Escape, 8 Backspace, 46 Delete, 37..40 arrows, 112.. F1..,
// 65..90 letters, 48..57 digits; 0 for another key) and the character a key types (13 Enter,
// 8 Backspace, 27 Escape; 0 when it types none).
int ShiftBits(Qt::KeyboardModifiers modifiers);
int KeyCode(int qtKey);
int CharacterCode(const QKeyEvent& event);

}  // namespace windows
