#pragma once
// What other windows and modules reach in a window by a name given as text: its public
// procedures ("mnuViewPanel_Click", "MoreBackColor", "LogoAddOrDelete", ...) and its controls
// ("txtDesi", "imgLogo" 9). One table per window; every such call goes through it.
//
// A procedure is registered with the number of arguments it takes; arguments and results travel
// as QVariant. An unknown procedure fails with platform::Error 438, a wrong number of arguments
// with 450, an unknown control with 730 (windows/controls/ControlSet.h); the caller's handler
// reports the failure as its own.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

#include "windows/controls/ControlSet.h"

namespace windows {

inline constexpr int kErrNoProcedure = 438;
inline constexpr int kErrArgumentCount = 450;

class NameTable {
 public:
  using Procedure = std::function<QVariant(const QVariantList&)>;

  // `windowName` names the window in failures.
  explicit NameTable(QString windowName) : m_windowName(std::move(windowName)) {}

  void add(const QString& name, int arity, Procedure procedure);
  // A procedure without arguments or result.
  void add(const QString& name, std::function<void()> procedure);

  bool has(const QString& name) const { return m_procedures.contains(name); }
  // Every registered name, in the order of registration.
  const QStringList& names() const { return m_order; }

  QVariant call(const QString& name, const QVariantList& args = {}) const;

  // The controls of the window's current load; none before the first load.
  void setControls(const ControlSet* controls) { m_controls = controls; }
  Control& control(const QString& name, int index = -1) const;

 private:
  struct Entry {
    int arity = 0;
    Procedure procedure;
  };

  QString m_windowName;
  QHash<QString, Entry> m_procedures;
  QStringList m_order;
  const ControlSet* m_controls = nullptr;
};

}  // namespace windows
