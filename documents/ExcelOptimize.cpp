#include "documents/ExcelOptimize.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <exception>
#include <functional>

#include "platform/ui/ScreenCatchUp.h"

namespace {

bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

void LetEventsRun() { platform::ui::catchUpScreen(); }

// Reads one setting into its flag; a read that fails leaves the flag false.
void ReadFlag(bool& flag, const std::function<bool()>& read) {
  try {
    flag = read();
  } catch (...) {
    flag = false;
  }
}

void Quietly(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

void ExcelOptimizeOn(const xl::Application& oExcel, ExcelOptimizeFlags& flags) {
  flags = ExcelOptimizeFlags{};
  auto& f = flags.on;
  ReadFlag(f[0], [&] { return oExcel.calculation() == xl::XlCalculation::Automatic; });
  ReadFlag(f[1], [&] { return oExcel.displayAlerts(); });
  ReadFlag(f[2], [&] { return oExcel.displayStatusBar(); });
  ReadFlag(f[3], [&] { return oExcel.screenUpdating(); });
  ReadFlag(f[4], [&] { return oExcel.cursor() == xl::XlMousePointer::Default; });
  ReadFlag(f[5], [&] { return oExcel.enableEvents(); });
  ReadFlag(f[6], [&] { return oExcel.enableAnimations(); });
  ReadFlag(f[7], [&] { return oExcel.backgroundErrorChecking(); });

  if (f[4]) {
    Quietly([&] {
      if (oExcel.visible()) oExcel.setCursor(xl::XlMousePointer::Wait);
    });
    if (HaveGui()) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      flags.pointerSet = true;
    }
    LetEventsRun();
  }
  if (f[0]) Quietly([&] { oExcel.setCalculation(xl::XlCalculation::Manual); });
  if (f[1]) Quietly([&] { oExcel.setDisplayAlerts(false); });
  if (f[2]) Quietly([&] { oExcel.setDisplayStatusBar(false); });
  if (f[3]) Quietly([&] { oExcel.setScreenUpdating(false); });
  if (f[5]) Quietly([&] { oExcel.setEnableEvents(false); });
  if (f[6]) Quietly([&] { oExcel.setEnableAnimations(false); });
  if (f[7]) Quietly([&] { oExcel.setBackgroundErrorChecking(false); });
  LetEventsRun();
}

void ExcelOptimizeOff(const xl::Application& oExcel, const ExcelOptimizeFlags& flags) {
  std::exception_ptr first;
  auto step = [&](bool wanted, const std::function<void()>& restore) {
    if (!wanted) return;
    try {
      restore();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  };
  const auto& f = flags.on;
  step(f[0], [&] { oExcel.setCalculation(xl::XlCalculation::Automatic); });
  step(f[1], [&] { oExcel.setDisplayAlerts(true); });
  step(f[2], [&] { oExcel.setDisplayStatusBar(true); });
  step(f[3], [&] { oExcel.setScreenUpdating(true); });
  step(f[4], [&] { oExcel.setCursor(xl::XlMousePointer::Default); });
  if (flags.pointerSet && HaveGui()) QGuiApplication::restoreOverrideCursor();
  step(f[5], [&] { oExcel.setEnableEvents(true); });
  step(f[6], [&] { oExcel.setEnableAnimations(true); });
  step(f[7], [&] { oExcel.setBackgroundErrorChecking(true); });
  LetEventsRun();
  LetEventsRun();
  if (first) std::rethrow_exception(first);
}

ExcelOptimizeScope::ExcelOptimizeScope(xl::Application oExcel) : m_excel(std::move(oExcel)) {
  ExcelOptimizeOn(m_excel, m_flags);
}

ExcelOptimizeScope::~ExcelOptimizeScope() {
  if (!m_open) return;
  m_open = false;
  try {
    ExcelOptimizeOff(m_excel, m_flags);
  } catch (...) {
    // Every step was tried; nothing more can be done from here.
  }
}

void ExcelOptimizeScope::end() {
  if (!m_open) return;
  m_open = false;
  ExcelOptimizeOff(m_excel, m_flags);
}

AlertsOff::AlertsOff(xl::Application app) : m_app(std::move(app)), m_were(m_app.displayAlerts()) {
  if (m_were) m_app.setDisplayAlerts(false);
}

AlertsOff::~AlertsOff() {
  if (!m_were) return;
  try {
    m_app.setDisplayAlerts(true);
  } catch (...) {
  }
}
