// What forming ("-form") and disbanding ("-disb") do with a formed sheet the user changed: a cell
// typed or cleared, rows inserted or deleted, a block pasted, a column deleted or inserted, then
// the workbook saved and the command run as a batch run runs it (the executable's own assembly
// in this process, frame::RunArguments). One table of edits, run on four kinds (the sample's
// specification and its list of elements, a register of purchased items on A3 sheets, a group
// specification of variant B), each with "-disb", "-form" and "-form" then "-disb".
//
// What the test expects is worked out from the sheet as formed and the edit, by the places
// forming lays (app/tests/FormedKinds.h), not by the program's reading of a formed sheet:
//   - every content row, with what the user typed, pasted or cleared in it, stands in the
//     data-entry layout in its order, each value in the column of its heading; rows inserted
//     among content rows (also under a heading, where they take its height) are content rows,
//     rows inserted in a stamp are the stamp's; a value pasted into a column that a heading's
//     merged cells cover goes under that heading;
//   - what the user put into the stamp, the margin's side fields or the sheets' heads goes with
//     them: forming lays them again from the document's list row;
//   - a value that cannot stand anywhere (a second value under one heading in a row, a value
//     hidden under a merged cell of a stamp or of the change-registration sheet) and what is
//     left of a stamp whose sheet's end and the next sheet's head were deleted make the command
//     refuse, naming the cell or row, the workbook left as it was (exit code 1);
//   - forming gives the same content rows on its sheets.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/tests/FormedKinds.h"
#include "app/tests/InProcessRun.h"
#include "app/tests/ProjectWorkbook.h"
#include "frame/Main.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/SheetEditing.h"
#include "testsupport/SameBytes.h"
#include "testsupport/TestSupport.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::FormedKind;

// ---- the sheet as formed, as the test reads it ----

// The heading of the first sheet, a content row, a row of a stamp (title block), the row under a
// sheet's frame, a further sheet's head, a row of the sheets forming puts after the content
// (change registration, title page), a row below the last sheet.
enum class Role { Heading, Content, Laid, End, Head, Trailing, Below };

// One row of the formed sheet as the test follows it through an edit.
struct Row {
  Role role;
  int origin = 0;          // its row as formed; 0 for a row the edit inserted
  QStringList values;      // Content and Below: the value of each data-entry column
  bool showsLaid = false;  // Laid: the table area shows something there as formed
};

struct Expected {
  std::optional<QString> refusal;  // the address the refusal names
  std::vector<QStringList> rows;   // the data rows, trailing empty rows left out
};

// The text a cell shows.
QString Shown(const xl::Worksheet& ws, int row, int col) {
  return ws.cells(row, col).text().value_or(u"<mixed>"_s);
}

bool RowShows(const xl::Worksheet& ws, int row, int first, int last) {
  for (int c = first; c <= last; ++c)
    if (!Shown(ws, row, c).isEmpty()) return true;
  return false;
}

int LastColumn(const FormedKind& k) { return k.groups.back().second; }

// The texts of the heading row's table columns, as forming repeats them at the head of every
// further sheet.
QStringList RowTexts(const xl::Worksheet& ws, int row, const FormedKind& k) {
  QStringList out;
  for (int c = k.groups.front().first; c <= LastColumn(k); ++c) out << Shown(ws, row, c);
  return out;
}

// The number of content sheets: the first, and every further one whose head repeats the
// heading.
int ContentSheets(const xl::Worksheet& ws, const FormedKind& k) {
  const QStringList heading = RowTexts(ws, k.headingRow, k);
  int sheets = 1;
  while (RowTexts(ws, k.headOf(sheets + 1) + k.headAt, k) == heading) ++sheets;
  return sheets;
}

QStringList DataOf(const xl::Worksheet& ws, int row, const FormedKind& k) {
  QStringList values;
  for (const auto& [first, last] : k.groups) values << Shown(ws, row, first);
  return values;
}

