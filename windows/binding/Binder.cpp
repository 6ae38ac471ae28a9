#include "windows/binding/Binder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "frame/WindowPlacement.h"
#include "frame/vb/Color.h"
#include "windows/binding/BinderText.h"
#include "windows/binding/ComboWidget.h"
#include "windows/binding/Icons.h"
#include "windows/binding/LineWidget.h"

namespace windows {

namespace {

// The widget lies in the dropped list of the combo box `box`.
bool InOwnPopup(const QObject* box, const QWidget* widget) {
  const auto* combo = qobject_cast<const QComboBox*>(box);
  return combo && widget && combo->view() && widget->window() == combo->view()->window() &&
         widget->window() != combo->window();
}

int Px(int twips, double k) { return static_cast<int>(std::lround(twips / k)); }

// Some of the widget lies in view: not cut off by a frame or the window around it.
bool InView(const QWidget& widget) {
  QRect area = widget.rect();
  for (const QWidget* w = &widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
    area = area.translated(w->pos()).intersected(w->parentWidget()->rect());
    if (area.isEmpty()) return false;
  }
  return true;
}

bool HasChildren(const ControlSet& set, const Control& control) {
  for (const Control* c : set.children(control))
    if (c->kind() == Kind::Menu) return true;
  return false;
}

}  // namespace

// A check box whose caption wraps onto further lines (a box of several lines): the caption is a
// label beside the box that lets the clicks through to it.
WrapCheckBox::WrapCheckBox(QWidget* parent) : QCheckBox(parent), m_caption(new QLabel(this)) {
  m_caption->setWordWrap(true);
  m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WrapCheckBox::setCaption(const QString& text) { m_caption->setText(text); }
QString WrapCheckBox::caption() const { return m_caption->text(); }

void WrapCheckBox::resizeEvent(QResizeEvent* event) {
  QCheckBox::resizeEvent(event);
  QStyleOptionButton option;
  initStyleOption(&option);
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                        style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
  m_caption->setGeometry(indicator, 0, std::max(1, width() - indicator), height());
}

bool WrapCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

Binder::Binder(std::shared_ptr<ControlSet> controls, QMainWindow& window)
    : QObject(&window), m_set(std::move(controls)), m_controls(*m_set), m_window(window) {
  setObjectName(QStringLiteral("binder"));
  Build();
}

Binder::~Binder() {
  for (const auto& c : m_controls.all())
    if (c->view() == this) c->setView(nullptr);
}

double Binder::twipsPerPixel() const { return Commun::TwipsPerPixel(m_window); }

QWidget* Binder::widget(const Control& control) const {
  return qobject_cast<QWidget*>(m_objects.value(&control).data());
}
QAction* Binder::action(const Control& control) const {
  QObject* o = m_objects.value(&control).data();
  if (auto* a = qobject_cast<QAction*>(o)) return a;
  if (auto* m = qobject_cast<QMenu*>(o)) return m->menuAction();
  return nullptr;
}
QMenu* Binder::menu(const Control& control) const {
  QObject* o = m_objects.value(&control).data();
  if (auto* m = qobject_cast<QMenu*>(o)) return m;
  if (auto* a = qobject_cast<QAction*>(o)) return a->menu();
  return nullptr;
}
QTimer* Binder::timer(const Control& control) const {
  return qobject_cast<QTimer*>(m_objects.value(&control).data());
}
Control* Binder::controlOf(const QObject* object) const { return m_controlOf.value(object, nullptr); }

void Binder::setTabOrder(const QList<const Control*>& order) {
  QList<QWidget*> chain;
  for (const Control* c : order)
    if (QWidget* w = widget(*c)) chain << w;
  for (const auto& owned : m_controls.all()) {
    QWidget* w = widget(*owned);
    if (!w || chain.contains(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
    w->setFocusPolicy(w->focusPolicy() & Qt::ClickFocus ? Qt::ClickFocus : Qt::NoFocus);
  }
  for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

bool Binder::MoveFocusOn(QWidget* from, bool forward) {
  if (!from) return false;
  for (QWidget* w = from;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == from) return false;
    if (w->window() == &m_window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() &&
        w->isEnabled() && InView(*w)) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
}

bool Binder::focusNext(const Control& from, bool forward) { return MoveFocusOn(widget(from), forward); }

bool Binder::TabKey(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) return false;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  QWidget* from = QApplication::focusWidget();
  if (!from || from->window() != &m_window) return false;
  return MoveFocusOn(from, key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
}

void Binder::Register(Control& control, QObject* object) {
  m_objects.insert(&control, object);
  m_controlOf.insert(object, &control);
}

// ---- building ----

void Binder::Build() {
  m_style.reset(QStyleFactory::create(QStringLiteral("Fusion")));
  m_window.setStyle(m_style.get());
  m_window.setPalette(vb::WindowPalette());
  m_window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
  m_client = new QWidget(&m_window);
  m_client->setObjectName(QStringLiteral("client"));
  m_client->setStyle(m_style.get());
  m_window.setCentralWidget(m_client);
  m_window.installEventFilter(this);
  m_client->installEventFilter(this);

  for (const auto& owned : m_controls.all()) {
    Control& c = *owned;
    if (c.def().flags & kNoWidget) continue;
    switch (c.kind()) {
      case Kind::Form:
        m_form = &c;
        Register(c, &m_window);
        m_controlOf.insert(m_client, &c);
        break;
      case Kind::Menu:
      case Kind::ToolButton:
      case Kind::StatusPanel:
        break;  // with their menu bar, toolbar or status bar
      case Kind::Toolbar:
        BuildToolbar(c);
        break;
      case Kind::StatusBar:
        BuildStatusBar(c);
        break;
      case Kind::Timer: {
        auto* timer = new QTimer(&m_window);
        timer->setObjectName(c.objectName());
        Register(c, timer);
        connect(timer, &QTimer::timeout, this, [&c] { c.raise(Event::Timer); });
        break;
      }
      default:
        BuildWidget(c, ParentWidget(c));
    }
  }
  BuildMenus();
  LinkMnemonics();

  for (const auto& owned : m_controls.all()) {
    Control& c = *owned;
    if (!m_objects.contains(&c)) continue;
    for (Prop prop :
         {Prop::Text, Prop::Value, Prop::Enabled, Prop::Locked, Prop::BackColor, Prop::Font, Prop::ToolTip,
          Prop::Alignment, Prop::Items, Prop::Picture, Prop::Interval, Prop::Geometry})
      Show(c, prop);
    if (&c != m_form) Show(c, Prop::Visible);
    c.setView(this);
  }
  if (m_form) Show(*m_form, Prop::Visible);
}

// A label whose caption marks a key with "&" hands the focus to the next control of the
// catalogue that takes it, and shows the key underlined instead of the "&".
void Binder::LinkMnemonics() {
  const auto& all = m_controls.all();
  for (size_t i = 0; i < all.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(widget(*all[i]));
    if (!label || all[i]->kind() != Kind::Label) continue;
    const QString& text = all[i]->text();
    const qsizetype mark = text.indexOf(u'&');
    if (mark < 0 || mark + 1 >= text.size() || text.at(mark + 1) == u'&') continue;
    for (size_t j = i + 1; j < all.size(); ++j) {
      QWidget* next = widget(*all[j]);
      if (next && next->focusPolicy() != Qt::NoFocus) {
        label->setBuddy(next);
        break;
      }
    }
  }
}

QWidget* Binder::ParentWidget(const Control& control) const {
  if (const Control* parent = m_controls.parentOf(control))
    if (QWidget* w = widget(*parent)) return w;
  return m_client;
}

QWidget* Binder::BuildWidget(Control& c, QWidget* parent) {
  const ControlDef& def = c.def();
  QWidget* w = nullptr;
  switch (c.kind()) {
    case Kind::Label: {
      auto* label = new QLabel(parent);
      label->setAutoFillBackground(true);
      label->setWordWrap((def.flags & kMultiLine) != 0);
      if (def.flags & kFramed) label->setFrameStyle(QFrame::Box | QFrame::Plain);
      w = label;
      break;
    }
    case Kind::TextBox:
      if (def.flags & kMultiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDocumentMargin(1);
        if (def.flags & kBorderless) edit->setFrameShape(QFrame::NoFrame);
        m_controlOf.insert(edit->viewport(), &c);
        edit->viewport()->installEventFilter(this);
        w = edit;
      } else {
        auto* edit = new LineWidget(parent);
        edit->setFrame(!(def.flags & kBorderless));
        w = edit;
      }
      break;
    case Kind::Button: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);
      w = button;
      break;
    }
    case Kind::PictureButton:
      w = new QToolButton(parent);
      break;
    case Kind::CheckBox: {
      if (def.flags & kGraphical) {
        // A box drawn as a button that stays pressed while ticked, showing its picture.
        auto* button = new QToolButton(parent);
        button->setCheckable(true);
        w = button;
        break;
      }
      auto* box = (def.flags & kMultiLine) ? new WrapCheckBox(parent) : new QCheckBox(parent);
      box->setTristate(true);
      box->setAutoFillBackground(true);
      w = box;
      break;
    }
    case Kind::OptionButton:
      if (def.flags & kGraphical) {
        auto* button = new QToolButton(parent);
        button->setCheckable(true);
        button->setAutoExclusive(false);
        w = button;
      } else {
        auto* button = new QRadioButton(parent);
        button->setAutoExclusive(false);
        button->setAutoFillBackground(true);
        w = button;
      }
      break;
    case Kind::ComboBox:
    case Kind::DropDownList:
    case Kind::ImageCombo: {
      auto* combo = new ComboWidget(parent);
      combo->setEditable(c.kind() != Kind::DropDownList);
      combo->setInsertPolicy(QComboBox::NoInsert);
      // A typed text is the control's own: nothing completes it from the items.
      if (combo->isEditable()) combo->setCompleter(nullptr);
      combo->droppingDown = [&c] { c.raise(Event::DropDown); };
      if (combo->lineEdit()) {
        m_controlOf.insert(combo->lineEdit(), &c);
        combo->lineEdit()->installEventFilter(this);
      }
      w = combo;
      break;
    }
    case Kind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
      w = list;
      break;
    }
    case Kind::SpinButton: {
      auto* bar = new QScrollBar(Qt::Vertical, parent);
      bar->setRange(0, 32767);
      bar->setInvertedAppearance(true);
      bar->setInvertedControls(true);
      w = bar;
      break;
    }
    case Kind::Image: {
      auto* image = new QLabel(parent);
      image->setScaledContents(true);
      if (def.flags & kFramed) image->setFrameStyle(QFrame::Box | QFrame::Plain);
      w = image;
      break;
    }
    case Kind::TabStrip: {
      // The tabs draw the pages' pane; the pages themselves are the frames laid over it.
      auto* tabs = new QTabWidget(parent);
      tabs->setAutoFillBackground(true);
      w = tabs;
      break;
    }
    case Kind::Frame:
      if (def.text) {
        // A frame with a caption draws it on its border.
        auto* group = new QGroupBox(parent);
        group->setAutoFillBackground(true);
        w = group;
        break;
      }
      [[fallthrough]];
    case Kind::PictureBox:
    default: {
      auto* frame = new QFrame(parent);
      frame->setAutoFillBackground(true);
      if (def.flags & kFramed) frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      w = frame;
    }
  }
  w->setObjectName(c.objectName());
  w->setStyle(m_style.get());
  w->setPalette(vb::WindowPalette());
  w->installEventFilter(this);
  Register(c, w);
  Connect(c, w);
  if (def.flags & kCancel) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &m_window);
    connect(escape, &QShortcut::activated, this, [this, &c] { FromUser(c, [&c] { c.userClick(); }); });
  }
  return w;
}

