#include "platform/spreadsheet/xlsx/SheetLoader.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <queue>

#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/xlsx/Extras.h"
#include "platform/spreadsheet/xlsx/Package.h"
#include "platform/spreadsheet/xlsx/Relationships.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"

namespace xl::xlsx {

namespace {

constexpr double kPaddingPx = 5.0;
// Cells that name a shared string wait at most this many for the strings to be read.
constexpr size_t kNamedWaiting = 65536;

double wholePixels(double maxDigitWidthPx) { return std::max(1.0, std::round(maxDigitWidthPx)); }

// The parts of `font` that say something other than the cell's font.
FontDelta reducedAgainst(FontDelta font, const FontFormat& cell) {
  if (font.name && *font.name == cell.name) font.name.reset();
  if (font.size && *font.size == cell.size) font.size.reset();
  if (font.bold && *font.bold == cell.bold) font.bold.reset();
  if (font.italic && *font.italic == cell.italic) font.italic.reset();
  if (font.strikethrough && *font.strikethrough == cell.strikethrough) font.strikethrough.reset();
  if (font.superscript && *font.superscript == cell.superscript) font.superscript.reset();
  if (font.subscript && *font.subscript == cell.subscript) font.subscript.reset();
  if (font.underline && *font.underline == cell.underline) font.underline.reset();
  if (font.color && *font.color == cell.color) font.color.reset();
  // Superscript and subscript exclude each other; a run that sets one clears the other, as the
  // engine keeps runs.
  if (font.superscript == std::optional<bool>(true)) font.subscript = false;
  if (font.subscript == std::optional<bool>(true)) font.superscript = false;
  return font;
}

QString pictureFormat(const QByteArray& data) {
  if (data.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("png");
  if (data.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpeg");
  if (data.startsWith("BM")) return QStringLiteral("bmp");
  if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) return QStringLiteral("gif");
  return QString();
}

// The cell that holds a position `pos` points from the sheet's edge, and the offset into it.
template <typename Size>
std::pair<int, double> locate(double pos, int limit, Size size) {
  int index = 1;
  double start = 0;
  while (index < limit) {
    const double s = size(index);
    if (pos < start + s) break;
    start += s;
    ++index;
  }
  return {index, std::max(0.0, pos - start)};
}

// The spans of <cols> in column order, none overlapping. A column two spans give takes the one
// written first (as LibreOffice reads it); a later span fills only the columns no earlier one
// gave. Writers write them ordered and apart: those are taken as they are.
std::vector<ColumnSpan> columnsInOrder(const std::vector<ColumnSpan>& spans) {
  bool ordered = true;
  for (size_t i = 1; i < spans.size() && ordered; ++i) ordered = spans[i - 1].max < spans[i].min;
  if (ordered) return spans;
  std::vector<size_t> byStart(spans.size());
  std::iota(byStart.begin(), byStart.end(), size_t(0));
  std::stable_sort(byStart.begin(), byStart.end(),
                   [&](size_t a, size_t b) { return spans[a].min < spans[b].min; });
  std::vector<int> bounds;  // where a span begins or one has ended
  for (const ColumnSpan& s : spans) bounds.insert(bounds.end(), {s.min, s.max + 1});
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  // The spans over the columns at hand, by their place in the file (some may have ended: they
  // are dropped when they come to the top).
  std::priority_queue<size_t, std::vector<size_t>, std::greater<>> over;
  std::vector<ColumnSpan> out;
  size_t next = 0;
  size_t lastFirst = spans.size();
  for (size_t b = 0; b + 1 < bounds.size(); ++b) {
    const int from = bounds[b];
    while (next < byStart.size() && spans[byStart[next]].min <= from) over.push(byStart[next++]);
    while (!over.empty() && spans[over.top()].max < from) over.pop();
    if (over.empty()) continue;
    const size_t first = over.top();
    if (first == lastFirst && out.back().max + 1 == from) {
      out.back().max = bounds[b + 1] - 1;
    } else {
      ColumnSpan piece = spans[first];
      piece.min = from;
      piece.max = bounds[b + 1] - 1;
      out.push_back(piece);
    }
    lastFirst = first;
  }
  return out;
}

}  // namespace

double columnWidthFromFile(double fileWidth, double maxDigitWidthPx) {
  const double chars = fileWidth - kPaddingPx / maxDigitWidthPx;
  if (chars <= 0) return 0;
  return std::round(chars * 1e9) / 1e9;  // our own widths come back as they were written
}

double columnWidthToFile(double characters, double maxDigitWidthPx) {
  if (characters <= 0) return 0;
  return characters + kPaddingPx / maxDigitWidthPx;
}

double standardWidthFromBase(double baseColWidth, double maxDigitWidthPx) {
  // The standard column is the base width plus padding, rounded up to a multiple of 8 pixels.
  const double mdw = wholePixels(maxDigitWidthPx);
  const double px = std::ceil((baseColWidth * mdw + kPaddingPx) / 8.0) * 8.0;
  return std::round((px - kPaddingPx) / mdw * 100.0) / 100.0;
}

SheetLoader::SheetLoader(store::SheetStore& sheet, std::function<const SharedStringTable&()> strings,
                         std::function<bool()> stringsReady, const std::vector<StyleId>& xfStyles,
                         qint64 cellRoom)
    : m_sheet(sheet),
      m_strings(std::move(strings)),
      m_stringsReady(std::move(stringsReady)),
      m_xfStyles(xfStyles),
      m_defaultHeight(sheet.defaultRowHeight()),
      m_cellBudget(cellRoom) {}

void SheetLoader::countRoom(int row, int col) {
  qint64 added = 1;
  if (const store::Row* r = m_sheet.grid.row(row); r && !r->cells.empty()) {
    const int first = std::min(r->firstCol, col), last = std::max(r->lastCol(), col);
    added = (last - first + 1) - static_cast<qint64>(r->cells.size());
  }
  m_cellRoom += added;
  if (m_cellRoom > m_cellBudget)
    throw FormatError(QStringLiteral("ячейки листа \"%1\" разнесены так далеко (строка %2), что заняли бы "
                                     "больше %3 мест; столько часть листа в файле не оправдывает")
                          .arg(m_sheet.name)
                          .arg(row)
                          .arg(m_cellBudget));
}

StyleId SheetLoader::styleOf(int xf) {
  if (xf >= 0 && xf < static_cast<int>(m_xfStyles.size())) return m_xfStyles[static_cast<size_t>(xf)];
  if (xf >= 0) ++m_unknownStyles;  // a format the file does not have: the standard one
  return kDefaultStyle;
}

QStringList SheetLoader::notes() const {
  QStringList lines;
  const QString sheet = QStringLiteral("Лист \"%1\": ").arg(m_sheet.name);
  if (m_unknownStyles > 0)
    lines << sheet + QStringLiteral(
                         "ячейкам, строкам и столбцам с номером формата, которого нет в файле (%1), "
                         "дан обычный формат")
                         .arg(m_unknownStyles);
  if (m_tooWide > 0)
    lines << sheet + QStringLiteral("столбцы шире 255 знаков (%1) сужены до 255").arg(m_tooWide);
  if (m_overlappingMerges > 0)
    lines << sheet + QStringLiteral(
                         "объединения ячеек перекрывали друг друга; из перекрывающихся оставлено "
                         "последнее (убрано %1)")
                         .arg(m_overlappingMerges);
  lines << m_numberNotes.lines(sheet);
  for (const CellPos& cell : m_tooLong)
    lines << formula::tooLongMessage(m_sheet.name, cell) +
                 QStringLiteral(
                     ": ячейка показывает значение, сохранённое в файле, формула будет записана "
                     "обратно как была");
  return lines;
}

void SheetLoader::beforeCells(const WorksheetLayout& layout) { applyColumns(layout); }

void SheetLoader::applyColumns(const WorksheetLayout& layout) {
  if (m_columnsApplied) return;
  m_columnsApplied = true;
  const double mdw = m_sheet.book.metrics.maxDigitWidthPx;
  // A column wider than a sheet takes is narrowed to the widest.
  const auto narrowed = [this](double chars) {
    if (chars <= kMaxColumnWidth) return chars;
    ++m_tooWide;
    return kMaxColumnWidth;
  };
  if (layout.defaultColWidth)
    m_sheet.standardWidth = narrowed(columnWidthFromFile(*layout.defaultColWidth, mdw));
  else if (layout.baseColWidth)
    m_sheet.standardWidth = narrowed(standardWidthFromBase(*layout.baseColWidth, mdw));
  if (layout.defaultRowHeight &&
      (layout.customDefaultHeight || std::abs(*layout.defaultRowHeight - m_sheet.defaultRowHeight()) >= 0.1))
    m_sheet.customDefaultRowHeight = *layout.defaultRowHeight;
  m_defaultHeight = m_sheet.defaultRowHeight();

  // The last span, when it reaches the sheet's last column, is the sheet's column format: its
  // format is the sheet's (a whole sheet formatted), its width and hidden those of every column
  // past the records (one record, however many columns it covers). Columns before it that no
  // span covers keep the standard width and, under a sheet format, the default format of their
  // own.
  const std::vector<ColumnSpan> columns = columnsInOrder(layout.columns);
  StyleId sheetStyle = kDefaultStyle;
  std::optional<ColumnSpan> trailing;
  if (!columns.empty() && columns.back().max == kMaxColumns) trailing = columns.back();
  const int tail = trailing ? trailing->min : kMaxColumns + 1;
  if (trailing && trailing->style >= 0) sheetStyle = styleOf(trailing->style);
  const auto widthOf = [&](const ColumnSpan& span) {
    const double chars = span.width >= 0 ? narrowed(columnWidthFromFile(span.width, mdw)) : -1;
    // A width not marked custom is the standard one unless it clearly differs: writers round it
    // and pad it by whole pixels (LibreOffice writes 9.14 for the standard 8.43 characters).
    const bool own = chars >= 0 && (span.customWidth || std::abs(chars - m_sheet.standardWidth) > 0.05);
    return own ? chars : -1.0;
  };
  if (sheetStyle != kDefaultStyle) {
    m_sheet.grid.sheetStyle = sheetStyle;
    std::vector<bool> covered(static_cast<size_t>(tail), false);
    for (const ColumnSpan& span : columns)
      for (int c = span.min; c <= std::min(span.max, tail - 1); ++c) covered[static_cast<size_t>(c)] = true;
    for (int c = 1; c < tail; ++c) {
      if (covered[static_cast<size_t>(c)]) continue;
      store::ColumnInfo& ci = m_sheet.grid.ensureColumn(c);
      ci.style = kDefaultStyle;
      ci.hasStyle = true;
    }
  }
  for (const ColumnSpan& span : columns) {
    if (span.min >= tail) break;
    const double width = widthOf(span);
    const StyleId style = span.style >= 0 ? styleOf(span.style) : kDefaultStyle;
    if (width < 0 && !span.hidden && style == sheetStyle) continue;
    for (int c = span.min; c <= std::min(span.max, tail - 1); ++c) {
      store::ColumnInfo& ci = m_sheet.grid.ensureColumn(c);
      if (width >= 0) ci.width = width;
      ci.hidden = span.hidden;
      if (style != sheetStyle) {
        ci.style = style;
        ci.hasStyle = true;
      }
    }
  }
  if (trailing) {
    // The columns before the trailing span are records of their own, then the span's look
    // goes to every column after them.
    if (tail > 1) m_sheet.grid.ensureColumn(tail - 1);
    m_sheet.grid.setTrailingColumns(widthOf(*trailing), trailing->hidden);
  }
}

void SheetLoader::finishRow() {
  // A row whose file gave no spans grew its cells one by one, and a declared span may be wider
  // than the cells that came: the row keeps only the room it uses.
  if (store::Row* r = m_sheet.grid.row(m_lastRow); r && r->cells.capacity() > r->cells.size())
    r->cells.shrink_to_fit();
  // The used range counts the row while it is at hand (the columns' formats, which it depends
  // on, come before the cells).
  m_sheet.settleUsed();
}

void SheetLoader::row(const RowRecord& rec) {
  finishRow();
  m_lastRow = rec.row;
  m_rowHasStyle = rec.style >= 0;
  m_rowStyle = m_rowHasStyle ? styleOf(rec.style) : kDefaultStyle;
  const bool ownHeight =
      rec.height >= 0 &&
      (rec.customHeight || std::abs(rec.height - m_defaultHeight) >= 0.1 || rec.height == 0);
  if (rec.lastCol > 0) {
    // The row's cells arrive one by one; room for all of them at once. The span is only what the
    // file declares: room its cells do not fill is given back when the next row begins.
    store::Row& r = m_sheet.grid.ensureRow(rec.row);
    if (r.cells.empty()) r.cells.reserve(static_cast<size_t>(rec.lastCol - rec.firstCol + 1));
  }
  if (!ownHeight && !rec.hidden && !m_rowHasStyle) return;
  store::Row& r = m_sheet.grid.ensureRow(rec.row);
  if (ownHeight) r.height = rec.height;
  r.hidden = rec.hidden;
  if (m_rowHasStyle) {
    r.style = m_rowStyle;
    r.hasStyle = true;
    m_sheet.noteRowsChanged(rec.row, rec.row);  // a formatted row counts for the used range
  }
}

Value SheetLoader::cachedValue(const CellRecord& c) const {
  switch (c.type) {
    case CellRecord::Type::Number:
      return Value(c.number);
    case CellRecord::Type::SharedString:
      checkSharedIndex(c.row, c.col, c.index);
      return Value(m_strings().text(c.index));
    case CellRecord::Type::InlineString:
    case CellRecord::Type::String:
      return Value(c.text);
    case CellRecord::Type::Boolean:
      return Value(c.index != 0);
    case CellRecord::Type::Error:
      return Value(c.error);
    case CellRecord::Type::Blank:
      break;
  }
  return Value();
}

void SheetLoader::checkSharedIndex(int row, int col, int index) const {
  if (index < 0 || index >= m_strings().count())
    throw FormatError(QStringLiteral("ячейка %1 ссылается на общую строку %2, которой нет")
                          .arg(cellRef(row, col))
                          .arg(index));
}

void SheetLoader::setSharedText(const NamedString& n) {
  checkSharedIndex(n.row, n.col, n.index);
  const SharedStringTable& strings = m_strings();
  m_sheet.setSharedText(n.row, n.col, strings.id(n.index));
  if (const store::Runs* runs = strings.runs(n.index)) setRuns(n.row, n.col, *runs);
}

void SheetLoader::resolveSharedTexts() {
  for (const NamedString& n : m_named) setSharedText(n);
  m_named = {};
}

void SheetLoader::setRuns(int row, int col, const store::Runs& runs) {
  const FontFormat& cellFont = m_sheet.formatAt(row, col).font;
  store::Runs reduced;
  for (const store::Run& run : runs) {
    FontDelta d = reducedAgainst(run.font, cellFont);
    if (!d.isEmpty() && run.length > 0) reduced.push_back({run.start, run.length, d});
  }
  if (!reduced.empty()) m_sheet.setRuns(row, col, std::move(reduced));
}

void SheetLoader::setFormula(const CellRecord& c) {
  const Value cached = cachedValue(c);
  const CellPos host{c.row, c.col};
  const auto parse = [&](const QString& text) {
    if (formula::isTooLong(text)) {
      m_tooLong.push_back(host);
      return formula::Formula();
    }
    try {
      return formula::Formula::parse(u'=' + text, formula::Notation::A1, m_sheet.id, host, m_sheet.book);
    } catch (const platform::Error&) {
      return formula::Formula();
    }
  };
  switch (c.formulaKind) {
    case CellRecord::FormulaKind::Normal:
    case CellRecord::FormulaKind::SharedMaster: {
      // Writers that do not share formulas write a filled column cell by cell ("A2+B2",
      // "A3+B3"): a formula that reads, from this cell, as the last one of its column does is
      // that formula, and takes its parsed tree instead of a tree of its own.
      formula::Formula f;
      formula::Formula& above = m_lastInColumn[c.col];
      if (!above.isNull() && above.toA1(m_sheet.id, host, m_sheet.book).mid(1) == c.formula)
        f = above;
      else
        f = parse(c.formula);
      if (!f.isNull()) above = f;
      if (c.formulaKind == CellRecord::FormulaKind::SharedMaster) m_shared[c.sharedIndex] = {f};
      if (f.isNull())
        m_sheet.setUnreadableFormula(c.row, c.col, u'=' + c.formula, cached);
      else
        m_sheet.setFileFormula(c.row, c.col, f, cached);
      return;
    }
    case CellRecord::FormulaKind::SharedChild: {
      auto it = m_shared.find(c.sharedIndex);
      if (it != m_shared.end() && !it->second.formula.isNull())
        m_sheet.setFileFormula(c.row, c.col, it->second.formula, cached);
      else
        m_sheet.setConstant(c.row, c.col, cached);
      return;
    }
    case CellRecord::FormulaKind::Array: {
      m_sheet.setUnreadableFormula(c.row, c.col, u'=' + c.formula, cached);
      QVariantMap arrays = m_sheet.extras.value(QLatin1StringView(extras::kArrayFormulas)).toMap();
      arrays.insert(QStringLiteral("%1,%2").arg(c.row).arg(c.col),
                    c.formulaRef.isEmpty() ? cellRef(c.row, c.col) : c.formulaRef);
      m_sheet.extras.insert(QLatin1StringView(extras::kArrayFormulas), arrays);
      return;
    }
    case CellRecord::FormulaKind::Other:
    case CellRecord::FormulaKind::None:
      m_sheet.setConstant(c.row, c.col, cached);
      return;
  }
}

void SheetLoader::cell(const CellRecord& c) {
  const StyleId style = styleOf(c.style);
  const StyleId inherited = m_rowHasStyle ? m_rowStyle : m_sheet.grid.columnStyle(c.col);
  if (style != inherited || c.formulaKind != CellRecord::FormulaKind::None ||
      c.type != CellRecord::Type::Blank)
    countRoom(c.row, c.col);
  if (style != inherited) m_sheet.setCellStyle(c.row, c.col, style);
  if (c.formulaKind != CellRecord::FormulaKind::None) {
    setFormula(c);
    return;
  }
  switch (c.type) {
    case CellRecord::Type::Blank:
      return;
    case CellRecord::Type::SharedString:
      // Once the strings are in, the cell takes its text now (one the file lacks is refused where
      // the others would be).
      if (m_named.empty() && m_stringsReady() && c.index >= 0 && c.index < m_strings().count()) {
        setSharedText({c.row, c.col, c.index});
        return;
      }
      // The cell's record is laid now, so its row keeps its size; its text comes later.
      m_sheet.grid.ensureCell(c.row, c.col);
      m_named.push_back({c.row, c.col, c.index});
      // The cells waiting take their texts as soon as the strings are in; past a few thousand
      // the sheet waits for the strings rather than keep a list as long as its text cells.
      if (m_named.size() >= kNamedWaiting || (m_named.size() % 4096 == 0 && m_stringsReady()))
        resolveSharedTexts();
      return;
    case CellRecord::Type::InlineString:
      m_sheet.setConstant(c.row, c.col, Value(c.text));
      if (!c.runs.empty()) setRuns(c.row, c.col, c.runs);
      return;
    default:
      m_sheet.setConstant(c.row, c.col, cachedValue(c));
      return;
  }
}

void SheetLoader::applyLayout(const WorksheetLayout& layout) {
  finishRow();
  m_numberNotes.add(layout.numberNotes);
  const bool columnsAfterCells = !m_columnsApplied;
  applyColumns(layout);
  for (const RangeRect& m : layout.merges) {
    m_overlappingMerges += static_cast<int>(m_sheet.merges.removeIntersecting(m).size());
    m_sheet.merges.add(m);
  }
  // The print area and titles are names of the workbook; they come later.
  store::PageSetupData page = layout.pageSetup;
  page.printArea = m_sheet.pageSetup.printArea;
  page.titleRows = m_sheet.pageSetup.titleRows;
  page.titleColumns = m_sheet.pageSetup.titleColumns;
  m_sheet.pageSetup = page;
  m_sheet.breaks.rows = std::set<int>(layout.rowBreaks.begin(), layout.rowBreaks.end());
  m_sheet.breaks.columns = std::set<int>(layout.columnBreaks.begin(), layout.columnBreaks.end());
  m_sheet.view = layout.view;
  // Formats of columns that came after the cells change what each row counts: the used range
  // is counted anew when asked.
  if (columnsAfterCells) m_sheet.noteAllRowsChanged();
}

void loadHyperlinks(store::SheetStore& sheet, const WorksheetLayout& layout, const Relationships& sheetRels) {
  for (const HyperlinkRecord& h : layout.hyperlinks) {
    store::Hyperlink link;
    link.anchor = h.ref;
    link.subAddress = h.location;
    if (!h.relId.isEmpty())
      if (const Relationship* rel = sheetRels.byId(h.relId)) {
        // Some writers put a place inside the workbook as a target "#'Лист'!A1".
        if (rel->target.startsWith(u'#') && link.subAddress.isEmpty())
          link.subAddress = rel->target.mid(1);
        else
          link.address = rel->target;
      }
    link.textToDisplay = h.display;
    link.screenTip = h.tooltip;
    if (link.address.isEmpty() && link.subAddress.isEmpty()) continue;
    sheet.hyperlinks.push_back(link);
  }
}

int loadPictures(store::SheetStore& sheet, PackageReader& package, const QString& drawingPart,
                 NumberNotes& notes) {
  int others = 0;
  const std::vector<DrawingPicture> pictures =
      readDrawing(package.read(drawingPart), drawingPart, &others, &notes);
  if (pictures.empty()) return others;
  const QString relsPart = Relationships::partFor(drawingPart);
  if (!package.contains(relsPart)) return others;
  const Relationships rels = Relationships::read(package.read(relsPart), relsPart);
  for (const DrawingPicture& d : pictures) {
    const Relationship* rel = rels.byId(d.imageRelId);
    if (!rel || rel->external) continue;
    const QString mediaPart = Relationships::resolve(drawingPart, rel->target);
    if (!package.contains(mediaPart)) continue;
    store::Picture p;
    p.data = package.read(mediaPart);
    p.format = pictureFormat(p.data);
    if (p.format.isEmpty()) continue;  // vector and other formats the engine does not show
    QBuffer buffer(&p.data);
    QImageReader image(&buffer);
    const QSize size = image.size();
    p.pixelWidth = size.width();
    p.pixelHeight = size.height();
    p.id = sheet.nextPictureId++;
    p.name = d.name.isEmpty() ? QStringLiteral("Рисунок %1").arg(p.id) : d.name;
    p.lockAspectRatio = d.lockAspectRatio;
    if (d.anchor == DrawingPicture::Anchor::Absolute) {
      auto [col, dx] = locate(d.x / kEmuPerPoint, kMaxColumns, [&](int c) { return sheet.columnWidth(c); });
      auto [row, dy] = locate(d.y / kEmuPerPoint, kMaxRows, [&](int r) { return sheet.rowHeight(r); });
      p.anchorCol = col;
      p.anchorRow = row;
      p.offsetX = dx;
      p.offsetY = dy;
    } else {
      p.anchorCol = d.from.col + 1;
      p.anchorRow = d.from.row + 1;
      p.offsetX = d.from.colOffset / kEmuPerPoint;
      p.offsetY = d.from.rowOffset / kEmuPerPoint;
    }
    if (d.anchor == DrawingPicture::Anchor::TwoCell) {
      // The picture spans from one cell point to another; its size follows the cells between.
      p.width = sheet.columnsWidth(d.from.col + 1, d.to.col) - p.offsetX + d.to.colOffset / kEmuPerPoint;
      p.height = sheet.rowsHeight(d.from.row + 1, d.to.row) - p.offsetY + d.to.rowOffset / kEmuPerPoint;
    } else {
      p.width = d.cx / kEmuPerPoint;
      p.height = d.cy / kEmuPerPoint;
    }
    p.width = std::max(0.0, p.width);
    p.height = std::max(0.0, p.height);
    sheet.pictures.push_back(std::move(p));
  }
  return others;
}

}  // namespace xl::xlsx
