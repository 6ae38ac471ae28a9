#pragma once
// The columns of the list sheet "список": one list, taken from the rows of the catalogue of
// attributes (frame/attribs/AttributeRows.h), that gives the headings of a new list sheet, the
// column map of clsOstrim and both directions of the transfer between the attribute record and a
// document's row. The one column no attribute has, "ДатаВремя", is kept here: no operation writes
// or reads it, but a new list sheet has it.

#include <QString>

#include <iterator>
#include <optional>
#include <vector>

#include "frame/attribs/AttributeRows.h"

namespace listsheet {

struct ListColumn {
  int index = 0;  // its place in a new list sheet from 0, and its entry in the column map
  QString heading;
  QString alias;  // an older heading read as this one; empty: none
  std::optional<attribs::Attribute> attribute;
  attribs::SpisFacts facts;  // what the transfer does with it; nothing for "ДатаВремя"
};

// A column of a new list sheet that no attribute has.
struct Reserved {
  int column;  // from 1
  const char16_t* heading;
};
inline constexpr Reserved kReserved[] = {{34, u"ДатаВремя"}};

constexpr int CountColumns() {
  int n = static_cast<int>(std::size(kReserved));
  for (const attribs::AttributeRow& row : attribs::kRows) n += row.spis.heading ? 1 : 0;
  return n;
}
inline constexpr int kColumnCount = CountColumns();

// Every column of a new list sheet, 1 to kColumnCount, is one row's or one reserved column.
constexpr bool EveryColumnOnce() {
  for (int column = 1; column <= kColumnCount; ++column) {
    int n = 0;
    for (const Reserved& r : kReserved) n += r.column == column ? 1 : 0;
    for (const attribs::AttributeRow& row : attribs::kRows)
      n += row.spis.heading && row.spis.column == column;
    if (n != 1) return false;
  }
  return true;
}
static_assert(EveryColumnOnce(), "two list-sheet columns share a place, or a place is empty");

// No two columns share a write step or a read step (the file and the worksheet go first, step 0).
constexpr bool EveryStepOnce() {
  for (const attribs::AttributeRow& a : attribs::kRows) {
    for (const attribs::AttributeRow& b : attribs::kRows) {
      if (a.id == b.id) continue;
      const bool writes = a.spis.writeStep > 0 && a.spis.writeStep == b.spis.writeStep;
      const bool reads = a.spis.read != attribs::SpisRead::None && b.spis.read != attribs::SpisRead::None &&
                         a.spis.readStep == b.spis.readStep;
      if (writes || reads) return false;
    }
  }
  return true;
}
static_assert(EveryStepOnce(), "two list-sheet columns share a write step or a read step");

// Every column, in the order of a new list sheet (index 0 is column A).
const std::vector<ListColumn>& Columns();
// The written columns in the order of the writes: the file and the worksheet first.
const std::vector<const ListColumn*>& WriteOrder();
// The read columns in the order of the reads; the references before forming follow it too.
const std::vector<const ListColumn*>& ReadOrder();
// The index of a heading, its main form or its alias (exact); -1 for none.
int IndexOf(const QString& heading);
// The index of an attribute's column; -1 when the list sheet has none for it.
int IndexOf(attribs::Attribute attribute);
// The column read in the given way (the two sheet numbers); nullptr for none.
const ListColumn* ReadAs(attribs::SpisRead read);

}  // namespace listsheet
