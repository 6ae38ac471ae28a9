#pragma once
// The cells of the active worksheet of the spreadsheet window: drawn by the page painter of the
// PDF export (ViewPainter), with row and column headings, gridlines and the selection; selected
// with mouse and keys; edited in place (CellEditor).
//
// The view is the worksheet's own (xl::Window's state): scrolling writes the first row and
// column shown, selecting writes the selection and the active cell, so the program reads what the
// user sees; neither marks the workbook changed.
//
// Keys (SheetKeys.cpp): arrows move the active cell, Ctrl+arrows to the edge of a block of
// filled cells; Page Up/Down by the rows shown; Home to the row's first column, Ctrl+Home to the
// first cell, Ctrl+End to the last used one; Shift with any of them extends the selection.
// Tab and Shift+Tab move right and left, Enter down, back to the column where the Tabs began.
// Shift+Space and Ctrl+Space select whole rows and columns, Ctrl+Page Up/Down switch worksheets.
// Typing starts an entry that replaces the cell, F2 (or a double click) edits its text
// (CellEditor), Escape drops it; Delete clears the selected cells. Mouse: a click selects a cell
// (Shift extends, Ctrl adds an area), dragging a range, the headings whole rows and columns.
//
// Every edit is one step of the workbook's undo history (SheetEditing.h). Cut cells are marked
// until they are pasted (moved), Escape or another edit.

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/window/ViewLayout.h"
#include "platform/ui/ScreenCatchUp.h"

namespace xl::pdf {
class PrintFonts;
}

namespace xl::view {

class CellEditor;
class SheetView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit SheetView(Application app, QWidget* parent = nullptr);
  ~SheetView() override;

  // The sheet shown: the active sheet of the active workbook, when it holds cells.
  std::optional<Worksheet> sheet() const;
  // The place of a cell in the viewport (pixels); empty when it is not shown.
  QRect cellRect(int row, int col) const;
  // The cells the view shows (the layout of the moment); none without a sheet.
  std::optional<ViewLayout> layout() const;
  // Where the cells lie on screen (the sheet, the rows and columns shown and their places, the
  // merged areas among them), and what lies at a place of the viewport: the row and the column
  // under it where they lie, the merged area of that cell.
  platform::ui::Places places() const;

  // The workbook or the view changed: the page cache goes, the scroll bars follow, the view is
  // repainted. forgetPages() only drops the page cache (cheap enough for every cell written).
  void changed();
  void forgetPages() { m_pages.reset(); }

  bool isEditing() const;
  CellEditor* editor() const { return m_editor; }
  // Puts the entry in (Enter) and moves the active cell by (rows, cols); false when there was
  // none.
  bool commitEdit(int rows, int cols);
  void cancelEdit();
  // Starts an entry in the active cell: replacing its content with `text`, or editing its text.
  void beginEdit(const QString& text, bool replace);

  // The edits of the Edit menu, on the selection.
  void copySelection();
  void cutSelection();
  // Cut cells move to the active cell; otherwise the clipboard's text goes in from there.
  void pasteClipboard();
  void clearSelection();
  void undo();
  void redo();
  // Whole rows (columns) of the selection inserted above (left of) it, or deleted; of the keys
  // Ctrl+"+" and Ctrl+"-", columns when whole columns are selected, rows otherwise.
  void insertOrDelete(bool rows, bool insert);
  void insertOrDeleteSelected(bool insert);

  // The formula bar's entry put into the active cell, then a move as after Enter or Tab.
  void enterFromBar(const QString& text, int rows, int cols);
  // Selects the address typed into the address box ("D56", "A1:E10", "Лист2!B3"), activating
  // its sheet; false when it is no address of the workbook.
  bool goTo(const QString& address);

 signals:
  // The active cell, the selection or what they hold may have changed.
  void selectionChanged();
  // Ctrl+Page Up/Down: the worksheet before (-1) or after (+1) the active one.
  void sheetStepRequested(int step);
  // A failure of an edit to show (the engine refused it).
  void failed(const QString& message);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;

 private:
  enum class Drag { None, Cells, Rows, Columns };
  // What a new area does to the selection: replaces it, is added to it, or replaces its last area.
  enum class Areas { Replace, Add, ReplaceLast };

  double pixelsPerPoint(const Worksheet& sheet) const;
  QRectF cellsArea() const;
  double rowHeadingWidth(const Worksheet& sheet) const;
  double columnHeadingHeight() const;

  // Selection and movement; each writes the sheet's view.
  void select(const std::vector<RangeRect>& areas, CellPos active);
  void selectFrom(CellPos anchor, CellPos to, Areas areas);
  void moveActive(int rows, int cols, bool extend);
  // The active cell (or, extending, the selection's far corner) to a cell, shown.
  void goToCell(CellPos to, bool extend);
  // The move after an entry or a key: Tab and Shift+Tab (cols) remember where their run began,
  // Enter (rows) goes back there.
  void advance(int rows, int cols);
  // Page Up (-1) and Down (+1): the rows shown, scrolled and moved.
  void page(int direction, bool extend);
  // Ctrl+arrow: the edge of the block of filled cells from `from`.
  CellPos blockEdge(CellPos from, int rows, int cols) const;
  // A selection made elsewhere (by the program): the moving corner and the run of Tabs start
  // from its active cell.
  void followSelection();
  void putIn(const Worksheet& sheet, CellPos cell, const QString& text, int rows, int cols);
  void ensureVisible(CellPos cell);
  void scrollTo(int row, int col);
  void syncScrollBars();
  void fitEditor();
  RangeRect mergedAreaOf(CellPos cell) const;
  std::optional<CellPos> cellAt(const QPoint& p, Drag* part) const;
  const print::Pagination* pagination();
  // What Copy and Cut take: the selection's first area, cut at what the sheet uses.
  RangeRect copiedArea(const Worksheet& sheet) const;
  // Runs an edit of the engine; a refusal is shown, not thrown.
  void guarded(const std::function<void()>& edit);

  Application m_app;
  std::unique_ptr<pdf::PrintFonts> m_fonts;
  CellEditor* m_editor = nullptr;
  Drag m_drag = Drag::None;
  CellPos m_dragAnchor;
  CellPos m_corner;  // the moving corner of the selection that Shift extends
  Worksheet m_editSheet;
  CellPos m_editCell;
  bool m_dragAdds = false;
  std::optional<print::Pagination> m_pages;  // page-break preview, until the sheet changes
  bool m_syncing = false;
  std::optional<int> m_tabColumn;     // where the Tabs since the last Enter began
  std::vector<RangeRect> m_selected;  // the selection the view wrote last
  struct Cut {
    Worksheet sheet;
    RangeRect cells;
    QString text;  // what the cut put on the clipboard
  };
  std::optional<Cut> m_cut;
};

}  // namespace xl::view
