// frmDB: picking an entry (its data in the entry fields), checking and unchecking it (into the
// worksheet and out of it), the status text of a document, the items array's row removal.

#include <QListView>

#include "database/DesiDocDB.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"
#include "frame/vb/Color.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/PickerPick.h"
#include "windows/picker/frmDB.h"

using windows::Control;

namespace {

using namespace Qt::StringLiterals;

const QStringList kFormPickSections = {u"Комплексы"_s, u"Сборочные единицы"_s};
const QStringList kFormItemSections = {u"Стандартные изделия"_s, u"Прочие изделия"_s};

// The fields of a picked entry, gathered before they are shown.
struct Picked {
  QString name, format, base, execution, unit;
};

// The window as a check sees it.
class CheckWindowOf : public picker::PickWindow {
 public:
  explicit CheckWindowOf(frmDB& form) : m_form(form) {}
  QString SizeText() override { return m_form.Controls(u"cboSize"_s).text(); }
  void ShowSize(const QString& format) override {
    const picker::Raised loading(m_form.vars().bLoading);
    m_form.Controls(u"cboSize"_s).setText(format);
  }
  QString QtyText() override { return m_form.Controls(u"cboQty"_s).text(); }
  QString UnitText() override { return m_form.Controls(u"cboUnit"_s).text(); }
  QString IspText() override { return m_form.Controls(u"cboIsp"_s).text(); }
  bool ApprovalTicked() override { return m_form.Controls(u"chkLU"_s).value() == 1; }
  void Status(const CacheTable& doku, int row) override { m_form.DocObozNaim(doku, row); }
  void Repick() override { m_form.lstNaim_Click(); }

 private:
  frmDB& m_form;
};

// The type's name with the line breaks learned for its shape.
QString TypeName(const QString& line) {
  if (!frame::gDesiDocDB) return line;
  return frame::gDesiDocDB->StringWithBreak2(line, u"SP"_s, u"\r\n"_s);
}

}  // namespace

void frmDB::lstNaim_Click() {
  if (m_vars.bLoading || !m_form) return;
  const int position = ListIndex();
  if (position < 0 || position >= m_vars.entries.size()) return;
  const picker::Entry entry = m_vars.entries[position];
  const int row = entry.itemData;
  const QString section = C(u"frmDB").text();
  const bool items = kFormItemSections.contains(section) || section == u"Материалы";
  Picked p;

  // Steps 2 to 5: the values gathered, the approval and group boxes set.
  const auto gather = [&] {
    m_form->list().setToolTip(QString(entry.text).replace(u'\t', u"   "_s));
    const qsizetype tab = entry.text.indexOf(u'\t');
    Control& listName = C(u"txtListNaim");
    listName.setText(tab < 0 ? entry.text : entry.text.mid(tab + 1));
    listName.setBold(m_form->list().font().bold());

    const CacheTable& types = picker::gArrTDoc();
    const CacheTable& designations = m_lists.arrKomsSborDeta;
    const CacheTable& itemRows = m_lists.arrStanPrchMate;
    if (section == picker::kDocs) {
      const QString code = types(4, row);
      p.name = TypeName(types(6, row));
      p.format = types(8, row);
      if (!entry.checked) {
        p.execution = u"00"_s;
        C(u"status").setText(QString());
      } else {
        const QString inSheet = m_sheet->SizeFromSpec(picker::kDocs, QString(), code);
        if (!inSheet.isEmpty()) p.format = inSheet;
        const CacheTable& doku = m_lists.arrDoku;
        for (int r = 0; r < doku.rows(); ++r) {
          if (doku(4, r) != code) continue;
          p.execution = doku(3, r);
          p.base = doku(2, r) + (p.execution != u"00" ? u'-' + p.execution : QString()) + doku(4, r);
          break;
        }
      }
      // The approval box shows whether the worksheet holds the document's approval sheet.
      bool approval = false;
      for (const QString& suffix : picker::ApprovalSuffixes())
        if (m_sheet->LuExist(code + suffix)) {
          approval = true;
          break;
        }
      const picker::Raised setting(m_vars.bLUSetting);
      C(u"chkLU").setValue(approval ? 1 : 0);
    } else if (kFormPickSections.contains(section)) {
      p.name = designations(3, row);
      p.format = picker::A4();
      p.base = designations(1, row);
    } else if (section == u"Детали") {
      p.name = designations(3, row);
      if (entry.checked) p.format = m_sheet->SizeFromSpec(section, designations(1, row), QString());
      p.base = designations(1, row);
    } else if (section == u"Программные изделия и базы данных" || section == picker::kKits) {
      p.name = designations(3, row);
      p.base = designations(1, row);
    } else if (items) {
      p.name = itemRows(3, row);
      if (section == u"Материалы") {
        if (entry.checked) p.unit = m_sheet->UnitFromSpec(section, p.name);
        if (p.unit.isEmpty()) p.unit = itemRows(4, row);
      }
      QString group = section == u"Стандартные изделия" ? section : itemRows(1, row).trimmed();
      if (section == u"Прочие изделия" && !picker::IsPrchGroup(group)) group = picker::kOtherPrch;
      if (section == u"Материалы" && !picker::IsMateGroup(group)) group = picker::kOtherMate;
      const picker::Raised setting(m_vars.bGroupToSetting);
      try {
        C(u"icGroupTo").setText(group);
      } catch (...) {
      }
    }
  };
  // Step 6, a display: the boxes' own handlers do not run; the name box's change handling does.
  const auto show = [&] {
    {
      const picker::Raised loading(m_vars.bLoading);
      if (C(u"cboSize").enabled()) {
        C(u"cboSize").setText(picker::CyrillicFormat(p.format));
        C(u"cboIsp").setText(p.execution);
      }
      // The designation is the picked entry's in every section, never the one picked before.
      C(u"txtBase").setText(p.base);
    }
    Control& name = C(u"txtNaim");
    name.setText(p.name);
    name.setForeColor(vb::kWindowText);
    const picker::Raised loading(m_vars.bLoading);
    C(u"cboQty").setListIndex(0);
    // A unit the box does not offer leaves it on its empty item; the note shows it as read.
    Control& unit = C(u"cboUnit");
    unit.setListIndex(std::max(0, static_cast<int>(unit.items().indexOf(p.unit))));
    C(u"txtPrim").setText(p.unit);
  };
  const auto report = [](const QString& description) {
    Commun::ShowMessage(u"lstNaim_Click"_s + description, 0);
  };
  const auto run = [](const auto& step) {
    return [&step] {
      step();
      return true;
    };
  };
  if (!Commun::GuardWith(report, false, run(gather))) return;
  // In the sections of standard and other items a failure after the group box passes unreported.
  if (!kFormItemSections.contains(section)) {
    Commun::GuardWith(report, false, run(show));
    return;
  }
  try {
    show();
  } catch (...) {
  }
}

