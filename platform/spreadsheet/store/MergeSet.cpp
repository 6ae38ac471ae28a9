#include "platform/spreadsheet/store/MergeSet.h"

#include <algorithm>

namespace xl::store {

namespace {

bool overlaps(const RangeRect& a, const RangeRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

constexpr int kTall = 512;  // areas taller than this are kept out of the row index

bool isTall(const RangeRect& a) { return a.bottom - a.top + 1 > kTall; }

bool isOneCell(const RangeRect& a) { return a.top == a.bottom && a.left == a.right; }

}  // namespace

std::vector<RangeRect> MergeSet::areas() const {
  std::vector<RangeRect> out;
  out.reserve(static_cast<size_t>(m_live));
  for (const RangeRect& a : m_areas)
    if (a.top > 0) out.push_back(a);
  return out;
}

void MergeSet::index(int i, int fromRow) {
  const RangeRect& a = m_areas[static_cast<size_t>(i)];
  if (isTall(a)) {
    if (std::find(m_tall.begin(), m_tall.end(), i) == m_tall.end()) m_tall.push_back(i);
    return;
  }
  for (int r = std::max(fromRow, a.top); r <= a.bottom; ++r) m_byRow[r].push_back(i);
}

void MergeSet::kill(int i) {
  m_areas[static_cast<size_t>(i)].top = 0;
  --m_live;
  ++m_dead;
}

void MergeSet::compactIfWasteful() {
  if (m_dead > 64 && m_dead > m_live) rebuild();
}

void MergeSet::rebuild() {
  m_areas = areas();
  m_dead = 0;
  m_byRow.clear();
  m_tall.clear();
  for (int i = 0; i < m_live; ++i) index(i, 1);
}

template <typename F>
void MergeSet::visit(const RangeRect& r, F f) const {
  std::vector<int> seen;
  auto consider = [&](int i) {
    if (alive(i) && overlaps(m_areas[static_cast<size_t>(i)], r)) seen.push_back(i);
  };
  for (int i : m_tall) consider(i);
  for (auto it = m_byRow.lower_bound(r.top); it != m_byRow.end() && it->first <= r.bottom; ++it)
    for (int i : it->second) consider(i);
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
  if (isOneCell(r)) return;
  m_areas.push_back(r);
  ++m_live;
  index(static_cast<int>(m_areas.size()) - 1, r.top);
}

std::vector<RangeRect> MergeSet::removeIntersecting(const RangeRect& r) {
  std::vector<int> hit;
  visit(r, [&](int i) { hit.push_back(i); });
  std::vector<RangeRect> removed;
  for (int i : hit) {
    removed.push_back(m_areas[static_cast<size_t>(i)]);
    kill(i);
  }
  compactIfWasteful();
  return removed;
}

void MergeSet::apply(const SheetEdit& e) {
  if (!e.rows() || !e.whole()) {
    // Columns, or a band of the sheet: every area may move.
    for (int i = 0; i < static_cast<int>(m_areas.size()); ++i) {
      if (!alive(i)) continue;
      const auto moved = adjustRect(m_areas[static_cast<size_t>(i)], e);
      if (!moved || isOneCell(*moved))
        kill(i);
      else
        m_areas[static_cast<size_t>(i)] = *moved;
    }
    rebuild();
    return;
  }
  // Rows across the sheet: only the areas that reach row e.first change. Their entries from that
  // row on go; rows above it keep theirs, so an area the edit cuts keeps its upper rows' entries.
  std::vector<int> hit;
  const auto from = m_byRow.lower_bound(e.first);
  for (auto it = from; it != m_byRow.end(); ++it) hit.insert(hit.end(), it->second.begin(), it->second.end());
  m_byRow.erase(from, m_byRow.end());
  for (int i : m_tall)
    if (alive(i) && m_areas[static_cast<size_t>(i)].bottom >= e.first) hit.push_back(i);
  std::sort(hit.begin(), hit.end());
  hit.erase(std::unique(hit.begin(), hit.end()), hit.end());
  for (int i : hit) {
    if (!alive(i)) continue;
    const RangeRect before = m_areas[static_cast<size_t>(i)];
    if (before.bottom < e.first) continue;  // an entry left from an earlier height
    const auto moved = adjustRect(before, e);
    if (!moved || isOneCell(*moved)) {
      kill(i);
      continue;
    }
    m_areas[static_cast<size_t>(i)] = *moved;
    index(i, before.top < e.first ? e.first : moved->top);
  }
  compactIfWasteful();
}

}  // namespace xl::store
