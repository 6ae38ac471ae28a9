/*
 * Shows the active worksheet and turns the mouse, the clipboard and edit commands into selections
 * and cell edits. The selection, active cell and scroll position live in the store's view data;
 * layout() builds a new ViewLayout from them at each call, so hit testing, scrolling and the
 * placing of the entry box work from the same state. Edits run inside guarded, which reports an
 * exception through failed and ends with changed(). An entry goes from beginEdit through fitEditor
 * to commitEdit or cancelEdit, and m_editSheet and m_editCell hold its target from the start.
 */
#include "platform/spreadsheet/window/SheetView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Undo.h"
#include "platform/spreadsheet/Window.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/spreadsheet/pdf/PrintFonts.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/window/CellEditor.h"
#include "platform/spreadsheet/window/SheetAccess.h"
#include "platform/spreadsheet/window/SheetEditing.h"
#include "platform/spreadsheet/window/ViewPainter.h"
#include "platform/ui/ScreenCatchUp.h"

namespace xl::view {

namespace {

int digits(int n) { return static_cast<int>(QString::number(n).size()); }

// Puts the corners in order, so a drag up or to the left works too: (5, 4) and (2, 6) give rows 2
// to 5, columns 4 to 6.
RangeRect spanOf(CellPos a, CellPos b) {
  return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col)};
}

// The line (row or column) of a layout that lies under a place along it; an empty one with none.
Line lineUnder(const std::vector<Line>& lines, int at) {
  // The end is exclusive, so a place on the border of two lines belongs to the second.
  const auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const Line& line) { return at >= line.start && at < line.end(); });
  return it == lines.end() ? Line{} : *it;
}

}  // namespace

SheetView::SheetView(Application app, QWidget* parent)
    : QAbstractScrollArea(parent), m_app(std::move(app)), m_fonts(std::make_unique<pdf::PrintFonts>()) {
  setObjectName(QStringLiteral("sheetView"));
  viewport()->setObjectName(QStringLiteral("sheetViewport"));
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not erase the viewport before painting, so paintEvent has to cover it even when there
  // is no worksheet.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Bars that came and went would resize the viewport, and with it the range that syncScrollBars
  // works out from the layout.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A child of the viewport, so its geometry is in the same coordinates as the layout's rectangles
  // and it is clipped at the viewport's edge.
  m_editor = new CellEditor(viewport());
  connect(m_editor, &CellEditor::commitRequested, this,
          [this](int rows, int cols) { commitEdit(rows, cols); });
  connect(m_editor, &CellEditor::cancelRequested, this, &SheetView::cancelEdit);
  connect(m_editor, &QPlainTextEdit::textChanged, this, &SheetView::fitEditor);
  // A click made while a command lays the cells anew lands only on the cells it was made on.
  platform::ui::watchPlaces(*viewport(), [this] { return places(); });
}

SheetView::~SheetView() = default;

// None when no sheet is active or the active one is not a worksheet. Most methods here start with
// this test and do nothing without a sheet.
std::optional<Worksheet> SheetView::sheet() const {
  std::optional<Worksheet> s = m_app.activeSheet();
  if (!s || !s->isWorksheet()) return std::nullopt;
  return s;
}

// At zoom 150 and 96 dpi: 1.5 * 96 / 72 = 2 pixels to a point.
double SheetView::pixelsPerPoint(const Worksheet& sheet) const {
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  return sheet.view().zoom() / 100.0 * dpi / 72.0;
}

double SheetView::columnHeadingHeight() const { return fontMetrics().height() + 6; }

double SheetView::rowHeadingWidth(const Worksheet& sheet) const {
  // Looks 200 rows past the first scrolled one, so the headings widen for five digits from scroll
  // row 9800 on, before row 10000 comes into view. Below that they have room for four digits.
  const int last = sheet.view().scrollRow() + 200;
  return fontMetrics().horizontalAdvance(QLatin1Char('0')) * std::max(4, digits(last)) + 12;
}

QRectF SheetView::cellsArea() const {
  const QRectF all = viewport()->rect();
  const std::optional<Worksheet> s = sheet();
  if (!s || !s->view().displayHeadings()) return all;
  return all.adjusted(rowHeadingWidth(*s), columnHeadingHeight(), 0, 0);
}

