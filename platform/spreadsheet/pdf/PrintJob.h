#pragma once
// What one export, print-out or preview prints: worksheets, or ranges of them, one after another,
// each cut into pages by the engine's one pagination routine (print::paginate). The page-break
// collections and PageSetup.Pages.Count come from the same routine, so the pages printed are
// exactly the ones they report.
//
// A PrintJob takes its pages when it is made and keeps the workbooks alive while it lives; the
// sheets must not change until it has rendered.

#include <QPageLayout>

#include <optional>
#include <vector>

#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/spreadsheet/print/Paginator.h"

class QPagedPaintDevice;

namespace xl::pdf {

struct PrintSource {
  Worksheet sheet;
  std::optional<Range> range;  // printed in place of the sheet's print area
};

class PrintJob {
 public:
  // Fails with platform::Error for a sheet that is no worksheet.
  PrintJob(const std::vector<PrintSource>& sources, bool ignorePrintAreas);

  int pageCount() const { return static_cast<int>(m_pages.size()); }
  // The printed pages as the paginator describes them, with their sheet's name.
  const print::PrintPage& page(int index) const { return m_pages[static_cast<size_t>(index)].page; }
  // The paper of a page: its size and orientation, no margins.
  QPageLayout pageLayout(int index) const;
  // Keeps pages from..to (from 1; 0 leaves that end open), as From and To of the spreadsheet do.
  void selectPages(int from, int to);

  // Paints the pages on a paged device (a PDF writer, a printer), each at its own paper size and
  // orientation with no margins, the painter's units made points whatever the device's
  // resolution. A printer takes one paper for a whole job (it refuses a change once printing):
  // its pages keep the paper it started with, which is the paper of every page of one sheet.
  // Fails with platform::Error when there is nothing to print or the device cannot start.
  void render(QPagedPaintDevice& device) const;

 private:
  struct Page {
    size_t sheet;  // index into m_sheets
    print::PrintPage page;
  };
  std::vector<detail::BookPtr> m_books;
  std::vector<store::SheetStore*> m_sheets;
  std::vector<Page> m_pages;
};

}  // namespace xl::pdf
