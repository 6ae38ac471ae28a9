// FormingA4: a data-entry worksheet of an A4 kind rewritten in place into printable ESKD sheets.
//
// Geometry of the result: sheet 1 is rows 1 to 36 (heading, 22 content rows, free row, three rows
// of additional fields, the title block in rows 28 to 35, the line under the frame in 36); sheet k
// is rows 35k - 33 to 35k + 1 (heading copy, 29 content rows, four stamp rows, the line under the
// frame). Each next sheet is laid on a block of 36 rows whose first row is the last row of the
// sheet before it, so the change-registration sheet and the title page follow the same rule.
// Manual page breaks stand before the rows 35i + 2. Every page prints at its true size: its free
// row and the line under its frame are sized by the rule of A4TrueSize.h.

#include "attributes/clsAttDoc.h"
#include "documents/A4TrueSize.h"
#include "documents/FormedSheets.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/CatalogueServices.h"
#include "frame/Messages.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

using formed::AllLines;
using formed::InnerHorizontal;
using formed::NoLine;
using formed::RowsA1;
using formed::Yield;

// The kind's groups merged in one row of the table; in a numbered kind its number in column C.
void TableRow(const xl::Worksheet& ws, const kinds::ColumnSpread& spread, int row, int number) {
  clsOstrim::MergeGroupsInRows(ws, spread.merges, row, row);
  if (spread.numbered && number > 0) ws.cells(row, 3).setValue(number);
}

}  // namespace

