#include "frame/AddInMenu.h"

#include <QWidget>

#include "frame/AppInfo.h"
#include "frame/Main.h"
#include "frame/RunAssembly.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WindowServices.h"

using namespace Qt::Literals::StringLiterals;

namespace frame {

namespace {

enum class EntryWindow { None, Title, Picker };

struct Entry {
  const char* name;
  const char16_t* caption;
  const char16_t* commandLine;
  EntryWindow window;
};

constexpr Entry kEntries[] = {
    {"mnuAddInTitle", u"&Основная надпись", u"-tit", EntryWindow::Title},
    {"mnuAddInDataBase", u"&База данных", u"-db", EntryWindow::Picker},
    {"mnuAddInForm", u"&Сформировать", u"-form", EntryWindow::None},
    {"mnuAddInDisband", u"&Расформировать", u"-disb", EntryWindow::None},
    {"mnuAddInPdf", u"&PDF", u"-pdf", EntryWindow::None},
};

bool& Running() {
  static bool running = false;
  return running;
}

QWidget* WindowOf(EntryWindow window) {
  switch (window) {
    case EntryWindow::Title:
      return Title().Window();
    case EntryWindow::Picker:
      return Picker().Window();
    case EntryWindow::None:
      break;
  }
  return nullptr;
}

// The entry's window, loaded and on the screen; none otherwise.
QWidget* ShownWindowOf(const Entry& entry) {
  QWidget* window = WindowOf(entry.window);
  return window && window->isVisible() ? window : nullptr;
}

bool Enabled(const Entry& entry) {
  if (Running() || !RunInWindows()) return false;
  if (!Title().Window() && !Picker().Window()) return true;
  return ShownWindowOf(entry) != nullptr;
}

void BringUp(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

void Choose(const Entry& entry) {
  if (!Enabled(entry)) return;
  if (QWidget* window = ShownWindowOf(entry)) return BringUp(*window);
  // A new start of the program on the switch; what it does is said in its own windows and boxes.
  Running() = true;
  struct Done {
    ~Done() { Running() = false; }
  } done;
  Main(QString::fromUtf16(entry.commandLine));
}

}  // namespace

QList<xl::view::AddInCommand> AddInCommands() {
  QList<xl::view::AddInCommand> commands;
  for (const Entry& entry : kEntries)
    commands.append({QString::fromLatin1(entry.name), QString::fromUtf16(entry.caption),
                     [&entry] { return Enabled(entry); }, [&entry] { Choose(entry); }});
  return commands;
}

void InstallAddInMenu() {
  const QString title = appInfo().title.isEmpty() ? u"Острим"_s : appInfo().title;
  Spreadsheet().SetAddInMenu(u"&"_s + title, AddInCommands());
}

}  // namespace frame
