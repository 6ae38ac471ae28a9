// Printing and the print preview go through the same page painter as the export: a printer of
// the test's printer service writes a PDF file, which holds the pages the paginator reports.

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "platform/core/Error.h"
#include "platform/spreadsheet/pdf/Printing.h"
#include "platform/tests/spreadsheet/PdfFixture.h"

using namespace xl;
using xltest::Book;

namespace {

// What a printer was set to when its job ended.
struct PrinterLog {
  QStringList opened;  // names asked for
  int copies = 0;
  bool collate = false;
  bool fullPage = false;
};

// A printer that writes a PDF file and tells the log how it was set up.
class RecordingPrinter : public QPrinter {
 public:
  RecordingPrinter(PrinterLog& log, const QString& file) : QPrinter(QPrinter::HighResolution), m_log(log) {
    setOutputFormat(QPrinter::PdfFormat);
    setOutputFileName(file);
  }
  ~RecordingPrinter() override {
    m_log.copies = copyCount();
    m_log.collate = collateCopies();
    m_log.fullPage = fullPage();
  }

 private:
  PrinterLog& m_log;
};

// Printers "Adobe PDF" (the default) and "PDF Printer", both writing `file`.
class FakePrinters {
 public:
  explicit FakePrinters(const QString& file) {
    pdf::PrinterService s;
    s.names = [] { return QStringList{QStringLiteral("Adobe PDF"), QStringLiteral("PDF Printer")}; };
    s.open = [this, file](const QString& name) -> std::unique_ptr<QPrinter> {
      log.opened << name;
      if (!name.isEmpty() && !pdf::printerNames().contains(name)) return nullptr;
      return std::make_unique<RecordingPrinter>(log, file);
    };
    m_previous = pdf::setPrinterService(std::move(s));
  }
  ~FakePrinters() { pdf::setPrinterService(m_previous); }
  PrinterLog log;

 private:
  pdf::PrinterService m_previous;
};

}  // namespace

TEST(PdfPrint, PrintsThePaginatedPagesOnTheNamedPrinter) {
  Book b;
  pdftest::formedSheet(b.sheet);
  const QString file = testsupport::sandboxDir() + QStringLiteral("/printed.pdf");
  FakePrinters printers(file);
  EXPECT_EQ(pdf::printerNames(), (QStringList{QStringLiteral("Adobe PDF"), QStringLiteral("PDF Printer")}));
  PrintOutOptions o;
  o.copies = 1;
  o.activePrinter = QStringLiteral("PDF Printer");
  o.collate = true;
  b.sheet.printOut(o);
  EXPECT_EQ(printers.log.opened, QStringList{QStringLiteral("PDF Printer")});
  EXPECT_EQ(printers.log.copies, 1);
  EXPECT_TRUE(printers.log.collate);
  EXPECT_TRUE(printers.log.fullPage);
  const auto pages = pdftest::readPdf(file);
  ASSERT_EQ(static_cast<int>(pages.size()), b.sheet.pageSetup().pagesCount());
  for (size_t k = 0; k < pages.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_NEAR(pages[k].width, 595.28, 0.5);
    EXPECT_NEAR(pages[k].height, 841.89, 0.5);
    EXPECT_TRUE(pages[k].text().contains(QStringLiteral("Лист %1").arg(k + 1)));
  }
  // The same words stand in the same places as in the export.
  const auto exported = pdftest::printSheet(b.sheet, QStringLiteral("exported.pdf"));
  const auto* printedWord = pages[1].find(QStringLiteral("АБВГ.123456.001"));
  const auto* exportedWord = exported.pages[1].find(QStringLiteral("АБВГ.123456.001"));
  ASSERT_TRUE(printedWord && exportedWord);
  EXPECT_NEAR(printedWord->box.left(), exportedWord->box.left(), 0.2);
  EXPECT_NEAR(printedWord->box.top(), exportedWord->box.top(), 0.2);
}

TEST(PdfPrint, CopiesPagesAndRefusals) {
  Book b;
  pdftest::formedSheet(b.sheet);
  const QString file = testsupport::sandboxDir() + QStringLiteral("/copies.pdf");
  FakePrinters printers(file);
  PrintOutOptions o;
  o.copies = 2;
  o.collate = false;
  o.from = 2;
  o.to = 2;
  b.sheet.printOut(o);  // the default printer
  EXPECT_EQ(printers.log.opened, QStringList{QString()});
  EXPECT_EQ(printers.log.copies, 2);
  EXPECT_FALSE(printers.log.collate);
  const auto pages = pdftest::readPdf(file);
  ASSERT_GE(pages.size(), 1u);
  EXPECT_TRUE(pages[0].text().contains(QStringLiteral("Лист 2")));

  o = PrintOutOptions();
  o.activePrinter = QStringLiteral("Принтер, которого нет");
  try {
    b.sheet.printOut(o);
    ADD_FAILURE() << "printed on a missing printer";
  } catch (const platform::Error& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("Принтер, которого нет")));
  }
  Book empty;
  EXPECT_THROW(empty.sheet.printOut(PrintOutOptions()), platform::Error);
}

TEST(PdfPrint, PreviewShowsTheSamePages) {
  Book b;
  pdftest::formedSheet(b.sheet);
  FakePrinters printers(testsupport::sandboxDir() + QStringLiteral("/preview.pdf"));
  int shownPages = -1;
  auto previous = pdf::setPreviewRunner([&](QPrintPreviewDialog& dialog) {
    auto* widget = dialog.findChild<QPrintPreviewWidget*>();
    ASSERT_TRUE(widget);
    widget->updatePreview();
    shownPages = widget->pageCount();
  });
  b.sheet.printPreview();
  pdf::setPreviewRunner(previous);
  EXPECT_EQ(shownPages, b.sheet.pageSetup().pagesCount());
  EXPECT_EQ(shownPages, 3);
}
