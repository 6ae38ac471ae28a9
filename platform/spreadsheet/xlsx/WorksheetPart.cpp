#include "platform/spreadsheet/xlsx/WorksheetPart.h"

#include <QDateTime>

#include <charconv>
#include <cmath>

#include "platform/spreadsheet/values/ValueRules.h"
#include "platform/spreadsheet/xlsx/SharedStringsPart.h"
#include "platform/spreadsheet/xlsx/WorksheetElements.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

using L = QLatin1StringView;
using namespace detail;

constexpr int kLastColumnIndex = kMaxColumns - 1;  // zero-based, as breaks name it
constexpr int kLastRowIndex = kMaxRows - 1;

// ---- numbers and values ---------------------------------------------------------------------

bool parseNumber(QStringView text, double* out) {
  char buf[64];
  if (text.size() > 0 && text.size() < qsizetype(sizeof buf)) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char16_t u = text[i].unicode();
      if (u > 127) return false;
      buf[i] = static_cast<char>(u);
    }
    const auto res = std::from_chars(buf, buf + text.size(), *out);
    if (res.ec == std::errc() && res.ptr == buf + text.size()) return true;
  }
  bool ok = false;
  *out = text.trimmed().toDouble(&ok);
  return ok;
}

// A date cell (t="d") holds an ISO 8601 date and time; the engine keeps dates as serials.
bool isoDateSerial(QStringView text, double* out) {
  const QString t = text.toString();
  QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!dt.isValid()) {
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid()) return false;
    dt = QDateTime(d, QTime(0, 0));
  }
  const double day = values::dateToSerial(dt.date().year(), dt.date().month(), dt.date().day());
  if (day < 0) return false;
  *out = day + dt.time().msecsSinceStartOfDay() / 86400000.0;
  return true;
}

// The text inside the element the reader stands on, into a buffer kept between calls (a cell's
// value arrives without allocating).
QStringView elementText(XmlReader& r, QString& buffer) {
  QXmlStreamReader& x = r.stream();
  buffer.resize(0);
  int depth = 0;
  while (!x.atEnd()) {
    switch (x.readNext()) {
      case QXmlStreamReader::Characters:
        if (depth == 0) buffer.append(x.text());
        break;
      case QXmlStreamReader::StartElement:
        ++depth;
        break;
      case QXmlStreamReader::EndElement:
        if (depth-- == 0) return buffer;
        break;
      case QXmlStreamReader::Invalid:
        r.finish();  // raises the XML error
        return buffer;
      default:
        break;
    }
  }
  r.finish();
  return buffer;
}

// ---- sheetData ------------------------------------------------------------------------------

class SheetDataReader {
 public:
  SheetDataReader(XmlReader& r, CellSink& sink) : m_r(r), m_sink(sink) {}

  void read() {
    int lastRow = 0;
    while (m_r.nextChild()) {
      if (!m_r.is(L("row"))) {
        m_r.skip();
        continue;
      }
      readRowAttributes(lastRow);
      lastRow = m_row.row;
      m_sink.row(m_row);
      int lastCol = 0;
      while (m_r.nextChild()) {
        if (!m_r.is(L("c"))) {
          m_r.skip();
          continue;
        }
        readCell(lastCol);
        lastCol = m_cell.col;
        m_sink.cell(m_cell);
      }
    }
  }

 private:
  void readRowAttributes(int lastRow) {
    m_row = RowRecord();
    m_row.row = lastRow + 1;
    bool customFormat = false;
    int style = -1;
    for (const QXmlStreamAttribute& a : m_r.stream().attributes()) {
      const QStringView n = a.name();
      if (n == u"r")
        m_row.row = m_r.toInt(a.value(), "номер строки");
      else if (n == u"ht")
        m_row.height = m_r.toDouble(a.value(), "высота строки");
      else if (n == u"customHeight")
        m_row.customHeight = a.value() == u"1" || a.value() == u"true";
      else if (n == u"hidden")
        m_row.hidden = a.value() == u"1" || a.value() == u"true";
      else if (n == u"s")
        style = m_r.toInt(a.value(), "формат строки");
      else if (n == u"customFormat")
        customFormat = a.value() == u"1" || a.value() == u"true";
    }
    if (customFormat) m_row.style = style;
    if (m_row.row < 1 || m_row.row > kMaxRows) m_r.fail(QStringLiteral("строка %1 вне листа").arg(m_row.row));
  }

