#pragma once
// A project workbook of one document, made by the program itself: the document's list row is
// written, so the title-block window that a run shows reads it and asks nothing.

#include <QFile>
#include <QString>

#include <functional>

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

// A register of kind `sod` laid by its kind's new-sheet routine, named `designation`, with `rows`
// content rows ("Изделие 1", ...) and then `more` typed, listed with its name and its first sheet
// number 1; saved as `file` (a file there before is replaced). The path saved to.
inline QString MakeRegisterWorkbook(const QString& file, const QString& designation, qint32 sod, int rows,
                                    const std::function<void(const xl::Worksheet&)>& more = {}) {
  xl::Application maker;
  const xl::Workbook book = maker.addWorkbook();
  const xl::Worksheet ws = book.sheets(1);
  ws.setName(designation);
  clsOstrim ostrim;
  if (!ostrim.DocumentBlank(ws, sod, QStringLiteral("Arial"), false)) return QString();
  for (int i = 1; i <= rows; ++i) ws.cells(2 + i, 2).setValueLiteral(QStringLiteral("Изделие %1").arg(i));
  if (more) more(ws);
  bool events = false;
  if (!ostrim.FindSPISOK(book, QStringLiteral("Arial"), false, events).has_value()) return QString();
  clsAttDoc ad;
  ad.aObozFirst(designation);
  ad.aNaimFirst(QStringLiteral("Блок питания"));
  ad.aPageFirst(QStringLiteral("1"));
  std::optional<xl::Worksheet> listed = ws;
  ostrim.AttribsToSPIS(listed, ad, QStringLiteral("Arial"), false);
  ws.activate();
  QFile::remove(file);
  return book.saveAs(file);
}

}  // namespace ostrim_test
