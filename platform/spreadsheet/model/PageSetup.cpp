#include "platform/spreadsheet/PageSetup.h"

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

using store::PageSetupData;

constexpr double kMm = 72.0 / 25.4;

[[noreturn]] void refuseSetup(const QString& property) {
  throw platform::Error(QStringLiteral("Не удаётся установить свойство %1 класса PageSetup").arg(property),
                        1004);
}

template <typename F>
auto read(const Worksheet& ws, F f) {
  auto book = detail::lockBook(ws.bookRef());
  return f(ws.sheetStore(*book).pageSetup);
}

template <typename F>
void edit(const Worksheet& ws, F f) {
  auto book = detail::lockBook(ws.bookRef());
  store::SheetStore& s = ws.sheetStore(*book);
  s.keepPart(store::SheetPart::PageSetup);
  f(s.pageSetup);
  book->touchLayout();
}

std::vector<RangeRect> parseAreas(const QString& text, const QString& property) {
  auto q = tryParseQualifiedA1(text);
  if (!q) refuseSetup(property);
  return q->areas;
}

std::optional<RangeRect> parseTitles(const QString& text, bool rows) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  const auto areas =
      parseAreas(text, rows ? QStringLiteral("PrintTitleRows") : QStringLiteral("PrintTitleColumns"));
  RangeRect a = areas.front();
  // Titles are whole rows (columns); "$1:$2" and "A1:Z2" both name rows 1 and 2.
  return rows ? wholeRows(a.top, a.bottom) : wholeColumns(a.left, a.right);
}

void checkMargin(double points, const QString& property) {
  if (points < 0 || points > 1000) refuseSetup(property);
}

}  // namespace

std::optional<PaperDimensions> paperDimensions(int paperSize) {
  switch (static_cast<XlPaperSize>(paperSize)) {
    case XlPaperSize::Letter:
    case XlPaperSize::LetterSmall:
    case XlPaperSize::Note:
      return PaperDimensions{612, 792};
    case XlPaperSize::Tabloid:
    case XlPaperSize::Paper11x17:
      return PaperDimensions{792, 1224};
    case XlPaperSize::Ledger:
      return PaperDimensions{1224, 792};
    case XlPaperSize::Legal:
      return PaperDimensions{612, 1008};
    case XlPaperSize::Statement:
      return PaperDimensions{396, 612};
    case XlPaperSize::Executive:
      return PaperDimensions{522, 756};
    case XlPaperSize::A3:
      return PaperDimensions{297 * kMm, 420 * kMm};
    case XlPaperSize::A4:
    case XlPaperSize::A4Small:
      return PaperDimensions{210 * kMm, 297 * kMm};
    case XlPaperSize::A5:
      return PaperDimensions{148 * kMm, 210 * kMm};
    case XlPaperSize::B4:
      return PaperDimensions{257 * kMm, 364 * kMm};
    case XlPaperSize::B5:
      return PaperDimensions{182 * kMm, 257 * kMm};
    case XlPaperSize::Folio:
      return PaperDimensions{612, 936};
    case XlPaperSize::Quarto:
      return PaperDimensions{215 * kMm, 275 * kMm};
    case XlPaperSize::Paper10x14:
      return PaperDimensions{720, 1008};
  }
  return std::nullopt;
}

QString PageSetup::printArea() const {
  return read(m_sheet, [](const PageSetupData& p) {
    return p.printArea.empty() ? QString() : formatA1Areas(p.printArea);
  });
}
void PageSetup::setPrintArea(const QString& a1) const {
  std::vector<RangeRect> areas;
  if (!a1.trimmed().isEmpty()) areas = parseAreas(a1, QStringLiteral("PrintArea"));
  edit(m_sheet, [&](PageSetupData& p) { p.printArea = areas; });
}
QString PageSetup::printTitleRows() const {
  return read(m_sheet,
              [](const PageSetupData& p) { return p.titleRows ? formatA1(*p.titleRows) : QString(); });
}
void PageSetup::setPrintTitleRows(const QString& a1) const {
  const auto titles = parseTitles(a1, true);
  edit(m_sheet, [&](PageSetupData& p) { p.titleRows = titles; });
}
QString PageSetup::printTitleColumns() const {
  return read(m_sheet,
              [](const PageSetupData& p) { return p.titleColumns ? formatA1(*p.titleColumns) : QString(); });
}
void PageSetup::setPrintTitleColumns(const QString& a1) const {
  const auto titles = parseTitles(a1, false);
  edit(m_sheet, [&](PageSetupData& p) { p.titleColumns = titles; });
}

