// A1 notation: $-marked absolute parts, column letters A to XFD, rows 1 to 1048576; lone rows
// and columns only inside a range ("5:7", "F:O").

#include "platform/spreadsheet/formula/RefSyntax.h"

namespace xl::formula {

namespace {

bool isAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

class A1Syntax final : public RefSyntax {
 public:
  int readEndpoint(QStringView t, CellPos host, Endpoint* out) const override {
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool firstAbs = false;
    if (i < n && t.at(i) == u'$') {
      firstAbs = true;
      ++i;
    }
    const qsizetype lettersAt = i;
    while (i < n && isAsciiLetter(t.at(i))) ++i;
    const qsizetype letters = i - lettersAt;
    if (letters > 3) return 0;
    bool rowAbs = letters == 0 && firstAbs;
    if (letters > 0 && i < n && t.at(i) == u'$') {
      rowAbs = true;
      ++i;
    }
    const qsizetype digitsAt = i;
    long long row = 0;
    while (i < n && isAsciiDigit(t.at(i)) && i - digitsAt < 8) row = row * 10 + (t.at(i++).unicode() - u'0');
    const qsizetype digits = i - digitsAt;
    if (digits > 0 && (row < 1 || row > kMaxRows)) return 0;
    int col = 0;
    if (letters > 0) {
      col = columnNumber(t.mid(lettersAt, letters));
      if (col == 0) return 0;
    }
    if (letters > 0 && digits > 0) {
      out->kind = Endpoint::Kind::Cell;
      out->col = RefCoord::at(col, host.col, firstAbs);
      out->row = RefCoord::at(static_cast<int>(row), host.row, rowAbs);
    } else if (letters > 0) {
      if (rowAbs) return 0;  // "$A$" is nothing
      out->kind = Endpoint::Kind::Column;
      out->col = RefCoord::at(col, host.col, firstAbs);
      out->row = RefCoord{};
    } else if (digits > 0) {
      out->kind = Endpoint::Kind::Row;
      out->row = RefCoord::at(static_cast<int>(row), host.row, rowAbs);
      out->col = RefCoord{};
    } else {
      return 0;
    }
    return static_cast<int>(i);
  }

  bool loneLinesAllowed() const override { return false; }

  void printAddress(const Address& a, CellPos host, QString* out) const override {
    RangeRect r;
    if (!resolveAddress(a, host, &r)) {
      *out += QStringLiteral("#REF!");
      return;
    }
    auto col = [out](int c, bool abs) {
      if (abs) *out += u'$';
      *out += columnLetters(c);
    };
    auto row = [out](int r, bool abs) {
      if (abs) *out += u'$';
      *out += QString::number(r);
    };
    switch (a.shape) {
      case RefShape::Cell:
        col(r.left, a.col1.absolute);
        row(r.top, a.row1.absolute);
        break;
      case RefShape::Area:
        col(a.col1.resolve(host.col), a.col1.absolute);
        row(a.row1.resolve(host.row), a.row1.absolute);
        *out += u':';
        col(a.col2.resolve(host.col), a.col2.absolute);
        row(a.row2.resolve(host.row), a.row2.absolute);
        break;
      case RefShape::Rows:
        row(a.row1.resolve(host.row), a.row1.absolute);
        *out += u':';
        row(a.row2.resolve(host.row), a.row2.absolute);
        break;
      case RefShape::Columns:
        col(a.col1.resolve(host.col), a.col1.absolute);
        *out += u':';
        col(a.col2.resolve(host.col), a.col2.absolute);
        break;
    }
  }
};

}  // namespace

const RefSyntax& a1Syntax() {
  static const A1Syntax syntax;
  return syntax;
}

}  // namespace xl::formula
