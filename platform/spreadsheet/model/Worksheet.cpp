/*
 * Gives access to one sheet through a link to its workbook and a sheet id; the handle holds no
 * sheet data itself. Methods that read or change the sheet lock the workbook for the length of the
 * call and look the sheet up by id, so setters can be const: they alter the store, not the handle.
 * Single-rectangle ranges are built in makeRange, which turns away sheets without cells. Rows,
 * columns and tab positions count from 1 for callers, and a refused request raises error 1004.
 */
#include "platform/spreadsheet/Worksheet.h"

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Hyperlinks.h"
#include "platform/spreadsheet/Names.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Shapes.h"
#include "platform/spreadsheet/Window.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

store::SheetStore& Worksheet::sheetStore(store::WorkbookStore& book) const {
  return detail::sheetIn(book, m_sheet);
}

// The kind is checked here so that the cell, row and column accessors need no check of their own.
Range Worksheet::makeRange(const RangeRect& r) const {
  auto book = detail::lockBook(m_book);
  store::SheetStore& s = sheetStore(*book);
  if (s.kind != store::SheetKind::Worksheet)
    throw platform::Error(QStringLiteral("Лист \"%1\" не является листом с ячейками").arg(s.name), 1004);
  return Range(m_book, m_sheet, {r});
}

QString Worksheet::name() const {
  auto book = detail::lockBook(m_book);
  return sheetStore(*book).name;
}

void Worksheet::setName(const QString& name) const {
  auto book = detail::lockBook(m_book);
  book->renameSheet(m_sheet, name);
}

// The name's text is all that is passed on, so no workbook is locked, and a clash with another
// sheet's name cannot show up here.
QString Worksheet::nameProblem(const QString& name) { return store::WorkbookStore::invalidSheetName(name); }

int Worksheet::index() const {
  auto book = detail::lockBook(m_book);
  // The result is dropped: the lookup runs first so that tabIndex is asked about a sheet already
  // found in the book.
  sheetStore(*book);
  // tabIndex counts from 0, so the first tab gives 1.
  return book->tabIndex(m_sheet) + 1;
}

Workbook Worksheet::parent() const {
  // The lock is let go at the end of this statement; it tests the workbook before a handle to it
  // is given out.
  detail::lockBook(m_book);
  return Workbook(m_book);
}

bool Worksheet::isWorksheet() const {
  auto book = detail::lockBook(m_book);
  return sheetStore(*book).kind == store::SheetKind::Worksheet;
}

XlSheetVisibility Worksheet::visible() const {
  auto book = detail::lockBook(m_book);
  return sheetStore(*book).visibility;
}

void Worksheet::setVisible(XlSheetVisibility v) const {
  auto book = detail::lockBook(m_book);
  store::SheetStore& s = sheetStore(*book);
  // Counts the visible sheets before hiding one. With two visible the first can be hidden; the
  // count is then 1 and the second is refused. A sheet that is already hidden may change to
  // another hidden state even when the count is 1.
  if (v != XlSheetVisibility::Visible) {
    int visibleCount = 0;
    for (const store::SheetStore* other : book->tabOrder())
      if (other->visibility == XlSheetVisibility::Visible) ++visibleCount;
    if (s.visibility == XlSheetVisibility::Visible && visibleCount <= 1)
      throw platform::Error(QStringLiteral("Книга должна содержать хотя бы один видимый лист"), 1004);
  }
  // Comes after the check, so a refused call leaves the undo record as it was.
  book->undo.cannotKeep();
  s.visibility = v;
  book->touchLayout();
}

bool Worksheet::isValid() const {
  auto book = m_book.lock();
  // Three things must hold: the workbook still exists, it still belongs to an application, and it
  // still has a sheet with this id.
  return book && book->app && book->sheet(m_sheet);
}

Range Worksheet::cells() const { return makeRange(wholeSheet()); }
Range Worksheet::cells(int row, int col) const {
  // Both limits are themselves valid positions.
  if (row < 1 || col < 1 || row > kMaxRows || col > kMaxColumns)
    throw platform::Error(QStringLiteral("Ячейка (%1, %2) вне листа").arg(row).arg(col), 1004);
  return makeRange({row, col, row, col});
}

Range Worksheet::range(const QString& a1) const {
  auto areas = parseA1Areas(a1);
  // The first area is enough for the check, since the areas share one sheet; the range below takes
  // them all.
  makeRange(areas.front());  // checks the sheet holds cells
  return Range(m_book, m_sheet, Range::Areas(areas.begin(), areas.end()));
}

Range Worksheet::range(const Range& first, const Range& last) const {
  // The result is the smallest rectangle around both, so the corners may come in any order: B5 and
  // D2 give B2:D5.
  const RangeRect a = first.rect(), b = last.rect();
  return makeRange({std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                    std::max(a.right, b.right)});
}

Range Worksheet::rows() const { return makeRange(wholeSheet()); }
Range Worksheet::rows(int row) const {
  if (row < 1 || row > kMaxRows)
    throw platform::Error(QStringLiteral("Строки %1 нет на листе").arg(row), 1004);
  return makeRange(wholeRows(row, row));
}
Range Worksheet::rows(const QString& a1) const {
  // Without a colon the text must be one row number, with or without "$": "$5" gives row 5. "2:4"
  // goes to range() as an address.
  if (!a1.contains(u':')) {
    bool ok = false;
    const int r = QString(a1).remove(u'$').trimmed().toInt(&ok);
    if (!ok || r < 1 || r > kMaxRows)
      throw platform::Error(QStringLiteral("Недопустимый номер строки: \"%1\"").arg(a1), 1004);
    return rows(r);
  }
  return range(a1);
}
Range Worksheet::columns() const { return makeRange(wholeSheet()); }
Range Worksheet::columns(int col) const {
  if (col < 1 || col > kMaxColumns)
    throw platform::Error(QStringLiteral("Столбца %1 нет на листе").arg(col), 1004);
  return makeRange(wholeColumns(col, col));
}
Range Worksheet::columns(const QString& a1) const {
  if (!a1.contains(u':')) {
    // columnNumber gives 0 for text that is no column; "$C" loses its "$" and gives 3.
    const int c = columnNumber(a1.trimmed().remove(u'$'));
    if (c == 0) throw platform::Error(QStringLiteral("Недопустимый адрес столбца: \"%1\"").arg(a1), 1004);
    return columns(c);
  }
  return range(a1);
}

