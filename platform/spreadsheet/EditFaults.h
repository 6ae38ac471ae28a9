#pragma once
// A fault of the engine put in the way of a command by tests: the engine refusing an edit
// halfway through the work of a command, which a test cannot otherwise provoke (every edit the
// program makes is one the engine takes).
//
// An edit is each change of a workbook's content or layout (a cell's value or formula, a format,
// rows or columns inserted or deleted, a sheet added, renamed or deleted, a name). The faulty one
// fails with platform::Error once it is made, so the store stays whole and the command meets the
// failure where it made the edit; the edits after it go through.

#include <QtGlobal>

namespace xl {

// The `nth` edit from now on (1: the next one) fails; 0 takes the fault away. Starts the count
// of editsCounted() again.
void failEdit(qint64 nth);
// The edits made since the last failEdit() call (to find how many a command makes).
qint64 editsCounted();

}  // namespace xl
