#pragma once
// The Qt window of one opening of the database picker: a main window named "frmDB" whose widgets
// are the view of that opening's controls (windows/binding/Binder.h), plus the widgets the binder
// does not make, drawn here over the window's own models: the section tree "tvSect" (nodes by
// key, each with its picture), the empty variable-data tree "tvVar" and the name list "lstNaim"
// (a view over the entries' model, windows/picker/EntryListModel.h: check marks, each entry's item
// data under Qt::UserRole). Their places follow the rows of their controls.
//
// The window's close box asks frmDB to close; a user's click on a node, a change of the current
// entry and a tick are handed to frmDB; a click on an entry's check box makes the entry current
// before its tick. What the program sets on these widgets raises nothing.

#include <QMainWindow>

#include <memory>

#include "windows/binding/Binder.h"
#include "windows/controls/ControlSet.h"
#include "windows/picker/PickerLists.h"
#include "windows/picker/PickerSections.h"

class frmDB;
class QListView;
class QModelIndex;
class QTreeWidget;
class QTreeWidgetItem;

namespace windows::picker {

class EntryListModel;

class PickerForm : public QMainWindow {
 public:
  PickerForm(frmDB& owner, std::shared_ptr<ControlSet> controls);
  ~PickerForm() override;

  Binder& binder() const { return *m_binder; }
  ControlSet& controls() const { return *m_controls; }
  QTreeWidget& tree() const { return *m_tree; }
  QListView& list() const { return *m_list; }

  // The tree's nodes anew, none selected.
  void SetTree(const QList<::picker::SectNode>& nodes);
  // The node of the key selected (no switch runs); asked to expand, a node with children is
  // expanded and its last sibling scrolled into view before the node; false when there is none.
  bool SelectNode(const QString& key, bool expand);
  QString SelectedKey() const;
  // The node's picture changed (the notes node).
  void SetNodePicture(const QString& key, const QString& picture);
  // The list's entries anew; the current entry none.
  void SetEntries(const QList<::picker::Entry>& entries);
  void SetCurrentRow(int row);
  // One entry's check mark and item data anew.
  void SetEntry(int position, const ::picker::Entry& entry);
  int CurrentRow() const;
  // The model's index of an entry (invalid past the list).
  QModelIndex EntryIndex(int position) const;
  // The trees and the list placed on their controls' rows.
  void PlaceDrawn();

  bool closed() const { return m_closed; }
  void setClosed() { m_closed = true; }
  void detach() { m_owner = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A press in the tree: the click that follows switches unless the press moved the node. A press
  // on an entry of the list makes it current first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTreeWidgetItem* Item(const QString& key) const;
  // The entry of the row made current and the only one selected; -1: none.
  void MakeCurrent(int row);

  frmDB* m_owner;
  std::shared_ptr<ControlSet> m_controls;
  Binder* m_binder = nullptr;
  QTreeWidget* m_tree = nullptr;
  QTreeWidget* m_varTree = nullptr;
  QListView* m_list = nullptr;
  EntryListModel* m_entries = nullptr;
  bool m_pushing = false;
  bool m_closed = false;
  // The node was switched since the last press in the tree (by that press, or by a key).
  bool m_switchedAtPress = false;
};

}  // namespace windows::picker
