// The switches that renumber positions and add or delete rows ("-renum", "-ra", "-rd"), run by
// the real program as a separate process, headless, on a specification workbook named on its
// command line; the saved file and the activity log show what they did.

#include "app/tests/ProgramRun.h"

#include "documents/Ostrim.h"
#include "frame/Main.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace {

using namespace Qt::StringLiterals;

const QString kRowsSheet = u"АБВГ.301261.000"_s;
constexpr qint32 kParts = 40;
// Rows of the fixture: the documentation row, the assembly, the parts, the standard items.
constexpr qint32 kDocRow = 4;
constexpr qint32 kAssemblyRow = 8;
constexpr qint32 kFirstPart = 12;
constexpr qint32 kFirstStandard = kFirstPart + kParts + 3;
constexpr qint32 kLastRow = kFirstStandard + 1;

using ostrim_test::Outcome;

class RowSwitches : public ostrim_test::ProgramRun {
 protected:
  RowSwitches() : ProgramRun(u"row-switches"_s, ostrim_test::Stdin::Null) {}

  void SetUp() override {
    ProgramRun::SetUp();
    m_path = m_root.path() + u"/Спецификации.xlsx"_s;
  }

  Outcome RunOnSheet(const QString& sw, const QString& sheet, const QString& select = QString()) {
    return RunOn(sw, m_path, sheet, select.isEmpty() ? QStringList() : QStringList{u"--select"_s, select});
  }

  // A specification A in its data-entry layout: documentation, one assembly, the parts, two
  // standard items, every row 26 pt; and a sheet that is no document.
  void MakeWorkbook() {
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(kRowsSheet);
    clsOstrim ostrim;
    ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
    const auto heading = [&](qint32 r, const QString& text) {
      ws.cells(r, 5).setValueLiteral(text);
      ws.cells(r, 5).font().setUnderline(xl::XlUnderlineStyle::Single);
    };
    const auto entry = [&](qint32 r, const QString& fr, const QString& oboz, const QString& naim,
                           const QString& ko) {
      ws.cells(r, 1).setValueLiteral(fr);
      ws.cells(r, 4).setValueLiteral(oboz);
      ws.cells(r, 5).setValueLiteral(naim);
      if (!ko.isEmpty()) ws.cells(r, 6).setValueLiteral(ko);
    };
    ws.rows(u"2:%1"_s.arg(kLastRow)).setRowHeight(26);
    heading(2, u"Документация"_s);
    entry(kDocRow, u"А4"_s, u"АБВГ.301261.000СБ"_s, u"Сборочный чертеж"_s, QString());
    heading(6, u"Сборочные единицы"_s);
    entry(kAssemblyRow, u"А3"_s, u"АБВГ.301262.001"_s, u"Блок питания"_s, u"1"_s);
    heading(10, u"Детали"_s);
    for (qint32 k = 0; k < kParts; ++k)
      entry(kFirstPart + k, u"БЧ"_s, u"АБВГ.741124.%1"_s.arg(k + 1, 3, 10, QLatin1Char('0')),
            u"Деталь %1"_s.arg(k + 1), u"2"_s);
    heading(kFirstStandard - 2, u"Стандартные изделия"_s);
    entry(kFirstStandard, QString(), QString(), u"Болт М6 ГОСТ 7798-70"_s, u"4"_s);
    entry(kLastRow, QString(), QString(), u"Шайба 6 ГОСТ 11371-78"_s, u"4"_s);
    const xl::Worksheet plain = book.addWorksheet(std::nullopt, ws);
    plain.setName(u"заметки"_s);
    plain.cells(2, 1).setValueLiteral(u"текст"_s);
    book.saveAs(m_path);
  }

  QString m_path;
};

