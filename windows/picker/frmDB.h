#pragma once
// frmDB, the database picker: beside the spreadsheet window it lists the entries of one section
// of the specification or of one catalogue group (document types, kits, assemblies, parts,
// standard items, other purchased items, materials), checked where the worksheet being worked on
// (picker::Worksheet, windows/picker/PickerSheetOfRun.h) holds them, with the tree of sections at
// its right.
//
// One object for the run (the run's assembly hands it out as frame::PickerWindow). Every opening
// makes a fresh Qt window (windows/picker/PickerForm.h) over a fresh set of controls from the
// window's catalogue (windows/picker/PickerControls.h) and starts the window's variables afresh
// (Form_Initialize); closing destroys the window. A reload (Form_Load again while open) keeps the
// window, its top-most state and the variables a load does not start again.
//
// What a click on a node decides and what the list shows live without widgets
// (windows/picker/PickerSections.h, PickerLists.h); this class binds them to the controls. The
// pick, the check and the entry fields write through the worksheet operations
// (windows/picker/PickerPick.h; frmDBPick.cpp, frmDBFields.cpp). The tools around the list live in
// PickerSearch.cpp, PickerFavourites.cpp, PickerDatabase.cpp (over PickerCheck.h) and
// PickerNotes.cpp; the catalogue records and group moves in PickerRecordsWindow.cpp (over
// PickerRecords.h).

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "frame/WindowServices.h"
#include "windows/controls/Control.h"
#include "windows/controls/ControlSet.h"
#include "windows/picker/PickerLists.h"
#include "windows/picker/PickerSections.h"
#include "windows/picker/PickerSheetOfRun.h"

namespace windows::picker {
class PickerForm;
}

class frmDB : public frame::PickerWindow {
 public:
  // The variables of one opening (a reload keeps those it does not start again).
  struct Variables {
    bool bLoading = false;
    bool bFavourShow = false;
    bool bRestListShow = false;
    bool bLUSetting = false;
    bool bGroupToSetting = false;
    QStringList arrFormat;
    QStringList arrKomt;
    QStringList arrNote;
    // The section tree as built by the last load.
    QList<picker::SectNode> tree;
    // The list's entries in their order; the items of the move-to-group combo with pictures.
    QList<picker::Entry> entries;
    QList<picker::GroupItem> groupItems;
  };

  // The services default to the run's objects; tests give their own.
  explicit frmDB(std::shared_ptr<picker::PickerServices> services = nullptr);
  ~frmDB() override;

  // ---- frame::PickerWindow ----
  // The window, loaded (and shown on top) at the first access.
  QWidget& Form() override;
  QWidget* Window() const override;

  void Load();
  // Unloads the window (the closing steps run once).
  void Unload();
  bool IsLoaded() const;

  Variables& vars() { return m_vars; }
  picker::PickerLists& lists() { return m_lists; }
  windows::Control& Controls(const QString& name, int index = -1) const;
  windows::ControlSet* controls() const { return m_controls.get(); }
  windows::picker::PickerForm* form() const;

  // ---- opening, loading, closing ----
  void Form_Initialize();
  // The load steps; on an open window the reload (its top-most state kept).
  void Form_Load();
  void Form_Unload();
  void mnuViewWtop_Click();
  void mnuViewUpdate_Click();
  // Back to the title-block window: it comes up in place of the picker, which unloads.
  void mnuTitle_Click();
  // The pointer over the status bar at x (pixels of the bar); a click on a panel by its key.
  void sbStatus_MouseMove(int x);
  void sbStatus_PanelClick(const QString& panel);

  // ---- the section tree and the list ----
  // The switch to the node of that key (the tree's selected node when it is given none).
  void tvSect_NodeClick(const QString& key);
  QString SelectedKey() const;
  // Selects the node (no click runs) and expands it.
  void SelectNode(const QString& key);
  void NodeSectClick(const QString& key);
  // The variant of the variable-data tree's selected node: the tree has no nodes, so empty.
  QString VarByVarNode() const { return QString(); }
  // Shows the entries in the list; entry 0 current when there is one.
  void ShowEntries();
  int ListIndex() const;

  // ---- favourites view and the move-to-group combo ----
  void FavourView(bool on);
  void FillingGroupTo(bool stan, bool prch);
  void icGroupTo_DropDown();
  void tmrDropDown_Timer();