void Binder::Connect(Control& c, QWidget* w) {
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    connect(edit, &QLineEdit::textEdited, this,
            [this, &c](const QString& text) { FromUser(c, [&] { c.userText(FromView(text)); }); });
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    connect(edit, &QPlainTextEdit::textChanged, this, [this, &c, edit] {
      if (m_pushing == &c) return;
      const QString text = FromView(edit->toPlainText());
      FromUser(c, [&] { c.userText(text); });
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    connect(combo, &QComboBox::activated, this, [this, &c](int index) {
      if (m_pushing == &c) return;
      // Choosing the entry already chosen is a click too.
      FromUser(c, [&] {
        if (index >= 0 && index == c.listIndex())
          c.raise(Event::Click);
        else
          c.setListIndex(index);
      });
    });
    if (combo->lineEdit())
      connect(combo->lineEdit(), &QLineEdit::textEdited, this,
              [this, &c](const QString& text) { FromUser(c, [&] { c.userText(FromView(text)); }); });
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    connect(list, &QListWidget::itemChanged, this, [this, &c, list](QListWidgetItem* item) {
      if (m_pushing == &c) return;
      const int row = list->row(item);
      const bool on = item->checkState() == Qt::Checked;
      if (c.itemChecked(row) != on) FromUser(c, [&] { c.userItemCheck(row, on); });
    });
    connect(list, &QListWidget::currentRowChanged, this, [this, &c](int row) {
      if (m_pushing == &c) return;
      FromUser(c, [&] { c.setListIndex(row); });
    });
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, &c](int row) {
      if (m_pushing != &c) c.adoptTopIndex(row);
    });
  } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
    connect(tabs, &QTabWidget::currentChanged, this, [this, &c](int index) {
      if (m_pushing == &c) return;
      FromUser(c, [&] { c.setListIndex(index); });
    });
  } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
    connect(bar, &QScrollBar::valueChanged, this, [this, &c](int value) {
      if (m_pushing == &c) return;
      FromUser(c, [&] { c.setValue(value); });
    });
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    connect(button, &QAbstractButton::clicked, this, [this, &c] { FromUser(c, [&c] { c.userClick(); }); });
  }
}

