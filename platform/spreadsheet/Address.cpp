#include "platform/spreadsheet/Address.h"

#include <QStringList>

#include "platform/core/Error.h"
#include "platform/spreadsheet/formula/RefSyntax.h"

namespace xl {

QString columnLetters(int column) {
  QString s;
  while (column > 0) {
    const int rem = (column - 1) % 26;
    s.prepend(QChar(u'A' + rem));
    column = (column - 1) / 26;
  }
  return s;
}

int columnNumber(const QString& letters) {
  if (letters.isEmpty() || letters.size() > 3) return 0;
  int n = 0;
  for (QChar ch : letters) {
    const char16_t c = ch.toUpper().unicode();
    if (c < u'A' || c > u'Z') return 0;
    n = n * 26 + (c - u'A' + 1);
  }
  return n <= kMaxColumns ? n : 0;
}

bool isWholeRows(const RangeRect& r) { return r.left == 1 && r.right == kMaxColumns; }
bool isWholeColumns(const RangeRect& r) { return r.top == 1 && r.bottom == kMaxRows; }
RangeRect wholeRows(int first, int last) { return {first, 1, last, kMaxColumns}; }
RangeRect wholeColumns(int first, int last) { return {1, first, kMaxRows, last}; }
RangeRect wholeSheet() { return {1, 1, kMaxRows, kMaxColumns}; }

namespace {

// One end of a rectangle: a cell ("$A$1"), a row ("24") or a column ("F").
struct End {
  int row = 0;  // 0 when not given
  int col = 0;
};

bool parseEnd(const QString& text, End* end) {
  int i = 0;
  const int n = text.size();
  if (i < n && text[i] == u'$') ++i;
  const int letters = i;
  while (i < n && text[i].isLetter() && text[i].unicode() < 128) ++i;
  QString colText = text.mid(letters, i - letters);
  if (!colText.isEmpty()) {
    end->col = columnNumber(colText);
    if (end->col == 0) return false;
  }
  if (i < n && text[i] == u'$' && !colText.isEmpty()) ++i;
  const int digits = i;
  while (i < n && text[i].isDigit()) ++i;
  if (i != n) return false;
  const QString rowText = text.mid(digits, i - digits);
  if (!rowText.isEmpty()) {
    bool ok = false;
    const qlonglong row = rowText.toLongLong(&ok);
    if (!ok || row < 1 || row > kMaxRows) return false;
    end->row = static_cast<int>(row);
  }
  return end->row != 0 || end->col != 0;
}

std::optional<RangeRect> parseArea(const QString& raw) {
  const QString text = raw.trimmed();
  if (text.isEmpty()) return std::nullopt;
  const qsizetype colon = text.indexOf(u':');
  End a, b;
  if (colon < 0) {
    if (!parseEnd(text, &a) || a.row == 0 || a.col == 0) return std::nullopt;
    return RangeRect{a.row, a.col, a.row, a.col};
  }
  if (!parseEnd(text.left(colon), &a) || !parseEnd(text.mid(colon + 1), &b)) return std::nullopt;
  RangeRect r;
  if (a.row && a.col && b.row && b.col) {
    r = {a.row, a.col, b.row, b.col};
  } else if (!a.col && !b.col && a.row && b.row) {
    r = wholeRows(a.row, b.row);
  } else if (!a.row && !b.row && a.col && b.col) {
    r = wholeColumns(a.col, b.col);
  } else {
    return std::nullopt;
  }
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  if (r.left > r.right) std::swap(r.left, r.right);
  return r;
}

QString rowText(int row, bool absolute) {
  return (absolute ? QStringLiteral("$") : QString()) + QString::number(row);
}
QString colText(int col, bool absolute) {
  return (absolute ? QStringLiteral("$") : QString()) + columnLetters(col);
}

}  // namespace

std::optional<std::vector<RangeRect>> tryParseA1Areas(const QString& text) {
  std::vector<RangeRect> areas;
  for (const QString& part : text.split(u',')) {
    auto area = parseArea(part);
    if (!area) return std::nullopt;
    areas.push_back(*area);
  }
  if (areas.empty()) return std::nullopt;
  return areas;
}

std::vector<RangeRect> parseA1Areas(const QString& text) {
  auto areas = tryParseA1Areas(text);
  if (!areas) throw platform::Error(QStringLiteral("Недопустимый адрес диапазона: \"%1\"").arg(text), 1004);
  return *areas;
}

std::optional<QualifiedAreas> tryParseQualifiedA1(const QString& raw) {
  const QString text = raw.trimmed();
  QualifiedAreas out;
  QString rest = text;
  if (text.startsWith(u'\'')) {
    // 'It''s a sheet'!A1: a doubled apostrophe stands for one.
    int i = 1;
    QString name;
    for (; i < text.size(); ++i) {
      if (text[i] == u'\'') {
        if (i + 1 < text.size() && text[i + 1] == u'\'') {
          name += u'\'';
          ++i;
          continue;
        }
        break;
      }
      name += text[i];
    }
    if (i >= text.size() || i + 1 >= text.size() || text[i + 1] != u'!') return std::nullopt;
    out.sheet = name;
    rest = text.mid(i + 2);
  } else {
    const qsizetype bang = text.lastIndexOf(u'!');
    if (bang >= 0) {
      out.sheet = text.left(bang);
      rest = text.mid(bang + 1);
      if (out.sheet.isEmpty()) return std::nullopt;
    }
  }
  auto areas = tryParseA1Areas(rest);
  if (!areas) return std::nullopt;
  out.areas = std::move(*areas);
  return out;
}

QString formatA1(const RangeRect& r, bool rowAbsolute, bool columnAbsolute) {
  if (isWholeColumns(r) && !isWholeRows(r))
    return colText(r.left, columnAbsolute) + u':' + colText(r.right, columnAbsolute);
  if (isWholeRows(r)) return rowText(r.top, rowAbsolute) + u':' + rowText(r.bottom, rowAbsolute);
  const QString first = colText(r.left, columnAbsolute) + rowText(r.top, rowAbsolute);
  if (r.top == r.bottom && r.left == r.right) return first;
  return first + u':' + colText(r.right, columnAbsolute) + rowText(r.bottom, rowAbsolute);
}

QString formatA1Areas(const std::vector<RangeRect>& areas, bool rowAbsolute, bool columnAbsolute) {
  QStringList parts;
  for (const auto& a : areas) parts << formatA1(a, rowAbsolute, columnAbsolute);
  return parts.join(u',');
}

QString formatR1C1(const RangeRect& r) {
  if (isWholeColumns(r) && !isWholeRows(r)) return QStringLiteral("C%1:C%2").arg(r.left).arg(r.right);
  if (isWholeRows(r)) return QStringLiteral("R%1:R%2").arg(r.top).arg(r.bottom);
  const QString first = QStringLiteral("R%1C%2").arg(r.top).arg(r.left);
  if (r.top == r.bottom && r.left == r.right) return first;
  return first + QStringLiteral(":R%1C%2").arg(r.bottom).arg(r.right);
}

QString quoteSheetName(const QString& name) { return formula::quotedSheetName(name); }

}  // namespace xl
