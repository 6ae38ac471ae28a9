#include "windows/binding/InputDropNotice.h"

#include <QStatusBar>
#include <QString>
#include <QWidget>

#include "frame/Forms.h"
#include "frame/RunAssembly.h"
#include "frame/SpreadsheetHost.h"
#include "windows/binding/Binder.h"

namespace windows {

void SayDroppedInput(int dropped) {
  const QString text = QStringLiteral("Нажатия клавиш и щелчки в закрытом окне не приняты: %1").arg(dropped);
  if (QWidget* form = frame::WorkingForm())
    if (auto* binder = form->findChild<Binder*>(QStringLiteral("binder"), Qt::FindDirectChildrenOnly))
      for (const auto& control : binder->controls().all())
        if (control->kind() == Kind::StatusPanel) return control->setText(text);
  if (QWidget* sheet = frame::Spreadsheet().Window())
    if (auto* bar = sheet->findChild<QStatusBar*>()) bar->showMessage(text);
}

}  // namespace windows
