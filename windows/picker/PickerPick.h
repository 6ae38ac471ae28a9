#pragma once
// What checking, unchecking and the entry fields of the database picker do, without widgets: the
// worksheet operations they call (PickerSheet; the run's are clsSpecification's on the picker's
// worksheet with frame::gOstrim), the rules of the documents list arrDoku, and the check
// dispatch by section. frmDB binds them to the list and the entry fields (windows/picker/frmDBPick.cpp,
// frmDBFields.cpp).
//
// arrDoku is a CacheTable [column, row] from 0 with 14 columns: 0 the type's id, 1 the variant,
// 2 the base designation, 3 the execution number ("00" for the base document), 4 the code (an
// approval sheet's: the document's code and its suffix), 5 the multiplying rule, 6 and 7 the type's
// name on one line and with its line breaks, 8 the format, 9 the note, 10 to 13 the type's row
// (12 the sort key). Rows stand by the sort key compared as text; an approval sheet's row stands
// right after its document's. One empty row when the worksheet holds no document.

#include <QList>
#include <QString>

#include <utility>

#include "database/CacheTable.h"
#include "windows/picker/PickerLists.h"

namespace picker {

inline const QString kKits = QStringLiteral("Комплекты");

// The worksheet operations of a check and of the entry fields.
class PickerSheet {
 public:
  virtual ~PickerSheet() = default;
  // The worksheet is a document in data-entry layout that takes the picker's entries.
  virtual bool TakesEntries() = 0;
  virtual QString ObozBySheetName() = 0;
  virtual bool DocumentAdd(const QString& format, const CacheTable& types, int row, const QString& luUd,
                           bool notFindVE) = 0;
  virtual void DocumentDel(const QString& section, const QString& oboz, const QString& luUd) = 0;
  virtual void KomsSborDetaAdd(const QString& section, const QString& format, const QString& obozNaim,
                               const QString& qty) = 0;
  virtual void StanPrchMateAdd(const QString& section, const QString& text, const QString& qty,
                               const QString& unit) = 0;
  virtual bool StanPrchMateDelete(const QString& text) = 0;
  virtual bool LuExist(const QString& code) = 0;
  virtual QString SizeFromSpec(const QString& section, const QString& oboz, const QString& code) = 0;
  virtual QString UnitFromSpec(const QString& section, const QString& name) = 0;
};

// What a check asks of the window: the entry fields' texts as they are at each call, the
// format box set as a display only, the status bar and the entry shown again.
class PickWindow {
 public:
  virtual ~PickWindow() = default;
  virtual QString SizeText() = 0;
  virtual void ShowSize(const QString& format) = 0;
  virtual QString QtyText() = 0;
  virtual QString UnitText() = 0;
  virtual QString IspText() = 0;
  virtual bool ApprovalTicked() = 0;
  // DocObozNaim: the status text of a row of that list; a row past its end empties it.
  virtual void Status(const CacheTable& doku, int row) = 0;
  virtual void Repick() = 0;
};

// A guard of the window (bLoading, bLUSetting, bGroupToSetting) raised for a scope and put back
// as it was on every way out.
class Raised {
 public:
  explicit Raised(bool& flag) : m_flag(flag), m_before(std::exchange(flag, true)) {}
  ~Raised() { m_flag = m_before; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& m_flag;
  bool m_before;
};

// ---- formats ----

// A paper format as the worksheet, the stamps and the catalogues write it: the letter A in
// Cyrillic (U+0410), however it was typed ("A3" and "а3" give "А3"; "A4, A3" gives "А4, А3").
QString CyrillicFormat(const QString& format);
// The formats the format box offers, in their order: "А4" ... "А0", "А4, А3", "БЧ", "*)".
QStringList Formats();
// The one format of a single sheet, "А4".
QString A4();

// ---- document codes ----

// A variant-statement type ("ВЭ", or "ВЭ" with a digit and anything) is put in as a kit.
bool IsKitCode(const QString& code);
// The approval sheet of a document: its suffix ("-УД" for "ДН…", "1М", "СБ1М", "GBR…", else "-ЛУ")
// and its sheet name.
struct Approval {
  QString suffix;
  QString sheet;
};
Approval ApprovalOf(const QString& code);
// The suffixes in the order a worksheet is searched for them.
const QStringList& ApprovalSuffixes();

// ---- the documents list ----

// Whether the list holds a document.
bool HasDocuments(const CacheTable& doku);
// Row r of the list is the approval sheet of the document with that code and variant.
bool IsApprovalRowOf(const CacheTable& doku, int r, const QString& code, const QString& variant);
// The status text of a row (empty past the end): base, "-N" for an execution other than "00",
// the code and the name.
QString DocObozNaimText(const CacheTable& doku, int row);

// The list after a check or an uncheck, and the row of the new list to show in the status bar
// (-1: none).
struct DokuChange {
  CacheTable doku;
  int shown = -1;
  bool leftOut = false;
};
// The type of row `type` of the types table put in by its sort key (an existing row of the same
// key and variant only gets the execution number).
DokuChange DokuOnCheck(const CacheTable& doku, const CacheTable& types, int type, const QString& variant,
                       const QString& execution);
// The row of that sort key and variant left out, with its approval sheet's row.
DokuChange DokuOnUncheck(const CacheTable& doku, const QString& key, const QString& variant);
// The approval sheet's row put in right after its document's (code, execution, variant); the
// list unchanged when the document has no row.
CacheTable DokuWithApproval(const CacheTable& doku, const QString& code, const QString& execution,
                            const QString& variant, const QString& note);
// The first approval-sheet row of that document left out (any suffix).
CacheTable DokuWithoutApproval(const CacheTable& doku, const QString& code, const QString& execution,
                               const QString& variant);

// ---- the items array ----

// Row `row` taken out of the array, the rows below moving up and the entries from that position
// on pointing at their rows again; an array of one row keeps it. Returns one past the last row.
int RemoveItemRow(CacheTable& items, int row, QList<Entry>& entries);

// ---- the check ----

// One check or uncheck: the window's section, the entry's row (-1: the section's heading
// alone), its check mark now, the variant.
struct Check {
  QString section;
  int row = -1;
  bool checked = false;
  QString variant;
};
// What the check leaves: the entry's check mark, whether the count is to be shown again, and
// whether the document's row could not be put in (the uncheck is then run for it).
struct CheckOutcome {
  bool checked = false;
  bool count = false;
  bool addFailed = false;
};

// The check dispatch by section over the picker's arrays (types: gArrTDoc).
CheckOutcome CheckEntry(const Check& check, PickerSheet& sheet, PickWindow& window, PickerLists& lists,
                        const CacheTable& types);

}  // namespace picker
