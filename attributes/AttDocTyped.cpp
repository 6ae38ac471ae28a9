// Typed access to clsAttDoc: attribute and face to the named accessor, as a table generated from
// the rows of the catalogue of attributes (frame/attribs/Attributes.def), with the one-line forms
// of the member list (AttDocMembers.h).

#include <array>

#include "attributes/clsAttDoc.h"
#include "frame/attribs/AttributeRows.h"

using attribs::Attribute;
using attribs::Face;

namespace {

// Every one-line form belongs to an attribute (its stem names the enumerator), one per attribute.
// clang-format off
#define OSTRIM_ONELINE(set, impl, name, stem) OSTRIM_ONELINE_##set(stem)
#define OSTRIM_ONELINE_OneLine(stem) Attribute::stem,
#define OSTRIM_ONELINE_Var(stem)
#define OSTRIM_ONELINE_Code(stem)
#define OSTRIM_ONELINE_Array(stem)
#define OSTRIM_ONELINE_Get(stem)
#define OSTRIM_ONELINE_Method(stem)
// clang-format on
constexpr Attribute kOneLines[] = {OSTRIM_ATTDOC_MEMBERS(OSTRIM_ONELINE)};

constexpr bool OneLineOnce() {
  for (const Attribute a : kOneLines) {
    int n = 0;
    for (const Attribute b : kOneLines) n += a == b ? 1 : 0;
    if (n != 1 || attribs::Row(a).faces == attribs::kNoFaces) return false;
  }
  return true;
}
static_assert(OneLineOnce(), "a one-line form belongs to one attribute with faces, once");

// ---- The table ----

using Getter = QString (*)(const clsAttDoc&);
using Setter = void (*)(clsAttDoc&, const QString&);

struct Access {
  std::array<Getter, attribs::kFaceCount> get{};
  std::array<Setter, attribs::kFaceCount> let{};
  bool (*modified)(const clsAttDoc&) = nullptr;
};

using Table = std::array<Access, attribs::kAttributeCount>;

constexpr int F(Face face) { return static_cast<int>(face); }

// clang-format off
#define OSTRIM_T_GET(face, member) \
  a.get[F(Face::face)] = [](const clsAttDoc& r) { return r.member(); };
#define OSTRIM_T_LET(face, member) \
  a.let[F(Face::face)] = [](clsAttDoc& r, const QString& text) { r.member(text); };
#define OSTRIM_T_MOD(member) a.modified = [](const clsAttDoc& r) { return r.member(); };

#define OSTRIM_T(set, impl, name, stem) OSTRIM_T_##set(name, stem)
#define OSTRIM_T_AT(stem) Access& a = table[attribs::Index(Attribute::stem)];
#define OSTRIM_T_Plain(name, stem) { OSTRIM_T_AT(stem) OSTRIM_T_GET(Current, name) OSTRIM_T_LET(Current, name) }
#define OSTRIM_T_Lines(name, stem)                                                                  \
  { OSTRIM_T_AT(stem) OSTRIM_T_GET(Current, name) OSTRIM_T_LET(Current, name)                     \
    OSTRIM_T_GET(First, name##First) OSTRIM_T_LET(First, name##First) }
#define OSTRIM_T_NoRef(name, stem)                                                                  \
  { OSTRIM_T_AT(stem) OSTRIM_T_GET(Current, name) OSTRIM_T_LET(Current, name)                     \
    OSTRIM_T_GET(First, name##First) OSTRIM_T_LET(First, name##First) OSTRIM_T_MOD(name##Modified) }
#define OSTRIM_T_Full(name, stem)                                                                   \
  { OSTRIM_T_AT(stem) OSTRIM_T_GET(Current, name) OSTRIM_T_LET(Current, name)                     \
    OSTRIM_T_GET(First, name##First) OSTRIM_T_LET(First, name##First) OSTRIM_T_MOD(name##Modified) \
    OSTRIM_T_GET(Ref, name##Ref) OSTRIM_T_LET(Ref, name##Ref) }
#define OSTRIM_T_Letter(name, stem)                                                                 \
  { OSTRIM_T_AT(stem) OSTRIM_T_GET(Current, name) OSTRIM_T_GET(First, name##First)                \
    OSTRIM_T_MOD(name##Modified) OSTRIM_T_GET(Ref, name##Ref) OSTRIM_T_LET(Ref, name##Ref) }
#define OSTRIM_T_OneLine(name, stem) { OSTRIM_T_AT(stem) OSTRIM_T_GET(OneLine, name) }
#define OSTRIM_T_Var(name, stem)
#define OSTRIM_T_Code(name, stem)
#define OSTRIM_T_Array(name, stem)
#define OSTRIM_T_Get(name, stem)
#define OSTRIM_T_Method(name, stem)
#define OSTRIM_T_None(name, stem)
// clang-format on

Table BuildTable() {
  Table table{};
#define ATTRIBUTE(name, member, accessors, impl, facts) OSTRIM_T(accessors, impl, member, name)
#include "frame/attribs/Attributes.def"
#undef ATTRIBUTE
  OSTRIM_ATTDOC_MEMBERS(OSTRIM_T)  // the one-line forms
  return table;
}

const Access& AccessOf(Attribute attribute) {
  static const Table table = BuildTable();
  return table[attribs::Index(attribute)];
}

// The name the same use by name would have failed on: "aIzmkRef".
QString MemberName(Attribute attribute, Face face) {
  const attribs::AttributeRow& row = attribs::Row(attribute);
  const char16_t* base = row.member ? row.member : row.code;
  static const char16_t* const kSuffix[attribs::kFaceCount] = {u"", u"First", u"Modified", u"Ref", u"ForDB"};
  return QString::fromUtf16(base) + QString::fromUtf16(kSuffix[F(face)]);
}

const QString kClassName = QStringLiteral("clsAttDoc");

}  // namespace

QString clsAttDoc::value(Attribute attribute, Face face) const {
  const Access& access = AccessOf(attribute);
  if (face == Face::Modified) {
    if (!access.modified) attributes::detail::ThrowNoMember(kClassName, MemberName(attribute, face));
    return access.modified(*this) ? QStringLiteral("True") : QStringLiteral("False");
  }
  const Getter get = access.get[F(face)];
  if (!get) attributes::detail::ThrowNoMember(kClassName, MemberName(attribute, face));
  return get(*this);
}

void clsAttDoc::setValue(Attribute attribute, Face face, const QString& text) {
  const Access& access = AccessOf(attribute);
  const Setter let = access.let[F(face)];
  if (let) return let(*this, text);
  if (access.get[F(face)] || (face == Face::Modified && access.modified))
    attributes::detail::ThrowReadOnly(kClassName, MemberName(attribute, face));
  attributes::detail::ThrowNoMember(kClassName, MemberName(attribute, face));
}

bool clsAttDoc::isModified(Attribute attribute) const {
  const Access& access = AccessOf(attribute);
  if (!access.modified) attributes::detail::ThrowNoMember(kClassName, MemberName(attribute, Face::Modified));
  return access.modified(*this);
}
