#pragma once
// The first panel of a window's status bar, as the progress texts reach it. Batch commands
// pass no panel.

#include <QString>

namespace platform::ui {

class StatusPanel {
 public:
  virtual ~StatusPanel() = default;
  virtual void setText(const QString& text) = 0;
  virtual QString text() const = 0;
};

}  // namespace platform::ui
