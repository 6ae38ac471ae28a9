// R1C1 notation: R<n> and C<n> absolute, R[<offset>] and C[<offset>] relative, a bare R or C the
// host's own row or column. A lone row or column is a whole address (R5, C[-1]).

#include "platform/spreadsheet/formula/RefSyntax.h"

#include <cstdlib>

namespace xl::formula {

namespace {

bool isR1C1Digit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Reads the number or [offset] after "R" or "C" at t[i]; a bare letter is offset 0.
bool readPart(QStringView t, qsizetype& i, int max, RefCoord* out) {
  const qsizetype n = t.size();
  if (i < n && isR1C1Digit(t.at(i))) {
    long long v = 0;
    const qsizetype at = i;
    while (i < n && isR1C1Digit(t.at(i)) && i - at < 8) v = v * 10 + (t.at(i++).unicode() - u'0');
    if (v < 1 || v > max) return false;
    *out = RefCoord{static_cast<int>(v), true};
    return true;
  }
  if (i < n && t.at(i) == u'[') {
    qsizetype j = i + 1;
    bool negative = false;
    if (j < n && (t.at(j) == u'-' || t.at(j) == u'+')) negative = t.at(j++) == u'-';
    long long v = 0;
    const qsizetype at = j;
    while (j < n && isR1C1Digit(t.at(j)) && j - at < 8) v = v * 10 + (t.at(j++).unicode() - u'0');
    if (j == at || j >= n || t.at(j) != u']' || v >= max) return false;
    i = j + 1;
    *out = RefCoord{static_cast<int>(negative ? -v : v), false};
    return true;
  }
  *out = RefCoord{0, false};
  return true;
}

void printPart(QChar letter, const RefCoord& c, QString* out) {
  *out += letter;
  if (c.absolute) {
    *out += QString::number(c.value);
  } else if (c.value != 0) {
    *out += u'[' + QString::number(c.value) + u']';
  }
}

class R1C1Syntax final : public RefSyntax {
 public:
  int readEndpoint(QStringView t, CellPos, Endpoint* out) const override {
    qsizetype i = 0;
    bool hasRow = false, hasCol = false;
    if (i < t.size() && (t.at(i) == u'R' || t.at(i) == u'r')) {
      ++i;
      if (!readPart(t, i, kMaxRows, &out->row)) return 0;
      hasRow = true;
    }
    if (i < t.size() && (t.at(i) == u'C' || t.at(i) == u'c')) {
      ++i;
      if (!readPart(t, i, kMaxColumns, &out->col)) return 0;
      hasCol = true;
    }
    if (hasRow && hasCol) {
      out->kind = Endpoint::Kind::Cell;
    } else if (hasRow) {
      out->kind = Endpoint::Kind::Row;
      out->col = RefCoord{};
    } else if (hasCol) {
      out->kind = Endpoint::Kind::Column;
      out->row = RefCoord{};
    } else {
      return 0;
    }
    return static_cast<int>(i);
  }

  bool loneLinesAllowed() const override { return true; }

  void printAddress(const Address& a, CellPos, QString* out) const override {
    switch (a.shape) {
      case RefShape::Cell:
        printPart(u'R', a.row1, out);
        printPart(u'C', a.col1, out);
        break;
      case RefShape::Area:
        printPart(u'R', a.row1, out);
        printPart(u'C', a.col1, out);
        *out += u':';
        printPart(u'R', a.row2, out);
        printPart(u'C', a.col2, out);
        break;
      case RefShape::Rows:
        printPart(u'R', a.row1, out);
        if (!(a.row2 == a.row1)) {
          *out += u':';
          printPart(u'R', a.row2, out);
        }
        break;
      case RefShape::Columns:
        printPart(u'C', a.col1, out);
        if (!(a.col2 == a.col1)) {
          *out += u':';
          printPart(u'C', a.col2, out);
        }
        break;
    }
  }
};

}  // namespace

const RefSyntax& r1c1Syntax() {
  static const R1C1Syntax syntax;
  return syntax;
}

}  // namespace xl::formula
