#include "platform/spreadsheet/store/FormulaRows.h"

namespace xl::store {

void FormulaRows::add(int row, quint32 slot) {
  if (m_recent.empty() && (m_sorted.empty() || m_sorted.back().row <= row)) {
    m_sorted.push_back({row, slot});
    return;
  }
  m_recent.push_back({row, slot});
  // Merging costs the sorted entries: it waits until the recent ones are a fair part of them.
  if (m_recent.size() > std::max<size_t>(64, m_sorted.size() / 8)) merge();
}

void FormulaRows::remove(int row, quint32 slot) {
  // Many recent entries are sorted in first, so that a run of removals finds each by halving.
  if (m_recent.size() > 64) merge();
  for (size_t i = 0; i < m_recent.size(); ++i)
    if (m_recent[i].slot == slot && m_recent[i].row == row) {
      m_recent[i] = m_recent.back();
      m_recent.pop_back();
      return;
    }
  auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), row,
                             [](const Entry& e, int r) { return e.row < r; });
  for (; it != m_sorted.end() && it->row == row; ++it)
    if (it->slot == slot) {
      it->slot = kRemoved;
      if (++m_removed > 64 && m_removed > m_sorted.size() / 2) merge();
      return;
    }
}

void FormulaRows::addReaching(quint32 slot) {
  m_reaching.push_back(slot);
  if (m_reaching.size() > 2 * m_reachingKept + 64) {
    dropTwiceNoted();
    m_reachingKept = m_reaching.size();
  }
}

void FormulaRows::dropTwiceNoted() {
  std::sort(m_reaching.begin(), m_reaching.end());
  m_reaching.erase(std::unique(m_reaching.begin(), m_reaching.end()), m_reaching.end());
}

// Sorts the recent entries into the sorted ones, leaving out removed ones.
void FormulaRows::merge() {
  std::stable_sort(m_recent.begin(), m_recent.end(),
                   [](const Entry& a, const Entry& b) { return a.row < b.row; });
  std::vector<Entry> merged;
  merged.reserve(m_sorted.size() - m_removed + m_recent.size());
  auto a = m_sorted.begin();
  auto b = m_recent.begin();
  while (a != m_sorted.end() || b != m_recent.end()) {
    if (b == m_recent.end() || (a != m_sorted.end() && a->row <= b->row)) {
      if (a->slot != kRemoved) merged.push_back(*a);
      ++a;
    } else {
      merged.push_back(*b++);
    }
  }
  m_sorted = std::move(merged);
  m_recent.clear();
  m_removed = 0;
}

}  // namespace xl::store
