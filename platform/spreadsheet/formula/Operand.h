#pragma once
// What an expression evaluates to before it lands in a cell: a value, a reference to cells
// (kept as a reference so SUM can walk an area and ISBLANK can see an empty cell), or an
// omitted argument.

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/Value.h"
#include "platform/spreadsheet/formula/Formula.h"

namespace xl::formula {

struct Operand {
  enum class Kind : unsigned char { Value, Range, Missing };
  Kind kind = Kind::Value;
  Value value;
  SheetId sheet = 0;  // Range: the sheet (never kHostSheet)
  RangeRect rect;     // Range: the cells

  Operand() = default;
  // Out of line: inlined, GCC's optimizer warns that the moved-from variant "may be used
  // uninitialized" in every function that returns Value(true) as an Operand.
  Operand(Value v);
  Operand(ErrorValue e);
  static Operand range(SheetId sheet, RangeRect rect) {
    Operand o;
    o.kind = Kind::Range;
    o.sheet = sheet;
    o.rect = rect;
    return o;
  }
  static Operand missing() {
    Operand o;
    o.kind = Kind::Missing;
    return o;
  }
  bool isRange() const { return kind == Kind::Range; }
  bool isMissing() const { return kind == Kind::Missing; }
  bool isError() const { return kind == Kind::Value && value.isError(); }
};

}  // namespace xl::formula
