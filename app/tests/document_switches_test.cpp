// The switches that act on the project workbook ("-del", "-tree", "-vn"), run by the real program
// as a separate process, headless, on a workbook file named on its command line. A question is
// answered on the terminal: the program's stdin is a pseudo-terminal the test types into; without
// one nobody answers and the safe answer applies.

#include "app/tests/ProgramRun.h"

#include "documents/Ostrim.h"
#include "frame/Main.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "testsupport/SameBytes.h"

namespace {

using ostrim_test::Outcome;

// Each test builds a workbook in this process, saves it, starts the program on it with one switch,
// and then judges the exit code, the text on stderr and the file itself. The file on disk is all
// that passes between the test and the program, so a fixture is complete and saved before Run, and
// the result is read by opening or reading the path again afterwards. The small helpers at the top
// turn a workbook into plain string lists, so that one comparison catches both too much and too
// little having changed.
class DocumentSwitches : public ostrim_test::ProgramRun {
 protected:
  DocumentSwitches() : ProgramRun(QStringLiteral("switches")) {}
};

// The list sheet's designation column, from row 2 down to the first empty row.
QStringList ListedSheets(const xl::Worksheet& spis) {
  QStringList out;
  // The loop has no upper bound: it ends at the first cell in column 1 that is empty or holds
  // something other than text, so a number there would also cut the list short.
  for (qint32 r = 2;; ++r) {
    const xl::Value v = spis.cells(r, 1).value();
    if (!v.isText() || v.text().isEmpty()) return out;
    out << v.text();
  }
}

QStringList SheetNames(const xl::Workbook& book) {
  QStringList out;
  // Sheet indexes start at 1, and the names come out in workbook order, so comparing the list
  // checks the order of the sheets as well.
  for (int i = 1; i <= book.sheetsCount(); ++i) out << book.sheets(i).name();
  return out;
}

// Two documents whose names begin alike; the longer one is listed first, so a search for the
// shorter name that took part of a cell would find its row.
QString TwoDocumentsWorkbook(const QString& path) {
  xl::Application app;
  const xl::Workbook book = app.addWorkbook();
  const xl::Worksheet spis = book.sheets(1);
  spis.setName(QStringLiteral("список"));
  const QString first = QStringLiteral("АБВГ.123456.001");
  const QString second = QStringLiteral("АБВГ.123456.001(1)");
  // Both document rows carry the same second and third columns; only the sheet name in the first
  // column tells them apart. A search by designation would stop at row 2, the wrong document.
  const struct {
    const char* sheet;
    const char* oboz;
    const char* naim;
  } rows[] = {
      {"Лист", "Обозначение", "Наименование"},
      {"АБВГ.123456.001(1)", "АБВГ.123456.001", "Блок питания"},
      {"АБВГ.123456.001", "АБВГ.123456.001", "Блок питания"},
  };
  // Array index 0 is the heading row and goes to sheet row 1; the documents land in rows 2 and 3,
  // where ListedSheets starts reading.
  for (int r = 0; r < 3; ++r) {
    spis.cells(r + 1, 1).setValueLiteral(QString::fromUtf8(rows[r].sheet));
    spis.cells(r + 1, 2).setValueLiteral(QString::fromUtf8(rows[r].oboz));
    spis.cells(r + 1, 3).setValueLiteral(QString::fromUtf8(rows[r].naim));
  }
  // The sheets are added in the opposite order to their list rows, so a row's position says
  // nothing about which sheet belongs to it.
  book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount())).setName(first);
  book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount())).setName(second);
  book.saveAs(path);
  return path;
}

TEST_F(DocumentSwitches, DeleteRemovesExactlyTheDocumentsSheetAndListRow) {
  const QString path = TwoDocumentsWorkbook(m_root.path() + QStringLiteral("/проект.xlsx"));
  // The typed "o" accepts the question; the next test types "c" to refuse it.
  const Outcome o = Run({QStringLiteral("-del"), QStringLiteral("--workbook"), path,
                         QStringLiteral("--sheet"), QStringLiteral("АБВГ.123456.001")},
                        QByteArray("o\n"));
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_TRUE(
      o.err.contains(QStringLiteral("Вы действительно хотите\n\nбезвозвратно удалить документ\n\n"
                                    "АБВГ.123456.001 Блок питания?")))
      << o.err.toStdString();

  xl::Application app;
  const xl::Workbook book = app.openWorkbook(path);
  // Only the document with the "(1)" suffix may remain, both as a sheet and as a list row;
  // deleting by the beginning of the name would lose it too.
  EXPECT_EQ(SheetNames(book), (QStringList{QStringLiteral("список"), QStringLiteral("АБВГ.123456.001(1)")}));
  EXPECT_EQ(ListedSheets(book.sheets(QStringLiteral("список"))),
            QStringList{QStringLiteral("АБВГ.123456.001(1)")});
}

