#include "platform/core/Error.h"

namespace platform {

QString describe(const std::exception& e) {
  if (auto* own = dynamic_cast<const Error*>(&e)) return own->description();
  return QString::fromUtf8(e.what());
}

}  // namespace platform
