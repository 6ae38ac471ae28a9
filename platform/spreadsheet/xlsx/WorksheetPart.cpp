/*
 * Converts one worksheet between its XML and plain records, in both directions. On reading, a loop
 * over the root's children fills the layout, and at sheetData a nested reader hands the sink a row
 * and then that row's cells, reusing one row record and one cell record throughout. On writing,
 * the elements go out in a fixed order, with the cells pulled from the source in the middle. The
 * reference helpers at the end turn text such as "AB12" into numbers and back, with rows and
 * columns counted from 1. Scale and fit to page are settled only after the last element, since
 * they come from different elements.
 */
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

using namespace detail;

constexpr int kLastColumnIndex = kMaxColumns - 1;  // zero-based, as breaks name it
constexpr int kLastRowIndex = kMaxRows - 1;

// ---- numbers and values ---------------------------------------------------------------------

// A date cell (t="d") holds an ISO 8601 date and time; the engine keeps dates as serials.
bool isoDateSerial(QByteArrayView text, double* out) {
  // Text that does not parse as a date and time is tried as a date alone, which then counts as
  // midnight.
  const QString t = QString::fromUtf8(text).trimmed();
  QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!dt.isValid()) {
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid()) return false;
    dt = QDateTime(d, QTime(0, 0));
  }
  // The time becomes a fraction of the day: 12:00 is 43200000 ms, and 43200000 / 86400000 adds 0.5
  // to the day's serial. A negative day serial is refused, so the caller reports the value as no
  // date.
  const double day = values::dateToSerial(dt.date().year(), dt.date().month(), dt.date().day());
  if (day < 0) return false;
  *out = day + dt.time().msecsSinceStartOfDay() / 86400000.0;
  return true;
}

bool isTrue(QByteArrayView v) { return equals(v, "1") || equals(v, "true"); }

// The cells of sheetData, read straight from the scanner's attributes: this is where a big
// workbook spends its loading time.
class SheetDataReader {
 public:
  SheetDataReader(XmlReader& r, CellSink& sink) : m_r(r), m_sink(sink) {}

  void read() {
    // Rows and cells may leave out their position and then follow the one before: a row without
    // "r" after row 5 is row 6, and the first one is row 1. Columns work the same way through
    // lastCol, which starts again at 0 in each row.
    int lastRow = 0;
    while (m_r.nextChild()) {
      if (!m_r.is("row")) {
        m_r.skip();
        continue;
      }
      readRowAttributes(lastRow);
      lastRow = m_row.row;
      m_sink.row(m_row);
      int lastCol = 0;
      while (m_r.nextChild()) {
        if (!m_r.is("c")) {
          m_r.skip();
          continue;
        }
        readCell(lastCol);
        lastCol = m_cell.col;
        // The next cell overwrites this record, so a sink has to copy whatever it wants to keep.
        m_sink.cell(m_cell);
      }
    }
  }

 private:
  void readRowAttributes(int lastRow) {
    // The record is shared by all rows, so it is reset first; otherwise a height or hidden flag
    // would carry over to a row that gives none.
    m_row = RowRecord();
    m_row.row = lastRow + 1;
    bool customFormat = false;
    int style = -1;
    // The height is converted only after the loop, because the call takes the row number and "r"
    // may come after "ht" among the attributes.
    QByteArrayView height;
    for (const XmlScanner::Attribute& a : m_r.scanner().attributes()) {
      const QByteArrayView n = a.qualifiedName;
      if (equals(n, "r"))
        m_row.row = m_r.toInt(a.value, "номер строки");
      else if (equals(n, "ht"))
        height = a.value;
      else if (equals(n, "customHeight"))
        m_row.customHeight = isTrue(a.value);
      else if (equals(n, "hidden"))
        m_row.hidden = isTrue(a.value);
      else if (equals(n, "s"))
        style = formatNumberInFile(m_r.toInt(a.value, "формат строки"));
      else if (equals(n, "customFormat"))
        customFormat = isTrue(a.value);
      else if (equals(n, "spans"))
        readSpans(a.value);
    }
    // The style counts only together with customFormat, and either attribute may come first, so
    // the two are combined here. Without the flag the row keeps -1, no format of its own.
    if (customFormat) m_row.style = style;
    // The check also covers a number that was counted on: a row without "r" after row kMaxRows
    // fails here.
    if (m_row.row < 1 || m_row.row > kMaxRows) m_r.fail(QStringLiteral("строка %1 вне листа").arg(m_row.row));
    if (!height.isEmpty()) m_row.height = m_r.number(height, numbers::kRowHeight, m_row.row);
  }