// The formed sheet as rows.
std::vector<Row> ReadFormed(const xl::Worksheet& ws, const FormedKind& k) {
  const int sheets = ContentSheets(ws, k);
  const std::vector<int> content = k.ContentRows(sheets);
  const int lastEnd = [&] {
    const xl::Range used = ws.usedRange();
    int last = 0;
    for (int r = 1; r < used.row() + used.rowsCount(); ++r)
      for (int c = 1; c <= LastColumn(k); ++c)
        if (Shown(ws, r, c) == u"Копировал"_s) last = r;
    return last;
  }();
  // The sheets after the content (change registration, title page) end in the last "Копировал",
  // or, a change-registration sheet of a group specification, in its own rows.
  int trailingEnd = lastEnd;
  for (int r = k.endOf(sheets) + 1; r <= k.endOf(sheets) + k.registrationRows; ++r)
    for (int c = 1; c <= LastColumn(k) + 1; ++c)
      if (Shown(ws, r, c) == u"Лист регистрации изменений"_s)
        trailingEnd = std::max(trailingEnd, k.endOf(sheets) + k.registrationRows);
  std::vector<Row> rows(size_t(trailingEnd + 40));
  for (int r = 1; r < int(rows.size()); ++r) {
    Row& row = rows[size_t(r)];
    row.origin = r;
    if (r < k.firstContent) {
      row.role = Role::Heading;
    } else if (std::find(content.begin(), content.end(), r) != content.end()) {
      row.role = Role::Content;
      row.values = DataOf(ws, r, k);
    } else if (r > trailingEnd) {
      row.role = Role::Below;
      row.values = DataOf(ws, r, k);
    } else if (r > k.endOf(sheets)) {
      row.role = Role::Trailing;
    } else {
      row.role = Role::Laid;
      for (int s = 1; s <= sheets; ++s) {
        if (r == k.endOf(s)) row.role = Role::End;
        if (s > 1 && r >= k.headOf(s) && r < k.headOf(s) + k.headRows) row.role = Role::Head;
      }
      row.showsLaid = RowShows(ws, r, k.groups.front().first, LastColumn(k));
    }
  }
  return rows;
}

// ---- the edits ----

struct Edit {
  const char* name;
  // Makes the edit on the sheet and follows it in `rows`; `expected` gets a refusal when the
  // edit leaves something no command may drop.
  std::function<void(const xl::Worksheet&, const FormedKind&, std::vector<Row>&, Expected&)> apply;
};

int GroupFirst(const FormedKind& k, int group) { return k.groups[size_t(group - 1)].first; }

// The first content row of the first sheet, counted from its first content row, that shows a
// value in the data-entry column.
int ContentRowWith(const std::vector<Row>& rows, int group, int from = 0) {
  int seen = 0;
  for (size_t r = 1; r < rows.size(); ++r)
    if (rows[r].role == Role::Content && seen++ >= from && !rows[r].values[group - 1].isEmpty())
      return int(r);
  return 0;
}

QString Address(int row, int col) { return xl::formatA1({row, col, row, col}, false, false); }

// A value put into a cell of row `r` (typed into the first cell of a merged area, pasted into any
// cell). A value a merged cell hides (pasted there) is refused; a content row takes a value it
// shows under the heading whose columns hold the cell (a second value under one heading is
// refused); a laid row and the margin drop what they show. An empty field of a paste empties its
// cell.
void Put(const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& expected, int r,
         int c, const QString& value, bool pasted) {
  Row& row = rows[size_t(r)];
  const bool holds = row.role == Role::Content || row.role == Role::Below;
  const int g = k.GroupOf(c);
  if (value.isEmpty()) {
    if (holds && g > 0 && c == k.groups[size_t(g - 1)].first) row.values[g - 1].clear();
    return;
  }
  const xl::Range area = ws.cells(r, c).mergeArea();
  if (pasted && row.role != Role::Head && (area.row() != r || area.column() != c)) {
    if (!expected.refusal) expected.refusal = Address(r, c);
    return;
  }
  if (!holds || g == 0) return;
  QString& held = row.values[g - 1];
  if (c == k.groups[size_t(g - 1)].first || held.isEmpty()) {
    held = value;
  } else if (!expected.refusal) {
    expected.refusal = Address(r, c);
  }
}

void Type(const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& expected, int r,
          int c, const QString& value) {
  xl::view::enterText(ws, {r, c}, value);
  Put(ws, k, rows, expected, r, c, value, false);
}

