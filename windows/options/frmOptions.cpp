/*
 * Runs the settings dialog: it creates the controls and the form, lets each page wire and fill its
 * own part, and collects the user's edits in a model until they are applied. While bLoading is up,
 * values put into the controls are not to be taken for edits. Apply hands the model to the
 * targets, OK does the same and closes only on success, and Cancel closes without applying. The
 * chosen tab is stored apart from this, at the moment it is clicked.
 */
#include "windows/options/frmOptions.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QVBoxLayout>
#include <QVariant>

#include "frame/AppInfo.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/OwnedForms.h"
#include "frame/RunObjects.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Number.h"
#include "platform/core/Error.h"
#include "platform/system/System.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/binding/Binder.h"
#include "windows/options/OptionsControls.h"
#include "windows/options/OptionsForm.h"
#include "windows/options/OptionsPages.h"
#include "windows/options/OptionsTargets.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

using namespace Qt::Literals::StringLiterals;
using windows::Control;
using windows::Event;
namespace op = windows::options;

namespace {

// Wire and Form_Load go through this array without a null test, so raising kPageCount without
// adding a page here would leave a null entry that they follow.
const op::OptionsPage* const kPages[op::kPageCount] = {&op::PageDesign(), &op::PageTitle(), &op::PageSpec(),
                                                       &op::PageElements()};

}  // namespace

frmOptions::frmOptions(frmTitle1* title, std::unique_ptr<op::ApplyTargets> targets)
    : m_title(title), m_targets(std::move(targets)) {
  // A caller may pass its own targets; with none given, the settings are applied through
  // RunTargets for this dialog.
  if (!m_targets) m_targets = std::make_unique<op::RunTargets>(*this);
  m_controls = std::make_shared<windows::ControlSet>(u"frmOptions"_s, op::Catalogue());
  m_form = new op::OptionsForm(*this);
  m_binder = &m_form->Bind(m_controls);
  Wire();
  Form_Load();
}

// The form may already be gone, hence the test; detach comes before the delete, while both objects
// still exist.
frmOptions::~frmOptions() {
  if (m_form) {
    m_form->detach();
    delete m_form.data();
  }
}

// The dialog object lives on the stack, so it and any edits not applied end when the modal call
// returns. Without a title form it is run with no owner.
void frmOptions::ShowModal(frmTitle1& title) {
  frmOptions options(&title);
  if (QWidget* owner = title.form())
    Commun::ShowModalOwned(options.Dialog(), *owner);
  else
    platform::ui::dialogService().exec(options.Dialog());
}

QDialog& frmOptions::Dialog() const { return *m_form; }

// Gives null for a dialog of another class, so callers have to test the result.
frmOptions* frmOptions::Of(const QDialog& dialog) {
  const auto* form = dynamic_cast<const op::OptionsForm*>(&dialog);
  return form ? form->owner() : nullptr;
}

// Without a form, or with the property unset, the value is a null pointer and so is the result.
QWidget* frmOptions::FormOwner() const {
  return qobject_cast<QWidget*>(m_form ? m_form->property("FormOwner").value<QObject*>() : nullptr);
}

void frmOptions::Wire() {
  Control& tabs = (*this)(u"tsOptions");
  tabs.on(Event::Click, [this] { tsOptions_Click(); });
  (*this)(u"cmdOK").on(Event::Click, [this] { cmdOK_Click(); });
  (*this)(u"cmdCancel").on(Event::Click, [this] { cmdCancel_Click(); });
  (*this)(u"cmdApply").on(Event::Click, [this] { cmdApply_Click(); });
  for (const op::OptionsPage* page : kPages) page->wire(*this);
}

// ---- loading ----