  void readCell(int lastCol) {
    m_cell.clear();
    m_cell.row = m_row.row;
    m_cell.col = lastCol + 1;
    QStringView type;
    for (const QXmlStreamAttribute& a : m_r.stream().attributes()) {
      const QStringView n = a.name();
      if (n == u"r") {
        CellPos p;
        if (!parseCellRef(a.value(), &p) || p.row != m_row.row)
          m_r.fail(QStringLiteral("ячейка \"%1\" вне строки %2").arg(a.value().toString()).arg(m_row.row));
        m_cell.col = p.col;
      } else if (n == u"s") {
        m_cell.style = m_r.toInt(a.value(), "формат ячейки");
      } else if (n == u"t") {
        type = a.value();
      }
    }
    if (m_cell.col > kMaxColumns)
      m_r.fail(QStringLiteral("ячейка в столбце %1 строки %2 вне листа").arg(m_cell.col).arg(m_row.row));
    // The type attribute's text lives in the reader's buffer; keep what it says.
    enum class T { Number, Shared, Str, Inline, Bool, Error, Date } t = T::Number;
    if (type == u"s")
      t = T::Shared;
    else if (type == u"str")
      t = T::Str;
    else if (type == u"inlineStr")
      t = T::Inline;
    else if (type == u"b")
      t = T::Bool;
    else if (type == u"e")
      t = T::Error;
    else if (type == u"d")
      t = T::Date;

    while (m_r.nextChild()) {
      const QStringView n = m_r.name();
      if (n == u"v") {
        readValue(t == T::Number   ? 'n'
                  : t == T::Shared ? 's'
                  : t == T::Str    ? 't'
                  : t == T::Inline ? 't'
                  : t == T::Bool   ? 'b'
                  : t == T::Error  ? 'e'
                                   : 'd');
      } else if (n == u"f") {
        readFormula();
      } else if (n == u"is") {
        readRichText(m_r, &m_cell.text, &m_cell.runs);
        m_cell.type = CellRecord::Type::InlineString;
      } else {
        m_r.skip();
      }
    }
  }

  void readValue(char kind) {
    const QStringView v = elementText(m_r, m_buffer);
    switch (kind) {
      case 'n':
        if (v.isEmpty()) return;
        if (!parseNumber(v, &m_cell.number))
          m_r.fail(QStringLiteral("значение \"%1\" не число").arg(v.toString()));
        m_cell.type = CellRecord::Type::Number;
        return;
      case 's': {
        m_cell.index = m_r.toInt(v, "номер общей строки");
        m_cell.type = CellRecord::Type::SharedString;
        return;
      }
      case 't':
        m_cell.text = decodeEscapes(v.toString());
        m_cell.type = CellRecord::Type::String;
        return;
      case 'b':
        m_cell.index = v.trimmed() == u"1" || v.trimmed() == u"true" ? 1 : 0;
        m_cell.type = CellRecord::Type::Boolean;
        return;
      case 'e':
        if (!parseErrorText(v.trimmed().toString(), &m_cell.error)) m_cell.error = ErrorValue::NA;
        m_cell.type = CellRecord::Type::Error;
        return;
      case 'd':
        if (!isoDateSerial(v.trimmed(), &m_cell.number))
          m_r.fail(QStringLiteral("значение \"%1\" не дата").arg(v.toString()));
        m_cell.type = CellRecord::Type::Number;
        return;
    }
  }

  void readFormula() {
    const QXmlStreamAttributes attrs = m_r.stream().attributes();
    const QStringView kind = attrs.value(L("t"));
    const QString ref = attrs.value(L("ref")).toString();
    const QStringView si = attrs.value(L("si"));
    const int shared = si.isEmpty() ? -1 : m_r.toInt(si, "номер общей формулы");
    QString text = elementText(m_r, m_buffer).toString();
    if (text.contains(QStringLiteral("_x"))) text = decodeEscapes(text);
    m_cell.formula = text;
    m_cell.formulaRef = ref;
    m_cell.sharedIndex = shared;
    if (kind.isEmpty() || kind == u"normal")
      m_cell.formulaKind = CellRecord::FormulaKind::Normal;
    else if (kind == u"shared")
      m_cell.formulaKind =
          text.isEmpty() ? CellRecord::FormulaKind::SharedChild : CellRecord::FormulaKind::SharedMaster;
    else if (kind == u"array")
      m_cell.formulaKind = CellRecord::FormulaKind::Array;
    else
      m_cell.formulaKind = CellRecord::FormulaKind::Other;
    if (m_cell.formulaKind == CellRecord::FormulaKind::SharedChild && shared < 0)
      m_r.fail(QStringLiteral("общая формула без номера"));
  }

