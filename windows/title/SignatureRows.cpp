// The signature rows of the title-block window: names checked against the employee list, date
// colours, and each row's renew box (three states: 0 no date, 1 today, 2 the document's date)
// and PDF box, whose states go into the settings at once. One table holds every row's controls
// and its two settings; "all dates" and "all PDF dates" walk it in its order.

#include "attributes/clsAttDoc.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Color.h"
#include "frame/vb/Date.h"
#include "frame/vb/Text.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;

namespace {

// The rows live in static storage, and their strings serve as identities as well as names:
// m_vars.renewing is compared with row.renew by address, so it has to be set from this table's own
// pointer and not from an equal literal elsewhere.
struct SignatureRow {
  const char16_t* renew;
  const char16_t* pdf;
  // Differs from name in two rows: the change date needs txtIzme but is filled with txtNdoc, and
  // txtAddd needs txtAddb but is filled with txtAddf.
  const char16_t* follows;  // the field whose text the renew box needs
  const char16_t* name;     // the field that fills the date
  const char16_t* date;
  QString frame::Settings::*state;
  bool frame::Settings::*toPdf;
};

using S = frame::Settings;
// clang-format off
const SignatureRow kSignatureRows[] = {
    {u"chkIzmd", u"chkIzmdPdf", u"txtIzme", u"txtNdoc", u"txtIzmd", &S::RenewIzmeDate, &S::IzmdToPdf},
    {u"chkDesd", u"chkDesdPdf", u"txtDesi", u"txtDesi", u"txtDesd", &S::RenewDesiDate, &S::DesdToPdf},
    {u"chkChed", u"chkChedPdf", u"txtChec", u"txtChec", u"txtChed", &S::RenewChecDate, &S::ChedToPdf},
    {u"chkTcod", u"chkTcodPdf", u"txtTcon", u"txtTcon", u"txtTcod", &S::RenewTconDate, &S::TcodToPdf},
    {u"chkAddd", u"chkAdddPdf", u"txtAddb", u"txtAddf", u"txtAddd", &S::RenewAddfDate, &S::AdddToPdf},
    {u"chkNcod", u"chkNcodPdf", u"txtNcon", u"txtNcon", u"txtNcod", &S::RenewNconDate, &S::NcodToPdf},
    {u"chkAppd", u"chkAppdPdf", u"txtAppr", u"txtAppr", u"txtAppd", &S::RenewApprDate, &S::AppdToPdf},
};
// clang-format on

constexpr qint32 kMagenta = 0xFF00FF;

QString StateText(int state) { return QString::number(state); }

// Sets a renew box from the window itself: its own click does not run for it.
void SetQuietly(Control& box, const char16_t* name, const char16_t*& renewing, int state) {
  // The mark has to be up before setValue, because RenewClick runs from inside it and returns when
  // it finds its own row's name here. Other boxes' clicks are not held back.
  renewing = name;
  box.setValue(state);
  renewing = nullptr;
}

}  // namespace

// ---- names and dates ----

void frmTitle1::WorkerCheck(Control& field) {
  // The earlier mark is cleared first, so a name since corrected, or a check since switched off,
  // leaves no colour, bold or tooltip behind.
  field.setToolTip(QString());
  field.setForeColor(vb::kWindowText);
  field.setBold(false);
  const QString text = vb::Trim(field.text());
  const QStringList& employees = m_vars.employees;
  // With no usable list (empty, or its first entry blank) no name is marked, since otherwise every
  // one would look unknown.
  if (!frame::settings.OnlyEmloyees || text.isEmpty() || employees.isEmpty() || employees.first().isEmpty())
    return;
  if (ItemIsExist(employees, text)) return;
  field.setToolTip(QStringLiteral("Нет в списке сотрудников"));
  field.setForeColor(Commun::kDiffersColor);
  field.setBold(true);
}

// Red is text that does not read as a date, black is today, magenta any other date. Today is
// matched as text in two layouts: on 5 March 2025 both 05.03.2025 and 05.03.25 are black.
qint32 frmTitle1::DateColorOf(const QString& text) {
  const QString trimmed = vb::Trim(text);
  if (!vb::DateFromText(trimmed)) return vb::kRed;
  const QDate today = vb::Today();
  if (trimmed == today.toString(QStringLiteral("dd.MM.yyyy")) ||
      trimmed == today.toString(QStringLiteral("dd.MM.yy")))
    return vb::kBlack;
  return kMagenta;
}

void frmTitle1::DateColor(Control& field) { field.setForeColor(DateColorOf(field.text())); }

void frmTitle1::SignatureNameCheck(Control& field) {
  WorkerCheck(field);
  if (field.is(u"txtDesi") || field.is(u"txtChec")) SuppTechEnabled(field);
}

// ---- the renew boxes ----

