// The project index, the change row, the spin control, the letters, the sheet number and the
// organisation of the title-block window.
//
// The project index is blue and bold when it is not the active workbook's project; its box fills
// or empties it and stores the choice at once. The change number is set with the spin control
// (which holds the number plus one: empty 0, "—" 1, n as n + 1); it writes the sheet action and is
// checked with the action and the notice against the designation's last open change notice. The
// sheet number is stepped with the same spin control (which holds the number itself). The letters
// are compared with the project's letter, the organisation with the organisations list.

#include <algorithm>
#include <cmath>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Color.h"
#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleForm.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;

namespace {

const QString kDash = QStringLiteral("—");
const QString kNewSheet = QStringLiteral("Нов.");
constexpr int kSpinMax = 32767;

// A field that passes its check, or fails it.
void Verdict(Control& field, bool good) {
  field.setForeColor(good ? vb::kWindowText : Commun::kDiffersColor);
  field.setBold(!good);
}

// A notice number without the four capitals and the point in front.
QString NoticeNumber(const QString& text) {
  return vb::Like(text, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].*")) ? text.mid(5) : text;
}

}  // namespace

int frmTitle1::SpinValueOf(const QString& text, bool changeNumber) {
  if (changeNumber && text.isEmpty()) return 0;
  if (changeNumber && text == kDash) return 1;
  if (!vb::IsNumeric(text)) return 0;
  const double number = std::round(vb::CDbl(text));
  const int value = static_cast<int>(std::clamp(number, 0.0, static_cast<double>(kSpinMax)));
  return changeNumber ? std::min(value + 1, kSpinMax) : value;
}

void frmTitle1::NumbSpinShow(Control& field) {
  Control& spin = C(u"scrNumb");
  spin.move(field.left() + field.width() - spin.width() / 2, field.top() + 10, spin.width(), spin.height());
  spin.setValue(SpinValueOf(field.text(), field.is(u"txtIzme")));
  spin.setVisible(true);
}

void frmTitle1::scrNumb_Change() {
  if (m_vars.bSpinPlacing) return;
  Control& spin = C(u"scrNumb");
  const auto at = [&](const Control& field) {
    return spin.left() == field.left() + field.width() - spin.width() / 2;
  };
  const int v = spin.value();
  if (Control& izme = C(u"txtIzme"); at(izme)) {
    izme.setText(v == 0 ? QString() : v == 1 ? kDash : QString::number(v - 1));
  } else if (Control& page = C(u"txtPage"); at(page)) {
    if (v == 0) {
      spin.setValue(1);
      return;  // the nested change wrote 1
    }
    page.setText(QString::number(v));
  }
}

void frmTitle1::txtIzme_Change() {
  Control& izme = C(u"txtIzme");
  const QString e = izme.text();
  if (e.isEmpty()) {
    for (const char16_t* name : {u"txtIzml", u"txtNdoc", u"txtIzmd"}) C(name).setText(QString());
  } else {
    C(u"txtIzml").setText(e == kDash ? kNewSheet : frame::settings.IzmlValue);
  }
  ClearButtonVisible(C(u"cmdIzmeClear"), {&izme, &C(u"txtIzml"), &C(u"txtNdoc"), &C(u"txtIzmd")});
  MarkField(izme);
  IzmeCheck();
  if (!m_vars.bObozChanging && m_form && m_form->isVisible() && frame::gExcel) txtOboz_Change();
}

void frmTitle1::IzmeCheck() {
  Control& izme = C(u"txtIzme");
  Control& izml = C(u"txtIzml");
  Control& ndoc = C(u"txtNdoc");
  const QString e = izme.text(), a = izml.text(), p0 = izml.toolTip();
  const QString n = NoticeNumber(ndoc.text());
  if (e.isEmpty() && a.isEmpty() && ndoc.text().isEmpty()) return;
  const QString x = e.isEmpty() ? QString() : e == kDash ? kNewSheet : frame::settings.IzmlValue;
  const QString r = frame::gDesiDocDB ? frame::gDesiDocDB->LastIzmEcoPgs(C(u"txtOboz").text()) : QString();
  const QStringList parts = r.split(QStringLiteral("   "));
  QString e0, n0, p;
  if (parts.size() == 3) {
    e0 = parts.at(0);
    n0 = NoticeNumber(parts.at(1));
    p = parts.at(2);
  }
  const bool numberGood = e == e0;
  const bool actionGood = p == p0 || a == x;
  const bool noticeGood = n == n0;
  izml.setToolTip(p);
  Verdict(izml, actionGood);
  izme.setToolTip(numberGood ? QStringLiteral("Порядковый номер изменения документа")
                             : QStringLiteral("Уточните номер изменения!"));
  Verdict(izme, numberGood && p == p0);
  ndoc.setToolTip(noticeGood ? QStringLiteral("Обозначение ИИ") : QStringLiteral("Уточните обозначение ИИ!"));
  Verdict(ndoc, noticeGood);
}

