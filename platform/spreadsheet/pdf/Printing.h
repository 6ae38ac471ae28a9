#pragma once
// Printing a print job on a printer of the system, and the print preview, both through the same
// page painter as the PDF export, so they show the same pages.
//
// The system's printers are reached through a replaceable service: tests and batch runs install
// one whose printers write PDF files; the installed one lists and opens the printers the print
// system knows (device names as it spells them).

#include <QStringList>

#include <functional>
#include <memory>

#include "platform/spreadsheet/pdf/OutputOptions.h"
#include "platform/spreadsheet/pdf/PrintJob.h"

class QPrinter;
class QPrintPreviewDialog;

namespace xl::pdf {

struct PrinterService {
  std::function<QStringList()> names;  // device names of the system's printers
  // A printer by device name, or the default printer for an empty name; null when none.
  std::function<std::unique_ptr<QPrinter>(const QString& name)> open;
};
// Installs a service; an empty member keeps the system's. Returns the one it replaces.
PrinterService setPrinterService(PrinterService service);
QStringList printerNames();

// Prints the job's pages on the named printer (copies, collated or not). Fails with
// platform::Error when there is no such printer, nothing to print, or the printer refuses.
void printOut(PrintJob job, const PrintOutOptions& options);

// Shows the job's pages in a print preview window and waits until it is closed; printing from
// the window prints them. The runner shows the window (tests and batch runs replace it).
using PreviewRunner = std::function<void(QPrintPreviewDialog& dialog)>;
PreviewRunner setPreviewRunner(PreviewRunner runner);
void printPreview(const PrintJob& job);

}  // namespace xl::pdf
