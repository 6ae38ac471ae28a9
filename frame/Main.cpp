#include "frame/Main.h"

#include <QApplication>
#include <QTimer>

#include "frame/ActivityLog.h"
#include "frame/AddInMenu.h"
#include "frame/CommandLine.h"
#include "frame/Dispatch.h"
#include "frame/DocumentServices.h"
#include "frame/EditionProfiles.h"
#include "frame/ErrorHandler.h"
#include "frame/Forms.h"
#include "frame/Messages.h"
#include "frame/NotAvailable.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/SavedState.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/SpreadsheetHost.h"
#include "frame/Startup.h"
#include "platform/db/Connection.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ToolkitTexts.h"
#include "platform/ui/WindowOwner.h"

namespace frame {

namespace {

bool& InWindows() {
  static bool on = false;
  return on;
}

int& ExitCodeSoFar() {
  static int code = kExitOk;
  return code;
}

RunEnder& Ender() {
  static RunEnder ender = [](int code) { QCoreApplication::exit(code); };
  return ender;
}

// The owner of the program's boxes and dialogs: the window of the program the user works in,
// else the spreadsheet window.
QWidget* OwnerOfBoxes() {
  if (QWidget* form = WorkingForm()) return form;
  return Spreadsheet().Window();
}

bool Step(const std::function<void()>& body) { return Commun::GuardVoid(QStringLiteral("Main"), body); }

// From the step that reaches the application on, a failing step is skipped silently.
void Skipping(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
  }
}

// The spreadsheet options (a workbook file that is not there is refused) and the opening of the
// named workbooks under their locks; the exit code of a refusal, else kExitOk. The rest of the
// command line goes to `commandLine`, so a workbook path holding "-db" or "-pdf" never selects a
// switch. `window`: the run shows the spreadsheet window (it opens the program's windows and a
// screen shows them).
int PrepareSpreadsheet(const QStringList& arguments, QString& commandLine, bool& window) {
  QStringList rest = arguments;
  xl::ApplicationOptions options;
  try {
    options = xl::takeApplicationOptions(rest);
  } catch (const platform::Error& e) {
    Commun::ShowMessage(e.description());
    return kExitStartup;
  }
  commandLine = CommandLineText(rest);
  // A second instance, and a run whose instance lock cannot be made, is refused before it opens or
  // locks a workbook: nothing of the first one's is touched, and the refusal is the only thing
  // said. A batch command has no instance test; it opens its workbooks under their locks before it
  // reads them.
  if (QString refusal; !IsBatch(commandLine) && !AcquireInstanceLock(refusal)) {
    Commun::ShowMessage(refusal);
    return kExitStartup;
  }
  window = OpensWindows(commandLine) && platform::ui::hasDisplay();
  try {
    Spreadsheet().Open(options, window);
  } catch (const xl::WorkbookHeld& e) {
    // Someone else works on the workbook: nothing is done to it.
    Commun::ShowMessage(e.description() + QStringLiteral("\nКнига не изменена."));
    return kExitFailed;
  } catch (const NotAvailable& e) {
    Commun::ShowMessage(e.description());
    return kExitNotAvailable;
  } catch (const std::exception& e) {
    Commun::ShowMessage(platform::describe(e));
    return kExitStartup;
  }
  return kExitOk;
}

}  // namespace

QString IcusAlignmentIndexSetting() {
  const QString value = ReadStoreText(keptKey(KeptKey::IcusAlignmentIndex), QStringLiteral("0"));
  if (value == u"0" || value == u"1" || value == u"2") return value;
  return QStringLiteral("2");
}

QString IcusFontSizeSetting() {
  if (gEditionQuend015) return QStringLiteral("18");
  const QString value = ReadStoreText(keptKey(KeptKey::IcusFontSize), QStringLiteral("18"));
  static const QStringList allowed{QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                   QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                   QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("22")};
  return allowed.contains(value) ? value : QStringLiteral("18");
}

bool RunInWindows() { return InWindows(); }

int RunExitCode() { return ExitCodeSoFar(); }
void NoteExitCode(int code) { ExitCodeSoFar() = std::max(ExitCodeSoFar(), code); }
void ResetExitCode() { ExitCodeSoFar() = kExitOk; }

void EndRun() {
  // While the spreadsheet window is open only the program's part ends: its windows are unloaded
  // (after the event that asked for the end), and the window stays until the user closes it.
  if (Spreadsheet().Window()) {
    QTimer::singleShot(0, [] { UnloadAllForms(); });
    return;
  }
  if (Ender()) Ender()(RunExitCode());
}

