#include "platform/spreadsheet/dump/WorkbookDump.h"

#include <QStringList>

#include <map>

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::dump {

namespace {

using namespace xl::store;

QString quoted(const QString& s) {
  QString out = QStringLiteral("\"");
  for (QChar ch : s) {
    switch (ch.unicode()) {
      case u'"':
        out += QStringLiteral("\\\"");
        break;
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      default:
        out += ch;
    }
  }
  return out + u'"';
}

QString yesNo(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }
QString num(double v) { return QString::number(v, 'g', 15); }
QString cell(int r, int c) { return columnLetters(c) + QString::number(r); }

QString valueText(const Value& v) {
  switch (v.type()) {
    case Value::Type::Empty:
      return QStringLiteral("empty");
    case Value::Type::Text:
      return QStringLiteral("text ") + quoted(v.text());
    case Value::Type::Number:
      return QStringLiteral("number ") + num(v.number());
    case Value::Type::Boolean:
      return QStringLiteral("boolean ") + (v.boolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case Value::Type::Error:
      return QStringLiteral("error ") + errorText(v.error());
  }
  return QString();
}

QString colorText(const Color& c) {
  QString s;
  switch (c.kind) {
    case Color::Kind::Automatic:
      s = QStringLiteral("auto");
      break;
    case Color::Kind::Rgb:
      s = QStringLiteral("#%1").arg(c.rgb, 6, 16, QLatin1Char('0')).toUpper();
      break;
    case Color::Kind::Indexed:
      s = QStringLiteral("index:%1").arg(c.number);
      break;
    case Color::Kind::Theme:
      s = QStringLiteral("theme:%1").arg(c.number);
      break;
  }
  if (c.tint != 0) s += (c.tint > 0 ? QStringLiteral("+") : QString()) + num(c.tint);
  return s;
}

QString lineText(const BorderLine& l) {
  return QStringLiteral("%1/%2/%3")
      .arg(static_cast<int>(l.style))
      .arg(static_cast<int>(l.weight))
      .arg(colorText(l.color));
}

QString fontDeltaText(const FontDelta& d) {
  QStringList parts;
  if (d.name) parts << QStringLiteral("name=") + quoted(*d.name);
  if (d.size) parts << QStringLiteral("size=") + num(*d.size);
  if (d.bold) parts << QStringLiteral("bold=") + yesNo(*d.bold);
  if (d.italic) parts << QStringLiteral("italic=") + yesNo(*d.italic);
  if (d.strikethrough) parts << QStringLiteral("strikethrough=") + yesNo(*d.strikethrough);
  if (d.superscript) parts << QStringLiteral("superscript=") + yesNo(*d.superscript);
  if (d.subscript) parts << QStringLiteral("subscript=") + yesNo(*d.subscript);
  if (d.underline) parts << QStringLiteral("underline=%1").arg(static_cast<int>(*d.underline));
  if (d.color) parts << QStringLiteral("color=") + colorText(*d.color);
  return parts.join(u' ');
}

QString formatText(const CellFormat& f) {
  QStringList parts;
  const FontFormat& ft = f.font;
  QString font = QStringLiteral("font ") + quoted(ft.name) + u' ' + num(ft.size);
  if (ft.bold) font += QStringLiteral(" bold");
  if (ft.italic) font += QStringLiteral(" italic");
  if (ft.strikethrough) font += QStringLiteral(" strikethrough");
  if (ft.superscript) font += QStringLiteral(" superscript");
  if (ft.subscript) font += QStringLiteral(" subscript");
  if (ft.underline != XlUnderlineStyle::None)
    font += QStringLiteral(" underline=%1").arg(static_cast<int>(ft.underline));
  font += QStringLiteral(" color=") + colorText(ft.color);
  parts << font;
  if (f.fill.pattern != XlPattern::None)
    parts << QStringLiteral("fill %1 %2 %3")
                 .arg(static_cast<int>(f.fill.pattern))
                 .arg(colorText(f.fill.color), colorText(f.fill.patternColor));
  static const char* kEdges[] = {"left", "top", "bottom", "right", "diagonal-down", "diagonal-up"};
  QStringList borders;
  for (int e = 0; e < kEdgeCount; ++e)
    if (!f.borders[static_cast<size_t>(e)].isNone())
      borders << QString::fromLatin1(kEdges[e]) + u'=' + lineText(f.borders[static_cast<size_t>(e)]);
  if (!borders.isEmpty()) parts << QStringLiteral("borders ") + borders.join(u' ');
  const AlignmentFormat& a = f.alignment;
  QStringList align;
  if (a.horizontal != XlHAlign::General) align << QStringLiteral("h=%1").arg(static_cast<int>(a.horizontal));
  if (a.vertical != XlVAlign::Bottom) align << QStringLiteral("v=%1").arg(static_cast<int>(a.vertical));
  if (a.wrapText) align << QStringLiteral("wrap");
  if (a.shrinkToFit) align << QStringLiteral("shrink");
  if (a.addIndent) align << QStringLiteral("add-indent");
  if (a.indentLevel) align << QStringLiteral("indent=%1").arg(a.indentLevel);
  if (a.rotation) align << QStringLiteral("rotation=%1").arg(a.rotation);
  if (a.readingOrder != XlReadingOrder::Context)
    align << QStringLiteral("order=%1").arg(static_cast<int>(a.readingOrder));
  if (!align.isEmpty()) parts << QStringLiteral("align ") + align.join(u' ');
  parts << QStringLiteral("number ") + quoted(f.numberFormat);
  if (!f.protection.locked || f.protection.formulaHidden)
    parts << QStringLiteral("protection locked=%1 hidden=%2")
                 .arg(yesNo(f.protection.locked), yesNo(f.protection.formulaHidden));
  return parts.join(QStringLiteral("; "));
}

// Numbers formats in the order the dump meets them.
class Formats {
 public:
  explicit Formats(const StylePool& pool) : m_pool(pool) {}
  QString name(StyleId id) {
    auto it = m_names.find(id);
    if (it != m_names.end()) return it->second;
    const QString n = QStringLiteral("f%1").arg(m_order.size() + 1);
    m_names.emplace(id, n);
    m_order.push_back(id);
    return n;
  }
  void write(QStringList& out) const {
    out << QStringLiteral("formats");
    for (size_t i = 0; i < m_order.size(); ++i)
      out << QStringLiteral("  f%1 %2").arg(i + 1).arg(formatText(m_pool.get(m_order[i])));
  }

 private:
  const StylePool& m_pool;
  std::map<StyleId, QString> m_names;
  std::vector<StyleId> m_order;
};

QString kindText(SheetKind k) {
  switch (k) {
    case SheetKind::Worksheet:
      return QStringLiteral("worksheet");
    case SheetKind::Chart:
      return QStringLiteral("chart");
    case SheetKind::Dialog:
      return QStringLiteral("dialog");
    case SheetKind::Macro:
      return QStringLiteral("macro");
  }
  return QString();
}

void writeView(QStringList& out, const SheetStore& s) {
  const SheetViewData& v = s.view;
  out << QStringLiteral(
             "  view gridlines=%1 zeros=%2 headings=%3 view=%4 zoom=%5 scroll=%6 split=%7,%8 frozen=%9")
             .arg(yesNo(v.displayGridlines), yesNo(v.displayZeros), yesNo(v.displayHeadings))
             .arg(static_cast<int>(v.view))
             .arg(v.zoom)
             .arg(cell(v.scrollRow, v.scrollColumn))
             .arg(v.splitRow)
             .arg(v.splitColumn)
             .arg(yesNo(v.freezePanes))
      << QStringLiteral("  selection %1 active %2 automatic-breaks=%3")
             .arg(formatA1Areas(v.selection, false, false), cell(v.activeCell.row, v.activeCell.col),
                  yesNo(s.displayPageBreaks));
}

void writePages(QStringList& out, const SheetStore& s) {
  const PageSetupData& p = s.pageSetup;
  out << QStringLiteral(
             "  page-setup paper=%1 orientation=%2 margins=%3,%4,%5,%6 header=%7 footer=%8 center=%9")
             .arg(p.paperSize)
             .arg(p.orientation == XlPageOrientation::Portrait ? QStringLiteral("portrait")
                                                               : QStringLiteral("landscape"))
             .arg(num(p.leftMargin), num(p.rightMargin), num(p.topMargin), num(p.bottomMargin),
                  num(p.headerMargin), num(p.footerMargin))
             .arg(yesNo(p.centerHorizontally) + u',' + yesNo(p.centerVertically))
      << QStringLiteral("  scaling %1 quality=%2 black-and-white=%3 order=%4")
             .arg(p.zoom ? QStringLiteral("zoom=%1").arg(*p.zoom)
                         : QStringLiteral("fit=%1x%2").arg(p.fitWide).arg(p.fitTall))
             .arg(p.printQuality)
             .arg(yesNo(p.blackAndWhite))
             .arg(p.order == XlOrder::DownThenOver ? u"down-then-over" : u"over-then-down")
      << QStringLiteral("  print-area %1 title-rows %2 title-columns %3")
             .arg(p.printArea.empty() ? QStringLiteral("-") : formatA1Areas(p.printArea),
                  p.titleRows ? formatA1(*p.titleRows) : QStringLiteral("-"),
                  p.titleColumns ? formatA1(*p.titleColumns) : QStringLiteral("-"));
  QStringList manualRows, manualCols;
  for (int b : s.breaks.rows) manualRows << QString::number(b);
  for (int b : s.breaks.columns) manualCols << columnLetters(b);
  out << QStringLiteral("  manual-breaks rows=%1 columns=%2")
             .arg(manualRows.isEmpty() ? QStringLiteral("-") : manualRows.join(u','),
                  manualCols.isEmpty() ? QStringLiteral("-") : manualCols.join(u','));
  const print::Pagination pg = print::paginate(s);
  auto breakList = [](const std::vector<print::PageBreakInfo>& list, bool rows) {
    QStringList parts;
    for (const auto& b : list)
      parts << (rows ? QString::number(b.position) : columnLetters(b.position)) +
                   (b.manual ? QStringLiteral("(manual)") : QStringLiteral("(auto)"));
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(u' ');
  };
  out << QStringLiteral("  page-breaks rows %1 columns %2")
             .arg(breakList(pg.rowBreaks, true), breakList(pg.columnBreaks, false));
  out << QStringLiteral("  pages %1 scale=%2").arg(pg.pages.size()).arg(num(pg.scale));
  for (const print::PrintPage& page : pg.pages)
    out << QStringLiteral("    page %1 %2 content=%3x%4 scale=%5 origin=%6,%7")
               .arg(page.number)
               .arg(formatA1(page.cells, false, false))
               .arg(num(qRound64(page.content.width() * 100) / 100.0),
                    num(qRound64(page.content.height() * 100) / 100.0))
               .arg(num(qRound64(page.scale * 10000) / 10000.0))
               .arg(num(qRound64(page.origin.x() * 100) / 100.0),
                    num(qRound64(page.origin.y() * 100) / 100.0));
}

void writeCells(QStringList& out, SheetStore& s, Formats& formats) {
  const SheetGrid& g = s.grid;
  out << QStringLiteral("  sizes default-row-height=%1 standard-width=%2 sheet-format=%3")
             .arg(num(s.defaultRowHeight()), num(s.standardWidth), formats.name(g.sheetStyle));
  for (int c = 1; c <= g.columnLimit(); ++c) {
    const ColumnInfo* ci = g.column(c);
    if (ci->isDefault()) continue;
    QString line = QStringLiteral("  column ") + columnLetters(c);
    if (ci->width >= 0) line += QStringLiteral(" width=") + num(ci->width);
    if (ci->hidden) line += QStringLiteral(" hidden");
    if (ci->hasStyle) line += QStringLiteral(" format=") + formats.name(ci->style);
    out << line;
  }
  if (const ColumnInfo& tail = g.trailingColumns(); !tail.isDefault() && g.columnLimit() < kMaxColumns) {
    QString line =
        QStringLiteral("  columns %1:%2").arg(columnLetters(g.columnLimit() + 1), columnLetters(kMaxColumns));
    if (tail.width >= 0) line += QStringLiteral(" width=") + num(tail.width);
    if (tail.hidden) line += QStringLiteral(" hidden");
    out << line;
  }
  for (int r = 1; r <= g.rowLimit(); ++r) {
    const Row* row = g.row(r);
    if (!row) continue;
    if (row->height >= 0 || row->hidden || row->hasStyle) {
      QString line = QStringLiteral("  row %1").arg(r);
      if (row->height >= 0) line += QStringLiteral(" height=") + num(row->height);
      if (row->hidden) line += QStringLiteral(" hidden");
      if (row->hasStyle) line += QStringLiteral(" format=") + formats.name(row->style);
      out << line;
    }
    for (size_t i = 0; i < row->cells.size(); ++i) {
      const Cell& c = row->cells[i];
      if (c.isVoid()) continue;
      const int col = row->firstCol + static_cast<int>(i);
      QString line = QStringLiteral("  cell ") + cell(r, col);
      if (c.kind == CellKind::Formula)
        line += QStringLiteral(" formula ") + quoted(s.formulaA1(r, col)) + QStringLiteral(" r1c1 ") +
                quoted(s.formulaR1C1(r, col));
      if (c.kind != CellKind::Empty)
        line += QStringLiteral(" value ") + valueText(s.value(r, col)) + QStringLiteral(" text ") +
                quoted(s.displayText(r, col));
      line += QStringLiteral(" format=") + formats.name(s.styleAt(r, col));
      out << line;
      if (const Runs* runs = s.runs(r, col))
        for (const Run& run : *runs)
          out << QStringLiteral("    run %1+%2 %3")
                     .arg(run.start)
                     .arg(run.length)
                     .arg(fontDeltaText(run.font));
    }
  }
}

void writeParts(QStringList& out, const SheetStore& s) {
  for (const RangeRect& m : s.merges.areas()) out << QStringLiteral("  merge ") + formatA1(m, false, false);
  for (const Hyperlink& h : s.hyperlinks)
    out << QStringLiteral("  link %1 address %2 sub-address %3 text %4 tip %5")
               .arg(formatA1(h.anchor, false, false), quoted(h.address), quoted(h.subAddress),
                    quoted(h.textToDisplay), quoted(h.screenTip));
  for (const Picture& p : s.pictures)
    out << QStringLiteral("  picture %1 %2 %3x%4px at %5 +%6,+%7 size %8x%9")
               .arg(quoted(p.name), p.format)
               .arg(p.pixelWidth)
               .arg(p.pixelHeight)
               .arg(cell(p.anchorRow, p.anchorCol), num(p.offsetX), num(p.offsetY), num(p.width),
                    num(p.height));
  for (const Table& t : s.tables) {
    QStringList columns;
    for (int k = 0; k < static_cast<int>(t.shape.columns.size()); ++k)
      columns << quoted(s.book.tableColumnName(t.shape, k));
    out << QStringLiteral("  table %1 %2 header-rows=%3 totals-rows=%4 columns %5")
               .arg(quoted(t.shape.name), formatA1(t.shape.range, false, false))
               .arg(t.shape.headerRows)
               .arg(t.shape.totalsRows)
               .arg(columns.join(u','));
  }
}

}  // namespace

QString dumpWorkbook(WorkbookStore& book) {
  QStringList out;
  Formats formats(book.styles);
  out << QStringLiteral("workbook ") + quoted(book.name)
      << QStringLiteral("  full-name ") + quoted(book.fullName())
      << QStringLiteral("  saved ") + yesNo(book.saved)
      << QStringLiteral("  standard-font ") + quoted(book.standardFont().name) + u' ' +
             num(book.standardFont().size)
      << QStringLiteral("  active-sheet ") + quoted(book.sheetName(book.activeSheet));
  int index = 0;
  for (SheetStore* s : book.tabOrder()) {
    out << QStringLiteral("sheet %1 %2 %3 visibility=%4")
               .arg(++index)
               .arg(quoted(s->name), kindText(s->kind))
               .arg(static_cast<int>(s->visibility));
    if (s->kind != SheetKind::Worksheet) continue;
    writeView(out, *s);
    writePages(out, *s);
    writeCells(out, *s, formats);
    writeParts(out, *s);
  }
  out << QStringLiteral("names");
  for (const DefinedName& n : book.names) {
    QString refersTo;
    if (n.textConstant)
      refersTo = QStringLiteral("text ") + quoted(*n.textConstant);
    else
      refersTo = QStringLiteral("formula ") + quoted(n.formula.toA1(n.hostSheet, {1, 1}, book));
    out << QStringLiteral("  name %1 scope %2 %3 %4")
               .arg(quoted(n.name), n.scope ? quoted(book.sheetName(*n.scope)) : QStringLiteral("workbook"),
                    n.visible ? QStringLiteral("visible") : QStringLiteral("hidden"), refersTo);
  }
  formats.write(out);
  return out.join(u'\n') + u'\n';
}

}  // namespace xl::dump