void Binder::BuildToolbar(Control& c) {
  auto* bar = new QToolBar(&m_window);
  bar->setObjectName(c.objectName());
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(16, 16));
  bar->setStyle(m_style.get());
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  m_window.addToolBar(Qt::TopToolBarArea, bar);
  Register(c, bar);
  for (const auto& owned : m_controls.all()) {
    Control& button = *owned;
    if (button.kind() != Kind::ToolButton || m_controls.parentOf(button) != &c) continue;
    QAction* a = nullptr;
    if (button.def().flags & kSeparator) {
      a = bar->addSeparator();
    } else {
      a = bar->addAction(QString());
      a->setCheckable((button.def().flags & kCheckable) != 0);
      if (button.def().flags & kDropDown) {
        auto* items = new QMenu(bar);
        items->setObjectName(button.objectName() + QStringLiteral("Menu"));
        a->setMenu(items);
        if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
          tool->setPopupMode(QToolButton::MenuButtonPopup);
      }
    }
    a->setObjectName(button.objectName());
    Register(button, a);
    ConnectAction(button, a);
  }
  c.adoptGeometry(c.left(), c.top(), c.width(),
                  static_cast<int>(std::lround(bar->sizeHint().height() * twipsPerPixel())));
}

void Binder::BuildStatusBar(Control& c) {
  auto* bar = new QStatusBar(&m_window);
  bar->setObjectName(c.objectName());
  bar->setSizeGripEnabled(false);
  bar->setStyle(m_style.get());
  m_window.setStatusBar(bar);
  Register(c, bar);
  for (const auto& owned : m_controls.all()) {
    Control& panel = *owned;
    if (panel.kind() != Kind::StatusPanel || m_controls.parentOf(panel) != &c) continue;
    auto* label = new QLabel(bar);
    label->setObjectName(panel.objectName());
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(Px(panel.width(), twipsPerPixel()));
    label->installEventFilter(this);
    if (panel.index() <= 1)
      bar->addWidget(label, 1);
    else
      bar->addPermanentWidget(label);
    Register(panel, label);
  }
  c.adoptGeometry(c.left(), c.top(), c.width(),
                  static_cast<int>(std::lround(bar->sizeHint().height() * twipsPerPixel())));
}

