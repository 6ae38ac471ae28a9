// FormingA3: the data-entry worksheet of one of the six A3 registers rewritten in place into
// printable A3 landscape sheets.
//
// Geometry of the result: side columns A:B; the register's table spread over C:AT (each
// data-entry column on the first column of its group, the groups merged on every content row);
// sheet 1 is rows 1 to 36 (the two heading rows, 22 content rows, the first-sheet block with the
// title block in AB:AT and the line under the frame in 36); sheet k is rows 35k - 33 to 35k + 1
// (the heading copied, 28 content rows, the short stamp, the line under the frame). Each further
// sheet is laid on a block of 36 rows whose first row is the last row of the sheet before it;
// the change-registration sheet and the title page (on C:Z, the A4 form) follow the same rule,
// the title page last. The sheet count counts every sheet, the title page too. Manual page
// breaks stand before the rows 35i + 2. Every page prints at its true size (A3TrueSize.h).
// Captions are Russian whatever the caption language.
//
// What differs between the six kinds is their row of the table of kinds (kinds/DocumentKind.h):
// the spread, the heading merges, the title shown under the name and the numbering of column C.

#include "attributes/clsAttDoc.h"
#include "documents/A3TrueSize.h"
#include "documents/A4TrueSize.h"
#include "documents/FormedSheets.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;
using formed::AllLines;
using formed::InnerHorizontal;
using formed::NoLine;
using formed::RowsA1;
using formed::Yield;

namespace {

// The columns of the formed table and of the whole printed sheet.
constexpr int kLastColumn = 46;  // AT

// The title and numbering the document type chooses.
struct TitleAndNumbers {
  QString title;
  kinds::LineNumbers numbers;
};

TitleAndNumbers ChosenBy(const kinds::A3Layout& layout, const QString& aTdoc) {
  if (layout.variant && aTdoc == layout.variant->type)
    return {layout.variant->title, layout.variant->numbers};
  return {layout.title, layout.numbers};
}

// The numbering of column C over the sheets of one forming.
class LineCounter {
 public:
  LineCounter(const xl::Worksheet& ws, kinds::LineNumbers numbers) : m_ws(ws), m_numbers(numbers) {}

  // The content row `row`, the ordinal-th on its sheet.
  void Number(int row, int ordinal) {
    const xl::Range c = m_ws.cells(row, 3);
    switch (m_numbers) {
      case kinds::LineNumbers::None:
        break;
      case kinds::LineNumbers::PerSheet:
        c.setValue(ordinal);
        break;
      case kinds::LineNumbers::Designations:
        if (!m_ws.cells(row, 4).text().value_or(QString()).isEmpty()) c.setValue(m_next++);
        break;
    }
  }

 private:
  xl::Worksheet m_ws;
  kinds::LineNumbers m_numbers;
  qint32 m_next = 1;
};

}  // namespace

