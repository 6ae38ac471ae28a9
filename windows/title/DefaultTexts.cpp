// The default-text mode of frmTitle1 (Ctrl+B, "&Текст по умолчанию"): the fields that have a
// per-computer default text (their tag is one of the 24 codes of SETTS) show and edit this
// computer's defaults instead of the document; the other fields are emptied and disabled, and so
// is the input. Choosing the item again stores every default text in this computer's row of
// SETTS, empty ones and line breaks included, and shows the document again with its gaps filled
// by the new defaults. Leaving the window in the mode stores nothing.

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "frame/EditionProfiles.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"
#include "frame/vb/Color.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/title/AttribsFromForm.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/frmTitle1.h"

using windows::Control;

namespace {

const QString kNoDefault = QStringLiteral("NODEF");

// The codes of SETTS that fields carry as their tags.
const QString& DefaultTags() {
  static const QString tags = QStringLiteral(
      "PROJ,PERV,OBOZ,ADDB,JOB7,JOB8,JOB9,DESI,CHEC,TCON,ADDF,NCON,APPR,FAM7,FAM8,FAM9,NAIM,MATE,LITE,FIRM,"
      "ATOP,ALIT,ADOC,ICUS");
  return tags;
}

bool HasDefault(const Control& c) { return !c.tag().isEmpty() && DefaultTags().contains(c.tag()); }

// The commands that write the document: off while the fields hold default texts.
constexpr const char16_t* kInputControls[] = {u"cmdInput", u"cmdInputAndPDF", u"mnuFileInput", u"mnuPDF"};

}  // namespace

QString frmTitle1::AddTextByDef(const QString& sText, const QString& sAttDocDef, bool bDefault) {
  return !bDefault && !sText.isEmpty() ? sText : sAttDocDef;
}

void frmTitle1::FormAddDefault(const clsAttDoc& oADDef, bool bDefault) {
  for (const auto& c : m_controls->all()) {
    if (c->tag().isEmpty()) continue;
    if (HasDefault(*c)) {
      const auto attribute = c->def().attribute;
      if (c->tag() == u"LITE") {
        c->setText(AddTextByDef(c->text(), oADDef.aLite(), bDefault));
        C(u"lblLiteBG").setBackColor(vb::kWhite);
      } else if (attribute) {
        c->setText(AddTextByDef(c->text(), oADDef.value(*attribute, attribs::Face::Current), bDefault));
      }
      c->setEnabled(true);
      c->setBackColor(vb::kWhite);
    } else if (bDefault && c->tag().contains(kNoDefault)) {
      if (c->name().startsWith(u"txt")) c->setText(QString());
      c->setBackColor(vb::kButtonFace);
      c->setEnabled(false);
    }
  }
}

void frmTitle1::FormIsEnabled() {
  for (const auto& c : m_controls->all()) {
    if (c->tag().isEmpty()) continue;
    if (HasDefault(*c)) {
      c->setText(QString());
      c->setBackColor(vb::kWhite);
      c->setEnabled(true);
    } else if (c->tag().contains(kNoDefault)) {
      if (!c->name().startsWith(u"cmd")) c->setBackColor(vb::kWhite);
      c->setEnabled(true);
    }
  }
}

void frmTitle1::mnuSettDefu_Click() {
  using namespace frame;
  if (!m_controls || !gAttDoc) return;
  // The toolkit has reversed the item's check mark when the user chose it.
  const bool bDefault = C(u"mnuSettDefu").value() != 0;
  windows::StatusPanelOf status(C(u"sbStatus", 1));
  clsAttDoc defaults;
  defaults.Clear();
  if (bDefault) {
    Commun::AttribsFromForm(*this, *gAttDoc, m_vars.gFrameName);
    for (const char16_t* name : kInputControls) C(name).setEnabled(false);
    if (gDesiDocDB) gDesiDocDB->AttribsGetByDefault(defaults, gComputerName, gEditionQuend015);
    FormAddDefault(defaults, true);
    Commun::SetStatusText(&status,
                          QStringLiteral("Введите текст и повторите команду Настройки > По умолчанию"));
    return;
  }
  const platform::ui::WaitCursor wait;
  Commun::SetStatusText(&status, QStringLiteral("Изменение текста, загружаемого по умолчанию..."));
  if (gDesiDocDB) {
    const clsDesiDocDB::ConnBracket bracket(*gDesiDocDB);
    if (bracket)
      for (const auto& c : m_controls->all())
        if (HasDefault(*c)) gDesiDocDB->AttribSetByDefault(c->tag(), c->text(), gComputerName);
  }
  FormIsEnabled();
  for (const char16_t* name : kInputControls) C(name).setEnabled(true);
  if (gDesiDocDB) gDesiDocDB->AttribsGetByDefault(defaults, gComputerName, gEditionQuend015);
  Commun::AttribsToForm(*this, *gAttDoc, m_vars.gFrameName);
  FormAddDefault(defaults, false);
  Commun::MarkModifiedFields(*this, *gAttDoc);
  Commun::SetStatusText(&status, QString());
}
