#include "platform/spreadsheet/store/MergeSet.h"

#include <algorithm>

namespace xl::store {

namespace {
bool overlaps(const RangeRect& a, const RangeRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
}  // namespace

void MergeSet::index(int i) const {
  const RangeRect& a = m_areas[static_cast<size_t>(i)];
  if (a.bottom - a.top + 1 > kTall) {
    m_tall.push_back(i);
    return;
  }
  for (int r = a.top; r <= a.bottom; ++r) m_byRow[r].push_back(i);
}

void MergeSet::ensureIndex() const {
  if (m_indexValid) return;
  m_byRow.clear();
  m_tall.clear();
  for (int i = 0; i < static_cast<int>(m_areas.size()); ++i) index(i);
  m_indexValid = true;
}

template <typename F>
void MergeSet::visit(const RangeRect& r, F f) const {
  ensureIndex();
  std::vector<int> seen;
  auto consider = [&](int i) {
    if (overlaps(m_areas[static_cast<size_t>(i)], r)) seen.push_back(i);
  };
  for (int i : m_tall) consider(i);
  if (static_cast<size_t>(r.bottom - r.top + 1) > m_byRow.size()) {
    for (const auto& [row, list] : m_byRow)
      if (row >= r.top && row <= r.bottom)
        for (int i : list) consider(i);
  } else {
    for (int row = r.top; row <= r.bottom; ++row) {
      auto it = m_byRow.find(row);
      if (it == m_byRow.end()) continue;
      for (int i : it->second) consider(i);
    }
  }
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  for (int i : seen) f(i);
}

std::optional<RangeRect> MergeSet::areaAt(int row, int col) const {
  std::optional<RangeRect> out;
  visit(RangeRect{row, col, row, col}, [&](int i) { out = m_areas[static_cast<size_t>(i)]; });
  return out;
}

std::vector<RangeRect> MergeSet::intersecting(const RangeRect& r) const {
  std::vector<RangeRect> out;
  visit(r, [&](int i) { out.push_back(m_areas[static_cast<size_t>(i)]); });
  return out;
}

void MergeSet::add(const RangeRect& r) {
  if (r.top == r.bottom && r.left == r.right) return;
  m_areas.push_back(r);
  if (m_indexValid) index(static_cast<int>(m_areas.size()) - 1);
}

std::vector<RangeRect> MergeSet::removeIntersecting(const RangeRect& r) {
  std::vector<int> hit;
  visit(r, [&](int i) { hit.push_back(i); });
  std::vector<RangeRect> removed;
  if (hit.empty()) return removed;
  std::vector<RangeRect> kept;
  kept.reserve(m_areas.size() - hit.size());
  size_t h = 0;
  for (int i = 0; i < static_cast<int>(m_areas.size()); ++i) {
    if (h < hit.size() && hit[h] == i) {
      removed.push_back(m_areas[static_cast<size_t>(i)]);
      ++h;
    } else {
      kept.push_back(m_areas[static_cast<size_t>(i)]);
    }
  }
  m_areas = std::move(kept);
  m_indexValid = false;
  return removed;
}

void MergeSet::assign(std::vector<RangeRect> areas) {
  m_areas = std::move(areas);
  m_indexValid = false;
}

}  // namespace xl::store
