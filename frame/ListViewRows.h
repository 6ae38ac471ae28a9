#pragma once
// The least a list view offers the clipboard helper of clsFunc: its column headers and, per item,
// the item's text and its sub-item texts. The window toolkit adapts its list views to it.

#include <QString>

namespace Commun {

class ListViewRows {
 public:
  virtual ~ListViewRows() = default;
  virtual qsizetype columnCount() const = 0;
  // Header text of column `column`, from 1.
  virtual QString headerText(qsizetype column) const = 0;
  virtual qsizetype itemCount() const = 0;
  // Text of item `item` (from 1) in column `column` (from 1): column 1 is the item's own text,
  // column k + 1 its sub-item k.
  virtual QString cellText(qsizetype item, qsizetype column) const = 0;
};

}  // namespace Commun
