#pragma once
// The picker's name list as a model for its view: one row per entry, its text, its check mark and
// its item data (under Qt::UserRole), each held once in the entries themselves rather than in the
// roles and values a list widget keeps for every item: a long list (a register's tens of
// thousands of parts) costs the entries alone, and a new list is one reset of the view.

#include <QAbstractListModel>
#include <QList>

#include <functional>

#include "windows/picker/PickerLists.h"

namespace windows::picker {

class EntryListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // The entries anew, the view told once.
  void SetEntries(const QList<::picker::Entry>& entries);
  // One entry's check mark and item data anew; the user's tick is not told.
  void SetEntry(int position, const ::picker::Entry& entry);
  // Told when the user turns an entry's check mark (its row and the new mark).
  void OnTick(std::function<void(int, bool)> ticked) { m_ticked = std::move(ticked); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QList<::picker::Entry> m_entries;
  std::function<void(int, bool)> m_ticked;
};

}  // namespace windows::picker
