// Typed access to clsAttDoc: attribute and face to the named accessor, as a table generated from
// the member list (AttDocMembers.h). The member list and the catalogue of attributes are checked
// against each other here, at compile time: every attribute member's stem names a row, its
// accessor set gives exactly the faces that row names, the row names the member as it is spelled,
// and every row with faces has its member.

#include <array>

#include "attributes/clsAttDoc.h"
#include "frame/attribs/AttributeRows.h"

using attribs::Attribute;
using attribs::Face;
using attribs::Faces;

namespace {

// ---- Compile-time agreement of the member list and the catalogue ----

enum class Set { Var, Code, Array, Full, NoRef, Plain, Lines, Letter, Get, OneLine, Method };

constexpr Faces FacesOf(Set set) {
  switch (set) {
    case Set::Full:
    case Set::Letter:
      return attribs::kFull;
    case Set::NoRef:
      return attribs::kNoRef;
    case Set::Plain:
      return attribs::kPlain;
    case Set::Lines:
      return attribs::kLines;
    default:
      return attribs::kNoFaces;
  }
}

constexpr bool Agrees(Set set, Attribute attribute, std::u16string_view name) {
  const attribs::AttributeRow& row = attribs::Row(attribute);
  if (set == Set::OneLine) return attribs::Has(row.faces, Face::OneLine);
  const Faces kept = static_cast<Faces>(row.faces & ~attribs::Bit(Face::OneLine));
  return kept == FacesOf(set) && attribs::Text(row.member) == name;
}

// clang-format off
#define OSTRIM_AGREE(set, impl, name, stem) OSTRIM_AGREE_##set(set, name, stem)
#define OSTRIM_AGREE_FACES(set, name, stem)                                                        \
  static_assert(Agrees(Set::set, Attribute::stem, u"" #name),                                      \
                #name ": its accessor set and the catalogue row of " #stem " disagree");
#define OSTRIM_AGREE_Full OSTRIM_AGREE_FACES
#define OSTRIM_AGREE_NoRef OSTRIM_AGREE_FACES
#define OSTRIM_AGREE_Plain OSTRIM_AGREE_FACES
#define OSTRIM_AGREE_Lines OSTRIM_AGREE_FACES
#define OSTRIM_AGREE_Letter OSTRIM_AGREE_FACES
#define OSTRIM_AGREE_OneLine OSTRIM_AGREE_FACES
#define OSTRIM_AGREE_Var(set, name, stem)
#define OSTRIM_AGREE_Code(set, name, stem)
#define OSTRIM_AGREE_Array(set, name, stem)
#define OSTRIM_AGREE_Get(set, name, stem)
#define OSTRIM_AGREE_Method(set, name, stem)
OSTRIM_ATTDOC_MEMBERS(OSTRIM_AGREE)

// Every attribute member once, and the attributes of the one-line forms.
#define OSTRIM_LIST_MEMBER(set, impl, name, stem) OSTRIM_LIST_MEMBER_##set(stem)
#define OSTRIM_LIST_MEMBER_ATTR(stem) Attribute::stem,
#define OSTRIM_LIST_MEMBER_Full OSTRIM_LIST_MEMBER_ATTR
#define OSTRIM_LIST_MEMBER_NoRef OSTRIM_LIST_MEMBER_ATTR
#define OSTRIM_LIST_MEMBER_Plain OSTRIM_LIST_MEMBER_ATTR
#define OSTRIM_LIST_MEMBER_Lines OSTRIM_LIST_MEMBER_ATTR
#define OSTRIM_LIST_MEMBER_Letter OSTRIM_LIST_MEMBER_ATTR
#define OSTRIM_LIST_MEMBER_OneLine(stem)
#define OSTRIM_LIST_MEMBER_Var(stem)
#define OSTRIM_LIST_MEMBER_Code(stem)
#define OSTRIM_LIST_MEMBER_Array(stem)
#define OSTRIM_LIST_MEMBER_Get(stem)
#define OSTRIM_LIST_MEMBER_Method(stem)
#define OSTRIM_LIST_ONELINE(set, impl, name, stem) OSTRIM_LIST_ONELINE_##set(stem)
#define OSTRIM_LIST_ONELINE_OneLine(stem) Attribute::stem,
#define OSTRIM_LIST_ONELINE_Full(stem)
#define OSTRIM_LIST_ONELINE_NoRef(stem)
#define OSTRIM_LIST_ONELINE_Plain(stem)
#define OSTRIM_LIST_ONELINE_Lines(stem)
#define OSTRIM_LIST_ONELINE_Letter(stem)
#define OSTRIM_LIST_ONELINE_Var(stem)
#define OSTRIM_LIST_ONELINE_Code(stem)
#define OSTRIM_LIST_ONELINE_Array(stem)
#define OSTRIM_LIST_ONELINE_Get(stem)
#define OSTRIM_LIST_ONELINE_Method(stem)
// clang-format on

constexpr Attribute kMembers[] = {OSTRIM_ATTDOC_MEMBERS(OSTRIM_LIST_MEMBER)};
constexpr Attribute kOneLines[] = {OSTRIM_ATTDOC_MEMBERS(OSTRIM_LIST_ONELINE)};

template <std::size_t N>
constexpr int Count(const Attribute (&list)[N], Attribute attribute) {
  int n = 0;
  for (const Attribute a : list) n += a == attribute ? 1 : 0;
  return n;
}

constexpr bool EveryRowHasItsMembers() {
  for (const attribs::AttributeRow& row : attribs::kRows) {
    const Faces kept = static_cast<Faces>(row.faces & ~attribs::Bit(Face::OneLine));
    if (Count(kMembers, row.id) != (kept != attribs::kNoFaces ? 1 : 0)) return false;
    if (Count(kOneLines, row.id) != (attribs::Has(row.faces, Face::OneLine) ? 1 : 0)) return false;
  }
  return true;
}
static_assert(EveryRowHasItsMembers(),
              "a catalogue row with faces lacks its member in AttDocMembers.h, or has it twice");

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
// clang-format on

Table BuildTable() {
  Table table{};
  OSTRIM_ATTDOC_MEMBERS(OSTRIM_T)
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