std::optional<ViewLayout> SheetView::layout() const {
  const std::optional<Worksheet> s = sheet();
  if (!s) return std::nullopt;
  SheetAccess a(*s);
  return ViewLayout(a.store, cellsArea(), pixelsPerPoint(*s));
}

// Gives a hash of the whole layout and a function that hashes what lies under one point. A change
// elsewhere on the sheet alters the first and can leave the second as it was for a given point.
platform::ui::Places SheetView::places() const {
  const std::optional<Worksheet> s = sheet();
  if (!s) return {0, [](QPoint) { return size_t(0); }};
  SheetAccess a(*s);
  const ViewLayout l(a.store, cellsArea(), pixelsPerPoint(*s));
  const QRect area = l.area().toAlignedRect();
  // The store's address is part of the hash, so another sheet with the same row and column sizes
  // still counts as different.
  const size_t sheetSeed = qHashMulti(0, &a.store, area.left(), area.top(), area.width(), area.height());
  size_t seed = qHashMulti(sheetSeed, l.frozenRows(), l.frozenColumns());
  for (const std::vector<Line>* lines : {&l.rows(), &l.columns()})
    for (const Line& line : *lines)
      seed = qHashMulti(seed, line.index, qRound(line.start), qRound(line.size));
  std::vector<RangeRect> merges;
  for (const Pane& pane : l.panes())
    for (const RangeRect& m : a.store.merges.intersecting(pane.cells)) {
      seed = qHashMulti(seed, m.top, m.left, m.bottom, m.right);
      merges.push_back(m);
    }
  // At a place: the row and the column under it (a heading's, or a cell's) where they lie, and the
  // merged area of that cell.
  return {seed,
          [sheetSeed, rows = l.rows(), columns = l.columns(), merges = std::move(merges)](QPoint place) {
            // The function works on its own copies of the lines and merged areas, so it can be
            // called after the layout and the SheetAccess above are gone.
            const Line row = lineUnder(rows, place.y());
            const Line column = lineUnder(columns, place.x());
            size_t seed = qHashMulti(sheetSeed, row.index, qRound(row.start), qRound(row.size), column.index,
                                     qRound(column.start), qRound(column.size));
            for (const RangeRect& m : merges)
              if (m.contains({row.index, column.index}))
                seed = qHashMulti(seed, m.top, m.left, m.bottom, m.right);
            return seed;
          }};
}

QRect SheetView::cellRect(int row, int col) const {
  const std::optional<ViewLayout> l = layout();
  if (!l) return {};
  const std::optional<QRectF> r = l->rectOf({row, col, row, col});
  // An empty rectangle stands for a cell that the layout does not show.
  return r ? r->toAlignedRect() : QRect();
}

void SheetView::changed() {
  // The page breaks depend on the content, so they are worked out anew when next asked for.
  m_pages.reset();
  syncScrollBars();
  viewport()->update();
  emit selectionChanged();
}

// The result points into m_pages and holds only until changed() resets it.
const print::Pagination* SheetView::pagination() {
  const std::optional<Worksheet> s = sheet();
  if (!s) return nullptr;
  if (!m_pages) m_pages = print::paginate(SheetAccess(*s).store);
  return &*m_pages;
}

void SheetView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const std::optional<Worksheet> s = sheet();
  if (!s) {
    painter.fillRect(viewport()->rect(), palette().window());
    return;
  }
  SheetAccess a(*s);
  const ViewLayout l(a.store, cellsArea(), pixelsPerPoint(*s));
  Headings headings;
  headings.shown = a.store.view.displayHeadings;
  if (headings.shown) {
    headings.rowWidth = rowHeadingWidth(*s);
    headings.columnHeight = columnHeadingHeight();
  }
  painter.setFont(font());
  // Paginating is left out in the normal view, where nothing draws the breaks.
  const bool preview = a.store.view.view == XlWindowView::PageBreakPreview;
  ViewPainter(a.store, *m_fonts, l).paint(painter, headings, preview ? pagination() : nullptr);
  // The cut cells, marked until they are pasted.
  if (m_cut && m_cut->sheet == *s)
    if (const std::optional<QRectF> r = l.rectOf(m_cut->cells)) {
      // The clip keeps the dashes off the headings. Drawing one pixel inside the rectangle keeps
      // the whole two-pixel pen within the cut cells.
      painter.setClipRect(l.area());
      painter.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(r->adjusted(1, 1, -1, -1));
    }
}

