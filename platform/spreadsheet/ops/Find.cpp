// Range::find, findNext and countMatches: a search over the cells of a range with every option
// given, so no state passes from one search to the next. Cells are visited by rows or by columns
// from the cell after `after`, wrapping round to the start; `after` itself is visited last. A
// search stops at its first match; the count walks the range once. Only cells that hold
// something are weighed (the workbook counts them, WorkbookStore::work), and a text shown as it
// is kept is matched where it lies in the text pool.

#include <QRegularExpression>

#include <optional>

#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/RangeSearch.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl {

namespace {

// The search text as a pattern: "*" any run, "?" one character, "~" takes the next literally.
QRegularExpression patternOf(const FindOptions& o) {
  QString rx;
  for (int i = 0; i < o.what.size(); ++i) {
    const QChar ch = o.what[i];
    if (ch == u'~' && i + 1 < o.what.size())
      rx += QRegularExpression::escape(QString(o.what[++i]));
    else if (ch == u'*')
      rx += QStringLiteral(".*");
    else if (ch == u'?')
      rx += u'.';
    else
      rx += QRegularExpression::escape(QString(ch));
  }
  if (o.lookAt == XlLookAt::Whole) rx = QStringLiteral("\\A(?:") + rx + QStringLiteral(")\\z");
  QRegularExpression::PatternOptions opts = QRegularExpression::DotMatchesEverythingOption;
  if (!o.matchCase) opts |= QRegularExpression::CaseInsensitiveOption;
  return QRegularExpression(rx, opts);
}

// Whether the search text holds a character that no number shown in the general format has
// (its digits, the decimal comma, the sign and the exponent's "E+"/"E-"): such a search never
// matches a number so shown, which then need not be rendered.
bool missesGeneralNumbers(const QString& what) {
  static const QString shown = QStringLiteral("0123456789,-+Ee");
  for (int i = 0; i < what.size(); ++i) {
    QChar ch = what[i];
    if (ch == u'~' && i + 1 < what.size())
      ch = what[++i];
    else if (ch == u'*' || ch == u'?')
      continue;
    if (!shown.contains(ch)) return true;
  }
  return false;
}

bool isGeneralFormat(const QString& format) {
  const QString code = format.trimmed();
  return code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ||
         code.compare(QStringLiteral("Основной"), Qt::CaseInsensitive) == 0;
}

// Whether one cell's searched text (its formula or constant, or the text it shows) matches.
class Matcher {
 public:
  Matcher(store::SheetStore& s, const FindOptions& o)
      : m_sheet(s),
        m_lookIn(o.lookIn),
        m_pattern(patternOf(o)),
        m_missesNumbers(missesGeneralNumbers(o.what)),
        m_whole(o.lookAt == XlLookAt::Whole) {
    // A search without wildcards that minds case is a plain comparison.
    if (o.matchCase && !o.what.contains(u'*') && !o.what.contains(u'?') && !o.what.contains(u'~'))
      m_literal = o.what;
  }

  bool matches(int r, int c, const store::Cell& cell) const {
    if (cell.kind == store::CellKind::Empty) return false;
    ++m_sheet.book.work.cellsSearched;
    // A text under the general format shows as it is kept.
    if (cell.kind == store::CellKind::Text && m_lookIn == XlFindLookIn::Values && generalAt(r, c))
      return matchesText(m_sheet.grid.text(cell.slot));
    return matchesText(searchedText(r, c, cell));
  }

 private:
  bool matchesText(QStringView text) const {
    if (m_literal) return m_whole ? text == *m_literal : text.contains(*m_literal);
    return m_pattern.match(text).hasMatch();
  }

  // Whether the cell's number format is the general one, asked once per format.
  bool generalAt(int r, int c) const {
    const StyleId style = m_sheet.styleAt(r, c);
    if (style >= m_general.size()) m_general.resize(style + 1, Unknown);
    char& known = m_general[style];
    if (known == Unknown) known = isGeneralFormat(m_sheet.book.styles.get(style).numberFormat) ? Yes : No;
    return known == Yes;
  }

  QString searchedText(int r, int c, const store::Cell& cell) const {
    if (m_lookIn == XlFindLookIn::Formulas) {
      if (cell.kind == store::CellKind::Formula) return m_sheet.formulaA1(r, c);
      const Value v = m_sheet.value(r, c);
      if (v.isNumber()) return QString::number(v.number(), 'g', 15);
      return values::displayText(v, QStringLiteral("General"));
    }
    const Value v = m_sheet.value(r, c);
    if (v.isNumber()) {
      if (!m_sheet.view.displayZeros && v.number() == 0) return QString();
      // A text no match can come from stands for the number.
      if (m_missesNumbers && generalAt(r, c)) return QString();
      return values::displayText(v, m_sheet.formatAt(r, c).numberFormat);
    }
    if (v.isText() && generalAt(r, c)) return v.text();
    return values::displayText(v, m_sheet.formatAt(r, c).numberFormat);
  }

  enum : char { Unknown, Yes, No };
  store::SheetStore& m_sheet;
  XlFindLookIn m_lookIn;
  QRegularExpression m_pattern;
  bool m_missesNumbers;
  bool m_whole;
  std::optional<QString> m_literal;
  mutable std::vector<char> m_general;  // by format id
};

}  // namespace

