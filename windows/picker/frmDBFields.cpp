// frmDB: the entry fields of a checked entry (format, variant, approval sheet, quantity, unit)
// write their change into the worksheet at once; for an entry that is not checked the change is
// taken back.

#include <QWidget>

#include "frame/ErrorHandler.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/vb/Color.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/controls/KeyCodes.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/PickerPick.h"
#include "windows/picker/frmDB.h"

using windows::Control;
using windows::Event;

namespace {

using namespace Qt::StringLiterals;

// Carries an edit in an entry field over to the worksheet. A typed change runs the same handler as
// a pick from the list, and the size, quantity and unit handlers ask CheckedPick first whether the
// current entry may be written. The rows come from m_lists and the result goes to m_sheet. In
// these three, m_vars.bLoading keeps text set by the program from being taken for the user's. The
// execution and approval boxes make their own tests instead.
const QStringList kDesignationSections = {u"Комплексы"_s, u"Сборочные единицы"_s, u"Детали"_s};
const QStringList kItemSections = {u"Стандартные изделия"_s, u"Прочие изделия"_s};
const QString kMaterials = u"Материалы"_s;

}  // namespace

void frmDB::WireEntryFields(windows::ControlSet& controls) {
  const auto on = [&](const char16_t* name, Event event, std::function<void()> handler) {
    controls(QStringView(name)).on(event, std::move(handler));
  };
  on(u"cboSize", Event::Change, [this] { cboSize_Change(); });
  on(u"cboSize", Event::Click, [this] { cboSize_Click(); });
  controls(u"cboIsp").on(Event::KeyUp,
                         [this](windows::EventArgs& args) { cboIsp_KeyUp(args.key, args.shift); });
  on(u"cboIsp", Event::Click, [this] { cboIsp_Click(); });
  on(u"chkLU", Event::Click, [this] { chkLU_Click(); });
  on(u"cboQty", Event::Change, [this] { cboQty_Change(); });
  on(u"cboQty", Event::Click, [this] { cboQty_Click(); });
  on(u"cboUnit", Event::Change, [this] { cboUnit_Change(); });
  on(u"cboUnit", Event::Click, [this] { cboUnit_Click(); });
}

// Returns the position of the entry to write, or -1 when the handler must stop. `back` runs for an
// unchecked entry alone and after the range test, so it may index m_vars.entries with ListIndex()
// itself.
int frmDB::CheckedPick(const std::function<void()>& back) {
  if (m_vars.bLoading) return -1;
  const int position = ListIndex();
  if (position < 0 || position >= m_vars.entries.size()) return -1;
  if (!m_vars.entries[position].checked) {
    // Putting the old value back can run the box's handler again; the raised flag ends that second
    // call at the first test.
    const picker::Raised loading(m_vars.bLoading);
    back();
    return -1;
  }
  // Outside the data-entry layouts nothing is written.
  if (!m_sheet->TakesEntries()) return -1;
  return position;
}

void frmDB::cboSize_Change() {
  if (!m_vars.bLoading) cboSize_Click();
}

// An unchecked document gets back its type's format from column 8, an unchecked part an empty box;
// in other sections the box keeps its text. A checked entry is written for documents and parts
// alone.
void frmDB::cboSize_Click() {
  const QString section = C(u"frmDB").text();
  const int position = CheckedPick([&] {
    const int row = m_vars.entries[ListIndex()].itemData;
    if (section == picker::kDocs)
      C(u"cboSize").setText(picker::CyrillicFormat(picker::gArrTDoc()(8, row)));
    else if (section == u"Детали")
      C(u"cboSize").setText(QString());
  });
  if (position < 0) return;
  Commun::GuardVoid(u"cboSize_Click"_s, [&] {
    const int row = m_vars.entries[position].itemData;
    // A typed Latin "A3" is the format "А3": the box shows it as it goes into the worksheet.
    const QString format = picker::CyrillicFormat(C(u"cboSize").text());
    // Set under bLoading, because the box's Change would otherwise start this handler again and
    // write the entry twice.
    if (format != C(u"cboSize").text()) {
      const picker::Raised loading(m_vars.bLoading);
      C(u"cboSize").setText(format);
    }
    const CacheTable& types = picker::gArrTDoc();
    if (section == picker::kDocs) {
      CacheTable& doku = m_lists.arrDoku;
      for (int r = 0; r < doku.rows(); ++r)
        if (doku(6, r) == types(6, row)) {
          doku(8, r) = format;
          break;
        }
      m_sheet->DocumentAdd(format, types, row, QString(), false);
    } else if (section == u"Детали") {
      const CacheTable& parts = m_lists.arrKomsSborDeta;
      m_sheet->KomsSborDetaAdd(section, format, parts(1, row) + u' ' + parts(3, row), QString());
    }
  });
}

// A typed execution waits for Enter, as the box has no Change handler. An empty box then stands
// for "00", which an unchecked document is shown with too.
void frmDB::cboIsp_KeyUp(int keyCode, int) {
  if (keyCode != windows::keys::kEnter) return;
  Control& box = C(u"cboIsp");
  if (box.text().isEmpty()) box.setText(u"00"_s);
  cboIsp_Click();
}

