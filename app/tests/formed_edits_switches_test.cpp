// The switches that form and disband ("-form", "-disb", "-fpdf"), run by the real program as a
// separate process, headless, on the sample project's workbook saved after a user's edit of the
// formed specification: an empty row of the first sheet's stamp deleted (every line of the
// document stays: the same formed sheet, the same data-entry rows, a PDF that shows them), and a
// block pasted over merged cells of a formed row (each switch refuses, naming the hidden cell,
// with exit code 1; the workbook is not written and no PDF is made); and what the program itself
// writes under merged cells of a formed sheet, which stops nothing.

#include "app/tests/ProgramRun.h"
#include "app/tests/ProjectWorkbook.h"

#include <QDir>
#include <QRegularExpression>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "documents/tests/PdfReading.h"
#include "frame/Main.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/CellValues.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/SheetEditing.h"
#include "specification/tools/SampleProject.h"
#include "testsupport/CellTexts.h"
#include "testsupport/SameBytes.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Outcome;

class FormedEditsSwitches : public ostrim_test::ProgramRun {
 protected:
  FormedEditsSwitches() : ProgramRun(u"formed-edits-switches"_s, ostrim_test::Stdin::Null, 300000) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    CopySampleDatabaseAndTemplate();
    m_made = sample_project::MakeSampleProject(m_root.path() + u"/demo"_s, false);
  }

  // A project tree of its own under `name` (its duplicates folder empty) with a copy of the
  // workbook; the copy's path.
  QString Project(const QString& name, const QString& workbook) {
    const QString folder = m_root.path() + u'/' + name + u"/РАЗРАБОТКА/БП-24"_s;
    EXPECT_TRUE(QDir().mkpath(folder + u"/ДУБЛИКАТЫ/Конструкторы"_s));
    const QString copy = folder + u"/БП-24.xlsx"_s;
    EXPECT_TRUE(QFile::copy(workbook, copy));
    return copy;
  }
  static QString Duplicates(const QString& workbook) {
    return QFileInfo(workbook).path() + u"/ДУБЛИКАТЫ/Конструкторы"_s;
  }

  // Changes a sheet of the saved workbook (the specification's unless named) and saves it.
  static void Edit(const QString& workbook, const std::function<void(const xl::Worksheet&)>& edit,
                   const QString& sheet = sample_project::SpecificationSheet()) {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(workbook);
    edit(book.sheets(sheet));
    book.save();
  }
  // A row typed at 54 of the list of elements, so that it forms on one sheet more.
  static void TypeRowAt54(const QString& workbook) {
    Edit(
        workbook,
        [](const xl::Worksheet& ws) {
          ws.cells(54, 1).setValueLiteral(u"АБВГ.301266.006"_s);
          ws.cells(54, 2).setValueLiteral(u"Плата питания"_s);
        },
        sample_project::ListOfElementsSheet());
  }
  // The one PDF in the workbook's duplicates folder; empty (and a failure) unless there is one.
  static QString OnlyPdf(const QString& workbook) {
    const QStringList made = QDir(Duplicates(workbook)).entryList({u"*.pdf"_s}, QDir::Files);
    EXPECT_EQ(made.size(), 1) << Duplicates(workbook).toStdString();
    return made.size() == 1 ? Duplicates(workbook) + u'/' + made.front() : QString();
  }
  static QStringList Texts(const QString& workbook) {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(workbook).sheets(sample_project::SpecificationSheet());
    const xl::Range used = ws.usedRange();
    return testsupport::CellTexts(ws, 1, 1, used.row() + used.rowsCount() - 1,
                                  used.column() + used.columnsCount() - 1);
  }
  // The cells of the specification that hold a value under merged cells begun in another cell.
  static int HiddenValues(const QString& workbook) {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(workbook).sheets(sample_project::SpecificationSheet());
    const xl::Range used = ws.usedRange();
    int hidden = 0;
    const xl::CellValues values = used.cellValues();
    for (const xl::CellValues::Entry& e : values.entries()) {
      const qint32 r = used.row() + e.row - 1, c = used.column() + e.column - 1;
      const xl::Range area = ws.cells(r, c).mergeArea();
      const bool shows = !(e.value.isText() && e.value.text().isEmpty());
      if (shows && (area.row() != r || area.column() != c)) ++hidden;
    }
    return hidden;
  }
  static qint32 State(const QString& workbook) {
    xl::Application app;
    clsOstrim ostrim;
    return ostrim.StateOfDocument(app.openWorkbook(workbook).sheets(sample_project::SpecificationSheet()));
  }
  Outcome On(const QString& sw, const QString& workbook) {
    return RunOn(sw, workbook, sample_project::SpecificationSheet());
  }

  sample_project::Made m_made;
};

const QString kBlock = u"А4\t\t12\tАБВГ.741124.010\tКронштейн\nА4\t\t13\tАБВГ.741124.011\tСкоба"_s;

