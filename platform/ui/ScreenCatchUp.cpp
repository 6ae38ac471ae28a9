#include "platform/ui/ScreenCatchUp.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace platform::ui {

void catchUpScreen() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void deliverTypedAhead() {
  if (QCoreApplication::instance())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers |
                                    QEventLoop::ExcludeSocketNotifiers);
}

}  // namespace platform::ui