qint32 clsOstrim::FormingA3(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet, qint32 sod,
                            const FormingOptions& options, bool& bDisableEvents,
                            platform::ui::StatusPanel* sbPanel) {
  if (!oWorksheet) throw platform::Error(u"Нет листа для формирования"_s, 91);
  const kinds::DocumentKind* kind = kinds::KindOfEntry(sod);
  if (!kind || kind->former != kinds::Former::A3)
    throw platform::Error(u"Лист этого вида не формируется в формате А3"_s, 5);
  const kinds::A3Layout& layout = kind->a3;
  const QString& sFontName = options.fontName;
  const bool bAccoFields = options.accountFields;
  const qint16 iSepaHead = options.sepaHead;

  // The caller's events-off flag is lowered however forming ends; the change-registration sheet
  // and the title page the A4 builders lay show Russian captions meanwhile, as the register does.
  const formed::LowerOnExit eventsOff{bDisableEvents};
  m_russianCaptions = true;
  const formed::LowerOnExit russianOnly{m_russianCaptions};

  const QString prefix = sbPanel ? sbPanel->text() + u"  "_s : QString();
  const qint32 wInt = InnerLineWeight(options.linesIntWeight);
  const qint32 wExt = OuterLineWeight(options.linesExtWeight);
  m_currentSheet = oWorksheet;
  const xl::Worksheet ws = *oWorksheet;
  AttribsRefFromSPIS(oAD, oWorksheet);
  const bool bTitle = !oAD.TitYes().isEmpty();
  bDisableEvents = true;

  // The row numbers an earlier forming left in rows without content are none (a register
  // disbanded before they were cleared there); the totals and section sheet numbers are written on
  // the data-entry layout.
  const TitleAndNumbers chosen = ChosenBy(layout, oAD.aTdoc());
  if (chosen.numbers != kinds::LineNumbers::None) RowNumbersAloneCleared(ws, 1, kind->geometry.firstRow);
  if (layout.totals) {
    VP_Summing(std::nullopt);
    VP_SectPageNumbers(kind->geometry);
  }
  ws.activate();
  ws.view().setDisplayZeros(false);
  // Read before the sheet changes, said once its sheets are laid.
  const std::optional<ContentAfterGap> gap = FindContentAfterGap(ws, kind->geometry);
  Yield();

  // Side columns.
  const xl::Range side =
      formed::SideColumns(ws, sFontName, FontSizeByFontName(sFontName, 10, 10, 12, 12, 0), bAccoFields);
  side.font().setBold(false);
  side.font().setUnderline(xl::XlUnderlineStyle::None);

  // The kind's columns.
  for (const char16_t* cols : layout.spread.inserts) ws.columns(QString::fromUtf16(cols)).insert();
  Yield();
  ColumnWidthAtoZ(a3size::kZoom);
  ColumnWidthAAtoAT();

  // First sheet.
  PanelText(sbPanel, prefix + u"Лист "_s + QString::number(1));
  PageA3First(oAD, chosen.title, bAccoFields, sFontName, options.logo9Path, options.logo27Path, false);
  for (const char16_t* cells : layout.headingMerges) ws.range(QString::fromUtf16(cells)).merge();
  Yield();
  LineCounter counter(ws, chosen.numbers);
  const auto tableRow = [&](int row, int ordinal) {
    counter.Number(row, ordinal);
    MergeGroupsInRows(ws, layout.spread.merges, row, row);
    Yield();
  };
  for (int r = 3; r <= 24; ++r) tableRow(r, r - 2);

  if (bAccoFields) {
    AllLines(ws.range(u"A1:B13"_s), wExt);
    AllLines(ws.range(u"A16:B35"_s), wExt);
  }
  AllLines(ws.range(u"C1:AT35"_s), wExt);
  Yield();
  NoLine(ws.range(u"AB25:AG27"_s), xl::XlBordersIndex::EdgeLeft);
  NoLine(ws.range(u"AB25:AG27"_s), xl::XlBordersIndex::InsideHorizontal);
  NoLine(ws.range(u"AH25:AT25"_s), xl::XlBordersIndex::EdgeLeft);
  NoLine(ws.range(u"AH25:AT25"_s), xl::XlBordersIndex::InsideVertical);
  if (!options.customFields) {
    NoLine(ws.range(u"AB26:AT27"_s), xl::XlBordersIndex::InsideHorizontal);
    NoLine(ws.range(u"AB26:AT27"_s), xl::XlBordersIndex::InsideVertical);
  }
  ws.range(u"AH26:AT27"_s).font().setColor(options.customFields ? 0 : 0xFFFFFF);
  NoLine(ws.range(u"AH35:AM35"_s), xl::XlBordersIndex::EdgeTop);
  Yield();
  InnerHorizontal(ws.range(u"C3:AT24"_s), wInt);
  if (iSepaHead == 1) BorderTopDouble(ws.range(u"C3:AT3"_s));
  InnerHorizontal(ws.range(u"AB28:AG29"_s), wInt);
  InnerHorizontal(ws.range(u"AB31:AG35"_s), wInt);
  // The row above the title block takes what the first sheet lacks of the frame's height.
  a3size::FitPage(ws, 1, 36, 25);
  Yield();

  // Further sheets, while anything follows the last sheet laid: content after a long run of
  // empty rows gets its sheets too, so nothing lies under the change-registration sheet or the
  // title page. r is the last row of the latest sheet.
  int r = 36;
  qint32 nPages = 1;
  bool bLR = false;
  while (ShowsTextBelow(ws, r)) {
    ++nPages;
    PanelText(sbPanel, prefix + u"Лист "_s + QString::number(nPages));
    // Decided on every pass, the last one counts: one content sheet never gets it.
    if (options.addLR) bLR = nPages > options.lrSheets || (nPages == options.lrSheets && bTitle);
    const xl::Range block = ws.rows(RowsA1(r, r + 35));
    PageA3Next(block, oAD, sFontName, nPages - 1);
    const auto at = [&](const QString& a1) { return block.range(a1); };
    for (int j = 4; j <= 31; ++j) tableRow(r + j - 1, j - 3);
    if (bAccoFields) AllLines(at(u"A18:B35"_s), wExt);
    AllLines(at(u"C3:AT35"_s), wExt);
    InnerHorizontal(at(u"C4:AT31"_s), wInt);
    if (iSepaHead == 1) BorderTopDouble(at(u"C4:AT4"_s));
    InnerHorizontal(at(u"AB32:AG33"_s), wInt);
    ws.range(u"AH36:AT36"_s).copy(at(u"AH36:AT36"_s));
    // The second heading row takes what the sheet lacks of the frame's height.
    a3size::FitPage(ws, r + 1, r + 35, r + 2);
    r += 35;
  }

  SayContentAfterGap(gap, nPages);

  // Change-registration sheet and title page.
  if (bLR) {
    PanelText(sbPanel, prefix + u" ЛР"_s);
    ++nPages;
    FormingLR(ws.rows(RowsA1(r, r + 35)), &oAD, nPages - 1, 36, wExt, wInt, bAccoFields, sFontName,
              options.linedLR, iSepaHead, u"AQ32"_s);
    a3size::FitPage(ws, r + 1, r + 35, r + 1);
    Yield();
    r += 35;
  }
  if (bTitle) {
    PanelText(sbPanel, prefix + u" Титульный лист"_s);
    ++nPages;
    FormingTitlePage(ws.rows(RowsA1(r, r + 35)), &oAD, 1, 36, wExt, bAccoFields, true, sFontName);
    // The free row above the year.
    a3size::FitPage(ws, r + 1, r + 35, r + 29);
  }

  // Sheet number and count. Without a list row the number is the attribute's own text, literally,
  // and a document that has no number at all starts at 1, so that the count stays right.
  const xl::Range number = ws.range(u"AQ32:AR32"_s);
  const QString page = RefOrText(&oAD, Attribute::Page);
  PageNumberSet(number, sFontName, page.isEmpty() ? u"1"_s : page, QString(), 1, std::nullopt);
  PageNumberSet(ws.range(u"AS32:AT32"_s), sFontName, QString(), u"AQ32"_s, nPages, number);
  ZerosShowNothing(ws, kLastColumn, 2);
  ws.rows(3).show();
  Yield();

  if (options.forPrint) {
    // A break in front of the rows 35i + 2, i = 1 to nPages; none for one page.
    std::vector<qint32> breakRows;
    for (qint32 i = 1; nPages > 1 && i <= nPages; ++i) breakRows.push_back(35 * i + 2);
    PrintSetupPages(
        ws, u"FormingA3"_s, u"$A:$AT"_s, xl::XlPaperSize::A3,
        [](const xl::PageSetup& setup) {
          a4size::SetPageSetup(setup);
          setup.setOrientation(xl::XlPageOrientation::Landscape);
        },
        a3size::kZoom, breakRows, bTitle ? r + 35 : r, prefix, sbPanel);
  }

  SplitRowAndFreezPanes(ws, 75, 2);
  return nPages;
}
