// FormingSPB: the data-entry worksheet of a group specification (variant B) rewritten in place
// into A4 landscape sheets. The steps, in this order: the executions beyond the tenth moved below
// the table ten at a time (FormingSPBExecutions.cpp), and on request the page-boundary marks
// redrawn over the moved blocks; the column grid, side fields and heading rows
// (FormingSPBFrame.cpp); the first sheet's title block (FormingSPBFirst.cpp); further sheets
// while anything follows the last one (FormingSPBNext.cpp), each laid after the last row of the
// sheet before it, a sheet that starts an execution group taking the group's numbers into its
// heading; the executions note on the first sheet; the change-registration sheet after the last
// sheet when it is due (FormingLRSPB.cpp); the first sheet's number and count; rolled-metal
// entries; the formats that keep empty stamp formulas blank in every program; the print setup
// and the frozen heading.
//
// Geometry: sheet 1 is rows 1 to 27, sheet n (n >= 2) rows 26(n - 2) + 28 to 26(n - 2) + 53, and
// a manual break stands in front of the first row of every page after the first.

#include "attributes/clsAttDoc.h"
#include "documents/A4TurnedSize.h"
#include "documents/FormedSheets.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Window.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

using formed::Yield;

// The last row of the first sheet, and the rows of every further sheet.
constexpr qint32 kFirstSheetEnd = 27;
constexpr qint32 kSheetRows = 26;
// The rows of the change-registration sheet.
constexpr qint32 kLRRows = 39;

}  // namespace

std::optional<qint32> clsOstrim::FormingSPB(clsAttDoc* oAD, const xl::Worksheet& oWorksheet,
                                            const FormingOptions& options, bool& bDisableEvents,
                                            platform::ui::StatusPanel* sbPanel) {
  // The caller's events-off flag is lowered however forming ends.
  const formed::LowerOnExit eventsOff{bDisableEvents};

  return Commun::Guard(
      u"FormingSPB"_s, std::optional<qint32>(),
      [&]() -> std::optional<qint32> {
        const QString prefix = sbPanel ? sbPanel->text() + u"  "_s : QString();
        const qint32 wInt = InnerLineWeight(options.linesIntWeight);
        const qint32 wExt = OuterLineWeight(options.linesExtWeight);
        const QString& sFontName = options.fontName;

        m_currentSheet = oWorksheet;
        const xl::Worksheet ws = oWorksheet;
        if (oAD) {
          std::optional<xl::Worksheet> sheet = ws;
          AttribsRefFromSPIS(*oAD, sheet);
        }
        // A reference formula whose list cell is empty shows nothing.
        ws.view().setDisplayZeros(false);

        // Further executions, on the data-entry sheet before anything else changes; the marks
        // redrawn over the moved blocks carry a record a sheet end would split.
        if (MoveFurtherExecutions(ws) && options.pageSplitterUpdate) {
          qint32 pages = 0, state = 0, cSpis = 0;
          PageSpliterUpdate(ws, true, pages, state, options.typesDocsMad);
          PageSpliterDelete(ws, cSpis, 0);
        }
        // Read before the layout changes, said once the sheets are laid.
        const std::optional<ContentAfterGap> gap =
            FindContentAfterGap(ws, kinds::KindOfEntry(DocumentState::SPB_EDIT)->geometry);
        bDisableEvents = true;

        PageSPBFrame(oAD, options, prefix, sbPanel);
        PageSPBFirst(oAD, options, wExt, wInt);
        Yield();

        // Further sheets while anything follows the last row of the latest sheet.
        ws.activate();
        qint32 last = kFirstSheetEnd;
        qint32 nPages = 1;
        bool bAddLRSheet = false;
        // The heading a further sheet copies: the first sheet's, from the first execution group on
        // that of the group's first sheet.
        qint32 headingRow = 3;
        QString sRefText;  // the executions note
        qint32 nGroupPage = 0;
        while (ShowsTextBelow(ws, last)) {
          ws.view().setScrollRow(last + 1);
          ++nPages;
          PanelText(sbPanel, prefix + u"Лист "_s + QString::number(nPages));
          PageSPBNext(last, nPages, headingRow, oAD, options, wExt, wInt);
          if (ExecutionGroupHeading(last, nPages, sRefText, nGroupPage)) headingRow = last + 3;
          // Decided on every sheet, the last one counts: one sheet never gets it.
          if (options.addLR) bAddLRSheet = nPages > options.lrSheets;
          last += kSheetRows;
          Yield();
        }

        SayContentAfterGap(gap, nPages);

        if (!sRefText.isEmpty()) {
          FormingSPB_AddPageNumber(sRefText, nPages, nGroupPage);
          const xl::Range note = ws.range(u"A13:I26"_s);
          note.cells(1, 1).setValueLiteral(sRefText);
          note.setVerticalAlignment(xl::XlVAlign::Center);
        }

        if (bAddLRSheet) FormingLRSPB(last, oAD, nPages, options, wExt, wInt);

        // Sheet number and count of the first sheet; the change-registration sheet's column A
        // moved them one column right.
        const xl::Range number = ws.range(bAddLRSheet ? u"AC23:AD23"_s : u"AB23:AC23"_s);
        if (oAD) {
          // Without a list row the number is the attribute's own text, literally; a document that
          // has no number at all starts at 1, so that the count stays right.
          const QString page = RefOrText(oAD, Attribute::Page);
          PageNumberSet(number, sFontName, page.isEmpty() ? u"1"_s : page, QString(), 1, std::nullopt);
        } else {
          // No record, no number: the cell is laid and stays empty.
          number.merge();
          number.font().setSize(FontSizeByFontName(sFontName, 12, 11, 14, 11, 0));
          number.setNumberFormat(u"General"_s);
          number.setVerticalAlignment(xl::XlVAlign::Center);
        }
        const qint32 count = nPages + (bAddLRSheet ? 1 : 0);
        PageNumberSet(ws.range(bAddLRSheet ? u"AE23:AF23"_s : u"AD23:AE23"_s), sFontName, QString(),
                      bAddLRSheet ? u"AC23"_s : u"AB23"_s, count, number);

        ws.range(u"A5"_s).show();
        FormingRolledMetal(ws);
        ZerosShowNothing(ws, bAddLRSheet ? 32 : 31, 0);
        Yield();

        if (options.forPrint) {
          // A break in front of every page after the first: the further sheets and the
          // change-registration sheet.
          std::vector<qint32> breakRows;
          for (qint32 i = 1; i <= nPages; ++i) breakRows.push_back((i - 1) * kSheetRows + kFirstSheetEnd + 1);
          PrintSetupPages(
              ws, u"FormingSPB"_s, bAddLRSheet ? u"$A:$AF"_s : u"$A:$AE"_s, xl::XlPaperSize::A4,
              [&](const xl::PageSetup& setup) { a4turned::SetPageSetup(setup, bAddLRSheet); },
              a4turned::kZoom, breakRows, bAddLRSheet ? last + kLRRows : last, prefix, sbPanel);
        }
        SplitRowAndFreezPanes(ws, 100, 4);
        return count;
      },
      Commun::ErrSep::TwoCrLf);
}