  // "1:10" or "1:3 5:8": the first and last column of the row's cells.
  void readSpans(QByteArrayView spans) {
    // Several parts are merged into one span: "1:3 5:8" gives 1 to 8. 0 stands for no part seen
    // yet, which works because valid columns start at 1.
    int first = 0, last = 0;
    while (!spans.isEmpty()) {
      const qsizetype blank = spans.indexOf(' ');
      const QByteArrayView part = blank < 0 ? spans : spans.first(blank);
      spans = blank < 0 ? QByteArrayView() : spans.sliced(blank + 1);
      if (part.isEmpty()) continue;
      const qsizetype colon = part.indexOf(':');
      int a = 0, b = 0;
      if (colon < 0 || !parseInt(part.first(colon), &a) || !parseInt(part.sliced(colon + 1), &b)) return;
      // One bad part drops the whole hint: the method returns before storing anything, and the row
      // keeps 0 and 0, meaning not given.
      if (a < 1 || b < a || b > kMaxColumns) return;
      first = first == 0 ? a : std::min(first, a);
      last = std::max(last, b);
    }
    m_row.firstCol = first;
    m_row.lastCol = last;
  }

  // What the cell's "t" attribute says about the text in "v". It is not the type handed to the
  // sink: Date ends up as a Number record, and Str and Inline both give String when the text comes
  // from "v".
  enum class Kind { Number, Shared, Str, Inline, Bool, Error, Date };

  void readCell(int lastCol) {
    // clear leaves row and col alone, so both are set right after it.
    m_cell.clear();
    m_cell.row = m_row.row;
    m_cell.col = lastCol + 1;
    Kind kind = Kind::Number;
    for (const XmlScanner::Attribute& a : m_r.scanner().attributes()) {
      const QByteArrayView n = a.qualifiedName;
      if (equals(n, "r")) {
        CellPos p;
        // A reference must name the row it stands in: "B7" inside row 6 fails rather than moving
        // the cell.
        if (!parseCellRef(a.value, &p) || p.row != m_row.row)
          m_r.fail(
              QStringLiteral("ячейка \"%1\" вне строки %2").arg(QString::fromUtf8(a.value)).arg(m_row.row));
        m_cell.col = p.col;
      } else if (equals(n, "s")) {
        m_cell.style = formatNumberInFile(m_r.toInt(a.value, "формат ячейки"));
      } else if (equals(n, "t")) {
        const QByteArrayView t = a.value;
        // An absent or unknown type is read as a number, so unknown types fail later if their text
        // is not numeric.
        kind = equals(t, "s")           ? Kind::Shared
               : equals(t, "str")       ? Kind::Str
               : equals(t, "inlineStr") ? Kind::Inline
               : equals(t, "b")         ? Kind::Bool
               : equals(t, "e")         ? Kind::Error
               : equals(t, "d")         ? Kind::Date
                                        : Kind::Number;
      }
    }
    // Only a counted column can get this far, since parseCellRef already refuses larger ones: it
    // takes a cell without "r" after one in the last column.
    if (m_cell.col > kMaxColumns)
      m_r.fail(QStringLiteral("ячейка в столбце %1 строки %2 вне листа").arg(m_cell.col).arg(m_row.row));
    // Value and formula fill separate fields, so the two may come in either order. A cell with
    // neither stays Blank but still reaches the sink with its style.
    while (m_r.nextChild()) {
      if (m_r.is("v")) {
        readValue(kind);
      } else if (m_r.is("f")) {
        readFormula();
      } else if (m_r.is("is")) {
        // An "is" child makes the cell an inline string whatever its "t" said.
        readRichText(m_r, &m_cell.text, &m_cell.runs);
        m_cell.type = CellRecord::Type::InlineString;
      } else {
        m_r.skip();
      }
    }
  }

