// How the title-block window's fields take the focus, as one table: the caption labels that hand
// their field the focus (nothing when the field cannot take it), the labels (or the field itself)
// lit when the field gets the focus, whether the floating list opens on the focus or on a
// double-click, and the date fields that take today's date on a double-click. The project, change
// number and sheet number fields have focus steps of their own (windows/title/ChangeRow.cpp).

#include "frame/CommunText.h"
#include "frame/TextBox.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;

namespace {

enum class Opens : quint8 { Never, OnFocus, OnDoubleClick };

struct FocusRow {
  const char16_t* field;
  // Lit on focus: first (a label, or the field itself) and second; a row with neither turns every
  // label grey; `lights` false: the focus changes no colour.
  const char16_t* first;
  const char16_t* second;
  Opens opens;
  bool date = false;  // a double-click writes today's date
  bool lights = true;
};

// clang-format off
constexpr FocusRow kFocusRows[] = {
    {u"txtPerv", u"lblPerv", nullptr, Opens::OnFocus},
    {u"txtSpra", u"lblSpra", nullptr, Opens::OnFocus},
    {u"txtIzml", u"lblIzml", nullptr, Opens::Never},
    {u"txtNdoc", u"lblNdoc", nullptr, Opens::OnFocus},
    {u"txtIzmd", u"txtIzmd", u"lblDate", Opens::Never, true},
    {u"txtDesi", u"lblJob1", nullptr, Opens::OnFocus},
    {u"txtDesd", u"lblJob1", u"lblDate", Opens::Never, true},
    {u"txtChec", u"lblJob2", nullptr, Opens::OnFocus},
    {u"txtChed", u"lblJob2", u"lblDate", Opens::Never, true},
    {u"txtTcon", u"lblJob3", nullptr, Opens::OnFocus},
    {u"txtTcod", u"lblJob3", u"lblDate", Opens::Never, true},
    {u"txtAddb", nullptr, nullptr, Opens::OnFocus},
    {u"txtAddf", nullptr, nullptr, Opens::OnFocus},
    {u"txtAddd", u"txtAddd", u"lblDate", Opens::Never, true},
    {u"txtNcon", u"lblJob5", nullptr, Opens::OnFocus},
    {u"txtNcod", u"lblJob5", u"lblDate", Opens::Never, true},
    {u"txtAppr", u"lblJob6", nullptr, Opens::OnFocus},
    {u"txtAppd", u"lblJob6", u"lblDate", Opens::Never, true},
    {u"txtOboz", nullptr, nullptr, Opens::OnDoubleClick, false, false},
    {u"txtNaim", nullptr, nullptr, Opens::OnDoubleClick, false, false},
    {u"txtLite", u"lblLite", nullptr, Opens::OnFocus},
    {u"txtPags", u"txtPags", u"lblListov", Opens::Never},
    {u"txtFirm", u"txtFirm", nullptr, Opens::OnDoubleClick},
    {u"txtInpo", u"lblInpo", nullptr, Opens::OnFocus},
    {u"txtInpd", u"txtInpd", u"lblInpd", Opens::Never, true},
    {u"txtInvz", u"lblInvz", nullptr, Opens::OnFocus},
    {u"txtIndu", u"lblIndu", nullptr, Opens::OnFocus},
    {u"txtIndd", u"txtIndd", u"lblIndd", Opens::Never, true},
    {u"txtAtop", u"txtAtop", nullptr, Opens::OnDoubleClick},
    {u"txtAlit", u"txtAlit", nullptr, Opens::OnFocus},
    {u"txtAdoc", u"txtAdoc", nullptr, Opens::OnFocus},
    {u"txtIcus", u"txtIcus", nullptr, Opens::OnFocus},
};

// The caption labels and the field each hands the focus to.
struct CaptionRow {
  const char16_t* label;
  const char16_t* field;
};
constexpr CaptionRow kCaptionRows[] = {
    {u"lblProj", u"txtProj"}, {u"lblPerv", u"txtPerv"}, {u"lblSpra", u"txtSpra"},
    {u"lblIzme", u"txtIzme"}, {u"lblIzml", u"txtIzml"}, {u"lblNdoc", u"txtNdoc"},
    {u"lblDate", u"txtDesd"}, {u"lblJob1", u"txtDesi"}, {u"lblJob2", u"txtChec"},
    {u"lblJob3", u"txtTcon"}, {u"lblJob5", u"txtNcon"}, {u"lblJob6", u"txtAppr"},
    {u"lblLite", u"txtLite"}, {u"lblList", u"txtPage"}, {u"lblListov", u"txtPags"},
    {u"lblInpo", u"txtInpo"}, {u"lblInpd", u"txtInpd"}, {u"lblInvz", u"txtInvz"},
    {u"lblIndu", u"txtIndu"}, {u"lblIndd", u"txtIndd"},
};
// clang-format on

}  // namespace

bool frmTitle1::FocusField(Control& field) {
  if (!field.visible() || !field.enabled()) return false;
  field.setFocus();
  return true;
}

void frmTitle1::WireFocus(windows::ControlSet& controls) {
  for (const CaptionRow& row : kCaptionRows)
    controls(QStringView(row.label)).on(Event::Click, [this, &row] { FocusField(C(row.field)); });
  for (const FocusRow& row : kFocusRows) {
    Control& field = controls(QStringView(row.field));
    if (row.lights || row.opens == Opens::OnFocus)
      field.on(Event::GotFocus, [this, &row] {
        if (row.lights)
          LabelsHighlight(row.first ? &C(row.first) : nullptr, row.second ? &C(row.second) : nullptr, true);
        if (row.opens == Opens::OnFocus) FloatListShow(C(row.field));
      });
    if (row.date)
      field.on(Event::DblClick, [this, &row] {
        Control& date = C(row.field);
        windows::TextBoxOf box(date);
        Commun::SetTodayDate(box);
      });
    else if (row.opens == Opens::OnDoubleClick)
      field.on(Event::DblClick, [this, &row] { FloatListShow(C(row.field)); });
  }
}
