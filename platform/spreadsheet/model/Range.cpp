// Range: identity, shape, address and the ranges derived from a range.

#include "platform/spreadsheet/Range.h"

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Hyperlinks.h"
#include "platform/spreadsheet/Worksheet.h"

namespace xl {

namespace {

RangeRect clampRect(RangeRect r) {
  if (r.top < 1 || r.left < 1 || r.bottom > kMaxRows || r.right > kMaxColumns || r.top > r.bottom ||
      r.left > r.right)
    throw platform::Error(QStringLiteral("Диапазон выходит за пределы листа"), 1004);
  return r;
}

}  // namespace

Range::Range(detail::BookRef book, store::SheetId sheet, Areas areas)
    : m_book(std::move(book)), m_sheet(sheet), m_areas(std::move(areas)) {
  for (auto& a : m_areas) clampRect(a);
  if (auto b = m_book.lock())
    if (auto* s = b->sheet(m_sheet)) m_seen = s->editLog.size();
}

void Range::sync(const store::SheetStore& sheet) const {
  const auto& log = sheet.editLog;
  for (; m_seen < log.size(); ++m_seen) {
    Areas kept;
    for (const RangeRect& a : m_areas)
      if (auto moved = store::adjustRect(a, log[m_seen])) kept.push_back(*moved);
    m_areas = kept;
    if (m_areas.isEmpty()) m_gone = true;
  }
}

store::SheetStore& Range::sheetStore(store::WorkbookStore& book) const {
  store::SheetStore& s = detail::sheetIn(book, m_sheet);
  if (s.kind != store::SheetKind::Worksheet)
    throw platform::Error(QStringLiteral("Лист \"%1\" не является листом с ячейками").arg(s.name), 1004);
  sync(s);
  if (m_gone || m_areas.isEmpty()) throw platform::Error(QStringLiteral("Ячейки диапазона удалены"), 1004);
  return s;
}

bool Range::isValid() const {
  auto b = m_book.lock();
  if (!b || !b->app) return false;
  store::SheetStore* s = b->sheet(m_sheet);
  if (!s) return false;
  sync(*s);
  return !m_gone && !m_areas.isEmpty();
}

Worksheet Range::worksheet() const {
  auto b = lockedBook();
  detail::sheetIn(*b, m_sheet);
  return Worksheet(m_book, m_sheet);
}

Range Range::sibling(Areas areas) const { return Range(m_book, m_sheet, std::move(areas)); }

QString Range::address(bool rowAbsolute, bool columnAbsolute, XlReferenceStyle style, bool external) const {
  auto b = lockedBook();
  store::SheetStore& s = sheetStore(*b);
  QStringList parts;
  for (const RangeRect& a : m_areas)
    parts << (style == XlReferenceStyle::R1C1 ? formatR1C1(a) : formatA1(a, rowAbsolute, columnAbsolute));
  QString text = parts.join(u',');
  if (external) {
    const QString sheet = u'[' + b->name + u']' + s.name;
    text = quoteSheetName(sheet) + u'!' + text;
  }
  return text;
}

RangeRect Range::rect() const {
  auto b = lockedBook();
  sheetStore(*b);
  return m_areas.front();
}

Range::Areas Range::areas() const {
  auto b = lockedBook();
  sheetStore(*b);
  return m_areas;
}

int Range::row() const { return rect().top; }
int Range::column() const { return rect().left; }

long long Range::count() const {
  long long n = 0;
  for (const RangeRect& a : areas()) n += static_cast<long long>(a.rows()) * a.columns();
  return n;
}

int Range::rowsCount() const { return rect().rows(); }
int Range::columnsCount() const { return rect().columns(); }
int Range::areasCount() const { return static_cast<int>(areas().size()); }

Range Range::area(int index) const {
  const Areas all = areas();
  if (index < 1 || index > all.size())
    throw platform::Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
  return sibling({all[index - 1]});
}

Range Range::rows(int index) const {
  const RangeRect r = rect();
  return sibling({clampRect({r.top + index - 1, r.left, r.top + index - 1, r.right})});
}

Range Range::columns(int index) const {
  const RangeRect r = rect();
  return sibling({clampRect({r.top, r.left + index - 1, r.bottom, r.left + index - 1})});
}

Range Range::cells(int row, int col) const {
  const RangeRect r = rect();
  const int rr = r.top + row - 1, cc = r.left + col - 1;
  return sibling({clampRect({rr, cc, rr, cc})});
}

Range Range::offset(int rows, int cols) const {
  Areas moved;
  for (const RangeRect& a : areas())
    moved.push_back(clampRect({a.top + rows, a.left + cols, a.bottom + rows, a.right + cols}));
  return sibling(moved);
}

Range Range::resize(int rows, int cols) const {
  const RangeRect r = rect();
  if (rows < 1 || cols < 1) throw platform::Error(QStringLiteral("Недопустимый размер диапазона"), 1004);
  return sibling({clampRect({r.top, r.left, r.top + rows - 1, r.left + cols - 1})});
}

Range Range::entireRow() const {
  Areas out;
  for (const RangeRect& a : areas()) out.push_back(wholeRows(a.top, a.bottom));
  return sibling(out);
}

Range Range::entireColumn() const {
  Areas out;
  for (const RangeRect& a : areas()) out.push_back(wholeColumns(a.left, a.right));
  return sibling(out);
}

Range Range::range(const QString& a1) const {
  const RangeRect base = rect();
  Areas out;
  for (RangeRect a : parseA1Areas(a1)) {
    if (!isWholeRows(a)) {
      a.left += base.left - 1;
      a.right += base.left - 1;
    }
    if (!isWholeColumns(a)) {
      a.top += base.top - 1;
      a.bottom += base.top - 1;
    }
    out.push_back(clampRect(a));
  }
  return sibling(out);
}

Range Range::mergeArea() const {
  auto b = lockedBook();
  store::SheetStore& s = sheetStore(*b);
  const RangeRect r = m_areas.front();
  if (auto m = s.merges.areaAt(r.top, r.left)) return sibling({*m});
  return sibling({RangeRect{r.top, r.left, r.top, r.left}});
}

Hyperlinks Range::hyperlinks() const { return Hyperlinks(m_book, m_sheet, rect()); }

bool Range::operator==(const Range& other) const {
  if (m_book.lock() != other.m_book.lock() || m_sheet != other.m_sheet) return false;
  return areas() == other.areas();
}

}  // namespace xl
