/*
 * Gives the formula engine a workbook held in memory, so tests can parse, evaluate, edit and print
 * formulas. FakeBook is both the directory that turns sheet names into ids and the context that
 * evaluation reads cells from. Setting a cell parses its text against the book itself; reading it
 * evaluates the formula, which may come back through cellValue for other cells. Results are not
 * cached, so a changed cell shows in the next read.
 */
#pragma once
// A workbook in miniature for the formula engine's tests: named sheets and cells holding values
// or formulas, evaluated on read with a cycle guard, as the store does. Blocks of cells are set
// from nested lists so the grid shows in the test:
//
//   book.set(list, "A1", {{1, 2},
//                         {"x", "=A1+B1"}});

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/formula/RefSyntax.h"
#include "testsupport/QStringPrinting.h"

namespace xl::formula::testing {

// One cell of a block: a number, a text (a formula when it starts with "="), a boolean, an
// error value, or nothing (Empty{}).
struct Empty {};
struct In {
  Value value;
  QString formula;
  In(Empty) {}
  In(double d) : value(d) {}
  In(int i) : value(i) {}
  In(bool b) : value(b) {}
  In(ErrorValue e) : value(e) {}
  // Without this overload a string literal would turn into a bool, because the built-in pointer
  // conversion wins over the one that builds a QString.
  In(const char* s) : In(QString::fromUtf8(s)) {}
  In(const QString& s) {
    if (s.startsWith(u'=')) {
      formula = s;
    } else {
      value = Value(s);
    }
  }
};

class FakeBook : public SheetDirectory, public EvalContext {
 public:
  SheetId addSheet(const QString& name) {
    m_names.push_back(name);
    return static_cast<SheetId>(m_names.size()) - 1;
  }
  void rename(SheetId id, const QString& name) { m_names[static_cast<size_t>(id)] = name; }
  // The sheet goes: its cells, and every reference to it becomes #REF!.
  void deleteSheet(SheetId id) {
    // The slot stays and only its name is emptied, so the ids of later sheets do not shift and
    // findSheet can skip it.
    m_names[static_cast<size_t>(id)].clear();
    m_cells.erase(id);
    for (auto& [sheet, cells] : m_cells)
      for (auto& [pos, cell] : cells) cell.formula = cell.formula.withoutSheet(id);
  }

  std::optional<SheetId> findSheet(const QString& name) const override {
    for (size_t i = 0; i < m_names.size(); ++i)
      if (!m_names[i].isEmpty() && m_names[i].compare(name, Qt::CaseInsensitive) == 0)
        return static_cast<SheetId>(i);
    return std::nullopt;
  }
  QString sheetName(SheetId id) const override {
    return id >= 0 && static_cast<size_t>(id) < m_names.size() ? m_names[static_cast<size_t>(id)] : QString();
  }

  void set(SheetId sheet, int row, int col, const In& in, Notation notation = Notation::Auto) {
    Cell c;
    c.value = in.value;
    if (!in.formula.isEmpty())
      c.formula = Formula::parse(in.formula, notation, sheet, CellPos{row, col}, *this);
    if (c.formula.isNull() && c.value.isEmpty()) {
      // An empty cell is removed, not stored, so it cannot widen contentRect. The sheet's own map
      // may stay behind with nothing in it.
      m_cells[sheet].erase({row, col});
    } else {
      m_cells[sheet][{row, col}] = c;
    }
  }
  void set(SheetId sheet, const QString& topLeft, std::initializer_list<std::initializer_list<In>> rows) {
    const CellPos p = cellAt(topLeft);
    int r = p.row;
    for (const auto& row : rows) {
      int c = p.col;
      for (const In& in : row) set(sheet, r, c++, in);
      ++r;
    }
  }

  Value value(SheetId sheet, const QString& a1) {
    const CellPos p = cellAt(a1);
    return cellValue(sheet, p.row, p.col);
  }
  QString formulaA1(SheetId sheet, const QString& a1) const { return printed(sheet, a1, true); }
  QString formulaR1C1(SheetId sheet, const QString& a1) const { return printed(sheet, a1, false); }

