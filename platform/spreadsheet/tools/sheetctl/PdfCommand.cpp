#include "platform/spreadsheet/tools/sheetctl/PdfCommand.h"

#include <cstdio>

#include "platform/spreadsheet/Spreadsheet.h"

namespace sheetctl {

int pdfCommand(const QStringList& args) {
  if (args.size() != 3) return -1;
  xl::Application app;
  const xl::Workbook book = app.openWorkbook(args[0], true);
  const xl::Worksheet sheet = book.worksheets(args[1]);
  xl::FixedFormatOptions options;
  options.includeDocProperties = false;
  sheet.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, args[2], options);
  const QByteArray line =
      QStringLiteral("%1: %2 pages\n").arg(args[2]).arg(sheet.pageSetup().pagesCount()).toUtf8();
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  return 0;
}

}  // namespace sheetctl
