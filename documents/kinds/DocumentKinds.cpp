// The table of the document kinds, gathered from the family files, and its lookups.

#include <algorithm>

#include "documents/kinds/KindData.h"

namespace kinds {

namespace {

std::vector<DocumentKind> BuildTable() {
  std::vector<DocumentKind> table;
  for (Family add : {SpecificationA, GroupSpecification, ElementLists, SpecificationRegisters,
                     ReferenceRegisters, PermitRegisters, StageRegisters, DataCarrierDocuments, FileRegisters,
                     GeneralData, InstallationDrawings, MaterialRegisters})
    add(table);
  // Stable, so rows that share a data-entry code stay in the order their families added them. The
  // sort comes before any lookup, because the lookups hand out pointers to rows and the first
  // match wins.
  std::stable_sort(table.begin(), table.end(),
                   [](const DocumentKind& a, const DocumentKind& b) { return a.editCode < b.editCode; });
  return table;
}

}  // namespace

const std::vector<DocumentKind>& Kinds() {
  // Built once, on the first call, and not changed afterwards, so the row pointers the lookups
  // return stay valid until the program ends.
  static const std::vector<DocumentKind> table = BuildTable();
  return table;
}

const DocumentKind* KindOfEntry(qint32 editCode) {
  for (const DocumentKind& k : Kinds())
    if (k.editCode == editCode) return &k;
  return nullptr;
}

const DocumentKind* KindOfFormed(qint32 formedCode) {
  for (const DocumentKind& k : Kinds())
    if (k.formedCode == formedCode) return &k;
  return nullptr;
}

const DocumentKind* KindOfDocumentType(const QString& type, bool zoneColumn) {
  const DocumentKind* found = nullptr;
  for (const DocumentKind& k : Kinds()) {
    // A kind without a zone setting passes for either value of zoneColumn.
    if (k.types.order == 0 || (k.types.zoneColumn && *k.types.zoneColumn != zoneColumn)) continue;
    // The rows stand by data-entry code, not by types.order, so the search runs to the end: after
    // a match of order 140 a later kind of order 100 can still replace it, but not the reverse. On
    // equal orders the earlier row stays.
    if (found && found->types.order <= k.types.order) continue;
    for (const QString& text : k.types.texts)
      if (type.contains(text)) {
        found = &k;
        break;
      }
  }
  return found;
}

QString HeadingText(qint32 editCode, const QString& a1) {
  const DocumentKind* kind = KindOfEntry(editCode);
  if (!kind) return QString();
  const xl::CellPos at = data::At(a1);
  for (const HeadingCell& cell : kind->heading.cells)
    if (!cell.text.isEmpty() && data::At(cell.cells) == at) return cell.text;
  return QString();
}

std::pair<qint32, qint32> DataColumns(qint32 editCode) {
  const DocumentKind* kind = KindOfEntry(editCode);
  if (!kind) return {0, 0};
  qint32 first = 0, last = 0;
  for (const HeadingCell& cell : kind->heading.cells) {
    // Entries that only format must not widen the range.
    if (cell.text.isEmpty()) continue;
    const xl::RangeRect r = xl::parseA1Areas(cell.cells).front();
    if (first == 0 || r.left < first) first = r.left;
    last = std::max(last, r.right);
  }
  // A kind that numbers its rows has the numbers in its first column: forming writes them there.
  const bool numbered =
      kind->former == Former::A3 ? kind->a3.numbers != LineNumbers::None : kind->a4.numbered;
  // The former is asked first because a3.numbers defaults to PerSheet, which would make every A4
  // kind look numbered. Captions over columns 1 to 4 give {2, 4} when numbered; a single column is
  // kept, so the range never turns empty.
  if (numbered && first < last) ++first;
  return {first, last};
}

}  // namespace kinds

const kinds::ColumnSpread* A4KindSpreadOf(qint32 sod) {
  const kinds::DocumentKind* kind = kinds::KindOfEntry(sod);
  return kind && kind->former == kinds::Former::A4 ? &kind->a4 : nullptr;
}

QString A4KindTitle(qint32 sod, const QString& aTdoc, const QString& sTypeDocMultiLine) {
  const kinds::DocumentKind* kind = kinds::KindOfEntry(sod);
  if (!kind || kind->former != kinds::Former::A4) return QString();
  const kinds::KindTitle& title = kind->title;
  // A fixed title wins over the catalogue form, and that over the line-broken types, which are
  // compared exactly.
  if (!title.fixed.isEmpty()) return title.fixed;
  if (title.catalogueForm) return sTypeDocMultiLine;
  for (const auto& [type, broken] : title.lineBroken)
    if (aTdoc == type) return broken;
  return aTdoc;
}
