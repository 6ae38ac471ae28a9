// frmDB's catalogue records and moves to another group: the name box and its buttons "Изменить в
// БД", "Добавить в БД", "Удалить из БД", the line breaks of a document type's name, the note box,
// the move-to-group combo and "Повторить группу". What they decide lives in PickerRecords.h.
//
// Only administrators write the catalogues: the buttons and the combo are offered to them alone,
// and every write tests the right again where it happens, so a handler run by other means writes
// nothing for another user.

#include <QComboBox>

#include <QListView>
#include <QTreeWidget>
#include <algorithm>

#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/vb/Color.h"
#include "platform/ui/ScopeGuards.h"
#include "specification/Specification.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/PickerPick.h"
#include "windows/picker/PickerRecords.h"
#include "windows/picker/PickerSheetOfRun.h"
#include "windows/picker/frmDB.h"

using windows::Control;

namespace {

using namespace Qt::StringLiterals;

constexpr qint32 kBlue = 16711680;
const QString kBreaks = u"SP"_s;

QString SingleString(const QString& text) {
  static const clsFunc local;
  return (frame::gFunc ? *frame::gFunc : local).SingleString(text);
}

// The list's top entry and scrolling back to it.
int TopRow(QListView& list) { return list.indexAt(QPoint(1, 1)).row(); }
void ScrollTo(QListView& list, int row) {
  if (const QModelIndex at = list.model()->index(row, 0); at.isValid())
    list.scrollTo(at, QAbstractItemView::PositionAtTop);
}

}  // namespace

std::optional<int> frmDB::PickedRow() {
  const int position = ListIndex();
  if (position < 0 || position >= m_vars.entries.size()) return std::nullopt;
  return m_vars.entries[position].itemData;
}

void frmDB::CatalogueButtons(bool change, bool add, bool remove) {
  C(u"cmdDB", 0).setEnabled(change);
  C(u"cmdDB", 1).setEnabled(add);
  C(u"cmdDB", 2).setEnabled(remove);
}

// ---- the name box ----

void frmDB::txtNaim_Change() {
  if (m_vars.bLoading) return;
  Control& box = C(u"txtNaim");
  const std::optional<int> row = PickedRow();
  const picker::SectionCatalogue& catalogue = picker::CatalogueOf(frame::gPickerSection);
  picker::NameBoxInput in{frame::gPickerSection, box.text(), QString(), row.has_value(), frame::gIsAdmin};
  if (row && catalogue.kind == picker::RecordKind::Designations && *row < m_lists.arrKomsSborDeta.rows())
    in.stored = m_lists.arrKomsSborDeta(3, *row);
  else if (row && catalogue.kind == picker::RecordKind::Items && *row < m_lists.arrStanPrchMate.rows())
    in.stored = m_lists.arrStanPrchMate(3, *row);
  const std::optional<picker::NameBoxState> state = picker::NameBoxFor(in);
  if (!state) return;
  if (state->onlyAdd) {
    CatalogueButtons(false, state->add, false);
    return;
  }
  m_vars.bLoading = true;
  box.setToolTip(state->toolTip);
  box.setText(state->text);
  box.setForeColor(state->blue ? kBlue : vb::kWindowText);
  m_vars.bLoading = false;
  CatalogueButtons(state->change, state->add, state->remove);
}

void frmDB::txtNaim_KeyUp(int key, int shift) {
  if (frame::gPickerSection != picker::kDocs) return;
  const std::optional<int> row = PickedRow();
  const CacheTable& types = picker::gArrTDoc();
  const QString stored = row && *row < types.rows() ? types(7, *row) : QString();
  RecordKeyUp(C(u"txtNaim"), stored, key, shift, QString(), kBreaks);
}

