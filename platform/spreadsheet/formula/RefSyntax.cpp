// What the two notations share: reading a whole address (endpoints joined by ":"), the
// per-token choice of Notation::Auto, and the rules for sheet names in formulas.

#include "platform/spreadsheet/formula/RefSyntax.h"

#include <utility>

namespace xl::formula {

namespace {

// A reference cannot end before a character that would continue a name, call or address.
bool endsHere(QStringView text, int n) {
  if (n >= text.size()) return true;
  const QChar c = text.at(n);
  return !isNameChar(c) && c != u'(' && c != u'[' && c != u'$' && c != u'!' && c != u'\'';
}

struct Read {
  int length = 0;
  bool lone = false;  // a lone row or column is a whole address in this syntax
};

Read readWith(const RefSyntax& syntax, QStringView text, CellPos host, Endpoint* e) {
  const int n = syntax.readEndpoint(text, host, e);
  if (n == 0 || !endsHere(text, n)) return {};
  return {n, syntax.loneLinesAllowed()};
}

// Notation::Auto for one token: an A1 cell when it is one, else R1C1, else an A1 row or column.
Read readAuto(QStringView text, CellPos host, Endpoint* e) {
  Endpoint a1;
  const Read asA1 = readWith(a1Syntax(), text, host, &a1);
  if (asA1.length && a1.kind == Endpoint::Kind::Cell) {
    *e = a1;
    return asA1;
  }
  const Read asR1C1 = readWith(r1c1Syntax(), text, host, e);
  if (asR1C1.length) return asR1C1;
  *e = a1;
  return asA1;
}

void order(RefCoord& first, RefCoord& second, int host) {
  const int a = first.resolve(host), b = second.resolve(host);
  if (a > b) std::swap(first, second);
}

template <typename ReadFn>
int readWhole(QStringView text, CellPos host, Address* out, ReadFn read) {
  Endpoint e1;
  const Read r1 = read(text, host, &e1);
  if (!r1.length) return 0;
  if (r1.length < text.size() && text.at(r1.length) == u':') {
    Endpoint e2;
    const Read r2 = read(text.mid(r1.length + 1), host, &e2);
    if (r2.length && e2.kind == e1.kind) {
      Address a;
      a.row1 = e1.row;
      a.col1 = e1.col;
      a.row2 = e2.row;
      a.col2 = e2.col;
      switch (e1.kind) {
        case Endpoint::Kind::Cell:
          a.shape = RefShape::Area;
          order(a.row1, a.row2, host.row);
          order(a.col1, a.col2, host.col);
          break;
        case Endpoint::Kind::Row:
          a.shape = RefShape::Rows;
          a.col1 = a.col2 = RefCoord{};
          order(a.row1, a.row2, host.row);
          break;
        case Endpoint::Kind::Column:
          a.shape = RefShape::Columns;
          a.row1 = a.row2 = RefCoord{};
          order(a.col1, a.col2, host.col);
          break;
      }
      *out = a;
      return r1.length + 1 + r2.length;
    }
  }
  Address a;
  switch (e1.kind) {
    case Endpoint::Kind::Cell:
      a.shape = RefShape::Cell;
      a.row1 = e1.row;
      a.col1 = e1.col;
      break;
    case Endpoint::Kind::Row:
      if (!r1.lone) return 0;
      a.shape = RefShape::Rows;
      a.row1 = a.row2 = e1.row;
      break;
    case Endpoint::Kind::Column:
      if (!r1.lone) return 0;
      a.shape = RefShape::Columns;
      a.col1 = a.col2 = e1.col;
      break;
  }
  *out = a;
  return r1.length;
}

}  // namespace

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\' || c == u'?'; }

bool resolveAddress(const Address& a, CellPos host, RangeRect* out) {
  auto rowOk = [](int r) { return r >= 1 && r <= kMaxRows; };
  auto colOk = [](int c) { return c >= 1 && c <= kMaxColumns; };
  RangeRect r;
  switch (a.shape) {
    case RefShape::Cell:
      r.top = r.bottom = a.row1.resolve(host.row);
      r.left = r.right = a.col1.resolve(host.col);
      break;
    case RefShape::Area:
      r.top = a.row1.resolve(host.row);
      r.bottom = a.row2.resolve(host.row);
      r.left = a.col1.resolve(host.col);
      r.right = a.col2.resolve(host.col);
      break;
    case RefShape::Rows:
      r.top = a.row1.resolve(host.row);
      r.bottom = a.row2.resolve(host.row);
      r.left = 1;
      r.right = kMaxColumns;
      break;
    case RefShape::Columns:
      r.top = 1;
      r.bottom = kMaxRows;
      r.left = a.col1.resolve(host.col);
      r.right = a.col2.resolve(host.col);
      break;
  }
  if (!rowOk(r.top) || !rowOk(r.bottom) || !colOk(r.left) || !colOk(r.right)) return false;
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  if (r.left > r.right) std::swap(r.left, r.right);
  *out = r;
  return true;
}

int readAddress(QStringView text, Notation notation, CellPos host, Address* out) {
  switch (notation) {
    case Notation::A1:
      return readWhole(text, host, out,
                       [](QStringView t, CellPos h, Endpoint* e) { return readWith(a1Syntax(), t, h, e); });
    case Notation::R1C1:
      return readWhole(text, host, out,
                       [](QStringView t, CellPos h, Endpoint* e) { return readWith(r1c1Syntax(), t, h, e); });
    case Notation::Auto: {
      // Token by token, unless the whole address reads as far in A1: so "F:O" and "C:C" are
      // columns of A1, while "A1:R1C1" joins an A1 cell and an R1C1 cell.
      Address asA1;
      const int n = readWhole(text, host, &asA1, [](QStringView t, CellPos h, Endpoint* e) {
        return readWith(a1Syntax(), t, h, e);
      });
      const int m = readWhole(text, host, out, readAuto);
      if (n >= m && n > 0) {
        *out = asA1;
        return n;
      }
      return m;
    }
  }
  return 0;
}

bool sheetNameNeedsQuotes(const QString& name) {
  if (name.isEmpty()) return true;
  // Excel itself reads "АБВГ.436234.001!A1", other programs do not: a dot is quoted too.
  for (const QChar c : name) {
    if (!c.isLetterOrNumber() && c != u'_') return true;
  }
  if (name.at(0).isDigit()) return true;
  return readsAsReference(name);
}

bool readsAsReference(const QString& name) {
  if (name.isEmpty()) return false;
  Endpoint e;
  const CellPos origin{1, 1};
  if (a1Syntax().readEndpoint(name, origin, &e) == name.size() && e.kind == Endpoint::Kind::Cell) return true;
  if (r1c1Syntax().readEndpoint(name, origin, &e) == name.size()) return true;
  const QChar first = name.at(0).toUpper();
  return (first == u'R' || first == u'C') && name.size() > 1 && name.at(1).isDigit();
}

QString quotedSheetName(const QString& name) {
  if (!sheetNameNeedsQuotes(name)) return name;
  QString q = name;
  q.replace(u'\'', QStringLiteral("''"));
  return u'\'' + q + u'\'';
}

QString columnLetters(int column) {
  QString s;
  while (column > 0) {
    const int r = (column - 1) % 26;
    s.prepend(QChar(u'A' + r));
    column = (column - 1) / 26;
  }
  return s;
}

int columnNumber(QStringView letters) {
  if (letters.isEmpty() || letters.size() > 3) return 0;
  int n = 0;
  for (const QChar c : letters) {
    const char16_t u = c.toUpper().unicode();
    if (u < u'A' || u > u'Z') return 0;
    n = n * 26 + (u - u'A' + 1);
  }
  return n <= kMaxColumns ? n : 0;
}

}  // namespace xl::formula
