#include "documents/FormedSheets.h"

#include <QCoreApplication>

#include <cmath>

#include "documents/Ostrim.h"

using namespace Qt::StringLiterals;

namespace formed {

void Yield() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

QString RowsA1(int first, int last) { return QString::number(first) + u':' + QString::number(last); }

bool ContentBelow(const xl::Worksheet& ws, int r) {
  // Runs of the rows of an A4 sheet's content and more: most documents end within the first.
  constexpr int kRun = 59;
  const xl::Range used = ws.usedRange();
  const int last = used.row() + used.rowsCount() - 1;
  for (int top = r + 1; top <= std::max(last, r + kRun); top += kRun) {
    const int bottom = top + kRun - 1;
    if (!ws.rows(RowsA1(top, bottom)).text().value_or(u"mixed"_s).isEmpty()) return true;
    if (bottom >= last) break;
  }
  return false;
}

void FormatsBelowSheetsCleared(const xl::Worksheet& ws) {
  const xl::Range used = ws.usedRange();
  const int last = used.row() + used.rowsCount() - 1;
  int row = last;
  while (row > 1 && ws.rows(row).text().value_or(u"mixed"_s).isEmpty()) --row;
  if (row < last) ws.rows(RowsA1(row + 1, last)).clearFormats();
}

void ZerosShowNothing(const xl::Worksheet& ws, int lastColumn) {
  const xl::Range used = ws.usedRange();
  const int last = used.row() + used.rowsCount() - 1;
  for (int r = 1; r <= last; ++r) {
    const double height = ws.rows(r).rowHeight();
    const bool content = std::abs(height - clsOstrim::kContentRowHeight) <= 0.4;
    for (int c = 1; c <= (content ? 2 : lastColumn); ++c) {
      const xl::Range cell = ws.cells(r, c);
      if (!cell.hasFormula()) continue;
      const QString format = cell.numberFormat();
      if (format.contains(u';') || format == u"@"_s) continue;
      cell.setNumberFormat(format + u";-"_s + format + u";;@"_s);
    }
  }
}

void AllLines(const xl::Range& range, qint32 weight) {
  const xl::Borders b = range.borders();
  b.setLineStyle(xl::XlLineStyle::Continuous);
  b.setWeight(static_cast<xl::XlBorderWeight>(weight));
}

void InnerHorizontal(const xl::Range& range, qint32 weight) {
  range.borders(xl::XlBordersIndex::InsideHorizontal).setWeight(static_cast<xl::XlBorderWeight>(weight));
}

void NoLine(const xl::Range& range, xl::XlBordersIndex index) {
  range.borders(index).setLineStyle(xl::XlLineStyle::None);
}

namespace {

qint32 WeightOr(const QString& code, xl::XlBorderWeight fallback) {
  const qint32 w = clsOstrim::LineWeightByCode(code);
  return w != 0 ? w : static_cast<qint32>(fallback);
}

}  // namespace

qint32 InnerWeight(const QString& code) { return WeightOr(code, xl::XlBorderWeight::Thin); }
qint32 OuterWeight(const QString& code) { return WeightOr(code, xl::XlBorderWeight::Medium); }

void MergeGroups(const xl::Worksheet& ws, const std::vector<const char16_t*>& groups, int row) {
  const QString r = QString::number(row);
  for (const char16_t* group : groups) {
    const QString g = QString::fromUtf16(group);
    const qsizetype colon = g.indexOf(u':');
    ws.range(g.left(colon) + r + u':' + g.mid(colon + 1) + r).merge();
  }
}

}  // namespace formed