// The boxes are read first because lstNaim_Click, called further down, shows the entry anew and
// overwrites them, while DocumentAdd must still get the user's choice. An unchecked entry is left
// alone, with nothing taken back.
void frmDB::cboIsp_Click() {
  const int position = ListIndex();
  if (position < 0 || position >= m_vars.entries.size()) return;
  const QString variant = VarByVarNode();
  const QString format = C(u"cboSize").text();
  const QString execution = C(u"cboIsp").text();
  if (C(u"frmDB").text() != picker::kDocs || !m_vars.entries[position].checked) return;
  if (!m_sheet->TakesEntries()) return;
  Commun::GuardVoid(u"cboIsp_Click"_s, [&] {
    const int row = m_vars.entries[position].itemData;
    const CacheTable& types = picker::gArrTDoc();
    CacheTable& doku = m_lists.arrDoku;
    for (int r = 0; r < doku.rows(); ++r) {
      // Type name and variant must both match, so the same document of another variant keeps its
      // execution.
      if (doku(6, r) != types(6, row) || doku(1, r) != variant) continue;
      doku(3, r) = execution;
      DocObozNaim(doku, r);
      // The approval sheet's row is looked for directly below its document's and takes the same
      // execution, so the two stay a pair.
      if (picker::IsApprovalRowOf(doku, r + 1, doku(4, r), variant)) doku(3, r + 1) = execution;
      break;
    }
    lstNaim_Click();
    m_sheet->DocumentAdd(format, types, row, QString(), false);
  });
}

// Adds or removes the approval sheet of the picked document, first in arrDoku, then in the
// worksheet. On an unchecked entry the box ends ticked even if the click cleared it: setValue(1)
// runs the handler again, which now finds the entry checked and adds the sheet.
void frmDB::chkLU_Click() {
  Control& box = C(u"chkLU");
  const bool ticked = box.value() == 1;
  box.setBold(ticked);
  box.setForeColor(ticked ? vb::kRed : vb::kWindowText);
  // Set by the program (a pick, a switch of section): the caption alone.
  if (m_vars.bLUSetting || m_vars.bLoading || !m_form) return;

  const platform::ui::WaitCursor wait;
  QWidget* widget = m_form->binder().widget(box);
  const platform::ui::UpdateLock lock(widget ? widget : m_form.data());
  const int position = ListIndex();
  if (position < 0 || position >= m_vars.entries.size()) return;
  Commun::GuardVoid(
      u"chkLU_Click"_s,
      [&] {
        if (!m_vars.entries[position].checked) {
          // The document goes in first, then its approval sheet.
          SetEntryChecked(position, true);
          // The mark is read from the entry, so it has to be set before this call. The call may
          // clear it again, and then there is no document for an approval sheet to belong to.
          lstNaim_ItemCheck(position);
          if (!m_vars.entries[position].checked) return;
          if (!ticked) {
            box.setValue(1);  // runs this handler again for the ticked box
            return;
          }
        }
        if (!m_sheet->TakesEntries()) return;
        const int row = m_vars.entries[position].itemData;
        const QString execution = C(u"cboIsp").text();
        const QString variant = VarByVarNode();
        const CacheTable& types = picker::gArrTDoc();
        const QString code = types(4, row);
        const picker::Approval approval = picker::ApprovalOf(code);
        if (ticked) {
          m_lists.arrDoku = picker::DokuWithApproval(m_lists.arrDoku, code, execution, variant,
                                                     frame::settings.PageApprovalNote);
          // The approval sheet goes in as A4, whatever format the document has.
          m_sheet->DocumentAdd(picker::A4(), types, row, approval.suffix, picker::IsKitCode(code));
        } else {
          m_lists.arrDoku = picker::DokuWithoutApproval(m_lists.arrDoku, code, execution, variant);
          m_sheet->DocumentDel(picker::kDocs, m_sheet->ObozBySheetName() + code + approval.suffix, QString());
        }
      },
      Commun::ErrSep::Blank);
}

void frmDB::cboQty_Change() {
  if (!m_vars.bLoading) cboQty_Click();
}

void frmDB::cboQty_Click() {
  const int position = CheckedPick([this] { C(u"cboQty").setListIndex(0); });
  if (position < 0) return;
  Commun::GuardVoid(u"cboQty_Click"_s, [&] {
    const QString section = C(u"frmDB").text();
    const int row = m_vars.entries[position].itemData;
    const QString qty = C(u"cboQty").text();
    if (kDesignationSections.contains(section)) {
      const CacheTable& rows = m_lists.arrKomsSborDeta;
      m_sheet->KomsSborDetaAdd(section, C(u"cboSize").text(), (rows(1, row) + u' ' + rows(3, row)).trimmed(),
                               qty);
    } else if (kItemSections.contains(section) || section == kMaterials) {
      // Materials pass the unit shown in its box; the other item sections pass an empty one.
      const QString unit = section == kMaterials ? C(u"cboUnit").text() : QString();
      m_sheet->StanPrchMateAdd(section, m_lists.arrStanPrchMate(3, row), qty, unit);
    }
  });
}

void frmDB::cboUnit_Change() {
  if (!m_vars.bLoading) cboUnit_Click();
}

void frmDB::cboUnit_Click() {
  // CheckedPick runs before the section is tested, so an unchecked entry gets the first item back
  // in any section.
  const int position = CheckedPick([this] { C(u"cboUnit").setListIndex(0); });
  if (position < 0 || C(u"frmDB").text() != kMaterials) return;
  Commun::GuardVoid(u"cboUnit_Click"_s, [&] {
    const QString unit = C(u"cboUnit").text();
    m_sheet->StanPrchMateAdd(kMaterials, m_lists.arrStanPrchMate(3, m_vars.entries[position].itemData),
                             C(u"cboQty").text(), unit);
    // The note repeats the unit, as lstNaim_Click does for a picked material.
    C(u"txtPrim").setText(unit);
  });
}
