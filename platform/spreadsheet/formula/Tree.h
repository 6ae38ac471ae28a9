#pragma once
// The expression tree of a parsed formula, private to the engine's stages (parser, printer,
// adjuster, evaluator).
//
// A formula is two parts: the Body (expressions, texts, evaluable flag), which no structural
// edit changes and which many formulas share, and the references, which edits rewrite. So
// adjusting a formula copies a few references and never the tree.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/formula/Reference.h"

namespace xl::formula {

enum class BinaryOp : std::uint8_t { Add, Sub, Mul, Div, Pow, Concat, Eq, Ne, Lt, Gt, Le, Ge };

enum class ExprKind : std::uint8_t {
  Number,
  Text,     // `text` is the literal's content
  Boolean,  // `op` is 0 or 1
  Error,    // `op` is the ErrorValue
  Missing,  // an omitted argument: IF(a,,b)
  Ref,      // `index` is the reference (Formula::Node::refs)
  Table,    // a structured reference; `index` is it in Body::tables
  Name,     // a defined name; `text`; `index` is the sheet qualifier in Body::nameSheets or -1
  Raw,      // kept as written (array constants); `text`
  Negate,   // -x
  Plus,     // +x
  Percent,  // x%
  Paren,    // (x)
  Binary,   // `op` is the BinaryOp
  Call,     // `op` is the function (kUnknownFunction: `text` is the name as written)
};

constexpr std::uint8_t kUnknownFunction = 0xFF;

// One expression. Children of Negate, Plus, Percent, Paren, Binary and Call are listed in
// Body::children from `index` (count `argc`).
//
// Blanks and line breaks a user put between tokens are kept and printed back: `wsBefore` is the
// white space before the expression's own token (the literal, reference, name, prefix operator,
// "(" or function name; for Binary and Percent the operator), `wsAfter` the white space after
// the expression before the "," or ")" that closes it as an argument or inside parentheses, or
// before the end of the formula. Both are indexes into Body::texts, -1 for none.
struct Expr {
  ExprKind kind = ExprKind::Number;
  std::uint8_t op = 0;
  std::uint16_t argc = 0;
  int index = -1;
  int text = -1;
  int wsBefore = -1;
  int wsAfter = -1;
  double number = 0;
};

struct Body {
  std::vector<Expr> exprs;
  std::vector<int> children;
  std::vector<QString> texts;
  std::vector<SheetRef> nameSheets;
  // Structured references name tables and columns by id, which no edit changes: they live in
  // the body, shared, and only the table moves.
  std::vector<TableRef> tables;
  int root = -1;
  // False with an unknown function, a defined name, another workbook or an array constant.
  bool evaluable = true;

  const Expr& child(const Expr& e, int k) const {
    return exprs[static_cast<size_t>(children[static_cast<size_t>(e.index + k)])];
  }
  int childIndex(const Expr& e, int k) const { return children[static_cast<size_t>(e.index + k)]; }
  const QString& textOf(int i) const { return texts[static_cast<size_t>(i)]; }
};

HostRows hostRowsOf(const std::vector<RefItem>& refs);

struct Formula::Node {
  std::shared_ptr<const Body> body;
  std::vector<RefItem> refs;
  // Worked out once the references are final (settle()); a copy, made to change them, starts
  // without it.
  std::optional<HostRows> hostRows;

  Node() = default;
  Node(const Node& other) : body(other.body), refs(other.refs) {}
  Node& operator=(const Node&) = delete;

  void settle() { hostRows = hostRowsOf(refs); }
};

}  // namespace xl::formula
