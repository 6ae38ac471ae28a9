// Range::find and findNext: a search over the cells of a range with every option given, so no
// state passes from one search to the next. Cells are visited by rows or by columns from the
// cell after `after`, wrapping round to the start; `after` itself is visited last.

#include <QRegularExpression>

#include <optional>

#include "platform/spreadsheet/Range.h"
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

QString searchedText(store::SheetStore& s, int r, int c, XlFindLookIn lookIn) {
  if (lookIn == XlFindLookIn::Formulas) {
    if (s.hasFormula(r, c)) return s.formulaA1(r, c);
    const Value v = s.value(r, c);
    if (v.isNumber()) return QString::number(v.number(), 'g', 15);
    return values::displayText(v, QStringLiteral("General"));
  }
  return s.displayText(r, c);
}

struct Hit {
  long long key;
  int row;
  int col;
};

}  // namespace

std::optional<Range> Range::find(const FindOptions& o, const std::optional<Range>& after) const {
  auto book = lockedBook();
  store::SheetStore& s = sheetStore(*book);
  const RangeRect scope = m_areas.front();
  if (o.what.isEmpty()) return std::nullopt;
  const QRegularExpression pattern = patternOf(o);
  const bool byRows = o.searchOrder == XlSearchOrder::ByRows;
  auto keyOf = [&](int r, int c) {
    return byRows ? static_cast<long long>(r) * (kMaxColumns + 1) + c
                  : static_cast<long long>(c) * (kMaxRows + 1) + r;
  };
  CellPos start{scope.bottom, scope.right};
  if (after) {
    const RangeRect a = after->rect();
    start = {a.top, a.left};
  }
  const long long startKey = keyOf(start.row, start.col);
  const bool forward = o.direction == XlSearchDirection::Next;

  std::optional<Hit> best, wrap;
  for (int r = scope.top; r <= std::min(scope.bottom, s.grid.rowLimit()); ++r) {
    const store::Row* row = s.grid.row(r);
    if (!row || row->cells.empty()) continue;
    for (int c = std::max(scope.left, row->firstCol); c <= std::min(scope.right, row->lastCol()); ++c) {
      const store::Cell* cell = row->find(c);
      if (cell->kind == store::CellKind::Empty) continue;
      if (!pattern.match(searchedText(s, r, c, o.lookIn)).hasMatch()) continue;
      const Hit h{keyOf(r, c), r, c};
      if (forward) {
        if (h.key > startKey && (!best || h.key < best->key)) best = h;
        if (!wrap || h.key < wrap->key) wrap = h;
      } else {
        if (h.key < startKey && (!best || h.key > best->key)) best = h;
        if (!wrap || h.key > wrap->key) wrap = h;
      }
    }
  }
  const std::optional<Hit> found = best ? best : wrap;
  if (!found) return std::nullopt;
  return Range(m_book, m_sheet, {RangeRect{found->row, found->col, found->row, found->col}});
}

std::optional<Range> Range::findNext(const Range& after, const FindOptions& options) const {
  return find(options, after);
}

}  // namespace xl
