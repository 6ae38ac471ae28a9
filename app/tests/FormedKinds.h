#pragma once
// Four document kinds as forming lays them, for the tests of what users do on formed sheets: the
// sample project's specification and its list of elements (ПЭ3), a register of purchased items
// formed on A3 sheets and a group specification of variant B. Each is a workbook in a project
// tree of its own, in its data-entry layout with its list row, and the places of its formed
// sheets: where the content rows stand, which columns carry each data-entry column, where the
// stamp, its change rows and the margin are. The places are those forming lays (the geometry of
// the A4 sheets, the A3 sheets and the turned sheets of the group specification), read by the
// tests independently of the program's own reading of a formed sheet.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "app/tests/DocumentWorkbook.h"
#include "attributes/clsAttDoc.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "specification/tools/SampleProject.h"

namespace ostrim_test {

// A formed kind's places. Rows and columns are those of the formed sheet as forming leaves it.
struct FormedKind {
  const char* name;
  QString sheet;  // the document's worksheet
  // Content rows: the first sheet's firstContent..lastContent1; every further sheet k (2, 3, ...)
  // starts at headOf(k), its head rows then its contentNext content rows.
  int firstContent, lastContent1;
  int sheetRows;    // rows of a further sheet
  int firstHead;    // the first head row of sheet 2
  int headRows;     // rows of a further sheet's head
  int contentNext;  // content rows of a further sheet
  int end1;         // the row under the first sheet's frame ("Копировал")
  // The formed columns of each data-entry column, first to last (the first holds the value).
  std::vector<std::pair<int, int>> groups;
  // Columns left of the table that forming adds (the margin's side fields); 0: none.
  int sideColumns;
  // A cell of the first sheet's stamp that shows a signer's surname, the empty change row of its
  // change block, a row of its title block that shows the signers' captions, and a cell of the
  // margin beside a content row (the side fields).
  int stampRow, stampColumn, changeRow, captionRow;
  int marginRow, marginColumn;
  // The data-entry heading: the first data row of the disbanded sheet.
  int entryFirstRow;
  // The formed heading row that a further sheet's head repeats, at its row headAt; the
  // data-entry column of the names; the data-entry column whose numbers forming writes (0: none).
  int headingRow, headAt, nameGroup, numberedGroup;
  // Rows of the change-registration sheet that follows the last sheet's end (0: it has its own).
  int registrationRows;

