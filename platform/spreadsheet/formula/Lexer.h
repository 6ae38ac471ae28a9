#pragma once
// First stage: formula text to tokens. References are read here, through the reference syntax
// of the notation (A1, R1C1 or Auto per token), and sheet names are looked up in the directory,
// so the parser sees whole references.

#include <QString>

#include <vector>

#include "platform/spreadsheet/formula/Reference.h"

namespace xl::formula {

enum class TokKind { Number, Text, Error, Ref, Table, Name, Func, Op, LParen, RParen, Comma, Raw, End };

struct Token {
  TokKind kind = TokKind::End;
  int pos = 0;        // where the token starts in the formula text
  QString ws;         // blanks and line breaks before the token
  QString text;       // Text: content; Name, Func: the name; Op: the operator; Raw: as written
  double number = 0;  // Number
  ErrorValue error = ErrorValue::Value;  // Error
  RefItem ref;                           // Ref
  TableRef table;                        // Table
  SheetRef sheet;                        // Name: its sheet qualifier (Kind::Host for none)
};

// Splits `text` (the formula with its leading "=") into tokens ending with TokKind::End; a
// formula of `hostSheet` at `host`. A table's name followed by "[" is a structured reference
// (TableRefs.h), and so is a table's name alone (its data rows); a "[" that begins no other
// workbook's name is one to the table holding the host. Throws platform::Error for a text that is
// no formula, also for a structured reference to a table or column the workbook does not have.
std::vector<Token> tokenize(const QString& text, Notation notation, SheetId hostSheet, CellPos host,
                            const SheetDirectory& sheets);

// Throws the platform::Error of a formula the engine cannot read.
[[noreturn]] void syntaxError(const QString& formula, int pos, const QString& why);
// Throws the platform::Error of a formula longer than the spreadsheet takes.
void checkLength(const QString& formula);

}  // namespace xl::formula
