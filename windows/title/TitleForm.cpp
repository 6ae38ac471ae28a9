#include "windows/title/TitleForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>

#include "windows/title/TitleControls.h"
#include "windows/title/frmTitle1.h"

namespace windows::title {

TitleForm::TitleForm(frmTitle1& owner, std::shared_ptr<ControlSet> controls)
    : QMainWindow(nullptr), m_owner(&owner), m_controls(std::move(controls)) {
  setObjectName(QStringLiteral("frmTitle1"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_binder = new Binder(m_controls, *this);
  QList<const Control*> order;
  for (const TabStop& stop : TabOrder())
    if (const Control* c = m_controls->find(QStringView(stop.name), stop.index)) order << c;
  m_binder->setTabOrder(order);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

TitleForm::~TitleForm() {
  // Destroyed without a close of its own (every window of the run unloaded at once): the
  // closing steps still run.
  if (m_owner) m_owner->FormGone(*this);
}

void TitleForm::mnuViewPanel_Click() {
  if (m_owner) m_owner->CallByName(QStringLiteral("mnuViewPanel_Click"));
}

bool TitleForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QKeySequence pressed(key->keyCombination());
  for (const QAction* action : findChildren<QAction*>())
    if (!action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed) return true;
  return false;
}

void TitleForm::closeEvent(QCloseEvent* event) {
  // The close box: the window closes whatever happens (its closing is never refused).
  event->accept();
  if (m_owner && !m_closed) m_owner->CloseFromWindow(*this);
}

}  // namespace windows::title