void Paste(const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& expected, int r,
           int c, const std::vector<QStringList>& block) {
  // Where the values go is read before the paste writes them.
  for (size_t i = 0; i < block.size(); ++i)
    for (int j = 0; j < block[i].size(); ++j)
      Put(ws, k, rows, expected, r + int(i), c + j, block[i][j], true);
  QStringList lines;
  for (const QStringList& line : block) lines << line.join(u'\t');
  xl::view::pasteText(ws, {r, c}, lines.join(u"\r\n"_s));
}

void InsertRows(const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, int r, int n) {
  xl::view::insertOrDelete(ws, {xl::wholeRows(r, r + n - 1)}, true, true);
  // The new rows take the height of the row above: among content rows and under a heading or a
  // head they are content rows, in a stamp and under a sheet's frame the stamp's.
  const Role above = rows[size_t(r - 1)].role;
  Row added;
  added.role = above == Role::Content || above == Role::Heading || above == Role::Head || above == Role::Below
                   ? Role::Content
                   : Role::Laid;
  if (added.role == Role::Content) added.values = QStringList(int(k.groups.size()), QString());
  rows.insert(rows.begin() + r, size_t(n), added);
}

void DeleteRows(const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& expected,
                int a, int b) {
  xl::view::insertOrDelete(ws, {xl::wholeRows(a, b)}, true, false);
  rows.erase(rows.begin() + a, rows.begin() + b + 1);
  (void)k;
  // Laid rows that no sheet's end or head follows any more (a stamp whose end and the next head
  // went): refused, named as a run, when one of them shows something.
  for (size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].role != Role::Laid) continue;
    size_t below = r;
    while (below < rows.size() && rows[below].role == Role::Laid) ++below;
    const bool bounded =
        below < rows.size() && (rows[below].role == Role::End || rows[below].role == Role::Head);
    bool shows = false;
    for (size_t i = r; i < below; ++i) shows = shows || rows[i].showsLaid;
    if (!bounded && shows && !expected.refusal)
      expected.refusal =
          below - 1 == r ? u"строка %1 осталась"_s.arg(r) : u"строки %1–%2 остались"_s.arg(r).arg(below - 1);
    r = below;
  }
}

const QString kTyped = u"Вписано"_s;

// The fields of a data-entry row, its first empty, as a row copied from a data-entry sheet.
QStringList DataLine(const FormedKind& k) {
  QStringList line;
  for (size_t g = 1; g <= k.groups.size(); ++g) line << (g == 1 ? QString() : u"П%1"_s.arg(g));
  return line;
}