void frmDB::RecordKeyUp(Control& box, const QString& initial, int key, int, const QString&,
                        const QString& fldBr) {
  const std::optional<picker::BreakEdit> edit =
      picker::BreakEditFor(box.text(), initial, box.selStart(), key);
  if (!edit) return;
  if (edit->recordMask && frame::gDesiDocDB) {
    const clsDesiDocDB::CommandWrites writes(
        *frame::gDesiDocDB, u"Деление текста «%1» на строки"_s.arg(SingleString(edit->text)));
    frame::gDesiDocDB->MaskToDB(edit->text, fldBr);
  }
  box.setText(edit->text);
  box.setSelStart(std::clamp(edit->caret, 0, static_cast<int>(edit->text.size())));
}

void frmDB::txtPrim_LostFocus() {
  const std::optional<int> row = PickedRow();
  if (!row || !m_vars.entries[ListIndex()].checked) return;
  Control& box = C(u"txtPrim");
  const QString typed = box.text();
  QString note = typed;
  Commun::OneLine(note);
  QString front;
  if (frame::gPickerSection == picker::kDocs && *row < picker::gArrTDoc().rows()) {
    const QString kind = picker::gArrTDoc()(12, *row);
    CacheTable& docs = m_lists.arrDoku;
    for (int r = 0; r < docs.rows(); ++r) {
      if (docs(12, r) != kind || docs(1, r) != VarByVarNode()) continue;
      docs(9, r) = SingleString(note);
      if (docs(8, r).size() > 2) front = u"*) "_s + docs(8, r) + u"\r\n"_s;
      break;
    }
  }
  // The mask learns the breaks as typed.
  if (!note.isEmpty() && frame::gDesiDocDB) {
    const clsDesiDocDB::CommandWrites writes(*frame::gDesiDocDB,
                                             u"Деление примечания «%1» на строки"_s.arg(SingleString(note)));
    frame::gDesiDocDB->MaskToDB(front + Commun::NormalizeBreaks(typed, u"\r\n"_s),
                                frame::settings.VariantSpec == u"0" ? u"SP_PRMA"_s : u"SP_PRMB"_s);
  }
  box.setText(note);
}

void frmDB::txtListNaim_Change() {
  Control& box = C(u"txtListNaim");
  box.setToolTip(box.text());
}

// ---- the catalogue buttons ----

void frmDB::cmdDB_Click(int index) {
  if (!m_form || !frame::gIsAdmin) return;
  const platform::ui::WaitCursor wait;
  const platform::ui::UpdateLock lock(m_form.data());
  // A database gone since start-up and the record not written come in one box.
  Commun::MessageCollector said;
  said.collect([&] {
    Commun::GuardVoid(
        u"cmdDB_Click"_s,
        [&] {
          // Change and deletion act on the record the name box shows: with no entry picked there
          // is none, and no other record is taken in its place.
          const std::optional<int> row = PickedRow();
          const QString edited = picker::EditedText(C(u"txtNaim").text());
          switch (index) {
            case 0:
              if (row) RecordChange(*row, edited);
              break;
            case 1:
              RecordAdd(edited);
              break;
            case 2:
              if (row) RecordDelete(*row);
              break;
            default:
              break;
          }
        },
        Commun::ErrSep::TwoCrLf);
  });
}

