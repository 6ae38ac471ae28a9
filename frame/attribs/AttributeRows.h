#pragma once
// The catalogue of document attributes: one constexpr row per attribute, built from
// frame/attribs/Attributes.def. A row says everything the program keeps per attribute:
//   - its record member and the faces the record keeps (clsAttDoc's named and typed accessors and
//     its name table are generated from the same rows);
//   - its code and, for the 44 rows of the title-block catalogue (rows 0..43, in index order), the
//     caption, description and title-block column number; whether the title-block window tags a
//     field with the code;
//   - its column on the list sheet "список": heading, older alias, place in a new sheet, how the
//     writer makes the cell text, how the reader takes it back, how a reference points at it;
//   - its column in the document table DOCUS (the insert writes the current value of every such
//     column, in the column order of database/schema.sql), how the update and the reader treat it,
//     and its per-computer default text in SETTS (stored under the same column name).
//
// Adding an attribute is adding its row to Attributes.def (and its column to schema.sql when the
// database keeps it): its enumerator, accessors, name-table entry, list-sheet column and DOCUS
// column follow from the row.

#include <cstdint>
#include <string_view>

#include "frame/attribs/Attribute.h"

namespace attribs {

// The accessor sets of the record (see Attributes.def) and the faces each keeps.
enum class Accessors : std::uint8_t { None, Plain, Lines, NoRef, Full, Letter };

constexpr Faces FacesOf(Accessors accessors) {
  switch (accessors) {
    case Accessors::Plain:
      return kPlain;
    case Accessors::Lines:
      return kLines;
    case Accessors::NoRef:
      return kNoRef;
    case Accessors::Full:
    case Accessors::Letter:
      return kFull;
    default:
      return kNoFaces;
  }
}

// ---- The list sheet ----

// How the writer makes a cell text from the record, and the as-read value it sets afterwards.
enum class SpisWrite : std::uint8_t {
  None,       // not written
  FileName,   // the workbook's file name, written first
  SheetLink,  // the worksheet's name with a link to the worksheet, written second
  Value,      // the current value; then as-read := current
  LfBreaks,   // the current value with LF for CR LF (the name); then as-read := current
  NoCr,       // the current value without CR (the posts of the title page); then as-read := current
  OneLine,    // the one-line form (the organisation); then as-read := current
  Letters,    // the whole letter; then the first letter cell's as-read := the whole letter
  Approval,   // "Утвержден", LF and the value, or empty; then as-read := current
};

// How the reader takes a cell back into the record.
enum class SpisRead : std::uint8_t {
  None,         // not read (the file and the worksheet come from the workbook itself)
  AsRead,       // the text, LF made CR LF, into the as-read value
  Current,      // the text, LF made CR LF, into the current value
  Letters,      // the whole letters text into the as-read value of the first letter cell
  Approval,     // without "Утвержден" and line feeds, trimmed, into the as-read value
  SheetNumber,  // the cell made a whole number (1 when empty), then read into the as-read value
  SheetCount,   // the cell filled from the sheet number when empty, then read into the as-read value
};

// How a reference before forming points at the cell: "=список!R<row>C<column>".
enum class SpisRef : std::uint8_t {
  None,       // no reference
  Formula,    // the reference
  InFormula,  // the reference without its "=", for use inside longer formulas (the project)
  Key,        // the current value from the cell first, then the reference (the designation)
  Letters,    // the cell brought to three comma parts first, then the reference of the whole letter
  Flag,       // the current value from the cell, no reference (whether there is a title page)
};

struct SpisFacts {
  const char16_t* heading = nullptr;  // nullptr: no column on the list sheet
  const char16_t* alias = nullptr;    // an older heading read as this one
  std::uint8_t column = 0;            // its column in a new list sheet (1 = A)
  bool appendedByScan = false;        // the heading scan appends it to a sheet that lacks it
  SpisWrite write = SpisWrite::None;
  bool ownWriter = false;      // written through AttribToSpis: heading rewritten, value centred
  std::uint8_t writeStep = 0;  // the order of the writes (FileName, SheetLink come first)
  SpisRead read = SpisRead::None;
  std::uint8_t readStep = 0;  // the order of the reads, and of the references
  SpisRef ref = SpisRef::None;
};

// ---- The database ----

enum class DocusUpdate : std::uint8_t {
  Value,      // the current value
  OneLine,    // the one-line form (the name and the material, as other programs sharing it read them)
  WhenGiven,  // set last, and only when not empty (the designation, the key of the row)
};

enum class DocusRead : std::uint8_t {
  None,     // not read back
  Value,    // into the current value through the plain setter
  Letters,  // split into the three letter cells
};

struct DocusFacts {
  const char16_t* column = nullptr;  // nullptr: not in DOCUS
  DocusUpdate update = DocusUpdate::Value;
  DocusRead read = DocusRead::Value;
};

// The per-computer default text of SETTS (under the row's DOCUS column name, which is the
// window field's tag): when it is taken.
enum class Default : std::uint8_t {
  None,              // no default
  WhenEmpty,         // into the current value while that is empty
  WhenOneLineEmpty,  // the same, tested on the one-line form (line breaks and blanks count as empty)
  Letters,           // every non-empty part goes into its letter cell
  CustomerIndex,     // while empty; a fixed "В" in the Velt edition
};

// ---- The row ----

// The title-block catalogue's part of a row. Column numbers are those of ГОСТ 2.104: a column of
// several cells is its number followed by the cell's index (110..115 and 130..135 are the surname
// and date cells of columns 11 and 13 in the order developer, checker, technical control,
// additional field, standards control, approver; 40..42 the letter cells of column 4; 140, 150,
// 160, 180 the change row; 201 and 231 the date cells beside the inventory numbers of columns 19
// and 22). 0 is the letter as a whole; 328..334 number the attributes that the standard title
// block has no column for.
struct TitleBlockFacts {
  const char16_t* caption = nullptr;
  const char16_t* description = nullptr;  // nullptr: the caption
  std::int16_t fieldNumber = -1;          // -1: not in the catalogue
};

struct AttributeRow {
  Attribute id;
  const char16_t* member = nullptr;  // the record member, aOboz; nullptr: the record has none
  Faces faces = kNoFaces;
  const char16_t* code = nullptr;  // the attribute code, OBOZ; nullptr: none
  bool tagged = false;             // a field of the title-block window carries the code as its tag
  TitleBlockFacts titleBlock{};
  SpisFacts spis{};
  DocusFacts docus{};
  Default setts = Default::None;
};

namespace rows {

using A = Attribute;
using W = SpisWrite;
using R = SpisRead;
using F = SpisRef;
using U = DocusUpdate;
using D = Default;

// A column of the list sheet written and read in the plain way.
constexpr SpisFacts Spis(const char16_t* heading, std::uint8_t column, std::uint8_t writeStep,
                         std::uint8_t readStep, const char16_t* alias = nullptr) {
  return {heading, alias, column, false, W::Value, false, writeStep, R::AsRead, readStep, F::Formula};
}
// A column written through AttribToSpis.
constexpr SpisFacts OwnColumn(const char16_t* heading, std::uint8_t column, std::uint8_t writeStep,
                              std::uint8_t readStep, W write = W::Value, R read = R::AsRead,
                              F ref = F::Formula, bool appendedByScan = false) {
  return {heading, nullptr, column, appendedByScan, write, true, writeStep, read, readStep, ref};
}
constexpr SpisFacts With(SpisFacts facts, W write, R read, F ref) {
  facts.write = write;
  facts.read = read;
  facts.ref = ref;
  return facts;
}
constexpr DocusFacts Docus(const char16_t* column, U update = U::Value, DocusRead read = DocusRead::Value) {
  return {column, update, read};
}
constexpr DocusFacts DocusUnread(const char16_t* column) { return {column, U::Value, DocusRead::None}; }

constexpr const char16_t* MemberText(Accessors accessors, const char16_t* member) {
  return accessors == Accessors::None ? nullptr : member;
}

#define OSTRIM_ATTRIBUTE_FACTS(...) __VA_ARGS__
#define ATTRIBUTE(name, member, accessors, impl, facts)                                               \
  AttributeRow{A::name, MemberText(Accessors::accessors, u"" #member), FacesOf(Accessors::accessors), \
               OSTRIM_ATTRIBUTE_FACTS facts},
inline constexpr AttributeRow kRows[] = {
#include "frame/attribs/Attributes.def"
};
#undef ATTRIBUTE
#undef OSTRIM_ATTRIBUTE_FACTS

}  // namespace rows

// The row of an attribute.
constexpr const AttributeRow& Row(Attribute attribute) { return rows::kRows[Index(attribute)]; }

// Every row, in enumeration order.
inline constexpr const AttributeRow (&kRows)[kAttributeCount] = rows::kRows;

constexpr std::u16string_view Text(const char16_t* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace attribs