  Value cellValue(SheetId sheet, int row, int col) override {
    ++reads;
    const auto s = m_cells.find(sheet);
    if (s == m_cells.end()) return Value();
    const auto it = s->second.find({row, col});
    if (it == s->second.end()) return Value();
    const Cell& cell = it->second;
    if (cell.formula.isNull()) return cell.value;
    const Key key{sheet, row, col};
    // With A1 as =B1 and B1 as =A1, reading A1 enters both keys, then meets A1 again and ends here
    // instead of recursing forever.
    if (m_computing.count(key)) return Value(ErrorValue::Ref);  // circular reference
    m_computing.insert(key);
    const Value v = cell.formula.evaluate(*this, sheet, CellPos{row, col});
    // Once the key is gone the same cell can be read again, so =A1+A1 with a formula in A1 is no
    // cycle.
    m_computing.erase(key);
    return v;
  }
  std::optional<RangeRect> contentRect(SheetId sheet) override {
    const auto s = m_cells.find(sheet);
    if (s == m_cells.end() || s->second.empty()) return std::nullopt;
    // Starts inside out, so the first cell sets all four sides: a lone cell in row 3, column 2
    // gives top 3, left 2, bottom 3, right 2.
    RangeRect r{kMaxRows, kMaxColumns, 1, 1};
    for (const auto& [pos, cell] : s->second) {
      r.top = std::min(r.top, pos.first);
      r.bottom = std::max(r.bottom, pos.first);
      r.left = std::min(r.left, pos.second);
      r.right = std::max(r.right, pos.second);
    }
    return r;
  }
  const SheetDirectory& sheets() const override { return *this; }

  // Moves the cells of the edited sheet and adjusts every formula of the book, as the store does.
  void apply(const StructuralEdit& edit) {
    for (auto& [sheet, cells] : m_cells) {
      // Built apart from the old map, since a cell moved in place could land on a neighbour that
      // has not moved yet.
      std::map<std::pair<int, int>, Cell> moved;
      for (const auto& [pos, cell] : cells) {
        const CellPos before{pos.first, pos.second};
        Cell c = cell;
        // Cells on other sheets stay put, but their formulas may point into the edited one. The
        // position passed is the one before the edit.
        c.formula = cell.formula.adjusted(edit, sheet, before);
        CellPos after = before;
        if (sheet == edit.sheet) {
          const auto p = edit.apply(before);
          if (!p) continue;
          after = *p;
        }
        moved[{after.row, after.col}] = c;
      }
      cells = std::move(moved);
    }
  }

  static CellPos cellAt(const QString& a1) {
    Endpoint e;
    // The base of 1 here and in resolve cancel out, so B3 and $B$3 both give row 3, column 2.
    a1Syntax().readEndpoint(a1, CellPos{1, 1}, &e);
    return CellPos{e.row.resolve(1), e.col.resolve(1)};
  }

  // Counts calls to cellValue, nested ones and those for empty cells included.
  int reads = 0;

 private:
  struct Cell {
    Value value;
    Formula formula;
  };
  using Key = std::tuple<SheetId, int, int>;

  QString printed(SheetId sheet, const QString& a1, bool a1Notation) const {
    const CellPos p = cellAt(a1);
    const auto s = m_cells.find(sheet);
    if (s == m_cells.end()) return QString();
    const auto it = s->second.find({p.row, p.col});
    if (it == s->second.end() || it->second.formula.isNull()) return QString();
    return a1Notation ? it->second.formula.toA1(sheet, p, *this) : it->second.formula.toR1C1(sheet, p, *this);
  }

  std::vector<QString> m_names;
  std::map<SheetId, std::map<std::pair<int, int>, Cell>> m_cells;
  std::set<Key> m_computing;
};

}  // namespace xl::formula::testing

QT_BEGIN_NAMESPACE
QT_END_NAMESPACE
