// The sections "Комплексы", "Сборочные единицы" and "Детали" of a specification in the order of
// their designations: numbers inside a designation compare by value (the numeric sort form of the
// helper object), the organisation's own designations first or last by the setting. An item
// moves with its continuation rows; items with equal keys keep their order.
//
// A block is rewritten column by column: each item keeps its own cell on its first row, and the
// filled cells of its continuation rows follow right below it, so empty rows between items move
// to the end of the block. Values keep their types (numbers stay numbers); texts lose the blanks
// at their ends and go back literally, never as formulas and never as numbers; a formula typed
// into a cell moves with its item as written. Formats, heights and links stay with the sheet rows.

#include <algorithm>
#include <numeric>
#include <vector>

#include "documents/ExcelOptimize.h"
#include "documents/Ostrim.h"
#include "frame/ActivityLog.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/Settings.h"
#include "frame/SortTables.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/Application.h"
#include "specification/ActiveWorksheet.h"
#include "specification/SheetCells.h"
#include "specification/SheetMarks.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;
using namespace spec_cells;

namespace {

constexpr qint32 kColOboz = 4;  // designation, data-entry layout
constexpr qint32 kColNaim = 5;  // name and section headings

const QString kSorted[] = {u"Комплексы"_s, u"Сборочные единицы"_s, u"Детали"_s};

bool IsSortedSection(const QString& text) {
  return std::find(std::begin(kSorted), std::end(kSorted), text) != std::end(kSorted);
}

bool IsHeading(const xl::Worksheet& ws, qint32 r) {
  return !CellText(ws, r, kColNaim).isEmpty() && Underlined(ws, r, kColNaim);
}

// A value with the blanks at the ends of a text taken off; other types as they are.
xl::Value Trimmed(const xl::Value& v) { return v.isText() ? xl::Value(vb::Trim(v.text())) : v; }

bool Filled(const xl::Value& v) { return !v.isEmpty() && !(v.isText() && v.text().isEmpty()); }

// The prefix that puts the organisation's own designations first ("!") or after the others that
// hold a number ("яяяя"); none without a code or with "0".
QString SortPrefix(const QString& sMainFirmCode, const QString& sObozSortBy) {
  if (sMainFirmCode.isEmpty()) return QString();
  if (sObozSortBy == u"0"_s) return QString();
  if (sObozSortBy == u"1"_s) return u"яяяя"_s;
  return u"!"_s;
}

// A cell of an item: its value, and its formula when it holds one.
struct Cell {
  xl::Value value;
  QString formula;
};

// One item of a block: the cells of each column, its own first, then the filled cells of its
// continuation rows.
struct Item {
  QString oboz;  // trimmed
  QString key;
  std::vector<std::vector<Cell>> columns;
  qsizetype height() const {
    qsizetype h = 1;
    for (const auto& c : columns) h = std::max<qsizetype>(h, qsizetype(c.size()));
    return h;
  }
};

}  // namespace