std::optional<Range> Range::find(const FindOptions& o, const std::optional<Range>& after) const {
  auto book = lockedBook();
  store::SheetStore& s = sheetStore(*book);
  const RangeRect scope = m_areas.front();
  if (o.what.isEmpty()) return std::nullopt;
  const Matcher matcher(s, o);
  const bool byRows = o.searchOrder == XlSearchOrder::ByRows;
  const bool forward = o.direction == XlSearchDirection::Next;
  CellPos start{scope.bottom, scope.right};
  if (after) {
    const RangeRect a = after->rect();
    start = {a.top, a.left};
  }
  auto found = [&](int r, int c) { return Range(m_book, m_sheet, {RangeRect{r, c, r, c}}); };
  const int lastRow = std::min(scope.bottom, s.grid.rowLimit());

  if (byRows) {
    // The columns from..to of row r, in the search's direction; the first match's column, or 0.
    auto inRow = [&](int r, int from, int to) -> int {
      if (r < scope.top || r > lastRow) return 0;
      const store::Row* row = s.grid.row(r);
      if (!row || row->cells.empty()) return 0;
      const int first = std::max({scope.left, row->firstCol, from});
      const int last = std::min({scope.right, row->lastCol(), to});
      if (forward) {
        for (int c = first; c <= last; ++c)
          if (matcher.matches(r, c, *row->find(c))) return c;
      } else {
        for (int c = last; c >= first; --c)
          if (matcher.matches(r, c, *row->find(c))) return c;
      }
      return 0;
    };
    const int top = scope.top;
    if (forward) {
      // The rest of the start's row, the rows below it, then from the top round to the start.
      if (const int c = inRow(start.row, start.col + 1, kMaxColumns)) return found(start.row, c);
      for (int r = std::max(start.row + 1, top); r <= lastRow; ++r)
        if (const int c = inRow(r, 1, kMaxColumns)) return found(r, c);
      for (int r = top; r <= std::min(start.row - 1, lastRow); ++r)
        if (const int c = inRow(r, 1, kMaxColumns)) return found(r, c);
      if (const int c = inRow(start.row, 1, start.col)) return found(start.row, c);
    } else {
      if (const int c = inRow(start.row, 1, start.col - 1)) return found(start.row, c);
      for (int r = std::min(start.row - 1, lastRow); r >= top; --r)
        if (const int c = inRow(r, 1, kMaxColumns)) return found(r, c);
      for (int r = lastRow; r >= std::max(start.row + 1, top); --r)
        if (const int c = inRow(r, 1, kMaxColumns)) return found(r, c);
      if (const int c = inRow(start.row, start.col, kMaxColumns)) return found(start.row, c);
    }
    return std::nullopt;
  }

  // By columns: down each column of the cells that hold something, from the start's column on,
  // then round from the first column back to the start.
  const std::optional<RangeRect> content = s.contentRect();
  if (!content) return std::nullopt;
  const int left = std::max(scope.left, content->left), right = std::min(scope.right, content->right);
  const int top = std::max(scope.top, content->top), bottom = std::min(scope.bottom, content->bottom);
  // Rows from..to of column c in the search's direction; the first match's row, or 0.
  auto inColumn = [&](int c, int from, int to) -> int {
    from = std::max(from, top);
    to = std::min(to, bottom);
    for (int k = 0; k <= to - from; ++k) {
      const int r = forward ? from + k : to - k;
      const store::Cell* cell = s.grid.cell(r, c);
      if (cell && matcher.matches(r, c, *cell)) return r;
    }
    return 0;
  };
  if (forward) {
    for (int c = std::max(start.col, left); c <= right; ++c)
      if (const int r = inColumn(c, c == start.col ? start.row + 1 : 1, kMaxRows)) return found(r, c);
    for (int c = left; c <= std::min(start.col, right); ++c)
      if (const int r = inColumn(c, 1, c == start.col ? start.row : kMaxRows)) return found(r, c);
  } else {
    for (int c = std::min(start.col, right); c >= left; --c)
      if (const int r = inColumn(c, 1, c == start.col ? start.row - 1 : kMaxRows)) return found(r, c);
    for (int c = right; c >= std::max(start.col, left); --c)
      if (const int r = inColumn(c, c == start.col ? start.row : 1, kMaxRows)) return found(r, c);
  }
  return std::nullopt;
}

std::optional<Range> Range::findNext(const Range& after, const FindOptions& options) const {
  return find(options, after);
}

int countMatches(const Range& range, const FindOptions& o) {
  auto book = range.lockedBook();
  store::SheetStore& s = range.sheetStore(*book);
  const RangeRect scope = range.areas().front();
  if (o.what.isEmpty()) return 0;
  const Matcher matcher(s, o);
  int count = 0;
  for (int r = scope.top; r <= std::min(scope.bottom, s.grid.rowLimit()); ++r) {
    const store::Row* row = s.grid.row(r);
    if (!row || row->cells.empty()) continue;
    for (int c = std::max(scope.left, row->firstCol); c <= std::min(scope.right, row->lastCol()); ++c)
      if (matcher.matches(r, c, *row->find(c))) ++count;
  }
  return count;
}

}  // namespace xl
