#pragma once
// The cell formats one save writes, and their numbers in the file. The style pool keeps every
// format the workbook ever made (forming a document, disbanding it and forming it again makes
// hundreds that nothing shows any more); a save writes only the formats that a cell, row,
// column or sheet of its worksheets shows, numbered in the order the part writers first ask
// for them. The default format (id 0) is always the file's first. Internal to the writer.

#include <vector>

#include "platform/spreadsheet/StylePool.h"

namespace xl::xlsx {

class UsedFormats {
 public:
  // Ids below `keptIds` keep their own number in the file (the default's 0 at least); the
  // others are numbered after them as they are used.
  UsedFormats(const StylePool& pool, StyleId keptIds = 1);

  // The file's number of the format `id`; the first call for an id gives it the next one.
  int fileIndex(StyleId id);
  // The formats of the file, in file order.
  std::vector<CellFormat> formats() const;

 private:
  const StylePool& m_pool;
  std::vector<int> m_index;      // by style id: the file's number, -1 while unused
  std::vector<StyleId> m_order;  // by file number: the style id
};

}  // namespace xl::xlsx
