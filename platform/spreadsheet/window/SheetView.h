#pragma once
// The cells of the active worksheet of the spreadsheet window: drawn by the page painter of the
// PDF export (ViewPainter), with row and column headings, gridlines and the selection; selected
// with mouse and keys; edited in place (CellEditor).
//
// The view is the worksheet's own (xl::Window's state): scrolling writes the first row and
// column shown, selecting writes the selection and the active cell, so the program reads what the
// user sees; neither marks the workbook changed.
//
// Keys: arrows move the active cell (Shift extends the selection), Page Up/Down by a screen,
// Home to the first column, Ctrl+Home to the first cell, Shift+Space and Ctrl+Space select whole
// rows and columns, Ctrl+Page Up/Down switch worksheets, Tab and Enter move right and down.
// Typing starts an entry that replaces the cell, F2 (or a double click) edits its text
// (CellEditor); Delete clears the selected cells. Mouse: a click selects a cell (Shift extends,
// Ctrl adds an area), dragging a range, the headings whole rows and columns.

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/window/ViewLayout.h"

namespace xl::pdf {
class PrintFonts;
}

namespace xl::view {

class CellEditor;
class EditHistory;
class SheetView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  SheetView(Application app, EditHistory& history, QWidget* parent = nullptr);
  ~SheetView() override;

  // The sheet shown: the active sheet of the active workbook, when it holds cells.
  std::optional<Worksheet> sheet() const;
  // The place of a cell in the viewport (pixels); empty when it is not shown.
  QRect cellRect(int row, int col) const;
  // The cells the view shows (the layout of the moment); none without a sheet.
  std::optional<ViewLayout> layout() const;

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
  void pasteClipboard();
  void clearSelection();
  void undo();
  void insertOrDelete(bool rows, bool insert);

 signals:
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
  void ensureVisible(CellPos cell);
  void scrollTo(int row, int col);
  void syncScrollBars();
  void fitEditor();
  RangeRect mergedAreaOf(CellPos cell) const;
  std::optional<CellPos> cellAt(const QPoint& p, Drag* part) const;
  const print::Pagination* pagination();
  // Runs an edit of the engine; a refusal is shown, not thrown.
  void guarded(const std::function<void()>& edit);

  Application m_app;
  EditHistory& m_history;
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
};

}  // namespace xl::view