void Binder::BuildMenus() {
  QMenuBar* bar = m_window.menuBar();
  bar->setStyle(m_style.get());
  for (const auto& owned : m_controls.all()) {
    Control& c = *owned;
    if (c.kind() != Kind::Menu || (c.def().flags & kNoWidget)) continue;
    const Control* parent = m_controls.parentOf(c);
    QMenu* into = parent ? menu(*parent) : nullptr;
    if (parent && !into) continue;  // a parent that has no menu of its own
    QObject* made = nullptr;
    if (c.def().flags & kSeparator) {
      QAction* a = into ? into->addSeparator() : bar->addSeparator();
      made = a;
    } else if (HasChildren(m_controls, c)) {
      QMenu* m = into ? into->addMenu(QString()) : bar->addMenu(QString());
      m->setStyle(m_style.get());
      made = m;
      ConnectAction(c, m->menuAction());
      // Opening a menu is its Click (a menu sets its items' states as it opens).
      connect(m, &QMenu::aboutToShow, this, [this, &c] { FromUser(c, [&c] { c.raise(Event::Click); }); });
    } else {
      QAction* a = into ? into->addAction(QString()) : bar->addAction(QString());
      a->setCheckable((c.def().flags & kCheckable) != 0);
      if (c.def().shortcut) a->setShortcut(QKeySequence(QString::fromUtf16(c.def().shortcut)));
      made = a;
      ConnectAction(c, a);
    }
    made->setObjectName(c.objectName());
    if (auto* m = qobject_cast<QMenu*>(made)) m->menuAction()->setObjectName(c.objectName());
    Register(c, made);
    m_controlOf.insert(action(c), &c);
  }
}

