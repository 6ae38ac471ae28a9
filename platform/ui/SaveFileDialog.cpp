#include "platform/ui/SaveFileDialog.h"

#include <QLineEdit>

namespace platform::ui {

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath,
                               const QString& filter)
    : QFileDialog(parent, title, suggestedPath, filter) {
  setAcceptMode(QFileDialog::AcceptSave);
}

void SaveFileDialog::accept() {
  QFileDialog::accept();
  if (!isVisible()) return;
  // The name was not taken: it is given back to be typed over.
  auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!name) return;
  name->setFocus(Qt::OtherFocusReason);
  name->selectAll();
}

}  // namespace platform::ui