qint32 clsOstrim::FormingA4(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet, qint32 sod,
                            const FormingOptions& options, bool& bDisableEvents,
                            platform::ui::StatusPanel* sbPanel) {
  if (!oWorksheet) throw platform::Error(u"Нет листа для формирования"_s, 91);
  const kinds::DocumentKind* kind = kinds::KindOfEntry(sod);
  if (!kind || kind->former != kinds::Former::A4)
    throw platform::Error(u"Лист этого вида не формируется в формате А4"_s, 5);
  const kinds::ColumnSpread& spread = kind->a4;
  const QString& sFontName = options.fontName;
  const bool bAccoFields = options.accountFields;
  const qint16 iSepaHead = options.sepaHead;

  // The caller's events-off flag is lowered however forming ends.
  const formed::LowerOnExit eventsOff{bDisableEvents};

  const QString prefix = sbPanel ? sbPanel->text() + u"  "_s : QString();
  const qint32 wInt = InnerLineWeight(options.linesIntWeight);
  const qint32 wExt = OuterLineWeight(options.linesExtWeight);

  m_currentSheet = oWorksheet;
  const xl::Worksheet ws = *oWorksheet;
  AttribsRefFromSPIS(oAD, oWorksheet);
  Commun::ObozParts parts;
  if (const auto parser = Commun::catalogueServices()) parser->ObozFromString(oAD.aOboz(), parts, false);
  Yield();
  const bool bTitle = !oAD.TitYes().isEmpty();
  bDisableEvents = true;
  ws.activate();
  ws.view().setDisplayZeros(false);
  // Read before the sheet changes, said once its sheets are laid.
  const std::optional<ContentAfterGap> gap = FindContentAfterGap(ws, kind->geometry);

  // Side columns.
  formed::SideColumns(ws, sFontName, FontSizeByFontName(sFontName, 10, 10, 12, 12, 0), bAccoFields);

  // The kind's columns.
  const QString title = A4KindTitle(sod, oAD.aTdoc(), parts.sTypeDocMultiLine);
  for (const char16_t* cols : spread.inserts) ws.columns(QString::fromUtf16(cols)).insert();

  // First sheet.
  ColumnWidthAtoZ();
  PanelText(sbPanel, prefix + u"Лист "_s + QString::number(1));
  PageA4First(&oAD, title, bAccoFields, sFontName, options.logo9Path, options.logo27Path);
  for (int i = 1; i <= 23; ++i) {
    TableRow(ws, spread, i, i - 1);
    Yield();
  }
  if (bAccoFields) {
    AllLines(ws.range(u"A1:B13"_s), wExt);
    AllLines(ws.range(u"A16:B35"_s), wExt);
  }
  AllLines(ws.range(u"C1:Z35"_s), wExt);
  InnerHorizontal(ws.range(u"C2:Z23"_s), wInt);
  if (iSepaHead == 1) BorderTopDouble(ws.range(u"C2:Z2"_s));
  NoLine(ws.range(u"C24:Z24"_s), xl::XlBordersIndex::InsideVertical);
  if (options.customFields) {
    NoLine(ws.range(u"C25:L27"_s), xl::XlBordersIndex::EdgeTop);
  } else {
    NoLine(ws.range(u"C24:Z27"_s), xl::XlBordersIndex::InsideHorizontal);
    NoLine(ws.range(u"C24:Z27"_s), xl::XlBordersIndex::InsideVertical);
    ws.range(u"M24:Z27"_s).font().setColor(0xFFFFFF);
  }
  InnerHorizontal(ws.range(u"C28:L29"_s), wInt);
  InnerHorizontal(ws.range(u"C31:L35"_s), wInt);
  NoLine(ws.range(u"M31:R35"_s), xl::XlBordersIndex::InsideHorizontal);
  // Records over several rows fill the table rows and the free row below them.
  if (kind->sheetRecords) kind->sheetRecords(ws, 2, 24);
  a4size::FitPage(ws, 1, 36, 24);

  // Next sheets, while anything follows the last sheet laid. r is the last row of that sheet.
  int r = 36;
  ws.range(u"A36"_s).select();
  qint32 n = 1;
  bool bLR = false;
  while (ShowsTextBelow(ws, r)) {
    ++n;
    PanelText(sbPanel, prefix + u"Лист "_s + QString::number(n));
    const xl::Range block = ws.rows(RowsA1(r, r + 35));
    // Decided on every pass, the last one counts: one content sheet never gets it.
    if (options.addLR) bLR = n > options.lrSheets || (n == options.lrSheets && bTitle);
    PageA4Next(block, n - 1, &oAD, sFontName, u"V32"_s);
    const auto at = [&](const QString& a1) { return block.range(a1); };
    for (int i = 3; i <= 31; ++i) {
      TableRow(ws, spread, r + i - 1, i - 2);
      Yield();
    }
    if (bAccoFields) AllLines(at(u"A18:B35"_s), wExt);
    AllLines(at(u"C2:Z35"_s), wExt);
    InnerHorizontal(at(u"C3:Z31"_s), wInt);
    if (iSepaHead == 1) BorderTopDouble(at(u"C3:Z3"_s));
    InnerHorizontal(at(u"C32:L33"_s), wInt);
    ws.range(u"M36:Z36"_s).copy(at(u"M36:Z36"_s));
    if (kind->sheetRecords) kind->sheetRecords(ws, r + 2, r + 30);
    a4size::FitPage(ws, r + 1, r + 35, 0);
    r += 35;
    ws.range(u"A"_s + QString::number(r)).select();
  }
  const qint32 P = n;
  SayContentAfterGap(gap, P);

  // Change-registration sheet and title page.
  if (bLR) {
    PanelText(sbPanel, prefix + u" ЛР"_s);
    if (!bTitle) ++n;
    FormingLR(ws.rows(RowsA1(r, r + 35)), &oAD, P, 36, wExt, wInt, bAccoFields, sFontName, options.linedLR,
              iSepaHead, u"V32"_s);
    a4size::FitPage(ws, r + 1, r + 35, r + 1);
    Yield();
    r += 35;
    ws.range(u"A"_s + QString::number(r)).select();
  }
  if (bTitle) {
    PanelText(sbPanel, prefix + u" Титульный лист"_s);
    ++n;
    FormingTitlePage(ws.rows(RowsA1(r, r + 35)), &oAD, 1, 36, wExt, bAccoFields, true, sFontName);
    // The free row above the year.
    a4size::FitPage(ws, r + 1, r + 35, r + 29);
  }

  // Sheet number and count. Without a list row the number is the attribute's own text, literally,
  // and a document that has no number at all starts at 1, so that the count stays right.
  const xl::Range number = ws.range(u"V32:X32"_s);
  const QString page = RefOrText(&oAD, Attribute::Page);
  PageNumberSet(number, sFontName, page.isEmpty() ? u"1"_s : page, QString(), 1, std::nullopt);
  const qint32 count = P + (bLR ? 1 : 0);
  PageNumberSet(ws.range(u"Y32:Z32"_s), sFontName, QString(), u"V32"_s, count, number);
  FormingRolledMetal(ws);
  ZerosShowNothing(ws, 26, 2);
  Yield();

  if (options.forPrint) {
    // A break in front of the rows 35i + 2, i = 1 to n; none for one page.
    std::vector<qint32> breakRows;
    for (qint32 i = 1; n > 1 && i <= n; ++i) breakRows.push_back(35 * i + 2);
    PrintSetupPages(
        ws, u"FormingA4"_s, u"$A:$Z"_s, xl::XlPaperSize::A4,
        [](const xl::PageSetup& setup) {
          a4size::SetPageSetup(setup);
          setup.setOrientation(xl::XlPageOrientation::Portrait);
        },
        a4size::kZoom, breakRows, bTitle ? r + 35 : r, prefix, sbPanel);
  }

  SplitRowAndFreezPanes(ws, 100, 1);
  return count;
}
