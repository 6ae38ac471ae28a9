// Second stage: tokens to the expression tree, by precedence from loosest to tightest:
//   comparison (= <> < > <= >=)  <  &  <  + -  <  * /  <  ^  <  postfix %  <  prefix - +
// so -2^2 is 4 and 2^-1 is 0,5, as in the spreadsheet; binary operators group to the left.

#include <QString>

#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/formula/Functions.h"
#include "platform/spreadsheet/formula/Lexer.h"
#include "platform/spreadsheet/formula/Tree.h"

namespace xl::formula {

namespace {

constexpr int kMaxDepth = 200;

struct OpLevel {
  const char16_t* text;
  BinaryOp op;
};

class Parser {
 public:
  Parser(const QString& text, std::vector<Token> tokens) : m_text(text), m_tokens(std::move(tokens)) {}

  std::shared_ptr<Formula::Node> run() {
    m_body = std::make_shared<Body>();
    m_node = std::make_shared<Formula::Node>();
    if (peek().kind == TokKind::End) fail(peek().pos, QStringLiteral("пустая формула"));
    const int root = comparison();
    if (peek().kind != TokKind::End) fail(peek().pos, QStringLiteral("лишнее после конца выражения"));
    setWsAfter(root, peek().ws);
    m_body->root = root;
    m_node->body = std::move(m_body);
    return m_node;
  }

 private:
  const Token& peek() const { return m_tokens[m_pos]; }
  const Token& take() { return m_tokens[m_pos++]; }
  bool isOp(const char16_t* text) const {
    return peek().kind == TokKind::Op && peek().text == QStringView(text);
  }
  [[noreturn]] void fail(int pos, const QString& why) const { syntaxError(m_text, pos, why); }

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

  int binary(const Token& opTok, BinaryOp op, int left, int right) {
    Expr e;
    e.kind = ExprKind::Binary;
    e.op = static_cast<std::uint8_t>(op);
    e.wsBefore = wsIndex(opTok.ws);
    return add(e, {left, right});
  }

  template <typename Next>
  int level(std::initializer_list<OpLevel> ops, Next next) {
    int left = (this->*next)();
    for (;;) {
      const OpLevel* found = nullptr;
      for (const OpLevel& o : ops)
        if (isOp(o.text)) found = &o;
      if (!found) return left;
      const Token& opTok = take();
      const int right = (this->*next)();
      left = binary(opTok, found->op, left, right);
    }
  }

  int comparison() {
    return level({{u"=", BinaryOp::Eq},
                  {u"<>", BinaryOp::Ne},
                  {u"<", BinaryOp::Lt},
                  {u">", BinaryOp::Gt},
                  {u"<=", BinaryOp::Le},
                  {u">=", BinaryOp::Ge}},
                 &Parser::concatenation);
  }
  int concatenation() { return level({{u"&", BinaryOp::Concat}}, &Parser::additive); }
  int additive() { return level({{u"+", BinaryOp::Add}, {u"-", BinaryOp::Sub}}, &Parser::multiplicative); }
  int multiplicative() { return level({{u"*", BinaryOp::Mul}, {u"/", BinaryOp::Div}}, &Parser::power); }
  int power() { return level({{u"^", BinaryOp::Pow}}, &Parser::postfix); }

  int postfix() {
    int x = prefix();
    while (isOp(u"%")) {
      const Token& t = take();
      Expr e;
      e.kind = ExprKind::Percent;
      e.wsBefore = wsIndex(t.ws);
      x = add(e, {x});
    }
    return x;
  }

  int prefix() {
    if (isOp(u"-") || isOp(u"+")) {
      const Token& t = take();
      Depth d(this, t.pos);
      Expr e;
      e.kind = t.text == u"-" ? ExprKind::Negate : ExprKind::Plus;
      e.wsBefore = wsIndex(t.ws);
      const int operand = prefix();
      return add(e, {operand});
    }
    return primary();
  }

  struct Depth {
    Depth(Parser* p, int pos) : parser(p) {
      if (++parser->m_depth > kMaxDepth) parser->fail(pos, QStringLiteral("слишком глубокая вложенность"));
    }
    ~Depth() { --parser->m_depth; }
    Parser* parser;
  };

  int primary() {
    const Token& t = take();
    Depth d(this, t.pos);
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
      case TokKind::Raw:
        e.kind = ExprKind::Raw;
        e.text = addText(t.text);
        m_body->evaluable = false;
        return add(e);
      case TokKind::Name:
        return name(t, e);
      case TokKind::Func:
        return call(t, e);
      case TokKind::LParen: {
        e.kind = ExprKind::Paren;
        const int inner = comparison();
        if (peek().kind != TokKind::RParen) fail(peek().pos, QStringLiteral("ожидается «)»"));
        setWsAfter(inner, take().ws);
        return add(e, {inner});
      }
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

  int call(const Token& t, Expr& e) {
    e.kind = ExprKind::Call;
    std::uint8_t id = kUnknownFunction;
    const FunctionInfo* info = findFunction(t.text, &id);
    e.op = info ? id : kUnknownFunction;
    if (!info) {
      e.text = addText(t.text);
      m_body->evaluable = false;
    }
    std::vector<int> args;
    if (peek().kind == TokKind::RParen) {
      take();
    } else {
      for (;;) {
        int arg;
        if (peek().kind == TokKind::Comma || peek().kind == TokKind::RParen) {
          Expr missing;
          missing.kind = ExprKind::Missing;
          arg = add(missing);
        } else {
          arg = comparison();
        }
        args.push_back(arg);
        const Token& sep = take();
        setWsAfter(arg, sep.ws);
        if (sep.kind == TokKind::RParen) break;
        if (sep.kind != TokKind::Comma) fail(sep.pos, QStringLiteral("ожидается «,» или «)»"));
      }
    }
    if (args.size() > 255) fail(t.pos, QStringLiteral("слишком много аргументов"));
    if (info &&
        (static_cast<int>(args.size()) < info->minArgs || static_cast<int>(args.size()) > info->maxArgs))
      fail(t.pos, QStringLiteral("неверное число аргументов функции %1").arg(QLatin1String(info->name)));
    e.index = static_cast<int>(m_body->children.size());
    e.argc = static_cast<std::uint16_t>(args.size());
    m_body->children.insert(m_body->children.end(), args.begin(), args.end());
    m_body->exprs.push_back(e);
    return static_cast<int>(m_body->exprs.size()) - 1;
  }

  const QString& m_text;
  std::vector<Token> m_tokens;
  size_t m_pos = 0;
  int m_depth = 0;
  std::shared_ptr<Body> m_body;
  std::shared_ptr<Formula::Node> m_node;
};

}  // namespace

Formula Formula::parse(const QString& text, Notation notation, SheetId hostSheet, CellPos host,
                       const SheetDirectory& sheets) {
  Q_UNUSED(hostSheet);
  return Formula(Parser(text, tokenize(text, notation, host, sheets)).run());
}

}  // namespace xl::formula
