// The picker's search box, its clear button, the checked-only view and the count under the list;
// and the wiring of the search, favourites, check, order and notes handlers.
//
// The search text reaches the items reader as a bound value (PickerLists::NodeSectClick): it
// filters the standard items, other purchased items and materials only, and a quote, "%" or "_"
// finds itself. Typing changes only the box's colour; Enter or the clear button refills the list.

#include <QListView>

#include <algorithm>

#include "frame/vb/Color.h"
#include "windows/controls/KeyCodes.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"

using windows::Control;
using windows::Event;

namespace {

using namespace Qt::StringLiterals;

const QString kPlaceholder = u"Поиск"_s;
constexpr qint32 kNothingFound = 12632319;  // light red
constexpr qint32 kFound = 12648384;         // light green

}  // namespace

void frmDB::WireSearchAndNotes(windows::ControlSet& controls) {
  const auto on = [&](const char16_t* name, int index, Event event, std::function<void()> handler) {
    controls(QStringView(name), index).on(event, std::move(handler));
  };
  on(u"txtFind", -1, Event::GotFocus, [this] { txtFind_GotFocus(); });
  on(u"txtFind", -1, Event::LostFocus, [this] { txtFind_LostFocus(); });
  controls(u"txtFind").on(Event::KeyUp, [this](windows::EventArgs& args) { txtFind_KeyUp(args.key); });
  on(u"cmdFindClear", -1, Event::Click, [this] { cmdFindClear_Click(); });
  on(u"chkOnlySel", -1, Event::Click, [this] { chkOnlySel_Click(); });
  on(u"chkFavour", -1, Event::Click, [this] { chkFavour_Click(); });
  for (int i : {0, 2, 3}) on(u"mnuFav", i, Event::Click, [this, i] { mnuFav_Click(i); });
  for (int i = 0; i <= 1; ++i) on(u"mnuDBCheck", i, Event::Click, [this, i] { mnuDBCheck_Click(i); });
  on(u"cmdSequByESKD", -1, Event::Click, [this] { cmdSequByESKD_Click(); });
  on(u"txtNote", -1, Event::Change, [this] { txtNote_Change(); });
  for (int i = 0; i <= 1; ++i) on(u"cmdNote", i, Event::Click, [this, i] { cmdNote_Click(i); });
}

// ---- search ----

void frmDB::txtFind_GotFocus() {
  Control& find = C(u"txtFind");
  if (find.text() != kPlaceholder) return;
  find.setText(QString());
  find.setForeColor(vb::kWindowText);
  find.setBackColor(vb::kWindowBackground);
}

void frmDB::txtFind_LostFocus() {
  Control& find = C(u"txtFind");
  if (!find.text().isEmpty()) return;
  find.setText(kPlaceholder);
  find.setForeColor(vb::kGrayText);
}

void frmDB::txtFind_KeyUp(int key) {
  if (key != windows::keys::kEnter) {
    C(u"txtFind").setBackColor(vb::kWindowBackground);
    return;
  }
  tvSect_NodeClick(SelectedKey());
  FindBackColor();
}

void frmDB::cmdFindClear_Click() {
  if (C(u"txtFind").text() == kPlaceholder) return;
  C(u"txtFind").setText(QString());
  txtFind_LostFocus();
  txtFind_KeyUp(windows::keys::kEnter);
  if (m_form) m_form->list().setFocus();
}

void frmDB::FindBackColor() {
  Control& find = C(u"txtFind");
  if (find.text().isEmpty() || find.text() == kPlaceholder)
    find.setBackColor(vb::kWindowBackground);
  else
    find.setBackColor(m_vars.entries.isEmpty() ? kNothingFound : kFound);
}

// ---- checked-only view and count ----

void frmDB::chkOnlySel_Click() { tvSect_NodeClick(SelectedKey()); }

void frmDB::ListOnlySel() {
  if (m_vars.entries.isEmpty()) return;
  m_vars.bLoading = true;
  if (C(u"chkOnlySel").value() == 1) {
    // The entries kept keep their item data: they still find their records.
    m_vars.entries.removeIf([](const picker::Entry& e) { return !e.checked; });
    ShowEntries();
  }
  if (m_vars.entries.isEmpty()) {
    C(u"cboSize").setText(QString());
    C(u"chkLU").setValue(0);
    C(u"status").setText(QString());
  } else if (m_form) {
    m_form->SetCurrentRow(0);
  }
  m_vars.bLoading = false;
}

QString frmDB::CountToolTip() {
  QString text = u"0 / 0"_s;
  const qsizetype count = m_vars.entries.size();
  if (count >= 2) {
    const qsizetype checked = std::count_if(m_vars.entries.cbegin(), m_vars.entries.cend(),
                                            [](const picker::Entry& e) { return e.checked; });
    // The entries less one, as the count has always read.
    text = QString::number(checked) + u" / "_s + QString::number(count - 1);
  }
  C(u"lblCount").setToolTip(text);
  return text;
}
