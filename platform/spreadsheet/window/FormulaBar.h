#pragma once
// The address box and the formula bar above the cells of the spreadsheet window.
//
// - The address box shows the active cell ("D56") or, when more cells are selected, the
//   selection's first area ("A1:E10", "5:7"). A click into it selects its text. An address typed
//   there and put in with Enter ("D56", "A1:E10", "Лист2!B3") is selected and shown, the keys
//   going to the cells; one that is no address is refused, and once the refusal is answered the
//   keys go to the address box again, its text selected.
// - The bar shows the active cell's content as it is kept: a formula as the window shows it, a
//   text with its line breaks, a number as it would be typed. It keeps the height of one line
//   while cells are selected (a longer text scrolls in it), so the cells below never move under
//   the pointer; while the user edits in it, it grows to show the lines of the entry, and it is
//   one line high again once the entry is put in or dropped. Editing it is typing into the cell: Enter puts the text in (as Enter, Shift+Enter and Tab
//   do in the cell, moving on the same way), Alt+Enter starts a new line, Escape drops the edit;
//   leaving the bar for the cells puts the text in where it stands. While the cell itself is
//   edited the bar shows the entry; clicking into the bar then carries the entry over.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace xl::view {

class SheetView;

// The bar's editor.
class FormulaEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit FormulaEdit(QWidget* parent);

  // Whether the user edits the bar's text (since clicking or typing into it).
  bool isEditing() const { return m_editing; }
  void setEditing(bool on);
  // Shows a text, as the cell's content or the cell's entry; while the user edits in the bar, the
  // bar grows to its lines.
  void showText(const QString& text);

 signals:
  void started();
  void entered(int rows, int cols);
  void cancelled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void fitLines();
  bool m_editing = false;
};

class FormulaBar : public QWidget {
  Q_OBJECT

 public:
  FormulaBar(SheetView* view, QWidget* parent);

  FormulaEdit* editor() const { return m_edit; }
  // Shows the active cell and its content (not while the user edits the bar).
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void goTo();

  SheetView* m_view;
  QLineEdit* m_address;
  FormulaEdit* m_edit;
  // The address box took the focus from a click, whose release selects its text.
  bool m_selectOnRelease = false;
  // An address was refused: the box keeps its text selected until the user types or clicks, even
  // when the window's activation comes and goes while the box is answered (the toolkit drops the
  // selection of a line edit its window activated without its focus).
  bool m_selectOnFocus = false;
};

}  // namespace xl::view
