// Second stage: tokens to the expression tree, by precedence from loosest to tightest:
//   comparison (= <> < > <= >=)  <  &  <  + -  <  * /  <  ^  <  postfix %  <  prefix - +
// so -2^2 is 4 and 2^-1 is 0,5, as in the spreadsheet; binary operators group to the left.
//
// The parser keeps its own stacks of operators and operands instead of recursing, so however
// deep a formula nests ("((((1))))", "1+1+…+1", "----1") it takes no more machine stack than a
// flat one; the length limit of formulas bounds the stacks. Functions nest at most as deep as
// the spreadsheet lets them (kMaxFunctionNesting), since each call is evaluated by recursion.

#include <QString>

#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/formula/Functions.h"
#include "platform/spreadsheet/formula/Lexer.h"
#include "platform/spreadsheet/formula/Tree.h"

namespace xl::formula {

namespace {

// How deep the spreadsheet nests function calls in one formula.
constexpr int kMaxFunctionNesting = 64;

struct OpLevel {
  const char16_t* text;
  BinaryOp op;
  int precedence;
};

// Binary operators with their precedence (higher binds tighter); prefix operators bind tighter
// than all of them, the postfix % only after the prefix ones.
constexpr OpLevel kBinary[] = {
    {u"=", BinaryOp::Eq, 1},  {u"<>", BinaryOp::Ne, 1}, {u"<", BinaryOp::Lt, 1},     {u">", BinaryOp::Gt, 1},
    {u"<=", BinaryOp::Le, 1}, {u">=", BinaryOp::Ge, 1}, {u"&", BinaryOp::Concat, 2}, {u"+", BinaryOp::Add, 3},
    {u"-", BinaryOp::Sub, 3}, {u"*", BinaryOp::Mul, 4}, {u"/", BinaryOp::Div, 4},    {u"^", BinaryOp::Pow, 5},
};

// An entry of the operator stack: a pending binary or prefix operator, or an open group (a
// parenthesis or a function call whose arguments are being read).
struct Pending {
  enum Kind { Binary, Prefix, Paren, Call } kind;
  size_t token;                 // the operator's, "(" or function token
  const OpLevel* op = nullptr;  // Binary
  size_t firstArg = 0;          // Call: where its arguments start in the argument stack
};

class Parser {
 public:
  Parser(const QString& text, std::vector<Token> tokens) : m_text(text), m_tokens(std::move(tokens)) {}

  std::shared_ptr<Formula::Node> run() {
    m_body = std::make_shared<Body>();
    m_node = std::make_shared<Formula::Node>();
    if (peek().kind == TokKind::End) fail(peek().pos, QStringLiteral("пустая формула"));
    bool operand = true;  // an operand is expected next
    for (;;) {
      if (operand) {
        operand = readOperand();
        continue;
      }
      const Token& t = peek();
      if (t.kind == TokKind::Op && t.text == u"%") {
        take();
        reduceWhile([](const Pending& p) { return p.kind == Pending::Prefix; });
        Expr e;
        e.kind = ExprKind::Percent;
        e.wsBefore = wsIndex(t.ws);
        m_values.back() = add(e, {m_values.back()});
        continue;
      }
      if (const OpLevel* op = binaryOf(t)) {
        const size_t at = take();
        reduceWhile([op](const Pending& p) {
          return p.kind == Pending::Prefix ||
                 (p.kind == Pending::Binary && p.op->precedence >= op->precedence);
        });
        m_ops.push_back({Pending::Binary, at, op});
        operand = true;
        continue;
      }
      reduceWhile([](const Pending& p) { return p.kind == Pending::Binary || p.kind == Pending::Prefix; });
      const Pending* group = m_ops.empty() ? nullptr : &m_ops.back();
      if (t.kind == TokKind::RParen && group) {
        const Token& close = m_tokens[take()];
        if (group->kind == Pending::Paren) {
          closeParen(close);
        } else {
          m_args.push_back(m_values.back());
          m_values.pop_back();
          setWsAfter(m_args.back(), close.ws);
          closeCall();
        }
        continue;
      }
      if (t.kind == TokKind::Comma && group && group->kind == Pending::Call) {
        const Token& comma = m_tokens[take()];
        m_args.push_back(m_values.back());
        m_values.pop_back();
        setWsAfter(m_args.back(), comma.ws);
        operand = true;
        continue;
      }
      // A comma outside a function's arguments is most often a decimal comma typed the way
      // numbers are written in cells ("=1,5+1"); the formula notation takes the point.
      if (t.kind == TokKind::Comma)
        fail(t.pos,
             QStringLiteral("запятая разделяет только аргументы функции; дробную часть числа в формуле "
                            "отделяет точка, как в 1.5"));
      if (!group) {
        if (t.kind != TokKind::End) fail(t.pos, QStringLiteral("лишнее после конца выражения"));
        break;
      }
      if (group->kind == Pending::Paren) fail(t.pos, QStringLiteral("ожидается «)»"));
      fail(t.pos, QStringLiteral("ожидается «,» или «)»"));
    }
    const int root = m_values.back();
    setWsAfter(root, peek().ws);
    m_body->root = root;
    m_node->body = std::move(m_body);
    m_node->settle();
    return m_node;
  }

