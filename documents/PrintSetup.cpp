// The print setup of a formed document: print area, margins, paper, orientation, quality, zoom,
// view and the manual row breaks before the first row of every further sheet (rows 35i + 2, on
// A4 and A3 sheets alike). Every step is tried: a failure of one is shown once at the end, under
// the former's name, and forming goes on; a print quality of 1200 that is refused and answered
// by 600, and a break item that the sheet does not have, are no failures. A failing print area
// or paper skips the rest of the setup and the breaks.

#include "documents/A3TrueSize.h"
#include "documents/A4TrueSize.h"
#include "documents/FormedSheets.h"
#include "documents/Ostrim.h"
#include "frame/Messages.h"

using namespace Qt::StringLiterals;

namespace {

// What differs between the formats: the printed columns, paper and orientation, the margins and
// zoom that give the frames their true size and place, and the name the failures are shown under.
struct PrintFormat {
  QString area;
  int paper;
  xl::XlPageOrientation orientation;
  void (*margins)(const xl::PageSetup& setup);
  int zoom;
  QString label;
};

void PrintSetup(const clsOstrim& ostrim, const xl::Worksheet& ws, qint32 n, const QString& prefix,
                platform::ui::StatusPanel* sbPanel, const PrintFormat& format) {
  ostrim.PanelText(sbPanel, prefix + u"Область печати "_s);
  formed::FormatsBelowSheetsCleared(ws);
  const QString label = format.label + u":\r\n"_s;
  QStringList failures;
  try {
    const xl::PageSetup setup = ws.pageSetup();
    setup.setPrintArea(format.area);
    format.margins(setup);
    setup.setOrientation(format.orientation);
    setup.setPaperSize(format.paper);
  } catch (const std::exception& e) {
    // The rest of the print setup and the page breaks are skipped; the closing steps run.
    Commun::ShowMessage(label + QString::fromUtf8(e.what()));
    return;
  }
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
    setup.setZoom(format.zoom);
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
  // first, then each sheet's break is set where the engine lists its i-th break.
  const xl::PageBreaks breaks = ws.hPageBreaks();
  try {
    for (int i = breaks.count(); i >= 1; --i) {
      const xl::PageBreak b = breaks.item(i);
      if (b.type() == xl::XlPageBreak::Manual) b.deleteBreak();
    }
  } catch (const std::exception& e) {
    failures << QString::fromUtf8(e.what());
  }
  if (n == 1) {
    try {
      breaks.item(1).dragOff(xl::XlDirection::Down, 1);
    } catch (...) {
      // No break to drag off: the sheet prints on one page already.
    }
    formed::Yield();
  } else {
    for (qint32 i = 1; i <= n; ++i) {
      ostrim.PanelText(sbPanel, prefix + u"Область печати "_s + u"Лист "_s + QString::number(i));
      try {
        breaks.item(i).setLocation(ws.range(u"A"_s + QString::number(35 * i + 2)));
      } catch (...) {
        // A break the engine does not list (after the last printed row) is not needed.
      }
      formed::Yield();
    }
  }
  if (!failures.isEmpty()) Commun::ShowMessage(label + failures.join(u"\r\n"_s));
}

}  // namespace

void clsOstrim::PrintSetupA4(const xl::Worksheet& ws, qint32 n, const QString& prefix,
                             platform::ui::StatusPanel* sbPanel) {
  PrintSetup(*this, ws, n, prefix, sbPanel,
             {u"$A:$Z"_s, static_cast<int>(xl::XlPaperSize::A4), xl::XlPageOrientation::Portrait,
              a4size::SetPageSetup, a4size::kZoom, u"FormingA4"_s});
}

void clsOstrim::PrintSetupA3(const xl::Worksheet& ws, qint32 n, const QString& prefix,
                             platform::ui::StatusPanel* sbPanel) {
  PrintSetup(*this, ws, n, prefix, sbPanel,
             {u"$A:$AT"_s, static_cast<int>(xl::XlPaperSize::A3), xl::XlPageOrientation::Landscape,
              a3size::SetPageSetup, a3size::kZoom, u"FormingA3"_s});
}
