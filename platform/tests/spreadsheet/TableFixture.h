#pragma once
// Workbooks with tables (list objects) for the tests: the cells laid by the engine and saved, the
// table parts then put into the file as the spreadsheet writes them (a part per table, its link
// from the sheet, its content type, the sheet's tableParts), so that the workbook is read with
// its tables as a file from elsewhere would be.

#include <QString>

#include <map>
#include <vector>

#include "platform/tests/spreadsheet/XlsxFixture.h"

namespace xltest {

// A table part: `ref` and `columns` as the file gives them, header row and totals row counts,
// and what else the <table> element holds (autoFilter, tableStyleInfo...) after its columns.
inline QByteArray tablePart(int id, const QString& name, const QString& ref, const QStringList& columns,
                            int headerRows = 1, int totalsRows = 0, const QString& more = QString()) {
  QString xml = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" id=\"%1\" "
                    "name=\"%2\" displayName=\"%2\" ref=\"%3\"")
                    .arg(id)
                    .arg(name, ref);
  if (headerRows != 1) xml += QStringLiteral(" headerRowCount=\"%1\"").arg(headerRows);
  if (totalsRows != 0) xml += QStringLiteral(" totalsRowCount=\"%1\"").arg(totalsRows);
  xml += QStringLiteral("><tableColumns count=\"%1\">").arg(columns.size());
  for (int i = 0; i < columns.size(); ++i)
    xml += QStringLiteral("<tableColumn id=\"%1\" name=\"%2\"/>").arg(i + 1).arg(columns[i]);
  xml += QStringLiteral("</tableColumns>") + more + QStringLiteral("</table>");
  return xml.toUtf8();
}

// A copy of the workbook file `from` as `to`, with the table parts of each sheet (by its number,
// from 1) put in.
inline void addTableParts(const QString& from, const QString& to,
                          const std::map<int, std::vector<QByteArray>>& tables) {
  std::map<QString, QByteArray> entries = zipEntries(from);
  QByteArray& types = entries.at(QStringLiteral("[Content_Types].xml"));
  int n = 0;
  for (const auto& [sheet, parts] : tables) {
    const QString sheetPart = QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet);
    const QString relsPart = QStringLiteral("xl/worksheets/_rels/sheet%1.xml.rels").arg(sheet);
    QByteArray rels = entries.count(relsPart)
                          ? entries.at(relsPart)
                          : QByteArray(
                                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                "relationships\"></Relationships>");
    QByteArray list = "<tableParts count=\"" + QByteArray::number(static_cast<int>(parts.size())) + "\">";
    for (const QByteArray& part : parts) {
      ++n;
      const QByteArray name = "table" + QByteArray::number(n) + ".xml";
      entries[QStringLiteral("xl/tables/") + QString::fromLatin1(name)] = part;
      types.replace("</Types>", "<Override PartName=\"/xl/tables/" + name +
                                    "\" ContentType=\"application/vnd.openxmlformats-officedocument."
                                    "spreadsheetml.table+xml\"/></Types>");
      const QByteArray id = "rIdTable" + QByteArray::number(n);
      rels.replace("</Relationships>", "<Relationship Id=\"" + id +
                                           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                           "relationships/table\" Target=\"../tables/" +
                                           name + "\"/></Relationships>");
      list += "<tablePart r:id=\"" + id + "\"/>";
    }
    list += "</tableParts>";
    entries[relsPart] = rels;
    entries.at(sheetPart).replace("</worksheet>", list + "</worksheet>");
  }
  writeZip(to, entries);
}

}  // namespace xltest
