// The name table of clsAttrECO: public variables and properties from the member list, the
// functions through their adapters.

#include "attributes/clsAttrECO.h"

using attributes::MemberTable;
using attributes::ToText;

namespace {

QString arg(const QVariantList& args, int i) { return ToText(args.at(i)); }

// clang-format off
#define OSTRIM_ECO_REG(kind, name, stem) OSTRIM_ECO_REG_##kind(name)
#define OSTRIM_ECO_REG_Var(name)                                                          \
  t.addGet(QStringLiteral(#name), [](const clsAttrECO& r) -> QVariant { return r.name; }); \
  t.addLet(QStringLiteral(#name), [](clsAttrECO& r, const QVariant& v) { r.name = ToText(v); });
#define OSTRIM_ECO_REG_GetText(name) \
  t.addGet(QStringLiteral(#name), [](const clsAttrECO& r) -> QVariant { return r.name(); });
#define OSTRIM_ECO_REG_GetBool(name) OSTRIM_ECO_REG_GetText(name)
#define OSTRIM_ECO_REG_Text(name) \
  OSTRIM_ECO_REG_GetText(name)    \
  t.addLet(QStringLiteral(#name), [](clsAttrECO& r, const QVariant& v) { r.name(ToText(v)); });
#define OSTRIM_ECO_REG_Zero(name) OSTRIM_ECO_REG_Text(name)
#define OSTRIM_ECO_REG_Renew(name) OSTRIM_ECO_REG_Text(name)
#define OSTRIM_ECO_REG_Own(name) OSTRIM_ECO_REG_Text(name)

#define OSTRIM_ECO_PARSER(name) \
  t.addMethod(QStringLiteral(#name), 1, [](clsAttrECO& r, QVariantList& a) -> QVariant { return r.name(arg(a, 0)); });
// clang-format on

MemberTable<clsAttrECO> buildEcoTable() {
  MemberTable<clsAttrECO> t(QStringLiteral("clsAttrECO"));
  OSTRIM_ECO_MEMBERS(OSTRIM_ECO_REG)

  OSTRIM_ECO_PARSER(EcoCode)
  // sDelimiter is taken by reference: the delimiter found goes back into the second argument.
  t.addMethod(QStringLiteral("EcoNumber"), 2, [](clsAttrECO& r, QVariantList& a) -> QVariant {
    QString delimiter = arg(a, 1);
    const QString number = r.EcoNumber(arg(a, 0), delimiter);
    a[1] = delimiter;
    return number;
  });
  OSTRIM_ECO_PARSER(EcoFraction)
  OSTRIM_ECO_PARSER(EcoWithoutFraction)
  OSTRIM_ECO_PARSER(EcoWithLastFraction)
  OSTRIM_ECO_PARSER(EcoNumberInKit)
  OSTRIM_ECO_PARSER(EcoCountInKit)
  OSTRIM_ECO_PARSER(EcoYear)
  OSTRIM_ECO_PARSER(EcoZhio)
  OSTRIM_ECO_PARSER(EcoSuff)
  OSTRIM_ECO_PARSER(EcoDSP)
  t.addMethod(QStringLiteral("EcoByParts"), 8, [](clsAttrECO& r, QVariantList& a) -> QVariant {
    return r.EcoByParts(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5), arg(a, 6),
                        arg(a, 7));
  });
  t.addMethod(QStringLiteral("Clear"), 0, [](clsAttrECO& r, QVariantList&) -> QVariant {
    r.Clear();
    return {};
  });
  return t;
}

}  // namespace

const MemberTable<clsAttrECO>& clsAttrECO::Members() {
  static const MemberTable<clsAttrECO> table = buildEcoTable();
  return table;
}

QVariant clsAttrECO::GetByName(const QString& name) const { return Members().get(*this, name); }

void clsAttrECO::LetByName(const QString& name, const QVariant& value) { Members().let(*this, name, value); }

QVariant clsAttrECO::CallByName(const QString& name, QVariantList& args) {
  return Members().call(*this, name, args);
}