void SheetView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  syncScrollBars();
}

void SheetView::syncScrollBars() {
  const std::optional<Worksheet> s = sheet();
  const std::optional<ViewLayout> l = layout();
  // setRange and setValue call back into scrollContentsBy; the flag stops that from scrolling the
  // sheet while the bars are only being brought into line with it.
  m_syncing = true;
  if (!s || !l) {
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
  } else {
    SheetAccess a(*s);
    const store::SheetViewData& v = a.store.view;
    const std::optional<RangeRect> used = a.store.usedRect();
    // The active cell and the present scroll position count as used, so the bar can reach them
    // beyond the last filled cell.
    const int lastRow = std::max({used ? used->bottom : 1, v.activeCell.row, l->scrollRow()});
    const int lastCol = std::max({used ? used->right : 1, v.activeCell.col, l->scrollColumn()});
    // The range ends one window past the last row: used up to row 40 with 25 whole rows shown
    // gives 65. It is set before the value, which the bar clamps to its range.
    verticalScrollBar()->setRange(v.splitRow + 1, std::min(kMaxRows, lastRow + l->wholeRows()));
    verticalScrollBar()->setPageStep(l->wholeRows());
    verticalScrollBar()->setValue(l->scrollRow());
    horizontalScrollBar()->setRange(v.splitColumn + 1, std::min(kMaxColumns, lastCol + l->wholeColumns()));
    horizontalScrollBar()->setPageStep(l->wholeColumns());
    horizontalScrollBar()->setValue(l->scrollColumn());
  }
  m_syncing = false;
}

void SheetView::scrollContentsBy(int, int) {
  if (m_syncing) return;
  scrollTo(verticalScrollBar()->value(), horizontalScrollBar()->value());
}

void SheetView::scrollTo(int row, int col) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  {
    SheetAccess a(*s);
    store::SheetViewData& v = a.store.view;
    // Frozen rows never scroll, so with two of them the first scrolled row is at least 3.
    v.scrollRow = std::clamp(row, v.splitRow + 1, kMaxRows);
    v.scrollColumn = std::clamp(col, v.splitColumn + 1, kMaxColumns);
  }
  // The entry box is a widget of its own and has to be moved along with its cell.
  if (isEditing()) fitEditor();
  syncScrollBars();
  viewport()->update();
}

void SheetView::ensureVisible(CellPos cell) {
  const std::optional<Worksheet> s = sheet();
  const std::optional<ViewLayout> l = layout();
  if (!s || !l) return;
  SheetAccess a(*s);
  const store::SheetViewData& v = a.store.view;
  // The first row (column) that shows `index` whole at the far end of the scrolling pane.
  auto scrollFor = [](int index, int split, int current, double room, auto sizeOf) {
    // Lines in the frozen part are always in view. One before the first scrolled line becomes the
    // first itself.
    if (index <= split) return current;
    if (index < current) return index;
    double used = sizeOf(index);
    int first = index;
    while (first - 1 > split && first - 1 >= current && used + sizeOf(first - 1) <= room)
      used += sizeOf(--first);
    return std::max(first, current);
  };
  const double scale = l->scale();
  double frozenHeight = 0, frozenWidth = 0;
  // The frozen lines come first in the layout's lists; their size is taken off the room for the
  // scrolling pane.
  for (int i = 0; i < l->frozenRows(); ++i) frozenHeight += l->rows()[static_cast<size_t>(i)].size;
  for (int i = 0; i < l->frozenColumns(); ++i) frozenWidth += l->columns()[static_cast<size_t>(i)].size;
  const int row = scrollFor(cell.row, v.splitRow, l->scrollRow(), l->area().height() - frozenHeight,
                            [&](int r) { return a.store.rowHeight(r) * scale; });
  const int col = scrollFor(cell.col, v.splitColumn, l->scrollColumn(), l->area().width() - frozenWidth,
                            [&](int c) { return a.store.columnWidth(c) * scale; });
  if (row != l->scrollRow() || col != l->scrollColumn()) scrollTo(row, col);
}