  void readValue(Kind kind) {
    const QByteArrayView v = m_r.textView(m_buffer);
    switch (kind) {
      case Kind::Number:
        // An empty "v" is no error: the cell stays Blank and keeps its style and any formula.
        if (v.isEmpty()) return;
        if (!parseDouble(v, &m_cell.number))
          m_r.fail(QStringLiteral("значение \"%1\" не число").arg(QString::fromUtf8(v)));
        // A cell holds finite numbers only (inf and NaN are no values of a sheet).
        if (!std::isfinite(m_cell.number))
          m_r.fail(QStringLiteral("ячейка %1: число \"%2\" недопустимо")
                       .arg(cellRef(m_cell.row, m_cell.col), QString::fromUtf8(v)));
        m_cell.type = CellRecord::Type::Number;
        return;
      case Kind::Shared:
        m_cell.index = m_r.toInt(v, "номер общей строки");
        m_cell.type = CellRecord::Type::SharedString;
        return;
      case Kind::Str:
      case Kind::Inline:
        m_cell.text = decodeEscapes(QString::fromUtf8(v));
        m_cell.type = CellRecord::Type::String;
        return;
      case Kind::Bool:
        m_cell.index = m_r.toBool(v, "логическое значение") ? 1 : 0;
        m_cell.type = CellRecord::Type::Boolean;
        return;
      case Kind::Error:
        // Unknown error text becomes #N/A instead of failing the whole part.
        if (!parseErrorText(QString::fromUtf8(v).trimmed(), &m_cell.error)) m_cell.error = ErrorValue::NA;
        m_cell.type = CellRecord::Type::Error;
        return;
      case Kind::Date:
        if (!isoDateSerial(v, &m_cell.number))
          m_r.fail(QStringLiteral("значение \"%1\" не дата").arg(QString::fromUtf8(v)));
        m_cell.type = CellRecord::Type::Number;
        return;
    }
  }

  void readFormula() {
    QByteArrayView kind;
    int shared = -1;
    for (const XmlScanner::Attribute& a : m_r.scanner().attributes()) {
      const QByteArrayView n = a.qualifiedName;
      if (equals(n, "t"))
        kind = a.value;
      else if (equals(n, "ref"))
        m_cell.formulaRef = QString::fromUtf8(a.value);
      else if (equals(n, "si"))
        shared = m_r.toInt(a.value, "номер общей формулы");
    }
    // The attribute views end with the element's text; keep what they say first.
    CellRecord::FormulaKind f = CellRecord::FormulaKind::Normal;
    if (kind == "shared")
      f = CellRecord::FormulaKind::SharedMaster;
    else if (kind == "array")
      f = CellRecord::FormulaKind::Array;
    else if (!kind.isEmpty() && kind != "normal")
      f = CellRecord::FormulaKind::Other;
    QString text = QString::fromUtf8(m_r.textView(m_buffer));
    // The search spares formulas without "_x" the decoding.
    if (text.contains(QStringLiteral("_x"))) text = decodeEscapes(text);
    // A shared formula's text stands only at its master; the other cells carry just the number, as
    // in t="shared" si="0" with no text. Empty text is therefore what tells a child from the
    // master.
    if (f == CellRecord::FormulaKind::SharedMaster && text.isEmpty())
      f = CellRecord::FormulaKind::SharedChild;
    // A child without a number could not be matched to any master, so it fails here.
    if (f == CellRecord::FormulaKind::SharedChild && shared < 0)
      m_r.fail(QStringLiteral("общая формула без номера"));
    m_cell.formula = text;
    m_cell.sharedIndex = shared;
    m_cell.formulaKind = f;
  }

