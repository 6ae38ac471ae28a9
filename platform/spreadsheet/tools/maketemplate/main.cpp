// ostrim-maketemplate OUT: writes the workbook template of the program folder ("ostrim.xltx").
// The build runs it once and puts the file beside ostrim; Workbooks.Add(template) makes new
// workbooks from it.
//
// The template is a plain workbook of ours: one worksheet "Лист1" with the standard font
// Arial 10 and an A4 portrait page, everything else as a new workbook has it.

#include <QGuiApplication>

#include <cstdio>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Spreadsheet.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qapp(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2 || !args[1].endsWith(QStringLiteral(".xltx"))) {
    std::fputs("usage: ostrim-maketemplate OUT.xltx\n", stderr);
    return 2;
  }
  try {
    xl::Application app;
    xl::Workbook book = app.addWorkbook();
    xl::Worksheet sheet = book.sheets(1);
    sheet.pageSetup().setPaperSize(static_cast<int>(xl::XlPaperSize::A4));
    sheet.pageSetup().setOrientation(xl::XlPageOrientation::Portrait);
    book.saveAs(args[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ostrim-maketemplate: %s\n", platform::describe(e).toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
