#pragma once
// The least a title-block field offers the text helpers of Commun: its text and the colour of
// its text. The window toolkit adapts its edit controls to it.

#include <QString>

namespace Commun {

class TextBox {
 public:
  virtual ~TextBox() = default;
  virtual QString text() const = 0;
  virtual void setText(const QString& text) = 0;
  // The colour of the text as red + 256 * green + 65536 * blue (255 is pure red).
  virtual qint32 foreColor() const = 0;
};

}  // namespace Commun
