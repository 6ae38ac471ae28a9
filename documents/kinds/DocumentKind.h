#pragma once
// The document kinds as one table: one row per data-entry layout (the list of elements has
// two, with and without its zone column), holding everything the program knows of the kind:
// its codes and heading rows, its data-entry heading as data, the signatures recognition tests,
// the geometry of its printed sheets, the sections moved before forming, its former with the
// column spread and title of the formed sheets, and the label of its heading's failures.
//
// The rows stand in one data file per family of kinds (SpecificationA.cpp and the like) and are
// read by one routine each: the heading writer (HeadingLayout.cpp), the new-sheet road
// (NewWorksheet.cpp), recognition (Signatures.cpp), the page-boundary marks and the carry,
// forming, disbanding and the row commands. Kinds differ in code only where their layouts
// really differ; those steps are the named hooks of a row.
//
// Adding a kind: its codes in DocumentState.h, a row in its family file (the table lists the
// family files in DocumentKinds.cpp) with its signatures' places among the tests, and a case in
// each hand-typed test table of headings.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "documents/SheetGeometry.h"
#include "documents/kinds/Signatures.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace kinds {

// ---- the data-entry heading ----

// Font sizes by the document font: Arial, Calibri, GOST type A, Arial Narrow; any other font
// takes the Arial size. All 0: the size is not set.
struct FaceSizes {
  float arial = 0, calibri = 0, gost = 0, narrow = 0;
  bool isSet() const { return arial > 0; }
};

// Vertical alignments a heading sets; "by user" is the user's setting, "centre in Arial" centres
// in Arial and puts the text at the bottom in every other font.
enum class VAlign : quint8 { Keep, Centre, Bottom, ByUser, CentreInArial };

// Which runs of the heading writer lay an entry: every run, or only a new sheet (disbanding
// rebuilds a heading over content rows and leaves those alone).
enum class When : quint8 { Always, NewSheet };

// What an entry sets on its cells; empty fields leave the cells as they are.
struct Format {
  FaceSizes size;
  std::optional<xl::XlHAlign> align;
  VAlign valign = VAlign::Keep;
  std::optional<int> orientation;  // 90 reads upwards
  std::optional<bool> wrap;
  std::optional<bool> shrink;
  QString numberFormat;
};

// Whole columns of the heading.
struct HeadingColumn {
  QString columns;   // "A", "F:O"
  double width = 0;  // character units; 0 keeps the width
  // Contents emptied (the row numbers forming writes), on every run or only on a new sheet (a
  // heading rebuilt by disbanding keeps what the formed sheet held there beside content, and
  // empties a row number that stands alone in its row).
  bool cleared = false;
  When clearedWhen = When::Always;
  // Aligned left on a new sheet only; a rebuilt heading keeps what the content cells show.
  bool leftWhenNew = false;
  Format format;
  When when = When::Always;
};

// A heading cell, or a merged group of cells, or a range that only takes a format.
struct HeadingCell {
  QString cells;    // "A1", "A1:A2"
  QString text;     // the caption; empty for an entry that only formats
  QString english;  // the caption with English captions chosen; empty: the kind has none
  bool merged = false;
  Format format;
  FaceSizes sizeEnglish;  // the size with English captions, when it differs
  // Recognition: whether the data-entry signature tests the caption, the other captions it
  // accepts in the cell, and whether blanks around the shown Russian caption are ignored.
  bool tested = true;
  QStringList alsoAccepted;
  bool trimmed = false;
  When when = When::Always;
};

// Whole rows of the heading, set after the columns, cells and link cells.
struct HeadingRows {
  QString rows;       // "1", "1:2"
  double height = 0;  // points; 0 keeps the height
  Format format;
};

struct Heading {
  std::vector<HeadingColumn> columns;
  std::vector<HeadingCell> cells;
  // The link cell to the list sheet right of the heading, and the one to the tree sheet that a
  // rebuilt specification heading gets; empty for none.
  QString listLink;
  QString treeLink;
  std::vector<HeadingRows> rows;
  // Sizes by font are set only when a document font is named.
  bool sizesNeedFont = false;
  // A merged caption goes into its first cell only (else into every cell of the group).
  bool captionInFirstCell = false;
  // The worksheet is activated at the end.
  bool activates = false;
};

