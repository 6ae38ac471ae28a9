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

 private:
  void Unhook();

  std::optional<xl::Workbook> m_book;
  int m_token = -1;
};

namespace StartOstrim {

// Points the sink (frame::gExcelEvents, created on its first use) at the active workbook of
// frame::gExcel; none when no workbook is open. The window's load calls it, and so do the
// activation that adds a workbook and the new-document command (a workbook made in the run).
void HookWorkbookEvents();

}  // namespace StartOstrim