// A cell outside merged areas gives a rectangle of just itself, so callers need no separate case.
RangeRect SheetView::mergedAreaOf(CellPos cell) const {
  RangeRect r{cell.row, cell.col, cell.row, cell.col};
  if (const std::optional<Worksheet> s = sheet())
    for (const RangeRect& m : SheetAccess(*s).store.merges.intersecting(r)) r = m;
  return r;
}

void SheetView::select(const std::vector<RangeRect>& areas, CellPos active) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  {
    SheetAccess a(*s);
    a.store.view.selection = areas;
    a.store.view.activeCell = active;
  }
  // Marks this selection as the view's own, so followSelection leaves m_corner and m_tabColumn
  // alone. The corner is not set here: goToCell and selectFrom set it before they call.
  m_selected = areas;
  viewport()->update();
  emit selectionChanged();
}

void SheetView::selectFrom(CellPos anchor, CellPos to, Areas areasMode) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  // The rectangle grows over every merged area it cuts.
  RangeRect r = spanOf(anchor, to);
  {
    SheetAccess a(*s);
    // Taking in one merged area can make the rectangle cut another, so this repeats until nothing
    // grows. A1:B2 with B2:C3 merged becomes A1:C3, and if C1:D1 is merged as well, A1:D3.
    for (bool grown = true; grown;) {
      grown = false;
      for (const RangeRect& m : a.store.merges.intersecting(r)) {
        const RangeRect u = {std::min(r.top, m.top), std::min(r.left, m.left), std::max(r.bottom, m.bottom),
                             std::max(r.right, m.right)};
        if (!(u == r)) {
          r = u;
          grown = true;
        }
      }
    }
  }
  std::vector<RangeRect> areas;
  if (areasMode != Areas::Replace) {
    areas = SheetAccess(*s).store.view.selection;
    // The area being dragged replaces its earlier extent.
    if (areasMode == Areas::ReplaceLast && !areas.empty()) areas.pop_back();
  }
  areas.push_back(r);
  // The active cell stays at the anchor's end, on the top-left cell of its merged area, while the
  // corner follows the pointer.
  const RangeRect anchorArea = mergedAreaOf(anchor);
  m_corner = to;
  select(areas, {anchorArea.top, anchorArea.left});
}

// Over a row or column heading the result is still a cell, the one level with the pointer, and
// part tells which heading it was. part is left unchanged when no row or column lies there, so
// callers set it beforehand.
std::optional<CellPos> SheetView::cellAt(const QPoint& p, Drag* part) const {
  const std::optional<ViewLayout> l = layout();
  if (!l) return std::nullopt;
  const QRectF area = l->area();
  const bool inRowHeadings = p.x() < area.left(), inColumnHeadings = p.y() < area.top();
  const std::optional<int> row = l->rowAt(p.y()), col = l->columnAt(p.x());
  if (!row || !col) return std::nullopt;
  *part = inRowHeadings && !inColumnHeadings   ? Drag::Rows
          : inColumnHeadings && !inRowHeadings ? Drag::Columns
                                               : Drag::Cells;
  if (inRowHeadings && inColumnHeadings) return std::nullopt;
  return CellPos{*row, *col};
}

