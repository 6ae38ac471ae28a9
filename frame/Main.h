#pragma once
// The program's start and end.
//
// RunProgram is the executable's main(): the Qt application (on the offscreen platform when
// there is no display, so that batch commands run headless and messages go to the terminal);
// the options of the spreadsheet application taken out of the command line, a workbook file
// that is not there refused, the named workbooks opened under their locks
// (platform/spreadsheet/RunningApplication.h, frame/SpreadsheetHost.h; a workbook someone else
// holds ends a run without the window with exit code 1, nothing done); then RunSwitches.
//
// RunSwitches: in the runs that open the program's windows ("-tit", "-db", "-newspa",
// "-newspb" or no switch, not in batch mode, and only where a screen shows it) the spreadsheet
// window is shown first, with the program's menu in it (frame/AddInMenu.h), so that those windows
// have a rectangle to dock to; then Main with the rest of the command line. When Main leaves a
// window of the program loaded, or the spreadsheet window is shown, the run goes on in the event
// loop: the program's part ends when its last window is unloaded or the end watcher ends it
// (EndRun), and the spreadsheet window stays until the user closes it, which asks about each
// changed workbook (Cancel keeps everything open and changed), then unloads the program's windows
// and ends the run. Otherwise the run ends when Main returns, the changed workbooks written back.
// The program's boxes and dialogs belong to the window of the program the user works in, else to
// the spreadsheet window (platform/ui/WindowOwner.h).
//
// Main: the batch flag from the command line (frame/CommandLine.h); Commun::PrimarySub
// (frame/Startup.h); the document class created and configured; the specification operations
// created; the spreadsheet application reached ("Не удалось подключиться к Excel" and the
// closing log line with that text when it cannot be); then the switch runs (frame/Dispatch.h).
// A failure in the steps up to the creation of the specification operations shows "Main:",
// CR LF and the description and ends the run; from then on a failing step is skipped silently
// and the next one runs, so the closing log line is still written.
//
// Exit code (for scripts): 0 when the switch's operation did its work, else one of the codes
// below; the closing log line is written as usual.

#include <QString>

#include <functional>

namespace frame {

enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,        // the operation failed or did not do its work (declined, not made, not saved,
                          // workbook held, database failed)
  kExitStartup = 2,       // start-up failed: bad option, missing workbook, second instance, instance lock
                          // not made, no application
  kExitNotAvailable = 3,  // the switch needs a part of the program this build does not have
};

int RunProgram(int argc, char** argv);
// The run of RunProgram in an application that exists already (tests): `arguments` are those
// after the program's name. Returns the exit code.
int RunArguments(const QStringList& arguments);

// The run after the spreadsheet's start (see above); `window`: the spreadsheet window is shown.
// Returns the exit code of the run.
int RunSwitches(const QString& commandLine, bool window);

// Start-up and dispatch of one command line (the text after the program's name, the
// spreadsheet options taken out). Returns the exit code so far.
int Main(const QString& commandLine);

// "IcusAlignmentIndex" and "IcusFontSize" as Main reads them from the store: an index other
// than "0", "1", "2" becomes "2"; a size other than 8, 9, 10, 11, 12, 14, 16, 18, 22 becomes
// "18", and the quend015 profile makes it "18" always.
QString IcusAlignmentIndexSetting();
QString IcusFontSizeSetting();

// True while the run goes on in the windows: from the start of its event loop, once Main has
// returned, until the loop ends.
bool RunInWindows();

// The exit code of the run so far; a failure noted raises it (the higher code stays).
int RunExitCode();
void NoteExitCode(int code);
void ResetExitCode();

// Ends the run at once (the end watcher): the event loop stops with RunExitCode(); no window
// receives its unload events. While the spreadsheet window is open only the program's windows
// are unloaded and the run goes on until the user closes it. Tests replace the ender.
void EndRun();
using RunEnder = std::function<void(int exitCode)>;
RunEnder SetRunEnder(RunEnder ender);

}  // namespace frame
