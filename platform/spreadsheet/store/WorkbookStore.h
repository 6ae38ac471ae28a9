#pragma once
// One workbook in the engine store: its sheets in tab order, defined names, interned formats
// and the calculation state. It is the formula engine's sheet directory and, through
// Evaluator, its evaluation context.
//
// Calculation: values are computed when read and cached in each formula's slot together with
// the workbook's generation; any change of content ends the generation, so a cached value is
// never stale, whatever the calculation mode. A formula asked for while it is being computed is
// a circular reference and gives #REF!.
//
// Formula index: for every sheet, the formulas of other sheets that refer to it. A structural
// edit of a sheet adjusts the formulas of that sheet and of this index only, so inserting rows
// costs the formulas that can be affected, not every formula of the workbook.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/StylePool.h"
#include "platform/spreadsheet/store/SheetStore.h"
#include "platform/system/FileStamp.h"

namespace platform::system {
class WorkbookLock;
}

namespace xl::store {

class ApplicationStore;

// A defined name: a reference or formula (formula set) or a text constant (a RefersTo given
// without "=" is kept as that text).
struct DefinedName {
  QString name;
  std::optional<SheetId> scope;  // the sheet of a sheet-level name
  bool visible = true;
  formula::Formula formula;
  SheetId hostSheet = 0;  // the sheet the formula was read against (references without a sheet)
  std::optional<QString> textConstant;
  QString comment;
};

class WorkbookStore final : public formula::SheetDirectory {
 public:
  explicit WorkbookStore(QString name, FontFormat standardFont = FontFormat());
  ~WorkbookStore() override;
  WorkbookStore(const WorkbookStore&) = delete;
  WorkbookStore& operator=(const WorkbookStore&) = delete;

  ApplicationStore* app = nullptr;  // null once the application let the workbook go
  QString name;                     // file name with extension, or "Книга1" for a new one
  QString path;                     // folder of the file; empty for a workbook never saved
  bool saved = true;
  bool readOnly = false;
  StylePool styles;
  TextPool texts;  // the texts of every sheet's cells; outlives the sheets
  // The user's edits, to undo and redo (UndoStack.h); what it keeps holds texts of the pool.
  UndoStack undo{*this};
  StandardFontMetrics metrics;
  std::vector<DefinedName> names;
  QVariantMap extras;  // what a file reader keeps but the engine does not model
  // What the reading of its file mended, refused or left out (which a save will not write
  // back), one line each, for the user to be told once.
  QStringList openingNotes;
  // What the last save wrote otherwise than the workbook holds it (a table that could not stand
  // as one, written as plain cells), one line each; and the lines the user has been told.
  QStringList savingNotes;
  QStringList toldSavingNotes;
  SheetId activeSheet = -1;
  // The workbook lock on its file while a run may write it back; `wantsFileLock` asks SaveAs to
  // take the new file's (a workbook opened under its lock, or made by a run that locks its
  // workbooks). `heldBy` names who held the file when it was opened read-only for that reason.
  std::unique_ptr<platform::system::WorkbookLock> fileLock;
  bool wantsFileLock = false;
  QString heldBy;
  // Its file as this run last read or wrote it: a save in place first looks whether another
  // program has changed it since.
  std::optional<platform::system::FileStamp> fileStamp;
  // Its file as this run read it when it opened it; saves in place leave it, a save as another
  // file clears it.
  std::optional<platform::system::FileStamp> readStamp;
  quint64 generation = 1;
  // Ends with every change of content that no sheet's content rectangle followed (see
  // SheetStore::contentRect): a rectangle counted in another epoch is counted again.
  quint64 contentEpoch = 1;
  // Work done so far, for the tests that hold searches, structural edits, the used range and the
  // judgement of a redraw to what they touch: cells a search weighed (those holding something),
  // formula slots a structural edit looked at, formulas it rewrote (the rest only moved with
  // their cells or stayed), rows the used range counted, rows a redraw's judgement looked at.
  struct Work {
    quint64 cellsSearched = 0;
    quint64 formulasVisited = 0;
    quint64 formulasAdjusted = 0;
    quint64 rowsCounted = 0;
    quint64 rowsJudged = 0;
  };
  Work work;

