// The common pattern of the title-block window's fields: one table says, per field, how its
// change is marked (against the text read from the document, white in the default-text mode or
// marked always), which renew box and date field of its signature row follow it, which control
// takes its colour, whether it is an extra field, and the clear button of its group. A change
// runs: the marking, the calls of its kind (">>" after an extra field), the clear button of its
// group. A clear button empties its group in the order of the group.
//
// Also here: the pattern's procedures (FieldClear, ClearButtonVisible, ComboFill, ItemIsExist),
// the ">>" colour, the designation's insert buttons and the model material.

#include "attributes/clsAttDoc.h"
#include "frame/RunObjects.h"
#include "frame/vb/Color.h"
#include "frame/vb/Text.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;

namespace {

// How a field's change is marked.
enum class Marking : quint8 {
  Mode,    // white while the default-text mode is on
  Always,  // marked in the default-text mode too
  None,    // not marked
};

struct FieldRow {
  const char16_t* field;
  Marking marking;
  const char16_t* clear = nullptr;  // the clear button of its group
  // A signature row's renew box and date field: the date follows the name.
  const char16_t* renew = nullptr;
  const char16_t* date = nullptr;
  // The control that takes the field's colour: its background label, or the document type
  // under the name.
  const char16_t* follower = nullptr;
  bool extra = false;  // one of the extra fields: ">>" follows them
  // The field's own checks, run after its marking.
  void (frmTitle1::*check)() = nullptr;
  // The field's whole change handling is its own; it marks the field by this row (MarkField).
  void (frmTitle1::*own)() = nullptr;
};

// clang-format off
constexpr FieldRow kFields[] = {
    {.field = u"txtProj", .marking = Marking::Mode, .clear = u"cmdProjClear", .check = &frmTitle1::ProjCheck},
    {.field = u"txtPerv", .marking = Marking::Mode, .clear = u"cmdPervClear", .check = &frmTitle1::PervCheck},
    {u"txtSpra", Marking::Mode, u"cmdSpraClear", nullptr, nullptr, nullptr, true},
    {.field = u"txtIzme", .marking = Marking::Mode, .clear = u"cmdIzmeClear", .own = &frmTitle1::txtIzme_Change},
    {.field = u"txtIzml", .marking = Marking::Mode, .clear = u"cmdIzmeClear", .check = &frmTitle1::IzmeCheck},
    {.field = u"txtNdoc", .marking = Marking::Mode, .clear = u"cmdIzmeClear", .renew = u"chkIzmd", .date = u"txtIzmd", .check = &frmTitle1::IzmeCheck},
    {u"txtIzmd", Marking::Mode, u"cmdIzmeClear"},
    {u"txtDesi", Marking::Mode, u"cmdDesiClear", u"chkDesd", u"txtDesd"},
    {u"txtDesd", Marking::Mode, u"cmdDesiClear"},
    {u"txtChec", Marking::Mode, u"cmdChecClear", u"chkChed", u"txtChed"},
    {u"txtChed", Marking::Mode, u"cmdChecClear"},
    {u"txtTcon", Marking::Mode, u"cmdTconClear", u"chkTcod", u"txtTcod"},
    {u"txtTcod", Marking::Mode, u"cmdTconClear"},
    {u"txtAddb", Marking::Mode, u"cmdAddfClear"},
    {u"txtAddf", Marking::Mode, u"cmdAddfClear", u"chkAddd", u"txtAddd"},
    {u"txtAddd", Marking::Mode, u"cmdAddfClear"},
    {u"txtNcon", Marking::Mode, u"cmdNconClear", u"chkNcod", u"txtNcod"},
    {u"txtNcod", Marking::Mode, u"cmdNconClear"},
    {u"txtAppr", Marking::Mode, u"cmdApprClear", u"chkAppd", u"txtAppd"},
    {u"txtAppd", Marking::Mode, u"cmdApprClear"},
    {.field = u"txtOboz", .marking = Marking::Mode, .follower = u"lblOboz", .own = &frmTitle1::txtOboz_Change},
    {.field = u"txtObozLU", .marking = Marking::Mode, .own = &frmTitle1::txtObozLU_Change},
    {.field = u"txtNaim", .marking = Marking::Mode, .follower = u"txtTdoc", .own = &frmTitle1::txtNaim_Change},
    {.field = u"txtTdoc", .marking = Marking::None, .own = &frmTitle1::txtTdoc_Change},
    {u"txtMate", Marking::Mode},
    {.field = u"txtLite", .marking = Marking::Mode, .follower = u"lblLiteBG", .check = &frmTitle1::LiteCheck},
    {u"txtMass", Marking::Always, nullptr, nullptr, nullptr, u"lblMassBG"},
    {u"txtScal", Marking::None},
    {.field = u"txtPage", .marking = Marking::Always, .check = &frmTitle1::PageCheck},
    {u"txtPags", Marking::None},
    {.field = u"txtFirm", .marking = Marking::Always, .own = &frmTitle1::txtFirm_Change},
    {u"txtInpo", Marking::Always, u"cmdInpoClear", nullptr, nullptr, nullptr, true},
    {u"txtInpd", Marking::Mode, u"cmdInpoClear", nullptr, nullptr, nullptr, true},
    {u"txtInvz", Marking::Always, u"cmdInpoClear", nullptr, nullptr, nullptr, true},
    {u"txtIndu", Marking::Always, u"cmdInpoClear", nullptr, nullptr, nullptr, true},
    {u"txtIndd", Marking::Mode, u"cmdInpoClear", nullptr, nullptr, nullptr, true},
    {u"txtAtop", Marking::Always, u"cmdAtopClear", nullptr, nullptr, nullptr, true},
    {u"txtAlit", Marking::Always, u"cmdAlitClear", nullptr, nullptr, nullptr, true},
    {u"txtAdoc", Marking::Always, u"cmdAdocClear", nullptr, nullptr, nullptr, true},
    {u"txtIcus", Marking::Always, u"cmdIcusClear", nullptr, nullptr, nullptr, true},
};

// Each clear button's group: the fields it empties, in this order; the same fields decide
// whether it shows.
struct ClearGroup {
  const char16_t* button;
  const char16_t* fields[5];
};
constexpr ClearGroup kClearGroups[] = {
    {u"cmdProjClear", {u"txtProj"}},
    {u"cmdPervClear", {u"txtPerv"}},
    {u"cmdSpraClear", {u"txtSpra"}},
    {u"cmdIzmeClear", {u"txtIzme", u"txtIzml", u"txtNdoc", u"txtIzmd"}},
    {u"cmdDesiClear", {u"txtDesi", u"txtDesd"}},
    {u"cmdChecClear", {u"txtChec", u"txtChed"}},
    {u"cmdTconClear", {u"txtTcon", u"txtTcod"}},
    {u"cmdAddfClear", {u"txtAddf", u"txtAddd", u"txtAddb"}},
    {u"cmdNconClear", {u"txtNcon", u"txtNcod"}},
    {u"cmdApprClear", {u"txtAppr", u"txtAppd"}},
    {u"cmdInpoClear", {u"txtInpo", u"txtInpd", u"txtInvz", u"txtIndu", u"txtIndd"}},
    {u"cmdAtopClear", {u"txtAtop"}},
    {u"cmdAlitClear", {u"txtAlit"}},
    {u"cmdAdocClear", {u"txtAdoc"}},
    {u"cmdIcusClear", {u"txtIcus"}},
};
// clang-format on

const ClearGroup& GroupOf(const char16_t* button) {
  for (const ClearGroup& group : kClearGroups)
    if (QStringView(group.button) == QStringView(button)) return group;
  throw platform::Error(QStringLiteral("Нет группы кнопки ") + QString::fromUtf16(button));
}

QList<Control*> Fields(const windows::ControlSet& controls, const ClearGroup& group) {
  QList<Control*> fields;
  for (const char16_t* name : group.fields)
    if (name) fields << &controls(QStringView(name));
  return fields;
}

// The field's as-read text in the record.
QString AsRead(const Control& field) {
  if (!frame::gAttDoc || !field.attribute()) return QString();
  return frame::gAttDoc->value(*field.attribute(), attribs::Face::First);
}

const FieldRow* RowOf(const Control& field) {
  for (const FieldRow& row : kFields)
    if (field.is(row.field)) return &row;
  return nullptr;
}

}  // namespace

