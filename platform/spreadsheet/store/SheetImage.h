#pragma once
// What a sheet holds, taken as a value to compare with what it holds later: its cells with
// their contents, formats and character fonts, its row and column records, its parts, and what
// of the rest of the workbook an edit of it can rewrite (the formulas of other sheets that
// refer to it, the defined names). Work that wipes and draws again what a sheet shows (page
// marks) ends where it began when the two images are equal.
//
// Cells compare by what they hold and the format they show: an empty cell showing what its row
// or column shows counts as no cell, and a row record that says nothing as no record. Formulas compare as the
// same parsed tree: one rewritten with an equal text compares unequal, which can only make a change count
// that was none.
//
// With an overlay (what a redraw lays over the sheet for the eye), the image is of the sheet
// without it: the overlay's cells as empty ones, its lines as none, an empty cell's font colour
// and shrinking to fit (which show nothing) as its row's or column's, and the format of an empty
// row below the last cell as none when it has no fill and no lines. Two images compare only when
// they are of the same workbook (their formats are that workbook's).

#include <QString>

#include <optional>
#include <vector>

#include "platform/spreadsheet/SheetRedraw.h"
#include "platform/spreadsheet/store/SheetStore.h"

namespace xl::store {

class SheetImage {
 public:
  explicit SheetImage(const SheetStore& sheet, const Overlay& overlay = {});
  bool operator==(const SheetImage& other) const;

 private:
  struct CellImage {
    CellPos pos;
    CellKind kind;
    StyleId style;  // the format it shows
    int judged;     // the format judged in its place (m_judged), or -1: `style`'s
    Value value;    // a constant, or the value a file-only formula shows
    formula::Formula formula;
    QString rawText;  // the text of a formula the engine cannot read
    Runs runs;
  };
  const CellFormat& format(const CellImage& cell) const {
    return cell.judged >= 0 ? m_judged[cell.judged] : m_styles->get(cell.style);
  }
  bool sameCell(const CellImage& mine, const SheetImage& other, const CellImage& theirs) const;
  struct RowImage {
    int row;
    double height;
    std::optional<StyleId> style;
    bool hidden;
    bool operator==(const RowImage&) const = default;
  };
  struct FormulaImage {
    quint64 key;
    formula::Formula formula;
    bool operator==(const FormulaImage& other) const {
      return key == other.key && formula.isSameAs(other.formula);
    }
  };

  const StylePool* m_styles;
  std::vector<CellFormat> m_judged;
  std::vector<CellImage> m_cells;
  std::vector<RowImage> m_rows;
  SheetGrid::ColumnRecords m_columns;
  double m_standardWidth;
  std::optional<double> m_defaultRowHeight;
  std::vector<RangeRect> m_merges;
  std::vector<Hyperlink> m_links;
  std::vector<Picture> m_pictures;
  PageSetupData m_pageSetup;
  ManualBreaks m_breaks;
  std::vector<FormulaImage> m_referring;  // of other sheets, by formula key
  std::vector<formula::Formula> m_names;
};

}  // namespace xl::store
