// TEMPORARY: a minimal stand-in for the formula engine and value rules so the workbook store
// builds and its tests run before the real engine is merged. Deleted at the merge.

#include <QRegularExpression>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::formula {

struct Formula::Node {
  enum Kind { Ref, Number, Text, Plus, Concat, Sum, Upper } kind = Number;
  SheetId sheet = kHostSheet;
  int row = 0, col = 0;  // absolute when abs flags, else offsets from host
  bool rowAbs = false, colAbs = false, bad = false;
  double number = 0;
  QString text;
  std::vector<std::shared_ptr<const Node>> kids;
};

std::optional<CellPos> StructuralEdit::apply(CellPos p) const {
  int& v = (kind == InsertRows || kind == DeleteRows) ? p.row : p.col;
  if (kind == InsertRows || kind == InsertColumns) {
    if (v >= first) v += count;
    return p;
  }
  if (v < first) return p;
  if (v < first + count) return std::nullopt;
  v -= count;
  return p;
}

namespace {
using NodeP = std::shared_ptr<const Formula::Node>;

struct P {
  QString s;
  int i = 0;
  Notation notation;
  SheetId host;
  CellPos pos;
  const SheetDirectory& dir;
  QChar peek() const { return i < s.size() ? s[i] : QChar(); }
  void ws() {
    while (peek() == u' ') ++i;
  }
  NodeP expr() {
    NodeP left = term();
    for (;;) {
      ws();
      if (peek() == u'+' || peek() == u'&') {
        auto n = std::make_shared<Formula::Node>();
        n->kind = peek() == u'+' ? Formula::Node::Plus : Formula::Node::Concat;
        ++i;
        n->kids = {left, term()};
        left = n;
      } else {
        return left;
      }
    }
  }
  NodeP term() {
    ws();
    auto n = std::make_shared<Formula::Node>();
    if (peek() == u'"') {
      ++i;
      n->kind = Formula::Node::Text;
      while (i < s.size()) {
        if (s[i] == u'"') {
          if (i + 1 < s.size() && s[i + 1] == u'"') {
            n->text += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        n->text += s[i++];
      }
      return n;
    }
    if (peek().isDigit() || peek() == u'-') {
      int st = i;
      ++i;
      while (peek().isDigit() || peek() == u'.') ++i;
      n->kind = Formula::Node::Number;
      n->number = s.mid(st, i - st).toDouble();
      return n;
    }
    static const QRegularExpression fn(QStringLiteral("^(SUM|UPPER)\\("),
                                       QRegularExpression::CaseInsensitiveOption);
    auto m = fn.match(s.mid(i));
    if (m.hasMatch()) {
      n->kind = m.captured(1).toUpper() == u"SUM" ? Formula::Node::Sum : Formula::Node::Upper;
      i += m.capturedLength();
      for (;;) {
        n->kids.push_back(expr());
        ws();
        if (peek() == u',') {
          ++i;
          continue;
        }
        if (peek() == u')') {
          ++i;
          break;
        }
        throw platform::Error(QStringLiteral("stub: bad formula"), 1004);
      }
      return n;
    }
    // reference, optionally with sheet
    n->kind = Formula::Node::Ref;
    QString sheetName;
    if (peek() == u'\'') {
      ++i;
      while (i < s.size() && s[i] != u'\'') sheetName += s[i++];
      i += 2;  // '!
    } else {
      int bang = s.indexOf(u'!', i);
      int stop = i;
      while (stop < s.size() && (s[stop].isLetterOrNumber() || s[stop] == u'_' || s[stop] == u'.')) ++stop;
      if (bang == stop) {
        sheetName = s.mid(i, bang - i);
        i = bang + 1;
      }
    }
    if (!sheetName.isEmpty()) {
      auto id = dir.findSheet(sheetName);
      if (!id) throw platform::Error(QStringLiteral("stub: no sheet"), 1004);
      n->sheet = *id;
    }
    static const QRegularExpression r1c1(QStringLiteral("^[Rr](\\[-?\\d+\\]|\\d+)?[Cc](\\[-?\\d+\\]|\\d+)?"));
    static const QRegularExpression a1(QStringLiteral("^(\\$?)([A-Za-z]{1,3})(\\$?)(\\d+)"));
    auto ma = a1.match(s.mid(i));
    auto mr = r1c1.match(s.mid(i));
    bool useR1C1 =
        notation == Notation::R1C1 || (notation == Notation::Auto && mr.hasMatch() &&
                                       (!ma.hasMatch() || mr.capturedLength() > ma.capturedLength()));
    if (useR1C1 && mr.hasMatch()) {
      auto part = [&](const QString& t, int hostV, int& v, bool& abs) {
        if (t.isEmpty()) {
          abs = false;
          v = 0;
        } else if (t.startsWith(u'[')) {
          abs = false;
          v = t.mid(1, t.size() - 2).toInt();
        } else {
          abs = true;
          v = t.toInt();
        }
        (void)hostV;
      };
      part(mr.captured(1), pos.row, n->row, n->rowAbs);
      part(mr.captured(2), pos.col, n->col, n->colAbs);
      i += mr.capturedLength();
      return n;
    }
    if (!ma.hasMatch()) throw platform::Error(QStringLiteral("stub: bad reference"), 1004);
    n->colAbs = !ma.captured(1).isEmpty();
    n->rowAbs = !ma.captured(3).isEmpty();
    int c = columnNumber(ma.captured(2)), r = ma.captured(4).toInt();
    n->col = n->colAbs ? c : c - pos.col;
    n->row = n->rowAbs ? r : r - pos.row;
    i += ma.capturedLength();
    return n;
  }
};

CellPos target(const Formula::Node& n, CellPos host) {
  return {n.rowAbs ? n.row : host.row + n.row, n.colAbs ? n.col : host.col + n.col};
}

QString print(const Formula::Node& n, SheetId hs, CellPos host, const SheetDirectory& d, bool r1c1) {
  switch (n.kind) {
    case Formula::Node::Number:
      return QString::number(n.number);
    case Formula::Node::Text:
      return u'"' + QString(n.text).replace(u'"', QStringLiteral("\"\"")) + u'"';
    case Formula::Node::Plus:
      return print(*n.kids[0], hs, host, d, r1c1) + u'+' + print(*n.kids[1], hs, host, d, r1c1);
    case Formula::Node::Concat:
      return print(*n.kids[0], hs, host, d, r1c1) + u'&' + print(*n.kids[1], hs, host, d, r1c1);
    case Formula::Node::Sum:
    case Formula::Node::Upper: {
      QStringList a;
      for (auto& k : n.kids) a << print(*k, hs, host, d, r1c1);
      return (n.kind == Formula::Node::Sum ? QStringLiteral("SUM(") : QStringLiteral("UPPER(")) +
             a.join(u',') + u')';
    }
    case Formula::Node::Ref: {
      QString pre;
      if (n.sheet != kHostSheet) pre = quoteSheetName(d.sheetName(n.sheet)) + u'!';
      CellPos t = target(n, host);
      if (n.bad || t.row < 1 || t.col < 1) return pre + QStringLiteral("#REF!");
      if (r1c1) {
        QString rs = n.rowAbs ? QStringLiteral("R%1").arg(n.row)
                              : (n.row ? QStringLiteral("R[%1]").arg(n.row) : QStringLiteral("R"));
        QString cs = n.colAbs ? QStringLiteral("C%1").arg(n.col)
                              : (n.col ? QStringLiteral("C[%1]").arg(n.col) : QStringLiteral("C"));
        return pre + rs + cs;
      }
      return pre + (n.colAbs ? QStringLiteral("$") : QString()) + columnLetters(t.col) +
             (n.rowAbs ? QStringLiteral("$") : QString()) + QString::number(t.row);
    }
  }
  return {};
}

NodeP adjust(const NodeP& n, const StructuralEdit& e, SheetId hs, CellPos before, CellPos after,
             bool& changed) {
  if (n->kind == Formula::Node::Ref) {
    SheetId s = n->sheet == kHostSheet ? hs : n->sheet;
    CellPos t = target(*n, before);
    CellPos nt = t;
    bool bad = n->bad;
    if (s == e.sheet && !bad) {
      auto a = e.apply(t);
      if (!a)
        bad = true;
      else
        nt = *a;
    }
    auto m = std::make_shared<Formula::Node>(*n);
    m->bad = bad;
    m->row = m->rowAbs ? nt.row : nt.row - after.row;
    m->col = m->colAbs ? nt.col : nt.col - after.col;
    if (m->row != n->row || m->col != n->col || m->bad != n->bad) changed = true;
    return m;
  }
  auto m = std::make_shared<Formula::Node>(*n);
  for (auto& k : m->kids) k = adjust(k, e, hs, before, after, changed);
  return m;
}

bool refers(const Formula::Node& n, SheetId s) {
  if (n.kind == Formula::Node::Ref) return n.sheet == s;
  for (auto& k : n.kids)
    if (refers(*k, s)) return true;
  return false;
}

NodeP drop(const NodeP& n, SheetId s) {
  auto m = std::make_shared<Formula::Node>(*n);
  if (m->kind == Formula::Node::Ref && m->sheet == s) m->bad = true;
  for (auto& k : m->kids) k = drop(k, s);
  return m;
}

Value eval(const Formula::Node& n, EvalContext& c, SheetId hs, CellPos host) {
  switch (n.kind) {
    case Formula::Node::Number:
      return n.number;
    case Formula::Node::Text:
      return n.text;
    case Formula::Node::Ref: {
      CellPos t = target(n, host);
      if (n.bad || t.row < 1 || t.col < 1) return ErrorValue::Ref;
      return c.cellValue(n.sheet == kHostSheet ? hs : n.sheet, t.row, t.col);
    }
    case Formula::Node::Plus:
    case Formula::Node::Sum: {
      double sum = 0;
      for (auto& k : n.kids) {
        Value v = eval(*k, c, hs, host);
        if (v.isError()) return v;
        if (v.isNumber())
          sum += v.number();
        else if (n.kind == Formula::Node::Plus && v.isText())
          return ErrorValue::Value;
      }
      return sum;
    }
    case Formula::Node::Concat:
    case Formula::Node::Upper: {
      QString out;
      for (auto& k : n.kids) {
        Value v = eval(*k, c, hs, host);
        if (v.isError()) return v;
        out += values::displayText(v, QStringLiteral("General"));
      }
      return n.kind == Formula::Node::Upper ? out.toUpper() : out;
    }
  }
  return {};
}
}  // namespace

Formula Formula::parse(const QString& text, Notation notation, SheetId hostSheet, CellPos host,
                       const SheetDirectory& sheets) {
  if (!text.startsWith(u'=') || text.size() < 2)
    throw platform::Error(QStringLiteral("stub: not a formula"), 1004);
  P p{text, 1, notation, hostSheet, host, sheets};
  NodeP root = p.expr();
  p.ws();
  if (p.i != text.size()) throw platform::Error(QStringLiteral("stub: trailing text"), 1004);
  return Formula(root);
}
QString Formula::toA1(SheetId hs, CellPos host, const SheetDirectory& d) const {
  return u'=' + print(*m_root, hs, host, d, false);
}
QString Formula::toR1C1(SheetId hs, CellPos host, const SheetDirectory& d) const {
  return u'=' + print(*m_root, hs, host, d, true);
}
Formula Formula::adjusted(const StructuralEdit& e, SheetId hs, CellPos before) const {
  CellPos after = before;
  if (hs == e.sheet) {
    auto a = e.apply(before);
    if (a) after = *a;
  }
  bool changed = false;
  NodeP n = adjust(m_root, e, hs, before, after, changed);
  return changed ? Formula(n) : *this;
}
Formula Formula::withoutSheet(SheetId s) const { return Formula(drop(m_root, s)); }
Value Formula::evaluate(EvalContext& c, SheetId hs, CellPos host) const { return eval(*m_root, c, hs, host); }
bool Formula::isEvaluable() const { return true; }
bool Formula::refersToSheet(SheetId s) const { return refers(*m_root, s); }

}  // namespace xl::formula

namespace xl::values {
bool isTextFormat(const QString& f) { return f == u"@"; }
bool isDateFormat(const QString& f) { return f.contains(u"YY", Qt::CaseInsensitive); }
Value fromInput(const QString& text, const QString& nf) {
  if (text.isEmpty()) return Value();
  if (isTextFormat(nf)) return Value(text);
  QString t = text;
  t.replace(u',', u'.');
  bool ok = false;
  double d = t.toDouble(&ok);
  if (ok) return Value(d);
  return Value(text);
}
QString displayText(const Value& v, const QString& nf) {
  switch (v.type()) {
    case Value::Type::Empty:
      return {};
    case Value::Type::Text:
      return v.text();
    case Value::Type::Number: {
      if (nf == u"0.00") return QString::number(v.number(), 'f', 2).replace(u'.', u',');
      return QString::number(v.number(), 'g', 15).replace(u'.', u',');
    }
    case Value::Type::Boolean:
      return v.boolean() ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    case Value::Type::Error:
      return errorText(v.error());
  }
  return {};
}
int compareForSort(const Value& a, const Value& b) {
  auto rank = [](const Value& v) {
    switch (v.type()) {
      case Value::Type::Number:
        return 0;
      case Value::Type::Text:
        return 1;
      case Value::Type::Boolean:
        return 2;
      case Value::Type::Error:
        return 3;
      case Value::Type::Empty:
        return 4;
    }
    return 4;
  };
  int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (a.isNumber()) return a.number() < b.number() ? -1 : a.number() > b.number() ? 1 : 0;
  if (a.isText()) return a.text().compare(b.text(), Qt::CaseInsensitive);
  return 0;
}
double dateToSerial(int, int, int) { return 0; }
bool serialToDate(double, int*, int*, int*) { return false; }
}  // namespace xl::values
