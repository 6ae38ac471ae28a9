#pragma once
// xl/workbook.xml: the sheets in tab order (each a link to its part), the defined names, the
// active tab and the date system.
//
// Defined names keep their formula text as the file has it, without "=" (a text constant is
// a quoted literal, "\"abc\""); print areas and print titles are the built-in names
// "_xlnm.Print_Area" and "_xlnm.Print_Titles" of a sheet. localSheetId counts the sheets of
// this list from 0, chart sheets included.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "platform/spreadsheet/XlConstants.h"

namespace xl::xlsx {

inline constexpr char kPrintArea[] = "_xlnm.Print_Area";
inline constexpr char kPrintTitles[] = "_xlnm.Print_Titles";

struct WorkbookSheet {
  QString name;
  int sheetId = 0;
  QString relId;
  XlSheetVisibility visibility = XlSheetVisibility::Visible;
};

struct WorkbookName {
  QString name;
  std::optional<int> localSheetId;
  bool hidden = false;
  QString formula;
  QString comment;
};

struct WorkbookData {
  std::vector<WorkbookSheet> sheets;
  std::vector<WorkbookName> names;
  int activeTab = 0;
  int firstSheet = 0;
  bool date1904 = false;
};

WorkbookData readWorkbook(const QByteArray& xml, const QString& partName);
QByteArray writeWorkbook(const WorkbookData& data);

}  // namespace xl::xlsx
