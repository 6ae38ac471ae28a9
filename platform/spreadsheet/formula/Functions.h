#pragma once
// The worksheet functions the engine evaluates, by name. Each takes its arguments lazily through
// FunctionArgs, so IF and IFERROR evaluate only the branch they give.

#include <QString>
#include <QStringView>

#include <cstdint>

#include "platform/spreadsheet/formula/Operand.h"

namespace xl::formula {

class Evaluator;

// The arguments of one call, evaluated on demand (each at most once by the functions).
class FunctionArgs {
 public:
  FunctionArgs(Evaluator& ev, int callExpr, int count) : m_ev(ev), m_call(callExpr), m_count(count) {}
  int count() const { return m_count; }
  // Argument i as evaluated: a value, a reference, or Missing (omitted, or i >= count()).
  Operand operand(int i);
  // Argument i as one value (a reference gives the value of its cell, by implicit intersection
  // for a larger area); an omitted argument is empty.
  Value value(int i);
  Evaluator& evaluator() { return m_ev; }

 private:
  Evaluator& m_ev;
  int m_call;
  int m_count;
};

using FunctionImpl = Operand (*)(FunctionArgs&);

struct FunctionInfo {
  const char* name;
  int minArgs;
  int maxArgs;
  FunctionImpl impl;
};

// The function of this name (any case); its id in *id. Null for a function the engine does not
// know.
const FunctionInfo* findFunction(QStringView name, std::uint8_t* id);
const FunctionInfo& functionInfo(std::uint8_t id);

}  // namespace xl::formula
