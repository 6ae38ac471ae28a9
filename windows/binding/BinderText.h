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

// The key events' numbers as the handlers know them (windows/controls/KeyCodes.h): modifier bits,
// the key code of a key (Enter, Escape, Tab, Backspace, Delete, Insert, Space, the caret keys,
// F1.., 65..90 letters, 48..57 digits; 0 for another key) and the character a key types (Enter,
// Backspace, Escape by their codes; 0 when it types none).
int ShiftBits(Qt::KeyboardModifiers modifiers);
int KeyCode(int qtKey);
int CharacterCode(const QKeyEvent& event);

}  // namespace windows