void SheetView::mousePressEvent(QMouseEvent* event) {
  // An open entry is put in before the selection changes; 0, 0 keeps the active cell where it is.
  if (isEditing()) commitEdit(0, 0);
  setFocus();
  m_tabColumn.reset();
  if (event->button() != Qt::LeftButton) return;
  Drag part = Drag::None;
  const std::optional<CellPos> cell = cellAt(event->position().toPoint(), &part);
  const std::optional<ViewLayout> l = layout();
  if (!l) return;
  if (!cell) {
    // The corner of the headings: every cell.
    select({wholeSheet()}, {l->scrollRow(), l->scrollColumn()});
    return;
  }
  const std::optional<Worksheet> s = sheet();
  // s can be read without a test, because layout() gave a value and does so only with a worksheet.
  const CellPos active = SheetAccess(*s).store.view.activeCell;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool add = !shift && (event->modifiers() & Qt::ControlModifier);
  m_drag = part;
  m_dragAdds = add;
  // Shift extends from the active cell, otherwise the pressed cell is the anchor. With Ctrl the
  // press adds an area and the moves after it replace that last one, so a drag adds a single area.
  m_dragAnchor = shift ? active : *cell;
  if (part == Drag::Cells) {
    selectFrom(m_dragAnchor, *cell, add ? Areas::Add : Areas::Replace);
    return;
  }
  // A press on a heading selects its line at once, through the same code as the drag that may
  // follow.
  mouseMoveEvent(event);
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
  if (m_drag == Drag::None) return;
  const std::optional<ViewLayout> l = layout();
  if (!l) return;
  const QPointF p = event->position();
  // A pointer above the cells or left of them counts as being on their first line, so a drag over
  // the headings keeps selecting.
  const int row = l->rowAt(std::max(p.y(), l->area().top())).value_or(1);
  const int col = l->columnAt(std::max(p.x(), l->area().left())).value_or(1);
  switch (m_drag) {
    case Drag::Cells:
      selectFrom(m_dragAnchor, {row, col}, m_dragAdds ? Areas::ReplaceLast : Areas::Replace);
      break;
    case Drag::Rows: {
      std::vector<RangeRect> areas{
          wholeRows(std::min(m_dragAnchor.row, row), std::max(m_dragAnchor.row, row))};
      // The moving corner lies at the far column, so extending by key afterwards starts from the
      // whole rows.
      m_corner = {row, kMaxColumns};
      select(areas, {m_dragAnchor.row, l->scrollColumn()});
      break;
    }
    case Drag::Columns: {
      std::vector<RangeRect> areas{
          wholeColumns(std::min(m_dragAnchor.col, col), std::max(m_dragAnchor.col, col))};
      m_corner = {kMaxRows, col};
      select(areas, {l->scrollRow(), m_dragAnchor.col});
      break;
    }
    case Drag::None:
      break;
  }
}

void SheetView::mouseReleaseEvent(QMouseEvent*) { m_drag = Drag::None; }

void SheetView::mouseDoubleClickEvent(QMouseEvent* event) {
  Drag part = Drag::None;
  const std::optional<CellPos> cell = cellAt(event->position().toPoint(), &part);
  // Headings take no entry, so a double click there does nothing more.
  if (!cell || part != Drag::Cells) return;
  selectFrom(*cell, *cell, Areas::Replace);
  beginEdit(QString(), false);
}

void SheetView::wheelEvent(QWheelEvent* event) {
  const std::optional<ViewLayout> l = layout();
  if (!l) return;
  if (isEditing()) commitEdit(0, 0);
  const int notches = event->angleDelta().y() / 120;
  // A notch is 120 units in Qt. One notch away from the user (+120) goes back three rows, and
  // scrollTo clamps the result.
  if (notches != 0) scrollTo(l->scrollRow() - 3 * notches, l->scrollColumn());
  event->accept();
}

// Qt would use Tab to move the focus to another widget; refusing here lets the key reach
// keyPressEvent.
bool SheetView::focusNextPrevChild(bool) { return false; }

// The box being visible is the only record of an open entry, so hiding it ends the edit.
bool SheetView::isEditing() const { return m_editor->isVisible(); }

void SheetView::beginEdit(const QString& text, bool replace) {
  const std::optional<Worksheet> s = sheet();
  if (!s || isEditing()) return;
  const CellPos active = SheetAccess(*s).store.view.activeCell;
  const RangeRect area = mergedAreaOf(active);
  ensureVisible({area.top, area.left});
  // The target is kept, so the text goes to the cell where the entry began even if the active
  // sheet or cell has changed by then.
  m_editSheet = *s;
  m_editCell = {area.top, area.left};
  {
    SheetAccess a(*s);
    const FontFormat& f = a.store.formatAt(area.top, area.left).font;
    QFont font(substituteFamily(f.name));
    // The font follows the zoom: 11 points at 2 pixels a point are 22 pixels. The lower limit is
    // there because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * pixelsPerPoint(*s)))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    m_editor->setFont(font);
  }
  // This fires textChanged while the box is still hidden, and fitEditor then returns at once.
  // Hence the explicit call after show().
  m_editor->setPlainText(replace ? text : editText(*s, area.top, area.left));
  m_editor->moveCursor(QTextCursor::End);
  m_editor->show();
  fitEditor();
  m_editor->setFocus();
}

