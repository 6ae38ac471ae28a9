#pragma once
// The save dialog of the file pickers (platform/system/System.h): the toolkit's own, which asks
// before it names a file that is there. Whenever Enter or «Сохранить» leaves it open (that question
// answered «Нет», a name it refuses), its name field is given back selected and with the focus, so
// that the next name typed replaces it, as the system's save dialogs do.

#include <QFileDialog>

namespace platform::ui {

class SaveFileDialog : public QFileDialog {
 public:
  // `suggestedPath` is the file first named (its folder shown), as for QFileDialog.
  SaveFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath, const QString& filter);

  void accept() override;
};

}  // namespace platform::ui
