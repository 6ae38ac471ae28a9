#include "platform/spreadsheet/window/CellEditor.h"

#include <QKeyEvent>

namespace xl::view {

CellEditor::CellEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("cellEditor"));
  setFrameShape(QFrame::Box);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(false);
  hide();
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() & Qt::AltModifier) {
        insertPlainText(QStringLiteral("\n"));
        return;
      }
      emit commitRequested((event->modifiers() & Qt::ShiftModifier) ? -1 : 1, 0);
      return;
    case Qt::Key_Tab:
      emit commitRequested(0, 1);
      return;
    case Qt::Key_Backtab:
      emit commitRequested(0, -1);
      return;
    case Qt::Key_Escape:
      emit cancelRequested();
      return;
    default:
      QPlainTextEdit::keyPressEvent(event);
  }
}

// Tab belongs to the entry (it puts it in), never to the focus chain.
bool CellEditor::focusNextPrevChild(bool) { return false; }

}  // namespace xl::view