void SheetView::fitEditor() {
  // isVisible is also false while a parent is hidden; isVisibleTo still finds an entry that is
  // open in that state.
  if (!isEditing() && !m_editor->isVisibleTo(viewport())) return;
  const std::optional<ViewLayout> l = layout();
  if (!l) return;
  const std::optional<QRectF> cell = l->rectOf(mergedAreaOf(m_editCell));
  if (!cell) {
    m_editor->move(-10000, -10000);  // scrolled away: the entry stays open
    return;
  }
  const QFontMetrics fm(m_editor->font());
  const int lines = std::max(1, m_editor->document()->lineCount());
  // Never smaller than the cell, and it grows with the text: three lines at a spacing of 18 need
  // 62 pixels.
  const int height = std::max(static_cast<int>(cell->height()), lines * fm.lineSpacing() + 8);
  const int width = std::max(static_cast<int>(cell->width()), 80);
  m_editor->setGeometry(QRect(cell->topLeft().toPoint(), QSize(width, height)));
}

bool SheetView::commitEdit(int rows, int cols) {
  if (!isEditing()) return false;
  const QString text = m_editor->toPlainText();
  // The text is read and the focus taken back before the box is hidden, so Qt does not pass the
  // focus to some other widget. With the box hidden, isEditing() is false while putIn runs, and
  // scrolling there does not place it again.
  setFocus();
  m_editor->hide();
  putIn(m_editSheet, m_editCell, text, rows, cols);
  return true;
}

void SheetView::putIn(const Worksheet& sheet, CellPos cell, const QString& text, int rows, int cols) {
  guarded([&] { enterText(sheet, cell, text); });
  // guarded reports a failure and does not throw, so the move follows whether or not the text went
  // in.
  if (rows != 0 || cols != 0) advance(rows, cols);
}

void SheetView::enterFromBar(const QString& text, int rows, int cols) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  // The bar's text takes the place of the cell's own entry, which is dropped and not put in.
  cancelEdit();
  const CellPos active = SheetAccess(*s).store.view.activeCell;
  const RangeRect area = mergedAreaOf(active);
  putIn(*s, {area.top, area.left}, text, rows, cols);
}

// False means that the address names no place to go to. A sheet that fails to activate gives true,
// because failed has already told the user.
bool SheetView::goTo(const QString& address) {
  const std::optional<Workbook> book = m_app.activeWorkbook();
  const std::optional<QualifiedAreas> q = tryParseQualifiedA1(address.trimmed());
  if (!book || !q || q->areas.empty()) return false;
  std::optional<Worksheet> target = sheet();
  if (!q->sheet.isEmpty()) target = book->findSheet(q->sheet);
  if (!target || !target->isWorksheet()) return false;
  // Comes after the address is checked, so a refused one leaves an open entry alone.
  if (isEditing()) commitEdit(0, 0);
  try {
    if (!(sheet() && *sheet() == *target)) target->activate();
  } catch (const std::exception& e) {
    emit failed(platform::describe(e));
    return true;
  }
  m_tabColumn.reset();
  const RangeRect first = q->areas.front();
  // For "A1:E10" the active cell is A1 and the corner E10, so Shift with an arrow goes on from
  // E10.
  m_corner = {first.bottom, first.right};
  select(q->areas, {first.top, first.left});
  ensureVisible({first.top, first.left});
  setFocus();
  return true;
}

void SheetView::cancelEdit() {
  // The focus comes back to the cells first, so hiding the entry hands it to no other widget.
  if (m_editor->hasFocus() || (window() && window()->focusWidget() == m_editor)) setFocus();
  m_editor->hide();
}

// The cut mark is dropped before the edit runs, so an edit that needs m_cut must copy it first.
// changed() runs after a failure too, since the edit may have changed some cells before it threw.
void SheetView::guarded(const std::function<void()>& edit) {
  m_cut.reset();
  try {
    edit();
  } catch (const std::exception& e) {
    emit failed(platform::describe(e));
  }
  changed();
}

