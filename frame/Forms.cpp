#include "frame/Forms.h"

#include <QApplication>
#include <QObject>
#include <QPointer>

namespace frame {

namespace {

QList<QPointer<QWidget>>& Registry() {
  static QList<QPointer<QWidget>> forms;
  return forms;
}

// The windows hidden for their own work, once per live HiddenForWork.
QList<QPointer<QWidget>>& Working() {
  static QList<QPointer<QWidget>> forms;
  return forms;
}

std::function<void()>& LastUnloaded() {
  static std::function<void()> callback;
  return callback;
}

void Prune() {
  Registry().removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
}

}  // namespace

void RegisterForm(QWidget* form) {
  if (!form) return;
  Prune();
  for (const auto& p : Registry())
    if (p == form) return;
  Registry().append(form);
  QObject::connect(form, &QObject::destroyed, [form] {
    Registry().removeIf([form](const QPointer<QWidget>& p) { return p.isNull() || p.data() == form; });
    if (Registry().isEmpty() && LastUnloaded()) LastUnloaded()();
  });
}

QList<QWidget*> LoadedForms() {
  Prune();
  QList<QWidget*> out;
  for (const auto& p : Registry()) out << p.data();
  return out;
}

bool AnyFormLoaded() { return !LoadedForms().isEmpty(); }

bool AnyFormVisible() {
  if (QApplication::activeModalWidget()) return true;
  for (QWidget* w : LoadedForms())
    if (w->isVisible() || Working().contains(w)) return true;
  return false;
}

QWidget* WorkingForm() {
  QWidget* onTop = nullptr;
  QWidget* last = nullptr;
  for (QWidget* w : LoadedForms()) {
    if (!w->isVisible()) continue;
    if (w->isActiveWindow()) return w;
    if (!onTop && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) onTop = w;
    last = w;
  }
  return onTop ? onTop : last;
}

HiddenForWork::HiddenForWork(QWidget* form) : m_form(form) {
  if (form) Working().append(form);
}

HiddenForWork::~HiddenForWork() {
  // A window destroyed meanwhile left a null entry: it goes with the first null one.
  const qsizetype at = Working().indexOf(m_form);
  if (at >= 0) Working().removeAt(at);
}

void UnloadForm(QWidget* form) {
  if (!form) return;
  form->hide();
  delete form;
}

void UnloadAllForms(QWidget* except) {
  // Unloading one window may unload others (the end watcher does), so the list is read again
  // after each.
  for (;;) {
    QWidget* next = nullptr;
    for (QWidget* w : LoadedForms())
      if (w != except) {
        next = w;
        break;
      }
    if (!next) return;
    UnloadForm(next);
  }
}

void SetOnLastFormUnloaded(std::function<void()> callback) { LastUnloaded() = std::move(callback); }

}  // namespace frame
