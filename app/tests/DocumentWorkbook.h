#pragma once
// A project workbook of one document, made by the program itself: the document's list row is
// written, so the title-block window that a run shows reads it and asks nothing.

#include <QString>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ostrim_test {

inline QString MakeDocumentWorkbook(const QString& file, const QString& designation) {
  xl::Application maker;
  const xl::Workbook book = maker.addWorkbook();
  std::optional<xl::Worksheet> sheet = book.sheets(1);
  sheet->setName(designation);
  sheet->range(QStringLiteral("A1")).setValue(xl::Value(QStringLiteral("Корпус")));
  clsOstrim ostrim;
  bool events = false;
  ostrim.FindSPISOK(book, QStringLiteral("Arial"), false, events);
  clsAttDoc ad;
  ad.aOboz(sheet->name());
  ostrim.AttribsToSPIS(sheet, ad, QStringLiteral("Arial"), false);
  sheet->activate();
  return book.saveAs(file);
}

}  // namespace ostrim_test
