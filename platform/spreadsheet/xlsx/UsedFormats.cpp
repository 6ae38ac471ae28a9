#include "platform/spreadsheet/xlsx/UsedFormats.h"

#include <algorithm>

namespace xl::xlsx {

UsedFormats::UsedFormats(const StylePool& pool, StyleId keptIds)
    : m_pool(pool), m_index(static_cast<size_t>(pool.count()), -1) {
  const StyleId kept = std::clamp<StyleId>(keptIds, 1, static_cast<StyleId>(pool.count()));
  for (StyleId id = 0; id < kept; ++id) fileIndex(id);
}

int UsedFormats::fileIndex(StyleId id) {
  int& index = m_index[id];
  if (index < 0) {
    index = static_cast<int>(m_order.size());
    m_order.push_back(id);
  }
  return index;
}

std::vector<CellFormat> UsedFormats::formats() const {
  std::vector<CellFormat> out;
  out.reserve(m_order.size());
  for (StyleId id : m_order) out.push_back(m_pool.get(id));
  return out;
}

}  // namespace xl::xlsx
