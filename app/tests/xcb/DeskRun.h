#pragma once
// The program's windows on a real X server with a window manager (scripts/xsession: Xvfb and
// openbox), run in the test's process as the executable runs them (frame::RunArguments) with the
// real message box, dialogs and file dialogs. The test acts as the user inside the run's event
// loop (Script): it types, chooses menu items, presses keys and clicks through the X server
// (xdotool), answers the boxes the run shows (OnNextModal), and reads what the window manager
// shows (the stacking order of the root window).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

#include "app/tests/DocumentWorkbook.h"
#include "app/tests/InProcessRun.h"
#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/Main.h"
#include "frame/RunAssembly.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WindowServices.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
#include "testsupport/TestSupport.h"
#include "testsupport/XInput.h"

namespace desk {

using namespace Qt::StringLiterals;

// The client windows in the window manager's stacking order, bottom first (the root window's
// _NET_CLIENT_LIST_STACKING).
inline QList<WId> ClientStacking() {
  QList<WId> ids;
  const std::optional<QString> out =
      XTool(u"xprop"_s, {u"-root"_s, u"-notype"_s, u"_NET_CLIENT_LIST_STACKING"_s});
  if (!out) return ids;
  const qsizetype hash = out->indexOf(u'#');
  if (hash < 0) return ids;
  for (const QString& part : out->mid(hash + 1).split(u',', Qt::SkipEmptyParts))
    ids << part.trimmed().toULongLong(nullptr, 16);
  return ids;
}

// The place of a window in the stacking order; -1 when the window manager does not list it.
inline qsizetype StackIndex(const QWidget& window) { return ClientStacking().indexOf(window.winId()); }

// Waits until the window is on the screen, framed and listed by the window manager.
inline bool Shown(QWidget* window, int timeoutMs = 15000) {
  return QTest::qWaitFor(
      [&] {
        return window && window->isVisible() && window->windowHandle() &&
               window->windowHandle()->isExposed() && StackIndex(*window) >= 0;
      },
      timeoutMs);
}

// Calls `act` once on the next modal window of the application, once it is on the screen and
// listed by the window manager; `act` answers it. A watch not fired within its time fails the test
// (unless the box was only `maybe` to come) and leaves the box to whoever ends the run. A watch
// still waiting when its test ends is stopped (`StopAll`), so it never answers the next test's box.
class OnNextModal {
 public:
  explicit OnNextModal(std::function<void(QWidget&)> act, int timeoutMs = 30000, bool maybe = false) {
    auto* timer = new QTimer(qApp);
    timer->setObjectName(kWatchName);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QPointer<QWidget> previous = QApplication::activeModalWidget();
    m_fired = std::make_shared<bool>(false);
    QObject::connect(
        timer, &QTimer::timeout, timer, [timer, act, started, previous, timeoutMs, maybe, fired = m_fired] {
          QWidget* modal = QApplication::activeModalWidget();
          const bool ready = modal && modal != previous && modal->isVisible() && modal->windowHandle() &&
                             modal->windowHandle()->isExposed() && StackIndex(*modal) >= 0;
          if (!ready) {
            if (started->elapsed() > timeoutMs) {
              if (!maybe)
                ADD_FAILURE() << "no box came: " << (modal ? modal->metaObject()->className() : "none")
                              << (modal && modal == previous ? ", the one open before" : "")
                              << (modal && modal->windowHandle() && !modal->windowHandle()->isExposed()
                                      ? ", not exposed"
                                      : "")
                              << (modal && StackIndex(*modal) < 0 ? ", not listed" : "");
              timer->deleteLater();
              timer->stop();
            }
            return;
          }
          timer->stop();
          timer->deleteLater();
          *fired = true;
          act(*modal);
        });
    timer->start(30);
  }
  bool fired() const { return *m_fired; }
  // Stops every watch still waiting.
  static void StopAll() {
    for (QTimer* timer : qApp->findChildren<QTimer*>(kWatchName, Qt::FindDirectChildrenOnly)) delete timer;
  }
  // Waits (events flowing) until the watch has acted.
  bool wait(int timeoutMs = 30000) const {
    return QTest::qWaitFor([f = m_fired] { return *f; }, timeoutMs);
  }

 private:
  static inline const QString kWatchName = QStringLiteral("OnNextModal");
  std::shared_ptr<bool> m_fired;
};

// The windows of the run.
inline xl::view::SpreadsheetWindow* SheetWindow() {
  return qobject_cast<xl::view::SpreadsheetWindow*>(frame::Spreadsheet().Window());
}
inline QWidget* TitleWindow() { return frame::Title().Window(); }
inline QWidget* PickerWindow() { return frame::Picker().Window(); }
// An action of a window by its object name.
inline QAction* Action(QWidget* window, const QString& name) {
  return window ? window->findChild<QAction*>(name) : nullptr;
}

// Makes a window the active one through the window manager, as a click on it would.
inline bool Activate(QWidget* window) {
  return window &&
         XTool(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, QString::number(window->winId())}) &&
         QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000);
}

// Types a text into a window as key presses that carry its characters, whatever their script,
// each to the widget that has the window's focus then (the grid, then the cell's editor), and ends
// the entry with Enter.
inline void TypeText(QWidget* window, const QString& text) {
  const auto focused = [window] { return window->focusWidget() ? window->focusWidget() : window; };
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  QTest::keyClick(focused(), Qt::Key_Return);
}

