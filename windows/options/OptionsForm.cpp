/*
 * Sets the binder's main window into a fixed-size dialog and passes its closing on to the owner
 * while one is attached. Bind creates the surface and the layout, so surface() is null before it.
 * Showing and hiding push and pop one override cursor.
 */
#include "windows/options/OptionsForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QVBoxLayout>

#include "windows/binding/Binder.h"
#include "windows/options/frmOptions.h"

namespace windows::options {

OptionsForm::OptionsForm(frmOptions& owner) : m_owner(&owner) {
  setObjectName(QStringLiteral("frmOptions"));
  // A fixed dialog border: no minimise or maximise button, not in the task bar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
}

Binder& OptionsForm::Bind(std::shared_ptr<ControlSet> controls) {
  m_surface = new QMainWindow(this);
  m_surface->setObjectName(QStringLiteral("frmOptionsSurface"));
  auto* binder = new Binder(std::move(controls), *m_surface);
  // The binder makes its window a window of its own; here it is the dialog's content.
  m_surface->setParent(this, Qt::Widget);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The dialog keeps to its content's size hint, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(m_surface);
  m_surface->show();
  setWindowTitle(m_surface->windowTitle());
  connect(m_surface, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
  return *binder;
}

void OptionsForm::reject() {
  if (m_owner)
    m_owner->cmdCancel_Click();
  else
    QDialog::reject();
}

void OptionsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Override cursors form a stack. The flag pairs one push with one pop, since an extra pop would
  // remove the opener's cursor.
  if (!m_pointer) {
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    m_pointer = true;
  }
}

void OptionsForm::hideEvent(QHideEvent* event) {
  if (m_pointer) {
    QApplication::restoreOverrideCursor();
    m_pointer = false;
  }
  QDialog::hideEvent(event);
}

void OptionsForm::closeEvent(QCloseEvent* event) {
  // QDialog::closeEvent is not called: it would go through reject() and run cmdCancel_Click
  // besides Form_QueryUnload.
  event->accept();
  if (m_owner) m_owner->Form_QueryUnload();
  done(QDialog::Rejected);
}

}  // namespace windows::options
