#pragma once
// Page setup of a worksheet: print area and titles, margins (points), centring, orientation,
// paper, zoom or fit to pages, print quality, black and white. pagesCount() is the number of
// pages the sheet prints, from the same paginator the page breaks and the PDF export use.

#include <QString>

#include <optional>

#include "platform/spreadsheet/Worksheet.h"

namespace xl {

class PageSetup {
 public:
  explicit PageSetup(Worksheet sheet) : m_sheet(std::move(sheet)) {}

  QString printArea() const;                   // "$A:$Z"; empty when none is set
  void setPrintArea(const QString& a1) const;  // empty clears
  QString printTitleRows() const;
  void setPrintTitleRows(const QString& a1) const;
  QString printTitleColumns() const;
  void setPrintTitleColumns(const QString& a1) const;

  double leftMargin() const;
  void setLeftMargin(double points) const;
  double rightMargin() const;
  void setRightMargin(double points) const;
  double topMargin() const;
  void setTopMargin(double points) const;
  double bottomMargin() const;
  void setBottomMargin(double points) const;
  double headerMargin() const;
  void setHeaderMargin(double points) const;
  double footerMargin() const;
  void setFooterMargin(double points) const;
  bool centerHorizontally() const;
  void setCenterHorizontally(bool on) const;
  bool centerVertically() const;
  void setCenterVertically(bool on) const;

  XlPageOrientation orientation() const;
  void setOrientation(XlPageOrientation o) const;
  int paperSize() const;  // XlPaperSize numbers
  void setPaperSize(int paper) const;
  // The zoom in percent (10..400), or none when the sheet is fitted to pages.
  std::optional<int> zoom() const;
  void setZoom(int percent) const;
  void setZoomOff() const;     // Zoom = False: fit to pages
  int fitToPagesWide() const;  // 0: not limited
  void setFitToPagesWide(int pages) const;
  int fitToPagesTall() const;
  void setFitToPagesTall(int pages) const;
  int printQuality() const;
  // 150..1200 dpi; anything else is refused, as a printer refuses a resolution it lacks.
  void setPrintQuality(int dpi) const;
  bool blackAndWhite() const;
  void setBlackAndWhite(bool on) const;
  XlOrder order() const;
  void setOrder(XlOrder o) const;

  int pagesCount() const;

 private:
  Worksheet m_sheet;
};

// Paper sizes in points (portrait): A4 595.28 x 841.89, A3 841.89 x 1190.55, ...; none for
// a number the engine does not know.
struct PaperDimensions {
  double width;
  double height;
};
std::optional<PaperDimensions> paperDimensions(int paperSize);

}  // namespace xl