// Takes the first area only. Column C selected whole on a sheet used to row 20 gives C1:C20; rows
// 50 to 60 on the same sheet shrink to row 50, as the outer max keeps at least one row and one
// column.
RangeRect SheetView::copiedArea(const Worksheet& sheet) const {
  SheetAccess a(sheet);
  RangeRect r = a.store.view.selection.front();
  // Whole rows and columns are copied as far as the sheet is used.
  if (const std::optional<RangeRect> used = a.store.usedRect())
    r = {r.top, r.left, std::max(r.top, std::min(r.bottom, used->bottom)),
         std::max(r.left, std::min(r.right, used->right))};
  return r;
}

void SheetView::copySelection() {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  m_cut.reset();
  viewport()->update();
  QApplication::clipboard()->setText(copyText(*s, copiedArea(*s)));
}

void SheetView::cutSelection() {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  if (SheetAccess(*s).store.view.selection.size() != 1)
    return emit failed(QStringLiteral("Эта команда неприменима к несвязным диапазонам."));
  const RangeRect r = copiedArea(*s);
  QApplication::clipboard()->setText(copyText(*s, r));
  // The text is read back from the clipboard, so pasteClipboard later compares it in the form the
  // clipboard returns.
  m_cut = Cut{*s, r, QApplication::clipboard()->text()};
  viewport()->update();
}

void SheetView::pasteClipboard() {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  const QString text = QApplication::clipboard()->text();
  const RangeRect first = SheetAccess(*s).store.view.selection.front();
  const CellPos at{first.top, first.left};
  // Cut cells move while the clipboard still holds what the cut put there.
  if (m_cut && m_cut->sheet.isValid() && m_cut->text == text) {
    // A copy, because guarded resets m_cut before it runs the move. moved stays empty if the move
    // throws.
    const Cut cut = *m_cut;
    std::optional<RangeRect> moved;
    guarded([&] { moved = moveCells(cut.sheet, cut.cells, *s, at); });
    if (moved) ensureVisible({moved->top, moved->left});
    return;
  }
  guarded([&] { pasteText(*s, at, text); });
}

void SheetView::clearSelection() {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  const std::vector<RangeRect> areas = SheetAccess(*s).store.view.selection;
  guarded([&] { clearContents(*s, areas); });
}

void SheetView::undo() {
  // With an entry open, undo only drops that entry and leaves the history as it is.
  if (isEditing()) return cancelEdit();
  const std::optional<Workbook> book = m_app.activeWorkbook();
  if (!book) return;
  std::optional<Range> done;
  guarded([&] { done = UndoHistory(*book).undo(); });
  // Cells the edit leaves gone (rows it inserted, undone) are no place to show.
  if (done && done->isValid()) ensureVisible({done->row(), done->column()});
}

void SheetView::redo() {
  // Redo is ignored while an entry is open, which then stays as it is.
  if (isEditing()) return;
  const std::optional<Workbook> book = m_app.activeWorkbook();
  if (!book) return;
  std::optional<Range> done;
  guarded([&] { done = UndoHistory(*book).redo(); });
  // Cells the edit leaves gone (rows it inserted, undone) are no place to show.
  if (done && done->isValid()) ensureVisible({done->row(), done->column()});
}

void SheetView::insertOrDelete(bool rows, bool insert) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  // The entry is put in while its cell still has its old address; inserting or deleting first
  // could shift that cell.
  if (isEditing()) commitEdit(0, 0);
  const std::vector<RangeRect> areas = SheetAccess(*s).store.view.selection;
  // The qualifier is needed because the member of the same name hides the free function.
  guarded([&] { view::insertOrDelete(*s, areas, rows, insert); });
}

void SheetView::insertOrDeleteSelected(bool insert) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  const std::vector<RangeRect> areas = SheetAccess(*s).store.view.selection;
  // Columns only if each area is whole columns. The whole sheet is whole rows as well, so it
  // counts as rows, and so does a mixed selection.
  const bool columns = std::all_of(areas.begin(), areas.end(),
                                   [](const RangeRect& r) { return isWholeColumns(r) && !isWholeRows(r); });
  insertOrDelete(!columns, insert);
}

}  // namespace xl::view
