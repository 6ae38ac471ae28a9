#pragma once
// The commands that act on a document worksheet as a whole: forming it into its printed sheets,
// disbanding it back into its data-entry layout, and starting a new specification. They keep no
// state of their own and work on the objects of the run (frame/RunObjects.h): the application
// gExcel, the current worksheet gActiveSheet (filled with the application's active worksheet when
// it is empty; the command line's "-db" sets it; the title-block window hands its document's
// worksheet to the forms that take one),
// the attribute record gAttDoc, the document class gOstrim and the database class gDesiDocDB, with
// the settings read at start-up.
//
// Files: FormCommands.cpp (forming and disbanding), NewSpecification.cpp.
//
// The results tell the caller whether the command did its work, so that a batch run can end
// with the right exit code; every command reports its own failures (or leaves that to the
// operations of the document and database classes it calls, which report theirs).

#include <QString>

#include <memory>
#include <optional>

#include "platform/spreadsheet/Worksheet.h"
#include "platform/ui/StatusPanel.h"

namespace documents {
class FormingCommands;
}

namespace CommunOstrimAndMcad {

// Forms the current worksheet anew: a formed document is disbanded first ("Расформирование..."
// in the panel); then "Формирование...", in bulk mode the record's references into the list
// sheet, an empty document type taken from the designation parser (the type of the
// designation's document code), the forming itself, and the content row nearest above the
// active cell selected and shown again. The log line "сформировано ..." is written only when the
// worksheet ends formed. A worksheet that is no document is refused with its reason. sbPanel may
// be null (the command line): no status texts. A failure is shown as "StartForm:", two carriage
// returns and the description; bulk mode ends on every path. A kind whose former this build
// lacks throws frame::NotAvailable (nothing changed) for the caller to say. True when the
// worksheet was formed.
bool StartForm(platform::ui::StatusPanel* sbPanel);
// The same on the worksheet given (filled with the application's active worksheet when empty).
bool StartForm(std::optional<xl::Worksheet>& oWorksheet, platform::ui::StatusPanel* sbPanel);

// Turns the current worksheet, when it is a formed document, back into its data-entry layout and
// draws its page-boundary marks again; any other worksheet stays as it was, and the command
// (the switch "-disb") says why. No status text, no log line. True when the worksheet was
// disbanded. pagesCount, when given, gets the sheet count of the marks drawn again (0 when none
// were drawn).
bool Disband(qint32* pagesCount = nullptr);
// The same on the worksheet given (filled with the application's active worksheet when empty).
bool DisbandFormed(std::optional<xl::Worksheet>& worksheet, qint32* pagesCount = nullptr);
// The same on the worksheet given, as forming and the register rebuild run it: a worksheet that
// is not formed is left alone without a word.
bool Disband(std::optional<xl::Worksheet>& oWorksheet, qint32* pagesCount = nullptr);

// A new specification of variant A (bSpecA) or B (bSpecB) in the active workbook for the item
// selected on the active worksheet: its worksheet named by the selected designation, the record
// (name from the selection, primary use from a specification worksheet's name, this computer's
// defaults) in the database and on the list sheet, the empty blank laid out, and the log line
// "создана спецификация ...". A worksheet of that name that exists already and holds content is
// cleared only after the user agrees. False when nothing was made: no workbook, no designation
// selected, a workbook never saved, the user kept the existing worksheet (each said), or a step
// failed (reported by that step).
bool NewSpecification(bool bSpecA, bool bSpecB);

// These commands as the document class's register rebuild runs them (documents/FormingCommands.h).
std::shared_ptr<documents::FormingCommands> FormingCommandsForDocuments();

}  // namespace CommunOstrimAndMcad