  // ---- places of the handlers built with the entry fields, search and records ----
  // The entry at the current position shown in the entry fields (windows/picker/frmDBPick.cpp).
  void lstNaim_Click();
  // The entry at that position (-1: none, the section's heading alone) put into the worksheet or
  // taken out of it as its check mark now says.
  void lstNaim_ItemCheck(int item);
  // The status panel shows row `row` of that documents list.
  void DocObozNaim(const CacheTable& doku, int row);
  // Always false: the document has its constant data only.
  bool FindConstData(int& countVar, const CacheTable* doku = nullptr) const;
  // Row `row` taken out of the items array; `row` ends one past its last row.
  void ArrNaimRemoveRow(int& row);
  // The entry fields (windows/picker/frmDBFields.cpp).
  void cboSize_Change();
  void cboSize_Click();
  void cboIsp_KeyUp(int keyCode, int shift);
  void cboIsp_Click();
  void chkLU_Click();
  void cboQty_Change();
  void cboQty_Click();
  void cboUnit_Change();
  void cboUnit_Click();
  // The checked-only filter on the freshly filled list (PickerSearch.cpp).
  void ListOnlySel();
  // "checked / entries less one" ("0 / 0" under two entries), also the count label's tool tip.
  QString CountToolTip();
  // The search box's colour: window-coloured without a search, else light red on an empty list
  // and light green on a list with entries.
  void FindBackColor();

  // ---- catalogue records and moves to another group (PickerRecordsWindow.cpp) ----
  void txtNaim_Change();
  void txtNaim_KeyUp(int key, int shift);
  // Keeps the box to its stored text but for moves of line breaks, each recorded as the text's
  // mask in the mask column fldBr. `oboz` is not used.
  void RecordKeyUp(windows::Control& box, const QString& initial, int key, int shift, const QString& oboz,
                   const QString& fldBr);
  void txtPrim_LostFocus();
  void txtListNaim_Change();
  // 0 change, 1 add, 2 delete the picked record.
  void cmdDB_Click(int index);
  void icGroupTo_Change();
  void icGroupTo_Click();
  void cmdRepeat_Click();

  // ---- search and checked-only view (PickerSearch.cpp) ----
  void txtFind_GotFocus();
  void txtFind_LostFocus();
  void txtFind_KeyUp(int key);
  void cmdFindClear_Click();
  void chkOnlySel_Click();
  // ---- favourites (PickerFavourites.cpp) ----
  void chkFavour_Click();
  void mnuFav_Click(int index);
  // ---- checking against the database, order of documents (PickerDatabase.cpp) ----
  void mnuDBCheck_Click(int index);
  void cmdSequByESKD_Click();
  // ---- notes block (PickerNotes.cpp) ----
  void txtNote_Change();
  void cmdNote_Click(int index);

  // ---- from the Qt window ----
  void CloseFromWindow(windows::picker::PickerForm& window);
  void FormGone(windows::picker::PickerForm& window);
  // The user ticked or unticked the entry at that position.
  void EntryCheckedByUser(int position, bool checked);

 private:
  windows::Control& C(const char16_t* name, int index = -1) const;
  void Wire(windows::ControlSet& controls);
  // The search, favourites, check, order and notes handlers (PickerSearch.cpp).
  void WireSearchAndNotes(windows::ControlSet& controls);
  void ClosingSteps(windows::picker::PickerForm& window);
  void FillTree();
  void NotesToBox();
  // The row of the picked entry's record; none when no entry is picked.
  std::optional<int> PickedRow();
  void RecordChange(int row, const QString& edited);
  void RecordAdd(const QString& edited);
  void RecordDelete(int row);
  void CatalogueButtons(bool change, bool add, bool remove);
  void MovedEntryLeaves(qint64 removed);
  void WireEntryFields(windows::ControlSet& controls);
  // The entry's check mark set by the program (nothing raised).
  void SetEntryChecked(int position, bool checked);
  // The common start of the format, quantity and unit boxes: the picked entry's position, or -1
  // when there is none or it is not checked (the box then set back by `back`).
  int CheckedPick(const std::function<void()>& back);

  std::shared_ptr<picker::PickerServices> m_services;
  std::shared_ptr<picker::PickerSheet> m_sheet = std::make_shared<picker::PickerSheetOfRun>();
  picker::PickerLists m_lists;
  Variables m_vars;
  std::shared_ptr<windows::ControlSet> m_controls;
  QPointer<windows::picker::PickerForm> m_form;
  bool m_terminating = false;
};
