#include "platform/spreadsheet/xlsx/WorksheetElements.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace xl::xlsx::detail {

namespace {

constexpr double kPointsPerInch = 72.0;

RangeRect rangeAttr(const XmlReader& r, const char* name) {
  RangeRect rect;
  if (!parseRangeRef(r.attrView(name), &rect))
    r.fail(QStringLiteral("атрибут %1=\"%2\" не адрес ячеек").arg(QString::fromLatin1(name), r.attr(name)));
  return rect;
}

std::vector<RangeRect> sqrefAttr(const XmlReader& r, const char* name) {
  std::vector<RangeRect> areas;
  for (QByteArrayView part : r.attrView(name).toByteArray().split(' ')) {
    RangeRect rect;
    if (!part.isEmpty() && parseRangeRef(part, &rect)) areas.push_back(rect);
  }
  return areas;
}

QString sqref(const std::vector<RangeRect>& areas) {
  QStringList parts;
  for (const RangeRect& a : areas) parts.append(rangeRef(a));
  return parts.join(u' ');
}

// The children of the element the reader stands in, and theirs `levels` deep: a rule of a
// conditional format, a data validation or a group of sparklines among them.
void findLeftOut(XmlReader& r, WorksheetLayout& layout, int levels) {
  while (r.nextChild()) {
    if (r.is("cfRule"))
      layout.conditionalFormats = true;
    else if (r.is("dataValidation"))
      layout.dataValidation = true;
    else if (r.is("sparklineGroup"))
      layout.sparklines = true;
    else if (levels > 0) {
      findLeftOut(r, layout, levels - 1);
      continue;
    }
    r.skip();
  }
}

}  // namespace

// ---- sheetPr --------------------------------------------------------------------------------

void readSheetPr(XmlReader& r, WorksheetLayout& layout) {
  while (r.nextChild()) {
    if (r.is("pageSetUpPr")) layout.fitToPage = r.boolAttr("fitToPage");
    r.skip();
  }
}

void writeSheetPr(XmlWriter& w, const WorksheetLayout& layout) {
  // Scaled to pages exactly when the page setup has no zoom.
  if (layout.pageSetup.zoom) return;
  w.start("sheetPr");
  w.empty("pageSetUpPr");
  w.attr("fitToPage", "1");
  w.end();
}

void writeDimension(XmlWriter& w, const WorksheetLayout& layout) {
  w.empty("dimension");
  w.attr("ref", layout.dimension ? rangeRef(*layout.dimension) : QStringLiteral("A1"));
}

// ---- sheetViews -----------------------------------------------------------------------------

void readSheetViews(XmlReader& r, WorksheetLayout& layout) {
  bool first = true;
  while (r.nextChild()) {
    if (!r.is("sheetView") || !first) {
      r.skip();
      continue;
    }
    first = false;
    store::SheetViewData& v = layout.view;
    v.displayGridlines = r.boolAttr("showGridLines", true);
    v.displayZeros = r.boolAttr("showZeros", true);
    v.displayHeadings = r.boolAttr("showRowColHeaders", true);
    layout.tabSelected = r.boolAttr("tabSelected");
    const auto mode = r.attr("view");
    v.view = mode == u"pageBreakPreview" ? XlWindowView::PageBreakPreview
             : mode == u"pageLayout"     ? XlWindowView::PageLayout
                                         : XlWindowView::Normal;
    v.zoom = static_cast<int>(r.numberAttr("zoomScale", numbers::kViewZoom, 100));
    CellPos topLeft{1, 1};
    if (r.has("topLeftCell")) parseCellRef(r.attrView("topLeftCell"), &topLeft);
    v.scrollRow = topLeft.row;
    v.scrollColumn = topLeft.col;
    QString activePane;
    bool selected = false;
    while (r.nextChild()) {
      if (r.is("pane")) {
        const auto state = r.attr("state");
        activePane = r.attr("activePane");
        if (state == u"frozen" || state == u"frozenSplit") {
          // The view's own topLeftCell is the first row and column shown, the frozen ones
          // counted from there; how far the lower pane was scrolled is not kept.
          v.freezePanes = true;
          v.splitColumn = static_cast<int>(r.numberAttr("xSplit", numbers::kFrozenColumns, 0));
          v.splitRow = static_cast<int>(r.numberAttr("ySplit", numbers::kFrozenRows, 0));
        }
      } else if (r.is("selection")) {
        // One selection per pane; the active pane's counts.
        const QString pane = r.attr("pane");
        if (!selected || pane == activePane) {
          CellPos active{1, 1};
          if (r.has("activeCell")) parseCellRef(r.attrView("activeCell"), &active);
          std::vector<RangeRect> areas = sqrefAttr(r, "sqref");
          if (areas.empty()) areas.push_back({active.row, active.col, active.row, active.col});
          v.activeCell = active;
          v.selection = areas;
          selected = true;
        }
      }
      r.skip();
    }
  }
}

