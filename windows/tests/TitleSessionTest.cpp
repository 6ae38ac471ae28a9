// What the title-block window writes depends on what its fields hold and where: after the settings
// dialog, closed in any way, the next activation reads the document again; a window that read no
// document writes nothing; a workbook opened read-only (another user holds it) gets nothing written
// by the input, the input with PDF or the PDF; after the sheet on screen changed unseen, no command
// of the window writes, and the sheet's renaming leaves both sheets as they are.

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>

#include "platform/spreadsheet/RunningApplication.h"
#include "platform/system/WorkbookLock.h"
#include "testsupport/SameBytes.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/title/TitleShared.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

class TitleSession : public TitleInputFixture {
 protected:
  // Every text of the worksheet's cells, as shown, with its address; the page-boundary marks
  // ("Лист 2"), which each reading draws and each leaving takes away, left out.
  static QStringList Cells(const xl::Worksheet& ws) {
    static const QRegularExpression mark(u"^Лист \\d+$"_s);
    QStringList texts;
    const xl::Range used = ws.usedRange();
    for (int r = used.row(); r < used.row() + used.rowsCount(); ++r)
      for (int c = used.column(); c < used.column() + used.columnsCount(); ++c)
        if (const QString t = ws.cells(r, c).text().value_or(QString());
            !t.isEmpty() && !mark.match(t).hasMatch())
          texts << ws.cells(r, c).address(false, false) + u'=' + t;
    return texts;
  }
  // The entries of one reading that the other lacks, both ways ("-" gone, "+" come).
  static std::string Differing(const QStringList& before, const QStringList& after) {
    QStringList out;
    for (const QString& t : before)
      if (!after.contains(t)) out << u"- "_s + t;
    for (const QString& t : after)
      if (!before.contains(t)) out << u"+ "_s + t;
    return out.join(u" | "_s).toStdString();
  }
  QStringList List() const { return Cells(book->sheets(u"список"_s)); }
  // The list sheet of the workbook's file.
  QStringList ListOfFile() const {
    xl::Application reader;
    return Cells(reader.openWorkbook(made.workbook, true).sheets(u"список"_s));
  }
  QStringList Pdfs() const { return QDir(made.duplicates).entryList({u"*.pdf"_s}, QDir::Files); }
  QString Database() const { return ProgramFolder() + u"/BAZA.sqlite"_s; }
  QString Said() const { return m_messages->texts().join(u'|'); }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// The settings dialog closed as a user closes it; then the list's tab and the document's tab, and
// "Ввод": the window shows the document, and the list sheet and the file are as the input of the
// document leaves them without the dialog.
TEST_F(TitleSession, AfterTheSettingsDialogTheNextActivationReadsTheDocument) {
  MakeDatabase();
  const auto tabsAndInput = [&] {
    book->sheets(u"список"_s).activate();
    EXPECT_FALSE(title->IsLoaded());
    Specification().activate();
    ASSERT_TRUE(title->IsLoaded());
    EXPECT_EQ(C(u"txtOboz"_s).text(), ListText(u"Обозначение"_s));
    EXPECT_EQ(QString(C(u"txtNaim"_s).text()).remove(u'¶').remove(u'\r'), ListText(u"Наименование"_s));
    Press(u"cmdInput"_s);
  };
  ShowSpecification(false, true);
  tabsAndInput();
  const QStringList list = List(), file = ListOfFile();
  ASSERT_TRUE(Said().isEmpty()) << Said().toStdString();

  const struct {
    const char* way;
    std::function<void(QDialog&)> close;
  } ways[] = {
      {"OK", [](QDialog& d) { d.findChild<QPushButton*>(u"cmdOK"_s)->click(); }},
      {"Отмена", [](QDialog& d) { d.findChild<QPushButton*>(u"cmdCancel"_s)->click(); }},
      {"Esc", [](QDialog& d) { QTest::keyClick(d.findChild<QCheckBox*>(u"chkBox(4)"_s), Qt::Key_Escape); }},
      {"the close box", [](QDialog& d) { d.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    ShowSpecification(false, true);
    m_dialogs->respond(u"frmOptions"_s, [&](QDialog& dialog) {
      // A box ticked and back: OK has something to apply, and applies nothing.
      auto* box = dialog.findChild<QCheckBox*>(u"chkBox(4)"_s);
      box->click();
      box->click();
      way.close(dialog);
    });
    W<QAction>(u"mnuSettOpt"_s)->trigger();
    EXPECT_FALSE(frame::gModalClosed);
    tabsAndInput();
    EXPECT_TRUE(Said().isEmpty()) << Said().toStdString();
    EXPECT_EQ(Differing(list, List()), "");
    EXPECT_EQ(Differing(file, ListOfFile()), "");
  }
}

// After the settings dialog, a new specification made from a designation selected on the sheet is
// the window's document at once.
TEST_F(TitleSession, AfterTheSettingsDialogANewSpecificationIsShown) {
  MakeDatabase();
  ShowSpecification(false, false);
  m_dialogs->respond(u"frmOptions"_s, [](QDialog& dialog) {
    QTest::keyClick(dialog.findChild<QCheckBox*>(u"chkBox(4)"_s), Qt::Key_Escape);
  });
  W<QAction>(u"mnuSettOpt"_s)->trigger();
  const xl::Worksheet parent = Specification();
  const qint32 row = parent.usedRange().rowsCount() + 2;
  parent.cells(row, 4).setValueLiteral(u"АБВГ.468332.012"_s);
  parent.cells(row, 5).setValueLiteral(u"Модуль"_s);
  parent.cells(row, 4).select();
  W<QAction>(u"mnuDocuNewSp(1)"_s)->trigger();
  EXPECT_TRUE(Said().isEmpty()) << Said().toStdString();
  ASSERT_TRUE(title->session().sheet());
  EXPECT_EQ(title->session().sheet()->name(), u"АБВГ.468332.012"_s);
  EXPECT_EQ(C(u"txtOboz"_s).text(), u"АБВГ.468332.012"_s);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Модуль"_s);
}

// A window still on the texts of its load (nothing read: a modal window's return was pending) writes
// nothing on "Ввод", "Ввод + PDF" or "PDF": the workbook, its file and the database stay byte for
// byte, and the window says so, once, and reads the document on screen.
TEST_F(TitleSession, AWindowThatReadNothingWritesNothing) {
  MakeDatabase();
  WriteFullRow();
  Specification().activate();
  // Read once (its name follows its change number) and saved: reading it again changes nothing.
  title->Show();
  book->save();
  const struct {
    const char* command;
    std::function<void()> run;
    QString said;
  } cases[] = {
      {"Ввод", [this] { Press(u"cmdInput"_s); },
       u"Основная надпись не прочитана, Ввод не выполнен: она прочитана из документа на экране, проверьте её"_s},
      {"Ввод + PDF", [this] { Press(u"cmdInputAndPDF"_s); },
       u"Основная надпись не прочитана, Ввод не выполнен: она прочитана из документа на экране, проверьте её"_s},
      {"PDF", [this] { W<QAction>(u"mnuPDF"_s)->trigger(); },
       u"Основная надпись не прочитана, PDF не создан: она прочитана из документа на экране, проверьте её"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    title->Unload();
    frame::gModalClosed = true;
    title->Show();
    ASSERT_TRUE(C(u"txtNaim"_s).text().contains(u"ОЖИДАЕМ"_s)) << C(u"txtNaim"_s).text().toStdString();
    m_messages->clear();
    const QStringList list = List();
    const QByteArray file = Bytes(made.workbook), database = Bytes(Database());
    c.run();
    EXPECT_EQ(m_messages->texts(), QStringList{c.said});
    EXPECT_EQ(Differing(list, List()), "");
    EXPECT_TRUE(testsupport::SameBytes(Bytes(made.workbook), file));
    EXPECT_TRUE(testsupport::SameBytes(Bytes(Database()), database));
    EXPECT_TRUE(Pdfs().isEmpty()) << Pdfs().join(u'|').toStdString();
    EXPECT_EQ(C(u"txtOboz"_s).text(), ListText(u"Обозначение"_s));
  }
}

// A workbook another user holds, opened read-only: "Ввод", "Ввод + PDF" and "PDF" write nothing
// (no list row, no database row, no PDF in the duplicates folder, no file) and each says so once.
TEST_F(TitleSession, AWorkbookHeldByAnotherUserGetsNothingWritten) {
  MakeDatabase();
  WriteFullRow();
  book->close(false);
  QFile lock(platform::system::WorkbookLock::lockFileOf(made.workbook));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(platform::system::WorkbookLock::lockLine({u"Иван Петров"_s, u"ivan"_s, u"ws-12"_s,
                                                       u"05.03.2025 10:15"_s,
                                                       u"file:///home/ivan/.config/ostrim"_s}));
  lock.close();
  book = xl::openWorkbookFile(app, made.workbook, xl::FileLocking::ReadOnly);
  ASSERT_TRUE(book->readOnly());
  const QString holder = u"Иван Петров (ivan, компьютер ws-12, с 05.03.2025 10:15)"_s;
  const struct {
    const char* command;
    std::function<void()> run;
    QString action;
  } cases[] = {
      {"Ввод", [this] { Press(u"cmdInput"_s); }, u"занесение основной надписи"_s},
      {"Ввод + PDF", [this] { Press(u"cmdInputAndPDF"_s); }, u"занесение основной надписи и создание PDF"_s},
      {"PDF", [this] { W<QAction>(u"mnuPDF"_s)->trigger(); }, u"создание PDF"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    title->Unload();
    Specification().activate();
    title->Show();
    Type(u"txtDesi"_s, u"Сидоров"_s);
    m_messages->clear();
    const QStringList list = List();
    const QByteArray file = Bytes(made.workbook), database = Bytes(Database());
    c.run();
    EXPECT_EQ(m_messages->texts(),
              QStringList{u"Книга открыта только для чтения (её держит %1): %2 не выполнено"_s.arg(
                  holder, c.action)});
    EXPECT_EQ(Differing(list, List()), "");
    EXPECT_TRUE(testsupport::SameBytes(Bytes(made.workbook), file));
    EXPECT_TRUE(testsupport::SameBytes(Bytes(Database()), database));
    EXPECT_TRUE(Pdfs().isEmpty()) << Pdfs().join(u'|').toStdString();
  }
}

// The sheet on screen becomes another one unseen (the workbook's events held off): each command of
// the window that writes says so once and writes nothing, into either sheet, the list, the file or
// the database; the designation typed then renames neither sheet.
TEST_F(TitleSession, AfterAnUnseenChangeOfTheSheetOnScreenNoCommandWrites) {
  MakeDatabase();
  const auto menu = [this](const char16_t* item) {
    return [this, item] {
      emit W<QMenu>(u"mnuDocu"_s)->aboutToShow();
      QAction* action = W<QAction>(QString::fromUtf16(item));
      ASSERT_TRUE(action) << QString::fromUtf16(item).toStdString();
      ASSERT_TRUE(action->isEnabled()) << QString::fromUtf16(item).toStdString();
      action->trigger();
    };
  };
  const struct {
    const char* command;
    std::function<void()> run;
    QString notDone;  // what the box says was not done; empty: nothing is said
  } cases[] = {
      {"Ввод", [this] { Press(u"cmdInput"_s); }, u"Ввод не выполнен"_s},
      {"PDF", [this] { W<QAction>(u"mnuPDF"_s)->trigger(); }, u"PDF не создан"_s},
      {"Удалить", menu(u"mnuDocuDelete"), u"документ не удалён"_s},
      {"Сформировать", menu(u"mnuDocuPrint"), u"документ не сформирован"_s},
      {"Границы листов", menu(u"mnuDocuSplit"), u"границы листов не вставлены"_s},
      {"Добавить строки", menu(u"mnuDocuRowsAdd"), u"строки не добавлены"_s},
      {"Удалить строки", menu(u"mnuDocuRowsDel"), u"строки не удалены"_s},
      {"Номера позиций", menu(u"mnuDocuRenumb(1)"), u"позиции не пронумерованы"_s},
      {"Сортировать", menu(u"mnuDocuSortOboz"), u"документ не отсортирован"_s},
      {"Обновить базу данных", menu(u"mnuDocuToDB"), u"база данных не обновлена"_s},
      {"База данных", menu(u"mnuDocuSect"), u"база данных не открыта"_s},
      {"the designation typed", [this] { Type(u"txtOboz"_s, u"АБВГ.301261.077"_s); }, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    title->Unload();
    ShowSpecification(false, true);
    const xl::Worksheet bound = Specification(), shown = ListOfElements();
    const QString boundName = bound.name(), shownName = shown.name();
    const QStringList boundCells = Cells(bound), shownCells = Cells(shown), list = List();
    const QByteArray file = Bytes(made.workbook), database = Bytes(Database());
    {
      const windows::title::EventsOffScope eventsOff;
      shown.activate();
    }
    c.run();
    EXPECT_EQ(
        m_messages->texts(),
        c.notDone.isEmpty()
            ? QStringList()
            : QStringList{u"Документ сменился, %1: основная надпись прочитана заново"_s.arg(c.notDone)});
    EXPECT_EQ(bound.name(), boundName);
    EXPECT_EQ(shown.name(), shownName);
    EXPECT_EQ(Differing(boundCells, Cells(bound)), "");
    EXPECT_EQ(Differing(shownCells, Cells(shown)), "");
    EXPECT_EQ(Differing(list, List()), "");
    EXPECT_TRUE(testsupport::SameBytes(Bytes(made.workbook), file));
    EXPECT_TRUE(testsupport::SameBytes(Bytes(Database()), database));
    EXPECT_TRUE(Pdfs().isEmpty()) << Pdfs().join(u'|').toStdString();
  }
}

}  // namespace
