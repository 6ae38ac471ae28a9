#include "frame/vb/Timer.h"

#include <QTime>

namespace vb {

float Timer() { return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f; }

}  // namespace vb
