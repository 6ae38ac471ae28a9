#pragma once
// What a redraw (SheetRedraw.h) changes of a workbook, kept as the store changes it, and whether
// that shows. Before the store changes a record it keeps it here, once: a row's record (its cells
// with their contents, formats and character fonts, its height), a sheet's column records (with
// its format and standard sizes), a part of a sheet, the names. When the redraw ends, each kept
// record is compared with what stands in its place then, as the sheet shows it: the judgement
// costs what the redraw changed, never a copy of a sheet.
//
// Rows deleted are judged in place: before whole rows go, every row from the first of them down
// is kept, so each place compares what it showed before with what moved into it. A change the
// record cannot judge (rows inserted, columns inserted or deleted, a formula or a name rewritten
// by a structural edit, sheets added, deleted, moved or renamed, the standard font) is a change,
// and nothing more is kept.
//
// What the redraw lays over a sheet only for the eye (its Overlay) is left out on both sides:
// cells the overlay wrote judge as empty ones, lines it drew as none, and an empty cell or an
// empty row below the sheet's last cell as the overlay says it shows. A row's height compares as
// shown: a height of its own equal to the sheet's default is the default. Cells compare by what
// they hold and the format they show; an empty cell that shows what its row or column shows is
// no cell; a font colour compares as the colour it shows. Formulas compare as the same parsed tree.

#include <QString>

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/SheetRedraw.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::store {

class RedrawRecord {
 public:
  explicit RedrawRecord(WorkbookStore& book);
  ~RedrawRecord();
  RedrawRecord(const RedrawRecord&) = delete;
  RedrawRecord& operator=(const RedrawRecord&) = delete;

  // What the redraw lays over a sheet (the first one given for a sheet holds).
  void overlay(SheetId sheet, const Overlay& overlay);

  // What the store calls before it changes something (UndoStack forwards them).
  void keepRows(const SheetStore& sheet, int first, int last);
  void keepColumns(const SheetStore& sheet);
  void keepPart(const SheetStore& sheet, SheetPart part);
  void keepNames();
  // Whole rows or columns are about to be inserted or deleted.
  void beforeStructuralEdit(const SheetStore& sheet, const formula::StructuralEdit& edit);
  // A change the record cannot judge is made.
  void cannotJudge() { m_unjudged = true; }

  // Whether what the redraw changed shows.
  bool changed() const;

 private:
  struct KeptCell {
    int col;
    CellKind kind;
    bool hasStyle;
    StyleId style;
    Value value;  // a constant, or the value a file-only formula shows
    formula::Formula formula;
    QString rawText;  // the text of a formula the engine cannot read
    Runs runs;
  };
  struct KeptRow {
    double height;
    bool hidden;
    bool hasStyle;
    StyleId style;
    std::vector<KeptCell> cells;  // by column; cells that hold and show nothing of their own left out
  };
  struct KeptColumns {
    SheetGrid::ColumnRecords records;
    double standardWidth;
    std::optional<double> defaultRowHeight;
  };
  struct KeptSheet {
    std::map<int, std::optional<KeptRow>> rows;  // none: the row had no record
    std::vector<std::pair<int, int>> absent;     // spans past the last record, in order
    std::optional<KeptColumns> columns;
    std::optional<std::vector<RangeRect>> merges;
    std::optional<std::vector<Hyperlink>> links;
    std::optional<std::vector<Picture>> pictures;
    std::optional<PageSetupData> pageSetup;
    std::optional<ManualBreaks> breaks;
    std::optional<std::vector<Table>> tables;
    bool keptRow(int r) const;
  };
  class Judge;

  static std::optional<KeptRow> rowOf(const SheetStore& sheet, int r);
  KeptSheet* sheetFor(const SheetStore& sheet);

  WorkbookStore& m_book;
  std::unordered_map<SheetId, Overlay> m_overlays;
  std::unordered_map<SheetId, KeptSheet> m_sheets;
  std::optional<std::vector<DefinedName>> m_names;
  bool m_unjudged = false;
};

}  // namespace xl::store
