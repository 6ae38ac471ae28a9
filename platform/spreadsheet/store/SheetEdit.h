#pragma once
// One structural edit of a sheet as its edit log records it: rows or columns inserted or
// deleted, across the whole sheet or within a band (a shift of part of the sheet: rows moved
// within columns bandFirst..bandLast, or columns within rows bandFirst..bandLast).
//
// Every rectangle a sheet keeps (merges, links, print areas) and every live Range handle moves
// by adjustRect(): a rectangle below an insertion moves down, one the insertion cuts grows, one
// a deletion cuts shrinks, one a deletion covers is gone. Whole rows and whole columns stay
// whole ("$A:$Z" stays "$A:$Z" whatever rows come and go).

#include <optional>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/formula/Formula.h"

namespace xl::store {

struct SheetEdit {
  formula::StructuralEdit::Kind kind = formula::StructuralEdit::InsertRows;
  int first = 1;
  int count = 1;
  int bandFirst = 1;
  int bandLast = 0;  // 0: the whole sheet's width (row edits) or height (column edits)

  bool rows() const {
    return kind == formula::StructuralEdit::InsertRows || kind == formula::StructuralEdit::DeleteRows;
  }
  bool insert() const {
    return kind == formula::StructuralEdit::InsertRows || kind == formula::StructuralEdit::InsertColumns;
  }
  bool whole() const { return bandLast == 0; }
};

std::optional<RangeRect> adjustRect(const RangeRect& r, const SheetEdit& e);
std::optional<CellPos> adjustPos(CellPos p, const SheetEdit& e);
// A row (or column) number after the edit; none when the edit deletes it.
std::optional<int> adjustIndex(int index, const SheetEdit& e);

}  // namespace xl::store