  XmlReader& m_r;
  CellSink& m_sink;
  RowRecord m_row;
  CellRecord m_cell;
  QString m_buffer;
};

void writeSheetData(XmlWriter& w, CellSource& cells) {
  QXmlStreamWriter& x = w.stream();
  RowRecord row;
  CellRecord cell;
  w.start("sheetData");
  while (cells.nextRow(row)) {
    w.start("row");
    w.attr("r", row.row);
    if (row.style >= 0) {
      w.attr("s", row.style);
      w.attr("customFormat", "1");
    }
    if (row.height >= 0) {
      w.attr("ht", row.height);
      if (row.customHeight) w.attr("customHeight", "1");
    }
    if (row.hidden) w.attr("hidden", "1");
    while (cells.nextCell(cell)) {
      w.start("c");
      w.attr("r", cellRef(cell.row, cell.col));
      if (cell.style > 0) w.attr("s", cell.style);
      const double number = cell.number;
      const bool badNumber = cell.type == CellRecord::Type::Number && !std::isfinite(number);
      switch (cell.type) {
        case CellRecord::Type::SharedString:
          w.attr("t", "s");
          break;
        case CellRecord::Type::Boolean:
          w.attr("t", "b");
          break;
        case CellRecord::Type::Error:
          w.attr("t", "e");
          break;
        case CellRecord::Type::String:
          w.attr("t", "str");
          break;
        case CellRecord::Type::InlineString:
          w.attr("t", "inlineStr");
          break;
        case CellRecord::Type::Number:
          if (badNumber) w.attr("t", "e");
          break;
        case CellRecord::Type::Blank:
          break;
      }
      if (cell.formulaKind != CellRecord::FormulaKind::None) {
        w.start("f");
        if (cell.formulaKind == CellRecord::FormulaKind::Array) {
          w.attr("t", "array");
          w.attr("ref", cell.formulaRef.isEmpty() ? cellRef(cell.row, cell.col) : cell.formulaRef);
        }
        x.writeCharacters(encodeEscapes(cell.formula));
        w.end();
      }
      switch (cell.type) {
        case CellRecord::Type::Number:
          x.writeTextElement(QStringLiteral("v"), badNumber ? QStringLiteral("#NUM!") : numberText(number));
          break;
        case CellRecord::Type::SharedString:
          x.writeTextElement(QStringLiteral("v"), QString::number(cell.index));
          break;
        case CellRecord::Type::Boolean:
          x.writeTextElement(QStringLiteral("v"), cell.index ? QStringLiteral("1") : QStringLiteral("0"));
          break;
        case CellRecord::Type::Error:
          x.writeTextElement(QStringLiteral("v"), errorText(cell.error));
          break;
        case CellRecord::Type::String:
          x.writeTextElement(QStringLiteral("v"), encodeEscapes(cell.text));
          break;
        case CellRecord::Type::InlineString:
          w.start("is");
          writeRichText(w, cell.text, cell.runs);
          w.end();
          break;
        case CellRecord::Type::Blank:
          break;
      }
      w.end();
    }
    w.end();
  }
  w.end();
}

}  // namespace

void CellRecord::clear() {
  style = 0;
  type = Type::Blank;
  number = 0;
  index = 0;
  if (!text.isEmpty()) text.resize(0);
  runs.clear();
  formulaKind = FormulaKind::None;
  if (!formula.isEmpty()) formula.resize(0);
  sharedIndex = -1;
  if (!formulaRef.isEmpty()) formulaRef.resize(0);
}

// ---- references -----------------------------------------------------------------------------