  int headOf(int k) const { return firstHead + (k - 2) * sheetRows; }
  int endOf(int k) const { return k == 1 ? end1 : headOf(k) + sheetRows - 1; }
  // The content rows of the first `sheets` content sheets, in order.
  std::vector<int> ContentRows(int sheets) const {
    std::vector<int> rows;
    for (int r = firstContent; r <= lastContent1; ++r) rows.push_back(r);
    for (int k = 2; k <= sheets; ++k)
      for (int i = 0; i < contentNext; ++i) rows.push_back(headOf(k) + headRows + i);
    return rows;
  }
  // The data-entry column (from 1) whose group holds the formed column; 0 for none.
  int GroupOf(int column) const {
    for (size_t j = 0; j < groups.size(); ++j)
      if (column >= groups[j].first && column <= groups[j].second) return int(j) + 1;
    return 0;
  }
};

inline std::vector<std::pair<int, int>> Columns(std::initializer_list<std::pair<int, int>> list) {
  return list;
}

// The four kinds. Columns by number: C = 3 ... Z = 26, AA = 27 ... AT = 46.
inline const std::vector<FormedKind>& FormedKinds() {
  static const std::vector<FormedKind> kinds = {
      // A4: sheet 1 rows 1..36 (content 2..23, title block 28..35, line 36); sheet k rows
      // 35k-33..35k+1 (head, 29 content rows, four stamp rows, line).
      {"specification",
       sample_project::SpecificationSheet(),
       2,
       23,
       35,
       37,
       1,
       29,
       36,
       Columns({{3, 3}, {4, 4}, {5, 6}, {7, 15}, {16, 21}, {22, 23}, {24, 26}}),
       2,
       31,
       6,
       29,
       30,
       10,
       2,
       2,
       1,
       0,
       5,
       0,
       0},
      {"list of elements",
       sample_project::ListOfElementsSheet(),
       2,
       23,
       35,
       37,
       1,
       29,
       36,
       Columns({{3, 6}, {7, 20}, {21, 22}, {23, 26}}),
       2,
       31,
       6,
       29,
       30,
       10,
       2,
       2,
       1,
       0,
       2,
       0,
       0},
      // A3: sheet 1 rows 1..36 (heading 1..2, content 3..24, title block AB..AT 28..35, line 36);
      // sheet k: two head rows, 28 content rows, five stamp rows.
      {"register of purchased items",
       QStringLiteral("АБВГ.301261.001ВП"),
       3,
       24,
       35,
       37,
       2,
       28,
       36,
       Columns({{3, 3},
                {4, 14},
                {15, 17},
                {18, 26},
                {27, 30},
                {31, 36},
                {37, 37},
                {38, 38},
                {39, 41},
                {42, 43},
                {44, 46}}),
       2,
       31,
       30,
       29,
       30,
       10,
       2,
       3,
       1,
       0,
       2,
       1,
       0},
      // The group specification: sheet 1 rows 1..27 (side fields 1..2, heading 3..4, content
      // 5..12, the heading rows moved below it and the title block 13..26, line 27); sheet n
      // rows 26n-24..26n+1 (side fields, heading, 17 content rows, four stamp rows, line); with
      // the change-registration sheet every column one to the right (a column A inserted).
      {"group specification",
       QStringLiteral("АБВГ.301261.001"),
       5,
       12,
       26,
       28,
       4,
       17,
       27,
       Columns({{2, 3},
                {4, 5},
                {6, 6},
                {7, 9},
                {10, 15},
                {16, 16},
                {17, 17},
                {18, 19},
                {20, 20},
                {21, 21},
                {22, 22},
                {23, 23},
                {24, 25},
                {26, 27},
                {28, 29},
                {30, 32}}),
       0,
       22,
       13,
       20,
       21,
       2,
       17,
       7,
       3,
       2,
       5,
       0,
       39},
  };
  return kinds;
}

// The register of purchased items of FormedKinds() with `rows` entries: a name in every row and,
// in every third row, a code, a supplier, a where-used designation, quantities and a remark, so
// that most of its columns hold something.
inline QString MakePurchasedItems(const QString& file, int rows = 60) {
  const QString sheet = QStringLiteral("АБВГ.301261.001ВП");
  return MakeRegisterWorkbook(file, sheet, DocumentState::VPA_EDIT, rows, [rows](const xl::Worksheet& ws) {
    for (int i = 1; i <= rows; i += 3) {
      const int r = 2 + i;
      ws.cells(r, 3).setValueLiteral(QStringLiteral("К%1").arg(i));
      ws.cells(r, 4).setValueLiteral(QStringLiteral("ТУ %1").arg(i));
      ws.cells(r, 5).setValueLiteral(QStringLiteral("Завод %1").arg(i));
      ws.cells(r, 6).setValueLiteral(QStringLiteral("АБВГ.4%1").arg(i, 5, 10, QChar(u'0')));
      ws.cells(r, 7).setValue(i % 4 + 1);
      ws.cells(r, 10).setValue(i % 4 + 1);
      ws.cells(r, 11).setValueLiteral(QStringLiteral("п%1").arg(i));
    }
  });
}

// The group specification of FormedKinds(): ten executions numbered 01..10 in row 2, 40
// content rows from row 7 with a designation, a name and a quantity of every execution, and a
// remark in every fifth row; its list row with first sheet 1. The path saved to.
inline QString MakeGroupSpecification(const QString& file) {
  const QString sheet = QStringLiteral("АБВГ.301261.001");
  xl::Application app;
  const xl::Workbook book = app.addWorkbook();
  const xl::Worksheet ws = book.sheets(1);
  ws.setName(sheet);
  clsOstrim ostrim;
  if (!ostrim.DocumentBlank(ws, DocumentState::SPB_EDIT, QStringLiteral("Arial"), false, 10))
    return QString();
  for (int e = 1; e <= 10; ++e)
    ws.cells(2, 5 + e).setValueLiteral(QStringLiteral("%1").arg(e, 2, 10, QChar(u'0')));
  for (int i = 1; i <= 40; ++i) {
    const int r = 6 + i;
    ws.cells(r, 4).setValueLiteral(QStringLiteral("АБВГ.7111%1").arg(i, 2, 10, QChar(u'0')));
    ws.cells(r, 5).setValueLiteral(QStringLiteral("Деталь %1").arg(i));
    for (int c = 6; c <= 15; ++c) ws.cells(r, c).setValue((i + c) % 3 + 1);
    if (i % 5 == 0) ws.cells(r, 16).setValueLiteral(QStringLiteral("прим %1").arg(i));
  }
  bool events = false;
  if (!ostrim.FindSPISOK(book, QStringLiteral("Arial"), false, events).has_value()) return QString();
  clsAttDoc ad;
  ad.aOboz(sheet);
  ad.aNaim(QStringLiteral("Блок питания"));
  ad.aPage(QStringLiteral("1"));
  std::optional<xl::Worksheet> listed = ws;
  ostrim.AttribsToSPIS(listed, ad, QStringLiteral("Arial"), false);
  ws.activate();
  QFile::remove(file);
  return book.saveAs(file);
}

// The workbook of a kind of FormedKinds() (by its place in the table) in data-entry layout, in a
// project tree made under `folder`; the path of the workbook.
inline QString MakeKindWorkbook(size_t kind, const QString& folder) {
  if (kind < 2) return sample_project::MakeSampleProject(folder, true).workbook;
  const QString project = folder + QStringLiteral("/РАЗРАБОТКА/Изделие");
  QDir().mkpath(project + QStringLiteral("/ДУБЛИКАТЫ/Конструкторы"));
  QDir().mkpath(project + QStringLiteral("/Конструкторы"));
  const QString file = project + QStringLiteral("/Конструкторы/Изделие.xlsx");
  return kind == 2 ? MakePurchasedItems(file) : MakeGroupSpecification(file);
}

}  // namespace ostrim_test