bool clsSpecification::SortByObozInSect(const xl::Range& block, const QString& sMainFirmCode,
                                        const QString& sObozSortBy) const {
  return Commun::GuardWith([](const QString& d) { ReportFailure(u"SortByObozInSect"_s, d); }, false,
                           [&] {
                             const QString prefix = SortPrefix(sMainFirmCode, sObozSortBy);
                             const platform::Array2D<xl::Value> v = block.values();
                             const qsizetype R = v.rows(), C = v.cols();
                             if (R < 1 || C < kColOboz) return false;

                             const auto cell = [&](qsizetype r, qsizetype c) {
                               Cell one{Trimmed(v(r, c)), QString()};
                               const xl::Range at = block.cells(qint32(r), qint32(c));
                               if (at.hasFormula()) one.formula = at.formula();
                               return one;
                             };
                             std::vector<Item> items;
                             std::vector<QString> asRead;  // each item's designation as the sheet holds it
                             for (qsizetype r = 1; r <= R; ++r) {
                               const xl::Value oboz = Trimmed(v(r, kColOboz));
                               const bool itemRow = Filled(oboz) || items.empty();
                               if (itemRow) {
                                 Item it;
                                 it.oboz = ValueText(oboz);
                                 it.columns.resize(size_t(C));
                                 for (qsizetype c = 1; c <= C; ++c)
                                   it.columns[size_t(c - 1)].push_back(cell(r, c));
                                 items.push_back(std::move(it));
                                 asRead.push_back(ValueText(v(r, kColOboz)));
                                 continue;
                               }
                               for (qsizetype c = 1; c <= C; ++c) {
                                 Cell one = cell(r, c);
                                 if (Filled(one.value))
                                   items.back().columns[size_t(c - 1)].push_back(std::move(one));
                               }
                             }

                             clsFunc func;
                             for (Item& it : items) {
                               const bool own = !prefix.isEmpty() && it.oboz.startsWith(sMainFirmCode);
                               it.key = func.StringForNumericSort(own ? prefix + it.oboz : it.oboz);
                             }
                             std::vector<size_t> order(items.size());
                             std::iota(order.begin(), order.end(), size_t(0));
                             std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                               return frame::sorting::codeUnitLess(items[a].key, items[b].key);
                             });

                             // In order already, with every designation as it stands: the block stays
                             // untouched.
                             bool moved = false;
                             for (size_t k = 0; k < order.size() && !moved; ++k)
                               moved = asRead[k] != items[order[k]].oboz;
                             if (!moved) return false;

                             platform::Array2D<xl::Value> out(R, C);
                             std::vector<std::pair<xl::Range, QString>> formulas, texts;
                             qsizetype at = 1;
                             for (const size_t k : order) {
                               const Item& it = items[k];
                               for (qsizetype c = 1; c <= C; ++c) {
                                 const auto& parts = it.columns[size_t(c - 1)];
                                 for (size_t j = 0; j < parts.size(); ++j) {
                                   const qsizetype r = at + qsizetype(j);
                                   out(r, c) = parts[j].value;
                                   const xl::Range cell = block.cells(qint32(r), qint32(c));
                                   if (!parts[j].formula.isEmpty())
                                     formulas.emplace_back(cell, parts[j].formula);
                                   else if (parts[j].value.isText())
                                     texts.emplace_back(cell, parts[j].value.text());
                                 }
                               }
                               at += it.height();
                             }
                             block.setValuesLiteral(out);
                             for (const auto& [where, formula] : formulas) where.setFormula(formula);
                             // A text of digits in a cell not formatted as text went back as a
                             // number: it is written again as text, the cell keeping its format.
                             for (const auto& [where, text] : texts)
                               if (!where.value().isText()) {
                                 const QString format = where.numberFormat();
                                 where.setNumberFormat(u"@"_s);
                                 where.setValueLiteral(text);
                                 where.setNumberFormat(format);
                               }
                             return true;
                           });
}

bool clsSpecification::SortByOboz(std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                                  const QString& sMainFirmCode, const QString& sObozSortBy) const {
  bool result = false;
  Commun::GuardWith([](const QString& d) { ReportFailure(u"SortByOboz"_s, d); }, false,
                    [&] {
                      const xl::Worksheet ws = spec_sheet::Taken(oWorksheet);
                      qint32 state = oOstrim.StateOfDocument(ws);
                      if (state == oOstrim.SPA_FORM() || state == oOstrim.SPB_FORM()) {
                        // The worksheet being sorted goes back to its data-entry layout, with fresh marks.
                        bool noChange = false, carry = false;
                        qint32 pages = 0;
                        oOstrim.Disband(ApplicationOf(ws), oWorksheet, frame::settings.ExcelFontName,
                                        frame::settings.FontItalic, noChange, carry, pages,
                                        frame::settings.TypesDocsMad, true);
                        state = oOstrim.StateOfDocument(ws);
                      }
                      if (state != oOstrim.SPA_EDIT() && state != oOstrim.SPB_EDIT()) return false;

                      ExcelOptimizeScope bulk(ApplicationOf(ws));
                      spec_marks::Remove(oOstrim, ws);
                      const qint32 N = LastRow(ws);
                      const xl::Range used = ws.usedRange();
                      const qint32 M = used.column() + used.columnsCount() - 1;

                      for (qint32 i = 2; i <= N; ++i) {
                        if (!IsSortedSection(CellText(ws, i, kColNaim))) continue;
                        qint32 first = 0;
                        qint32 r = i + 1;
                        for (; r <= N; ++r) {
                          if (IsHeading(ws, r)) break;
                          if (!CellText(ws, r, kColOboz).isEmpty()) {
                            first = r;
                            break;
                          }
                        }
                        if (r > N) break;
                        if (first == 0) {
                          i = r - 1;  // an empty section: the scan goes on at the next heading itself
                          continue;
                        }
                        qint32 end = N;
                        for (qint32 h = first + 1; h <= N; ++h)
                          if (IsHeading(ws, h)) {
                            end = h - 1;
                            break;
                          }
                        while (end > first && RowEmpty(ws, end)) --end;
                        if (end - first + 1 >= 2) {
                          const xl::Range block =
                              ws.range(ws.cells(first, 1), ws.cells(end, std::max(M, kColNaim)));
                          if (SortByObozInSect(block, sMainFirmCode, sObozSortBy)) result = true;
                        }
                      }

                      spec_marks::Redraw(oOstrim, ws, false);
                      bulk.end();
                      Commun::WriteLog(u"отсортированы обозначения в разделах "_s + ws.name());
                      return true;
                    });
  return result;
}
