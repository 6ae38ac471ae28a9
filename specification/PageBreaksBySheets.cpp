// Page breaks by the stamped sheets of a formed document in page-break preview, and the sizes
// text of its sheets.

#include <QStringList>

#include <optional>
#include <vector>

#include "platform/core/Error.h"
#include "platform/spreadsheet/CellValues.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Window.h"
#include "specification/PdfExport.h"

namespace CommunOstrimAndMcad {

namespace {

const QString kStampLabel = QStringLiteral("Копировал");
const QString kSheetCaption = QStringLiteral("Лист");

struct Stamp {
  int row = 0;
  int column = 0;
};

bool InPageBreakPreview(const xl::Worksheet& ws) {
  return ws.view().view() == xl::XlWindowView::PageBreakPreview;
}

// The cells whose whole value is the stamp label (ignoring case) in the order the spreadsheet's
// search meets them: by rows, from the cell after A1 on, A1 itself last.
std::vector<Stamp> StampsInSearchOrder(const xl::Worksheet& ws) {
  std::vector<Stamp> stamps;
  const xl::Range used = ws.usedRange();
  std::optional<Stamp> atA1;
  const xl::CellValues values = used.cellValues();
  for (const xl::CellValues::Entry& e : values.entries()) {
    if (!e.value.isText() || e.value.text().compare(kStampLabel, Qt::CaseInsensitive) != 0) continue;
    const Stamp s{used.row() + e.row - 1, used.column() + e.column - 1};
    if (s.row == 1 && s.column == 1)
      atA1 = s;
    else
      stamps.push_back(s);
  }
  if (atA1) stamps.push_back(*atA1);
  return stamps;
}

void AddPaper(QString& sText, const QString& paper) {
  if (!sText.contains(paper)) sText += (sText.isEmpty() ? QString() : QStringLiteral(", ")) + paper;
}

// Whether rows `from` to `to` hold the caption "Лист" of a sheet's stamp in columns V to Z: every
// sheet of a formed document but a title page has one.
bool HoldsSheetCaption(const xl::Worksheet& ws, qint32 from, qint32 to) {
  if (to < from) return false;
  const xl::CellValues values = ws.range(ws.cells(from, 22), ws.cells(to, 26)).cellValues();
  for (const xl::CellValues::Entry& e : values.entries())
    if (e.value.isText() && e.value.text() == kSheetCaption) return true;
  return false;
}

// The first horizontal break below row `start`, the `laid` manual breaks all standing above it:
// an automatic one, where the rows from the last of them fill a page.
std::optional<xl::PageBreak> BreakAfter(const xl::Worksheet& ws, int laid, qint32 start) {
  try {
    const xl::PageBreak b = ws.hPageBreaks().item(laid + 1);
    if (b.type() == xl::XlPageBreak::Automatic && b.position() > start) return b;
  } catch (const platform::Error&) {
    // No break below the ones laid: the rest fits on a page.
  }
  return std::nullopt;
}

}  // namespace

qint32 StampedSheets(const xl::Worksheet& oWorksheet, qint32& r, qint32& d, QString& sText) {
  r = 0;
  d = 0;
  sText.clear();
  if (!InPageBreakPreview(oWorksheet)) return 0;
  const std::vector<Stamp> stamps = StampsInSearchOrder(oWorksheet);
  if (stamps.empty()) return 0;

  const Stamp& first = stamps.front();
  AddPaper(sText, first.column == 30 ? QStringLiteral("A3") : QStringLiteral("A4"));
  r = first.row;
  // The search goes on after each stamp found and comes back to the first one from the top; it
  // counts every stamp it meets until it is back on the row of the first. The first stamp met
  // again is counted, but its paper is the one taken above.
  qint32 n = 1;
  const auto paperOf = [](const Stamp& s) {
    return s.column > 33 ? QStringLiteral("A3") : QStringLiteral("A4");
  };
  size_t at = 1 % stamps.size();
  if (at != 0) AddPaper(sText, paperOf(stamps[at]));
  d = stamps[at].row - r;
  while (stamps[at].row > r) {
    at = (at + 1) % stamps.size();
    ++n;
    if (at != 0) AddPaper(sText, paperOf(stamps[at]));
  }
  sText = u'[' + sText + u']';
  return n;
}

void PageBreaksBySheets(const xl::Worksheet& oWorksheet, QString& sText) {
  if (!InPageBreakPreview(oWorksheet)) return;
  qint32 r = 0, d = 0;
  const qint32 n = StampedSheets(oWorksheet, r, d, sText);
  try {
    if (n == 1) {
      oWorksheet.hPageBreaks().item(1).dragOff(xl::XlDirection::Down, 1);
    } else {
      // Each sheet ends under its own stamp. Sheets are not all of one height once the user has
      // edited the formed sheet (a row of a stamp deleted, rows inserted into a table): a break
      // counted from the height of the first two would cut a later sheet off its stamp's last row
      // and print that row as a page of its own. The breaks are laid anew from the top, so that
      // below the last one laid the paginator shows where the rows fill a page.
      const std::vector<Stamp> stamps = StampsInSearchOrder(oWorksheet);
      for (const xl::PageBreak& b : oWorksheet.hPageBreaks().all())
        if (b.type() == xl::XlPageBreak::Manual) b.deleteBreak();
      int laid = 0;
      qint32 start = 1;
      const auto lay = [&](qint32 row) {
        oWorksheet.hPageBreaks().add(oWorksheet.cells(row, 1));
        ++laid;
        start = row;
      };
      for (qint32 i = 1; i <= n; ++i) {
        const qint32 end = stamps.at(i - 1).row;
        // A sheet whose row under the frame the user deleted took its stamp with it: its rows
        // and the next sheet's are counted as one sheet. When the page filled from the start
        // holds a sheet's stamp and the rows after it hold another, they are two sheets, and
        // the break stays where the page fills; printing them as one page would squash both.
        while (const auto next = BreakAfter(oWorksheet, laid, start)) {
          const qint32 at = next->position();
          if (at > end || !HoldsSheetCaption(oWorksheet, start, at - 1) ||
              !HoldsSheetCaption(oWorksheet, at, end))
            break;
          lay(at);
        }
        if (i < n && end + 1 > start) lay(end + 1);
      }
      // A break left inside the last sheet stands where the sheet, rows taller than forming laid
      // it, outgrows its paper, and goes as dragging it off the page does, the sheet printed a
      // little smaller.
      if (const auto last = BreakAfter(oWorksheet, laid, start)) last->dragOff(xl::XlDirection::Down, 1);
    }
    // The manual vertical breaks go; the automatic ones stay for the paginator to place.
    for (int i = oWorksheet.vPageBreaks().count(); i >= 1; --i) {
      const xl::PageBreak b = oWorksheet.vPageBreaks().item(i);
      if (b.type() == xl::XlPageBreak::Manual) b.deleteBreak();
    }
    if (oWorksheet.pageSetup().pagesCount() == 2 * n)
      oWorksheet.vPageBreaks().item(1).dragOff(xl::XlDirection::ToRight, 1);
  } catch (...) {
    // A break that cannot be moved or deleted leaves the pages as they are; the export goes on.
  }
}

}  // namespace CommunOstrimAndMcad
