// Every switch that refuses its worksheet, run by the real program in a batch: one exit code
// contract (1 refused, 3 a part this build lacks) and the reason printed; nothing is made.

#include "app/tests/ProgramRun.h"

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/Main.h"
#include "platform/db/Connection.h"
#include "platform/spreadsheet/Spreadsheet.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Outcome;

const QString kRefusedSpec = u"АБВГ.301261.001"_s;
const QString kRefusedRegister = u"АБВГ.301261.002ВП"_s;
const QString kNotes = u"Заметки"_s;

class SwitchRefusals : public ostrim_test::ProgramRun {
 protected:
  SwitchRefusals() : ProgramRun(u"refusals"_s, ostrim_test::Stdin::Null) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + u"/BAZA.sqlite"_s, Database()));
    m_path = m_root.path() + u"/проект.xlsx"_s;
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    clsOstrim ostrim;
    const xl::Worksheet spec = book.sheets(1);
    spec.setName(kRefusedSpec);
    ASSERT_TRUE(ostrim.DocumentBlank(spec, DocumentState::SPA_EDIT, u"Arial"_s, false));
    for (qint32 r = 2; r <= 6; ++r) {
      spec.rows(r).setRowHeight(26);
      spec.cells(r, 4).setValueLiteral(u"АБВГ.711111.00%1"_s.arg(r));
      spec.cells(r, 5).setValueLiteral(u"Деталь %1"_s.arg(r));
    }
    bool events = false;
    ASSERT_TRUE(ostrim.FindSPISOK(book, u"Arial"_s, false, events).has_value());
    clsAttDoc ad;
    ad.aObozFirst(kRefusedSpec);
    ad.aNaimFirst(u"Блок"_s);
    std::optional<xl::Worksheet> sheet = spec;
    ostrim.AttribsToSPIS(sheet, ad, u"Arial"_s, false);
    const xl::Worksheet reg = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
    reg.setName(kRefusedRegister);
    ASSERT_TRUE(ostrim.DocumentBlank(reg, DocumentState::VPA_EDIT, u"Arial"_s, false));
    const xl::Worksheet notes = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
    notes.setName(kNotes);
    notes.range(u"B2"_s).setValueLiteral(u"не документ"_s);
    // Designations that no sheet can be named after: too long, and holding a colon.
    notes.range(u"B3"_s).setValueLiteral(u"АБВГ.301261.001-01.02.03.04.05.06"_s);
    notes.range(u"B4"_s).setValueLiteral(u"АБВГ.301261.001:01"_s);
    book.saveAs(m_path);
  }

  QString Database() const { return m_folder + u"/BAZA.sqlite"_s; }
  qint64 Rows(const QString& table) const {
    platform::db::Connection c;
    c.open(Database());
    return c.scalar(u"SELECT COUNT(*) FROM "_s + table).toLongLong();
  }
  QStringList SheetNames() const {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(m_path);
    QStringList names;
    for (int i = 1; i <= book.sheetsCount(); ++i) names << book.sheets(i).name();
    return names;
  }

  QString m_path;
};

TEST_F(SwitchRefusals, EachSwitchSaysWhyAndEndsWithItsCode) {
  const QStringList sheets = SheetNames();
  const qint64 docus = Rows(u"DOCUS"_s), naims = Rows(u"NAIMS"_s);
  struct Case {
    const char* sw;
    QString sheet;   // empty: no workbook named
    QString select;  // the selection, when the case needs one
    int code;
    QString reason;
  } cases[] = {
      {"-tit", {}, {}, frame::kExitFailed, u"Окно «Основная надпись» не может быть показано: нет экрана"_s},
      {"-db", {}, {}, frame::kExitFailed, u"Окно «База данных» не может быть показано: нет экрана"_s},
      {"-newspa", kRefusedSpec, u"A1"_s, frame::kExitFailed, u"Выделите обозначение изделия"_s},
      {"-newspb", kNotes, u"D9"_s, frame::kExitFailed, u"Выделите обозначение изделия"_s},
      {"-newspa", kNotes, u"B3"_s, frame::kExitFailed, u"не может быть именем листа"_s},
      {"-newspb", kNotes, u"B4"_s, frame::kExitFailed, u"не может быть именем листа"_s},
      // A word that holds a switch is none: the title-block window, which needs a screen.
      {"notes-delivery",
       kRefusedSpec,
       {},
       frame::kExitFailed,
       u"Окно «Основная надпись» не может быть показано"_s},
      {"-DEL.txt", kRefusedSpec, {}, frame::kExitFailed, u"Окно «Основная надпись» не может быть показано"_s},
      {"-disb", kNotes, {}, frame::kExitFailed, u"Лист \"Заметки\" не является документом."_s},
      {"-disb",
       kRefusedSpec,
       {},
       frame::kExitFailed,
       u"Документ на листе \"АБВГ.301261.001\" не сформирован."_s},
      {"-form", kNotes, {}, frame::kExitFailed, u"Лист \"Заметки\" не является документом."_s},
      {"-fpdf2", {}, {}, frame::kExitFailed, u"Нет активного рабочего листа"_s},
      {"-split", kNotes, {}, frame::kExitFailed, u"Лист \"Заметки\" не является документом."_s},
      {"-ra", kRefusedSpec, u"A1"_s, frame::kExitFailed, u"только под шапкой документа"_s},
      {"-rd", kRefusedSpec, u"C1:D3"_s, frame::kExitFailed, u"только под шапкой документа"_s},
      {"-rd", kNotes, u"B2"_s, frame::kExitFailed, u"Лист \"Заметки\" не является документом."_s},
      {"-del", kNotes, {}, frame::kExitFailed, u"Строка атрибутов в листе список не найдена"_s},
      {"-renum", kNotes, {}, frame::kExitFailed, u"не является спецификацией"_s},
      {"-tree", {}, {}, frame::kExitFailed, u"Нет активного рабочего листа"_s},
      {"-vn", kRefusedSpec, {}, frame::kExitFailed, u"Загрузите ведомость документов на носителях данных"_s},
      {"-pdf", {}, {}, frame::kExitFailed, u"Путь файла активной книги не обнаружен."_s},
      {"-pdf2", {}, {}, frame::kExitFailed, u"Путь файла активной книги не обнаружен."_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sw) + " " + c.sheet.toStdString());
    const QStringList more = c.select.isEmpty() ? QStringList() : QStringList{u"--select"_s, c.select};
    const Outcome o = c.sheet.isEmpty() ? Run(QStringList{QString::fromLatin1(c.sw)})
                                        : RunOn(QString::fromLatin1(c.sw), m_path, c.sheet, more);
    EXPECT_EQ(o.exitCode, c.code) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(c.reason)) << o.err.toStdString();
  }
  // Nothing was made: no worksheet, no list row or database record, no log line of a document.
  EXPECT_EQ(SheetNames(), sheets);
  EXPECT_EQ(Rows(u"DOCUS"_s), docus);
  EXPECT_EQ(Rows(u"NAIMS"_s), naims);
  const QString log = CommonLog();
  for (const QString& action : {u"создана спецификация"_s, u"сформировано"_s, u"строки"_s, u"Удалены"_s})
    EXPECT_FALSE(log.contains(action)) << action.toStdString();
}

}  // namespace