// Chooses an item of a window's menu as a user does: the menu opens (its items' states are set
// as it opens), then the item is triggered; false when it cannot be chosen.
inline bool Choose(QWidget* window, const QString& name) {
  QAction* action = Action(window, name);
  if (!action) return false;
  if (auto* menu = qobject_cast<QMenu*>(action->parent())) emit menu->aboutToShow();
  if (!action->isEnabled()) return false;
  action->trigger();
  return true;
}

// The Окно menu's item of a workbook chosen.
inline bool ChooseWindow(const QString& book) {
  auto* menu = SheetWindow()->findChild<QMenu*>(u"menuWindow"_s);
  if (!menu) return false;
  emit menu->aboutToShow();
  for (QAction* a : menu->actions())
    if (a->text().endsWith(u' ' + book)) {
      a->trigger();
      return true;
    }
  return false;
}

// A click on a sheet's tab of the spreadsheet window.
inline bool ClickTab(const QString& sheet) {
  auto* tabs = SheetWindow()->findChild<QTabBar*>(u"sheetTabs"_s);
  if (!tabs || !Activate(SheetWindow())) return false;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == sheet) {
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
      return true;
    }
  return false;
}

// Файл > Открыть of the spreadsheet window, the file dialog answering `path`.
inline bool OpenFile(const QString& path) {
  const platform::system::Pickers pickers = platform::system::setPickers(
      {nullptr, [path](const QString&, const QString&, const QString&) { return path; }, nullptr});
  const bool chosen = Choose(SheetWindow(), u"actionOpen"_s);
  platform::system::setPickers(pickers);
  return chosen;
}

// Keys typed into a field of the title-block window (its text replaced first when `replace`).
inline void TypeInto(const QString& field, const QString& text, bool replace) {
  auto* edit = TitleWindow()->findChild<QWidget*>(field);
  ASSERT_TRUE(edit) << field.toStdString();
  edit->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(edit); line && replace) line->selectAll();
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A click on a cell of the active sheet's grid, then its text typed and entered.
inline void TypeInCell(int row, int column, const QString& text) {
  xl::view::SheetView* view = SheetWindow()->view();
  ASSERT_TRUE(Activate(SheetWindow()));
  const QRect cell = view->cellRect(row, column);
  ASSERT_FALSE(cell.isEmpty()) << row << ',' << column;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  TypeText(SheetWindow(), text);
}

// Presses the button of a message box as a user would.
inline void Press(QWidget& modal, QMessageBox::StandardButton button) {
  auto* box = qobject_cast<QMessageBox*>(&modal);
  ASSERT_TRUE(box) << modal.metaObject()->className();
  ASSERT_TRUE(box->button(button)) << "no such button in the box saying: " << box->text().toStdString();
  box->button(button)->click();
}

// Closes the spreadsheet window at the end of a script, leaving the workbooks as they are (No to
// a question about them, when one comes).
inline void CloseWithoutSaving() {
  const OnNextModal box([](QWidget& w) { Press(w, QMessageBox::No); }, 3000, true);
  SheetWindow()->close();
}

// The run of the program with its windows, in this process.
class DeskRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run under scripts/xsession";
    m_folder = m_root.path() + u"/Острим программа"_s;
    ASSERT_TRUE(QDir().mkpath(m_folder));
    QFile::copy(testsupport::binDir() + u"/ostrim.xltx"_s, m_folder + u"/ostrim.xltx"_s);
    m_run = std::make_unique<ostrim_test::InProcessRun>(m_folder);
    // The real boxes, as the program shows them on a screen.
    m_scripted = platform::ui::setMessageService(std::make_unique<platform::ui::WindowMessageService>());
    qApp->setQuitOnLastWindowClosed(false);
  }
  void TearDown() override {
    OnNextModal::StopAll();
    platform::ui::setMessageService(std::move(m_scripted));
    m_run.reset();
  }

  // Runs the program on `arguments` (frame::RunArguments, the event loop included) while `script`
  // acts as the user, from the moment the run goes on in its windows with no box open; the
  // script's failure, or a run that outlives `timeoutMs`, ends the run.
  int Run(const QStringList& arguments, const std::function<void()>& script, int timeoutMs = 120000) {
    QTimer start;
    QObject::connect(&start, &QTimer::timeout, [&] {
      if (!frame::RunInWindows() || QThread::currentThread()->loopLevel() != 1 ||
          QApplication::activeModalWidget())
        return;
      start.stop();
      const auto failures = [] {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      };
      const int before = failures();
      script();
      if (failures() != before) Abort();
    });
    start.start(50);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      ADD_FAILURE() << "the run did not end";
      Abort();
    });
    watchdog.start(timeoutMs);
    const int code = frame::RunArguments(arguments);
    m_aborting.reset();
    return code;
  }
  // Ends the run of a script that failed: every box and dialog it meets from now on is cancelled
  // (those of the run's end too), and the run's loop is left.
  void Abort() {
    m_aborting = std::make_unique<QTimer>();
    QObject::connect(m_aborting.get(), &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
    m_aborting->start(100);
    QCoreApplication::exit(frame::kExitFailed);
  }

  // A project workbook of one document (its list row written, so the title-block window reads it
  // and asks nothing), saved under the test's folder.
  QString MakeDocumentWorkbook(const QString& name, const QString& designation = u"АБВГ.301261.001"_s) {
    return ostrim_test::MakeDocumentWorkbook(m_root.path() + u'/' + name, designation);
  }

  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir m_root{testsupport::sandboxDir() + u"/desk-XXXXXX"_s};
  QString m_folder;
  std::unique_ptr<ostrim_test::InProcessRun> m_run;

 private:
  std::unique_ptr<QTimer> m_aborting;
  std::unique_ptr<platform::ui::MessageService> m_scripted;
};

}  // namespace desk