void writeSheetViews(XmlWriter& w, const WorksheetLayout& layout) {
  const store::SheetViewData& v = layout.view;
  w.start("sheetViews");
  w.start("sheetView");
  if (layout.tabSelected) w.attr("tabSelected", "1");
  if (!v.displayGridlines) w.attr("showGridLines", "0");
  if (!v.displayZeros) w.attr("showZeros", "0");
  if (!v.displayHeadings) w.attr("showRowColHeaders", "0");
  if (v.view == XlWindowView::PageBreakPreview) w.attr("view", "pageBreakPreview");
  if (v.view == XlWindowView::PageLayout) w.attr("view", "pageLayout");
  const bool frozen = v.freezePanes && (v.splitRow > 0 || v.splitColumn > 0);
  if (v.scrollRow > 1 || v.scrollColumn > 1) w.attr("topLeftCell", cellRef(v.scrollRow, v.scrollColumn));
  if (v.zoom != 100) {
    w.attr("zoomScale", v.zoom);
    if (v.view == XlWindowView::PageBreakPreview) w.attr("zoomScaleSheetLayoutView", v.zoom);
    if (v.view == XlWindowView::PageLayout) w.attr("zoomScalePageLayoutView", v.zoom);
  }
  w.attr("workbookViewId", 0);
  QString pane;
  if (frozen) {
    pane = v.splitRow > 0 && v.splitColumn > 0 ? QStringLiteral("bottomRight")
           : v.splitRow > 0                    ? QStringLiteral("bottomLeft")
                                               : QStringLiteral("topRight");
    w.empty("pane");
    if (v.splitColumn > 0) w.attr("xSplit", v.splitColumn);
    if (v.splitRow > 0) w.attr("ySplit", v.splitRow);
    // The lower pane's first cell, within the sheet however many rows or columns stand frozen.
    w.attr("topLeftCell", cellRef(std::min(v.scrollRow + v.splitRow, kMaxRows),
                                  std::min(v.scrollColumn + v.splitColumn, kMaxColumns)));
    w.attr("activePane", pane);
    w.attr("state", "frozen");
  }
  w.empty("selection");
  if (!pane.isEmpty()) w.attr("pane", pane);
  w.attr("activeCell", cellRef(v.activeCell.row, v.activeCell.col));
  w.attr("sqref", v.selection.empty() ? cellRef(v.activeCell.row, v.activeCell.col) : sqref(v.selection));
  w.end();
  w.end();
}

// ---- sheetFormatPr and cols -----------------------------------------------------------------

void readSheetFormatPr(XmlReader& r, WorksheetLayout& layout) {
  if (r.has("defaultRowHeight"))
    layout.defaultRowHeight = r.numberAttr("defaultRowHeight", numbers::kDefaultRowHeight, 0);
  layout.customDefaultHeight = r.boolAttr("customHeight");
  if (r.has("baseColWidth")) layout.baseColWidth = r.numberAttr("baseColWidth", numbers::kBaseColumnWidth, 0);
  if (r.has("defaultColWidth"))
    layout.defaultColWidth = r.numberAttr("defaultColWidth", numbers::kDefaultColumnWidth, 0);
  r.skip();
}

void writeSheetFormatPr(XmlWriter& w, const WorksheetLayout& layout) {
  w.empty("sheetFormatPr");
  if (layout.baseColWidth) w.attr("baseColWidth", *layout.baseColWidth);
  if (layout.defaultColWidth) w.attr("defaultColWidth", *layout.defaultColWidth);
  w.attr("defaultRowHeight", layout.defaultRowHeight.value_or(15.0));
  if (layout.customDefaultHeight) w.attr("customHeight", "1");
}

