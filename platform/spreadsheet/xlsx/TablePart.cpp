#include "platform/spreadsheet/xlsx/TablePart.h"

#include <QBuffer>
#include <QSet>

#include "platform/spreadsheet/xlsx/SharedStringsPart.h"
#include "platform/spreadsheet/xlsx/WorksheetPart.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

RangeRect tableRange(const XmlReader& r, const char* what) {
  RangeRect range;
  if (!parseRangeRef(r.attrView("ref"), &range))
    r.fail(QStringLiteral("%1: неверный диапазон \"%2\"").arg(QLatin1String(what), r.attr("ref")));
  return range;
}

void readTableColumns(XmlReader& r, TableData& t) {
  while (r.nextChild()) {
    if (!r.is("tableColumn")) {
      r.skip();
      continue;
    }
    TableColumnData c;
    c.id = r.intAttr("id");
    c.name = decodeEscapes(r.attr("name"));
    c.totalsFunction = r.attr("totalsRowFunction");
    c.totalsLabel = decodeEscapes(r.attr("totalsRowLabel"));
    // The function "custom" lives in a formula of the column, which is not kept: the totals
    // cell keeps its own formula.
    if (c.totalsFunction == QStringLiteral("custom") || c.totalsFunction == QStringLiteral("none"))
      c.totalsFunction.clear();
    t.columns.push_back(c);
    r.skip();
  }
}

// Whether an autoFilter holds conditions or a sort state, which are not kept.
bool filterHoldsConditions(XmlReader& r) {
  bool conditions = false;
  while (r.nextChild()) {
    if (r.is("filterColumn") || r.is("sortState")) conditions = true;
    r.skip();
  }
  return conditions;
}

void writeTableStyle(XmlWriter& w, const TableStyleData& s) {
  w.empty("tableStyleInfo");
  if (!s.name.isEmpty()) w.attr("name", s.name);
  w.boolAttr("showFirstColumn", s.firstColumn);
  w.boolAttr("showLastColumn", s.lastColumn);
  w.boolAttr("showRowStripes", s.rowStripes);
  w.boolAttr("showColumnStripes", s.columnStripes);
}

}  // namespace

TableData readTable(const QByteArray& xml, const QString& partName) {
  TableData t;
  XmlReader r(xml, partName);
  r.expectRoot("table");
  t.id = r.intAttr("id");
  t.name = decodeEscapes(r.attr("name"));
  t.displayName = decodeEscapes(r.attr("displayName"));
  if (t.displayName.isEmpty()) t.displayName = t.name;
  t.comment = r.attr("comment");
  t.ref = tableRange(r, "таблица");
  t.headerRows = r.intAttr("headerRowCount", 1);
  t.totalsRows = r.intAttr("totalsRowCount", 0);
  t.totalsRowShown = r.boolAttr("totalsRowShown", true);
  const QString type = r.attr("tableType");
  t.lostSource = (!type.isEmpty() && type != QStringLiteral("worksheet")) || r.has("connectionId");
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "autoFilter") {
      t.filterButtons = true;
      if (filterHoldsConditions(r)) t.lostFilter = true;
    } else if (n == "sortState") {
      t.lostFilter = true;
      r.skip();
    } else if (n == "tableColumns") {
      readTableColumns(r, t);
    } else if (n == "tableStyleInfo") {
      TableStyleData s;
      s.name = r.attr("name");
      s.firstColumn = r.boolAttr("showFirstColumn");
      s.lastColumn = r.boolAttr("showLastColumn");
      s.rowStripes = r.boolAttr("showRowStripes");
      s.columnStripes = r.boolAttr("showColumnStripes");
      t.style = s;
      r.skip();
    } else {
      r.skip();
    }
  }
  r.finish();
  return t;
}

QByteArray writeTable(const TableData& t) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.startDocument("table", ns::kMain);
  w.attr("id", t.id);
  w.attr("name", encodeEscapes(t.name));
  w.attr("displayName", encodeEscapes(t.displayName));
  if (!t.comment.isEmpty()) w.attr("comment", t.comment);
  w.attr("ref", rangeRef(t.ref));
  if (t.headerRows != 1) w.attr("headerRowCount", t.headerRows);
  if (t.totalsRows > 0) w.attr("totalsRowCount", t.totalsRows);
  if (!t.totalsRowShown) w.attr("totalsRowShown", "0");
  // Filter buttons stand on a header row, over the header and data rows.
  if (t.filterButtons && t.headerRows > 0) {
    RangeRect filtered = t.ref;
    filtered.bottom -= t.totalsRows;
    w.empty("autoFilter");
    w.attr("ref", rangeRef(filtered));
  }
  w.start("tableColumns");
  w.attr("count", static_cast<int>(t.columns.size()));
  for (const TableColumnData& c : t.columns) {
    w.empty("tableColumn");
    w.attr("id", c.id);
    w.attr("name", encodeEscapes(c.name));
    if (!c.totalsLabel.isEmpty()) w.attr("totalsRowLabel", encodeEscapes(c.totalsLabel));
    if (!c.totalsFunction.isEmpty()) w.attr("totalsRowFunction", c.totalsFunction);
  }
  w.end();
  if (t.style) writeTableStyle(w, *t.style);
  w.endDocument();
  w.check(QStringLiteral("table"));
  return out;
}

QString tableProblem(const TableData& t) {
  if (t.displayName.isEmpty()) return QStringLiteral("у неё нет имени");
  if (t.headerRows < 0 || t.headerRows > 1 || t.totalsRows < 0 || t.totalsRows > 1)
    return QStringLiteral("строк заголовка или итогов больше одной");
  if (t.ref.rows() < t.headerRows + t.totalsRows + 1) return QStringLiteral("в ней нет строк данных");
  if (static_cast<int>(t.columns.size()) != t.ref.columns())
    return QStringLiteral("столбцов в ней %1, а в её диапазоне %2")
        .arg(t.columns.size())
        .arg(t.ref.columns());
  QSet<QString> names;
  QSet<int> ids;
  for (const TableColumnData& c : t.columns) {
    if (c.name.isEmpty()) return QStringLiteral("у столбца нет имени");
    if (names.contains(c.name.toCaseFolded()) || ids.contains(c.id) || c.id < 1)
      return QStringLiteral("столбец \"%1\" повторяется").arg(c.name);
    names.insert(c.name.toCaseFolded());
    ids.insert(c.id);
  }
  return QString();
}

}  // namespace xl::xlsx
