// Third stage: the tree back to text, in either notation at any host. Printing is canonical:
// known function names and references in upper case, numbers in their shortest form ("1.50"
// prints "1.5"), sheet names quoted only where needed; names, unknown functions, white space
// and the operators' order stay as written, so an unknown formula prints back as it was read.

#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/formula/Functions.h"
#include "platform/spreadsheet/formula/RefSyntax.h"
#include "platform/spreadsheet/formula/TableRefs.h"
#include "platform/spreadsheet/formula/Tree.h"
#include "platform/spreadsheet/values/NumberText.h"

namespace xl::formula {

namespace {

const char16_t* binaryText(BinaryOp op) {
  switch (op) {
    case BinaryOp::Add:
      return u"+";
    case BinaryOp::Sub:
      return u"-";
    case BinaryOp::Mul:
      return u"*";
    case BinaryOp::Div:
      return u"/";
    case BinaryOp::Pow:
      return u"^";
    case BinaryOp::Concat:
      return u"&";
    case BinaryOp::Eq:
      return u"=";
    case BinaryOp::Ne:
      return u"<>";
    case BinaryOp::Lt:
      return u"<";
    case BinaryOp::Gt:
      return u">";
    case BinaryOp::Le:
      return u"<=";
    case BinaryOp::Ge:
      return u">=";
  }
  return u"?";
}

class Printer {
 public:
  Printer(const Formula::Node& node, const RefSyntax& syntax, CellPos host, const SheetDirectory& sheets,
          SheetId qualifyHost = kHostSheet)
      : m_body(*node.body),
        m_refs(node.refs),
        m_syntax(syntax),
        m_host(host),
        m_sheets(sheets),
        m_qualifyHost(qualifyHost) {}

  QString run() {
    m_out = QStringLiteral("=");
    print(m_body.root);
    ws(m_body.exprs[static_cast<size_t>(m_body.root)].wsAfter);
    return m_out;
  }

 private:
  void ws(int text) {
    if (text >= 0) m_out += m_body.textOf(text);
  }

  // The sheet part with its "!", or "" for the host sheet. A sheet deleted since prints "#REF!".
  void sheetPrefix(const SheetRef& s) {
    switch (s.kind) {
      case SheetRef::Kind::Host:
        if (m_qualifyHost != kHostSheet)
          sheetPrefix(SheetRef{SheetRef::Kind::Sheet, m_qualifyHost, QString()});
        return;
      case SheetRef::Kind::Sheet: {
        const QString name = m_sheets.sheetName(s.id);
        m_out += name.isEmpty() ? QStringLiteral("#REF!") : quotedSheetName(name) + u'!';
        return;
      }
      case SheetRef::Kind::Unknown:
        m_out += quotedSheetName(s.text) + u'!';
        return;
      case SheetRef::Kind::External:
        m_out += s.text + u'!';
        return;
      case SheetRef::Kind::Deleted:
        m_out += QStringLiteral("#REF!");
        return;
    }
  }

  void reference(const RefItem& r) {
    const bool sheetGone =
        r.sheet.kind == SheetRef::Kind::Deleted ||
        (r.sheet.kind == SheetRef::Kind::Sheet && m_sheets.sheetName(r.sheet.id).isEmpty());
    if (r.deleted) {
      if (!sheetGone) sheetPrefix(r.sheet);
      m_out += QStringLiteral("#REF!");
      return;
    }
    sheetPrefix(r.sheet);
    m_syntax.printAddress(r.address, m_host, &m_out);
  }