  XmlReader& m_r;
  CellSink& m_sink;
  RowRecord m_row;
  CellRecord m_cell;
  QByteArray m_buffer;
};

// "AB12" into `buf` (at least 16 bytes); the length written.
qsizetype cellRefBytes(int row, int col, char* buf) {
  // Letters come out last first, with no digit for zero, hence the c - 1. For column 28: 27 % 26 =
  // 1 gives B, then 27 / 26 = 1 gives A, and the loop below reverses them to "AB".
  char letters[4];
  int n = 0;
  for (int c = col; c > 0; c = (c - 1) / 26) letters[n++] = static_cast<char>('A' + (c - 1) % 26);
  qsizetype k = 0;
  while (n > 0) buf[k++] = letters[--n];
  return std::to_chars(buf + k, buf + 16, row).ptr - buf;
}

// For text known to be ASCII: digits, number text and fixed codes. Strings and error texts go
// through textElement instead.
void writeValue(XmlWriter& w, QByteArrayView text) {
  w.start("v");
  w.asciiCharacters(text);
  w.end();
}

void writeNumber(XmlWriter& w, double v) {
  char buf[32];
  // Negative zero also compares equal to 0, so it is written as "0" and not "-0".
  if (v == 0) {
    writeValue(w, "0");
    return;
  }
  // Without a precision, to_chars gives the shortest text that reads back as the same double, such
  // as 0.1 for 0.1, and 32 bytes are enough for any double.
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  writeValue(w, QByteArrayView(buf, res.ptr - buf));
}

