#pragma once
// The worksheet functions, grouped by file: logic, math, text. Internal to Functions.cpp's
// table; each follows the spreadsheet's rules for omitted arguments, references and errors.

#include "platform/spreadsheet/formula/Evaluator.h"
#include "platform/spreadsheet/formula/Functions.h"

namespace xl::formula::fn {

// Logic (FunctionsLogic.cpp)
Operand If(FunctionArgs& a);
Operand IfError(FunctionArgs& a);
Operand And(FunctionArgs& a);
Operand Or(FunctionArgs& a);
Operand Not(FunctionArgs& a);
Operand True(FunctionArgs& a);
Operand False(FunctionArgs& a);
Operand IsBlank(FunctionArgs& a);
Operand IsNumber(FunctionArgs& a);
Operand IsError(FunctionArgs& a);

// Math (FunctionsMath.cpp)
Operand Sum(FunctionArgs& a);
Operand Max(FunctionArgs& a);
Operand Min(FunctionArgs& a);
Operand Count(FunctionArgs& a);
Operand CountA(FunctionArgs& a);
Operand Round(FunctionArgs& a);
Operand Int(FunctionArgs& a);
Operand Abs(FunctionArgs& a);
Operand Row(FunctionArgs& a);
Operand Column(FunctionArgs& a);

// Text (FunctionsText.cpp)
Operand Concatenate(FunctionArgs& a);
Operand Upper(FunctionArgs& a);
Operand Lower(FunctionArgs& a);
Operand Left(FunctionArgs& a);
Operand Right(FunctionArgs& a);
Operand Mid(FunctionArgs& a);
Operand Find(FunctionArgs& a);
Operand Search(FunctionArgs& a);
Operand Len(FunctionArgs& a);
Operand Trim(FunctionArgs& a);
Operand ValueOf(FunctionArgs& a);
Operand Text(FunctionArgs& a);

}  // namespace xl::formula::fn
