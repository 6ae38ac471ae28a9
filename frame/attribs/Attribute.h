#pragma once
// The attributes of a design document, as one enumeration, and the faces the attribute record
// keeps for each. Code names an attribute as Attribute::Oboz, never as the text of a record
// member, so a misspelt attribute does not compile. What each attribute is (code, captions,
// list-sheet column, database column, faces) is its row in frame/attribs/AttributeRows.h.
//
// Plain C++ without Qt: the enumeration and its rows are compile-time facts that every layer
// from the frame up reads.

#include <cstdint>

namespace attribs {

// One enumerator per row of the catalogue, in row order. The first 44 are the title-block
// catalogue in its index order (Attribute::Proj is index 0, Attribute::Aplu index 43); then the
// other attribute codes, then the attributes without a code. An enumerator is the record
// member's name without its leading "a" (aOboz: Oboz; ObozLU, TitYes as they are).
// clang-format off
enum class Attribute : std::uint8_t {
  // The catalogue of title-block attributes, in index order.
  Proj, Perv, Spra, Inpo, Inpd, Invz, Indu, Indd, Izme, Izml, Ndoc, Izmd, Desi, Desd, Chec, Ched,
  Tcon, Tcod, Addb, Addf, Addd, Ncon, Ncod, Appr, Appd, Oboz, Naim, Tdoc, Mate, Lite, Lit1, Lit2,
  Lit3, Mass, Scal, Page, Pags, Firm, Frmt, Icus, Alit, Adoc, Atop, Aplu,
  // The other codes.
  Inde, Izmk, Izme2, Izmk2, Izml2, Ndoc2, Izmd2, ObozLU, Naim1, Naim2, Naim3, Tdoc1, Tdoc2, Tdoc3,
  Mate1, Mate2, Mate3, Firm1, Firm2, Firm3,
  // Attributes without a code: the document's file and worksheet, its format, the CAD texts, the
  // signature rows without a code, the title page.
  File, Shee, Form, FileNameCAD, MateMCAD, HatchStyleKO, MateDBSW, DensMCAD,
  Job1, Job2, Job3, Job4, Job5, Job6, Job7, Job8, Job9, Fam7, Fam8, Fam9, Dat7, Dat8, Dat9,
  TitYes, TitDepa, TitCode, TitMark, TitYear,
  Stamp0, Stamp1, Stamp2, Stamp3, Stamp4, Stamp5, Post0, Post1, Post2, Post3, Post4, Post5,
  Postf0, Postf1, Postf2, Postf3, Postf4, Postf5, Postd0, Postd1, Postd2, Postd3, Postd4, Postd5
};
// clang-format on

inline constexpr int kAttributeCount = static_cast<int>(Attribute::Postd5) + 1;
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