const Edit kEdits[] = {
    {"typed in the data zone",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       const int r = ContentRowWith(rows, k.nameGroup, 3);
       Type(ws, k, rows, e, r, GroupFirst(k, k.nameGroup), kTyped);
     }},
    {"typed into an empty content row",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       Type(ws, k, rows, e, k.lastContent1, GroupFirst(k, k.nameGroup), kTyped);
     }},
    {"typed in the stamp", [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows,
                              Expected& e) { Type(ws, k, rows, e, k.stampRow, k.stampColumn, u"Иванов"_s); }},
    {"typed in the margin", [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows,
                               Expected& e) { Type(ws, k, rows, e, k.marginRow, k.marginColumn, u"123"_s); }},
    {"typed below the last sheet",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       int last = 0;
       for (size_t r = 1; r < rows.size(); ++r)
         if (rows[r].role != Role::Below) last = int(r);
       Type(ws, k, rows, e, last + 3, GroupFirst(k, k.nameGroup), kTyped);
     }},
    {"cleared",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected&) {
       const int r = ContentRowWith(rows, k.nameGroup, 2);
       const int c = GroupFirst(k, k.nameGroup);
       xl::view::clearContents(ws, {{r, c, r, c}});
       rows[size_t(r)].values[k.nameGroup - 1].clear();
     }},
    {"rows inserted at the top", [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows,
                                    Expected&) { InsertRows(ws, k, rows, k.firstContent, 2); }},
    {"rows deleted at the top",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       DeleteRows(ws, k, rows, e, k.firstContent, k.firstContent + 1);
     }},
    {"rows inserted in the data zone",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected&) {
       InsertRows(ws, k, rows, k.firstContent + 5, 2);
     }},
    {"rows deleted in the data zone",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       DeleteRows(ws, k, rows, e, k.firstContent + 4, k.firstContent + 5);
     }},
    {"rows inserted at the top of the second sheet",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected&) {
       InsertRows(ws, k, rows, k.headOf(2) + k.headRows, 2);
     }},
    {"row inserted at a sheet's end", [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows,
                                         Expected&) { InsertRows(ws, k, rows, k.lastContent1 + 1, 1); }},
    {"row deleted at a sheet's end",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       DeleteRows(ws, k, rows, e, k.lastContent1, k.lastContent1);
     }},
    {"rows inserted inside the stamp",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected&) {
       InsertRows(ws, k, rows, k.captionRow, 2);
     }},
    {"row of the stamp's change block deleted",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       DeleteRows(ws, k, rows, e, k.changeRow, k.changeRow);
     }},
    {"rows of the stamp deleted",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       DeleteRows(ws, k, rows, e, k.captionRow, k.captionRow + 2);
     }},
    {"the sheet's end deleted", [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows,
                                   Expected& e) { DeleteRows(ws, k, rows, e, k.end1, k.end1); }},
    {"rows deleted across two sheets",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       DeleteRows(ws, k, rows, e, k.lastContent1 - 1, k.headOf(2) + k.headRows + 1);
     }},
    {"rows deleted across two sheets, the top of the stamp left",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       DeleteRows(ws, k, rows, e, k.stampRow + 1, k.headOf(2) + k.headRows + 1);
     }},
    {"rows inserted across two sheets",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected&) {
       InsertRows(ws, k, rows, k.end1 - 1, 4);
     }},
    {"a block pasted in the data zone",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       Paste(ws, k, rows, e, k.firstContent + 2, GroupFirst(k, k.nameGroup),
             {{u"Блок 1"_s}, {u"Блок 2"_s}, {QString()}, {u"Блок 4"_s}});
     }},
    {"a value pasted beside its heading's first column",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       int r = k.firstContent;
       while (rows[size_t(r)].role != Role::Content || !rows[size_t(r)].values[k.nameGroup - 1].isEmpty())
         ++r;
       Paste(ws, k, rows, e, r, GroupFirst(k, k.nameGroup) + 1, {{u"Рядом"_s}});
     }},
    {"a row inserted and typed beside its heading's first column",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       InsertRows(ws, k, rows, k.firstContent + 5, 1);
       Type(ws, k, rows, e, k.firstContent + 5, GroupFirst(k, k.nameGroup) + 1, u"Рядом"_s);
     }},
    {"a data row pasted over a content row",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       // The fields of a data-entry row, copied there, land one formed column after another.
       Paste(ws, k, rows, e, k.firstContent + 3, k.groups.front().first, {DataLine(k)});
     }},
    {"a data row pasted on the change-registration sheet",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       // On the first row after the content whose merged cells, one row high, the next row
       // repeats (a row of the sheet's table or of its headings), from the first of them: a
       // value lands under them.
       for (int r = 1; r + 1 < int(rows.size()); ++r) {
         if (rows[size_t(r)].role != Role::Trailing) continue;
         for (int c = 1; c <= LastColumn(k) + 1; ++c) {
           const xl::Range area = ws.cells(r, c).mergeArea();
           const xl::Range next = ws.cells(r + 1, c).mergeArea();
           if (area.row() != r || area.column() != c || area.rowsCount() != 1 || area.columnsCount() < 2 ||
               next.row() != r + 1 || next.rowsCount() != 1 || next.columnsCount() != area.columnsCount())
             continue;
           Paste(ws, k, rows, e, r, c, {DataLine(k)});
           return;
         }
       }
       ADD_FAILURE() << "no change-registration sheet after the content";
     }},
    {"a block pasted across the stamp",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>& rows, Expected& e) {
       Paste(ws, k, rows, e, k.lastContent1 - 1, k.groups.front().first,
             {{u"x1"_s, u"y1"_s, u"z1"_s}, {u"x2"_s, u"y2"_s, u"z2"_s}, {u"x3"_s, u"y3"_s, u"z3"_s}});
     }},
    // Recognition no longer finds the formed heading: the refusal names the first heading caption
    // right of the column and where it went.
    {"a column deleted in a heading's columns",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>&, Expected& e) {
       const int c = GroupFirst(k, k.nameGroup) + 1;
       xl::view::insertOrDelete(ws, {xl::wholeColumns(c, c)}, false, false);
       const int g = GroupFirst(k, k.nameGroup + 1);
       e.refusal = Address(k.headingRow, g - 1) + u", а не в "_s + Address(k.headingRow, g);
     }},
    {"a column inserted in a heading's columns",
     [](const xl::Worksheet& ws, const FormedKind& k, std::vector<Row>&, Expected& e) {
       const int c = GroupFirst(k, k.nameGroup) + 1;
       xl::view::insertOrDelete(ws, {xl::wholeColumns(c, c)}, false, true);
       const int g = GroupFirst(k, k.nameGroup + 1);
       e.refusal = Address(k.headingRow, g + 1) + u", а не в "_s + Address(k.headingRow, g);
     }},
};