// ---- recognition ----

// One heading signature of the kind.
struct KindSignature {
  // Its place in the order of the tests: by tens, so that a new signature slots in between.
  int order;
  const char* label;
  bool formed = false;
  // The cells of a formed layout. A data-entry signature leaves them empty: it tests the tested
  // captions of the heading, at the first cell of each, Russian or (english) English.
  std::vector<HeadingCellTest> cells;
  bool english = false;
  int cFr = 0, cPr = 0;  // the format and remark columns it reports (specifications)
};

// ---- forming ----

enum class Former : quint8 { None, A4, A3, GroupSpecification };

// How a former spreads the data-entry columns over the grid of its sheets.
struct ColumnSpread {
  // Whole columns inserted after the side columns, in this order ("F", "H:O", ...); each data-entry
  // column lands on the first column of one group.
  std::vector<const char16_t*> inserts;
  // Groups of more than one column, merged in every table row ("E:F", "G:O", ...).
  std::vector<const char16_t*> merges;
  // Column C of every content row holds the row's number within its sheet.
  bool numbered = false;
};

// The document-type title the first sheet shows.
struct KindTitle {
  QString fixed;  // the title whatever the document type says
  // Document types shown on two lines; any other type shows as it stands.
  std::vector<std::pair<QString, QString>> lineBroken;
  // The multi-line form of the type that the catalogue gives for the designation's code.
  bool catalogueForm = false;
};

// How column C of the content rows of a formed A3 register is numbered.
enum class LineNumbers : quint8 {
  None,      // C keeps what it holds
  PerSheet,  // every content row its ordinal on its sheet: 1..22 on the first, 1..28 on the others
  // One counter over all sheets, on the rows whose designation (column D) shows text; the other
  // rows keep what C holds.
  Designations,
};

// A document type that gives a register a title and numbering of its own.
struct A3TypeVariant {
  QString type;  // the document type, compared exactly
  QString title;
  LineNumbers numbers = LineNumbers::PerSheet;
};

// What the former of the A3 registers reads: the data-entry columns spread over C..AT (each
// lands on the first column of its group; the groups merged on every content row), the heading
// merges of rows 1-2 in their order, the title shown under the name and the numbering of column
// C, unless the document type is the variant's; and whether the quantity totals and section
// sheet numbers are written first (the register of purchased items).
struct A3Layout {
  ColumnSpread spread;
  std::vector<const char16_t*> headingMerges;
  QString title;
  LineNumbers numbers = LineNumbers::PerSheet;
  std::optional<A3TypeVariant> variant;
  bool totals = false;
};
// What the former of the group specification reads; the rows of the other kinds leave it empty.
struct GroupFrame {
  ColumnSpread spread;  // the grid A..AE
  // The form's widths of the columns of the grid (character units); 0: the column keeps its own.
  std::vector<double> widths;
};

// Where the position numbers of a specification go: the row of its column captions, its quantity
// columns, and the first row numbered when the sheet has no section heading. All 0: the layout
// has no position numbers.
struct Numbering {
  qint32 headRow = 0;
  qint32 firstQuantity = 0, lastQuantity = 0;
  qint32 firstRow = 0;
  bool isSet() const { return headRow > 0; }
};

// ---- the document types that make a new sheet of the kind ----

// A new document whose designation names a document type gets the data-entry sheet of the first
// kind, by `order`, with a text that the type contains (letter case counting). A text that holds
// another is tried before it ("Опись папки" before "Опись"). The two lists of elements share
// their texts and order; the zone setting chooses between them.
struct DocumentTypes {
  int order = 0;  // by tens; 0: no document type makes the kind
  QStringList texts;
  std::optional<bool> zoneColumn;  // set for the two lists of elements
};

// ---- the row ----

struct DocumentKind {
  const char* name;  // "SPA", "PE with zone"
  qint32 editCode = 0;
  qint32 formedCode = 0;
  qint32 headRows = 1;        // heading rows of the data-entry layout, frozen on a new sheet
  qint32 formedHeadRows = 1;  // what recognition reports for a formed sheet
  // A new sheet of the kind over a worksheet that has its data-entry layout already is laid out
  // again; a worksheet of any other kind keeps its content then.
  bool laidAgain = false;

