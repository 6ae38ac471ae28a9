/*
 * Carries the state of controls onto their Qt widgets and actions, and the window's own geometry
 * back to its control. A change comes in through pushed() and goes to Show, which marks the
 * control in m_pushing for the length of the call and then sorts by what stands for it: the form,
 * an action, a timer or a widget. The helpers read the control's current state instead of being
 * handed a value, and find out by casts what sort of widget they have; a widget that fits no
 * branch is left alone. AdoptFormGeometry runs the other way and holds back while the form itself
 * is being pushed.
 */
#include "windows/binding/Binder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "frame/vb/Color.h"
#include "platform/spreadsheet/pdf/PrintFonts.h"
#include "windows/binding/BinderText.h"
#include "windows/binding/Icons.h"

// How the binder shows a control's properties on its widget or action, and adopts the window's
// own geometry.

namespace windows {

namespace {

// Rounds to the nearest pixel: with 15 twips per pixel, 100 twips give 6.67 and so 7. Several twip
// values share one pixel, so converting back does not restore the original number. k must not be
// zero.
int TwipsToPx(int twips, double k) { return static_cast<int>(std::lround(twips / k)); }

}  // namespace

// ---- showing the controls ----

void Binder::pushed(Control& control, Prop prop) { Show(control, prop); }

void Binder::focus(Control& control) {
  if (QWidget* w = widget(control)) w->setFocus(Qt::OtherFocusReason);
}

// Calls can nest (ShowItems calls Show again for the tool tips of tabs), so the former mark is
// kept and put back instead of being cleared. The destructor of Restore does this on each of the
// early returns below; a mark left behind would make later actions of the user pass for the
// binder's own.
void Binder::Show(Control& c, Prop prop) {
  const Control* previous = m_pushing;
  m_pushing = &c;
  struct Restore {
    const Control*& pushing;
    const Control* previous;
    ~Restore() { pushing = previous; }
  } restore{m_pushing, previous};

  // The form has no widget of its own in the usual sense: its back colour goes to the client area,
  // the rest to the main window.
  if (&c == m_form) {
    switch (prop) {
      case Prop::Text:
        m_window.setWindowTitle(c.text());
        break;
      case Prop::Visible:
        m_window.setVisible(c.visible());
        break;
      case Prop::Enabled:
        m_window.setEnabled(c.enabled());
        break;
      case Prop::Geometry:
        ShowFormGeometry(c);
        break;
      case Prop::BackColor:
        ShowColors(c, m_client);
        break;
      case Prop::Font:
        ShowFont(c, &m_window);
        break;
      default:
        break;
    }
    return;
  }
  // An action is refreshed as a whole whatever property changed, as its parts depend on each other
  // (the tool tip may fall back on the text).
  if (QAction* a = action(c); a && (c.kind() == Kind::Menu || c.kind() == Kind::ToolButton)) {
    ShowAction(c, a);
    return;
  }
  if (QTimer* t = timer(c)) {
    t->setInterval(c.interval());
    // An interval of 0 means off here, whereas a running QTimer with 0 would fire on every pass of
    // the event loop. Starting a timer that already runs begins its count anew, so any property
    // pushed to an enabled timer delays its next tick.
    if (c.enabled() && c.interval() > 0)
      t->start();
    else
      t->stop();
    return;
  }
  QWidget* w = widget(c);
  if (!w) return;
  switch (prop) {
    case Prop::Text:
      ShowText(c, w);
      break;
    case Prop::Value:
    case Prop::ListIndex:
      ShowValue(c, w);
      break;
    case Prop::Visible:
      w->setVisible(c.visible());
      break;
    case Prop::Enabled:
      w->setEnabled(c.enabled());
      break;
    case Prop::Locked:
      if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setReadOnly(c.locked());
      if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        // This has to follow setReadOnly, which sets the interaction flags itself: mouse selection
        // only when locked, full editing when unlocked. That is also why unlocking needs no branch
        // of its own.
        edit->setReadOnly(c.locked());
        // Locked, it still shows its caret where the keys go (and moves it), as a one-line field
        // does (windows/binding/LineWidget.h).
        if (c.locked())
          edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      }
      break;
    case Prop::BackColor:
    case Prop::ForeColor:
      ShowColors(c, w);
      break;
    case Prop::Font:
      ShowFont(c, w);
      break;
    case Prop::ToolTip:
      if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // One string holds the tips of all tabs, parted by "|". With "A|B" on three tabs the third
        // gets an empty tip, since value() returns an empty string past the end.
        const QStringList tips = c.toolTip().split(u'|');
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabToolTip(i, tips.value(i));
      } else {
        w->setToolTip(c.toolTip());
      }
      break;
    case Prop::Geometry:
      ShowGeometry(c, w);
      break;
    case Prop::Alignment:
      ShowAlignment(c, w);
      break;
    case Prop::Items:
      ShowItems(c, w);
      break;
    case Prop::Picture:
      ShowPicture(c, w);
      break;
    case Prop::Interval:
      break;
    case Prop::Caret:
      ShowCaret(c, w);
      break;
    case Prop::ItemChecks:
      ShowItemChecks(c, w);
      break;
    case Prop::TopIndex:
      if (auto* list = qobject_cast<QListWidget*>(w)) list->verticalScrollBar()->setValue(c.topIndex());
      break;
  }
}