  // The tree is walked with a stack of its own, so a formula nested thousands deep prints as
  // any other: `stage` counts the operands of an expression already printed.
  void print(int index) {
    struct Step {
      int expr;
      int stage;
    };
    std::vector<Step> work{{index, 0}};
    while (!work.empty()) {
      const Step step = work.back();
      const Expr& e = m_body.exprs[static_cast<size_t>(step.expr)];
      const auto descend = [&](int k) {
        work.back().stage = step.stage + 1;
        work.push_back({m_body.childIndex(e, k), 0});
      };
      switch (e.kind) {
        case ExprKind::Negate:
        case ExprKind::Plus:
          if (step.stage == 0) {
            ws(e.wsBefore);
            m_out += e.kind == ExprKind::Negate ? u'-' : u'+';
            descend(0);
            continue;
          }
          break;
        case ExprKind::Percent:
          if (step.stage == 0) {
            descend(0);
            continue;
          }
          ws(e.wsBefore);
          m_out += u'%';
          break;
        case ExprKind::Paren:
          if (step.stage == 0) {
            ws(e.wsBefore);
            m_out += u'(';
            descend(0);
            continue;
          }
          ws(m_body.child(e, 0).wsAfter);
          m_out += u')';
          break;
        case ExprKind::Binary:
          if (step.stage == 0) {
            descend(0);
            continue;
          }
          if (step.stage == 1) {
            ws(e.wsBefore);
            m_out += QStringView(binaryText(static_cast<BinaryOp>(e.op)));
            descend(1);
            continue;
          }
          break;
        case ExprKind::Call:
          if (step.stage == 0) {
            ws(e.wsBefore);
            m_out += e.op == kUnknownFunction ? m_body.textOf(e.text)
                                              : QString::fromLatin1(functionInfo(e.op).name);
            m_out += u'(';
          } else {
            ws(m_body.child(e, step.stage - 1).wsAfter);
          }
          if (step.stage < e.argc) {
            if (step.stage > 0) m_out += u',';
            descend(step.stage);
            continue;
          }
          m_out += u')';
          break;
        default:
          leaf(e);
          break;
      }
      work.pop_back();
    }
  }

  void leaf(const Expr& e) {
    ws(e.wsBefore);
    switch (e.kind) {
      case ExprKind::Number:
        m_out += values::detail::literalText(e.number);
        return;
      case ExprKind::Text: {
        QString t = m_body.textOf(e.text);
        t.replace(u'"', QStringLiteral("\"\""));
        m_out += u'"' + t + u'"';
        return;
      }
      case ExprKind::Boolean:
        m_out += e.op ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return;
      case ExprKind::Error:
        m_out += errorText(static_cast<ErrorValue>(e.op));
        return;
      case ExprKind::Ref:
        reference(m_refs[static_cast<size_t>(e.index)]);
        return;
      case ExprKind::Table:
        printTableRef(m_body.tables[static_cast<size_t>(e.index)], m_sheets, &m_out);
        return;
      case ExprKind::Name:
        if (e.index >= 0) sheetPrefix(m_body.nameSheets[static_cast<size_t>(e.index)]);
        m_out += m_body.textOf(e.text);
        return;
      case ExprKind::Raw:
        m_out += m_body.textOf(e.text);
        return;
      default:  // Missing: nothing
        return;
    }
  }

  const Body& m_body;
  const std::vector<RefItem>& m_refs;
  const RefSyntax& m_syntax;
  CellPos m_host;
  const SheetDirectory& m_sheets;
  SheetId m_qualifyHost;
  QString m_out;
};

}  // namespace

QString Formula::toA1(SheetId, CellPos host, const SheetDirectory& sheets) const {
  if (!m_root) return QString();
  return Printer(*m_root, a1Syntax(), host, sheets).run();
}

QString Formula::toA1Qualified(SheetId hostSheet, CellPos host, const SheetDirectory& sheets) const {
  if (!m_root) return QString();
  return Printer(*m_root, a1Syntax(), host, sheets, hostSheet).run();
}

QString Formula::toR1C1(SheetId, CellPos host, const SheetDirectory& sheets) const {
  if (!m_root) return QString();
  return Printer(*m_root, r1c1Syntax(), host, sheets).run();
}

}  // namespace xl::formula
