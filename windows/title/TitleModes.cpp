// The window modes of frmTitle1 (extra fields, compact panel, stay-on-top), its exit, the
// toolbar's dispatch and the lighting of caption labels; the handlers of the controls that these
// commands answer.

#include <QAction>
#include <QMenu>

#include <cmath>

#include "frame/ErrorHandler.h"
#include "frame/WindowPlacement.h"
#include "frame/vb/Color.h"
#include "frame/vb/Like.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/binding/Binder.h"
#include "windows/title/TitleControls.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;

namespace {

// The panel command's caption in compact mode. mnuViewPanel_Click both sets it and compares
// against it to tell which mode it has just entered, so the two uses must share this one constant.
const QString kCompactCaption = QStringLiteral("Осн. надпись");

}  // namespace

// Load calls this before it stores the new set in m_controls, so controls are reached through the
// parameter: C() would still look in the old set, or in none on the first load.
void frmTitle1::Wire(windows::ControlSet& controls) {
  const auto on = [&controls](const char16_t* name, Event event, std::function<void()> handler) {
    controls(QStringView(name)).on(event, std::move(handler));
  };
  on(u"frmTitle1", Event::Click, [this] { Form_Click(); });
  on(u"mnuFileExit", Event::Click, [this] { mnuFileExit_Click(); });
  on(u"cmdExit", Event::Click, [this] { mnuFileExit_Click(); });
  on(u"mnuViewPanel", Event::Click, [this] { mnuViewPanel_Click(); });
  on(u"mnuViewWtop", Event::Click, [this] { mnuViewWtop_Click(); });
  on(u"mnuDocu", Event::Click,
     [this] { Commun::GuardVoid(QStringLiteral("mnuDocu_Click"), [this] { mnuDocu_Click(); }); });
  on(u"mnuDocuNew", Event::Click, [this] { NewDocumentCommand(); });
  // Each tool button's handler keeps its own copy of the button's name, which tbSp_ButtonClick
  // gets as the command key. Separators get no handler.
  for (const auto& c : controls.all())
    if (c->kind() == windows::Kind::ToolButton && !(c->def().flags & windows::kSeparator))
      c->on(Event::Click, [this, key = c->name()] { tbSp_ButtonClick(key); });
  WireCommands(controls);
  WireFields(controls);
  WireDesignation(controls);
  WireInput(controls);
  WireFocus(controls);
  WireChangeRow(controls);
  WireSignatureRows(controls);
  WireExtraFields(controls);
  WireFloatList(controls);
}

void frmTitle1::NewDocumentCommand() {
  Commun::GuardVoid(QStringLiteral("mnuDocuNew_Click"), [this] { mnuDocuNew_Click(); });
}

// Tops are counted from below the toolbar, so its height is added to get the distance from the top
// of the client area.
int frmTitle1::ClientTop(const Control& control) const { return C(u"tbSp").height() + control.top(); }

void frmTitle1::MoreFieldsShow(int mode) {
  Control& frame = C(u"fraTitle1");
  Control& more = C(u"cmdMore");
  const struct {
    int height;
    const char16_t* caption;
    const char16_t* tip;
    bool checked;
  } modes[] = {{windows::title::kFrameFull, u"<<", u"Скрыть дополнительные графы", true},
               {windows::title::kFrameCustom, u"<<", u"Скрыть дополнительные графы", true},
               {windows::title::kFrameFolded, u">>", u"Отобразить дополнительные графы", false}};
  // Modes 1 to 3 pick a table row. With another value the frame and its captions stay as they are,
  // and only the strip and the window height are laid out again.
  if (mode >= 1 && mode <= 3) {
    const auto& m = modes[mode - 1];
    frame.setHeight(m.height);
    more.setText(QString::fromUtf16(m.caption));
    more.setToolTip(QString::fromUtf16(m.tip));
    C(u"mnuViewFields").setValue(m.checked ? 1 : 0);
  }
  Control& strip = C(u"fraCmd");
  strip.setTop(frame.top() + frame.height());
  // The strip must already be in its new place, as its top enters the sum. With a status bar of
  // 300, a strip of 400 at top 5000 and a toolbar of 600, the height is 300 + 640 + 5600 = 6540.
  const double height = C(u"sbStatus").height() + 1.6 * strip.height() + ClientTop(strip);
  C(u"frmTitle1").setHeight(static_cast<int>(std::lround(height)));
}

