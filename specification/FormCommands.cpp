// Forming and disbanding a whole document worksheet from the commands of the run: the switches
// "-form", "-disb", "-fpdf", "-fpdf2", the title-block window's menu, and the register rebuild of
// the document class, which reaches them through documents/FormingCommands.h.

#include "specification/FormCommands.h"

#include <cmath>

#include "attributes/SheetFileText.h"
#include "attributes/clsAttDoc.h"
#include "documents/FormingCommands.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ActivityLog.h"
#include "frame/CatalogueServices.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/NotAvailable.h"
#include "frame/Refusals.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SpreadsheetHost.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "specification/ActiveWorksheet.h"

using namespace Qt::StringLiterals;

namespace CommunOstrimAndMcad {

namespace {

// The row the search for the user's place stops at, going up.
constexpr qint32 kTopSearchRow = 5;

clsOstrim& Ostrim() {
  if (!frame::gOstrim) throw platform::Error(u"Объект документа не создан"_s, 91);
  return *frame::gOstrim;
}

clsAttDoc& AttDoc() {
  if (!frame::gAttDoc) throw platform::Error(u"Запись атрибутов не создана"_s, 91);
  return *frame::gAttDoc;
}

bool RowShowsText(const xl::Range& row) {
  const std::optional<QString> text = row.text();
  return !text || !text->isEmpty();
}

// The row the user works in, to be shown again after forming: the nearest content row (26 pt,
// give or take less than 4) that shows text, from the active cell's row up to row 5; row 5 when
// there is none; the active cell's own row above row 5. A range, so that it follows the rows
// forming inserts above it. None when the active cell is not on the worksheet.
std::optional<xl::Range> UsersPlace(const xl::Worksheet& ws) {
  const std::optional<xl::Range> active = ApplicationOf(ws).activeCell();
  if (!active || !(active->worksheet() == ws)) return std::nullopt;
  const qint32 first = active->row();
  if (first < kTopSearchRow) return ws.rows(first);
  for (qint32 r = first; r >= kTopSearchRow; --r) {
    const xl::Range row = ws.rows(r);
    if (!RowShowsText(row)) continue;
    if (std::abs(row.rowHeight() - clsOstrim::kContentRowHeight) < 4) return row;
  }
  return ws.rows(kTopSearchRow);
}

// Where the active cell goes once the worksheet is formed (`cell`): the user's cell in the row of
// the user's place, when that is a data cell of the data-entry layout (below the heading, in the
// columns of the entries' data), else the first data column of the first data row; never a cell
// of the frame. And the heading's cell over the first data column (`heading`): the cell under it
// is the first data cell, also once forming has deleted the rows that were under the heading.
// Ranges, so that they follow the rows and columns forming inserts. None for a worksheet that is
// no document in its data-entry layout.
struct KeptPlace {
  std::optional<xl::Range> cell, heading;
};
KeptPlace PlaceToKeep(clsOstrim& ostrim, const xl::Worksheet& ws, const std::optional<xl::Range>& place) {
  const qint32 state = ostrim.StateOfDocument(ws);
  const kinds::DocumentKind* kind = kinds::KindOfEntry(state);
  const auto [first, last] = kinds::DataColumns(state);
  if (!kind || first == 0) return {};
  const xl::Range heading = ws.cells(kind->headRows, first);
  const std::optional<xl::Range> active = ApplicationOf(ws).activeCell();
  if (place && active && active->worksheet() == ws) {
    const qint32 row = place->row(), column = active->column();
    if (row > kind->headRows && column >= first && column <= last) return {ws.cells(row, column), heading};
  }
  return {ws.cells(kind->headRows + 1, first), heading};
}

// An empty document type is the type the designation parser reads from the designation's
// document code (look-alike letters, letter case and the suffixes "-ЛУ", "-УД", "-УЛ" read as
// the parser reads them), in the form with line breaks that the title block shows. A
// designation without a code, or with one the catalogue does not hold, leaves it empty.
void FillDocumentType(clsAttDoc& ad) {
  if (!ad.aTdoc().isEmpty() || ad.aOboz().isEmpty()) return;
  const std::shared_ptr<Commun::CatalogueServices> parser = Commun::catalogueServices();
  if (!parser) return;
  Commun::ObozParts parts;
  parser->ObozFromString(ad.aOboz(), parts, false);
  if (parts.sCodeDoc.isEmpty()) return;
  ad.aTdoc(parts.sTypeDocMultiLine);
}

// A record that describes no document yet (a run from the command line: no window has read one)
// is read from the worksheet's list row, so that forming knows the designation, the type and
// the title page, and the log line names the document. Nothing happens without a list sheet.
void ReadRecordWhenNone(clsOstrim& ostrim, clsAttDoc& ad, std::optional<xl::Worksheet>& oWorksheet) {
  if (!ad.aShee().isEmpty() || !ad.aOboz().isEmpty() || !oWorksheet) return;
  if (!oWorksheet->parent().findSheet(u"список"_s)) return;
  ostrim.AttribsFromSPIS(ad, oWorksheet, nullptr, frame::gEventsOff);
}

// A refusal of a worksheet, or, for a formed document whose columns the user moved (no document
// for recognition), where its heading went.
QString Refusal(const QString& refusal, qint32 form, const xl::Worksheet& ws) {
  if (form != -1) return refusal;
  const QString moved = clsOstrim::FormedHeadingMoved(ws);
  return moved.isEmpty() ? refusal : u"Документ на листе \"%1\" не распознан: "_s.arg(ws.name()) + moved;
}

}  // namespace

bool Disband(std::optional<xl::Worksheet>& oWorksheet, qint32* pagesCount) {
  bool bNoWorkSheetChange = false;
  bool bCarryRec = false;
  qint32 nPagesCount = 0;
  const quint64 failures = Commun::ReportedFailures();
  const bool done =
      Ostrim().Disband(frame::gExcel, oWorksheet, frame::settings.ExcelFontName, frame::settings.FontItalic,
                       bNoWorkSheetChange, bCarryRec, nPagesCount, frame::settings.TypesDocsMad, true);
  if (pagesCount) *pagesCount = nPagesCount;
  // A step that said it failed (the marks drawn again) leaves the worksheet not wholly disbanded.
  return done && Commun::ReportedFailures() == failures;
}

bool Disband(qint32* pagesCount) { return DisbandFormed(frame::gActiveSheet, pagesCount); }

bool DisbandFormed(std::optional<xl::Worksheet>& worksheet, qint32* pagesCount) {
  return Commun::Guard(u"Disband"_s, false, [&] {
    const xl::Worksheet ws = spec_sheet::Taken(worksheet);  // none is said, not passed over
    qint32 sod = 0;
    bool isSpb = false, isOd = false;
    const qint32 form = Ostrim().DocumIsForm(worksheet, sod, isSpb, isOd, frame::gExcel);
    if (const QString refusal = Commun::FormedRefusal(form, ws.name()); !refusal.isEmpty()) {
      Commun::ShowMessage(Refusal(refusal, form, ws));
      return false;
    }
    return form == 1 && Disband(worksheet, pagesCount);
  });
}

bool StartForm(std::optional<xl::Worksheet>& oWorksheet, platform::ui::StatusPanel* sbPanel) {
  std::optional<frame::NotAvailable> missing;
  const bool done = Commun::Guard(
      u"StartForm"_s, false,
      [&] {
        spec_sheet::Taken(oWorksheet);  // no worksheet to form is said, not passed over
        clsOstrim& ostrim = Ostrim();
        clsAttDoc& ad = AttDoc();
        qint32 sod = 0;
        bool isSpb = false, isOd = false;
        const qint32 form = ostrim.DocumIsForm(oWorksheet, sod, isSpb, isOd, frame::gExcel);
        // Recognition that could not read the worksheet has said so.
        if (form == clsOstrim::kDocumIsFormFailed || !oWorksheet) return false;
        const xl::Worksheet ws = *oWorksheet;
        if (form == -1) {
          Commun::ShowMessage(Refusal(Commun::FormedRefusal(form, ws.name()), form, ws));
          return false;
        }
        if (form != 0) {
          Commun::SetStatusText(sbPanel, u"Расформирование..."_s);
          Disband(oWorksheet);
          // A sheet disbanding refused (it said why) stays formed as the user left it: forming it
          // anew would lay its sheets over what stopped disbanding.
          if (ostrim.DocumIsForm(oWorksheet, sod, isSpb, isOd, frame::gExcel) == 1) return false;
        }
        Commun::SetStatusText(sbPanel, u"Формирование..."_s);

        // What forming says on its way (content below a gap, a step that failed) comes once the
        // sheet is shown again, the keys typed meanwhile landed in it.
        bool formed = false;
        Commun::MessageCollector said;
        said.collect([&] {
          std::optional<xl::Range> place;
          KeptPlace kept;
          {
            ExcelOptimizeScope bulk(ApplicationOf(ws));
            ReadRecordWhenNone(ostrim, ad, oWorksheet);
            ostrim.AttribsRefFromSPIS(ad, oWorksheet);
            FillDocumentType(ad);
            place = UsersPlace(ws);
            kept = PlaceToKeep(ostrim, ws, place);
            const quint64 failures = Commun::ReportedFailures();
            try {
              // Forming goes on past a step that said it failed (a page, the totals), so that the
              // user sees as much as it could lay; the sheet is then not wholly formed.
              formed = ostrim
                           .Forming(ad, oWorksheet, FormingOptions::fromSettings(frame::settings),
                                    frame::gEventsOff, sbPanel)
                           .has_value() &&
                       Commun::ReportedFailures() == failures;
            } catch (const frame::NotAvailable& e) {
              // Not this command's failure: the part the build lacks is said by whoever runs it.
              missing = e;
              return;
            }
            bulk.end();
          }

          // The data cell kept, or without one (a worksheet forming did not lay out) the user's row.
          // Either may have gone with the rows forming deleted (the empty rows under a heading
          // with no entries): the first data cell, under the heading, stands for the data cell.
          std::optional<xl::Range>& cell = kept.cell;
          if (cell && !cell->isValid()) {
            cell.reset();
            if (kept.heading && kept.heading->isValid())
              cell = ws.cells(kept.heading->row() + 1, kept.heading->column());
          }
          if (place && !place->isValid()) place.reset();
          if (const std::optional<xl::Range> shown = cell ? cell : place) {
            shown->select();
            if (const std::optional<xl::Range> active = ApplicationOf(ws).activeCell()) active->select();
            ws.activate();
            frame::Spreadsheet().BringToFront();
            shown->show();
          }
          // Forming that failed, or a worksheet it does not form, has nothing to log.
          if (formed)
            Commun::WriteLog(u"сформировано "_s + ad.ObozIzmeNaim() + u"  "_s + Commun::SheetFileText());
        });
        return formed;
      },
      Commun::ErrSep::TwoCr);
  if (missing) throw *missing;
  return done;
}

bool StartForm(platform::ui::StatusPanel* sbPanel) { return StartForm(frame::gActiveSheet, sbPanel); }

namespace {

class Commands : public documents::FormingCommands {
 public:
  bool Disband(std::optional<xl::Worksheet>& oWorksheet) override {
    return CommunOstrimAndMcad::Disband(oWorksheet);
  }
  bool StartForm(std::optional<xl::Worksheet>& oWorksheet, platform::ui::StatusPanel* sbPanel) override {
    return CommunOstrimAndMcad::StartForm(oWorksheet, sbPanel);
  }
};

}  // namespace

std::shared_ptr<documents::FormingCommands> FormingCommandsForDocuments() {
  return std::make_shared<Commands>();
}

}  // namespace CommunOstrimAndMcad
