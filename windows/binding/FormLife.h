#pragma once
// How a window object (frmTitle1, frmDB) lets the Qt window of one load go. The Qt window knows
// whether its closing steps ran (closed, setClosed) and can be cut from its object (detach);
// `steps` are the object's closing steps, run once per Qt window whichever way it goes.

#include <QPointer>

#include "frame/Forms.h"

namespace windows {

template <class Form, class Steps>
void RunClosingSteps(Form& window, Steps& steps) {
  if (window.closed()) return;
  window.setClosed();
  steps(window);
}

// The object unloads its window: the closing steps, then the window destroyed (once its own
// handler has returned, when one of them is still running).
template <class Form, class Steps>
void UnloadWindow(QPointer<Form>& current, bool fromOwnHandler, Steps steps) {
  Form* window = current.data();
  if (!window) return;
  RunClosingSteps(*window, steps);
  current = nullptr;
  window->detach();
  if (fromOwnHandler) {
    window->hide();
    window->deleteLater();
  } else {
    frame::UnloadForm(window);
  }
}

// The window's own close box.
template <class Form, class Steps>
void WindowClosed(QPointer<Form>& current, Form& window, Steps steps) {
  if (&window != current.data()) return;
  RunClosingSteps(window, steps);
  current = nullptr;
  window.detach();
  window.deleteLater();
}

// The window destroyed from outside (every window unloaded at once): the closing steps still
// run, unless the run itself is ending.
template <class Form, class Steps>
void WindowGone(QPointer<Form>& current, Form& window, bool terminating, Steps steps) {
  if (&window == current.data()) current = nullptr;
  if (!terminating) RunClosingSteps(window, steps);
}

}  // namespace windows