qint32 frmTitle1::MarkField(Control& field) {
  const FieldRow* row = RowOf(field);
  if (!row || row->marking == Marking::None) return field.backColor();
  const auto optional = [this](const char16_t* name) { return name ? &C(name) : nullptr; };
  return Commun::MarkFieldState(field, AsRead(field), row->marking == Marking::Mode && DefaultTextMode(),
                                optional(row->renew), optional(row->date), optional(row->follower));
}

void frmTitle1::WireFields(windows::ControlSet& controls) {
  for (const FieldRow& row : kFields) {
    if (row.own) {
      controls(QStringView(row.field)).on(Event::Change, [this, &row] { (this->*row.own)(); });
      continue;
    }
    controls(QStringView(row.field)).on(Event::Change, [this, &controls, &row] {
      Control& field = controls(QStringView(row.field));
      MarkField(field);
      if (row.check) (this->*row.check)();
      if (row.extra) MoreBackColor();
      if (row.clear)
        ClearButtonVisible(controls(QStringView(row.clear)), Fields(controls, GroupOf(row.clear)));
    });
  }
  for (const ClearGroup& group : kClearGroups)
    controls(QStringView(group.button)).on(Event::Click, [this, &controls, &group] {
      FieldClear(Fields(controls, group));
    });
}

