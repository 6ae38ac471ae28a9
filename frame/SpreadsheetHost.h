#pragma once
// The running spreadsheet application of this platform: the embedded engine, with the workbooks
// the command line names open (platform/spreadsheet/RunningApplication.h). The file side (opening the
// named workbooks, and at the end of the run writing back the changed ones in batch mode or
// asking per changed workbook in a window run) belongs to the workbook files of the engine,
// which derive from this class; the base runs the engine with no workbook open, as the
// spreadsheet application with none would run, and refuses to open files it cannot read.

#include <optional>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/RunningApplication.h"

namespace frame {

class SpreadsheetHost {
 public:
  virtual ~SpreadsheetHost() = default;

  // Opens the workbooks the options name, the last one active, with its sheet and selection,
  // under their workbook locks: a workbook someone else holds is refused (xl::WorkbookHeld).
  // Throws platform::Error naming a file that cannot be opened; the base throws
  // frame::NotAvailable when the options name any workbook.
  virtual void Open(const xl::ApplicationOptions& options);
  // The application, the same one on every call of the run; none when it cannot run.
  virtual std::optional<xl::Application> Application();
  // The end of the run (batch: no window was loaded): false when a changed workbook could not be
  // written back (the reason shown). The base has nothing to write.
  virtual bool Finish(bool batch) { return true; }
  // Forgets the application (the end of a run, tests).
  virtual void Reset() { m_application.reset(); }

 private:
  std::optional<xl::Application> m_application;
};

}  // namespace frame