void writeCell(XmlWriter& w, const CellRecord& cell) {
  char ref[16];
  w.start("c");
  w.asciiAttr("r", QByteArrayView(ref, cellRefBytes(cell.row, cell.col, ref)));
  if (cell.style > 0) w.attr("s", cell.style);
  // Infinity and NaN have no number text in a sheet, and readValue would refuse them. Such a cell
  // is written as the error #NUM!; the flag is computed once because the type attribute and the
  // value below must agree.
  const bool badNumber = cell.type == CellRecord::Type::Number && !std::isfinite(cell.number);
  switch (cell.type) {
    case CellRecord::Type::SharedString:
      w.asciiAttr("t", "s");
      break;
    case CellRecord::Type::Boolean:
      w.asciiAttr("t", "b");
      break;
    case CellRecord::Type::Error:
      w.asciiAttr("t", "e");
      break;
    case CellRecord::Type::String:
      w.asciiAttr("t", "str");
      break;
    case CellRecord::Type::InlineString:
      w.asciiAttr("t", "inlineStr");
      break;
    case CellRecord::Type::Number:
      if (badNumber) w.asciiAttr("t", "e");
      break;
    case CellRecord::Type::Blank:
      break;
  }
  // The formula has to come before the value in the cell element. Normal and Other get no "t"
  // attribute, so a formula read with an unknown kind is written as a plain one.
  if (cell.formulaKind != CellRecord::FormulaKind::None) {
    w.start("f");
    if (cell.formulaKind == CellRecord::FormulaKind::Array) {
      w.asciiAttr("t", "array");
      // An array formula needs a range; without one it covers just its own cell.
      w.attr("ref", cell.formulaRef.isEmpty() ? cellRef(cell.row, cell.col) : cell.formulaRef);
    } else if (cell.formulaKind == CellRecord::FormulaKind::SharedMaster ||
               cell.formulaKind == CellRecord::FormulaKind::SharedChild) {
      w.asciiAttr("t", "shared");
      if (cell.formulaKind == CellRecord::FormulaKind::SharedMaster) w.attr("ref", cell.formulaRef);
      w.attr("si", cell.sharedIndex);
    }
    // A child is written without text, which is how readFormula recognises it again.
    if (cell.formulaKind != CellRecord::FormulaKind::SharedChild) w.characters(encodeEscapes(cell.formula));
    w.end();
  }
  switch (cell.type) {
    case CellRecord::Type::Number:
      if (badNumber)
        writeValue(w, "#NUM!");
      else
        writeNumber(w, cell.number);
      break;
    case CellRecord::Type::SharedString: {
      char buf[16];
      writeValue(w, QByteArrayView(buf, std::to_chars(buf, buf + sizeof buf, cell.index).ptr - buf));
      break;
    }
    case CellRecord::Type::Boolean:
      writeValue(w, cell.index ? "1" : "0");
      break;
    case CellRecord::Type::Error:
      w.textElement("v", errorText(cell.error));
      break;
    case CellRecord::Type::String:
      w.textElement("v", encodeEscapes(cell.text));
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

void writeSheetData(XmlWriter& w, CellSource& cells) {
  // Both records are passed again on each call with their old contents, so a source must set or
  // clear every field, not only those that changed.
  RowRecord row;
  CellRecord cell;
  w.start("sheetData");
  while (cells.nextRow(row)) {
    w.start("row");
    w.attr("r", row.row);
    // The hint is left out when the columns are unknown (0) or reversed.
    if (row.firstCol > 0 && row.lastCol >= row.firstCol) {
      char spans[16];
      char* end = std::to_chars(spans, spans + sizeof spans, row.firstCol).ptr;
      *end++ = ':';
      end = std::to_chars(end, spans + sizeof spans, row.lastCol).ptr;
      w.asciiAttr("spans", QByteArrayView(spans, end - spans));
    }
    // customFormat has to go with the style, since readRowAttributes ignores a style without it.
    // Style 0 is written too, because here only a negative value means none.
    if (row.style >= 0) {
      w.attr("s", row.style);
      w.asciiAttr("customFormat", "1");
    }
    if (row.height >= 0) {
      w.attr("ht", row.height);
      if (row.customHeight) w.asciiAttr("customHeight", "1");
    }
    if (row.hidden) w.asciiAttr("hidden", "1");
    while (cells.nextCell(cell)) writeCell(w, cell);
    w.end();
  }
  w.end();
}

}  // namespace

// row, col and error keep their old values. The reader sets the position itself, and error means
// something only with the type Error, which is set together with it.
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

bool parseCellRef(QByteArrayView text, CellPos* out) {
  qsizetype i = 0;
  int col = 0;
  if (i < text.size() && text[i] == '$') ++i;
  const qsizetype lettersStart = i;
  while (i < text.size()) {
    char u = text[i];
    if (u >= 'a' && u <= 'z') u = static_cast<char>(u - 'a' + 'A');
    if (u < 'A' || u > 'Z') break;
    // Base 26 with A as 1: "AB" gives 1, then 1 * 26 + 2 = 28. The limit is tested after each
    // letter, so a long run of letters stops early and cannot overflow.
    col = col * 26 + (u - 'A' + 1);
    if (col > kMaxColumns) return false;
    ++i;
  }
  if (i == lettersStart) return false;
  if (i < text.size() && text[i] == '$') ++i;
  const qsizetype digitsStart = i;
  qint64 row = 0;
  while (i < text.size()) {
    const char u = text[i];
    // Anything after the digits makes the text invalid, so "A1:B2" is refused here and has to go
    // through parseRangeRef.
    if (u < '0' || u > '9') return false;
    row = row * 10 + (u - '0');
    if (row > kMaxRows) return false;
    ++i;
  }
  // Refuses a column alone ("A") and row 0 ("A0"). Until this point out is untouched, so a failed
  // call leaves the caller's value as it was.
  if (i == digitsStart || row < 1) return false;
  *out = {static_cast<int>(row), col};
  return true;
}

// Corners may come in any order: "B3:A1" gives top 1, left 1, bottom 3, right 2. Code using the
// rectangle can rely on top <= bottom and left <= right.
bool parseRangeRef(QByteArrayView text, RangeRect* out) {
  const qsizetype colon = text.indexOf(u':');
  CellPos a, b;
  if (colon < 0) {
    if (!parseCellRef(text, &a)) return false;
    b = a;
  } else if (!parseCellRef(text.first(colon), &a) || !parseCellRef(text.sliced(colon + 1), &b)) {
    return false;
  }
  *out = {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col)};
  return true;
}

