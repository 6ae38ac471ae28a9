#pragma once
// The command-line switch runs (the last step of Main): one branch per operation of the switch
// table (frame/CommandLine.h), on the spreadsheet application frame::gExcel.
//
//   title window   load frmTitle1, log "загружено окно Основная надпись", show it, load the end
//                  watcher frmEnd; the run goes on in the windows
//   picker         the section "Прочие изделия", or "Документация" for a specification of
//                  variant A or B in data-entry layout, whose picker docks at the right edge of
//                  the application's window (else it is centred); the run ends when it closes
//   new spec.      the new specification; when it is made, the closing log line, then as the
//                  picker; when not, the run ends with no log line and no picker
//   operations     the operation on the active worksheet; the closing log line after it
//                  (not after the row operations, which log their own line)
//
// A failing step is skipped and the next one runs. A step whose subsystem is not in the build
// shows its frame::NotAvailable text and ends the branch (nothing false is logged; the closing
// line of the switch is still written). Every failure raises the run's exit code.

#include "frame/CommandLine.h"

namespace frame {

// Runs the branch of the operation; returns the exit code of the branch.
int Dispatch(Operation operation);

}  // namespace frame
