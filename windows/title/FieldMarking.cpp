/*
 * Paints the title-block fields from a text comparison or from the record's changed flags, and
 * keeps its results only in the controls' own properties. MarkFieldState deals with one field: it
 * paints the field, sets its date and label, then works out the input buttons again from the
 * colours now on the window. MarkModifiedFields instead walks a table of fields and takes each
 * colour from the flags, with a few rows that override it or pass it on.
 */
#include "windows/title/FieldMarking.h"

#include "attributes/clsAttDoc.h"
#include "frame/CommunText.h"
#include "frame/RunAssembly.h"
#include "frame/vb/Color.h"
#include "frame/vb/Text.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;

namespace {

const QString kWorkpiece = QStringLiteral("Загот");

// The title-block window of the run, when it is this window and has controls.
windows::ControlSet* TitleControls() {
  // When another kind of window is current, the cast gives null and the buttons are simply not
  // coloured, so fields outside this window can be marked too.
  auto* window = dynamic_cast<frmTitle1*>(&frame::Title());
  return window ? window->controls() : nullptr;
}

// The input buttons green while a "txt" field of the window is pale red.
void InputButtonsFollowFields(const windows::ControlSet& controls) {
  Control* input = controls.find(u"cmdInput");
  Control* inputPdf = controls.find(u"cmdInputAndPDF");
  if (!input || !inputPdf) return;
  // Both buttons are reset first because the loop can only turn them green; the first pale red
  // field settles it.
  input->setBackColor(vb::kButtonFace);
  inputPdf->setBackColor(vb::kButtonFace);
  for (const auto& c : controls.all())
    if (c->name().startsWith(u"txt") && c->backColor() == Commun::kChangedFieldColor) {
      input->setBackColor(Commun::kInputChangedColor);
      inputPdf->setBackColor(Commun::kInputChangedColor);
      return;
    }
}

// A field's colour when it is not changed: light blue for a workpiece text.
qint32 UnchangedColor(const QString& text) {
  return text.contains(kWorkpiece) ? Commun::BlankFieldColor() : Commun::kUnchangedFieldColor;
}

}  // namespace

namespace Commun {

qint32 MarkFieldState(Control& field, const QString& asRead, bool noColour, Control* renew, Control* date,
                      Control* label) {
  // With noColour the texts are not compared, so even an edited field counts as unchanged for the
  // buttons.
  const qint32 colour = noColour ? kUnchangedFieldColor : FieldStateColor(field.text(), asRead);
  field.setBackColor(colour);
  if (renew && date && (renew->value() == 1 || renew->value() == 2)) {
    if (!vb::Trim(field.text()).isEmpty()) {
      windows::TextBoxOf box(*date);
      SetTodayDate(box);
    } else {
      date->setText(QString());
    }
  }
  if (label) label->setBackColor(colour);
  // Must come after the painting, since the buttons are worked out from the fields' stored
  // colours, not their texts.
  InputButtonsFollowTitleFields();
  return colour;
}

qint32 FieldStateColor(const QString& text, const QString& asRead) {
  const clsFunc& func = windows::title::Func();
  // The workpiece test looks at the text read, so typing the mark into a field does not make it
  // light blue.
  return func.SingleString(asRead) != func.SingleString(text) ? kChangedFieldColor : UnchangedColor(asRead);
}

void InputButtonsFollowTitleFields() {
  if (const windows::ControlSet* controls = TitleControls()) InputButtonsFollowFields(*controls);
}

qint32 ModifiedFieldColor(bool changed) { return changed ? kChangedFieldColor : kUnchangedFieldColor; }

void MarkModifiedFields(frmTitle1& window, const clsAttDoc& record) {
  // What follows a field's colour.
  enum class Then : quint8 { Nothing, Follower, AlwaysWhite, Workpiece };
  const struct {
    const char16_t* field;
    Then then = Then::Nothing;
    const char16_t* follower = nullptr;
  } rows[] = {
      {u"txtIzme"},
      {u"txtIzml"},
      {u"txtNdoc"},
      {u"txtIzmd"},
      {u"txtOboz", Then::Follower, u"lblOboz"},
      {u"txtPage"},
      {u"txtObozLU"},
      {u"txtProj"},
      {u"txtPerv"},
      {u"txtIzmk"},
      {u"txtAddb"},
      {u"txtDesi"},
      {u"txtChec"},
      {u"txtTcon"},
      {u"txtAddf"},
      {u"txtNcon"},
      {u"txtAppr"},
      {u"txtDesd"},
      {u"txtChed"},
      {u"txtTcod"},
      {u"txtAddd"},
      {u"txtNcod"},
      {u"txtAppd"},
      {u"txtNaim"},
      {u"txtTdoc", Then::AlwaysWhite},
      {u"txtMate", Then::Workpiece},
      {u"txtLite", Then::Follower, u"lblLiteBG"},
      {u"txtMass", Then::Follower, u"lblMassBG"},
      {u"txtScal", Then::Follower, u"lblScalBG"},
      {u"txtPage", Then::Follower, u"txtPags"},
      {u"txtFirm"},
      {u"txtInpo"},
      {u"txtInpd"},
      {u"txtInvz"},
      {u"txtIndu"},
      {u"txtIndd"},
      {u"txtSpra"},
      {u"txtAlit"},
      {u"txtAdoc"},
      {u"txtIcus"},
      {u"txtAtop"},
  };
  // txtPage has two rows: both give it the same colour, and the second also hands it to txtPags.
  // Each row's field must have an attribute, which is dereferenced here.
  for (const auto& row : rows) {
    Control& field = window.Controls(QString::fromUtf16(row.field));
    qint32 colour = ModifiedFieldColor(record.isModified(*field.attribute()));
    if (row.then == Then::AlwaysWhite) colour = kUnchangedFieldColor;
    // Blanks are removed so that a letter-spaced mark is found: "З а г о т" becomes "Загот" and
    // gives light blue. A changed field stays pale red.
    if (row.then == Then::Workpiece && colour != kChangedFieldColor)
      colour = UnchangedColor(QString(field.text()).remove(u' '));
    field.setBackColor(colour);
    if (row.then == Then::Follower) window.Controls(QString::fromUtf16(row.follower)).setBackColor(colour);
  }
  window.CallByName(QStringLiteral("MoreBackColor"));
}

void MarkFieldDiffers(Control& field, const QString& reference, const QString& compared) {
  // Only the field's own text is trimmed: against the reference "АБ", a field holding "АБ "
  // agrees, but a passed text "АБ " differs.
  const QString text = compared.isEmpty() ? vb::Trim(field.text()) : compared;
  const bool differs = !text.isEmpty() && !reference.isEmpty() && text != reference;
  field.setForeColor(differs ? kDiffersColor : 0);
  field.setBold(differs);
}

}  // namespace Commun
