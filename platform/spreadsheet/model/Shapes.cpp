/*
 * Keeps the pictures of a sheet and lets callers add, find, move, resize, rename and delete them.
 * A Shape is a light handle: it finds its picture by id under the workbook's lock on each call, so
 * a handle to a deleted picture throws. A position is stored as an anchor cell with an offset into
 * it; reading adds up column widths or row heights, and writing walks them to find the cell again.
 * Code that changes pictures first has the sheet keep its Pictures part, then edits, then calls
 * touchLayout.
 */
#include "platform/spreadsheet/Shapes.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>

#include "platform/core/Error.h"

namespace xl {

namespace {

using store::Picture;
using store::SheetStore;

// The format of a picture file from its first bytes; empty when it is none we take.
QString pictureFormat(const QByteArray& data) {
  // The content decides, not the file name, so a PNG named .jpg is stored as png. Two letters are
  // enough for bmp; a file that only happens to begin with them still has to yield an image size
  // in addPicture.
  if (data.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("png");
  if (data.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpeg");
  if (data.startsWith("BM")) return QStringLiteral("bmp");
  if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) return QStringLiteral("gif");
  return QString();
}

// The cell whose area holds a point `pos` points from the sheet's edge, and the offset into it.
std::pair<int, double> locate(double pos, int limit, const std::function<double(int)>& size) {
  // With columns 48 points wide, position 100 passes 48 and 96 and gives column 3, offset 4. A
  // point on a border belongs to the next cell, so 48 gives column 2, offset 0, and cells of zero
  // size are passed over.
  int index = 1;
  double start = 0;
  // The last cell is not measured: a point beyond the sheet stays in it, with whatever offset is
  // left.
  while (index < limit) {
    const double s = size(index);
    if (pos < start + s) break;
    start += s;
    ++index;
  }
  return {index, std::max(0.0, pos - start)};
}

// The sheet of a picture about to change; an undo step being recorded keeps its pictures.
SheetStore& changing(store::WorkbookStore& book, store::SheetId sheet) {
  SheetStore& s = detail::sheetIn(book, sheet);
  // Must run before the caller gets the sheet, since what is kept has to be the state before the
  // edit.
  s.keepPart(store::SheetPart::Pictures);
  return s;
}

// Sets both axes at once, so a caller that moves one must pass the present value of the other.
// Negative positions are taken as 0, the sheet's edge.
void place(SheetStore& s, Picture& p, double left, double top) {
  auto [col, dx] = locate(std::max(0.0, left), kMaxColumns, [&](int c) { return s.columnWidth(c); });
  auto [row, dy] = locate(std::max(0.0, top), kMaxRows, [&](int r) { return s.rowHeight(r); });
  p.anchorCol = col;
  p.offsetX = dx;
  p.anchorRow = row;
  p.offsetY = dy;
}

}  // namespace

// The reference points into the sheet's own list: use it only under the lock, and not after a
// picture is added or erased.
Picture& Shape::entry(SheetStore& sheet) const {
  for (Picture& p : sheet.pictures)
    if (p.id == m_id) return p;
  throw platform::Error(QStringLiteral("Рисунок удалён"), 1004);
}

QString Shape::name() const {
  auto book = detail::lockBook(m_book);
  return entry(detail::sheetIn(*book, m_sheet)).name;
}

void Shape::setName(const QString& name) const {
  // Refused before anything is touched. A name already in use is accepted; find() then returns the
  // first picture bearing it.
  if (name.isEmpty()) throw platform::Error(QStringLiteral("Имя рисунка не может быть пустым"), 1004);
  auto book = detail::lockBook(m_book);
  entry(changing(*book, m_sheet)).name = name;
  book->touchLayout();
}

double Shape::left() const {
  auto book = detail::lockBook(m_book);
  SheetStore& s = detail::sheetIn(*book, m_sheet);
  const Picture& p = entry(s);
  // Adds the columns before the anchor: anchor column 3 with offset 4 and columns of 48 gives 96 +
  // 4 = 100. The position is worked out from current widths, so widening an earlier column moves
  // the picture right.
  return s.columnsWidth(1, p.anchorCol - 1) + p.offsetX;
}

double Shape::top() const {
  auto book = detail::lockBook(m_book);
  SheetStore& s = detail::sheetIn(*book, m_sheet);
  const Picture& p = entry(s);
  return s.rowsHeight(1, p.anchorRow - 1) + p.offsetY;
}

void Shape::setLeft(double points) const {
  // place() also rewrites the row, so the present top is read and handed back to it. top() takes
  // the lock itself and is called before it is taken here.
  const double t = top();
  auto book = detail::lockBook(m_book);
  SheetStore& s = changing(*book, m_sheet);
  place(s, entry(s), points, t);
  book->touchLayout();
}

void Shape::setTop(double points) const {
  // As in setLeft, the other coordinate is read first so that the column stays where it was.
  const double l = left();
  auto book = detail::lockBook(m_book);
  SheetStore& s = changing(*book, m_sheet);
  place(s, entry(s), l, points);
  book->touchLayout();
}

double Shape::width() const {
  auto book = detail::lockBook(m_book);
  return entry(detail::sheetIn(*book, m_sheet)).width;
}

void Shape::setWidth(double points) const {
  auto book = detail::lockBook(m_book);
  // A negative width becomes 0. The height is left alone: proportions are not kept.
  entry(changing(*book, m_sheet)).width = std::max(0.0, points);
  book->touchLayout();
}

double Shape::height() const {
  auto book = detail::lockBook(m_book);
  return entry(detail::sheetIn(*book, m_sheet)).height;
}

void Shape::setHeight(double points) const {
  auto book = detail::lockBook(m_book);
  entry(changing(*book, m_sheet)).height = std::max(0.0, points);
  book->touchLayout();
}

Range Shape::topLeftCell() const {
  auto book = detail::lockBook(m_book);
  const Picture& p = entry(detail::sheetIn(*book, m_sheet));
  return Range(m_book, m_sheet, {RangeRect{p.anchorRow, p.anchorCol, p.anchorRow, p.anchorCol}});
}

void Shape::deleteShape() const {
  auto book = detail::lockBook(m_book);
  SheetStore& s = detail::sheetIn(*book, m_sheet);
  // Called only for its exception: a picture already gone is reported before the sheet's state is
  // kept or changed.
  entry(s);
  s.keepPart(store::SheetPart::Pictures);
  // Later pictures move down one index, so item(3) may become item(2), but handles hold ids and
  // still find theirs.
  s.pictures.erase(
      std::remove_if(s.pictures.begin(), s.pictures.end(), [&](const Picture& p) { return p.id == m_id; }),
      s.pictures.end());
  book->touchLayout();
}

int Shapes::count() const {
  auto book = detail::lockBook(m_book);
  return static_cast<int>(detail::sheetIn(*book, m_sheet).pictures.size());
}

Shape Shapes::item(int index) const {
  auto book = detail::lockBook(m_book);
  const auto& pics = detail::sheetIn(*book, m_sheet).pictures;
  // Indexes count from 1 in list order. The handle returned carries the id, so it stays with its
  // picture when indexes shift.
  if (index < 1 || index > static_cast<int>(pics.size()))
    throw platform::Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
  return Shape(m_book, m_sheet, pics[static_cast<size_t>(index - 1)].id);
}

std::optional<Shape> Shapes::find(const QString& name) const {
  auto book = detail::lockBook(m_book);
  for (const Picture& p : detail::sheetIn(*book, m_sheet).pictures)
    if (p.name.compare(name, Qt::CaseInsensitive) == 0) return Shape(m_book, m_sheet, p.id);
  return std::nullopt;
}

Shape Shapes::item(const QString& name) const {
  auto s = find(name);
  if (!s) throw platform::Error(QStringLiteral("Рисунок \"%1\" не найден").arg(name), 1004);
  return *s;
}

Shape Shapes::addPicture(const QString& fileName, bool linkToFile, bool saveWithDocument, double left,
                         double top, double width, double height) const {
  if (linkToFile || !saveWithDocument)
    throw platform::Error(QStringLiteral("Рисунок хранится только в книге: связь с файлом не поддерживается"),
                          1004);
  // The file is read and checked before the workbook is locked, so a bad file changes nothing in
  // the sheet and uses up no id.
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw platform::Error(QStringLiteral("Файл рисунка не открывается: \"%1\"").arg(fileName), 1004);
  Picture p;
  p.data = file.readAll();
  p.format = pictureFormat(p.data);
  if (p.format.isEmpty())
    throw platform::Error(
        QStringLiteral("Файл \"%1\" не является рисунком PNG, JPEG, BMP или GIF").arg(fileName), 1004);
  QBuffer buffer(&p.data);
  QImageReader reader(&buffer, p.format.toLatin1());
  const QSize size = reader.size();
  if (!size.isValid())
    throw platform::Error(QStringLiteral("Рисунок \"%1\" повреждён или не читается").arg(fileName), 1004);
  p.pixelWidth = size.width();
  p.pixelHeight = size.height();
  // A negative size asks for the picture's own, at 0.75 points a pixel: 200 pixels become 150
  // points. Zero is kept as given.
  p.width = width < 0 ? size.width() * 0.75 : width;
  p.height = height < 0 ? size.height() * 0.75 : height;

  auto book = detail::lockBook(m_book);
  SheetStore& s = changing(*book, m_sheet);
  // The counter only goes up here, so deleting a picture does not free its id or its default name
  // for the next one.
  p.id = s.nextPictureId++;
  p.name = QStringLiteral("Рисунок %1").arg(p.id);
  place(s, p, left, top);
  s.pictures.push_back(std::move(p));
  book->touchLayout();
  // The id is read from the stored entry because p has been moved from.
  return Shape(m_book, m_sheet, s.pictures.back().id);
}

}  // namespace xl
