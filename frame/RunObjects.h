#pragma once
// The objects and values of the run: created by start-up (Commun::PrimarySub, then Main), read
// everywhere, none released before the run ends. Tests build a fresh run after ClearRun().
//
// The objects whose classes live above the frame (the database layer, the attribute records,
// the document class, the specification operations) are held here through declarations only:
// the frame creates them through the run's assembly (frame/RunAssembly.h) and never looks
// inside; the layers that know the classes use them directly (frame::gAttDoc->aShee()).

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Worksheet.h"

class clsAttDoc;
class clsAttrECO;
class clsDesiDocDB;
class clsEventExcel;
class clsFunc;
class clsOstrim;
class clsSpecification;

namespace frame {

// ---- values set by Commun::PrimarySub ----
inline QString gComputerName;
inline QString gUserName;  // the login
// Major and minor number of the version joined by a point, as plain integers: "2.5".
inline QString gAppVersion;
inline QString gAppTitle;  // "Острим"
inline QString gAppPath;   // the program folder
inline QString gExeName;   // the executable's name without extension
// The shared database found at start-up; empty when none was opened.
inline QString gDbFileName;
inline QString gDbFullName;
// The administrators' logins. One empty element: the list was read and names nobody, so every
// user is an administrator. No element: the list was not read (no database, no column of this
// program, a failed read), so nobody is one.
inline QStringList gAdmins;
inline bool gIsAdmin = false;

// ---- values set by Main and the windows ----
inline bool gExcelHost = false;    // the running spreadsheet application was reached
inline QString gPickerSection;     // the section the database picker opens with (its caption)
inline qint32 gPagesCount = 0;     // sheets of the current data-entry document (event sink)
inline bool gEventsOff = false;    // the workbook event handlers return at once while set
inline bool gModalClosed = false;  // raised by the about box when it closes

// ---- objects, in the order of their creation ----
inline std::shared_ptr<clsDesiDocDB> gDesiDocDB;
inline std::shared_ptr<clsAttDoc> gAttDoc;
inline std::shared_ptr<clsFunc> gFunc;
inline std::shared_ptr<clsAttrECO> gAttrECO;
inline std::shared_ptr<clsOstrim> gOstrim;                // none until the document class exists
inline std::shared_ptr<clsSpecification> gSpecification;  // none until the operations exist
// The running spreadsheet application, reached by Main after the objects above.
inline std::optional<xl::Application> gExcel;
// The worksheet of the command line's operations: "-db" sets it for the picker; the operations
// that find it empty fill it with the application's active worksheet. The title-block window
// neither reads nor sets it: it hands its document's worksheet to what it runs
// (frame::TitleWindow::DocumentSheet).
inline std::optional<xl::Worksheet> gActiveSheet;
// The sink of the hooked workbook's sheet events, created on its first use (frame/EventSink.h).
inline std::shared_ptr<clsEventExcel> gExcelEvents;

// Releases the objects of the run (the application, the event sink and the installed catalogue
// services too) and clears gExcelHost (start-up's first clearing, and the end of a run).
void ClearRunObjects();
// ClearRunObjects, the spreadsheet host's application, and every value above back to its
// initial state (tests, and the end of a run).
void ClearRun();

}  // namespace frame
