// A new specification of variant A or B, for the item selected on the active worksheet: its
// worksheet, its record in the database and on the list sheet, its empty blank and the log line.
// The database record names a document of the workbook, so it is written once the workbook is
// saved (frame/SavedState.h), and only for a specification that was made; a record that could
// not be written leaves the specification made and the run's work not done.

#include "specification/FormCommands.h"

#include "attributes/SheetFileText.h"
#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/ActivityLog.h"
#include "frame/Messages.h"
#include "frame/Refusals.h"
#include "frame/RunObjects.h"
#include "frame/SavedState.h"
#include "frame/Settings.h"
#include "platform/spreadsheet/Spreadsheet.h"

using namespace Qt::StringLiterals;

namespace CommunOstrimAndMcad {

namespace {

// The execution columns of every new group specification.
constexpr qint32 kSpbExecutions = 10;

bool IsSpecification(qint32 state) {
  return state == DocumentState::SPA_EDIT || state == DocumentState::SPA_FORM ||
         state == DocumentState::SPB_EDIT || state == DocumentState::SPB_FORM;
}

// The primary use of a specification started from this worksheet: the designation of the
// specification it shows (its name without a change number in parentheses); empty for any
// other worksheet.
QString PrimaryUse(clsOstrim& ostrim, const xl::Worksheet& ws) {
  if (!IsSpecification(ostrim.StateOfDocument(ws))) return QString();
  QString name = ws.name();
  const qsizetype bracket = name.lastIndexOf(u'(');
  if (bracket >= 0) name = name.left(bracket);
  return name.trimmed();
}

bool HoldsContent(const xl::Worksheet& ws) {
  const xl::CellValues values = ws.usedRange().cellValues();
  for (const xl::CellValues::Entry& e : values.entries())
    if (!(e.value.isText() && e.value.text().isEmpty())) return true;
  return false;
}

bool IsOneOf(const std::vector<xl::Worksheet>& sheets, const xl::Worksheet& ws) {
  for (const xl::Worksheet& s : sheets)
    if (s == ws) return true;
  return false;
}

std::vector<xl::Worksheet> Worksheets(const xl::Workbook& book) {
  std::vector<xl::Worksheet> sheets;
  for (int i = 1; i <= book.sheetsCount(); ++i) sheets.push_back(book.sheets(i));
  return sheets;
}

// A worksheet of that name was there before and holds content: it is started anew only when the
// user agrees; its contents go then, so that laying out the blank does not ask again.
bool MayStartAnew(const xl::Worksheet& ws) {
  if (!HoldsContent(ws)) return true;
  const QString question =
      u"Лист \"%1\" уже есть в книге, и на нём есть данные.\r\n"
      u"Очистить его и начать на нём новую спецификацию?"_s.arg(ws.name());
  if (Commun::ShowMessage(question, platform::ui::kYesNo) != platform::ui::kAnswerYes) return false;
  ws.cells().clearContents();
  return true;
}

}  // namespace

bool NewSpecification(bool bSpecA, bool bSpecB) {
  const std::optional<xl::Worksheet> active = frame::gExcel ? frame::gExcel->activeSheet() : std::nullopt;
  if (!active) {
    Commun::ShowMessage(Commun::NoWorksheetText());
    return false;
  }
  if (!frame::gOstrim || !frame::gAttDoc) throw platform::Error(u"Объекты программы не созданы"_s, 91);
  clsOstrim& ostrim = *frame::gOstrim;
  clsAttDoc& ad = *frame::gAttDoc;
  const auto& s = frame::settings;

  const QString perv = PrimaryUse(ostrim, *active);
  const std::vector<xl::Worksheet> before = Worksheets(active->parent());
  std::optional<xl::Worksheet> sheet;
  QString naim;
  if (!ostrim.DocumentIsNew(*active, s.ExcelFontName, s.FontItalic, sheet, bSpecA, bSpecB, naim) || !sheet)
    return false;
  if (IsOneOf(before, *sheet) && !MayStartAnew(*sheet)) return false;

  ad.Clear();
  ad.aNaimFirst(naim);
  ad.aObozFirst(sheet->name());
  ad.aPervFirst(perv);
  if (frame::gDesiDocDB) frame::gDesiDocDB->AttribsGetByDefault(ad, frame::gComputerName, false);

  // A blank that could not be laid out has said why; the specification is not made then.
  const bool laid = ostrim.DocumentBlank(*sheet, bSpecA ? DocumentState::SPA_EDIT : DocumentState::SPB_EDIT,
                                         s.ExcelFontName, s.FontItalic, kSpbExecutions);
  if (!laid) return false;
  if (const std::shared_ptr<clsDesiDocDB> db = frame::gDesiDocDB)
    frame::AfterWorkbookSaved(sheet->parent(), [db, record = ad, computer = frame::gComputerName,
                                                name = sheet->name()] {
      // The record in the database is a copy for the pickers: the specification stays made when
      // it cannot be written, but the work is not done. A database that cannot be reached (none
      // found, or one that does not open) is said here; a write that fails says its own failure.
      clsDesiDocDB::ConnBracket database(*db);
      if (!database) {
        Commun::ShowMessage(
            u"Спецификация «%1» создана, но не записана в базу данных: база данных недоступна."_s.arg(name));
        return false;
      }
      return db->AttribsToDB(record, computer, QString());
    });
  ostrim.AttribsToSPIS(sheet, ad, s.ExcelFontName, s.FontItalic);
  ad.aShee(sheet->name());
  ad.aFile(sheet->parent().name());
  Commun::WriteLog(u"создана спецификация "_s + ad.ObozIzmeNaim() + u"  "_s + Commun::SheetFileText());
  return true;
}

}  // namespace CommunOstrimAndMcad