  Heading heading;
  std::vector<KindSignature> signatures;
  // The failure of the heading writer: this text and the description, in the plain box captioned
  // " Ostrim", or in the program's own box.
  QString failure;
  bool failureInProgramBox = false;

  // Printed sheets counted on the data-entry rows: the page-boundary marks, the carry of
  // sections and records, the first row disbanding keeps.
  SheetGeometry geometry;
  // Moves before forming: rows 1..untouchedRows are never removed; the variable-data section
  // moves on the user's request; installation sections by the designation column, which also
  // holds the installation headings (merged over the name column), with "См. лист" in the note
  // column (specifications).
  qint32 untouchedRows = 1;
  bool variableDataMoves = true;
  QString installationColumn, installationNoteColumn;

  Former former = Former::None;
  ColumnSpread a4;
  KindTitle title;

  // Specifications: the marks walk their rows (typed cells, linked designations, records kept
  // together), disbanding merges their section headings again.
  bool specification = false;
  // Its rows are items that the title-block window's commands on rows work on in its data-entry
  // layout: the page-boundary marks, rows added and deleted, the database picker, its check
  // against the database (section by section in a specification, whole in a list) and the
  // database update (specifications and lists of elements).
  bool itemRows = false;
  // The database picker marks and puts its entries into it in its data-entry layout
  // (specifications, lists of elements, the register of purchased items).
  bool pickerEntries = false;
  // The variable data and the differences of executions stand in blocks of column D.
  bool executionBlocks = false;
  // The name column that rows added at the selection get left-aligned; 0 for none.
  qint32 newRowLeftColumn = 0;
  // Position numbers (specifications), in the data-entry and in the formed layout.
  Numbering numbering, formedNumbering;

  DocumentTypes types;

  // ---- hooks, where a kind's steps are its own ----
  // The executions of the group specification: their columns beyond the first ten, or with ten
  // or fewer the link cells (layLinks) and the cells right of them.
  void (*executions)(const xl::Worksheet& ws, bool blank, qint32 count,
                     const std::function<void()>& layLinks) = nullptr;
  // A new sheet's first entries, taken from the worksheet's name.
  void (*prefill)(const xl::Worksheet& ws) = nullptr;
  // A formed sheet's records over several rows, in table rows firstRow..lastRow.
  void (*sheetRecords)(const xl::Worksheet& ws, qint32 firstRow, qint32 lastRow) = nullptr;

  // ---- for the formers of the A3 registers and of the group specification ----
  A3Layout a3;
  GroupFrame groupFrame;
};

// The whole table, in the order of the data-entry codes.
const std::vector<DocumentKind>& Kinds();
// The row of a data-entry code; null for any other code.
const DocumentKind* KindOfEntry(qint32 editCode);
// The row of a formed code (the first, for the two lists of elements); null for any other.
const DocumentKind* KindOfFormed(qint32 formedCode);
// The kind whose new sheet a document of this type gets (see DocumentTypes); null when no kind
// names the type.
const DocumentKind* KindOfDocumentType(const QString& type, bool zoneColumn);
// The caption of the data-entry heading at a cell (its first cell, when merged), Russian.
QString HeadingText(qint32 editCode, const QString& a1);
// The first and the last column of the entries' data in the data-entry layout: the columns its
// heading's captions cover, less the column of row numbers that forming writes (the numbered
// registers). {0, 0} for a code that is no data-entry code.
std::pair<qint32, qint32> DataColumns(qint32 editCode);

}  // namespace kinds

// The column spread of an A4 kind; null for a state FormingA4 does not form.
const kinds::ColumnSpread* A4KindSpreadOf(qint32 sod);
// The document-type title the first sheet of an A4 kind shows: aTdoc unchanged, a two-line form
// of it, a fixed text, or the multi-line document type of the designation.
QString A4KindTitle(qint32 sod, const QString& aTdoc, const QString& sTypeDocMultiLine);