// ---- the run ----

class FormedSheetEdits : public testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_program.isValid());
    ASSERT_TRUE(m_root.isValid());
    m_run = std::make_unique<ostrim_test::InProcessRun>(m_program.path());
    m_source = ostrim_test::MakeKindWorkbook(GetParam(), m_root.path() + u"/source"_s);
    ASSERT_FALSE(m_source.isEmpty());
    ASSERT_EQ(Command(m_source, u"-form"_s), frame::kExitOk) << Said().toStdString();
    if (qEnvironmentVariableIsSet("FORMED_EDITS_KEEP"))
      QFile::copy(m_source, qEnvironmentVariable("FORMED_EDITS_KEEP") + u'/' + QString::number(GetParam()) +
                                u".xlsx"_s);
  }
  void TearDown() override { m_run.reset(); }

  const FormedKind& Kind() const { return ostrim_test::FormedKinds()[GetParam()]; }

  int Command(const QString& workbook, const QString& command) {
    m_run->messages->clear();
    return frame::RunArguments({u"--workbook"_s, workbook, command, u"--sheet"_s, Kind().sheet});
  }
  QString Said() const { return m_run->messages->texts().join(u" | "_s); }

  // A copy of the formed project for one case; the path of its workbook.
  QString Copy(const QString& name) {
    const QString folder = m_root.path() + u'/' + name;
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString file = folder + u'/' + QFileInfo(m_source).fileName();
    EXPECT_TRUE(QFile::copy(m_source, file));
    return file;
  }

  QTemporaryDir m_program{testsupport::sandboxDir() + u"/formed-edits-program-XXXXXX"_s};
  QTemporaryDir m_root{testsupport::sandboxDir() + u"/formed-edits-XXXXXX"_s};
  std::unique_ptr<ostrim_test::InProcessRun> m_run;
  QString m_source;
};

// The data rows of a disbanded sheet, trailing empty rows left out.
std::vector<QStringList> Disbanded(const xl::Worksheet& ws, const FormedKind& k) {
  std::vector<QStringList> rows;
  const xl::Range used = ws.usedRange();
  for (int r = k.entryFirstRow; r < used.row() + used.rowsCount(); ++r) {
    QStringList values;
    for (int c = 1; c <= int(k.groups.size()); ++c) values << Shown(ws, r, c);
    rows.push_back(values);
  }
  return rows;
}

std::vector<QStringList> Trimmed(std::vector<QStringList> rows) {
  while (!rows.empty() && rows.back().join(QString()).isEmpty()) rows.pop_back();
  return rows;
}

// The rows as a command's result is compared: a numbered column (the numbers forming writes) left
// out, or, on a disbanded sheet, a number alone in its row cleared as disbanding clears it.
std::vector<QStringList> Compared(std::vector<QStringList> rows, const FormedKind& k, bool formed) {
  if (k.numberedGroup > 0)
    for (QStringList& row : rows) {
      QStringList others = row;
      others.removeAt(k.numberedGroup - 1);
      if (formed || others.join(QString()).isEmpty()) row[k.numberedGroup - 1].clear();
    }
  return Trimmed(rows);
}

