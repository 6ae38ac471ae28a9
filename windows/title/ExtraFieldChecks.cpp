// The title-block window's own checks of its extra and product fields: the inventory number
// against the inventory book, the letter's approval against the project's decision, the customer
// index's alignment and font height (stored at once and handed to the page builders), the hidden
// material field's colour, and the product's supplier and technology lists (shown by their
// boxes, stored in the product catalogue, editable only by privileged users under one edition).

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/CommunText.h"
#include "frame/EditionProfiles.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Text.h"
#include "specification/InventoryBook.h"
#include "windows/controls/KeyCodes.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;

namespace {

// The two product lists: box, list, catalogue column, setting.
struct ProductList {
  const char16_t* box;
  const char16_t* list;
  const char16_t* column;
  // Key under which ProductListVisible keeps "1" or "0" for whether the list is shown.
  frame::KeptKey visible;
};
// The handlers wired in WireExtraFields hold references to these entries, so the table has to
// outlive the window. Entry 0 is also what ListOf falls back to.
const ProductList kProductLists[] = {
    {u"chkSupp", u"cboSupp", u"PROD_SUPP", frame::KeptKey::SuppVisible},
    {u"chkTech", u"cboTech", u"PROD_TECH", frame::KeptKey::TechVisible},
};

// Accepts either half of a pair, the check box or its list; a control that is neither gets the
// supplier entry.
const ProductList& ListOf(const Control& control) {
  for (const ProductList& pair : kProductLists)
    if (control.is(pair.box) || control.is(pair.list)) return pair;
  return kProductLists[0];
}

}  // namespace

// ---- inventory, approval, customer index ----

void frmTitle1::InpoCheck(Control& inpo) { Commun::MarkInventoryNumber(C(u"txtOboz"), inpo, C(u"cmdMore")); }

void frmTitle1::AlitCheck() {
  // With no document record loaded, an empty decision is compared.
  Commun::MarkFieldDiffers(C(u"txtAlit"), frame::gAttDoc ? frame::gAttDoc->AlitProj : QString(), QString());
}

void frmTitle1::txtInpo_DblClick() {
  const QString oboz = C(u"txtOboz").text();
  QString second, fourth;
  const QString number = Commun::InventoryLookup(oboz, second, fourth);
  Control& inpo = C(u"txtInpo");
  inpo.setText(number);
  // The tooltip joins the designation that was looked up and the last value the lookup filled in,
  // with a space between.
  inpo.setToolTip(oboz + u' ' + fourth);
}

void frmTitle1::optIcusAlign_Click(int index) {
  // While the window is loading, a click changes and stores nothing, so filling the fields cannot
  // overwrite the kept setting.
  if (m_vars.loading) return;
  C(u"txtIcus").setAlignment(index);
  // The option's index serves both as the alignment and as the stored text: option 2 is kept as
  // "2".
  const QString text = QString::number(index);
  frame::WriteStoreText(frame::keptKey(frame::KeptKey::IcusAlignmentIndex), text);
  if (frame::gOstrim) frame::gOstrim->IcusAlignIndex(text);
}

void frmTitle1::cboIcusFontSize_Click() {
  if (m_vars.loading) return;
  Control& heights = C(u"cboIcusFontSize");
  const int index = heights.listIndex();
  // With nothing selected the index is negative, and reading the item at it would be out of range.
  if (index < 0 || index >= heights.items().size()) return;
  const QString text = heights.items().at(index);
  frame::WriteStoreText(frame::keptKey(frame::KeptKey::IcusFontSize), text);
  if (frame::gOstrim) frame::gOstrim->IcusFontSize(text);
}

// ---- material ----

void frmTitle1::MateCheck() {
  Control& mate = C(u"txtMate");
  // The text goes through SingleString before the lookup, so the comparison is not made on the raw
  // field text.
  const bool listed = ItemIsExist(m_vars.materials, windows::title::Func().SingleString(mate.text()));
  mate.setForeColor(listed ? 0 : Commun::kDiffersColor);
}

// ---- supplier and technology ----

