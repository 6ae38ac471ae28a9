#pragma once
// Pictures placed on a worksheet from files (PNG, JPEG, BMP, GIF), named ("LOGO"), positioned
// and sized in points. A picture is kept inside the workbook (never linked to its file) and
// moves with the cells under its top-left corner.

#include <QString>

#include <optional>

#include "platform/spreadsheet/Worksheet.h"

namespace xl {

class Shape {
 public:
  Shape(detail::BookRef book, store::SheetId sheet, int id)
      : m_book(std::move(book)), m_sheet(sheet), m_id(id) {}

  QString name() const;
  void setName(const QString& name) const;
  double left() const;
  void setLeft(double points) const;
  double top() const;
  void setTop(double points) const;
  double width() const;
  void setWidth(double points) const;
  double height() const;
  void setHeight(double points) const;
  Range topLeftCell() const;
  void deleteShape() const;

 private:
  store::Picture& entry(store::SheetStore& sheet) const;
  detail::BookRef m_book;
  store::SheetId m_sheet;
  int m_id;
};

class Shapes {
 public:
  Shapes(detail::BookRef book, store::SheetId sheet) : m_book(std::move(book)), m_sheet(sheet) {}

  int count() const;
  Shape item(int index) const;  // from 1
  Shape item(const QString& name) const;
  std::optional<Shape> find(const QString& name) const;  // ignoring case
  // Places a picture from a file. A width or height of -1 takes the picture's own size
  // (pixels at 96 dpi). linkToFile must be false and saveWithDocument true: pictures are
  // always kept in the workbook. A missing or unreadable file fails with platform::Error.
  Shape addPicture(const QString& fileName, bool linkToFile, bool saveWithDocument, double left, double top,
                   double width, double height) const;

 private:
  detail::BookRef m_book;
  store::SheetId m_sheet;
};

}  // namespace xl