bool parseCellRef(QStringView text, CellPos* out) {
  qsizetype i = 0;
  int col = 0;
  if (i < text.size() && text[i] == u'$') ++i;
  const qsizetype lettersStart = i;
  while (i < text.size()) {
    char16_t u = text[i].unicode();
    if (u >= 'a' && u <= 'z') u = static_cast<char16_t>(u - 'a' + 'A');
    if (u < 'A' || u > 'Z') break;
    col = col * 26 + (u - 'A' + 1);
    if (col > kMaxColumns) return false;
    ++i;
  }
  if (i == lettersStart) return false;
  if (i < text.size() && text[i] == u'$') ++i;
  const qsizetype digitsStart = i;
  qint64 row = 0;
  while (i < text.size()) {
    const char16_t u = text[i].unicode();
    if (u < '0' || u > '9') return false;
    row = row * 10 + (u - '0');
    if (row > kMaxRows) return false;
    ++i;
  }
  if (i == digitsStart || row < 1) return false;
  *out = {static_cast<int>(row), col};
  return true;
}

bool parseRangeRef(QStringView text, RangeRect* out) {
  const qsizetype colon = text.indexOf(u':');
  CellPos a, b;
  if (colon < 0) {
    if (!parseCellRef(text, &a)) return false;
    b = a;
  } else if (!parseCellRef(text.left(colon), &a) || !parseCellRef(text.mid(colon + 1), &b)) {
    return false;
  }
  *out = {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col)};
  return true;
}

QString cellRef(int row, int col) {
  char buf[16];
  char letters[4];
  int n = 0;
  for (int c = col; c > 0; c = (c - 1) / 26) letters[n++] = static_cast<char>('A' + (c - 1) % 26);
  int k = 0;
  while (n > 0) buf[k++] = letters[--n];
  const auto res = std::to_chars(buf + k, buf + sizeof buf, row);
  return QString::fromLatin1(buf, res.ptr - buf);
}

QString rangeRef(const RangeRect& r) {
  if (r.top == r.bottom && r.left == r.right) return cellRef(r.top, r.left);
  return cellRef(r.top, r.left) + u':' + cellRef(r.bottom, r.right);
}

// ---- the part -------------------------------------------------------------------------------

WorksheetLayout readWorksheet(QIODevice* device, const QString& partName, CellSink& sink) {
  WorksheetLayout layout;
  XmlReader r(device, partName);
  r.expectRoot(L("worksheet"));
  bool sawPageSetup = false;
  while (r.nextChild()) {
    const QStringView n = r.name();
    if (n == u"sheetPr")
      readSheetPr(r, layout);
    else if (n == u"sheetViews")
      readSheetViews(r, layout);
    else if (n == u"sheetFormatPr")
      readSheetFormatPr(r, layout);
    else if (n == u"cols")
      readCols(r, layout);
    else if (n == u"sheetData") {
      sink.beforeCells(layout);
      SheetDataReader(r, sink).read();
    } else if (n == u"mergeCells")
      readMergeCells(r, layout);
    else if (n == u"hyperlinks")
      readHyperlinks(r, layout);
    else if (n == u"printOptions")
      readPrintOptions(r, layout);
    else if (n == u"pageMargins")
      readPageMargins(r, layout);
    else if (n == u"pageSetup") {
      readPageSetup(r, layout);
      sawPageSetup = true;
    } else if (n == u"rowBreaks")
      readBreaks(r, layout.rowBreaks);
    else if (n == u"colBreaks")
      readBreaks(r, layout.columnBreaks);
    else if (n == u"drawing")
      readDrawing(r, layout);
    else
      r.skip();
  }
  r.finish();
  // Scale and fit exclude each other; sheetPr says which one the page setup uses.
  if (layout.fitToPage) layout.pageSetup.zoom.reset();
  if (!sawPageSetup && !layout.fitToPage) layout.pageSetup.zoom = 100;
  return layout;
}

void writeWorksheet(QIODevice& device, const QString& partName, const WorksheetLayout& layout,
                    CellSource& cells) {
  XmlWriter w(&device);
  w.startDocument("worksheet", ns::kMain);
  w.attr("xmlns:r", ns::kRel);
  writeSheetPr(w, layout);
  writeDimension(w, layout);
  writeSheetViews(w, layout);
  writeSheetFormatPr(w, layout);
  writeCols(w, layout);
  writeSheetData(w, cells);
  writeMergeCells(w, layout);
  writeHyperlinks(w, layout);
  writePrintOptions(w, layout);
  writePageMargins(w, layout);
  writePageSetup(w, layout);
  writeBreaks(w, "rowBreaks", layout.rowBreaks, kLastColumnIndex);
  writeBreaks(w, "colBreaks", layout.columnBreaks, kLastRowIndex);
  writeDrawing(w, layout);
  w.endDocument();
  w.check(partName);
}

}  // namespace xl::xlsx