QString cellRef(int row, int col) {
  char buf[16];
  char letters[4];
  int n = 0;
  // The same letter arithmetic as in cellRefBytes, and the two must stay in step; this one returns
  // a QString.
  for (int c = col; c > 0; c = (c - 1) / 26) letters[n++] = static_cast<char>('A' + (c - 1) % 26);
  int k = 0;
  while (n > 0) buf[k++] = letters[--n];
  const auto res = std::to_chars(buf + k, buf + sizeof buf, row);
  return QString::fromLatin1(buf, res.ptr - buf);
}

QString rangeRef(const RangeRect& r) {
  // A single cell is written as "A1", not "A1:A1"; parseRangeRef reads both forms.
  if (r.top == r.bottom && r.left == r.right) return cellRef(r.top, r.left);
  return cellRef(r.top, r.left) + u':' + cellRef(r.bottom, r.right);
}

// ---- the part -------------------------------------------------------------------------------

WorksheetLayout readWorksheet(QIODevice* device, const QString& partName, CellSink& sink) {
  WorksheetLayout layout;
  XmlReader r(device, partName);
  r.expectRoot("worksheet");
  bool sawPageSetup = false;
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "sheetPr")
      readSheetPr(r, layout);
    else if (n == "sheetViews")
      readSheetViews(r, layout);
    else if (n == "sheetFormatPr")
      readSheetFormatPr(r, layout);
    else if (n == "cols")
      readCols(r, layout);
    else if (n == "sheetData") {
      // The sink gets the layout before the first row. It holds only what came earlier in the
      // part, so merges and hyperlinks, which follow the cells, are not in it yet.
      sink.beforeCells(layout);
      SheetDataReader(r, sink).read();
    } else if (n == "mergeCells")
      readMergeCells(r, layout);
    else if (n == "hyperlinks")
      readHyperlinks(r, layout);
    else if (n == "printOptions")
      readPrintOptions(r, layout);
    else if (n == "pageMargins")
      readPageMargins(r, layout);
    else if (n == "pageSetup") {
      readPageSetup(r, layout);
      sawPageSetup = true;
    } else if (n == "rowBreaks")
      readBreaks(r, layout.rowBreaks);
    else if (n == "colBreaks")
      readBreaks(r, layout.columnBreaks);
    else if (n == "drawing")
      readDrawing(r, layout);
    else if (n == "tableParts")
      readTableParts(r, layout);
    else if (n == "conditionalFormatting" || n == "dataValidations" || n == "extLst")
      readLeftOut(r, layout);
    else if (n == "autoFilter") {
      // Only the presence of the filter is noted; its content is skipped.
      layout.autoFilter = true;
      r.skip();
    } else
      r.skip();
  }
  r.finish();
  layout.numberNotes = r.numberNotes();
  // Scale and fit exclude each other; sheetPr says which one the page setup uses.
  if (layout.fitToPage) layout.pageSetup.zoom.reset();
  // With neither a pageSetup element nor fit to page, the scale is set to 100. After an element
  // that was read, the zoom stays as readPageSetup left it.
  if (!sawPageSetup && !layout.fitToPage) layout.pageSetup.zoom = 100;
  return layout;
}

void writeWorksheet(QIODevice& device, const QString& partName, const WorksheetLayout& layout,
                    CellSource& cells) {
  // The calls below follow the element order the worksheet schema prescribes, so a new element
  // must go in at its own place. The dimension precedes the cells, so the layout must already hold
  // it when the streaming starts.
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
  // A row break runs across the columns, so its end is the last column; a column break runs down
  // the rows and ends at the last row. That is why the two limits look swapped.
  writeBreaks(w, "rowBreaks", layout.rowBreaks, kLastColumnIndex);
  writeBreaks(w, "colBreaks", layout.columnBreaks, kLastRowIndex);
  writeDrawing(w, layout);
  writeTableParts(w, layout);
  w.endDocument();
  w.check(partName);
}

}  // namespace xl::xlsx