// The empty row of the change block of the first sheet's stamp (row 29) deleted on the formed
// specification: "-form" lays the same sheet as before the deletion, "-disb" gives the same rows as
// disbanding the untouched sheet, «передняя» (the last line of the first sheet) among them, and
// "-fpdf" exports it.
TEST_F(FormedEditsSwitches, ARowDeletedInTheStampKeepsEveryLine) {
  const QString formed = Project(u"formed"_s, m_made.workbook);
  ASSERT_EQ(On(u"-form"_s, formed).exitCode, frame::kExitOk);
  const QString untouched = Project(u"untouched"_s, formed);
  ASSERT_EQ(On(u"-disb"_s, untouched).exitCode, frame::kExitOk);
  const QStringList formedTexts = Texts(formed), disbandedTexts = Texts(untouched);
  ASSERT_TRUE(disbandedTexts.contains(u"E23=передняя"_s));

  Edit(formed,
       [](const xl::Worksheet& ws) { xl::view::insertOrDelete(ws, {xl::wholeRows(29, 29)}, true, false); });
  struct Case {
    const char* sw;
    const QStringList* texts;
    qint32 state;
  } cases[] = {{"-form", &formedTexts, DocumentState::SPA_FORM},
               {"-disb", &disbandedTexts, DocumentState::SPA_EDIT},
               {"-fpdf", &formedTexts, DocumentState::SPA_FORM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sw);
    const QString workbook = Project(QString::fromLatin1(c.sw).mid(1), formed);
    const Outcome o = On(QString::fromLatin1(c.sw), workbook);
    EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_EQ(State(workbook), c.state);
    EXPECT_EQ(Texts(workbook), *c.texts);
  }
  const QString duplicates = Duplicates(m_root.path() + u"/fpdf/РАЗРАБОТКА/БП-24/БП-24.xlsx"_s);
  const QStringList made = QDir(duplicates).entryList({u"*.pdf"_s}, QDir::Files);
  ASSERT_EQ(made.size(), 1) << duplicates.toStdString();
  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  EXPECT_TRUE(ostrim_test::pdf::PageText(duplicates + u'/' + made.front(), 1).contains(u"передняя"_s));
}

// The list of elements with a row typed at 54, so that it forms on three sheets and the change-
// registration sheet ("-form"), then the first row of the second sheet's stamp (67) deleted on the
// formed sheet and saved: "-pdf" prints every sheet on a page of its own, as many pages as the
// stamps count, the third sheet's stamp on its page, the registration sheet whole on the last one.
TEST_F(FormedEditsSwitches, ARowDeletedInASecondSheetsStampPrintsAsManyPagesAsSheets) {
  const QString workbook = Project(u"pe3"_s, m_made.workbook);
  const QString sheet = sample_project::ListOfElementsSheet();
  TypeRowAt54(workbook);
  ASSERT_EQ(RunOn(u"-form"_s, workbook, sheet).exitCode, frame::kExitOk);
  // The rows under each sheet's frame, and the count of sheets in the stamps.
  const auto stamps = [&] {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(workbook).sheets(sheet);
    std::vector<int> rows;
    for (int r = 1; r <= 200; ++r)
      if (ws.cells(r, 13).text() == u"Копировал"_s) rows.push_back(r);
    return rows;
  };
  ASSERT_EQ(stamps(), (std::vector<int>{36, 71, 106, 141}));
  Edit(
      workbook, [](const xl::Worksheet& ws) { xl::view::insertOrDelete(ws, {xl::wholeRows(67, 67)}, true, false); },
      sheet);
  ASSERT_EQ(stamps(), (std::vector<int>{36, 70, 105, 140}));

  const Outcome o = RunOn(u"-pdf"_s, workbook, sheet);
  ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  const QString pdf = OnlyPdf(workbook);
  ASSERT_FALSE(pdf.isEmpty());
  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  ASSERT_EQ(ostrim_test::pdf::ReadInfo(pdf).pages, 4);
  const QString third = ostrim_test::pdf::PageText(pdf, 3), last = ostrim_test::pdf::PageText(pdf, 4);
  EXPECT_TRUE(third.contains(u"Плата питания"_s) && third.contains(u"Копировал"_s)) << third.toStdString();
  EXPECT_TRUE(last.contains(u"Лист регистрации изменений"_s) && last.contains(u"Копировал"_s))
      << last.toStdString();
}