Range Worksheet::usedRange() const {
  auto book = detail::lockBook(m_book);
  const auto used = sheetStore(*book).usedRect();
  // A sheet with nothing in use answers A1, so callers get a range in either case.
  return makeRange(used ? *used : RangeRect{1, 1, 1, 1});
}

Range Worksheet::lastCell() const {
  // The corner of the used rectangle, which may itself be empty: B2:D10 gives D10 even if the
  // values lie in B10 and D2.
  const RangeRect u = usedRange().rect();
  return makeRange({u.bottom, u.right, u.bottom, u.right});
}

void Worksheet::activate() const {
  auto book = detail::lockBook(m_book);
  store::SheetStore& s = sheetStore(*book);
  if (s.visibility != XlSheetVisibility::Visible)
    throw platform::Error(QStringLiteral("Скрытый лист \"%1\" нельзя сделать активным").arg(s.name), 1004);
  detail::activateSheet(*book, m_sheet);
}

void Worksheet::select() const { activate(); }

void Worksheet::deleteSheet() const {
  auto book = detail::lockBook(m_book);
  sheetStore(*book);
  // Read before the deletion, which may change activeSheet. Deactivate is raised while the sheet
  // still exists, Activate afterwards for the sheet the book then names as active.
  const bool wasActive = book->activeSheet == m_sheet;
  if (wasActive) detail::raiseSheetEvent(*book, m_sheet, store::SheetEventKind::Deactivate);
  book->deleteSheet(m_sheet);
  if (wasActive) detail::raiseSheetEvent(*book, book->activeSheet, store::SheetEventKind::Activate);
}

void Worksheet::moveBefore(const Worksheet& other) const {
  auto book = detail::lockBook(m_book);
  sheetStore(*book);
  if (other.m_book.lock() != book)
    throw platform::Error(QStringLiteral("Перенос листа в другую книгу не поддерживается"), 1004);
  const int target = book->tabIndex(other.m_sheet);
  const int from = book->tabIndex(m_sheet);
  // The position passed is where the sheet ends up. In A B C D, moving A before D shifts D from 3
  // to 2 once A is out, so A goes to 2: B C A D. Moving D before B needs no correction: A D B C.
  book->moveSheet(m_sheet, from < target ? target - 1 : target);
}

void Worksheet::moveAfter(const Worksheet& other) const {
  auto book = detail::lockBook(m_book);
  sheetStore(*book);
  if (other.m_book.lock() != book)
    throw platform::Error(QStringLiteral("Перенос листа в другую книгу не поддерживается"), 1004);
  const int target = book->tabIndex(other.m_sheet);
  const int from = book->tabIndex(m_sheet);
  // The mirror case: A after C goes to 2, since C slides down to 1, while D after A goes to 1.
  // Equality belongs to the first branch, so a sheet moved after itself stays put.
  book->moveSheet(m_sheet, from <= target ? target : target + 1);
}

Names Worksheet::names() const { return Names(m_book, m_sheet); }
Hyperlinks Worksheet::hyperlinks() const { return Hyperlinks(m_book, m_sheet); }
Shapes Worksheet::shapes() const { return Shapes(m_book, m_sheet); }
PageSetup Worksheet::pageSetup() const { return PageSetup(*this); }
// The flag picks the direction: true for horizontal breaks, false for vertical ones.
PageBreaks Worksheet::hPageBreaks() const { return PageBreaks(*this, true); }
PageBreaks Worksheet::vPageBreaks() const { return PageBreaks(*this, false); }
Window Worksheet::view() const { return Window(*this); }

bool Worksheet::displayPageBreaks() const {
  auto book = detail::lockBook(m_book);
  return sheetStore(*book).displayPageBreaks;
}

void Worksheet::setDisplayPageBreaks(bool on) const {
  auto book = detail::lockBook(m_book);
  sheetStore(*book).displayPageBreaks = on;
}

double Worksheet::standardWidth() const {
  auto book = detail::lockBook(m_book);
  return sheetStore(*book).standardWidth;
}

void Worksheet::setStandardWidth(double characters) const {
  if (characters <= 0 || characters > 255)
    throw platform::Error(QStringLiteral("Не удаётся установить свойство StandardWidth класса Worksheet"),
                          1004);
  auto book = detail::lockBook(m_book);
  // Must precede the write, because it keeps the columns as they are at the time of the call.
  sheetStore(*book).keepColumns();
  sheetStore(*book).standardWidth = characters;
  book->touchLayout();
}

double Worksheet::standardHeight() const {
  auto book = detail::lockBook(m_book);
  return sheetStore(*book).defaultRowHeight();
}

bool Worksheet::operator==(const Worksheet& other) const {
  // When both workbooks are gone both locks are null, so handles with equal ids still compare
  // equal.
  return m_sheet == other.m_sheet && m_book.lock() == other.m_book.lock();
}

}  // namespace xl