void frmDB::RecordChange(int row, const QString& edited) {
  using namespace frame;
  const picker::SectionCatalogue& catalogue = picker::CatalogueOf(gPickerSection);
  // An emptied box is no new name: the record and the worksheet stay as they are.
  if (picker::IsBlankName(edited) || !gDesiDocDB) {
    Commun::ShowMessage(u"Запись не изменена"_s);
    return;
  }
  qint64 result = 0;
  qint64 rid = 0;
  const clsDesiDocDB::CommandWrites writes(*gDesiDocDB, u"Изменение записи «%1»"_s.arg(SingleString(edited)));
  switch (catalogue.kind) {
    case picker::RecordKind::DocTypes:
      result = gDesiDocDB->MaskToDB(edited, kBreaks);
      break;
    case picker::RecordKind::Designations:
      result = gDesiDocDB->RecordInToDB(catalogue.table, catalogue.field, kBreaks, edited, rid);
      break;
    case picker::RecordKind::Items:
      rid = m_lists.arrStanPrchMate(0, row).toLongLong();
      result = gDesiDocDB->RecordInToDB(catalogue.table, catalogue.field, kBreaks, edited, rid);
      break;
    case picker::RecordKind::None:
      break;
  }
  if (result < 1) {
    Commun::ShowMessage(u"Запись не изменена"_s);
    return;
  }

  const int position = ListIndex();
  const bool checked = position >= 0 && position < m_vars.entries.size() && m_vars.entries[position].checked;
  const std::optional<xl::Worksheet> worksheet = picker::Worksheet();
  const bool sheet = checked && worksheet && gSpecification && gOstrim;
  switch (catalogue.kind) {
    case picker::RecordKind::DocTypes: {
      CacheTable& types = picker::gArrTDoc();
      types(7, row) = edited;
      types(6, row) = SingleString(edited);
      if (!sheet) break;
      const QString code = types(4, row);
      const QString oboz = gSpecification->ObozBySheetName(worksheet) + u' ' + code;
      const bool approval = C(u"chkLU").value() == 1;
      // The approval row goes whatever its suffix, and comes back with the document's own.
      QString present;
      if (approval)
        for (const QString& suffix : picker::ApprovalSuffixes())
          if (gSpecification->LuExist(worksheet, code + suffix)) {
            present = suffix;
            break;
          }
      gSpecification->DocumentDel(worksheet, *gOstrim, picker::kDocs, oboz, present);
      gSpecification->DocumentAdd(worksheet, *gOstrim, picker::CyrillicFormat(C(u"cboSize").text()), types,
                                  row, QString(), false);
      if (approval)
        gSpecification->DocumentAdd(worksheet, *gOstrim, picker::A4(), types, row,
                                    picker::ApprovalOf(code).suffix, false);
      break;
    }
    case picker::RecordKind::Designations:
      if (!catalogue.listShowsChange) break;
      m_lists.arrKomsSborDeta(3, row) = edited;
      m_lists.arrKomsSborDeta(2, row) = SingleString(edited);
      if (position >= 0) {
        m_vars.entries[position].text =
            m_lists.arrKomsSborDeta(1, row) + u' ' + m_lists.arrKomsSborDeta(2, row);
        ShowEntries();
        m_form->SetCurrentRow(position);
      }
      break;
    case picker::RecordKind::Items:
      // The checked item's rows renamed in place: its position stays, and its quantity unless
      // one is chosen in the quantity box.
      if (sheet)
        gSpecification->StanPrchMateRename(*worksheet, *gOstrim, gPickerSection,
                                           m_lists.arrStanPrchMate(3, row), edited, C(u"cboQty").text(),
                                           C(u"cboUnit").text());
      m_lists.arrStanPrchMate(3, row) = edited;
      m_lists.arrStanPrchMate(2, row) = SingleString(edited);
      if (position >= 0) {
        m_vars.bLoading = true;
        m_vars.entries[position].text = m_lists.arrStanPrchMate(2, row);
        ShowEntries();
        m_form->SetCurrentRow(position);
        m_vars.bLoading = false;
      }
      C(u"txtNaim").setForeColor(vb::kWindowText);
      break;
    case picker::RecordKind::None:
      break;
  }
  CatalogueButtons(false, false, gIsAdmin && PickedRow().has_value());
}

