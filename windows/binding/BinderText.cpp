#include "windows/binding/BinderText.h"

#include <algorithm>

#include "platform/spreadsheet/pdf/PrintFonts.h"
#include "windows/binding/Binder.h"

namespace windows {

QString ToView(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString FromView(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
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
  for (int i = 0; i < end; ++i)
    if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') --view;
  return view;
}

int ModelPosition(const QString& viewText, int viewPosition) {
  const int end = std::min<int>(viewPosition, static_cast<int>(viewText.size()));
  return end + static_cast<int>(viewText.left(end).count(u'\n'));
}

int ShiftBits(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= 1;
  if (modifiers & Qt::ControlModifier) bits |= 2;
  if (modifiers & Qt::AltModifier) bits |= 4;
  return bits;
}

int KeyCode(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    default:
      break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  return 0;
}

int CharacterCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  const QString text = event.text();
  return text.isEmpty() ? 0 : text.at(0).unicode();
}

}  // namespace windows
