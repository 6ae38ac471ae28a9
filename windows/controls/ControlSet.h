#pragma once
// The controls of one load of a window, made fresh from the window's catalogue (a table of
// ControlDef rows, windows/controls/ControlDef.h) in the window's order of controls. Controls are
// found by name and index; a name the set does not hold is a failure (platform::Error 730).
//
// The set also counts the handlers running (a window must not be destroyed under its own
// handler) and lets a test watch every event raised (trace).
//
// Owns: its controls. The catalogue table outlives the set.

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "windows/controls/Control.h"
#include "windows/controls/ControlDef.h"

namespace windows {

// The error number of a control name a window does not have.
inline constexpr int kErrNoControl = 730;

class ControlSet {
 public:
  // `windowName` names the window in failures ("frmTitle1").
  ControlSet(QString windowName, std::span<const ControlDef> catalogue);
  ControlSet(const ControlSet&) = delete;
  ControlSet& operator=(const ControlSet&) = delete;

  const QString& windowName() const { return m_windowName; }

  // The control of that name (and index, for a member of a control array); throws
  // platform::Error (730) when the window has none.
  Control& operator()(QStringView name, int index = -1) const;
  Control* find(QStringView name, int index = -1) const;
  // Every control in the window's order.
  const std::vector<std::unique_ptr<Control>>& all() const { return m_controls; }
  // The members of a control array (or the one control of that name), by index order of the table.
  QList<Control*> array(QStringView name) const;
  // The option buttons of one group: same name, same parent.
  QList<Control*> group(const Control& option) const;
  // The controls placed in `parent` (by the catalogue's parent name).
  QList<Control*> children(const Control& parent) const;
  Control* parentOf(const Control& control) const;

  // The tag of a row after its rule (the attribute code where a default text exists for it).
  QString TagOf(const ControlDef& def) const;

  // Sees every event raised on a control of the set, before its handler runs.
  using Trace = std::function<void(const Control&, Event)>;
  void setTrace(Trace trace) { m_trace = std::move(trace); }
  void Traced(const Control& control, Event event) const {
    if (m_trace) m_trace(control, event);
  }

  // True while a handler of the set runs.
  bool dispatching() const { return m_depth > 0; }
  class Dispatch {
   public:
    explicit Dispatch(ControlSet& set) : m_set(set) { ++m_set.m_depth; }
    ~Dispatch() { --m_set.m_depth; }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    ControlSet& m_set;
  };

 private:
  QString m_windowName;
  std::vector<std::unique_ptr<Control>> m_controls;
  Trace m_trace;
  int m_depth = 0;
};

}  // namespace windows
