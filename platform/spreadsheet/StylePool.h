#pragma once
// The workbook's interned cell formats. Each distinct CellFormat is stored once and named by a
// StyleId; id 0 is the workbook's default format (its standard font, everything else plain).
// Ids stay valid for the life of the pool; formats are never removed (a workbook holds few).

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/CellFormat.h"

namespace xl {

using StyleId = quint32;
constexpr StyleId kDefaultStyle = 0;

class StylePool {
 public:
  explicit StylePool(CellFormat defaultFormat = CellFormat());

  StyleId intern(const CellFormat& format);
  // Replaces the default format (a file reader sets the workbook's own): every cell, row and
  // column showing id 0 shows the new one. Fails when an equal format has another id already.
  void replaceDefault(const CellFormat& format);
  const CellFormat& get(StyleId id) const { return m_formats[id]; }
  int count() const { return static_cast<int>(m_formats.size()); }

  // The format `id` after `edit`, interned; edits of many cells reuse `memo` (id -> id) so a
  // bulk change interns each distinct starting format once.
  StyleId derive(StyleId id, const std::function<void(CellFormat&)>& edit,
                 std::unordered_map<StyleId, StyleId>* memo = nullptr);

 private:
  std::vector<CellFormat> m_formats;
  std::unordered_map<CellFormat, StyleId, CellFormatHash> m_index;
};

}  // namespace xl