 private:
  const Token& peek() const { return m_tokens[m_pos]; }
  size_t take() { return m_pos++; }
  [[noreturn]] void fail(int pos, const QString& why) const { syntaxError(m_text, pos, why); }

  static const OpLevel* binaryOf(const Token& t) {
    if (t.kind != TokKind::Op) return nullptr;
    for (const OpLevel& o : kBinary)
      if (t.text == QStringView(o.text)) return &o;
    return nullptr;
  }

  int addText(const QString& s) {
    m_body->texts.push_back(s);
    return static_cast<int>(m_body->texts.size()) - 1;
  }
  int wsIndex(const QString& ws) { return ws.isEmpty() ? -1 : addText(ws); }
  void setWsAfter(int expr, const QString& ws) {
    m_body->exprs[static_cast<size_t>(expr)].wsAfter = wsIndex(ws);
  }

  int add(Expr e, std::initializer_list<int> kids = {}) {
    if (kids.size() > 0) {
      e.index = static_cast<int>(m_body->children.size());
      e.argc = static_cast<std::uint16_t>(kids.size());
      m_body->children.insert(m_body->children.end(), kids);
    }
    m_body->exprs.push_back(e);
    return static_cast<int>(m_body->exprs.size()) - 1;
  }

  // Applies the pending operators on top of the stack while `applies` says so.
  template <typename Applies>
  void reduceWhile(Applies applies) {
    while (!m_ops.empty() && applies(m_ops.back())) {
      const Pending p = m_ops.back();
      m_ops.pop_back();
      const Token& t = m_tokens[p.token];
      Expr e;
      e.wsBefore = wsIndex(t.ws);
      if (p.kind == Pending::Prefix) {
        e.kind = t.text == u"-" ? ExprKind::Negate : ExprKind::Plus;
        m_values.back() = add(e, {m_values.back()});
      } else {
        e.kind = ExprKind::Binary;
        e.op = static_cast<std::uint8_t>(p.op->op);
        const int right = m_values.back();
        m_values.pop_back();
        m_values.back() = add(e, {m_values.back(), right});
      }
    }
  }

  // Reads what may stand where an operand is expected: a prefix operator, "(", a function's
  // opening (true: an operand is still expected), or a whole operand (false: an operator may
  // follow).
  bool readOperand() {
    const Token& t = peek();
    if (t.kind == TokKind::Op && (t.text == u"-" || t.text == u"+")) {
      m_ops.push_back({Pending::Prefix, take()});
      return true;
    }
    if (t.kind == TokKind::LParen) {
      m_ops.push_back({Pending::Paren, take()});
      return true;
    }
    if (t.kind == TokKind::Func) {
      int calls = 1;
      for (const Pending& p : m_ops) calls += p.kind == Pending::Call;
      if (calls > kMaxFunctionNesting) fail(t.pos, QStringLiteral("слишком глубокая вложенность функций"));
      m_ops.push_back({Pending::Call, take(), nullptr, m_args.size()});
      if (peek().kind == TokKind::RParen) {  // no arguments
        take();
        closeCall();
        return false;
      }
      return true;
    }
    // An omitted argument: "," or ")" right where an argument of a call begins.
    if ((t.kind == TokKind::Comma || t.kind == TokKind::RParen) && !m_ops.empty() &&
        m_ops.back().kind == Pending::Call) {
      Expr missing;
      missing.kind = ExprKind::Missing;
      m_values.push_back(add(missing));
      return false;
    }
    m_values.push_back(primary(m_tokens[take()]));
    return false;
  }

