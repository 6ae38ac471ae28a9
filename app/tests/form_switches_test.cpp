// The switches that form, disband and start documents ("-form", "-disb", "-split", "-newspa",
// "-newspb", and "-vn" on a formed register), run by the real program as a separate process,
// headless, on workbook files made here with the engine. A question is answered on the terminal:
// the program's stdin is a pseudo-terminal the test types into.

#include "app/tests/ProgramRun.h"

#include <set>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/Main.h"
#include "frame/Settings.h"
#include "platform/db/Connection.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "testsupport/SameBytes.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Outcome;

const QString kSpec = u"АБВГ.301261.001"_s;

// Columns of the data-entry specification of variant A.
constexpr int kFr = 1, kOb = 4, kNa = 5, kKo = 6;

class FormSwitches : public ostrim_test::ProgramRun {
 protected:
  FormSwitches() : ProgramRun(u"form-switches"_s) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    frame::ResetSettings();
    frame::settings.LanguageSpec = u"0"_s;
    frame::settings.ExcelFontName = u"Arial"_s;
  }
  void TearDown() override { frame::ResetSettings(); }

  // The records of DOCUS in the program's database (of one designation, or all).
  qint64 DocusRecords(const QString& oboz = QString()) const {
    platform::db::Connection c;
    c.open(m_folder + u"/BAZA.sqlite"_s);
    if (oboz.isEmpty()) return c.scalar(u"SELECT COUNT(*) FROM DOCUS"_s).toLongLong();
    return c.scalar(u"SELECT COUNT(*) FROM DOCUS WHERE OBOZ = :oboz"_s, {{u":oboz"_s, oboz}}).toLongLong();
  }
  static QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // A specification of variant A in its data-entry layout with its list row: a documentation
  // row, one assembly, 40 parts and two standard items, 56 content rows in all (three printed
  // sheets); with `marks` its page-boundary marks drawn. Saved as "проект.xlsx".
  QString SpecificationA(bool marks) {
    const QString path = m_root.path() + u"/проект.xlsx"_s;
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(kSpec);
    clsOstrim ostrim;
    EXPECT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
    int r = 2;
    const auto heading = [&](const QString& text) {
      ws.cells(r, kNa).setValueLiteral(text);
      ws.cells(r, kNa).font().setUnderline(xl::XlUnderlineStyle::Single);
      ws.cells(r, kNa).setHorizontalAlignment(xl::XlHAlign::Center);
      r += 2;
    };
    const auto entry = [&](const QString& fr, const QString& oboz, const QString& naim, const QString& ko) {
      if (!fr.isEmpty()) ws.cells(r, kFr).setValueLiteral(fr);
      if (!oboz.isEmpty()) ws.cells(r, kOb).setValueLiteral(oboz);
      ws.cells(r, kNa).setValueLiteral(naim);
      if (!ko.isEmpty()) ws.cells(r, kKo).setValue(ko.toInt());
      ++r;
    };
    heading(u"Документация"_s);
    entry(u"А1"_s, kSpec + u" СБ"_s, u"Сборочный чертеж"_s, QString());
    ++r;
    heading(u"Сборочные единицы"_s);
    entry(u"А4"_s, u"АБВГ.301262.001"_s, u"Плата"_s, u"1"_s);
    ++r;
    heading(u"Детали"_s);
    for (int i = 1; i <= 40; ++i)
      entry(u"БЧ"_s, u"АБВГ.711111.%1"_s.arg(i, 3, 10, QChar(u'0')), u"Деталь %1"_s.arg(i), u"1"_s);
    ++r;
    heading(u"Стандартные изделия"_s);
    entry(QString(), QString(), u"Винт М3х8 ГОСТ 17473-80"_s, u"4"_s);
    entry(QString(), QString(), u"Шайба 3 ГОСТ 11371-78"_s, u"4"_s);
    for (int row = 2; row < r; ++row) ws.rows(row).setRowHeight(26);

    bool events = false;
    EXPECT_TRUE(ostrim.FindSPISOK(book, u"Arial"_s, false, events).has_value());
    clsAttDoc ad;
    ad.aObozFirst(kSpec);
    ad.aNaimFirst(u"Блок питания"_s);
    std::optional<xl::Worksheet> sheet = ws;
    ostrim.AttribsToSPIS(sheet, ad, u"Arial"_s, false);
    if (marks) {
      qint32 pages = 0, sod = 0;
      EXPECT_TRUE(ostrim.PageSpliterUpdate(ws, false, pages, sod, QStringList{u"-ЛУ"_s, u"-УД"_s, u"-УЛ"_s}));
    }
    ws.activate();
    book.saveAs(path);
    return path;
  }
};

qint32 StateOf(const xl::Worksheet& ws) {
  clsOstrim ostrim;
  return ostrim.StateOfDocument(ws);
}