bool frmTitle1::DefaultTextMode() const { return C(u"mnuSettDefu").value() != 0; }

void frmTitle1::FieldClear(const QList<Control*>& fields) {
  for (Control* field : fields) field->setText(QString());
}

void frmTitle1::ClearButtonVisible(Control& button, const QList<Control*>& fields) {
  bool filled = false;
  for (const Control* field : fields) filled = filled || !vb::Trim(field->text()).isEmpty();
  button.setVisible(filled);
}

void frmTitle1::ComboFill(Control& combo, const QStringList& items) {
  QStringList all{QString()};
  all += items;
  combo.setItems(all);
}

bool frmTitle1::ItemIsExist(const QStringList& items, const QString& item) {
  if (item.isEmpty()) return false;
  const clsFunc& func = windows::title::Func();
  for (const QString& entry : items)
    if (QString::compare(item, func.SingleString(entry), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void frmTitle1::MoreBackColor() {
  Control& more = C(u"cmdMore");
  // The inventory book's blue (the master copy's number differs from the book) stays.
  if (more.backColor() == C(u"txtInpo").foreColor()) return;
  more.setBackColor(vb::kButtonFace);
  more.setBold(false);
  for (const Control* field : m_vars.extraFields) {
    if (field->backColor() == Commun::kChangedFieldColor) more.setBackColor(Commun::kChangedFieldColor);
    if (!more.bold() && field->foreColor() == Commun::kDiffersColor) more.setBold(true);
  }
}

void frmTitle1::CommandToObozVisible() {
  const clsFunc& func = windows::title::Func();
  const QString izme = C(u"txtIzme").text();
  const QString title = vb::Trim(C(u"txtOboz").text() + (izme.isEmpty() ? QString() : u'(' + izme + u')') +
                                 u' ' + func.SingleString(C(u"txtNaim").text()));
  Control& fromFile = C(u"cmdToObozNaim", 0);
  fromFile.setToolTip(m_vars.sDocFileName);
  QString offered = m_vars.sDocFileName;
  if (offered.contains(u'[')) offered = vb::Trim(offered.left(offered.indexOf(u'[')));
  fromFile.setVisible(QString::compare(offered, title, Qt::CaseInsensitive) != 0);
  C(u"cmdToObozNaim", 1).setVisible(false);
  C(u"cmdToObozNaim", 2).setVisible(true);
}

bool frmTitle1::MateMCADItemSelected(const QString& sMateMCAD, const QString&, const QString& sDensMCAD) {
  C(u"icMates").setText(vb::Trim(sMateMCAD + QStringLiteral("   ") + sDensMCAD));
  return false;
}