#define XL_MARGIN(getter, setter, field, property)                        \
  double PageSetup::getter() const {                                      \
    return read(m_sheet, [](const PageSetupData& p) { return p.field; }); \
  }                                                                       \
  void PageSetup::setter(double points) const {                           \
    checkMargin(points, QStringLiteral(property));                        \
    edit(m_sheet, [points](PageSetupData& p) { p.field = points; });      \
  }
XL_MARGIN(leftMargin, setLeftMargin, leftMargin, "LeftMargin")
XL_MARGIN(rightMargin, setRightMargin, rightMargin, "RightMargin")
XL_MARGIN(topMargin, setTopMargin, topMargin, "TopMargin")
XL_MARGIN(bottomMargin, setBottomMargin, bottomMargin, "BottomMargin")
XL_MARGIN(headerMargin, setHeaderMargin, headerMargin, "HeaderMargin")
XL_MARGIN(footerMargin, setFooterMargin, footerMargin, "FooterMargin")
#undef XL_MARGIN

bool PageSetup::centerHorizontally() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.centerHorizontally; });
}
void PageSetup::setCenterHorizontally(bool on) const {
  edit(m_sheet, [on](PageSetupData& p) { p.centerHorizontally = on; });
}
bool PageSetup::centerVertically() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.centerVertically; });
}
void PageSetup::setCenterVertically(bool on) const {
  edit(m_sheet, [on](PageSetupData& p) { p.centerVertically = on; });
}
XlPageOrientation PageSetup::orientation() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.orientation; });
}
void PageSetup::setOrientation(XlPageOrientation o) const {
  if (o != XlPageOrientation::Portrait && o != XlPageOrientation::Landscape)
    refuseSetup(QStringLiteral("Orientation"));
  edit(m_sheet, [o](PageSetupData& p) { p.orientation = o; });
}
int PageSetup::paperSize() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.paperSize; });
}
void PageSetup::setPaperSize(int paper) const {
  if (!paperDimensions(paper)) refuseSetup(QStringLiteral("PaperSize"));
  edit(m_sheet, [paper](PageSetupData& p) { p.paperSize = paper; });
}
std::optional<int> PageSetup::zoom() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.zoom; });
}
void PageSetup::setZoom(int percent) const {
  if (percent < 10 || percent > 400) refuseSetup(QStringLiteral("Zoom"));
  edit(m_sheet, [percent](PageSetupData& p) { p.zoom = percent; });
}
void PageSetup::setZoomOff() const {
  edit(m_sheet, [](PageSetupData& p) { p.zoom.reset(); });
}
int PageSetup::fitToPagesWide() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.fitWide; });
}
void PageSetup::setFitToPagesWide(int pages) const {
  if (pages < 0 || pages > 32767) refuseSetup(QStringLiteral("FitToPagesWide"));
  edit(m_sheet, [pages](PageSetupData& p) { p.fitWide = pages; });
}
int PageSetup::fitToPagesTall() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.fitTall; });
}
void PageSetup::setFitToPagesTall(int pages) const {
  if (pages < 0 || pages > 32767) refuseSetup(QStringLiteral("FitToPagesTall"));
  edit(m_sheet, [pages](PageSetupData& p) { p.fitTall = pages; });
}
int PageSetup::printQuality() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.printQuality; });
}
void PageSetup::setPrintQuality(int dpi) const {
  if (dpi < 150 || dpi > 1200) refuseSetup(QStringLiteral("PrintQuality"));
  edit(m_sheet, [dpi](PageSetupData& p) { p.printQuality = dpi; });
}
bool PageSetup::blackAndWhite() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.blackAndWhite; });
}
void PageSetup::setBlackAndWhite(bool on) const {
  edit(m_sheet, [on](PageSetupData& p) { p.blackAndWhite = on; });
}
XlOrder PageSetup::order() const {
  return read(m_sheet, [](const PageSetupData& p) { return p.order; });
}
void PageSetup::setOrder(XlOrder o) const {
  if (o != XlOrder::DownThenOver && o != XlOrder::OverThenDown) refuseSetup(QStringLiteral("Order"));
  edit(m_sheet, [o](PageSetupData& p) { p.order = o; });
}

int PageSetup::pagesCount() const {
  auto book = detail::lockBook(m_sheet.bookRef());
  return static_cast<int>(print::paginate(m_sheet.sheetStore(*book)).pages.size());
}

}  // namespace xl
