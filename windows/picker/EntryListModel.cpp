/*
 * Serves the picker's entries to a list view straight from one list: the window replaces or
 * refreshes them, the view reads them by role and writes back the check mark alone. A tick from
 * the view comes in through setData and goes on to the callback. A change through SetEntry stops
 * at the view, so the window's own updates do not come back to it as ticks.
 */
#include "windows/picker/EntryListModel.h"

namespace windows::picker {

void EntryListModel::SetEntries(const QList<::picker::Entry>& entries) {
  beginResetModel();
  m_entries = entries;
  endResetModel();
}

void EntryListModel::SetEntry(int position, const ::picker::Entry& entry) {
  if (position < 0 || position >= m_entries.size()) return;
  ::picker::Entry& kept = m_entries[position];
  // The text is not taken over; an entry with another text needs SetEntries.
  kept.checked = entry.checked;
  kept.itemData = entry.itemData;
  const QModelIndex at = index(position);
  emit dataChanged(at, at, {Qt::CheckStateRole, Qt::UserRole});
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ::picker::Entry& entry = m_entries[index.row()];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return entry.text;
    case Qt::CheckStateRole:
      return int(entry.checked ? Qt::Checked : Qt::Unchecked);
    case Qt::UserRole:
      return entry.itemData;
    default:
      return {};
  }
}

bool EntryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole ||
      !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return false;
  const bool checked = value.toInt() == Qt::Checked;
  m_entries[index.row()].checked = checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  // Called last, so the listener finds the new mark already in the model.
  if (m_ticked) m_ticked(index.row(), checked);
  return true;
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags flags = QAbstractListModel::flags(index);
  return index.isValid() ? flags | Qt::ItemIsUserCheckable : flags;
}

}  // namespace windows::picker
