#include "platform/ui/ScreenCatchUp.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace platform::ui {

void catchUpScreen() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace platform::ui
