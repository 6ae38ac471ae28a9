#pragma once
// Small builders the family files of the kinds write their rows with: cell tests of formed
// signatures, and the alignments the headings use. Internal to documents/kinds.

#include <QString>
#include <QStringList>

#include <vector>

// The rows are written with designated initializers, which name only the fields an entry sets;
// the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "documents/DocumentState.h"
#include "documents/kinds/DocumentKind.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"

namespace kinds {

// One family of kinds: its rows, appended in the order of their codes.
using Family = void (*)(std::vector<DocumentKind>& table);
void SpecificationA(std::vector<DocumentKind>& table);
void GroupSpecification(std::vector<DocumentKind>& table);
void ElementLists(std::vector<DocumentKind>& table);
void SpecificationRegisters(std::vector<DocumentKind>& table);
void ReferenceRegisters(std::vector<DocumentKind>& table);
void PermitRegisters(std::vector<DocumentKind>& table);
void StageRegisters(std::vector<DocumentKind>& table);
void DataCarrierDocuments(std::vector<DocumentKind>& table);
void FileRegisters(std::vector<DocumentKind>& table);
void GeneralData(std::vector<DocumentKind>& table);
void InstallationDrawings(std::vector<DocumentKind>& table);
void MaterialRegisters(std::vector<DocumentKind>& table);

namespace data {

inline constexpr std::optional<xl::XlHAlign> kLeft = xl::XlHAlign::Left;
inline constexpr std::optional<xl::XlHAlign> kCentre = xl::XlHAlign::Center;
inline constexpr std::optional<xl::XlHAlign> kRight = xl::XlHAlign::Right;

// The sheet-wide size of a heading, 12 / 14 / 16 / 14.
inline constexpr FaceSizes kStandardSize{12, 14, 16, 14};
// One size whatever the font.
constexpr FaceSizes Fixed(float size) { return {size, size, size, size}; }

// The cell of an A1 address ("AD3").
inline xl::CellPos At(const QString& a1) {
  const xl::RangeRect r = xl::parseA1Areas(a1).front();
  return {r.top, r.left};
}

// A cell of a formed heading that shows one text, or either of several.
inline HeadingCellTest Test(const QString& a1, const QString& text) { return {{At(a1)}, {text}}; }
inline HeadingCellTest TestEither(const QString& a1, const QStringList& texts) { return {{At(a1)}, texts}; }
// A text that may stand in either of two cells.
inline HeadingCellTest TestInEither(const QString& a1, const QString& b1, const QStringList& texts) {
  return {{At(a1), At(b1)}, texts};
}

// The texts at the cells of the same place ("C1", "D1", ...).
inline std::vector<HeadingCellTest> Tests(const QStringList& cells, const QStringList& texts) {
  // A table written wrong would make a kind unrecognisable without a word; say so at once.
  if (cells.size() != texts.size())
    throw platform::Error(
        QStringLiteral("Heading signature: %1 cells, %2 texts").arg(cells.size()).arg(texts.size()));
  std::vector<HeadingCellTest> tests;
  for (qsizetype i = 0; i < cells.size(); ++i) tests.push_back(Test(cells[i], texts[i]));
  return tests;
}

// Column A of the two-row heading of an A3 register, which holds the row numbers forming writes:
// emptied on a new sheet (disbanding brings back forming's numbers of the rows that hold content,
// and what the register of electronic design documents keeps in the rows it does not number),
// 3 wide, "General", its caption "№ строки" upright over A1:A2.
inline HeadingColumn RowNumberColumn() {
  return {.columns = QStringLiteral("A"),
          .width = 3,
          .cleared = true,
          .clearedWhen = When::NewSheet,
          .format = {.size = {11, 12, 13, 14}, .numberFormat = QStringLiteral("General")}};
}
inline HeadingCell RowNumberCaption() {
  return {.cells = QStringLiteral("A1:A2"),
          .text = QStringLiteral("№ строки"),
          .merged = true,
          .format = {.size = {11, 12, 10, 14}, .orientation = 90}};
}
// The two heading rows of an A3 register: 24 and 50 pt, centred both ways.
inline std::vector<HeadingRows> A3Rows() {
  return {{.rows = QStringLiteral("1"), .height = 24},
          {.rows = QStringLiteral("2"), .height = 50},
          {.rows = QStringLiteral("1:2"), .format = {.align = kCentre, .valign = VAlign::Centre}}};
}
// What every A3 register shares: two heading rows, the A3 sheets, rows 1 and 2 untouched.
inline DocumentKind A3Register(const char* name, qint32 editCode) {
  DocumentKind k{
      .name = name, .editCode = editCode, .formedCode = editCode + 1, .headRows = 2, .formedHeadRows = 2};
  k.geometry = SheetGeometry::A3();
  k.untouchedRows = 2;
  k.former = Former::A3;
  k.heading.rows = A3Rows();
  return k;
}
// Column A of an A4 register that numbers its rows: emptied on every run, 3 wide, "General", not
// wrapped (unless wrapKept), its caption "№ строки" upright in A1 at a size of its own.
inline HeadingColumn NumberedColumn(bool wrapKept = false) {
  HeadingColumn c{.columns = QStringLiteral("A"),
                  .width = 3,
                  .cleared = true,
                  .format = {.size = {11, 12, 13, 14}, .numberFormat = QStringLiteral("General")}};
  if (!wrapKept) c.format.wrap = false;
  return c;
}
inline HeadingCell NumberedCaption(float size) {
  return {.cells = QStringLiteral("A1"),
          .text = QStringLiteral("№ строки"),
          .format = {.size = Fixed(size), .orientation = 90}};
}
// A text column: its width and, on a new sheet, left alignment.
inline HeadingColumn TextColumn(const QString& column, double width, Format format = {}) {
  return {.columns = column, .width = width, .leftWhenNew = true, .format = std::move(format)};
}
// A caption merged over its cells.
inline HeadingCell MergedCaption(const QString& cells, const QString& text, Format format = {}) {
  return {.cells = cells, .text = text, .merged = true, .format = std::move(format)};
}
// A caption in one cell.
inline HeadingCell Caption(const QString& cell, const QString& text, Format format = {}) {
  return {.cells = cell, .text = text, .format = std::move(format)};
}

// What the A4 registers with a one-row heading share: the A4 sheets, row 1 centred.
inline DocumentKind A4Register(const char* name, qint32 editCode) {
  DocumentKind k{.name = name, .editCode = editCode, .formedCode = editCode + 1};
  k.geometry = SheetGeometry::A4();
  k.former = Former::A4;
  k.heading.rows = {{.rows = QStringLiteral("1"), .format = {.align = kCentre, .valign = VAlign::Centre}}};
  return k;
}

// A signature of the formed layout.
inline KindSignature Formed(int order, const char* label, std::vector<HeadingCellTest> cells) {
  return {order, label, true, std::move(cells)};
}
// The data-entry signature, derived from the heading's captions.
inline KindSignature Entry(int order, const char* label) { return {order, label}; }

}  // namespace data
}  // namespace kinds
