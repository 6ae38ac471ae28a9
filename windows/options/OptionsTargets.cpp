/*
 * Carries out Apply's side effects on the live objects of the run. The database, the document
 * class and the title-block window may each be absent, so a method tests its target before using
 * it; without one, actions do nothing, queries return an empty text and the database write returns
 * -1.
 */
#include "windows/options/OptionsTargets.h"

#include "database/DesiDocDB.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "frame/CommunText.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "windows/options/OptionsControls.h"
#include "windows/options/frmOptions.h"
#include "windows/title/frmTitle1.h"

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

// The page "Перечень элементов".
constexpr int kElementsPage = 4;

}  // namespace

void RunTargets::ZonePreviewFocus() {
  // The preview can take the focus only while its page is the one shown.
  if (m_dialog.SelectedTab() == kElementsPage) m_dialog(u"Picture1", 1).setFocus();
}

// `writes` is a named local so that it lives until MaskToDB has returned; as an unnamed temporary
// it would be gone before the write began.
qint64 RunTargets::MaskToDB(const QString& note, const QString& column) {
  if (!frame::gDesiDocDB) return -1;
  const clsDesiDocDB::CommandWrites writes(
      *frame::gDesiDocDB, u"Деление примечания «%1» на строки"_s.arg(Commun::SingleLine(note)));
  return frame::gDesiDocDB->MaskToDB(note, column);
}

void RunTargets::ShowApprovalNote(const QString& note) { m_dialog(u"txtPageApprNote").setText(note); }

void RunTargets::VerticAlign(const QString& value) {
  if (frame::gOstrim) frame::gOstrim->VerticAlign(value);
}

// The heading is redone only if there is a current sheet and its state is SPA_EDIT; other
// documents keep theirs.
void RunTargets::SpecHeadingAgain() {
  if (!frame::gOstrim) return;
  clsOstrim& ostrim = *frame::gOstrim;
  const std::optional<xl::Worksheet>& sheet = ostrim.CurrentSheet();
  if (!sheet || ostrim.StateOfDocument(*sheet) != DocumentState::SPA_EDIT) return;
  ostrim.ColWidthAndHead(DocumentState::SPA_EDIT, frame::settings.ExcelFontName, false);
}

// The window can exist without its controls, so controls() is tested before the field is looked
// up.
QString RunTargets::ChangeNumber() {
  frmTitle1* title = m_dialog.title();
  return title && title->controls() ? title->Controls(u"txtIzme"_s).text() : QString();
}

QString RunTargets::ChangedSheets() {
  frmTitle1* title = m_dialog.title();
  return title && title->controls() ? title->Controls(u"txtIzml"_s).text() : QString();
}

void RunTargets::SetChangedSheets(const QString& text) {
  frmTitle1* title = m_dialog.title();
  if (title && title->controls()) title->Controls(u"txtIzml"_s).setText(text);
}

void RunTargets::LogoAddOrDelete() {
  if (frmTitle1* title = m_dialog.title(); title && title->TitleIsLoaded()) title->LogoAddOrDelete();
}

}  // namespace windows::options
