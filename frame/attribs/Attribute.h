#pragma once
// The attributes of a design document, as one enumeration, and the faces the attribute record
// keeps for each. Code names an attribute as Attribute::Oboz, never as the text of a record
// member, so a misspelt attribute does not compile. What each attribute is (code, captions,
// list-sheet column, database column, faces) is its row in frame/attribs/Attributes.def, read
// through frame/attribs/AttributeRows.h.
//
// Plain C++ without Qt: the enumeration and its rows are compile-time facts that every layer
// from the frame up reads.

#include <cstdint>

namespace attribs {

// One enumerator per row of the catalogue (frame/attribs/Attributes.def), in row order. The first
// 44 are the title-block catalogue in its index order (Attribute::Proj is index 0, Attribute::Aplu
// index 43); then the other attribute codes, then the attributes without a code. An enumerator is
// the record member's name without its leading "a" (aOboz: Oboz; ObozLU, TitYes as they are).
enum class Attribute : std::uint8_t {
#define ATTRIBUTE(name, member, accessors, impl, facts) name,
#include "frame/attribs/Attributes.def"
#undef ATTRIBUTE
};

inline constexpr int kAttributeCount = 0
#define ATTRIBUTE(name, member, accessors, impl, facts) +1
#include "frame/attribs/Attributes.def"
#undef ATTRIBUTE
    ;
// Rows 0..43: the catalogue of title-block attributes; an attribute's index there is its value.
inline constexpr int kTitleBlockCount = static_cast<int>(Attribute::Aplu) + 1;

constexpr int Index(Attribute attribute) { return static_cast<int>(attribute); }

// The k-th of a numbered family (Stamp0 + 3 is Stamp3); the caller stays inside the family.
constexpr Attribute Nth(Attribute first, int k) { return static_cast<Attribute>(Index(first) + k); }

// The faces of an attribute in the record (aPerv for Perv):
//   Current   the current value           aPerv
//   First     the as-read value           aPervFirst   (its let empties the reference)
//   Modified  the changed flag            aPervModified
//   Ref       the reference formula       aPervRef     (its get gives the current value while empty)
//   OneLine   the text on one line, as the database keeps it (aNaimForDB, aTdocDB, aMateForDB,
//             aFirmForDB); read only
enum class Face : std::uint8_t { Current, First, Modified, Ref, OneLine };

inline constexpr int kFaceCount = 5;

// A set of faces, one bit per Face.
using Faces = std::uint8_t;

constexpr Faces Bit(Face face) { return static_cast<Faces>(1u << static_cast<unsigned>(face)); }
constexpr bool Has(Faces faces, Face face) { return (faces & Bit(face)) != 0; }

// The accessor sets of the record: which faces an attribute has.
inline constexpr Faces kNoFaces = 0;
inline constexpr Faces kPlain = Bit(Face::Current);
inline constexpr Faces kLines = kPlain | Bit(Face::First);
inline constexpr Faces kNoRef = kLines | Bit(Face::Modified);
inline constexpr Faces kFull = kNoRef | Bit(Face::Ref);

}  // namespace attribs
