#pragma once
// Small helpers the files of the title-block window share.

#include <QCoreApplication>

#include "frame/Func.h"
#include "frame/RunObjects.h"

namespace windows::title {

// The helper object of the run, or one of the window's own before the run has made it.
inline const clsFunc& Func() {
  static const clsFunc own;
  return frame::gFunc ? *frame::gFunc : own;
}

// Lets pending window events run (repaints, posted clicks).
inline void Yield() { QCoreApplication::processEvents(); }

// Runs a step whose failure is passed over.
template <typename F>
void Skip(F&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace windows::title