void frmDB::RecordAdd(const QString& edited) {
  using namespace frame;
  const picker::SectionCatalogue& catalogue = picker::CatalogueOf(gPickerSection);
  if (catalogue.kind != picker::RecordKind::Items) return;
  if (picker::IsBlankName(edited) || !gDesiDocDB) {
    Commun::ShowMessage(u"Запись не добавлена"_s);
    return;
  }
  qint64 rid = 0;
  qint64 result = 0;
  {
    const clsDesiDocDB::CommandWrites writes(*gDesiDocDB,
                                             u"Добавление записи «%1»"_s.arg(SingleString(edited)));
    result = gDesiDocDB->RecordInToDB(catalogue.table, catalogue.field, kBreaks, edited, rid);
    if (result == 1 && !catalogue.groupField.isEmpty()) {
      const QString chosen = C(u"icGroupTo").text();
      const QString group = chosen == catalogue.otherGroup ? QString() : chosen;
      result = gDesiDocDB->FieldUpdate(catalogue.table, catalogue.groupField, group, catalogue.idField, rid);
    }
  }
  if (result != 1) {
    Commun::ShowMessage(u"Запись не добавлена"_s);
    return;
  }

  // The whole window again, on the node it showed, with the new entry picked.
  const QString key = SelectedKey();
  Form_Load();
  if (m_form) m_form->SelectNode(key, true);
  tvSect_NodeClick(key);
  for (int position = 0; position < m_vars.entries.size(); ++position) {
    const int row = m_vars.entries[position].itemData;
    if (row < m_lists.arrStanPrchMate.rows() && m_lists.arrStanPrchMate(3, row) == edited) {
      m_form->SetCurrentRow(position);
      lstNaim_Click();
      break;
    }
  }
  CatalogueButtons(false, false, gIsAdmin && PickedRow().has_value());
}

void frmDB::RecordDelete(int row) {
  using namespace frame;
  const picker::SectionCatalogue& catalogue = picker::CatalogueOf(gPickerSection);
  if (catalogue.kind != picker::RecordKind::Items) return;
  QListView& list = m_form->list();
  const int top = TopRow(list);
  const int position = ListIndex();
  const QString name = m_lists.arrStanPrchMate(2, row);
  qint64 result = -1;
  if (gDesiDocDB) {
    const clsDesiDocDB::CommandWrites writes(*gDesiDocDB, u"Удаление записи «%1»"_s.arg(name));
    result = gDesiDocDB->RecordDeleteByVal(catalogue.table, catalogue.field, name);
  }
  if (result < 1) {
    Commun::ShowMessage(u"Запись не удалена"_s);
    return;
  }
  tvSect_NodeClick(SelectedKey());
  const int count = static_cast<int>(m_vars.entries.size());
  if (count > 0) {
    m_form->SetCurrentRow(count - 1);
    ScrollTo(list, top);
    m_form->SetCurrentRow(position >= 0 && position < count ? position : count - 1);
    lstNaim_Click();
  }
  CatalogueButtons(false, false, gIsAdmin && PickedRow().has_value());
}

// ---- moves to another group ----

void frmDB::icGroupTo_Change() {
  Control& combo = C(u"icGroupTo");
  const int index = static_cast<int>(combo.items().indexOf(combo.text()));
  if (index < 0 || index == combo.listIndex()) return;
  const bool setting = m_vars.bGroupToSetting;
  m_vars.bGroupToSetting = true;
  combo.setListIndex(index);
  m_vars.bGroupToSetting = setting;
}