// The control counts in its own text and the widget in the text made by ToView, so the position is
// translated first. Setting it without keeping the anchor drops any selection the widget had.
void Binder::ShowCaret(Control& c, QWidget* w) {
  const int position = ViewPosition(c.text(), c.selStart());
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setCursorPosition(position);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    QTextCursor at = edit->textCursor();
    // QTextCursor refuses a position beyond the document, so 12 in a text of 10 characters becomes
    // 10.
    at.setPosition(std::min<int>(position, static_cast<int>(edit->toPlainText().size())));
    edit->setTextCursor(at);
  }
}

void Binder::ShowAction(Control& c, QAction* a) {
  // The caption of a submenu belongs to its QMenu, which passes it on to the menu's action. Tool
  // buttons get no text here.
  if (QMenu* m = menu(c); m && m->menuAction() == a)
    m->setTitle(c.text());
  else if (c.kind() == Kind::Menu && !a->isSeparator())  // a separator's "-" is no text to draw
    a->setText(c.text());
  a->setVisible(c.visible());
  a->setEnabled(c.enabled());
  // Comes after the text is set, because an empty tool tip falls back on it.
  a->setToolTip(c.toolTip().isEmpty() ? a->text() : c.toolTip());
  if (a->isCheckable()) a->setChecked(c.value() != 0);
  if (c.kind() == Kind::ToolButton && !c.pictureKey().isEmpty()) a->setIcon(IconFor(c.pictureKey()));
}

void Binder::ShowGeometry(Control& c, QWidget* w) {
  // These are placed by the main window and its bars, so their twips are not applied.
  if (c.kind() == Kind::Toolbar || c.kind() == Kind::StatusBar || c.kind() == Kind::StatusPanel) return;
  const double k = twipsPerPixel();
  w->setGeometry(TwipsToPx(c.left(), k), TwipsToPx(c.top(), k), TwipsToPx(c.width(), k),
                 TwipsToPx(c.height(), k));
}

void Binder::ShowFormGeometry(Control& form) {
  const double k = twipsPerPixel();
  // The size is the outer size: the frame the window manager adds comes off the client.
  const QSize frame = m_window.frameGeometry().size() - m_window.size();
  // With 15 twips per pixel, a form 6000 twips wide is 400 pixels outside; a frame of 2 pixels
  // leaves 398 for the client. The lower limit of 1 keeps a form smaller than its frame from
  // asking for an empty or negative size.
  const QSize client(std::max(1, TwipsToPx(form.width(), k) - frame.width()),
                     std::max(1, TwipsToPx(form.height(), k) - frame.height()));
  // The fixed size also keeps the user from resizing the window by its border. move() takes the
  // position of the frame, which matches the outer left and top of the form.
  m_window.setFixedSize(client);
  m_window.move(TwipsToPx(form.left(), k), TwipsToPx(form.top(), k));
}

