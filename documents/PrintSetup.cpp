// The print setup every former makes at its end: the rows below the last sheet without formats,
// the print area, the page setup of the form's true size, the paper, quality, zoom, the page-break
// view, and a manual row break in front of every page after the first.

#include "documents/FormedSheets.h"
#include "documents/Ostrim.h"
#include "frame/Messages.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Window.h"

using namespace Qt::StringLiterals;

namespace {

using formed::Yield;

// Rows below the last sheet show nothing, yet formats left in them (the data-entry rows' own
// formats, the formats a page builder pushed down with its stamp rows) would carry a print area
// of whole columns on into empty pages. Their formats go; a value or formula there would have
// been laid.
void FormatsBelowSheetsCleared(const xl::Worksheet& ws, qint32 lastLaidRow) {
  const xl::Range used = ws.usedRange();
  const qint32 last = used.row() + used.rowsCount() - 1;
  if (lastLaidRow < last)
    ws.rows(QString::number(lastLaidRow + 1) + u':' + QString::number(last)).clearFormats();
}

}  // namespace

void clsOstrim::PrintSetupPages(const xl::Worksheet& ws, const QString& sLabel, const QString& sPrintArea,
                                xl::XlPaperSize nPaper,
                                const std::function<void(const xl::PageSetup&)>& pageLayout, int nZoom,
                                const std::vector<qint32>& breakRows, qint32 lastLaidRow,
                                const QString& prefix, platform::ui::StatusPanel* sbPanel) {
  PanelText(sbPanel, prefix + u"Область печати "_s);
  FormatsBelowSheetsCleared(ws, lastLaidRow);
  try {
    const xl::PageSetup setup = ws.pageSetup();
    setup.setPrintArea(sPrintArea);
    pageLayout(setup);
    setup.setPaperSize(static_cast<int>(nPaper));
  } catch (const std::exception& e) {
    // The rest of the print setup and the page breaks are skipped; the closing steps run.
    Commun::ShowMessage(sLabel + u":\r\n"_s + QString::fromUtf8(e.what()));
    return;
  }
  QStringList failures;
  const xl::PageSetup setup = ws.pageSetup();
  try {
    setup.setPrintQuality(1200);
  } catch (...) {
    try {
      setup.setPrintQuality(600);
    } catch (const std::exception& e) {
      failures << QString::fromUtf8(e.what());
    }
  }
  try {
    setup.setZoom(nZoom);
  } catch (const std::exception& e) {
    failures << QString::fromUtf8(e.what());
  }
  try {
    ws.view().setDisplayGridlines(false);
    ws.view().setView(xl::XlWindowView::PageBreakPreview);
  } catch (const std::exception& e) {
    failures << QString::fromUtf8(e.what());
  }

  // The manual row breaks become exactly those of the sheets: breaks left from earlier work go
  // first, then each sheet's break is set where the engine lists its i-th break. The breaks left
  // are listed once and deleted from the last: on one printed area a manual break deleted
  // changes none of the breaks before it, so the list stays true for the rest of the walk.
  const xl::PageBreaks breaks = ws.hPageBreaks();
  try {
    const std::vector<xl::PageBreak> left = breaks.all();
    for (auto b = left.rbegin(); b != left.rend(); ++b)
      if (b->type() == xl::XlPageBreak::Manual) b->deleteBreak();
  } catch (const std::exception& e) {
    failures << QString::fromUtf8(e.what());
  }
  if (breakRows.empty()) {
    try {
      breaks.item(1).dragOff(xl::XlDirection::Down, 1);
    } catch (...) {
      // No break to drag off: the sheet prints on one page already.
    }
    Yield();
  }
  for (size_t i = 0; i < breakRows.size(); ++i) {
    PanelText(sbPanel, prefix + u"Область печати "_s + u"Лист "_s + QString::number(i + 1));
    try {
      breaks.item(int(i) + 1).setLocation(ws.range(u"A"_s + QString::number(breakRows[i])));
    } catch (...) {
      // A break the engine does not list (after the last printed row) is not needed.
    }
    Yield();
  }
  if (!failures.isEmpty()) Commun::ShowMessage(sLabel + u":\r\n"_s + failures.join(u"\r\n"_s));
}
