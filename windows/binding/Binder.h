#pragma once
// The Qt view of a window's controls: builds one widget (or menu action, timer, status panel) per
// control of a set on a main window, each named as its control ("txtDesi", "imgLogo(9)", the
// toolbar's actions by their keys), and keeps widget and control in step both ways:
//   - a property written on the control shows on its widget at once (the binder never answers
//     its own push with an event);
//   - what the user does on a widget reaches the control's setters (userText, userClick) or
//     raises its event (focus, keys, double-click, a menu item chosen, a menu opened);
//   - the shortcut of a menu command goes to the command, also from a text field that has a use
//     of its own for that key;
//   - states the toolkit changes itself (a menu item's check mark and caption, the window's
//     position) are adopted by the control without running anything;
//   - Tab and Shift+Tab walk the controls in the window's order of keys (setTabOrder), passing
//     over those the user cannot reach: hidden, disabled, or out of view (cut off by their frame).
//
// Controls are placed in twips (the window's twips per pixel) inside their parent; a control
// without a parent lies on the client area under the toolbar. The window's size is its outer
// size (frame included). Every widget draws in the Fusion style with its standard palette, so
// the window looks the same whatever the desktop theme; fonts are mapped to installed families
// as the printed pages map them (xl::pdf::printFamily).
//
// Controls flagged kNoWidget get none. The binder lives as a child of the window and holds its set
// of controls for as long: the window's members go before the window's children, and the window
// may be the last to hold the set (its window object loaded anew meanwhile). When the binder goes,
// the controls are detached from their views.

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPointer>

#include <memory>

#include "windows/controls/Control.h"
#include "windows/controls/ControlSet.h"

class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QStyle;
class QTimer;
class QWidget;

namespace windows {

// The widget of a check box of several lines (kMultiLine): its caption wraps.
class WrapCheckBox : public QCheckBox {
 public:
  explicit WrapCheckBox(QWidget* parent);
  void setCaption(const QString& text);
  QString caption() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  QLabel* m_caption;
};

class Binder : public QObject, private ControlView {
  Q_OBJECT

 public:
  // The window's font: its family (mapped like printed text) and size in points.
  static constexpr const char16_t* kFontName = u"Arial";
  static constexpr double kFontSize = 8.25;

  Binder(std::shared_ptr<ControlSet> controls, QMainWindow& window);
  ~Binder() override;

  ControlSet& controls() const { return m_controls; }
  QMainWindow& window() const { return m_window; }
  double twipsPerPixel() const;

  // The widget, action, menu or timer of a control; null when it has none of that sort.
  QWidget* widget(const Control& control) const;
  QAction* action(const Control& control) const;
  QMenu* menu(const Control& control) const;
  QTimer* timer(const Control& control) const;
  // The control of a widget or action; null when it is none of the set's.
  Control* controlOf(const QObject* object) const;

  // The order in which Tab and Shift+Tab walk the window's controls (round, from the last to the
  // first); the controls not in it take the focus only by a click or from code.
  void setTabOrder(const QList<const Control*>& order);
  // Moves the focus as Tab (forward) or Shift+Tab would from the control; false when no control
  // can take it.
  bool focusNext(const Control& from, bool forward);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pushed(Control& control, Prop prop) override;
  void focus(Control& control) override;

  void Build();
  void BuildMenus();
  void LinkMnemonics();
  void BuildToolbar(Control& toolbar);
  void BuildStatusBar(Control& bar);
  QWidget* BuildWidget(Control& control, QWidget* parent);
  void Connect(Control& control, QWidget* widget);
  void ConnectAction(Control& control, QAction* action);
  QWidget* ParentWidget(const Control& control) const;
  void Register(Control& control, QObject* object);

  void Show(Control& control, Prop prop);
  void ShowText(Control& control, QWidget* widget);
  void ShowValue(Control& control, QWidget* widget);
  void ShowCaret(Control& control, QWidget* widget);
  void AdoptCaret(Control& control, QObject* widget);
  void ShowGeometry(Control& control, QWidget* widget);
  void ShowFormGeometry(Control& form);
  void ShowColors(Control& control, QWidget* widget);
  void ShowFont(Control& control, QWidget* widget);
  void ShowAlignment(Control& control, QWidget* widget);
  void ShowItems(Control& control, QWidget* widget);
  void ShowItemChecks(Control& control, QWidget* widget);
  void ShowPicture(Control& control, QWidget* widget);
  void ShowAction(Control& control, QAction* action);
  void AdoptAction(Control& control, QAction* action);
  void AdoptFormGeometry();

  // Runs a user's action on a control, then shows the control as it stands (the control may have
  // kept or changed what the widget already shows).
  template <typename F>
  void FromUser(Control& control, F&& act);
  bool RaiseKey(Control& control, Event event, QEvent* keyEvent);
  // True when the key is the shortcut of one of the window's menu commands.
  bool IsMenuKey(const QKeyEvent& key) const;
  // Tab or Shift+Tab (without Ctrl or Alt) moves the focus on from the widget that has it.
  bool TabKey(const QKeyEvent& key);
  // The focus to the widget Tab (forward) or Shift+Tab reaches from `from`; false when none.
  bool MoveFocusOn(QWidget* from, bool forward);

  std::shared_ptr<ControlSet> m_set;  // destroyed last: the controls outlive their views
  ControlSet& m_controls;
  QMainWindow& m_window;
  Control* m_form = nullptr;
  QWidget* m_client = nullptr;
  std::unique_ptr<QStyle> m_style;
  QHash<const Control*, QPointer<QObject>> m_objects;
  QHash<const QObject*, Control*> m_controlOf;
  // The control whose push is being shown: its widget's signals are not the user's.
  const Control* m_pushing = nullptr;
  // The widget that had the focus when its window lost the activation, or the combo box whose own
  // dropped list took it; it gets it back with the window or when the list closes.
  QPointer<QObject> m_keptFocus;
};

}  // namespace windows