void frmOptions::Form_Load() {
  // Raised before the first control is filled and lowered on both ways out: at the end of the load
  // and in the failure handler.
  m_model.bLoading = true;
  Commun::GuardWith(
      [this](const QString& description) {
        // Without this a failed load would leave the flag up, and handlers that test it would go
        // on ignoring the user.
        m_model.bLoading = false;
        Commun::ShowMessage(Commun::ErrorText(u"frmOption_Load"_s, description, Commun::ErrSep::TwoCrLf));
      },
      false,
      [this] {
        // Ends before a failure is said.
        const platform::ui::WaitCursor wait;
        Control& form = (*this)(u"frmOptions");
        form.setText(Commun::CaptionWithTitle(u"Параметры"_s));
        form.setWidth(op::kFormWidth);
        form.setHeight(op::kFormHeight);
        for (const op::OptionsPage* page : kPages) page->fill(*this);

        QString stored =
            frame::ReadStoreText(frame::keptKey(frame::KeptKey::LastTabOptionsSelecteted), u"1"_s);
        if (stored.isEmpty()) stored = u"1"_s;
        const qint32 tab = vb::CLng(stored);  // a text that is no number fails the load here
        // A number outside the pages, such as 0, opens the first one. bLoading is still up here,
        // so showing the page does not write the tab back to the store.
        ShowPage(tab >= 1 && tab <= op::kPageCount ? tab : 1);
        ApplyEnabled();
        m_model.bLoading = false;
        return true;
      });
}

// Selects the tab and shows its page; a tab already selected raises no click, so the page is
// shown here too.
void frmOptions::ShowPage(int tab) {
  Control& tabs = (*this)(u"tsOptions");
  if (tabs.listIndex() == tab - 1)
    tsOptions_Click();
  else
    tabs.setListIndex(tab - 1);
}

// Tabs count from 1 here and in the store, while the list and the page frames count from 0.
int frmOptions::SelectedTab() const { return (*this)(u"tsOptions").listIndex() + 1; }

// ---- page switching ----

void frmOptions::tsOptions_Click() {
  // Every page is put away first, so the previous one need not be known. Moving alone would leave
  // its controls enabled out of sight.
  for (Control* page : m_controls->array(op::kPageFrame)) {
    page->setLeft(op::kPageAway);
    page->setEnabled(false);
  }
  const int tab = SelectedTab();
  Control& shown = (*this)(op::kPageFrame, tab - 1);
  shown.move(op::kPageLeft, op::kPageTop, op::kPageWidth, op::kPageHeight);
  shown.setEnabled(true);
  if (m_model.bLoading) return;
  // The page is kept as it is chosen; a store that refuses it costs only the next opening's page.
  try {
    frame::WriteStoreText(frame::keptKey(frame::KeptKey::LastTabOptionsSelecteted), QString::number(tab));
  } catch (const platform::Error&) {
  }
}

// ---- the buttons ----

void frmOptions::ApplyEnabled() {
  const bool any = m_model.AnyChanged();
  (*this)(u"cmdApply").setEnabled(any);
  (*this)(u"cmdOK").setEnabled(any);
}

bool frmOptions::cmdApply_Click() {
  const platform::ui::WaitCursor wait;
  // On failure the buttons are not refreshed, so they stay as they were and the user can try
  // again.
  if (!op::ApplySettings(m_model, *m_targets)) return false;
  ApplyEnabled();
  return true;
}

void frmOptions::cmdOK_Click() {
  // Settings Apply did not reach stay flagged in the open dialog.
  if (cmdApply_Click()) cmdCancel_Click();
}

// Also the closing step of a successful OK. The flag is set before the form starts to close.
void frmOptions::cmdCancel_Click() {
  frame::gModalClosed = true;
  Close();
}

void frmOptions::Form_QueryUnload() { frame::gModalClosed = true; }

void frmOptions::Close() {
  // The result is Rejected even after OK, so it does not tell a caller whether settings were
  // applied.
  if (m_form) m_form->done(QDialog::Rejected);
}

// ---- the open-file dialog ----

QString frmOptions::SelectFile(const QString& filter, const QString& installDir, const QString& title) {
  // "description|pattern|description|pattern" becomes Qt's "description (pattern);;..."; the
  // patterns' ";" separate patterns.
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  // The bound skips a last description that has no pattern. "Формат TIFF|*.tif;*.tiff" becomes
  // "Формат TIFF (*.tif *.tiff)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts.at(i + 1);
    patterns.replace(u';', u' ');
    filters << parts.at(i) + u" ("_s + patterns + u')';
  }
  // An empty installDir falls back to the application's folder.
  const QString folder = installDir.isEmpty() ? frame::appInfo().folder : installDir;
  return platform::system::pickOpenFile(title, folder, filters.join(u";;"_s));
}