// The list of elements formed ("-form": two sheets and the change-registration sheet, or three
// and it with a row typed at 54), then on the formed sheet the registration sheet's first row (72,
// its manual break going with it) and the row under the frame of the second sheet (71, its
// "Копировал") deleted and saved: "-pdf" still prints each sheet on a page of its own, as many
// pages as the stamps count, the registration sheet alone on the last one.
TEST_F(FormedEditsSwitches, TheRowUnderASheetsFrameDeletedKeepsEverySheetOnAPageOfItsOwn) {
  const QString sheet = sample_project::ListOfElementsSheet();
  struct Case {
    const char* what;
    bool rowTyped;
    int sheets;
  } cases[] = {{"two sheets and the registration sheet", false, 3},
               {"three sheets and the registration sheet", true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString workbook = Project(c.rowTyped ? u"pe3-4"_s : u"pe3-3"_s, m_made.workbook);
    if (c.rowTyped)
      TypeRowAt54(workbook);
    ASSERT_EQ(RunOn(u"-form"_s, workbook, sheet).exitCode, frame::kExitOk);
    Edit(
        workbook,
        [](const xl::Worksheet& ws) {
          ASSERT_EQ(ws.cells(71, 13).text(), u"Копировал"_s);
          for (const int r : {72, 71}) xl::view::insertOrDelete(ws, {xl::wholeRows(r, r)}, true, false);
        },
        sheet);

    const Outcome o = RunOn(u"-pdf"_s, workbook, sheet);
    ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    const QString pdf = OnlyPdf(workbook);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
    ASSERT_EQ(ostrim_test::pdf::ReadInfo(pdf).pages, c.sheets);
    const QString before = ostrim_test::pdf::PageText(pdf, c.sheets - 1),
                  last = ostrim_test::pdf::PageText(pdf, c.sheets);
    EXPECT_TRUE(last.contains(u"Номера листов"_s) && last.contains(u"Копировал"_s)) << last.toStdString();
    EXPECT_FALSE(before.contains(u"Номера листов"_s)) << before.toStdString();
  }
}

// Two rows pasted at row 84 of the data-entry layout and formed ("-form"), then the same block
// pasted at C110 of the formed sheet: its designation lands in F110, under the merged cells of the
// item's column. "-form", "-disb" and "-fpdf" each refuse, naming F110, and end with exit code 1;
// the workbook stays as it was saved and no PDF is made.
TEST_F(FormedEditsSwitches, ABlockPastedOverMergedCellsIsRefusedByEverySwitch) {
  const QString formed = Project(u"formed"_s, m_made.workbook);
  Edit(formed, [](const xl::Worksheet& ws) { xl::view::pasteText(ws, {84, 1}, kBlock); });
  ASSERT_EQ(On(u"-form"_s, formed).exitCode, frame::kExitOk);
  Edit(formed, [](const xl::Worksheet& ws) { xl::view::pasteText(ws, {110, 3}, kBlock); });
  const QByteArray saved = ostrim_test::Bytes(formed);
  for (const char* sw : {"-form", "-disb", "-fpdf"}) {
    SCOPED_TRACE(sw);
    const QString workbook = Project(QString::fromLatin1(sw).mid(1), formed);
    const Outcome o = On(QString::fromLatin1(sw), workbook);
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"не расформирован"_s) && o.err.contains(u"F110"_s)) << o.err.toStdString();
    EXPECT_TRUE(testsupport::SameBytes(ostrim_test::Bytes(workbook), saved));
    EXPECT_TRUE(QDir(Duplicates(workbook)).entryList({u"*.pdf"_s}, QDir::Files).isEmpty());
  }
}

// What the program itself writes under merged cells of the sheets it lays after the content
// stops nothing: the specification with a title page formed, its positions numbered on the
// formed sheet ("-renum" writes its numbers into the 26-pt rows of the title page too, under
// their merged cells), then disbanded ("-disb"): exit code 0 and the same rows as the formed
// sheet disbanded without the numbering, the positions aside.
TEST_F(FormedEditsSwitches, PositionsNumberedOnAFormedSheetWithATitlePageStopNoDisbanding) {
  const QString formed = Project(u"formed"_s, m_made.workbook);
  Edit(formed, [](const xl::Worksheet& ws) {
    std::optional<xl::Worksheet> sheet = ws;
    clsOstrim ostrim;
    clsAttDoc ad;
    bool events = false;
    ostrim.AttribsFromSPIS(ad, sheet, nullptr, events);
    ad.TitYes(u"Да"_s);
    ad.TitDepa(u"ОАО «Прибор»"_s);
    ostrim.AttribsToSPIS(sheet, ad, u"Arial"_s, false);
  });
  ASSERT_EQ(On(u"-form"_s, formed).exitCode, frame::kExitOk);
  const QString untouched = Project(u"untouched"_s, formed);
  ASSERT_EQ(On(u"-disb"_s, untouched).exitCode, frame::kExitOk);
  ASSERT_EQ(HiddenValues(formed), 0);
  const Outcome numbered = On(u"-renum"_s, formed);
  ASSERT_EQ(numbered.exitCode, frame::kExitOk) << numbered.err.toStdString();
  ASSERT_GT(HiddenValues(formed), 0);
  const Outcome o = On(u"-disb"_s, formed);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(State(formed), DocumentState::SPA_EDIT);
  // The cells of every column but the positions' (C).
  const auto unnumbered = [](QStringList texts) {
    static const QRegularExpression position(u"^C\\d+="_s);
    texts.removeIf([](const QString& t) { return position.match(t).hasMatch(); });
    return texts;
  };
  const QStringList disbanded = unnumbered(Texts(untouched));
  ASSERT_TRUE(disbanded.contains(u"E23=передняя"_s));
  EXPECT_EQ(unnumbered(Texts(formed)), disbanded);
}

}  // namespace