TEST_F(RowSwitches, RenumberNumbersTheItemsAndDrawsTheMarks) {
  MakeWorkbook();
  const Outcome o = RunOnSheet(u"-renum"_s, kRowsSheet);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_FALSE(o.err.contains(u"PageSpliterUpdate"_s)) << o.err.toStdString();

  xl::Application app;
  const xl::Worksheet ws = app.openWorkbook(m_path).sheets(kRowsSheet);
  QList<qint32> numbered;
  for (qint32 r = 2; r <= kLastRow; ++r) {
    const xl::Value v = ws.cells(r, 3).value();
    if (v.isEmpty()) continue;
    ASSERT_TRUE(v.isNumber()) << r;
    EXPECT_EQ(v.number(), numbered.size() + 1) << r;
    numbered << r;
  }
  QList<qint32> items{kAssemblyRow};
  for (qint32 k = 0; k < kParts; ++k) items << kFirstPart + k;
  items << kFirstStandard << kLastRow;
  EXPECT_EQ(numbered, items);  // 1 to 43; the documentation row has none
  EXPECT_TRUE(ws.cells(kDocRow, 3).value().isEmpty());

  // The marks stand in the column of the link cell "список" (H): sheet ends 23, 52 and 81.
  ASSERT_EQ(ws.range(u"H1"_s).text(), u"список"_s);
  for (const auto& [cell, text] : {std::pair{"H23", "Лист 1"}, {"H52", "Лист 2"}, {"H81", "Лист 3"}})
    EXPECT_EQ(ws.range(QString::fromLatin1(cell)).text(), QString::fromUtf8(text)) << cell;
  EXPECT_EQ(ws.range(ws.cells(2, 9), ws.cells(90, 9)).text(), QString());

  const QString log = CommonLog();
  const qsizetype line =
      log.indexOf(u"проставлены номера позиций в спецификации "_s + kRowsSheet + u"\r\n"_s);
  EXPECT_GE(line, 0) << log.toStdString();
  EXPECT_GT(log.indexOf(u"закрыто"_s, line), line);
}

TEST_F(RowSwitches, RowsAddedAtTheSelectionAndDeletedAgain) {
  MakeWorkbook();
  const QString last = u"Шайба 6 ГОСТ 11371-78"_s;
  const Outcome added = RunOnSheet(u"-ra"_s, kRowsSheet, u"C20:D22"_s);
  EXPECT_EQ(added.exitCode, frame::kExitOk) << added.err.toStdString();
  {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(m_path).sheets(kRowsSheet);
    EXPECT_EQ(ws.cells(kLastRow + 3, 5).text(), last);
    EXPECT_EQ(ws.cells(23, 5).text(), u"Деталь 9"_s);
    for (qint32 r = 20; r <= 22; ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(ws.rows(r).text(), QString());
      EXPECT_EQ(ws.rows(r).rowHeight(), 26);
    }
  }
  const Outcome deleted = RunOnSheet(u"-rd"_s, kRowsSheet, u"C20:D22"_s);
  EXPECT_EQ(deleted.exitCode, frame::kExitOk) << deleted.err.toStdString();
  {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(m_path).sheets(kRowsSheet);
    EXPECT_EQ(ws.cells(kLastRow, 5).text(), last);
    EXPECT_EQ(ws.cells(20, 5).text(), u"Деталь 9"_s);
    EXPECT_EQ(ws.rows(kLastRow + 3).text(), QString());
  }
  const QString log = CommonLog();
  EXPECT_TRUE(log.contains(u"добавлены строки в документе "_s + kRowsSheet + u"\r\n"_s)) << log.toStdString();
  EXPECT_TRUE(log.contains(u"Удалены строки из документа "_s + kRowsSheet + u"\r\n"_s)) << log.toStdString();
  EXPECT_FALSE(log.contains(u"закрыто"_s)) << log.toStdString();  // these switches end without it
}

// What a switch did not do, or a failure it reported, ends the batch run with the failure code.
TEST_F(RowSwitches, NotDoneOrFailedGivesTheFailureCode) {
  MakeWorkbook();
  {
    // Rows cannot be inserted while the last row of the sheet is in use.
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(m_path);
    book.sheets(kRowsSheet).range(u"A1048576"_s).setValueLiteral(u"x"_s);
    book.save();
  }
  const Outcome failed = RunOnSheet(u"-ra"_s, kRowsSheet, u"A20"_s);
  EXPECT_EQ(failed.exitCode, frame::kExitFailed) << failed.err.toStdString();
  EXPECT_TRUE(failed.err.contains(u"RowsAdd:"_s)) << failed.err.toStdString();
  {
    xl::Application app;
    EXPECT_EQ(app.openWorkbook(m_path).sheets(kRowsSheet).cells(20, 5).text(), u"Деталь 9"_s);
  }

  for (const QString& sw : {u"-ra"_s, u"-rd"_s, u"-renum"_s}) {
    SCOPED_TRACE(sw.toStdString());
    const Outcome o = RunOnSheet(sw, u"заметки"_s, u"A2"_s);
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  }
  xl::Application app;
  EXPECT_EQ(app.openWorkbook(m_path).sheets(u"заметки"_s).cells(2, 1).text(), u"текст"_s);
  // Nothing was done, so nothing is logged as done.
  const QString log = CommonLog();
  EXPECT_FALSE(log.contains(u"строки"_s)) << log.toStdString();
  EXPECT_FALSE(log.contains(u"проставлены номера позиций"_s)) << log.toStdString();
}

}  // namespace