bool Binder::IsMenuKey(const QKeyEvent& key) const {
  const QKeySequence pressed(key.keyCombination());
  for (const auto& owned : m_controls.all()) {
    const Control& c = *owned;
    if (c.kind() != Kind::Menu || !c.def().shortcut) continue;
    if (const QAction* a = action(c); a && a->shortcut() == pressed) return true;
  }
  return false;
}

void Binder::ConnectAction(Control& c, QAction* a) {
  connect(a, &QAction::triggered, this, [this, &c, a](bool checked) {
    if (m_pushing == &c) return;
    if (a->isCheckable()) c.adoptValue(checked ? 1 : 0);
    FromUser(c, [&c] { c.raise(Event::Click); });
  });
  connect(a, &QAction::changed, this, [this, &c, a] {
    if (m_pushing != &c) AdoptAction(c, a);
  });
}

void Binder::AdoptAction(Control& c, QAction* a) {
  QString text = a->text();
  if (const QMenu* m = menu(c); m && m->menuAction() == a) text = m->title();
  if (c.kind() != Kind::ToolButton) c.adoptText(text);
  if (a->isCheckable()) c.adoptValue(a->isChecked() ? 1 : 0);
  c.adoptVisible(a->isVisible());
  c.adoptEnabled(a->isEnabled());
}

// ---- user's actions and events ----

template <typename F>
void Binder::FromUser(Control& control, F&& act) {
  act();
  // The control may have kept the old value or written another: the widget shows what it holds.
  if (m_objects.contains(&control)) {
    Show(control, Prop::Text);
    Show(control, Prop::Value);
  }
}

void Binder::AdoptCaret(Control& control, QObject* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    control.adoptSelStart(edit->cursorPosition());
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
    control.adoptSelStart(ModelPosition(edit->toPlainText(), edit->textCursor().position()));
}

bool Binder::RaiseKey(Control& control, Event event, QEvent* keyEvent) {
  if (!control.handles(event)) return false;
  AdoptCaret(control, widget(control));
  auto* key = static_cast<QKeyEvent*>(keyEvent);
  EventArgs args;
  args.shift = ShiftBits(key->modifiers());
  args.key = event == Event::KeyPress ? CharacterCode(*key) : KeyCode(key->key());
  // A key without a code (a letter of another script, a sign) is the widget's own: no handler
  // can cancel it, and it must not read as cancelled.
  if (args.key == 0) return false;
  control.raise(event, args);
  if (args.key == 0) return true;
  return false;
}

