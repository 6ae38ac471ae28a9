#include "documents/LayoutWriters.h"

#include <vector>

#include "documents/Ostrim.h"

namespace {

const std::vector<LayoutWriter>& Writers() {
  static const std::vector<LayoutWriter> writers = {
      {DocumentState::SPA_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_SPA(font, blank);
       }},
  };
  return writers;
}

}  // namespace

const LayoutWriter* LayoutWriterFor(qint32 code) {
  for (const LayoutWriter& w : Writers())
    if (w.code == code) return &w;
  return nullptr;
}