void frmTitle1::txtIzml_DblClick() {
  Control& izml = C(u"txtIzml");
  const QString& text = izml.text();
  if (text.isEmpty())
    izml.setText(QStringLiteral("Все"));
  else if (text == u"Все")
    izml.setText(QStringLiteral("Зам."));
  else if (text == u"Зам.")
    izml.setText(kDash);
  else if (text == kDash)
    izml.setText(QString());
}

void frmTitle1::ProjCheck() {
  Control& proj = C(u"txtProj");
  const QString project = Commun::ActiveProjectName();
  proj.setBold(false);
  proj.setForeColor(vb::kWindowText);
  proj.setToolTip(QStringLiteral("Различительный индекс проекта"));
  if (proj.text() != project) {
    proj.setBold(true);
    proj.setForeColor(Commun::kDiffersColor);
    proj.setToolTip(QStringLiteral("Проверьте различительный индекс проекта"));
  }
}

void frmTitle1::chkProj_Click() {
  if (m_vars.loading) return;
  const bool ticked = C(u"chkProj").value() == 1;
  if (!DefaultTextMode() && frame::gAttDoc) {
    using attribs::Attribute;
    using attribs::Face;
    frame::gAttDoc->setValue(Attribute::Proj, Face::Current,
                             ticked ? frame::gAttDoc->value(Attribute::Proj, Face::First) : QString());
    C(u"txtProj").setText(frame::gAttDoc->value(Attribute::Proj, Face::Current));
  }
  frame::settings.RenewProject = ticked ? QStringLiteral("1") : QStringLiteral("0");
  frame::WriteStoreText(frame::keyOf(frame::settings.RenewProject), frame::settings.RenewProject);
}

void frmTitle1::LiteCheck() {
  Control& lite = C(u"txtLite");
  const QString project = frame::gAttDoc ? frame::gAttDoc->LiteProj : QString();
  const QString last = clsAttDoc::LiteLast(lite.text());
  const bool differs = !project.isEmpty() && !last.isEmpty() && last != project;
  lite.setForeColor(differs ? Commun::kDiffersColor : vb::kBlack);
  lite.setBold(differs);
}

bool windows::title::SheetFormed(const std::optional<xl::Worksheet>& sheet) {
  return frame::gOstrim && sheet && sheet->isValid() &&
         DocumentState::IsFormed(frame::gOstrim->StateOfDocument(*sheet));
}

qint32 windows::title::FormedSheetsCount(const std::optional<xl::Worksheet>& sheet, bool& titlePage) {
  if (!SheetFormed(sheet)) return 0;
  return frame::gOstrim->FormingDocumPagesCount(sheet, titlePage);
}

void frmTitle1::PageCheck() {
  using namespace frame;
  if (gPagesCount == 0) {
    bool titlePage = false;
    windows::title::IgnoreFailure(
        [&] { gPagesCount = windows::title::FormedSheetsCount(m_session.sheet(), titlePage); });
  }
  TextBoxPagesCount(frame::gPagesCount, false);
}

void frmTitle1::txtFirm_Change() {
  Control& firm = C(u"txtFirm");
  const bool listed = ItemIsExist(m_vars.organisations, windows::title::Func().SingleString(firm.text()));
  firm.setForeColor(listed ? vb::kBlack : Commun::kDiffersColor);
  MarkField(firm);
}

void frmTitle1::WireChangeRow(windows::ControlSet& controls) {
  controls(u"txtProj").on(Event::GotFocus, [this] {
    if (C(u"chkProj").value() != 1) return;
    LabelsHighlight(&C(u"lblProj"), nullptr, true);
    FloatListShow(C(u"txtProj"));
  });
  controls(u"chkProj").on(Event::Click, [this] { chkProj_Click(); });
  // The number fields: a change number that is no number (the dash too) is emptied first.
  controls(u"txtIzme").on(Event::GotFocus, [this] {
    m_vars.bSpinPlacing = true;
    Control& izme = C(u"txtIzme");
    if (!vb::IsNumeric(izme.text())) izme.setText(QString());
    LabelsHighlight(&C(u"lblIzme"), nullptr, true);
    NumbSpinShow(izme);
    m_vars.bSpinPlacing = false;
  });
  controls(u"txtPage").on(Event::GotFocus, [this] {
    m_vars.bSpinPlacing = true;
    LabelsHighlight(&C(u"txtPage"), &C(u"lblList"), true);
    NumbSpinShow(C(u"txtPage"));
    m_vars.bSpinPlacing = false;
  });
  controls(u"scrNumb").on(Event::Change, [this] { scrNumb_Change(); });
  controls(u"txtIzml").on(Event::DblClick, [this] { txtIzml_DblClick(); });
}