bool Binder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_window) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        AdoptFormGeometry();
        break;
      case QEvent::Show:
        // The focused control shows it from the start (a button its focus frame, the tab of a
        // tab strip its own), as after a key, not only once the user has pressed Tab.
        m_window.window()->setAttribute(Qt::WA_KeyboardFocusChange);
        [[fallthrough]];
      case QEvent::Hide:
        if (m_form) m_form->adoptVisible(m_window.isVisible());
        break;
      default:
        break;
    }
    return false;
  }
  Control* c = controlOf(watched);
  if (!c) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      // The control's own widget only (not the inner editor of a combo box), and not for a popup
      // of its own taking the focus.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (watched != widget(*c) || reason == Qt::PopupFocusReason) break;
      const bool in = event->type() == QEvent::FocusIn;
      // Whichever way the focus came (a key, a click, the program), the control shows it.
      if (in) static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
      // The window losing its activation to another window of the screen moves no focus between
      // its controls: the control keeps it, and gets it back with the window, with no LostFocus
      // and no GotFocus (the floating list stays open when the window manager takes the
      // activation for a moment). Nor does a combo box whose own dropped list takes the focus (a
      // press on an item of the list): the click there chooses the item, and the box gets the
      // focus back when its list closes.
      if (!in &&
          (reason == Qt::ActiveWindowFocusReason || InOwnPopup(watched, QApplication::focusWidget()))) {
        m_keptFocus = watched;
        break;
      }
      if (in && m_keptFocus == watched) {
        m_keptFocus = nullptr;
        break;
      }
      m_keptFocus = nullptr;
      // The widget takes or leaves the focus first: a handler that moves the focus on (a field
      // opening the floating list over itself) then finds it gone from the field, which otherwise
      // would take it afterwards and keep blinking its caret.
      watched->event(event);
      c->raise(in ? Event::GotFocus : Event::LostFocus);
      return true;
    }
    case QEvent::ShortcutOverride: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      // Escape in a text combo box that answers its keys is the box's own, not the window's
      // cancel button.
      if (key.key() == Qt::Key_Escape && qobject_cast<QComboBox*>(widget(*c)) &&
          (c->handles(Event::KeyUp) || c->handles(Event::KeyDown))) {
        event->accept();
        return true;
      }
      // The key of a menu command of the window is the command's, also in a text field that has
      // a use of its own for it (with the X11 keys Ctrl+E moves to the end of the line, Ctrl+A
      // selects all): the field gets the key only when no enabled command takes it.
      if (IsMenuKey(key)) {
        event->ignore();
        return true;
      }
      break;
    }
    case QEvent::KeyPress:
      if (RaiseKey(*c, Event::KeyDown, event)) return true;
      if (RaiseKey(*c, Event::KeyPress, event)) return true;
      return TabKey(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
      return RaiseKey(*c, Event::KeyUp, event);
    case QEvent::MouseButtonDblClick:
      c->raise(Event::DblClick);
      break;
    case QEvent::MouseButtonPress:
      if (c->handles(Event::MouseDown)) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        EventArgs args;
        args.button = button == Qt::LeftButton     ? 1
                      : button == Qt::RightButton  ? 2
                      : button == Qt::MiddleButton ? 4
                                                   : 0;
        args.shift = ShiftBits(static_cast<QMouseEvent*>(event)->modifiers());
        c->raise(Event::MouseDown, args);
      }
      break;
    case QEvent::Enter:
      // The pointer coming over a control is its first move there.
      if (c->handles(Event::MouseMove)) c->raise(Event::MouseMove);
      break;
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      switch (c->kind()) {
        case Kind::Label:
        case Kind::Image:
        case Kind::StatusPanel:
          // A click the control answers is its own, not the free surface's under it.
          if (c->handles(Event::Click)) {
            c->raise(Event::Click);
            return true;
          }
          break;
        case Kind::Form:
          c->raise(Event::Click);
          break;
        case Kind::Frame:
        case Kind::PictureBox:
          // The free surface of a frame is the window's, unless the frame answers clicks itself.
          if (c->handles(Event::Click) || !m_form)
            c->raise(Event::Click);
          else
            m_form->raise(Event::Click);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace windows
