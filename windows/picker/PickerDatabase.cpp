// The picker's commands on the worksheet and the document catalogue for every user: "&Сверить"
// (F2) and "С&бросить" (F3) of the menu "&База данных", and "По &ЕСКД", which numbers the document
// types in the order of their kind paths.

#include "database/DesiDocDB.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"
#include "platform/ui/ScopeGuards.h"
#include "platform/ui/ScreenCatchUp.h"
#include "specification/Specification.h"
#include "windows/options/OptionsApply.h"
#include "windows/picker/PickerCheck.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/PickerSheetOfRun.h"
#include "windows/picker/frmDB.h"

void frmDB::mnuDBCheck_Click(int index) {
  using namespace frame;
  const platform::ui::WaitCursor wait;
  platform::ui::catchUpScreen();
  const platform::ui::UpdateLock lock(m_form.data());
  // The worksheet the check works on is the picker's own; once its workbook is closed there is
  // none, and nothing is checked (the title-block window's document is never touched).
  const std::optional<xl::Worksheet> sheet = picker::Worksheet();
  if (!sheet) return;
  if (index == 1) {
    picker::ResetCheckMarks(*sheet);
    return;
  }
  const auto status = [this](const QString& text) {
    C(u"status").setText(text);
    platform::ui::catchUpScreen();
  };
  const bool checked = gDesiDocDB && gSpecification && gOstrim &&
                       picker::CheckAgainstDatabase(*gDesiDocDB, *gSpecification, *gOstrim, *sheet, status);
  if (!checked) Commun::ShowMessage(windows::options::kDatabaseNotAvailable);
}

void frmDB::cmdSequByESKD_Click() {
  {
    const platform::ui::WaitCursor wait;
    const platform::ui::UpdateLock lock(m_form.data());
    CacheTable& types = picker::gArrTDoc();
    if (frame::gDesiDocDB) frame::gDesiDocDB->DocTypeShift(QString(), QString(), types);
    CacheTable& docs = m_lists.arrDoku;
    if (docs.rows() > 0) clsDesiDocDB::SortTDocByWeight(docs, 0, docs.rows() - 1);
  }
  tvSect_NodeClick(SelectedKey());
}