int frmTitle1::NextRenewState(const QString& stored, int current) {
  // The step is taken from the stored setting, not from the box, which the click rule has already
  // moved. With "1" stored and a box showing 0 because its name was blank, the next click on a
  // filled name gives 2. The box's own value counts only when the setting holds none of the three
  // states.
  if (stored == u"0") return 1;
  if (stored == u"1") return 2;
  if (stored == u"2") return 0;
  return current;
}

// The row comes as an untyped pointer because SignatureRow is known only inside this file; callers
// must pass an element of kSignatureRows.
void frmTitle1::RenewApply(const void* which, int state) {
  const SignatureRow& row = *static_cast<const SignatureRow*>(which);
  Control& box = C(row.renew);
  // The box is set before the date is filled, because FillDateField is handed the box itself.
  SetQuietly(box, row.renew, m_vars.renewing, state);
  // In default-text mode the date field and the document's record stay untouched; only the box and
  // the setting change.
  if (!DefaultTextMode()) {
    Control& date = C(row.date);
    const QString first = date.attribute() && frame::gAttDoc
                              ? frame::gAttDoc->value(*date.attribute(), attribs::Face::First)
                              : QString();
    // The user's click: at 0 the date goes.
    const QString filled = Commun::FillDateField(C(row.name), date, box, first, Commun::DateBy::Click);
    if (frame::gAttDoc && date.attribute())
      frame::gAttDoc->setValue(*date.attribute(), attribs::Face::Current, filled);
  }
  // A reference to the settings field itself, because keyOf is given that field to find the key it
  // is stored under.
  QString& stored = frame::settings.*row.state;
  stored = StateText(state);
  frame::WriteStoreText(frame::keyOf(stored), stored);
}

void frmTitle1::RenewClick(const void* which) {
  const SignatureRow& row = *static_cast<const SignatureRow*>(which);
  if (m_vars.loading || m_vars.renewing == row.renew) return;
  Control& box = C(row.renew);
  // Without the needed text the box falls back to 0, while the stored state and the date stay as
  // they were.
  if (vb::Trim(C(row.follows).text()).isEmpty()) {
    SetQuietly(box, row.renew, m_vars.renewing, 0);
    return;
  }
  RenewApply(&row, NextRenewState(frame::settings.*row.state, box.value()));
}

void frmTitle1::PdfClick(const void* which) {
  const SignatureRow& row = *static_cast<const SignatureRow*>(which);
  if (m_vars.loading) return;
  bool& flag = frame::settings.*row.toPdf;
  flag = C(row.pdf).value() == 1;
  frame::WriteStoreText(frame::keyOf(flag), flag ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmTitle1::chkDate_Click() {
  if (m_vars.loading) return;
  const int state = C(u"chkDate").value() == 1 ? 1 : 0;
  for (const SignatureRow& row : kSignatureRows) {
    // Rows without their text are only shown as 0; their settings keep the earlier state.
    if (vb::Trim(C(row.follows).text()).isEmpty()) {
      SetQuietly(C(row.renew), row.renew, m_vars.renewing, 0);
      continue;
    }
    // Applies the state directly instead of stepping through NextRenewState, so every filled row
    // ends alike, at 0 or 1 and never at 2.
    RenewApply(&row, state);
  }
}

void frmTitle1::chkDatePdf_Click() {
  if (m_vars.loading) return;
  const int state = C(u"chkDatePdf").value() == 1 ? 1 : 0;
  for (const SignatureRow& row : kSignatureRows) {
    Control& pdf = C(row.pdf);
    // A row whose renew box is at 0 gets its PDF box cleared even when all are being switched on.
    const int wanted = C(row.renew).value() == 0 ? 0 : state;
    // A box already at the wanted value is not set again, so PdfClick is called directly to store
    // its setting; otherwise the change of value brings the click that stores it.
    if (pdf.value() == wanted)
      PdfClick(&row);
    else
      pdf.setValue(wanted);
  }
}

void frmTitle1::WireSignatureRows(windows::ControlSet& controls) {
  for (const SignatureRow& row : kSignatureRows) {
    Control& renew = controls(QStringView(row.renew));
    // Cycles 0, 1, 2 and back to 0, as (2 + 1) % 3 = 0. RenewClick then puts the state that
    // follows the stored one in its place.
    renew.setClickRule([](int value) { return (value + 1) % 3; });
    // The captured row refers to an element of the static table, so it stays valid after the loop
    // ends.
    renew.on(Event::Click, [this, &row] { RenewClick(&row); });
    controls(QStringView(row.pdf)).on(Event::Click, [this, &row] { PdfClick(&row); });
  }
  controls(u"chkDate").on(Event::Click, [this] { chkDate_Click(); });
  controls(u"chkDatePdf").on(Event::Click, [this] { chkDatePdf_Click(); });
}