// Where two lists of data rows first differ, for the failure's text; empty when they do not.
std::string Difference(const std::vector<QStringList>& got, const std::vector<QStringList>& want) {
  for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    const QString g = i < got.size() ? got[i].join(u" | "_s) : u"(none)"_s;
    const QString w = i < want.size() ? want[i].join(u" | "_s) : u"(none)"_s;
    if (g != w)
      return (u"data row %1 of %2 (want %3):\n  got:  %4\n  want: %5"_s.arg(i + 1)
                  .arg(got.size())
                  .arg(want.size())
                  .arg(g, w))
          .toStdString();
  }
  return std::string();
}

TEST_P(FormedSheetEdits, EveryContentRowStaysOrTheCommandRefuses) {
  const FormedKind& k = Kind();
  const std::vector<QString> commands[] = {{u"-disb"_s}, {u"-form"_s}, {u"-form"_s, u"-disb"_s}};
  int n = 0;
  for (const Edit& edit : kEdits) {
    SCOPED_TRACE(edit.name);
    const QString edited = Copy(u"case-%1"_s.arg(++n));
    Expected expected;
    {
      xl::Application app;
      const xl::Workbook book = app.openWorkbook(edited);
      const xl::Worksheet ws = book.sheets(k.sheet);
      std::vector<Row> rows = ReadFormed(ws, k);
      edit.apply(ws, k, rows, expected);
      for (const Row& row : rows)
        if (row.role == Role::Content || row.role == Role::Below) expected.rows.push_back(row.values);
      book.save();
    }
    const QByteArray saved = ostrim_test::Bytes(edited);
    if (qEnvironmentVariableIsSet("FORMED_EDITS_LOG"))
      std::printf("%s | %s | %s\n", k.name, edit.name,
                  expected.refusal ? qPrintable(*expected.refusal) : "kept");
    for (const std::vector<QString>& run : commands) {
      const QString name = run.size() == 1 ? run.front() : run.front() + u' ' + run.back();
      SCOPED_TRACE(name.toStdString());
      const QString workbook =
          QFileInfo(edited).path() + u"/"_s + name.mid(1).replace(u' ', u'-') + u".xlsx"_s;
      QFile::remove(workbook);
      ASSERT_TRUE(QFile::copy(edited, workbook));
      if (expected.refusal) {
        EXPECT_EQ(Command(workbook, run.front()), frame::kExitFailed);
        if (qEnvironmentVariableIsSet("FORMED_EDITS_LOG"))
          std::printf("  %s: %s\n", qPrintable(name), qPrintable(Said()));
        EXPECT_TRUE(Said().contains(*expected.refusal))
            << Said().toStdString() << "\nnames not: " << expected.refusal->toStdString();
        EXPECT_TRUE(testsupport::SameBytes(ostrim_test::Bytes(workbook), saved));
        continue;
      }
      for (const QString& command : run)
        EXPECT_EQ(Command(workbook, command), frame::kExitOk) << Said().toStdString();
      xl::Application app;
      const xl::Worksheet ws = app.openWorkbook(workbook).sheets(k.sheet);
      if (run.back() == u"-disb"_s) {
        // Forming numbers the rows anew.
        const bool numbered = run.size() > 1;
        EXPECT_EQ(Difference(Compared(Disbanded(ws, k), k, numbered), Compared(expected.rows, k, numbered)),
                  "");
      } else {
        std::vector<QStringList> content;
        for (int r : k.ContentRows(ContentSheets(ws, k))) content.push_back(DataOf(ws, r, k));
        EXPECT_EQ(Difference(Compared(content, k, true), Compared(expected.rows, k, true)), "");
      }
    }
  }
}

std::string KindName(const testing::TestParamInfo<size_t>& info) {
  static const char* const names[] = {"Specification", "ListOfElements", "PurchasedItems",
                                      "GroupSpecification"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Kinds, FormedSheetEdits, testing::Range(size_t(0), size_t(4)), KindName);

}  // namespace
