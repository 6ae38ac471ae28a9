#include "platform/spreadsheet/pdf/PrintJob.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <memory>

#include "platform/core/Error.h"
#include "platform/spreadsheet/pdf/PagePainter.h"
#include "platform/spreadsheet/pdf/PrintFonts.h"
#include "platform/spreadsheet/store/SheetStore.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::pdf {

namespace {

QPageLayout layoutOf(const print::PrintPage& page) {
  const double shortSide = std::min(page.paper.width(), page.paper.height());
  const double longSide = std::max(page.paper.width(), page.paper.height());
  const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  QPageLayout layout(
      size, page.paper.width() > page.paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(), QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

}  // namespace

PrintJob::PrintJob(const std::vector<PrintSource>& sources, bool ignorePrintAreas) {
  for (const PrintSource& source : sources) {
    detail::BookPtr book = detail::lockBook(source.sheet.bookRef());
    store::SheetStore& sheet = source.sheet.sheetStore(*book);
    if (sheet.kind != store::SheetKind::Worksheet)
      throw platform::Error(QStringLiteral("Лист \"%1\" не является листом с ячейками").arg(sheet.name),
                            1004);
    store::PageSetupData setup = sheet.pageSetup;
    if (ignorePrintAreas) setup.printArea.clear();
    if (source.range) {
      setup.printArea.clear();
      for (const RangeRect& r : source.range->areas()) setup.printArea.push_back(r);
    }
    const print::Pagination pagination = print::paginate(sheet, setup);
    const size_t index = m_sheets.size();
    m_books.push_back(std::move(book));
    m_sheets.push_back(&sheet);
    for (const print::PrintPage& p : pagination.pages) m_pages.push_back({index, p});
  }
}

QPageLayout PrintJob::pageLayout(int index) const { return layoutOf(page(index)); }

void PrintJob::selectPages(int from, int to) {
  const int first = std::max(1, from);
  const int last = to > 0 ? std::min(to, pageCount()) : pageCount();
  std::vector<Page> kept;
  for (int n = first; n <= last; ++n) kept.push_back(m_pages[static_cast<size_t>(n - 1)]);
  m_pages = std::move(kept);
}

void PrintJob::render(QPagedPaintDevice& device) const {
  if (m_pages.empty())
    throw platform::Error(QStringLiteral("Нет страниц для печати: область печати пуста"), 1004);
  auto usePaper = [&device](const QPageLayout& layout) {
    if (!device.pageLayout().isEquivalentTo(layout)) device.setPageLayout(layout);
  };
  usePaper(layoutOf(m_pages.front().page));
  QPainter painter;
  if (!painter.begin(&device)) throw platform::Error(QStringLiteral("Не удаётся начать печать"), 1004);
  PrintFonts fonts;
  std::vector<std::unique_ptr<PagePainter>> painters(m_sheets.size());
  for (size_t k = 0; k < m_pages.size(); ++k) {
    const Page& p = m_pages[k];
    if (k > 0) {
      usePaper(layoutOf(p.page));
      if (!device.newPage()) throw platform::Error(QStringLiteral("Не удаётся начать новую страницу"), 1004);
    }
    if (!painters[p.sheet]) painters[p.sheet] = std::make_unique<PagePainter>(*m_sheets[p.sheet], fonts);
    painter.save();
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    painters[p.sheet]->paint(painter, p.page);
    painter.restore();
  }
  if (!painter.end()) throw platform::Error(QStringLiteral("Не удаётся завершить печать"), 1004);
}

}  // namespace xl::pdf
