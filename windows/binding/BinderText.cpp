/*
 * Converts between a control's text, where a line break is CR LF, and a widget's, where it is one
 * LF, and maps caret positions to match. The rest turns Qt key events into the handlers' key
 * numbers and builds the window font. No state is kept, but the two position functions each need
 * their own form of the text: ViewPosition the control's, ModelPosition the widget's, or the
 * breaks are miscounted.
 */
#include "windows/binding/BinderText.h"

#include <algorithm>

#include "platform/spreadsheet/pdf/PrintFonts.h"
#include "windows/binding/Binder.h"
#include "windows/controls/KeyCodes.h"

namespace windows {

QString ToView(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString FromView(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // An LF that follows a CR is copied as it is, so text already in CR LF form passes through
    // unchanged and only a bare LF gains a CR.
    if (c == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
      out += QStringLiteral("\r\n");
    else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
      out += QStringLiteral("\r\n");
    else
      out += c;
  }
  return out;
}

QFont WindowFont(double points, bool bold) {
  QFont font(xl::pdf::printFamily(QString::fromUtf16(Binder::kFontName)));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

int ViewPosition(const QString& text, int position) {
  const int end = std::min<int>(position, static_cast<int>(text.size()));
  int view = end;
  // Each CR LF pair that starts before the caret costs one place: in "ab\r\ncd" position 4 gives
  // 3. Position 3, between the CR and the LF, gives 2, the end of the first line.
  for (int i = 0; i < end; ++i)
    if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') --view;
  return view;
}

int ModelPosition(const QString& viewText, int viewPosition) {
  const int end = std::min<int>(viewPosition, static_cast<int>(viewText.size()));
  // Adds one place per line feed left of the caret, for the CR the control holds: position 3 in
  // "ab\ncd" gives 4.
  return end + static_cast<int>(viewText.left(end).count(u'\n'));
}

int ShiftBits(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= keys::kShiftBit;
  if (modifiers & Qt::ControlModifier) bits |= keys::kCtrlBit;
  if (modifiers & Qt::AltModifier) bits |= keys::kAltBit;
  return bits;
}

int KeyCode(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return keys::kEnter;
    case Qt::Key_Escape:
      return keys::kEscape;
    case Qt::Key_Backspace:
      return keys::kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return keys::kTab;
    case Qt::Key_Delete:
      return keys::kDelete;
    case Qt::Key_Insert:
      return keys::kInsert;
    case Qt::Key_Space:
      return keys::kSpace;
    case Qt::Key_PageUp:
      return keys::kPageUp;
    case Qt::Key_PageDown:
      return keys::kPageDown;
    case Qt::Key_End:
      return keys::kEnd;
    case Qt::Key_Home:
      return keys::kHome;
    case Qt::Key_Left:
      return keys::kLeft;
    case Qt::Key_Up:
      return keys::kUp;
    case Qt::Key_Right:
      return keys::kRight;
    case Qt::Key_Down:
      return keys::kDown;
    default:
      break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return keys::kF1 + (key - Qt::Key_F1);
  // Qt numbers these keys by their Latin-1 codes, so they pass through as they are.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  return 0;
}

int CharacterCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return keys::kEnter;
    case Qt::Key_Backspace:
      return keys::kBackspace;
    case Qt::Key_Escape:
      return keys::kEscape;
    default:
      break;
  }
  const QString text = event.text();
  return text.isEmpty() ? 0 : text.at(0).unicode();
}

}  // namespace windows