RunEnder SetRunEnder(RunEnder ender) {
  RunEnder previous = std::move(Ender());
  Ender() = std::move(ender);
  return previous;
}

int Main(const QString& commandLine) {
  bool batch = false;
  if (!Step([&] { batch = IsBatch(commandLine); })) return kExitStartup;
  bool started = false;
  if (!Step([&] { started = Commun::PrimarySub(batch); }) || !started) return kExitStartup;
  if (!Step([] {
        gOstrim = Assembly().NewOstrim();
        Documents().Func(gFunc);
        Documents().VerticAlign(settings.VerticalAlignment);
      }))
    return kExitStartup;
  if (!Step([] { Documents().IcusAlignIndex(IcusAlignmentIndexSetting()); })) return kExitStartup;
  if (!Step([] { Documents().IcusFontSize(IcusFontSizeSetting()); })) return kExitStartup;
  if (!Step([] { gSpecification = Assembly().NewSpecification(); })) return kExitStartup;

  Skipping([] { gExcel = Documents().GetVisibleObjectExcel(); });
  if (!gExcel) {
    const QString text = QStringLiteral("Не удалось подключиться к Excel");
    Skipping([&] { Commun::ShowMessage(text); });
    Skipping([&] {
      Commun::WriteLog(QStringLiteral("закрыто ") + Commun::TitleVersion() + QStringLiteral("  ") + text);
    });
    return kExitStartup;
  }
  gExcelHost = true;
  int code = kExitOk;
  Skipping([&] { code = Dispatch(SwitchOperation(commandLine)); });
  return code;
}

int RunSwitches(const QString& commandLine, bool window) {
  const quint64 databaseFailures = platform::db::failureCount();
  // Until the end writes the workbooks back, what holds only for their saved state waits.
  HoldUntilSaved();
  platform::ui::setOwnerRule(OwnerOfBoxes);
  // The spreadsheet window first, so that the program's windows have a rectangle to dock to; its
  // menu offers the program's entry points.
  if (window) Skipping([] {
      InstallAddInMenu();
      Spreadsheet().ShowWindow();
    });
  bool finished = false;
  // A changed workbook that could not be written back is work not done: its old file stays.
  const auto finish = [](bool batch) {
    bool written = false;
    Skipping([&] { written = Spreadsheet().Finish(batch); });
    if (!written) NoteExitCode(kExitFailed);
  };
  // Closing the window, once the user has answered for each changed workbook, unloads the
  // program's windows as their own closing would and ends the run: the end is this one, not that
  // of the last window gone.
  Spreadsheet().SetOnWindowClosing([&finished, &finish] {
    SetOnLastFormUnloaded({});
    UnloadAllForms();
    finish(false);
    finished = true;
    EndRun();
  });
  const int started = Main(commandLine);
  NoteExitCode(started);
  // A start-up that failed (a second instance, no spreadsheet application) ends the run, the
  // spreadsheet window with it.
  const bool windowRun = started != kExitStartup && (AnyFormLoaded() || Spreadsheet().Window());
  if (windowRun) {
    // The user decides about saving in the windows: what was held is kept.
    KeepHeldWork();
    SetOnLastFormUnloaded([] { EndRun(); });
    InWindows() = true;
    NoteExitCode(QCoreApplication::exec());
    InWindows() = false;
    SetOnLastFormUnloaded({});
  }
  Spreadsheet().SetOnWindowClosing({});
  if (!finished) finish(!windowRun);
  // Work kept for the saved state that failed then (a PDF that could not take its name) is work
  // the run did not do.
  if (!SettleHeldWork()) NoteExitCode(kExitFailed);
  // A batch run in which the database refused a file or a statement did not do all its work.
  if (!windowRun && platform::db::failureCount() != databaseFailures) NoteExitCode(kExitFailed);
  return RunExitCode();
}

int RunArguments(const QStringList& arguments) {
  ResetExitCode();
  QString commandLine;
  bool window = false;
  NoteExitCode(PrepareSpreadsheet(arguments, commandLine, window));
  if (RunExitCode() == kExitOk) RunSwitches(commandLine, window);
  UnloadAllForms();
  ClearRun();
  ReleaseInstanceLock();
  return RunExitCode();
}

int RunProgram(int argc, char** argv) {
  // Without a display the batch commands run on the offscreen platform (and the message box
  // takes its terminal form).
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::ui::installRussianToolkitTexts();
  // The run ends when no window of the program is loaded, not when the last one is closed.
  app.setQuitOnLastWindowClosed(false);
  return RunArguments(app.arguments().mid(1));
}

}  // namespace frame
