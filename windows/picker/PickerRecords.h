#pragma once
// The database picker's catalogue records and group moves without widgets: which catalogue a
// section writes, what the name box's change decides (buttons, colour, tool tip), how a key in
// the name box of "Документация" moves a line break, and what choosing a group in the
// move-to-group combo does. frmDB (windows/picker/PickerRecordsWindow.cpp) applies the results.
//
// Texts are the window's: lines separated by CR LF, a caret counting a break as two characters.

#include <QString>

#include <optional>

namespace picker {

// What a section's catalogue buttons reach.
enum class RecordKind {
  None,          // no catalogue: a change writes nothing
  DocTypes,      // "Документация": only the line-break mask of a type's name
  Designations,  // NAIMS, text-matched; add and delete do nothing
  Items,         // PRCHS or MATES, by the record's identifier; add and delete
};

struct SectionCatalogue {
  RecordKind kind = RecordKind::None;
  QString table;                 // "NAIMS", "PRCHS", "MATES"
  QString field;                 // the text column: "NAIM", "PRCH", "MATE"
  QString idField;               // "PRCH_ID", "MATE_ID"
  QString groupField;            // "PRCHGR", "MATEGR"; empty: the catalogue keeps no group (standard items)
  QString otherGroup;            // the combo's text that stands for the empty group
  bool stan = false;             // the list holds standard items
  bool listShowsChange = false;  // a changed name shows in the list entry at once
};
// The catalogue of a section (exact, case-sensitive names; any other text: RecordKind::None).
const SectionCatalogue& CatalogueOf(const QString& section);

// "<n> строка", "<n> строки" (2 to 4), "<n> строк"; none for an empty text.
QString LinesToolTip(const QString& text);

// What a change of the name box decides.
struct NameBoxInput {
  QString section;
  QString text;         // the box's text as typed
  QString stored;       // the picked record's name with its breaks (designations and items)
  bool picked = false;  // an entry is picked
  bool admin = false;
};
struct NameBoxState {
  bool onlyAdd = false;  // no entry picked: change and deletion off, addition for a typed name
  bool restyle = false;  // the box gets text, tool tip and colour
  QString text;          // the edited text (breaks normalised)
  QString toolTip;
  bool blue = false;  // differs from the stored text
  bool setButtons = false;
  bool change = false, add = false, remove = false;
};
// None: the handler returns and every control keeps its state (an empty box under a picked entry;
// "Документация").
std::optional<NameBoxState> NameBoxFor(const NameBoxInput& in);

// The name box's text normalised as the catalogue buttons take it.
QString EditedText(const QString& boxText);
// An edited text that holds nothing but blanks and breaks: nothing to write.
bool IsBlankName(const QString& edited);

// A key released in the name box of "Документация" (RecordKeyUp): only moves of line breaks are
// kept, each then recorded as the text's mask; anything else brings the stored name back.
struct BreakEdit {
  QString text;
  int caret = 0;
  bool recordMask = false;
};
// None: the key is ignored (caret keys 33..40, no stored text, the box holds it unchanged).
std::optional<BreakEdit> BreakEditFor(const QString& text, const QString& stored, int caret, int key);

// What choosing a group in the move-to-group combo does with the picked record.
enum class MoveKind {
  None,
  MateToPrch,       // the material leaves MATES for PRCHS (no group)
  MateToPrchGroup,  // the same, then PRCHGR := group by name (a material into a group of other items)
  MateGroup,        // MATEGR := group for the record's identifier
  PrchToMate,       // the item leaves PRCHS for MATES, then MATEGR := group by name
  PrchGroup,        // PRCHGR := group by name
};
struct MoveDecision {
  MoveKind kind = MoveKind::None;
  QString group;  // the group written; empty for "Другие прочие изделия" / "Другие материалы"
};
MoveDecision MoveFor(const QString& section, const QString& chosen);

}  // namespace picker
