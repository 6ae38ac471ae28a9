#include "platform/spreadsheet/window/FormulaBar.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Window.h"
#include "platform/spreadsheet/window/CellEditor.h"
#include "platform/spreadsheet/window/SheetEditing.h"
#include "platform/spreadsheet/window/SheetView.h"

namespace xl::view {

namespace {

// The bar shows up to this many lines; a longer text scrolls.
constexpr int kMostLines = 8;

}  // namespace

FormulaEdit::FormulaEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("formulaBar"));
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(false);
  fitLines();
}

void FormulaEdit::showText(const QString& text) {
  if (toPlainText() != text) setPlainText(text);
  if (!m_editing) verticalScrollBar()->setValue(0);  // a cell's content shows from its first line
  fitLines();
}

void FormulaEdit::setEditing(bool on) {
  if (on == m_editing) return;
  m_editing = on;
  fitLines();
}

// One line while the cells are selected: a bar that grew with the selected cell's lines would
// push the cells down under the pointer between two clicks.
void FormulaEdit::fitLines() {
  const QFontMetrics fm(font());
  const double width = std::max(1.0, viewport()->width() - 2 * document()->documentMargin());
  int lines = 0;
  if (m_editing)
    for (const QString& line : toPlainText().split(u'\n'))
      lines += std::max(1, static_cast<int>(std::ceil(fm.horizontalAdvance(line) / width)));
  lines = std::clamp(lines, 1, kMostLines);
  const int height = lines * fm.lineSpacing() + static_cast<int>(2 * document()->documentMargin()) +
                     2 * frameWidth() + contentsMargins().top() + contentsMargins().bottom();
  if (height != this->height()) setFixedHeight(height);
}

void FormulaEdit::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() & Qt::AltModifier) {
        insertPlainText(QStringLiteral("\n"));
        setEditing(true);
        fitLines();
        return;
      }
      setEditing(false);
      return emit entered(shift ? -1 : 1, 0);
    case Qt::Key_Tab:
      setEditing(false);
      return emit entered(0, 1);
    case Qt::Key_Backtab:
      setEditing(false);
      return emit entered(0, -1);
    case Qt::Key_Escape:
      setEditing(false);
      return emit cancelled();
    default:
      QPlainTextEdit::keyPressEvent(event);
      if (!event->text().isEmpty() && !m_editing) {
        setEditing(true);
        emit started();
      }
      fitLines();
  }
}

void FormulaEdit::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  const Qt::FocusReason why = event->reason();
  if (!m_editing && (why == Qt::MouseFocusReason || why == Qt::TabFocusReason ||
                     why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason)) {
    setEditing(true);
    emit started();
  }
}

void FormulaEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  // Clicking into the cells puts the text in; a menu or another window leaves the edit open.
  const Qt::FocusReason why = event->reason();
  if (m_editing && why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) {
    setEditing(false);
    emit entered(0, 0);
  }
}

void FormulaEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  fitLines();
}

// Tab belongs to the edit (it puts it in), never to the focus chain.
bool FormulaEdit::focusNextPrevChild(bool) { return false; }

FormulaBar::FormulaBar(SheetView* view, QWidget* parent)
    : QWidget(parent), m_view(view), m_address(new QLineEdit(this)), m_edit(new FormulaEdit(this)) {
  setObjectName(QStringLiteral("formulaBarRow"));
  m_address->setObjectName(QStringLiteral("addressBox"));
  m_address->setFixedWidth(
      m_address->fontMetrics().horizontalAdvance(QStringLiteral("XFD1048576:XFD1048576")) / 2 + 24);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);
  layout->addWidget(m_address, 0, Qt::AlignTop);
  layout->addWidget(m_edit, 1);

  connect(m_view, &SheetView::selectionChanged, this, &FormulaBar::refresh);
  // The cell's entry shows in the bar as it is typed.
  connect(m_view->editor(), &QPlainTextEdit::textChanged, this, [this] {
    if (m_view->isEditing() && !m_edit->isEditing()) m_edit->showText(m_view->editor()->toPlainText());
  });
  // Into the bar while the cell is edited: the entry goes on in the bar.
  connect(m_edit, &FormulaEdit::started, this, [this] {
    if (m_view->isEditing()) {
      const QString entry = m_view->editor()->toPlainText();
      m_view->cancelEdit();
      m_edit->showText(entry);
    }
  });
  connect(m_edit, &FormulaEdit::entered, this, [this](int rows, int cols) {
    m_view->enterFromBar(m_edit->toPlainText(), rows, cols);
    if (rows != 0 || cols != 0) m_view->setFocus();
    refresh();
  });
  connect(m_edit, &FormulaEdit::cancelled, this, [this] {
    refresh();
    m_view->setFocus();
  });
  connect(m_address, &QLineEdit::returnPressed, this, &FormulaBar::goTo);
  m_address->installEventFilter(this);
  refresh();
}

void FormulaBar::refresh() {
  if (m_edit->isEditing()) return;
  const std::optional<Worksheet> s = m_view->sheet();
  // With no workbook open there is no cell to go to or to enter: the bar takes no keys.
  m_address->setEnabled(s.has_value());
  m_edit->setEnabled(s.has_value());
  if (!s) {
    m_address->clear();
    m_edit->showText(QString());
    return;
  }
  const Window view = s->view();
  const Range active = view.activeCell();
  const Range selection = view.selection();
  const RangeRect first = selection.rect();
  const RangeRect cell = active.mergeArea().rect();
  const bool one = selection.areasCount() == 1 && first == cell;
  if (!m_address->hasFocus())
    m_address->setText(one ? active.address(false, false) : formatA1(first, false, false));
  if (m_view->isEditing())
    m_edit->showText(m_view->editor()->toPlainText());
  else
    m_edit->showText(editText(*s, cell.top, cell.left));
}

// Escape in the address box: back to the cells, the address as it was. A click into the box
// selects its address whole (once the click is over: the press puts the caret), so an address
// typed replaces it; so does the focus coming back to the box after a refused address.
bool FormulaBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_address) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
      m_selectOnFocus = false;
      if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) break;
      m_view->setFocus();
      refresh();
      return true;
    case QEvent::FocusIn:
      m_selectOnRelease = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
      if (m_selectOnFocus) m_address->selectAll();
      break;
    case QEvent::FocusOut: {
      const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
      if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) m_selectOnFocus = false;
      break;
    }
    case QEvent::MouseButtonPress:
      m_selectOnFocus = false;
      break;
    case QEvent::MouseButtonRelease:
      if (std::exchange(m_selectOnRelease, false)) m_address->selectAll();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FormulaBar::goTo() {
  const QString text = m_address->text();
  if (m_view->goTo(text)) return refresh();
  emit m_view->failed(QStringLiteral("Неверная ссылка: «%1».").arg(text.trimmed()));
  // Once the box is answered the keys go to the address box again, its text selected: what is
  // typed next is another address, not a cell's text nor another window's.
  window()->activateWindow();
  m_address->setFocus(Qt::OtherFocusReason);
  m_address->selectAll();
  m_selectOnFocus = true;
}

}  // namespace xl::view
