#pragma once
// Hyperlinks of a worksheet: a link to a place in the workbook (empty address, sub-address
// "'список'!A1") or to a file or address with an optional sub-address, with the text shown.
// A link belongs to its anchor cell and moves with it; a cell holds at most one link.

#include <QString>

#include "platform/spreadsheet/Range.h"

namespace xl {

class Hyperlink {
 public:
  Hyperlink(detail::BookRef book, store::SheetId sheet, CellPos anchor)
      : m_book(std::move(book)), m_sheet(sheet), m_anchor(anchor) {}

  Range range() const;
  QString address() const;
  void setAddress(const QString& a) const;
  QString subAddress() const;
  void setSubAddress(const QString& s) const;
  QString textToDisplay() const;
  void setTextToDisplay(const QString& t) const;
  QString screenTip() const;
  void setScreenTip(const QString& t) const;
  void deleteLink() const;

 private:
  store::Hyperlink& entry(store::SheetStore& sheet) const;
  detail::BookRef m_book;
  store::SheetId m_sheet;
  CellPos m_anchor;
};

class Hyperlinks {
 public:
  // The links of a sheet, or of the cells of one range.
  Hyperlinks(detail::BookRef book, store::SheetId sheet, std::optional<RangeRect> within = std::nullopt)
      : m_book(std::move(book)), m_sheet(sheet), m_within(within) {}

  int count() const;
  Hyperlink item(int index) const;  // from 1, in sheet order
  // Adds a link on the first cell of `anchor`, replacing the one it had. The cell takes the
  // link look (theme hyperlink colour, single underline) and shows textToDisplay when given,
  // else the address (or the sub-address) when the cell is empty.
  Hyperlink add(const Range& anchor, const QString& address, const QString& subAddress = QString(),
                const QString& screenTip = QString(), const QString& textToDisplay = QString()) const;
  void deleteAll() const;

 private:
  std::vector<store::Hyperlink*> list(store::SheetStore& sheet) const;
  detail::BookRef m_book;
  store::SheetId m_sheet;
  std::optional<RangeRect> m_within;
};

}  // namespace xl
