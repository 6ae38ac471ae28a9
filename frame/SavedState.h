#pragma once
// Work that holds only for a workbook's saved state: the PDF of a document, the database record
// of a document in the workbook. A batch run writes its changed workbooks back at its end (the
// spreadsheet host's Finish); until that save, such work is held: it is kept once the workbook
// is saved (or had nothing left to save), and undone when the save failed or was not made, so
// a run whose save fails leaves no PDF of a state that was never saved and no record of a
// document that is in no workbook.
//
// A run that goes on in windows keeps what it held when its windows open and keeps new work at
// once: the user decides about saving there. Outside a run (tests of one operation) nothing is
// held either.

#include <functional>

#include "platform/spreadsheet/Workbook.h"

namespace frame {

// Keeps `keep` for the saved state of `book`: runs it at once, or holds it until the end of the
// batch run; `undo` runs instead when the state is not saved then. `keep` answers whether it did
// its work; neither may throw out (a failure inside is theirs to report).
void AfterWorkbookSaved(const xl::Workbook& book, std::function<bool()> keep,
                        std::function<void()> undo = {});

// The run's side. HoldUntilSaved: from the start of a run that may end by writing back.
void HoldUntilSaved();
// The run goes on in windows: what was held is kept now, and later work at once.
void KeepHeldWork();
// After the end's saving: the held work of each workbook that is saved now is kept, that of any
// other (changed and not written, or closed) undone. Nothing is held afterwards. False when some
// work that was to be kept failed (it has said why): the run did not do all its work.
bool SettleHeldWork();

}  // namespace frame