void frmDB::lstNaim_ItemCheck(int item) {
  if (m_vars.bLoading || !m_form) return;
  if (item >= m_vars.entries.size()) return;
  const platform::ui::WaitCursor wait;
  picker::CheckOutcome outcome;
  const bool ran = Commun::GuardVoid(u"lstNaim_ItemCheck"_s, [&] {
    picker::Check check;
    check.section = C(u"frmDB").text();
    check.row = item < 0 ? -1 : m_vars.entries[item].itemData;
    check.checked = item >= 0 && m_vars.entries[item].checked;
    check.variant = VarByVarNode();
    CheckWindowOf window(*this);
    outcome = picker::CheckEntry(check, *m_sheet, window, m_lists, picker::gArrTDoc());
    if (item >= 0 && outcome.checked != check.checked) SetEntryChecked(item, outcome.checked);
  });
  if (!ran) return;
  // A document that could not be put in leaves the documents list again.
  if (outcome.addFailed) {
    lstNaim_ItemCheck(item);
    return;
  }
  if (outcome.count) C(u"lblCount").setText(CountToolTip());
}

void frmDB::SetEntryChecked(int position, bool checked) {
  if (position < 0 || position >= m_vars.entries.size()) return;
  m_vars.entries[position].checked = checked;
  if (m_form) m_form->SetEntry(position, m_vars.entries[position]);
}

void frmDB::DocObozNaim(const CacheTable& doku, int row) {
  C(u"status").setText(picker::DocObozNaimText(doku, row));
}

bool frmDB::FindConstData(int&, const CacheTable*) const {
  // One variant (the constant data) is all a document has here: nothing to compare.
  return false;
}

void frmDB::ArrNaimRemoveRow(int& row) {
  row = picker::RemoveItemRow(m_lists.arrStanPrchMate, row, m_vars.entries);
  if (!m_form) return;
  for (int position = 0; position < m_vars.entries.size(); ++position)
    m_form->SetEntry(position, m_vars.entries[position]);
}
