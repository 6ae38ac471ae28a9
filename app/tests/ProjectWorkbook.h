#pragma once
// A project for the tests of whole runs: the project tree "РАЗРАБОТКА/Изделие" with its
// designers' folder and duplicates folder, and a workbook there holding a specification laid by
// the system's own blank, listed on "список", whose rows name assemblies (designations to start
// new specifications from). `bulk` adds a worksheet of that many incompressible numbers, for a
// workbook file larger than its PDF.

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "platform/db/Connection.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace ostrim_test {

// The bytes of a file; empty when there is none.
inline QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ProjectWorkbook {
  static inline const QString kSpec = QStringLiteral("АБВГ.301261.001");

  QString workbook;    // .../РАЗРАБОТКА/Изделие/Конструкторы/Изделие.xlsx
  QString duplicates;  // .../РАЗРАБОТКА/Изделие/ДУБЛИКАТЫ/Конструкторы

  // The designation on row `row` (2 to 6) of the specification.
  static QString Assembly(int row) { return QStringLiteral("АБВГ.301261.01%1").arg(row); }

  void Make(const QString& root, int bulk = 0) {
    const QString project = root + QStringLiteral("/РАЗРАБОТКА/Изделие");
    duplicates = project + QStringLiteral("/ДУБЛИКАТЫ/Конструкторы");
    ASSERT_TRUE(QDir().mkpath(duplicates));
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/Конструкторы")));
    workbook = project + QStringLiteral("/Конструкторы/Изделие.xlsx");
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    clsOstrim ostrim;
    const xl::Worksheet spec = book.sheets(1);
    spec.setName(kSpec);
    ASSERT_TRUE(ostrim.DocumentBlank(spec, DocumentState::SPA_EDIT, QStringLiteral("Arial"), false));
    for (qint32 r = 2; r <= 6; ++r) {
      spec.rows(r).setRowHeight(26);
      spec.cells(r, 4).setValueLiteral(Assembly(r));
      spec.cells(r, 5).setValueLiteral(QStringLiteral("Узел %1").arg(r));
    }
    bool events = false;
    ASSERT_TRUE(ostrim.FindSPISOK(book, QStringLiteral("Arial"), false, events).has_value());
    clsAttDoc ad;
    ad.aObozFirst(kSpec);
    ad.aNaimFirst(QStringLiteral("Блок"));
    std::optional<xl::Worksheet> sheet = spec;
    ostrim.AttribsToSPIS(sheet, ad, QStringLiteral("Arial"), false);
    if (bulk > 0) {
      const xl::Worksheet data = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
      data.setName(QStringLiteral("данные"));
      const int cols = 10;
      platform::Array2D<xl::Value> values(bulk / cols, cols);
      QRandomGenerator random(7);
      for (qsizetype r = 1; r <= values.rows(); ++r)
        for (qsizetype c = 1; c <= cols; ++c) values(r, c) = xl::Value(random.generateDouble());
      data.range(data.cells(1, 1), data.cells(static_cast<int>(values.rows()), cols)).setValues(values);
    }
    book.saveAs(workbook);
  }

  static qint64 Rows(const QString& database, const QString& table) {
    platform::db::Connection c;
    c.open(database);
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
  }
};

}  // namespace ostrim_test