void readCols(XmlReader& r, WorksheetLayout& layout) {
  while (r.nextChild()) {
    if (r.is("col")) {
      ColumnSpan c;
      c.min = r.intAttr("min", 1);
      c.max = r.intAttr("max", c.min);
      if (c.min < 1 || c.max < c.min || c.max > kMaxColumns)
        r.fail(QStringLiteral("столбцы %1:%2 вне листа").arg(c.min).arg(c.max));
      if (const QByteArrayView width = r.attrView("width"); !width.isEmpty())
        c.width = r.number(width, numbers::kColumnWidth, c.min, c.max);
      c.customWidth = r.boolAttr("customWidth");
      c.hidden = r.boolAttr("hidden");
      if (r.has("style")) c.style = formatNumberInFile(r.intAttr("style"));
      layout.columns.push_back(c);
    }
    r.skip();
  }
}

void writeCols(XmlWriter& w, const WorksheetLayout& layout) {
  if (layout.columns.empty()) return;
  w.start("cols");
  for (const ColumnSpan& c : layout.columns) {
    w.empty("col");
    w.attr("min", c.min);
    w.attr("max", c.max);
    if (c.width >= 0) w.attr("width", c.width);
    if (c.style >= 0) w.attr("style", c.style);
    if (c.hidden) w.attr("hidden", "1");
    if (c.customWidth) w.attr("customWidth", "1");
  }
  w.end();
}

// ---- merges and links -----------------------------------------------------------------------

void readMergeCells(XmlReader& r, WorksheetLayout& layout) {
  while (r.nextChild()) {
    if (r.is("mergeCell")) {
      const RangeRect rect = rangeAttr(r, "ref");
      if (rect.top != rect.bottom || rect.left != rect.right) layout.merges.push_back(rect);
    }
    r.skip();
  }
}

void writeMergeCells(XmlWriter& w, const WorksheetLayout& layout) {
  if (layout.merges.empty()) return;
  w.start("mergeCells");
  w.attr("count", static_cast<int>(layout.merges.size()));
  for (const RangeRect& m : layout.merges) {
    w.empty("mergeCell");
    w.attr("ref", rangeRef(m));
  }
  w.end();
}

void readHyperlinks(XmlReader& r, WorksheetLayout& layout) {
  while (r.nextChild()) {
    if (r.is("hyperlink")) {
      HyperlinkRecord h;
      h.ref = rangeAttr(r, "ref");
      h.relId = r.attrNs("id");
      h.location = r.attr("location");
      h.display = r.attr("display");
      h.tooltip = r.attr("tooltip");
      layout.hyperlinks.push_back(h);
    }
    r.skip();
  }
}

void writeHyperlinks(XmlWriter& w, const WorksheetLayout& layout) {
  if (layout.hyperlinks.empty()) return;
  w.start("hyperlinks");
  for (const HyperlinkRecord& h : layout.hyperlinks) {
    w.empty("hyperlink");
    w.attr("ref", rangeRef(h.ref));
    if (!h.relId.isEmpty()) w.attr("r:id", h.relId);
    if (!h.location.isEmpty()) w.attr("location", h.location);
    if (!h.display.isEmpty()) w.attr("display", h.display);
    if (!h.tooltip.isEmpty()) w.attr("tooltip", h.tooltip);
  }
  w.end();
}

// ---- printing -------------------------------------------------------------------------------

void readPrintOptions(XmlReader& r, WorksheetLayout& layout) {
  layout.pageSetup.centerHorizontally = r.boolAttr("horizontalCentered");
  layout.pageSetup.centerVertically = r.boolAttr("verticalCentered");
  r.skip();
}

void writePrintOptions(XmlWriter& w, const WorksheetLayout& layout) {
  const store::PageSetupData& p = layout.pageSetup;
  if (!p.centerHorizontally && !p.centerVertically) return;
  w.empty("printOptions");
  if (p.centerHorizontally) w.attr("horizontalCentered", "1");
  if (p.centerVertically) w.attr("verticalCentered", "1");
}

void readPageMargins(XmlReader& r, WorksheetLayout& layout) {
  store::PageSetupData& p = layout.pageSetup;
  for (auto [name, margin] : {std::pair{"left", &p.leftMargin}, std::pair{"right", &p.rightMargin},
                              std::pair{"top", &p.topMargin}, std::pair{"bottom", &p.bottomMargin},
                              std::pair{"header", &p.headerMargin}, std::pair{"footer", &p.footerMargin}})
    *margin = r.numberAttr(name, numbers::kPageMargin, *margin / kPointsPerInch) * kPointsPerInch;
  r.skip();
}

