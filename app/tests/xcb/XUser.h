#pragma once
// The user's hands on the X server for the windows of a run in the test's process (DeskRun.h): a
// click at a point of a widget (the window manager and the toolkit find what is under it, as for a
// user's click), keys and texts sent by xdotool, a window made active through the window manager,
// a menu item chosen by two clicks. Nothing calls a widget: the program takes the input from the
// server. `Send` only sends (the program takes the keys once the script lets events run, as from a
// typist who does not look up); `XClickAt` waits until the click has reached the program.

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "app/tests/xcb/DeskRun.h"

namespace desk {

// Input sent through the X server without waiting for the program.
inline bool Send(const QStringList& arguments) { return XTool(u"xdotool"_s, arguments).has_value(); }
inline bool SendKeys(const QString& keys) { return Send({u"key"_s, u"--delay"_s, u"30"_s, keys}); }
inline bool SendText(const QString& text) { return Send({u"type"_s, u"--delay"_s, u"12"_s, u"--"_s, text}); }
inline bool SendActivate(QWidget* window) {
  return window && Send({u"windowactivate"_s, u"--sync"_s, QString::number(window->winId())});
}

// A left click at a point of a widget (its middle by default) through the X server; true once the
// program has got it.
inline bool XClickAt(QWidget* widget, QPoint at = QPoint(-1, -1)) {
  if (!widget || !widget->isVisible()) return false;
  if (at.x() < 0) at = widget->rect().center();
  const QPoint global = widget->mapToGlobal(at);
  return XInput(
      {u"mousemove"_s, QString::number(global.x()), QString::number(global.y()), u"click"_s, u"1"_s}, {1, 1});
}

// The program at rest: every event the server has sent handled, and a moment without work.
inline void Rest(int quietMs = 300) {
  XSettle();
  QTest::qWait(quietMs);
  XSettle();
}

// A click on a sheet's tab of the spreadsheet window; a tab scrolled out of sight is brought in by
// the tab bar's arrows first.
inline bool XClickTab(const QString& sheet) {
  auto* tabs = SheetWindow() ? SheetWindow()->findChild<QTabBar*>(u"sheetTabs"_s) : nullptr;
  if (!tabs) return false;
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabText(i) != sheet) continue;
    const QList<QToolButton*> arrows = tabs->findChildren<QToolButton*>();
    for (int tries = 0; tries < 40; ++tries) {
      const QRect tab = tabs->tabRect(i);
      const int arrowsLeft = [&] {
        int left = tabs->width();
        for (const QToolButton* a : arrows)
          if (a->isVisible()) left = std::min(left, a->x());
        return left;
      }();
      if (tab.left() >= 0 && tab.right() < arrowsLeft) break;
      const Qt::ArrowType way = tab.left() < 0 ? Qt::LeftArrow : Qt::RightArrow;
      QToolButton* arrow = nullptr;
      for (QToolButton* a : arrows)
        if (a->isVisible() && a->isEnabled() && a->arrowType() == way) arrow = a;
      if (!arrow || !XClickAt(arrow)) break;
    }
    return XClickAt(tabs, tabs->tabRect(i).center());
  }
  return false;
}

// A menu of a window's bar opened by a click, then its item clicked: by its text without "&", or
// by the end of it after a blank (a workbook of the Окно menu, "1 проект.xlsx", by its name).
inline bool XChooseMenu(QWidget* window, const QString& menu, const QString& item) {
  auto* bar = window ? window->findChild<QMenuBar*>() : nullptr;
  if (!bar) return false;
  const auto plain = [](QString text) { return text.remove(u'&'); };
  QAction* opened = nullptr;
  for (QAction* a : bar->actions())
    if (plain(a->text()) == menu) opened = a;
  if (!opened || !XClickAt(bar, bar->actionGeometry(opened).center())) return false;
  QMenu* popup = opened->menu();
  if (!popup || !QTest::qWaitFor([popup] { return popup->isVisible(); }, 5000)) return false;
  for (QAction* a : popup->actions())
    if ((plain(a->text()) == item || plain(a->text()).endsWith(u' ' + item)) && a->isEnabled())
      return XClickAt(popup, popup->actionGeometry(a).center());
  return false;
}

// Файл > Открыть... of the spreadsheet window, the file's full path typed into the file dialog and
// Enter (the keys of the us layout: a path of Latin letters). The dialog runs its own loop inside the click
// that opens it: the path is typed from there.
inline bool XOpenFile(const QString& path) {
  bool busy = false, typed = false, answered = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (busy || typed || !dialog || !Shown(dialog, 100)) return;
    busy = true;
    typed = SendActivate(dialog) && SendText(path) && SendKeys(u"Return"_s);
    answered = true;
    busy = false;
  });
  answer.start(100);
  if (!XChooseMenu(SheetWindow(), u"Файл"_s, u"Открыть..."_s)) return false;
  return QTest::qWaitFor([&] { return answered; }, 15000) && typed;
}

// A control of the title-block window by its object name.
inline QWidget* TitleWidget(const QString& name) {
  return TitleWindow() ? TitleWindow()->findChild<QWidget*>(name) : nullptr;
}

// The middle of a control lies within its window: no frame above it cuts it off (the extra fields
// folded, the rows the window keeps below its edge, the window made small). Whatever lies over it
// there is what a click meets.
inline bool WithinTitleWindow(const QWidget* w) {
  if (!w || !w->isVisible()) return false;
  QPoint at = w->rect().center();
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    at = p->mapToParent(at);
    if (!p->parentWidget()->rect().contains(at)) return false;
  }
  return true;
}

// Answers every message box with Enter through the X server once it is on the screen (OK, or the
// default button), noting its text; the question of saving at the end, for a workbook of its own
// file or for one open read-only, is left to the closing (CloseWithoutSaving answers it).
class BoxesByEnter {
 public:
  BoxesByEnter() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box == m_last || !Shown(box, 100)) return;
      if (box->text().contains(u"Сохранить изменения"_s) || box->text().contains(u"Сохранить их в другом файле"_s))
        return;
      m_last = box;
      said << box->text();
      SendActivate(box);
      SendKeys(u"Return"_s);
    });
    m_timer.start(50);
  }
  QStringList said;

 private:
  QTimer m_timer;
  QPointer<QMessageBox> m_last;
};

// Answers every message box at once by its button: Да to the question of saving a workbook that
// closes, Нет or OK to any other, whose text it notes.
class BoxesAnswered {
 public:
  BoxesAnswered() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      const bool save = box->text().contains(u"Сохранить изменения"_s);
      if (!save) said << box->text();
      QAbstractButton* button = box->button(save                           ? QMessageBox::Yes
                                            : box->button(QMessageBox::No) ? QMessageBox::No
                                                                           : QMessageBox::Ok);
      if (button) button->click();
    });
    m_timer.start(30);
  }
  QStringList said;

 private:
  QTimer m_timer;
};

}  // namespace desk
