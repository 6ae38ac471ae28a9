#include "platform/spreadsheet/pdf/Printing.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

#include "platform/core/Error.h"

namespace xl::pdf {

namespace {

PrinterService systemPrinters() {
  PrinterService s;
  s.names = [] { return QPrinterInfo::availablePrinterNames(); };
  s.open = [](const QString& name) -> std::unique_ptr<QPrinter> {
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  };
  return s;
}

PrinterService& service() {
  static PrinterService s = systemPrinters();
  return s;
}

PreviewRunner& runner() {
  static PreviewRunner r = [](QPrintPreviewDialog& dialog) { dialog.exec(); };
  return r;
}

}  // namespace

PrinterService setPrinterService(PrinterService replacement) {
  PrinterService old = service();
  const PrinterService system = systemPrinters();
  service().names = replacement.names ? std::move(replacement.names) : system.names;
  service().open = replacement.open ? std::move(replacement.open) : system.open;
  return old;
}

QStringList printerNames() { return service().names(); }

void printOut(PrintJob job, const PrintOutOptions& options) {
  if (options.copies < 1) throw platform::Error(QStringLiteral("Число копий должно быть не меньше 1"), 1004);
  job.selectPages(options.from, options.to);
  std::unique_ptr<QPrinter> printer = service().open(options.activePrinter);
  if (!printer) {
    if (options.activePrinter.isEmpty())
      throw platform::Error(QStringLiteral("В системе нет принтера по умолчанию"), 1004);
    throw platform::Error(QStringLiteral("Принтер \"%1\" не найден").arg(options.activePrinter), 1004);
  }
  printer->setFullPage(true);
  printer->setCopyCount(options.copies);
  printer->setCollateCopies(options.collate);
  job.render(*printer);
}

PreviewRunner setPreviewRunner(PreviewRunner r) {
  PreviewRunner old = runner();
  runner() = r ? std::move(r) : [](QPrintPreviewDialog& dialog) { dialog.exec(); };
  return old;
}

void printPreview(const PrintJob& job) {
  if (job.pageCount() == 0)
    throw platform::Error(QStringLiteral("Нет страниц для печати: область печати пуста"), 1004);
  std::unique_ptr<QPrinter> printer = service().open(QString());
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setFullPage(true);
  printer->setPageLayout(job.pageLayout(0));  // the preview cannot change it once it runs
  QPrintPreviewDialog dialog(printer.get());
  // A failure must not cross the window system's signal delivery; it is raised after the window.
  std::optional<platform::Error> failure;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&job, &failure](QPrinter* target) {
    try {
      target->setFullPage(true);
      job.render(*target);
    } catch (const platform::Error& e) {
      if (!failure) failure = e;
    }
  });
  runner()(dialog);
  if (failure) throw *failure;
}

}  // namespace xl::pdf
