/*
 * Builds one message from the two counts of dropped input and shows it in one place, trying the
 * working form's status panel first and the spreadsheet window's status bar second. When neither
 * is found the message is silently given up.
 */
#include "windows/binding/InputDropNotice.h"

#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "frame/Forms.h"
#include "frame/RunAssembly.h"
#include "frame/SpreadsheetHost.h"
#include "windows/binding/Binder.h"

namespace windows {

void SayDroppedInput(const platform::ui::DroppedInput& dropped) {
  QStringList said;
  if (dropped.closed > 0)
    said << QStringLiteral("Нажатия клавиш и щелчки в закрытом окне не приняты: %1").arg(dropped.closed);
  if (dropped.moved > 0)
    said << QStringLiteral(
                "Щелчки по листу, перестроенному командой, и нажатия клавиш после них не приняты: %1")
                .arg(dropped.moved);
  // If both counts are zero the text is empty and is still passed on.
  const QString text = said.join(QStringLiteral("; "));
  // The window's panel when the user sees it: a window cut down to its toolbar hides it.
  if (QWidget* form = frame::WorkingForm())
    if (auto* binder = form->findChild<Binder*>(QStringLiteral("binder"), Qt::FindDirectChildrenOnly))
      for (const auto& control : binder->controls().all())
        if (control->kind() == Kind::StatusPanel) {
          // The visible region is empty for a hidden panel and for one clipped away by its
          // parents. The search then ends without trying later panels.
          if (const QWidget* panel = binder->widget(*control); panel && !panel->visibleRegion().isEmpty())
            return control->setText(text);
          break;
        }
  if (QWidget* sheet = frame::Spreadsheet().Window())
    if (auto* bar = sheet->findChild<QStatusBar*>()) bar->showMessage(text);
}

}  // namespace windows