// The manual row breaks inside the printed area.
std::vector<int> RowBreaks(const xl::Worksheet& ws) {
  std::vector<int> rows;
  const xl::PageBreaks breaks = ws.hPageBreaks();
  for (int i = 1; i <= breaks.count(); ++i)
    if (breaks.item(i).type() == xl::XlPageBreak::Manual) rows.push_back(breaks.item(i).position());
  return rows;
}

// Every cell of the used range as "A1=value", for comparing two states of a sheet.
QStringList SheetCells(const xl::Worksheet& ws) {
  QStringList out;
  const xl::Range used = ws.usedRange();
  for (int r = used.row(); r < used.row() + used.rowsCount(); ++r)
    for (int c = used.column(); c < used.column() + used.columnsCount(); ++c) {
      const xl::Value v = ws.cells(r, c).value();
      if (v.isEmpty() || (v.isText() && v.text().isEmpty())) continue;
      out << ws.cells(r, c).address() + u'=' +
                 (v.isText() ? v.text() : ws.cells(r, c).text().value_or(u"?"_s));
    }
  return out;
}

// The rows of a column whose cells show the text.
std::vector<int> RowsShowing(const xl::Worksheet& ws, const QString& text) {
  std::vector<int> rows;
  const xl::Range used = ws.usedRange();
  for (int r = used.row(); r < used.row() + used.rowsCount(); ++r)
    for (int c = used.column(); c < used.column() + used.columnsCount(); ++c)
      if (ws.cells(r, c).text().value_or(QString()) == text) rows.push_back(r);
  return rows;
}

TEST_F(FormSwitches, FormThenDisbandGivesTheFormedSheetAndBackTheSameValues) {
  const QString path = SpecificationA(true);
  QStringList before;
  {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(path).sheets(kSpec);
    ASSERT_EQ(StateOf(ws), DocumentState::SPA_EDIT);
    before = SheetCells(ws);
  }
  ASSERT_GT(before.size(), 150);

  Outcome o = RunOn(u"-form"_s, path, kSpec);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  // With the settings of a fresh installation nothing on the way reports a failure.
  EXPECT_FALSE(o.err.contains(u":\n\n"_s)) << o.err.toStdString();
  {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(path).sheets(kSpec);
    EXPECT_EQ(StateOf(ws), DocumentState::SPA_FORM);
    // Three sheets of content and the change-registration sheet the settings add by default.
    EXPECT_EQ(RowBreaks(ws), (std::vector<int>{37, 72, 107}));
    EXPECT_EQ(RowsShowing(ws, u"Лист регистрации изменений"_s), std::vector<int>{107});
    EXPECT_EQ(RowsShowing(ws, u"Деталь 40"_s).size(), 1u);
  }
  EXPECT_TRUE(CommonLog().contains(
      u"сформировано АБВГ.301261.001 Блок питания  (лист: АБВГ.301261.001 файл: проект.xlsx)\r\n"_s))
      << CommonLog().toStdString();

  o = RunOn(u"-disb"_s, path, kSpec);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  xl::Application app;
  const xl::Worksheet ws = app.openWorkbook(path).sheets(kSpec);
  EXPECT_EQ(StateOf(ws), DocumentState::SPA_EDIT);
  EXPECT_EQ(SheetCells(ws), before);
  EXPECT_TRUE(RowBreaks(ws).empty());
}

// Nothing to form or to disband: the run says it did not do its work, and logs no forming.
TEST_F(FormSwitches, NothingToFormOrDisbandEndsWithAFailureCode) {
  const QString path = SpecificationA(false);
  {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(path);
    book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount())).setName(u"Заметки"_s);
    book.sheets(u"Заметки"_s).range(u"B2"_s).setValueLiteral(u"не документ"_s);
    book.save();
  }
  struct Case {
    const char* sw;
    const char* sheet;
  } cases[] = {{"-form", "Заметки"}, {"-disb", "Заметки"}, {"-disb", "АБВГ.301261.001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sw) + " " + c.sheet);
    const Outcome o = RunOn(QString::fromLatin1(c.sw), path, QString::fromUtf8(c.sheet));
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  }
  // Without a workbook there is no worksheet at all, and the run says so.
  for (const char* sw : {"-form", "-disb"}) {
    SCOPED_TRACE(sw);
    const Outcome o = Run({QString::fromLatin1(sw)});
    EXPECT_EQ(o.exitCode, frame::kExitFailed);
    EXPECT_TRUE(o.err.contains(u"Нет активного рабочего листа"_s)) << o.err.toStdString();
  }
  EXPECT_FALSE(CommonLog().contains(u"сформировано"_s)) << CommonLog().toStdString();
  xl::Application app;
  const xl::Workbook book = app.openWorkbook(path);
  EXPECT_EQ(StateOf(book.sheets(kSpec)), DocumentState::SPA_EDIT);
  EXPECT_EQ(book.sheets(u"Заметки"_s).range(u"B2"_s).text(), u"не документ"_s);
}

