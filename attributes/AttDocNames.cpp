// The name table of clsAttDoc, generated from the member list and the rows of the catalogue of
// attributes: every public variable, code, array, face, derived text and method answers under its
// exact name for get, let or call.

#include "attributes/clsAttDoc.h"

using attributes::MemberTable;
using attributes::ToText;
using attributes::ToTextArray;

namespace {

// The methods as the table calls them; arguments arrive already counted.
struct AttDocCall {
  static constexpr int Class_InitializeArity = 0;
  static QVariant Class_Initialize(clsAttDoc& record, QVariantList&) {
    record.Class_Initialize();
    return {};
  }

  static constexpr int LiteLastArity = 1;
  static QVariant LiteLast(clsAttDoc&, QVariantList& args) { return clsAttDoc::LiteLast(ToText(args[0])); }

  static constexpr int ClearArity = 0;
  static QVariant Clear(clsAttDoc& record, QVariantList&) {
    record.Clear();
    return {};
  }

  static constexpr int SingleLineArity = 1;
  static QVariant SingleLine(clsAttDoc&, QVariantList& args) {
    return clsAttDoc::SingleLine(ToText(args[0]));
  }

  // The text is taken by reference: the folded text goes back into the argument.
  static constexpr int OneSpaceArity = 1;
  static QVariant OneSpace(clsAttDoc&, QVariantList& args) {
    QString text = ToText(args[0]);
    clsAttDoc::OneSpace(text);
    args[0] = text;
    return {};
  }
};

// clang-format off
#define OSTRIM_REG_GET(nm) \
  t.addGet(QStringLiteral(#nm), [](const clsAttDoc& r) -> QVariant { return r.nm(); });
#define OSTRIM_REG_LET(nm) \
  t.addLet(QStringLiteral(#nm), [](clsAttDoc& r, const QVariant& v) { r.nm(ToText(v)); });
#define OSTRIM_REG_GETLET(nm) OSTRIM_REG_GET(nm) OSTRIM_REG_LET(nm)

#define OSTRIM_REG(set, impl, name, stem) OSTRIM_REG_##set(name)
#define OSTRIM_REG_Var(name)                                                             \
  t.addGet(QStringLiteral(#name), [](const clsAttDoc& r) -> QVariant { return r.name; }); \
  t.addLet(QStringLiteral(#name), [](clsAttDoc& r, const QVariant& v) { r.name = ToText(v); });
#define OSTRIM_REG_Code(name) OSTRIM_REG_GET(name)
#define OSTRIM_REG_Array(name)                                                           \
  OSTRIM_REG_GET(name)                                                                   \
  t.addLet(QStringLiteral(#name), [](clsAttDoc& r, const QVariant& v) { r.name(ToTextArray(v)); });
#define OSTRIM_REG_Plain(name) OSTRIM_REG_GETLET(name)
#define OSTRIM_REG_Lines(name) OSTRIM_REG_GETLET(name) OSTRIM_REG_GETLET(name##First)
#define OSTRIM_REG_NoRef(name) OSTRIM_REG_Lines(name) OSTRIM_REG_GET(name##Modified)
#define OSTRIM_REG_Full(name) OSTRIM_REG_NoRef(name) OSTRIM_REG_GETLET(name##Ref)
#define OSTRIM_REG_Letter(name) \
  OSTRIM_REG_GET(name) OSTRIM_REG_GET(name##First) OSTRIM_REG_GET(name##Modified) OSTRIM_REG_GETLET(name##Ref)
#define OSTRIM_REG_Get(name) OSTRIM_REG_GET(name)
#define OSTRIM_REG_OneLine(name) OSTRIM_REG_GET(name)
#define OSTRIM_REG_None(name)
#define OSTRIM_REG_Method(name) t.addMethod(QStringLiteral(#name), AttDocCall::name##Arity, &AttDocCall::name);
// clang-format on

MemberTable<clsAttDoc> buildTable() {
  MemberTable<clsAttDoc> t(QStringLiteral("clsAttDoc"));
  OSTRIM_ATTDOC_MEMBERS(OSTRIM_REG)
#define ATTRIBUTE(name, member, accessors, impl, facts) OSTRIM_REG(accessors, impl, member, name)
#include "frame/attribs/Attributes.def"
#undef ATTRIBUTE
  return t;
}

}  // namespace

const MemberTable<clsAttDoc>& clsAttDoc::Members() {
  static const MemberTable<clsAttDoc> table = buildTable();
  return table;
}

QVariant clsAttDoc::GetByName(const QString& name) const { return Members().get(*this, name); }

void clsAttDoc::LetByName(const QString& name, const QVariant& value) { Members().let(*this, name, value); }

QVariant clsAttDoc::CallByName(const QString& name, QVariantList& args) {
  return Members().call(*this, name, args);
}