void writePageMargins(XmlWriter& w, const WorksheetLayout& layout) {
  const store::PageSetupData& p = layout.pageSetup;
  w.empty("pageMargins");
  w.attr("left", p.leftMargin / kPointsPerInch);
  w.attr("right", p.rightMargin / kPointsPerInch);
  w.attr("top", p.topMargin / kPointsPerInch);
  w.attr("bottom", p.bottomMargin / kPointsPerInch);
  w.attr("header", p.headerMargin / kPointsPerInch);
  w.attr("footer", p.footerMargin / kPointsPerInch);
}

void readPageSetup(XmlReader& r, WorksheetLayout& layout) {
  store::PageSetupData& p = layout.pageSetup;
  // An absent paper size is the file format's default, Letter.
  p.paperSize = r.intAttr("paperSize", static_cast<int>(XlPaperSize::Letter));
  p.zoom = static_cast<int>(r.numberAttr("scale", numbers::kPrintScale, 100));
  p.fitWide = static_cast<int>(r.numberAttr("fitToWidth", numbers::kFitPages, 1));
  p.fitTall = static_cast<int>(r.numberAttr("fitToHeight", numbers::kFitPages, 1));
  p.orientation =
      r.attr("orientation") == u"landscape" ? XlPageOrientation::Landscape : XlPageOrientation::Portrait;
  p.order = r.attr("pageOrder") == u"overThenDown" ? XlOrder::OverThenDown : XlOrder::DownThenOver;
  p.blackAndWhite = r.boolAttr("blackAndWhite");
  if (r.has("horizontalDpi")) p.printQuality = r.intAttr("horizontalDpi");
  r.skip();
}

void writePageSetup(XmlWriter& w, const WorksheetLayout& layout) {
  const store::PageSetupData& p = layout.pageSetup;
  w.empty("pageSetup");
  w.attr("paperSize", p.paperSize);
  w.attr("scale", p.zoom.value_or(100));
  if (!p.zoom) {
    w.attr("fitToWidth", p.fitWide);
    w.attr("fitToHeight", p.fitTall);
  }
  if (p.order == XlOrder::OverThenDown) w.attr("pageOrder", "overThenDown");
  w.attr("orientation", p.orientation == XlPageOrientation::Landscape ? "landscape" : "portrait");
  if (p.blackAndWhite) w.attr("blackAndWhite", "1");
  w.attr("horizontalDpi", p.printQuality);
  w.attr("verticalDpi", p.printQuality);
}

void readBreaks(XmlReader& r, std::vector<int>& breaks) {
  while (r.nextChild()) {
    if (r.is("brk") && r.boolAttr("man")) {
      const int id = r.intAttr("id", 0);
      if (id > 0) breaks.push_back(id + 1);
    }
    r.skip();
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
}

void writeBreaks(XmlWriter& w, const char* element, const std::vector<int>& breaks, int max) {
  if (breaks.empty()) return;
  w.start(element);
  w.attr("count", static_cast<int>(breaks.size()));
  w.attr("manualBreakCount", static_cast<int>(breaks.size()));
  for (int b : breaks) {
    w.empty("brk");
    w.attr("id", b - 1);
    w.attr("max", max);
    w.attr("man", "1");
  }
  w.end();
}

void readDrawing(XmlReader& r, WorksheetLayout& layout) {
  layout.drawingRelId = r.attrNs("id");
  r.skip();
}

void writeDrawing(XmlWriter& w, const WorksheetLayout& layout) {
  if (layout.drawingRelId.isEmpty()) return;
  w.empty("drawing");
  w.attr("r:id", layout.drawingRelId);
}

void readTableParts(XmlReader& r, WorksheetLayout& layout) {
  while (r.nextChild()) {
    if (r.is("tablePart")) layout.tableRelIds.push_back(r.attrNs("id"));
    r.skip();
  }
}

void writeTableParts(XmlWriter& w, const WorksheetLayout& layout) {
  if (layout.tableRelIds.empty()) return;
  w.start("tableParts");
  w.attr("count", static_cast<int>(layout.tableRelIds.size()));
  for (const QString& id : layout.tableRelIds) {
    w.empty("tablePart");
    w.attr("r:id", id);
  }
  w.end();
}

// ---- what is not read -----------------------------------------------------------------------

void readLeftOut(XmlReader& r, WorksheetLayout& layout) {
  // The extension list holds them three levels down (ext, x14:conditionalFormattings,
  // x14:conditionalFormatting; ext, x14:sparklineGroups); nothing deeper is looked at.
  findLeftOut(r, layout, 3);
}

}  // namespace xl::xlsx::detail