TEST_F(FormSwitches, SplitDrawsThePageBoundaryMarks) {
  const QString path = SpecificationA(false);
  const Outcome o = RunOn(u"-split"_s, path, kSpec);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  xl::Application app;
  const xl::Worksheet ws = app.openWorkbook(path).sheets(kSpec);
  // The last rows of the first two sheets (22 and 29 content rows under the heading row).
  EXPECT_EQ(RowsShowing(ws, u"Лист 1"_s), std::vector<int>{23});
  EXPECT_EQ(RowsShowing(ws, u"Лист 2"_s), std::vector<int>{52});
  EXPECT_TRUE(CommonLog().contains(u"закрыто"_s));
}

TEST_F(FormSwitches, NewSpecificationOnASavedWorkbook) {
  ASSERT_TRUE(QFile::copy(testsupport::binDir() + u"/BAZA.sqlite"_s, m_folder + u"/BAZA.sqlite"_s));
  struct Case {
    const char* sw;
    qint32 state;
  } cases[] = {{"-newspa", DocumentState::SPA_EDIT}, {"-newspb", DocumentState::SPB_EDIT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sw);
    const QString path = m_root.path() + u"/состав.xlsx"_s;
    QFile::remove(path);
    QFile::remove(m_folder + u"/Log/ostrim/ostrim.log"_s);
    {
      xl::Application app;
      const xl::Workbook book = app.addWorkbook();
      const xl::Worksheet ws = book.sheets(1);
      ws.setName(u"Состав"_s);
      ws.range(u"D4"_s).setValueLiteral(u"АБВГ.436234.001"_s);
      ws.range(u"E4"_s).setValueLiteral(u"Модуль"_s);
      book.saveAs(path);
    }
    const Outcome o = RunOn(QString::fromLatin1(c.sw), path, u"Состав"_s, {u"--select"_s, u"D4"_s});
    // Made and saved; the picker that would follow needs a screen, and the run says so.
    EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(
        u"Спецификация «АБВГ.436234.001» создана; окно «База данных» не показано: нет экрана."_s))
        << o.err.toStdString();

    xl::Application app;
    const xl::Workbook book = app.openWorkbook(path);
    const std::optional<xl::Worksheet> made = book.findSheet(u"АБВГ.436234.001"_s);
    ASSERT_TRUE(made);
    EXPECT_EQ(StateOf(*made), c.state);
    const std::optional<xl::Worksheet> spis = book.findSheet(u"список"_s);
    ASSERT_TRUE(spis);
    EXPECT_EQ(RowsShowing(*spis, u"АБВГ.436234.001"_s).size(), 2u);  // "Лист" and "Обозначение"
    EXPECT_EQ(RowsShowing(*spis, u"Модуль"_s).size(), 1u);
    EXPECT_EQ(DocusRecords(u"АБВГ.436234.001"_s), 1);

    const QString log = CommonLog();
    const qsizetype made_at = log.indexOf(
        u"создана спецификация АБВГ.436234.001 Модуль  (лист: АБВГ.436234.001 файл: состав.xlsx)\r\n"_s);
    EXPECT_GE(made_at, 0) << log.toStdString();
    EXPECT_GT(log.indexOf(u"закрыто"_s), made_at) << log.toStdString();
  }
}

// A caption is no designation, even one with a point: on a formed specification with its first
// cell active (the side field "Перв. примен."), on the heading "Формат" and on a name nothing is
// made, no sheet, no record, and the run ends with exit code 1 saying what to select.
TEST_F(FormSwitches, NewSpecificationNeedsADesignationSelected) {
  ASSERT_TRUE(QFile::copy(testsupport::binDir() + u"/BAZA.sqlite"_s, m_folder + u"/BAZA.sqlite"_s));
  const QString path = SpecificationA(false);
  const QString formed = m_root.path() + u"/сформирована.xlsx"_s;
  ASSERT_TRUE(QFile::copy(path, formed));
  ASSERT_EQ(RunOn(u"-form"_s, formed, kSpec).exitCode, frame::kExitOk);
  const struct {
    QString workbook, cell, text;
  } cases[] = {
      {formed, u"A1"_s, u"Перв. примен."_s},
      {path, u"A1"_s, u"Формат"_s},
      {path, u"E4"_s, u"Сборочный чертеж"_s},
  };
  const qint64 records = DocusRecords();
  for (const auto& c : cases) {
    SCOPED_TRACE((c.workbook + u' ' + c.cell).toStdString());
    {
      xl::Application app;
      ASSERT_EQ(app.openWorkbook(c.workbook).sheets(kSpec).range(c.cell).text(), c.text);
    }
    const QByteArray before = FileBytes(c.workbook);
    const Outcome o = RunOn(u"-newspa"_s, c.workbook, kSpec, {u"--select"_s, c.cell});
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"Выделите обозначение изделия, для которого создаётся спецификация."_s))
        << o.err.toStdString();
    EXPECT_TRUE(testsupport::SameBytes(FileBytes(c.workbook), before));
    EXPECT_EQ(DocusRecords(), records);
  }
}

