#include "platform/ui/ScreenCatchUp.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace platform::ui {

void catchUpScreen() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void deliverTypedAhead() {
  // The user's input with the window system's other events, in their order; timers and sockets
  // wait as they would for the box.
  if (QCoreApplication::instance())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers |
                                    QEventLoop::ExcludeSocketNotifiers);
}

}  // namespace platform::ui
