#pragma once
// The bulk-mode bracket around bulk work on worksheets: calculation manual; alerts, status bar,
// screen updating, events, animations and background error checking off; the wait cursor.
//
// ExcelOptimizeOn records which of the eight application settings were on and switches those
// off; ExcelOptimizeOff switches back on exactly those. A setting that was already off (or a
// calculation mode other than automatic) is touched by neither, so brackets nest: an inner one
// finds everything off, records nothing and restores nothing, and the outermost one restores.
//
// ExcelOptimizeScope is the bracket as a scope: it restores the recorded state when it ends on
// any path, a failure inside included. The caller owns the record; the bracket keeps no state
// of its own anywhere else.

#include <array>

#include "platform/spreadsheet/Application.h"

// The record of one bracket, index by index:
//   0 calculation was automatic, 1 alerts, 2 status bar, 3 screen updating,
//   4 cursor was the default one, 5 events, 6 animations, 7 background error checking.
struct ExcelOptimizeFlags {
  std::array<bool, 8> on{};
  // The program's own mouse pointer was turned into the hourglass by this bracket.
  bool pointerSet = false;
};

// Never fails towards its caller: a setting that cannot be read keeps a false flag.
void ExcelOptimizeOn(const xl::Application& oExcel, ExcelOptimizeFlags& flags);
// Restores every setting whose flag is true, each step on its own: a step that fails does not
// keep the later ones from being restored. The first failure is thrown after all steps ran.
void ExcelOptimizeOff(const xl::Application& oExcel, const ExcelOptimizeFlags& flags);

class ExcelOptimizeScope {
 public:
  explicit ExcelOptimizeScope(xl::Application oExcel);
  ~ExcelOptimizeScope();  // restores; a failure while restoring is swallowed here
  ExcelOptimizeScope(const ExcelOptimizeScope&) = delete;
  ExcelOptimizeScope& operator=(const ExcelOptimizeScope&) = delete;

  // Restores now and lets a restoring failure go to the caller; the scope then does nothing more.
  void end();
  const ExcelOptimizeFlags& flags() const { return m_flags; }

 private:
  xl::Application m_excel;
  ExcelOptimizeFlags m_flags;
  bool m_open = true;
};

// Alerts off for a scope: read first, switched off only when they were on, and switched on again
// at the scope's end (on every path, a failure included) only in that case.
class AlertsOff {
 public:
  explicit AlertsOff(xl::Application app);
  ~AlertsOff();
  AlertsOff(const AlertsOff&) = delete;
  AlertsOff& operator=(const AlertsOff&) = delete;

 private:
  xl::Application m_app;
  bool m_were;
};
