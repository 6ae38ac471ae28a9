#pragma once
// The loaded windows of the program. A window of the program is loaded from its creation until
// its object is destroyed, shown or not (the end watcher is loaded and never shown); each window
// registers itself when it loads. The run goes on in the event loop while a window is loaded and
// ends when the last one is unloaded, or when the end watcher ends it.
//
// Every window of the program registers: the end watcher, the tree window and the about box
// here, the title-block window and the database picker where they are built.

#include <QList>
#include <QWidget>

#include <functional>

namespace frame {

// Registers a loaded window; it counts as unloaded once its object is destroyed.
void RegisterForm(QWidget* form);
QList<QWidget*> LoadedForms();
bool AnyFormLoaded();
// True when a loaded window is visible.
bool AnyFormVisible();
// The window of the program the user works in: the active one of its windows on the screen, else
// one that stays on top of all others, else the last loaded one on the screen; none when no window
// of the program is on the screen.
QWidget* WorkingForm();
// Unloads a window: it is hidden and its object destroyed at once. A window that unloads itself
// from one of its own event handlers calls deleteLater() instead.
void UnloadForm(QWidget* form);
// Unloads every loaded window except `except`.
void UnloadAllForms(QWidget* except = nullptr);

// Called once each time the last loaded window has been unloaded; empty: nothing is called.
void SetOnLastFormUnloaded(std::function<void()> callback);

}  // namespace frame