void frmTitle1::mnuViewPanel_Click() {
  if (!m_form) return;
  using windows::title::kCompactHeight;
  using windows::title::kCompactWidth;
  using windows::title::kFullWidth;
  Control& form = C(u"frmTitle1");
  Control& panel = C(u"mnuViewPanel");
  if (form.height() > kCompactHeight) {
    // Keeps the right edge of a full-width window: at left 1000, with widths of 9000 and 3000, the
    // panel starts at 7000 and both end at 10000.
    form.move(form.left() + kFullWidth - kCompactWidth, form.top(), kCompactWidth, kCompactHeight);
    panel.setText(kCompactCaption);
    C(u"mnuViewFields").setValue(0);
    C(u"sbStatus").setVisible(false);
    C(u"view").setToolTip(QStringLiteral("Показать основную надпись"));
    Commun::PlaceFormOnExcel(Commun::ExcelWindow(), *m_form, false);
  } else {
    // The height given here is passing: MoreFieldsShow(3) below replaces it with one worked out
    // from the folded frame.
    form.move(form.left() + form.width() - kFullWidth, form.top(), kFullWidth, 6080);
    panel.setText(QStringLiteral("Панель управления"));
    MoreFieldsShow(3);
    C(u"sbStatus").setVisible(true);
    C(u"view").setToolTip(QStringLiteral("Показать панель управления"));
    Commun::PlaceFormOnExcel(Commun::ExcelWindow(), *m_form, true);
  }
  C(u"lblTarvid").setWidth(form.width());
  // The caption tells the new mode; the height tested above has changed since.
  const bool full = panel.text() != kCompactCaption;
  C(u"mnuViewFields").setVisible(full);
  C(u"mnuSettDefu").setVisible(full);
}

void frmTitle1::mnuViewWtop_Click() {
  if (!m_form) return;
  windows::Binder& binder = m_form->binder();
  QMenu* view = binder.menu(C(u"mnuView"));
  QAction* item = binder.action(C(u"mnuViewWtop"));
  if (!view || !item) return;
  Commun::ApplyLoadTopMost(*m_form, *view, *item, m_vars.loading, binder.action(C(u"wtop")));
}

void frmTitle1::ToggleTopMost() {
  Control& item = C(u"mnuViewWtop");
  // The handler takes no state, so the tick is flipped before the call.
  item.setValue(item.value() ? 0 : 1);
  mnuViewWtop_Click();
}

void frmTitle1::mnuFileExit_Click() {
  platform::ui::WaitCursor wait;
  Unload();
}

void frmTitle1::LabelsHighlight(Control* first, Control* second, bool lightFirst) {
  if (C(u"mnuSettDefu").value()) return;
  // The pattern takes names with a character other than 1 after "lbl": lblMass matches, lbl1x does
  // not. All are greyed before the chosen ones are lit, so Form_Click, passing two nulls, leaves
  // them all grey.
  for (const auto& c : m_controls->all())
    if (c->kind() == windows::Kind::Label && vb::Like(c->name(), QStringLiteral("lbl[!1]*")))
      c->setForeColor(vb::kGrey);
  if (lightFirst && first) first->setForeColor(vb::kBlack);
  if (second) second->setForeColor(vb::kBlack);
  C(u"scrNumb").setVisible(false);
}

void frmTitle1::LabelsHighlightBoth(Control* first, Control* second) { LabelsHighlight(first, second, true); }