void frmTitle1::ProductListVisible(Control& box) {
  const ProductList& pair = ListOf(box);
  // Visibility follows the box even during loading or activation; only the storing below is held
  // back then. Any value other than 1 hides the list and is stored as "0".
  C(pair.list).setVisible(box.value() == 1);
  if (m_vars.loading || m_vars.bActivating) return;
  frame::WriteStoreText(frame::keptKey(pair.visible),
                        box.value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

// The tag holds the text last written by SuppTechToDB, so bold marks a choice not yet stored.
void frmTitle1::ComboBoldIfChanged(Control& combo) { combo.setBold(combo.text() != combo.tag()); }

// Writes the combo's text to the product's catalogue row, then rebuilds the list from the
// catalogue. Returns whether the write succeeded; without a product or a database nothing is
// written, yet the combo is still refilled.
bool frmTitle1::SuppTechToDB(Control& box, Control& combo) {
  const ProductList& pair = ListOf(box);
  const clsFunc& func = windows::title::Func();
  const QString item = func.SingleString(combo.text());
  const QString product = Commun::SplitOboz(C(u"txtOboz").text());
  // Taken before the refill below, which replaces the combo's contents. The catalogue gets this
  // text as typed, while the SingleString form is used to find it again in the list.
  const QString typed = combo.text();
  // Fills each argument this call has no value for: a supplier write passes it in the technology's
  // place, and the reverse.
  const QString skip = QStringLiteral("•");
  bool written = false;
  if (!product.isEmpty() && frame::gDesiDocDB) {
    const bool supplier = box.is(u"chkSupp");
    written = frame::gDesiDocDB->SectCodeSuppTechOperToDB(product, skip, skip, skip, supplier ? typed : skip,
                                                          supplier ? skip : typed, skip, skip);
  }
  QStringList values;
  if (frame::gDesiDocDB)
    values = frame::gDesiDocDB->ExtractFromField(QStringLiteral("PRODUCTS"), QString::fromUtf16(pair.column));
  (box.is(u"chkSupp") ? m_vars.suppliers : m_vars.technologies) = values;
  ComboFill(combo, values);
  combo.setText(QString());
  // The box's caption shows the stored value; a text not among the values just read leaves the
  // combo empty and the caption back at the box's tooltip.
  if (ItemIsExist(values, item)) {
    combo.setText(item);
    box.setText(item);
  } else {
    box.setText(box.toolTip());
  }
  combo.setBold(!written);
  // The tag moves only after a successful write, so after a failed one later changes are still
  // compared with the earlier text.
  if (written) combo.setTag(combo.text());
  return written;
}

void frmTitle1::SuppTechEnabled(Control& field) {
  using frame::settings;
  const QString text = field.text();
  // First way in: the field holds exactly the privileged surname, case included. An empty setting
  // never matches an empty field.
  bool allowed = !settings.PrivilegedSurname.isEmpty() && text == settings.PrivilegedSurname;
  if (!allowed && !settings.PrivilegedLogins.isEmpty()) {
    bool privileged = false;
    // Second way in: the current user is on the comma-separated list and the field names a known
    // employee. With "ab, CD" the user "cd" matches, since entries are trimmed and case is
    // ignored; blank entries are skipped so that they cannot match an empty user name.
    for (const QString& login : settings.PrivilegedLogins.split(u','))
      privileged =
          privileged || (!vb::Trim(login).isEmpty() &&
                         QString::compare(vb::Trim(login), frame::gUserName, Qt::CaseInsensitive) == 0);
    allowed = privileged && ItemIsExist(m_vars.employees, text);
  }
  // The restriction applies under one edition only; elsewhere both lists stay enabled whatever the
  // field holds.
  const bool enabled = allowed || !frame::gEditionMorvad;
  C(u"cboSupp").setEnabled(enabled);
  C(u"cboTech").setEnabled(enabled);
}

void frmTitle1::WireExtraFields(windows::ControlSet& controls) {
  controls(u"txtInpo").on(Event::DblClick, [this] { txtInpo_DblClick(); });
  for (const auto& option : controls.all())
    if (option->name() == u"optIcusAlign") {
      // The options share one name and differ by index, so each handler keeps its own copy of the
      // index.
      const int index = option->index();
      option->on(Event::Click, [this, index] { optIcusAlign_Click(index); });
    }
  controls(u"cboIcusFontSize").on(Event::Click, [this] { cboIcusFontSize_Click(); });
  for (const ProductList& pair : kProductLists) {
    controls(QStringView(pair.box)).on(Event::Click, [this, &pair] { ProductListVisible(C(pair.box)); });
    Control& list = controls(QStringView(pair.list));
    list.on(Event::Change, [this, &pair] { ComboBoldIfChanged(C(pair.list)); });
    // Change and Click run the same comparison, so the bold state is refreshed by either event.
    list.on(Event::Click, [this, &pair] { ComboBoldIfChanged(C(pair.list)); });
    list.on(Event::DblClick, [this, &pair] { SuppTechToDB(C(pair.box), C(pair.list)); });
    list.on(Event::KeyUp, [this, &pair](windows::EventArgs& args) {
      // Enter stores the text just as a double click does; other keys write nothing.
      if (args.key == windows::keys::kEnter) SuppTechToDB(C(pair.box), C(pair.list));
    });
  }
}