// A specification whose heading has lost its link cells: the last used column is the remark
// column. The page-boundary marks go right of it, never over a remark, and are not formed as
// content; forming and disbanding keep the remark where it was.
TEST_F(FormSwitches, WithoutTheListLinkARemarkOnASheetEndIsKept) {
  const QString path = SpecificationA(false);
  const QString remark = u"поставка по заказу"_s;
  {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(path);
    const xl::Worksheet ws = book.sheets(kSpec);
    ws.columns(u"H:Z"_s).deleteCells();           // the link cells and the formulas beside them
    EXPECT_EQ(ws.usedRange().columnsCount(), 7);  // the remark column G is the last used one
    ws.cells(23, 7).setValueLiteral(remark);      // the remark column, on the first sheet's end
    book.save();
  }
  const auto remarksAndMarks = [&](const QString& step) {
    SCOPED_TRACE(step.toStdString());
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(path).sheets(kSpec);
    EXPECT_EQ(RowsShowing(ws, remark).size(), 1u);
    return ws.cells(23, 7).text().value_or(QString());
  };

  Outcome o = RunOn(u"-split"_s, path, kSpec);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(remarksAndMarks(u"-split"_s), remark);
  {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(path).sheets(kSpec);
    // Beside the remark, in the first column that holds nothing.
    EXPECT_EQ(ws.cells(23, 8).text(), u"Лист 1"_s);
    EXPECT_EQ(RowsShowing(ws, u"Лист 2"_s), std::vector<int>{52});
  }

  o = RunOn(u"-form"_s, path, kSpec);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  remarksAndMarks(u"-form"_s);
  {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(path).sheets(kSpec);
    EXPECT_EQ(StateOf(ws), DocumentState::SPA_FORM);
    EXPECT_TRUE(RowsShowing(ws, u"Лист 1"_s).empty());  // no mark formed as content
    EXPECT_TRUE(RowsShowing(ws, u"Лист 2"_s).empty());
  }

  o = RunOn(u"-disb"_s, path, kSpec);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(remarksAndMarks(u"-disb"_s), remark);
  xl::Application app;
  const xl::Worksheet ws = app.openWorkbook(path).sheets(kSpec);
  EXPECT_EQ(StateOf(ws), DocumentState::SPA_EDIT);
  EXPECT_EQ(RowsShowing(ws, u"Лист 1"_s), std::vector<int>{23});
  EXPECT_NE(ws.cells(23, 7).text(), u"Лист 1"_s);
}

// A formed register is disbanded, its rows rewritten from the folder, and formed again.
TEST_F(FormSwitches, RegisterOnAFormedSheetIsUpdatedAndFormedAgain) {
  const QString texts = m_root.path() + u"/Проект/Тексты"_s;
  const QString disc = m_root.path() + u"/Проект/ТЕХФАЙЛЫ/ВН диски/АБВГ.000001.001 Программы"_s;
  ASSERT_TRUE(QDir().mkpath(texts));
  ASSERT_TRUE(QDir().mkpath(disc));
  {
    QFile f(disc + u"/прошивка.bin"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  const QString path = texts + u"/ВН.xlsx"_s;
  const QString sheet = u"АБВГ.000001.001ВН"_s;
  {
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(sheet);
    clsOstrim ostrim;
    ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::VN_EDIT, u"Arial"_s, false));
    book.saveAs(path);
  }
  Outcome o = RunOn(u"-form"_s, path, sheet);
  ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  {
    xl::Application app;
    ASSERT_EQ(StateOf(app.openWorkbook(path).sheets(sheet)), DocumentState::VN_FORM);
  }

  o = RunOn(u"-vn"_s, path, sheet, {}, QByteArray("y\n"));
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_TRUE(o.err.contains(u"Обновить ведомость?"_s)) << o.err.toStdString();
  xl::Application app;
  const xl::Worksheet ws = app.openWorkbook(path).sheets(sheet);
  EXPECT_EQ(StateOf(ws), DocumentState::VN_FORM);
  EXPECT_EQ(RowsShowing(ws, u"прошивка.bin"_s).size(), 1u);
  EXPECT_EQ(RowsShowing(ws, u"АБВГ.000001.001"_s).size() >= 1, true);
  EXPECT_EQ(CommonLog().count(u"сформировано"_s), 2) << CommonLog().toStdString();
}

}  // namespace
