// The title-block window's side of its document session (windows/title/DocumentSession.h): the
// refusals of the rule for writing, the new document's fields kept while the window shows another
// sheet and shown again on its own, and the window that shows no document.

#include <tuple>

#include "attributes/clsAttDoc.h"
#include "frame/EventSink.h"
#include "frame/Messages.h"
#include "frame/ReadOnlyWorkbook.h"
#include "frame/RunObjects.h"
#include "frame/attribs/AttributeRows.h"
#include "frame/vb/Text.h"
#include "windows/title/AttribsFromForm.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::title::DocumentSession;

bool frmTitle1::MayWrite(const WriteCommand& command) {
  using Refusal = DocumentSession::Refusal;
  const Refusal refusal = m_session.mayWrite();
  // The document's own workbook opened read-only: what writes shared data or its file is refused.
  if (refusal == Refusal::None)
    return !command.writesShared ||
           !frame::RefusedAsReadOnly(m_session.sheet()->parent(), QString::fromUtf16(command.action));
  const QString notDone = QString::fromUtf16(command.notDone);
  const std::optional<xl::Worksheet> shown = windows::title::ActiveWorksheet();
  const bool documentShown = shown && !StartOstrim::IsListOrTreeSheet(shown->name());
  switch (refusal) {
    case Refusal::NotRead:
      Commun::ShowMessage(
          documentShown ? QStringLiteral("Основная надпись не прочитана, %1: она прочитана из документа на "
                                         "экране, проверьте её")
                              .arg(notDone)
                        : QStringLiteral("Основная надпись не прочитана, %1: выберите лист документа или "
                                         "начните новый документ")
                              .arg(notDone));
      break;
    default:
      Commun::ShowMessage(
          QStringLiteral("Документ сменился, %1: основная надпись прочитана заново").arg(notDone));
      break;
  }
  // The sink listens to the workbook on screen; the window reads its document afresh, or, on a
  // list or a tree or without a workbook (none is made for it), shows none.
  StartOstrim::HookWorkbookEvents();
  if (documentShown)
    Form_Activate();
  else if (refusal == Refusal::Changed)
    Unload();
  return false;
}

void frmTitle1::KeepNewDocument() {
  DocumentSession::NewDocument* doc = m_session.waiting();
  if (!doc || !m_session.isNew() || !m_vars.fieldsShown || !m_controls || !frame::gAttDoc) return;
  clsAttDoc typed = *frame::gAttDoc;
  Commun::AttribsFromForm(*this, typed);
  // Nothing typed is taken from the workbook's file name when it is shown again.
  typed.aFile(QString());
  doc->typed = std::move(typed);
  doc->generalData = C(u"chkOD").value();
  doc->variantB = C(u"chkSpB").value();
  doc->variants = C(u"cboVarsCount").listIndex();
  doc->generalDataEnabled = C(u"chkOD").enabled();
  doc->variantBEnabled = C(u"chkSpB").enabled();
  doc->variantsEnabled = C(u"cboVarsCount").enabled();
  m_session.notePlace();
}

void frmTitle1::ShowNewDocument() {
  DocumentSession::NewDocument* doc = m_session.waiting();
  if (!doc || !frame::gAttDoc) return;
  if (doc->typed) *frame::gAttDoc = *std::exchange(doc->typed, std::nullopt);
}

void frmTitle1::ShowNewDocumentKinds() {
  const DocumentSession::NewDocument* doc = m_session.waiting();
  if (!doc || !m_session.isNew()) return;
  C(u"chkOD").setValue(doc->generalData);
  C(u"chkSpB").setValue(doc->variantB);
  C(u"cboVarsCount").setListIndex(doc->variants);
  C(u"chkOD").setEnabled(doc->generalDataEnabled);
  C(u"chkSpB").setEnabled(doc->variantBEnabled);
  C(u"cboVarsCount").setEnabled(doc->variantsEnabled);
}

void frmTitle1::KeepTypedAcrossPicker() {
  const std::optional<xl::Worksheet> sheet = m_session.sheet();
  if (m_session.fields() != DocumentSession::Fields::Read || !sheet || !m_vars.fieldsShown || !m_controls ||
      !frame::gAttDoc)
    return;
  clsAttDoc typed = *frame::gAttDoc;
  Commun::AttribsFromForm(*this, typed);
  // A designation or a name field still showing what the window filled in from the workbook's file
  // name over the record's empty one was not typed: the record keeps its own.
  const Commun::FileNameFill fill = Commun::FileNameFillOf(*frame::gAttDoc);
  using attribs::Attribute;
  using attribs::Face;
  for (const auto& [attribute, field, filled] : {std::tuple{Attribute::Oboz, u"txtOboz", fill.oboz},
                                                 std::tuple{Attribute::Naim, u"txtNaim", fill.naim}}) {
    const QString own = frame::gAttDoc->value(attribute, Face::Current);
    if (vb::Trim(own).isEmpty() && !filled.isEmpty() && C(field).text() == filled)
      typed.setValue(attribute, Face::Current, own);
  }
  m_session.keepTyped(*sheet, std::move(typed));
}

void frmTitle1::ShowTypedAgain(const clsAttDoc& typed) {
  if (!frame::gAttDoc) return;
  using attribs::Face;
  for (const attribs::AttributeRow& row : attribs::kRows)
    if (attribs::Has(row.faces, Face::Modified) && typed.isModified(row.id))
      frame::gAttDoc->setValue(row.id, Face::Current, typed.value(row.id, Face::Current));
}