void Binder::AdoptFormGeometry() {
  // While the form is being shown, its size may already be set and its position not yet; adopting
  // then would overwrite the control with the half-applied geometry.
  if (!m_form || m_pushing == m_form) return;
  const double k = twipsPerPixel();
  const QRect outer = m_window.frameGeometry();
  // A size that still rounds to the control's own keeps the control's exact twips.
  const int width = TwipsToPx(m_form->width(), k) == outer.width()
                        ? m_form->width()
                        : static_cast<int>(std::lround(outer.width() * k));
  // With 15 twips per pixel, a height of 6005 shows as 400 pixels: an outer height of 400 keeps
  // 6005, while 401 becomes 6015. Each of the four values is tested alone, so moving the window
  // leaves the exact size untouched.
  const int height = TwipsToPx(m_form->height(), k) == outer.height()
                         ? m_form->height()
                         : static_cast<int>(std::lround(outer.height() * k));
  const int left = TwipsToPx(m_form->left(), k) == outer.left()
                       ? m_form->left()
                       : static_cast<int>(std::lround(outer.left() * k));
  const int top = TwipsToPx(m_form->top(), k) == outer.top() ? m_form->top()
                                                             : static_cast<int>(std::lround(outer.top() * k));
  m_form->adoptGeometry(left, top, width, height);
}

// The order of the casts matters: WrapCheckBox is also a QAbstractButton but draws its caption in
// a label, so it must be caught before the general button branch. It needs dynamic_cast because it
// has no Q_OBJECT.
void Binder::ShowText(Control& c, QWidget* w) {
  const QString shown = ToView(c.text());
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (c.kind() == Kind::Label || c.kind() == Kind::StatusPanel) label->setText(shown);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(shown);
  } else if (auto* wrap = dynamic_cast<WrapCheckBox*>(w)) {
    wrap->setCaption(shown);
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // Setting the text moves the caret to the end and drops the undo history, so a field that
    // already shows the text is not touched. Otherwise the caret returns to its place, or to the
    // end of a shorter text: from 8 to 5 when five characters are left.
    if (edit->text() != shown) {
      const int cursor = edit->cursorPosition();
      edit->setText(shown);
      edit->setCursorPosition(std::min<int>(cursor, shown.size()));
    }
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    if (edit->toPlainText() != shown) {
      const int cursor = edit->textCursor().position();
      edit->setPlainText(shown);
      QTextCursor at = edit->textCursor();
      at.setPosition(std::min<int>(cursor, shown.size()));
      edit->setTextCursor(at);
      ShowAlignment(c, w);
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->isEditable() && combo->currentText() != shown) combo->setEditText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    // On these buttons ShowPicture decides what is seen and may write the picture key as caption,
    // which the control's text would overwrite.
    if (c.kind() != Kind::PictureButton &&
        !(c.def().flags & kGraphical && (c.kind() == Kind::OptionButton || c.kind() == Kind::CheckBox)))
      button->setText(shown);
  }
}

void Binder::ShowValue(Control& c, QWidget* w) {
  // QCheckBox comes before QAbstractButton, its base class, because only it can show the third
  // state: 1 is checked, 2 partly checked, anything else unchecked.
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    box->setCheckState(c.value() == 1 ? Qt::Checked : c.value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->isCheckable()) button->setChecked(c.value() != 0);
  } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
    bar->setValue(c.value());
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    if (tabs->currentIndex() != c.listIndex()) tabs->setCurrentIndex(c.listIndex());
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    if (list->currentRow() != c.listIndex()) list->setCurrentRow(c.listIndex());
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->currentIndex() != c.listIndex()) combo->setCurrentIndex(c.listIndex());
    // Choosing an index writes that item's text into the edit field, and -1 empties it, so the
    // control's own text has to go in afterwards. A typed text that is in no item survives this
    // way.
    if (combo->isEditable() && combo->currentText() != ToView(c.text())) combo->setEditText(ToView(c.text()));
  }
}

void Binder::ShowColors(Control& c, QWidget* w) {
  QPalette palette = w->palette();
  const QColor back = vb::ToQColor(c.backColor());
  const QColor fore = vb::ToQColor(c.foreColor());
  // Sets the colour for the active and inactive window only, so the disabled state keeps its own
  // text colour and a disabled control still looks disabled.
  const auto both = [&](QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
  };
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
      qobject_cast<QListWidget*>(w)) {
    palette.setColor(QPalette::Base, back);
    both(QPalette::Text, fore);
  } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
    palette.setColor(QPalette::Button, back);
    both(QPalette::ButtonText, fore);
  } else {
    palette.setColor(QPalette::Window, back);
    both(QPalette::WindowText, fore);
  }
  w->setPalette(palette);
}

