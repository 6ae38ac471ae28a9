#pragma once
// The formula slots of one sheet by the rows of their cells, so that a row edit looks only at the
// formulas it can move or change: those at or below its first row, and those above it whose
// references reach below their own row (a total over the rows under it). Rows laid at the foot
// of a long sheet look at no formula above them.
//
// Entries are kept sorted by row; a formula written out of row order waits in a short unsorted
// list that is merged in once it grows. A row edit moves the rows of the entries it passes by the
// same count, so their order holds. A released formula leaves its entry behind, marked, until
// marked entries outnumber the live ones. The formulas that reach below their row are a list of
// their own, walked whole by each row edit and pruned as it goes.

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace xl::store {

class FormulaRows {
 public:
  // The formula in `slot` now stands in `row`.
  void add(int row, quint32 slot);
  // The formula in `slot`, standing in `row`, is gone (or moves; add() it again).
  void remove(int row, quint32 slot);

  // A row edit: `count` rows inserted before `first`, or rows first..first+count-1 deleted (their
  // formulas removed before). Calls visit(slot) for every formula the edit moves, then moves the
  // rows kept for them.
  template <typename F>
  void rowEdit(int first, int count, bool insert, F visit);

  // The formula in `slot` reaches below its own row (noted again or not: it is kept once).
  void addReaching(quint32 slot);
  // Calls keep(slot) once for each formula noted as reaching below its row; those it answers
  // false for leave the list (the caller notes them again when they reach below once more).
  template <typename F>
  void pruneReaching(F keep);

 private:
  static constexpr quint32 kRemoved = 0xFFFFFFFFu;
  struct Entry {
    int row;
    quint32 slot;  // kRemoved: the formula went
  };
  void merge();
  void dropTwiceNoted();

  std::vector<Entry> m_sorted;
  std::vector<Entry> m_recent;  // out of row order, merged into m_sorted once it grows
  size_t m_removed = 0;         // marked entries in m_sorted
  std::vector<quint32> m_reaching;
  size_t m_reachingKept = 0;  // its size when last pruned
};

template <typename F>
void FormulaRows::rowEdit(int first, int count, bool insert, F visit) {
  const int last = first + count - 1;
  const auto move = [&](Entry& e) {
    if (insert) {
      if (e.slot != kRemoved) visit(e.slot);
      e.row += count;
    } else if (e.row > last) {
      if (e.slot != kRemoved) visit(e.slot);
      e.row -= count;
    } else {
      e.row = first;  // a removed formula of a deleted row, kept in order
    }
  };
  for (Entry& e : m_recent)
    if (e.row >= first) move(e);
  auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), first,
                             [](const Entry& e, int row) { return e.row < row; });
  for (; it != m_sorted.end(); ++it) move(*it);
}

template <typename F>
void FormulaRows::pruneReaching(F keep) {
  dropTwiceNoted();
  std::erase_if(m_reaching, [&](quint32 slot) { return !keep(slot); });
  m_reachingKept = m_reaching.size();
}

}  // namespace xl::store
