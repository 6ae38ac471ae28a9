#pragma once
// The entry of one cell, over the cell in the spreadsheet window. Enter puts the text in and asks
// to move down (Shift+Enter up), Tab right (Shift+Tab left); Alt+Enter starts a new line of the
// cell; Escape drops the entry.

#include <QPlainTextEdit>

namespace xl::view {

class CellEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CellEditor(QWidget* parent);

 signals:
  void commitRequested(int rows, int cols);
  void cancelRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
};

}  // namespace xl::view