  const FontFormat& standardFont() const { return styles.get(kDefaultStyle).font; }
  // Sets the standard font (the default format's font), with the column width unit and default
  // row height that come from it. A file reader calls it before it adds any other format.
  void setStandardFont(const FontFormat& font);
  QString fullName() const;

  // Sheets.
  const std::vector<SheetStore*>& tabOrder() const { return m_order; }
  SheetStore* sheet(SheetId id) const;
  // Throws platform::Error when the sheet was deleted.
  SheetStore& requireSheet(SheetId id) const;
  SheetStore* sheetByName(const QString& name) const;  // ignoring case
  int tabIndex(SheetId id) const;                      // 0-based; -1 when absent
  // Adds a sheet at a tab position (0-based); the name is checked.
  SheetStore& addSheet(const QString& name, int position, SheetKind kind = SheetKind::Worksheet);
  QString nextSheetName() const;  // "Лист1", "Лист2", ... the first one free
  void deleteSheet(SheetId id);
  void moveSheet(SheetId id, int position);
  void renameSheet(SheetId id, const QString& newName);
  // Why a name cannot name a sheet of this workbook (rules: 1 to 31 characters, none of
  // : \ / ? * [ ], no apostrophe first or last, unique ignoring case; `except` may keep its
  // own name); empty when it can.
  QString sheetNameProblem(const QString& name, SheetId except = -1) const;
  // The same rules but uniqueness: why a text cannot name a sheet of any workbook.
  static QString invalidSheetName(const QString& name);

  // SheetDirectory
  std::optional<SheetId> findSheet(const QString& name) const override;
  QString sheetName(SheetId id) const override;
  // The tables of every sheet (SheetStore::tables). A column of a table with a header row goes by
  // the text its header cell holds, as the spreadsheet renames a column whose header is typed
  // over; by the name it had while that cell holds no text.
  const formula::TableShape* findTable(const QString& name) const override;
  const formula::TableShape* table(int id) const override;
  const formula::TableShape* tableAt(SheetId sheet, CellPos cell) const override;
  QString tableColumnName(const formula::TableShape& table, int index) const override;
  // An id no table of the workbook has.
  int freeTableId() const;

  // Formulas.
  void registerFormula(SheetId host, quint32 slot);
  void unregisterFormula(SheetId host, quint32 slot);
  Value formulaValue(SheetStore& sheet, quint32 slot);
  // Content changed: cached values are stale and the workbook is unsaved.
  void touch();
  // The same for a change whose sheet kept its content rectangle in step.
  void touchFollowed();
  // Format or layout changed (values stay): only the saved flag.
  void touchLayout();

  // Structural edits (StructuralEdits.cpp): moves everything that holds a row or column of
  // the sheet and adjusts every formula and name that refers to it.
  void applyStructuralEdit(const formula::StructuralEdit& edit);

  // Names: the position in `names` of a name in a scope (ignoring case); -1 when none.
  int findName(const QString& name, std::optional<SheetId> scope) const;

  // The formulas of other sheets that refer to a sheet, as formula keys in order.
  std::vector<quint64> dependentsOf(SheetId sheet) const;

 private:
  friend class Evaluator;
  void adjustFormulas(const formula::StructuralEdit& edit);

  std::vector<std::unique_ptr<SheetStore>> m_byId;  // index = SheetId; null once deleted
  std::vector<SheetStore*> m_order;
  // The formulas of other sheets that refer to a sheet, as formula keys: kept in a vector so a
  // structural edit walks them in memory order, with their places for removal.
  struct Dependents {
    std::vector<quint64> keys;
    std::unordered_map<quint64, size_t> place;
    void insert(quint64 key);
    void erase(quint64 key);
  };
  std::unordered_map<SheetId, Dependents> m_dependents;
};

inline quint64 formulaKey(SheetId host, quint32 slot) {
  return (static_cast<quint64>(static_cast<quint32>(host)) << 32) | slot;
}
inline SheetId keySheet(quint64 key) { return static_cast<SheetId>(key >> 32); }
inline quint32 keySlot(quint64 key) { return static_cast<quint32>(key & 0xFFFFFFFFu); }

}  // namespace xl::store
