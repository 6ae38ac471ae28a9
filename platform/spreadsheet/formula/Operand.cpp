#include "platform/spreadsheet/formula/Operand.h"

namespace xl::formula {

Operand::Operand(Value v) : value(std::move(v)) {}
Operand::Operand(ErrorValue e) : value(e) {}

}  // namespace xl::formula