void frmDB::icGroupTo_Click() {
  using namespace frame;
  if (m_vars.bGroupToSetting || !gIsAdmin || !gDesiDocDB) return;
  const std::optional<int> row = PickedRow();
  if (!row || *row >= m_lists.arrStanPrchMate.rows()) return;
  const QString id = m_lists.arrStanPrchMate(0, *row);
  const QString name = m_lists.arrStanPrchMate(2, *row);
  Control& combo = C(u"icGroupTo");
  const QString chosen = combo.text();
  const int index = combo.listIndex();

  Control& repeat = C(u"cmdRepeat");
  if (index >= 0) {
    repeat.setTag(QString::number(index + 1));
    repeat.setToolTip(u"Повторить \""_s + chosen + u'"');
    if (index < m_vars.groupItems.size()) repeat.setPictureKey(m_vars.groupItems[index].picture);
    C(u"txtRepeat").setText(chosen);
  }

  const picker::MoveDecision move = picker::MoveFor(gPickerSection, chosen);
  qint64 removed = 0;
  qint64 rid = 0;
  bool done = false;
  const clsDesiDocDB::CommandWrites writes(*gDesiDocDB,
                                           u"Перемещение записи «%1» в группу «%2»"_s.arg(name, chosen));
  switch (move.kind) {
    case picker::MoveKind::None:
      return;
    case picker::MoveKind::MateToPrch:
      done = gDesiDocDB->PrchMateTransfer(QString(), name, removed, rid);
      break;
    case picker::MoveKind::MateToPrchGroup:
      done = gDesiDocDB->PrchMateTransfer(QString(), name, removed, rid) &&
             gDesiDocDB->FieldUpdate(u"PRCHS"_s, u"PRCHGR"_s, move.group, u"PRCH"_s, 0, name) == 1;
      break;
    case picker::MoveKind::MateGroup:
      done = gDesiDocDB->FieldUpdate(u"MATES"_s, u"MATEGR"_s, move.group, u"MATE_ID"_s, id.toLongLong()) == 1;
      break;
    case picker::MoveKind::PrchToMate:
      done = gDesiDocDB->PrchMateTransfer(name, QString(), removed, rid) &&
             gDesiDocDB->FieldUpdate(u"MATES"_s, u"MATEGR"_s, move.group, u"MATE"_s, 0, name) == 1;
      break;
    case picker::MoveKind::PrchGroup:
      done = gDesiDocDB->FieldUpdate(u"PRCHS"_s, u"PRCHGR"_s, move.group, u"PRCH"_s, 0, name) == 1;
      break;
  }
  if (done) MovedEntryLeaves(removed);
}

// The list after a confirmed move: the moved entry leaves it and the next one is picked.
void frmDB::MovedEntryLeaves(qint64 removed) {
  QListView& list = m_form->list();
  const int position = ListIndex();
  if (removed > 1) {
    // Several records of that name moved: the list is read again.
    const int top = TopRow(list);
    NodeSectClick(SelectedKey());
    const int count = static_cast<int>(m_vars.entries.size());
    if (count > 1) {
      m_form->SetCurrentRow(count - 1);
      ScrollTo(list, top);
      m_form->SetCurrentRow(position > 0 ? std::min(position - 1, count - 1) : -1);
    }
  } else if (m_vars.entries.size() <= 1) {
    m_vars.entries.clear();
    ShowEntries();
    const QString key = SelectedKey();
    for (const picker::SectNode& node : m_vars.tree)
      if (node.key == key) C(u"icGroupTo").setText(node.text);
    icGroupTo_Change();
  } else {
    int row = m_vars.entries[position].itemData;
    m_vars.entries.removeAt(position);
    // The array loses the record's row. The removal renumbers the entries by their positions,
    // which holds for the whole list only; each entry keeps naming its own record's row, also
    // in a filtered list.
    QList<int> rows;
    for (const picker::Entry& entry : m_vars.entries) rows << entry.itemData - (entry.itemData > row ? 1 : 0);
    ArrNaimRemoveRow(row);
    for (int i = 0; i < m_vars.entries.size(); ++i) m_vars.entries[i].itemData = rows[i];
    ShowEntries();
    m_form->SetCurrentRow(std::min(position, static_cast<int>(m_vars.entries.size()) - 1));
  }
  if (!m_vars.entries.isEmpty() && ListIndex() >= 0) lstNaim_Click();
  if (!PickedRow()) CatalogueButtons(false, false, false);
  C(u"lblCount").setText(CountToolTip());
}

void frmDB::cmdRepeat_Click() {
  if (!frame::gIsAdmin) return;
  Control& repeat = C(u"cmdRepeat");
  bool numbered = false;
  const int remembered = repeat.tag().toInt(&numbered);
  Control& combo = C(u"icGroupTo");
  if (!numbered || remembered < 1 || remembered > combo.items().size()) return;
  // The selection in step with the text the pick showed (a refill of the items drops it).
  icGroupTo_Change();
  // The combo chooses the remembered item; its click is the move. Already there, or no group
  // chosen in the combo (the picked entry's group not among its items): nothing.
  if (combo.listIndex() < 0 || combo.listIndex() == remembered - 1) return;
  combo.setListIndex(remembered - 1);
}
