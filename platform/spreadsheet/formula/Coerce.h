#pragma once
// How formulas convert values between types, as the spreadsheet does:
// - to a number: a number as is, TRUE 1 and FALSE 0, an empty cell 0, a numeric text by the
//   locale's rules ("1,5" is 1.5, "15%" 0.15, "01.02.2024" a date serial); other text #VALUE!;
// - to text: a number in its 15-digit form with a decimal comma (1.5 gives "1,5"), booleans
//   "ИСТИНА"/"ЛОЖЬ", an empty cell "";
// - to a truth value: a number (0 is FALSE), a boolean, "TRUE"/"FALSE" in any case, an empty cell
//   FALSE; other text #VALUE!.
// Error values pass through each conversion unchanged: the functions return false and set *error.

#include <QString>

#include "platform/spreadsheet/Value.h"

namespace xl::formula {

bool toNumber(const Value& v, double* out, ErrorValue* error);
bool toText(const Value& v, QString* out, ErrorValue* error);
bool toBool(const Value& v, bool* out, ErrorValue* error);

// A number result: #NUM! when it is not finite; -0 becomes 0.
Value numberResult(double v);

// The comparison operators' order: an empty cell takes the other side's type (0, "", FALSE);
// numbers before texts before booleans; texts in the spreadsheet's text order, case ignored;
// numbers equal when they agree to 15 significant digits (0.1+0.2 = 0.3).
int compareForOperator(const Value& a, const Value& b);

// The longest text a cell holds.
constexpr int kMaxTextLength = 32767;

}  // namespace xl::formula
