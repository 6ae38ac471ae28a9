#include "platform/spreadsheet/StylePool.h"

#include "platform/core/Error.h"

namespace xl {

StylePool::StylePool(CellFormat defaultFormat) {
  m_formats.push_back(defaultFormat);
  m_index.emplace(std::move(defaultFormat), kDefaultStyle);
}

StyleId StylePool::intern(const CellFormat& format) {
  auto it = m_index.find(format);
  if (it != m_index.end()) return it->second;
  const auto id = static_cast<StyleId>(m_formats.size());
  m_formats.push_back(format);
  m_index.emplace(format, id);
  return id;
}

void StylePool::replaceDefault(const CellFormat& format) {
  auto it = m_index.find(format);
  if (it != m_index.end() && it->second != kDefaultStyle)
    throw platform::Error(QStringLiteral("Формат по умолчанию совпадает с уже заведённым форматом"), 1004);
  m_index.erase(m_formats[kDefaultStyle]);
  m_formats[kDefaultStyle] = format;
  m_index.emplace(format, kDefaultStyle);
}

StyleId StylePool::derive(StyleId id, const std::function<void(CellFormat&)>& edit,
                          std::unordered_map<StyleId, StyleId>* memo) {
  if (memo) {
    auto it = memo->find(id);
    if (it != memo->end()) return it->second;
  }
  CellFormat f = m_formats[id];
  edit(f);
  const StyleId out = intern(f);
  if (memo) memo->emplace(id, out);
  return out;
}

}  // namespace xl
