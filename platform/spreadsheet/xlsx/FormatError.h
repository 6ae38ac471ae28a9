#pragma once
// A workbook file that cannot be read as one: a damaged archive, a missing part, malformed XML
// or a value out of its range. The text names the part and what is wrong with it; the loader
// adds the file's name.

#include "platform/core/Error.h"

namespace xl::xlsx {

class FormatError : public platform::Error {
 public:
  using platform::Error::Error;
};

}  // namespace xl::xlsx