  void closeParen(const Token& close) {
    const Token& open = m_tokens[m_ops.back().token];
    m_ops.pop_back();
    setWsAfter(m_values.back(), close.ws);
    Expr e;
    e.kind = ExprKind::Paren;
    e.wsBefore = wsIndex(open.ws);
    m_values.back() = add(e, {m_values.back()});
  }

  // The call on top of the stack with the arguments read since it opened.
  void closeCall() {
    const Pending p = m_ops.back();
    m_ops.pop_back();
    const Token& t = m_tokens[p.token];
    Expr e;
    e.kind = ExprKind::Call;
    e.wsBefore = wsIndex(t.ws);
    std::uint8_t id = kUnknownFunction;
    const FunctionInfo* info = findFunction(t.text, &id);
    e.op = info ? id : kUnknownFunction;
    if (!info) {
      e.text = addText(t.text);
      m_body->evaluable = false;
    }
    const size_t argc = m_args.size() - p.firstArg;
    if (argc > 255) fail(t.pos, QStringLiteral("слишком много аргументов"));
    if (info && (static_cast<int>(argc) < info->minArgs || static_cast<int>(argc) > info->maxArgs))
      fail(t.pos, QStringLiteral("неверное число аргументов функции %1").arg(QLatin1String(info->name)));
    e.index = static_cast<int>(m_body->children.size());
    e.argc = static_cast<std::uint16_t>(argc);
    m_body->children.insert(m_body->children.end(), m_args.begin() + static_cast<std::ptrdiff_t>(p.firstArg),
                            m_args.end());
    m_args.resize(p.firstArg);
    m_body->exprs.push_back(e);
    m_values.push_back(static_cast<int>(m_body->exprs.size()) - 1);
  }

  int primary(const Token& t) {
    Expr e;
    e.wsBefore = wsIndex(t.ws);
    switch (t.kind) {
      case TokKind::Number:
        e.kind = ExprKind::Number;
        e.number = t.number;
        return add(e);
      case TokKind::Text:
        e.kind = ExprKind::Text;
        e.text = addText(t.text);
        return add(e);
      case TokKind::Error:
        e.kind = ExprKind::Error;
        e.op = static_cast<std::uint8_t>(t.error);
        return add(e);
      case TokKind::Ref:
        e.kind = ExprKind::Ref;
        e.index = static_cast<int>(m_node->refs.size());
        m_node->refs.push_back(t.ref);
        if (t.ref.sheet.kind == SheetRef::Kind::External) m_body->evaluable = false;
        return add(e);
      case TokKind::Table:
        e.kind = ExprKind::Table;
        e.index = static_cast<int>(m_body->tables.size());
        m_body->tables.push_back(t.table);
        return add(e);
      case TokKind::Raw:
        e.kind = ExprKind::Raw;
        e.text = addText(t.text);
        m_body->evaluable = false;
        return add(e);
      case TokKind::Name:
        return name(t, e);
      default:
        fail(t.pos, t.kind == TokKind::End ? QStringLiteral("формула не закончена")
                                           : QStringLiteral("ожидается значение"));
    }
  }

  int name(const Token& t, Expr& e) {
    const bool qualified = t.sheet.kind != SheetRef::Kind::Host;
    if (!qualified && (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
                       t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)) {
      e.kind = ExprKind::Boolean;
      e.op = t.text.size() == 4 ? 1 : 0;
      return add(e);
    }
    e.kind = ExprKind::Name;
    e.text = addText(t.text);
    if (qualified) {
      e.index = static_cast<int>(m_body->nameSheets.size());
      m_body->nameSheets.push_back(t.sheet);
    }
    m_body->evaluable = false;
    return add(e);
  }

  const QString& m_text;
  std::vector<Token> m_tokens;
  size_t m_pos = 0;
  std::vector<Pending> m_ops;  // pending operators and open groups
  std::vector<int> m_values;   // operands read, as expressions
  std::vector<int> m_args;     // arguments of the open calls, innermost last
  std::shared_ptr<Body> m_body;
  std::shared_ptr<Formula::Node> m_node;
};

}  // namespace

Formula Formula::parse(const QString& text, Notation notation, SheetId hostSheet, CellPos host,
                       const SheetDirectory& sheets) {
  checkLength(text);
  return Formula(Parser(text, tokenize(text, notation, hostSheet, host, sheets)).run());
}

}  // namespace xl::formula
