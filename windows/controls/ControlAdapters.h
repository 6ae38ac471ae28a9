#pragma once
// A window's controls as the helpers below the windows take them: a text box as Commun::TextBox
// (frame/TextBox.h) and a status-bar panel as platform::ui::StatusPanel. Writing through an
// adapter is writing the control (its handlers run as for any write from code).

#include "frame/TextBox.h"
#include "platform/ui/StatusPanel.h"
#include "windows/controls/Control.h"

namespace windows {

class TextBoxOf : public Commun::TextBox {
 public:
  explicit TextBoxOf(Control& control) : m_control(control) {}
  QString text() const override { return m_control.text(); }
  void setText(const QString& text) override { m_control.setText(text); }
  qint32 foreColor() const override { return m_control.foreColor(); }

 private:
  Control& m_control;
};

class StatusPanelOf : public platform::ui::StatusPanel {
 public:
  explicit StatusPanelOf(Control& control) : m_control(control) {}
  void setText(const QString& text) override { m_control.setText(text); }
  QString text() const override { return m_control.text(); }

 private:
  Control& m_control;
};

}  // namespace windows