void Binder::ShowFont(Control& c, QWidget* w) {
  // A size of zero or less stands for the window's default size.
  QFont font = WindowFont(c.fontSize() > 0 ? c.fontSize() : kFontSize, c.bold());
  if (!c.fontName().isEmpty()) font.setFamily(xl::pdf::printFamily(c.fontName()));
  font.setItalic(c.italic());
  w->setFont(font);
}

namespace {
// A label of exactly this height is still centred; only a taller one starts at the top.
constexpr int kTallLabel = 600;  // twips
}  // namespace

void Binder::ShowAlignment(Control& c, QWidget* w) {
  // 2 is centred, 1 right, and any other value left.
  const Qt::Alignment h = c.alignment() == 2   ? Qt::AlignHCenter
                          : c.alignment() == 1 ? Qt::AlignRight
                                               : Qt::AlignLeft;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setAlignment(h | Qt::AlignVCenter);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(h);
    edit->document()->setDefaultTextOption(option);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    // A label of a line or two centres its caption; a taller one (the frame behind the
    // designation) writes it at its top, above what it frames.
    label->setAlignment(h | (c.height() > kTallLabel ? Qt::AlignTop : Qt::AlignVCenter));
  } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
    // Right alignment puts the box right of its caption.
    box->setLayoutDirection(c.alignment() == 1 ? Qt::RightToLeft : Qt::LeftToRight);
  }
}

void Binder::ShowItems(Control& c, QWidget* w) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    combo->clear();
    for (const QString& item : c.items()) combo->addItem(ToView(item));
    // Clearing the box loses its choice, and the first item added to an empty box becomes current
    // by itself. The control's index, which may be -1, and then its text are therefore restored
    // after the filling.
    combo->setCurrentIndex(c.listIndex());
    if (combo->isEditable()) combo->setEditText(ToView(c.text()));
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    list->clear();
    for (const QString& item : c.items()) list->addItem(ToView(item));
    ShowItemChecks(c, w);
    list->setCurrentRow(c.listIndex());
    // Goes last, as making a row current may scroll the list to bring it into view.
    list->verticalScrollBar()->setValue(c.topIndex());
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    while (tabs->count() > 0) delete tabs->widget(0);
    for (const QString& item : c.items()) tabs->addTab(new QWidget(tabs), item);
    tabs->setCurrentIndex(c.listIndex());
    // The new tabs have no tool tips yet, so these are dealt out again.
    Show(c, Prop::ToolTip);
  }
}

void Binder::ShowItemChecks(Control& c, QWidget* w) {
  auto* list = qobject_cast<QListWidget*>(w);
  // Only lists flagged kCheckable get boxes. ShowItems calls this after each refill, because new
  // rows start without a check state.
  if (!list || !(c.def().flags & kCheckable)) return;
  for (int row = 0; row < list->count(); ++row) {
    QListWidgetItem* item = list->item(row);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(c.itemChecked(row) ? Qt::Checked : Qt::Unchecked);
  }
}

void Binder::ShowPicture(Control& c, QWidget* w) {
  if (c.kind() == Kind::Image) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (c.picture().isNull())
        label->clear();
      else
        label->setPixmap(QPixmap::fromImage(c.picture()));
    }
    return;
  }
  if (auto* button = qobject_cast<QToolButton*>(w); button && !c.pictureKey().isEmpty()) {
    // A key no picture is drawn for is the button's caption ("&Отмеч." of a box drawn as a button).
    const QIcon icon = IconFor(c.pictureKey());
    // Other buttons take the empty icon as it is and so show none. An empty key never gets here
    // and leaves the button unchanged.
    if (icon.isNull() && (c.kind() == Kind::CheckBox || c.kind() == Kind::OptionButton))
      button->setText(c.pictureKey());
    else
      button->setIcon(icon);
  }
}

}  // namespace windows