TEST_F(DocumentSwitches, DeleteNotConfirmedLeavesTheWorkbookAlone) {
  const QString path = TwoDocumentsWorkbook(m_root.path() + QStringLiteral("/проект.xlsx"));
  QFile before(path);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  // The bytes are taken once, before both cases. The cases share the one file, so each is compared
  // with the state before the first run.
  const QByteArray bytes = before.readAll();
  before.close();
  const QStringList arguments = {QStringLiteral("-del"), QStringLiteral("--workbook"), path,
                                 QStringLiteral("--sheet"), QStringLiteral("АБВГ.123456.001")};

  struct Case {
    const char* what;
    // nullopt means that no answer is supplied at all, which differs from a terminal on which
    // something is typed.
    std::optional<QByteArray> answers;
  } cases[] = {
      {"answered Cancel on the terminal", QByteArray("c\n")},
      {"nobody to answer: the safe answer", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Run(arguments, c.answers);
    // A refused deletion ends with the failure code, so a calling script can tell it from one that
    // was carried out.
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("безвозвратно удалить документ"))) << o.err.toStdString();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(testsupport::SameBytes(after.readAll(), bytes));
  }
}

TEST_F(DocumentSwitches, RegisterListsTheFilesOnceAnsweredYes) {
  const QString project = m_root.path() + QStringLiteral("/Проект");
  const QString disc = project + QStringLiteral("/ТЕХФАЙЛЫ/ВН диски/АБВГ.000001.001 Программы");
  ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/Тексты")));
  ASSERT_TRUE(QDir().mkpath(disc + QStringLiteral("/вложенная")));
  {
    // The inner block destroys the QFile and so flushes it to disk before the program runs. The
    // nine digits are the customary check input for CRC-32, whose result is CBF43926, the value
    // expected in B8; their count gives the 9 in B7.
    QFile f(disc + QStringLiteral("/вложенная/АБВГ.000002.001 прошивка.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("123456789");
  }
  // The link leads from the nested folder back to the disc folder above it. A walk that followed
  // it would meet the same file again, and the count of 1 would not hold.
  ASSERT_TRUE(QFile::link(disc, disc + QStringLiteral("/вложенная/петля")));
  const QString path = project + QStringLiteral("/Тексты/ВН.xlsx");
  {
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    clsOstrim ostrim;
    ASSERT_TRUE(ostrim.DocumentBlank(book.sheets(1), DocumentState::VN_EDIT, QStringLiteral("Arial"), false));
    book.saveAs(path);
  }
  // The command line names only the workbook, so the program has to find the disc folder from the
  // workbook's place inside the project.
  const Outcome o = Run({QStringLiteral("-vn"), QStringLiteral("--workbook"), path}, QByteArray("y\n"));
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_TRUE(o.err.contains(QStringLiteral("обнаружены файлы в количестве 1 шт."))) << o.err.toStdString();
  xl::Application app;
  const xl::Worksheet ws = app.openWorkbook(path).sheets(1);
  // Numbers are cut to whole ones and turned into text, so B7 passes whether the size is stored as
  // a number or as text. Other kinds of value give an empty string, which is why B10 is tested for
  // emptiness directly.
  const auto text = [&](const char* cell) {
    const xl::Value v = ws.range(QString::fromLatin1(cell)).value();
    if (v.isNumber()) return QString::number(qint64(v.number()));
    return v.isText() ? v.text() : QString();
  };
  EXPECT_EQ(text("B6"), QStringLiteral("АБВГ.000002.001 прошивка.bin"));
  EXPECT_EQ(text("B7"), QStringLiteral("9"));
  EXPECT_EQ(text("B8"), QStringLiteral("CBF43926"));
  EXPECT_TRUE(ws.range(QStringLiteral("B10")).value().isEmpty());
}

// A top specification, two assemblies and a cycle: the second assembly lists the top one.
TEST_F(DocumentSwitches, TreeListsTheStructureAndReportsTheCycle) {
  const QString path = m_root.path() + QStringLiteral("/Проект.xlsx");
  {
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    clsOstrim ostrim;
    bool events = false;
    const std::optional<xl::Worksheet> spis = ostrim.FindSPISOK(book, QStringLiteral("Arial"), false, events);
    ASSERT_TRUE(spis);
    // Columns are looked up by the beginning of their heading in row 1, so the test does not
    // depend on their order; the first match wins. ASSERT macros cannot be used in a lambda that
    // returns a value, so a missing heading records a failure and falls back to column 1.
    const auto column = [&](const QString& heading) {
      for (qint32 c = 1; c < 80; ++c)
        if (spis->cells(1, c).text().value_or(QString()).startsWith(heading)) return c;
      ADD_FAILURE() << heading.toStdString();
      return 1;
    };
    const struct {
      const char* oboz;
      const char* naim;
      const char* perv;
    } listed[] = {
        {"АБВГ.100000.001", "Изделие", ""},
        {"АБВГ.200000.001", "Блок", "АБВГ.100000.001"},
        {"АБВГ.300000.001", "Плата", "АБВГ.100000.001"},
    };
    qint32 row = 2;
    for (const auto& l : listed) {
      spis->cells(row, column(QStringLiteral("Файл"))).setValueLiteral(QStringLiteral("Проект.xlsx"));
      spis->cells(row, column(QStringLiteral("Лист"))).setValueLiteral(QString::fromUtf8(l.oboz));
      spis->cells(row, column(QStringLiteral("Обозначение"))).setValueLiteral(QString::fromUtf8(l.oboz));
      spis->cells(row, column(QStringLiteral("Наименование"))).setValueLiteral(QString::fromUtf8(l.naim));
      // An empty string leaves the cell unwritten.
      if (*l.perv)
        spis->cells(row, column(QStringLiteral("Перв"))).setValueLiteral(QString::fromUtf8(l.perv));
      ++row;
    }
    // Appends a specification sheet with headings in row 1 and one line per pair from row 2; an
    // empty list gives a sheet with headings only.
    const auto spec = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> rows) {
      const xl::Worksheet ws = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
      ws.setName(QString::fromUtf8(name));
      ws.range(QStringLiteral("A1")).setValueLiteral(QStringLiteral("Обозначение"));
      ws.range(QStringLiteral("B1")).setValueLiteral(QStringLiteral("Наименование"));
      ws.range(QStringLiteral("C1")).setValueLiteral(QStringLiteral("Кол."));
      qint32 r = 2;
      for (const auto& [oboz, naim] : rows) {
        ws.cells(r, 1).setValueLiteral(QString::fromUtf8(oboz));
        ws.cells(r, 2).setValueLiteral(QString::fromUtf8(naim));
        ws.cells(r, 3).setValueLiteral(QStringLiteral("1"));
        ++r;
      }
      return ws;
    };
    // The board is listed here and again under the block, so it must appear twice in the tree, at
    // different depths.
    const xl::Worksheet top =
        spec("АБВГ.100000.001", {{"АБВГ.200000.001", "Блок"}, {"АБВГ.300000.001", "Плата"}});
    spec("АБВГ.200000.001", {{"АБВГ.300000.001", "Плата"}, {"АБВГ.100000.001", "Изделие"}});
    spec("АБВГ.300000.001", {});
    // The run below names no sheet, so the top specification is made the active one before the
    // workbook is saved.
    top.activate();
    book.saveAs(path);
  }

  const Outcome o = Run({QStringLiteral("-tree"), QStringLiteral("--workbook"), path});
  // The cycle is reported on stderr but does not fail the run.
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_TRUE(o.err.contains(QStringLiteral("АБВГ.100000.001 → АБВГ.200000.001 → АБВГ.100000.001")))
      << o.err.toStdString();

  xl::Application app;
  const xl::Workbook book = app.openWorkbook(path);
  const std::optional<xl::Worksheet> tree = book.findSheet(QStringLiteral("дерево"));
  ASSERT_TRUE(tree);
  // The column is the depth and the row is the order of the walk: the top in A1, its block in B2,
  // the block's two lines in C3 and C4, then back up to the top's second line in B5. Had the
  // repeated top in C4 been walked again, its block would stand in D5. The empty A6 and B6 show
  // that the list ends there.
  const struct {
    const char* cell;
    const char* text;
  } cases[] = {
      {"A1", "АБВГ.100000.001 Изделие"},
      {"B2", "АБВГ.200000.001 Блок"},
      {"C3", "АБВГ.300000.001 Плата"},
      {"C4", "АБВГ.100000.001 Изделие"},  // shown, not walked again
      {"D5", ""},
      {"B5", "АБВГ.300000.001 Плата"},
      {"A6", ""},
      {"B6", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    // A cell without text counts as an empty string, which is how the "" cases match.
    EXPECT_EQ(tree->range(QString::fromLatin1(c.cell)).text().value_or(QString()), QString::fromUtf8(c.text));
  }
}

}  // namespace
