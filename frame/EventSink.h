#pragma once
// The sink of the sheet events of the workbook the user works in, and its hook.
//
// clsEventExcel receives the events of one workbook at a time (ExcelBook): activating another
// worksheet of it unloads the title-block window and shows it again for that worksheet
// ("список" and "дерево", the list and tree sheets, letter case ignored, only unload it);
// changing a worksheet redraws its page-boundary marks and shows the new number of sheets;
// leaving a worksheet removes its marks. While frame::gEventsOff is raised (the program's own
// work on worksheets) the activate and change handlers return at once; leaving a worksheet is
// not guarded, so the marks go whoever leaves it.
//
// It also hears the application's workbook events from its creation on, so that the workbook it
// listens to is always the one the user works in: when the active workbook becomes another one
// (a file opened, the Окно menu, a sheet tab of another workbook, the active workbook closed) or
// the workbook of the title-block window's document is closed, the sink is pointed at the active
// workbook and the title-block window is unloaded and shown again for the active sheet, as for a
// sheet's activation (none for the list and tree sheets, none when no workbook is left: no
// workbook is made then). A window that already shows the active sheet of the active workbook is
// left as it is. These handlers too return at once while frame::gEventsOff is raised, and while
// the window's own activation runs (the workbook it adds when none is open is its own).
//
// The title-block window points the sink at the active workbook on every load, and at a
// workbook made in the run once it works on it (StartOstrim::HookWorkbookEvents). Events arrive
// on the program's one thread, also while the program's long work processes pending events. No
// failure goes back into the spreadsheet engine: each handler reports its own as "<handler>:",
// CR LF and the description.

#include <QString>

#include <optional>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/Worksheet.h"

class clsEventExcel {
 public:
  clsEventExcel() = default;
  ~clsEventExcel();
  clsEventExcel(const clsEventExcel&) = delete;
  clsEventExcel& operator=(const clsEventExcel&) = delete;

  // The workbook whose sheet events arrive here; none stops them.
  std::optional<xl::Workbook> ExcelBook() const { return m_book; }
  void ExcelBook(const std::optional<xl::Workbook>& book);

  void ExcelBook_SheetActivate(const xl::Worksheet& Sh);
  void ExcelBook_SheetChange(const xl::Worksheet& Sh, const std::optional<xl::Range>& Target);
  void ExcelBook_SheetDeactivate(const xl::Worksheet& Sh);

  // The workbook events of an application (none stops them); HookWorkbookEvents sets it.
  void ExcelApp(const std::optional<xl::Application>& app);
  const std::optional<xl::Application>& ExcelApp() const { return m_app; }
  // The active workbook became another one (Wb; none when no workbook is left).
  void ExcelApp_WorkbookActivate(const std::optional<xl::Workbook>& Wb);
  // A workbook was closed.
  void ExcelApp_WorkbookClose(const xl::Workbook& Wb);

 private:
  void Unhook();
  // The sink pointed at the active workbook, the title-block window reloaded for its active sheet.
  void FollowActiveWorkbook();

  std::optional<xl::Workbook> m_book;
  int m_token = -1;
  std::optional<xl::Application> m_app;
  int m_appToken = -1;
};

namespace StartOstrim {

// Points the sink (frame::gExcelEvents, created on its first use) at the active workbook of
// frame::gExcel, none when no workbook is open, and lets it hear gExcel's workbook events. The
// window's load calls it, and so do the activation that adds a workbook and the new-document
// command (a workbook made in the run).
void HookWorkbookEvents();

// The list sheet and the tree sheet carry no document: the title-block window is not shown on them.
bool IsListOrTreeSheet(const QString& name);

}  // namespace StartOstrim
