// The picker's favourites: the switch "И&збр." and the menu "&Избранное" kept in step, the
// choice stored at once, and the administrators' commands that mark or unmark the checked entries
// as favourites in the shared catalogue.

#include <QListView>

#include "database/DesiDocDB.h"
#include "frame/ErrorHandler.h"
#include "frame/RunObjects.h"
#include "frame/SettingsTable.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"

namespace {

using namespace Qt::StringLiterals;

// The sections that have no favourites: the switch springs back there.
const QStringList kWithoutFavourites = {u"Комплексы"_s, u"Сборочные единицы"_s, u"Детали"_s,
                                        u"Программные изделия и базы данных"_s, u"Комплекты"_s};

// The catalogue whose FAVOUR a section's entries mark; empty for a section without one.
QString FavourTable(const QString& section) {
  if (section == picker::kDocs) return u"TDOCS"_s;
  if (section == u"Стандартные изделия" || section == u"Прочие изделия") return u"PRCHS"_s;
  if (section == u"Материалы") return u"MATES"_s;
  return QString();
}

}  // namespace

void frmDB::chkFavour_Click() {
  const int box = C(u"chkFavour").value() == 1 ? 1 : 0;
  windows::Control& item = C(u"mnuFav", 0);
  if (box == item.value()) return;
  // The command reads the menu's check as a user's trigger leaves it.
  item.setValue(box);
  mnuFav_Click(0);
}

void frmDB::mnuFav_Click(int index) {
  if (m_vars.bLoading) return;
  const QString section = C(u"frmDB").text();
  if (kWithoutFavourites.contains(section)) {
    FavourView(false);
    return;
  }
  Commun::GuardVoid(u"mnuFav_Click"_s, [&] {
    const platform::ui::WaitCursor wait;
    const platform::ui::UpdateLock lock(m_form.data());
    if (index == 0) {
      m_vars.bLoading = true;
      m_vars.bFavourShow = C(u"mnuFav", 0).value() == 1;
      FavourView(m_vars.bFavourShow);
      m_vars.bLoading = false;
      frame::WriteStoreText(frame::keptKey(frame::KeptKey::FavourShow), m_vars.bFavourShow ? u"1"_s : u"0"_s);
      if (m_form) m_form->list().setEnabled(false);
      mnuViewUpdate_Click();
      if (m_form) m_form->list().setEnabled(true);
      return;
    }
    // The shared catalogue is the administrators' own, whoever invokes the command.
    if (!frame::gIsAdmin || !frame::gDesiDocDB) return;
    const QString table = FavourTable(section);
    if (table.isEmpty()) return;
    clsDesiDocDB& db = *frame::gDesiDocDB;
    {
      clsDesiDocDB::ConnBracket bracket(db);
      if (!bracket) return;
      for (const picker::Entry& e : m_vars.entries) {
        if (!e.checked) continue;
        // The record's identifier as read, whatever its size.
        const QString id =
            table == u"TDOCS" ? picker::gArrTDoc()(0, e.itemData) : m_lists.arrStanPrchMate(0, e.itemData);
        db.FavourToDB(table, id, index == 2);
      }
    }
    // The refresh reads the section's catalogue again.
    mnuViewUpdate_Click();
  });
}
