// Content rows of a data-entry worksheet: every content row is 26 pt high; a row of any other
// height (a page head, a stamp, a title-block row of a formed document) is a layout row.

#include <cmath>

#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

namespace {

constexpr float kHeightTolerance = 0.4f;

bool IsContentHeight(double h) { return h > 0 && std::abs(h - clsOstrim::kContentRowHeight) <= kHeightTolerance; }

}  // namespace

void clsOstrim::RowInsert(const xl::Worksheet& oWorksheet, qint32 r, const QString& sFontName,
                          const std::optional<xl::Range>& oRng) {
  const auto target = [&] { return oRng ? oRng->rows(r) : oWorksheet.rows(r); };
  QString font = sFontName;
  if (font.isEmpty()) font = target().font().name();
  target().insert();
  // The range follows its cells; row r counted from its first row is the new, empty row.
  const xl::Range row = target();
  row.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
  row.setHorizontalAlignment(xl::XlHAlign::Left);
  row.setOrientation(0);
  row.setRowHeight(clsOstrim::kContentRowHeight);
  row.setVerticalAlignment(VerticAlignByUser());
  row.setWrapText(false);
  const xl::Font f = row.font();
  f.setBold(false);
  f.setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
  if (!font.isEmpty()) f.setName(font);
  f.setSize(FontSizeByFontName(font, 12, 14, 16, 14, 0));
  f.setUnderline(xl::XlUnderlineStyle::None);
}

void clsOstrim::DeleteRowsNot26(qint32 nFirstRow) {
  Commun::GuardWith(
      [](const QString& description) { Commun::ShowMessage(u"DeleteRowsNot26\r\n\r\n"_s + description); },
      false,
      [&] {
        if (!m_currentSheet) return false;
        const xl::Worksheet ws = *m_currentSheet;
        qint32 bottom = ws.usedRange().rowsCount();
        bottom = std::max(bottom, ws.lastCell().row());
        qint32 i = bottom;
        while (i >= nFirstRow) {
          if (IsContentHeight(ws.rows(i).rowHeight()) || ws.rows(i).rowHeight() <= 0) {
            --i;
            continue;
          }
          // Row i is the lowest row of a run of layout rows (hidden rows inside it belong to it).
          qint32 top = i;
          while (top - 1 >= nFirstRow && !IsContentHeight(ws.rows(top - 1).rowHeight())) --top;
          ws.rows(QString::number(top) + u":"_s + QString::number(i))
              .deleteCells(xl::XlDeleteShiftDirection::ShiftUp);
          i = top - 1;
        }
        return true;
      });
}
