// The commands of the title-block window's menus and toolbar over the sample project's
// specification, the operations real: forming and disbanding by F2 and F3, position numbers from
// the drop-down, the button and the submenu, sorting that keeps formulas and texts, the about
// box and the manual, the print preview's clipboard text, the two helper programs, a new
// specification shown at once (also one made on the sheet of a new document waiting for its input,
// which keeps its own sheet).

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

#include "documents/DocumentState.h"
#include "frame/EditionProfiles.h"
#include "frame/Messages.h"
#include "frame/NotAvailable.h"
#include "frame/WindowPlacement.h"
#include "platform/ui/ScreenCatchUp.h"
#include "testsupport/TypedAhead.h"
#include "windows/binding/InputDropNotice.h"
#include "windows/tests/ActiveWindow.h"
#include "windows/tests/TitleInputFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

constexpr qint32 kPosition = 3;  // "Поз." of the specification's data-entry layout

class TitleCommands : public TitleInputFixture {
 protected:
  void SetUp() override {
    TitleInputFixture::SetUp();
    m_previousStarter = platform::system::setStarter(
        [this](const QString& program, const QStringList& arguments, const QString&) {
          started << program + u'|' + arguments.join(u' ');
          return true;
        });
  }
  void TearDown() override {
    platform::system::setStarter(std::move(m_previousStarter));
    TitleInputFixture::TearDown();
  }
  void ShowActive() {
    title->Show();
    ASSERT_TRUE(windowstest::MakeActive(*title->form()));
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(windowstest::MakeActive(*title->form()));
    QTest::keyClick(title->form(), key, modifiers);
  }
  qint32 State() { return frame::gOstrim->StateOfDocument(Specification()); }
  // The positions of the specification, top down, empty ones left out.
  QStringList Positions() {
    const xl::Worksheet ws = Specification();
    const xl::Range used = ws.usedRange();
    QStringList positions;
    for (qint32 r = 1; r <= used.row() + used.rowsCount(); ++r) {
      const QString text = ws.cells(r, kPosition).text().value_or(QString());
      if (!text.trimmed().isEmpty() && text != u"Поз."_s) positions << text;
    }
    return positions;
  }
  // The row of a designation in column D of the specification.
  qint32 RowOf(const QString& designation) {
    const xl::Worksheet ws = Specification();
    const xl::Range used = ws.usedRange();
    for (qint32 r = 1; r <= used.row() + used.rowsCount(); ++r)
      if (ws.cells(r, 4).text().value_or(QString()) == designation) return r;
    return 0;
  }
  QString Executable(const QString& name) {
    const QString path = ProgramFolder() + u'/' + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
  }

  QStringList started;

 private:
  platform::system::Starter m_previousStarter;
};

TEST_F(TitleCommands, F2FormsAndDocksTheWindowOnTopF3DisbandsOnce) {
  MakeDatabase();
  SpreadsheetWindow(QRect(40, 30, 1300, 820));
  ShowSpecification(false, false);
  ShowActive();
  ASSERT_EQ(State(), DocumentState::SPA_EDIT);

  Key(Qt::Key_F2);
  EXPECT_EQ(State(), DocumentState::SPA_FORM) << m_messages->texts().join(u'|').toStdString();
  EXPECT_EQ(LogCount(u"сформировано "_s), (QList<qsizetype>{1, 1}));
  EXPECT_EQ(C(u"mnuViewPanel"_s).text(), u"Осн. надпись"_s);
  EXPECT_TRUE(Form().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(C(u"mnuViewWtop"_s).value(), 1);
  const Commun::ExcelWindowRect excel = Commun::ExcelWindow().value();
  const double k = Binder().twipsPerPixel();
  const double width = Form().frameGeometry().width() * k;
  EXPECT_NEAR(Form().frameGeometry().left() * k, (excel.Left + 0.95 * excel.Width) * 20 - width - 100, 2 * k);
  EXPECT_NEAR(Form().frameGeometry().top() * k, excel.Top * 20 + 100, 2 * k);
  Screenshot(u"title-compact-formed"_s);

  Key(Qt::Key_F3);
  EXPECT_EQ(State(), DocumentState::SPA_EDIT);
  EXPECT_EQ(LogCount(u"раcформировано "_s), (QList<qsizetype>{1, 1}));
  // The window keeps its document: the next input writes into it.
  EXPECT_EQ(title->session().sheet(), Specification());
  Key(Qt::Key_F3);
  EXPECT_EQ(LogCount(u"раcформировано "_s), (QList<qsizetype>{1, 1}));
  EXPECT_EQ(State(), DocumentState::SPA_EDIT);
}

// The sample specification cut to two sheets (its last sections left out). Data entry shows its
// two marks (three with a title page); F2 forms two sheets and a change-registration sheet (and
// the title page), and the window shows that count, which the input writes to the list row and
// to the database; F3 shows the marks again.
TEST_F(TitleCommands, TheSheetCountShownAndStoredIsTheFormedOneAndAfterDisbandingTheMarks) {
  MakeDatabase();
  const struct {
    bool titlePage;
    QString entered, formed;
  } cases[] = {{false, u"2"_s, u"3"_s}, {true, u"3"_s, u"4"_s}};
  Specification().rows(u"43:69"_s).deleteCells();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titlePage ? "title page" : "no title page");
    {
      xl::Worksheet ws = Specification();
      clsAttDoc ad;
      titletest::FillRecord(ad);
      if (c.titlePage) ad.TitYes(u"Да"_s);
      std::optional<xl::Worksheet> sheet = ws;
      frame::gOstrim->AttribsToSPIS(sheet, ad, u"Arial"_s, false);
      ws.activate();
      book->save();
    }
    ShowActive();
    ASSERT_EQ(C(u"chkTitPage"_s).value(), c.titlePage ? 1 : 0);
    ASSERT_EQ(Marks(Specification()).size(), 2);
    EXPECT_EQ(C(u"txtPags"_s).text(), c.entered);

    Key(Qt::Key_F2);
    ASSERT_EQ(State(), DocumentState::SPA_FORM) << m_messages->texts().join(u'|').toStdString();
    bool titlePage = false;
    ASSERT_EQ(QString::number(frame::gOstrim->FormingDocumPagesCount(Specification(), titlePage)), c.formed);
    EXPECT_EQ(C(u"txtPags"_s).text(), c.formed);
    Press(u"cmdInput"_s);
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    EXPECT_EQ(ListText(u"КолЛистовДокумента"_s), c.formed);
    platform::db::Connection db;
    db.open(ProgramFolder() + u"/BAZA.sqlite"_s);
    EXPECT_EQ(db.scalar(u"SELECT PAGS FROM DOCUS WHERE OBOZ = :oboz"_s,
                        {{u":oboz"_s, sample_project::SpecificationSheet()}})
                  .toString(),
              c.formed);
    db.close();

    Key(Qt::Key_F3);
    ASSERT_EQ(State(), DocumentState::SPA_EDIT);
    EXPECT_EQ(C(u"txtPags"_s).text(), c.entered);
    title->Unload();
  }
}

TEST_F(TitleCommands, LoadEmptiesTheRecordKeepingItsReferencesAndReadsTheDocumentAfresh) {
  MakeDatabase();
  ShowSpecification(false, false);
  ShowActive();
  C(u"txtDesi"_s).setText(u"Правка"_s);
  Key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Иванов"_s);

  // Without a spreadsheet application nothing is read again: what the emptying keeps shows.
  clsAttDoc& ad = *frame::gAttDoc;
  ad.aLiteRef(u"О2"_s);
  ad.Post0First(u"Директор"_s);
  ad.aFrmtFirst(u"А3"_s);
  ad.aDesi(u"Правка"_s);
  frame::gExcel.reset();
  Key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(ad.aDesi(), QString());
  EXPECT_EQ(ad.aLiteRef(), u"О2"_s);
  EXPECT_EQ(ad.Post0First(), u"Директор"_s);
  EXPECT_EQ(ad.aFrmt(), u"А3"_s);
  EXPECT_EQ(ad.aFrmtFirst(), u"А3"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

// Ctrl+D answered OK: the document's worksheet and its list row go. The worksheet activated next
// closes the window while the command runs and loads it anew, over new controls, on its own
// document; the window of the deleted document goes once the command has returned.
TEST_F(TitleCommands, CtrlDDeletesTheDocumentAndTheWindowShowsTheNextOne) {
  MakeDatabase();
  SpreadsheetWindow(QRect(40, 30, 1300, 820));
  ShowSpecification(false, false);
  ShowActive();
  const QString deleted = Specification().name();
  const QPointer<QWidget> window = title->form();
  const windows::ControlSet* controls = title->controls();
  m_messages->enqueue(platform::ui::kAnswerOK);
  Key(Qt::Key_D, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(m_messages->texts(),
            QStringList{u"Вы действительно хотите\r\n\r\nбезвозвратно удалить документ\r\n\r\n"_s +
                        sample_project::SpecificationSheet() + u" Блок\nпитания?"_s});
  EXPECT_FALSE(book->findSheet(deleted));
  const xl::Worksheet spis = book->sheets(u"список"_s);
  const xl::Range used = spis.usedRange();
  QStringList listed;
  for (qint32 c = 1; c <= used.columnsCount(); ++c)
    if (spis.cells(1, c).text() == u"Лист"_s)
      for (qint32 r = 2; r <= used.rowsCount(); ++r) listed << spis.cells(r, c).text().value_or(QString());
  EXPECT_EQ(listed, QStringList{sample_project::ListOfElementsSheet()});
  EXPECT_TRUE(window.isNull());
  ASSERT_TRUE(title->IsLoaded());
  EXPECT_NE(title->controls(), controls);
  EXPECT_TRUE(title->form()->isVisible());
  EXPECT_EQ(book->activeSheet()->name(), sample_project::ListOfElementsSheet());
  EXPECT_EQ(C(u"txtOboz"_s).text(), sample_project::ListOfElementsSheet());
  EXPECT_EQ(W<QLineEdit>(u"txtOboz"_s)->text(), sample_project::ListOfElementsSheet());
}

// Keys typed into the window while Ctrl+D works are aimed at the window the command closes: they
// type into neither the document shown next nor any other window, and the status panel of the
// window loaded anew says how many were dropped.
TEST_F(TitleCommands, KeysTypedIntoTheWindowCtrlDClosesAreDroppedAndCounted) {
  MakeDatabase();
  SpreadsheetWindow(QRect(40, 30, 1300, 820));
  ShowSpecification(false, false);
  ShowActive();
  const platform::ui::InputDropNotice previous = platform::ui::setInputDropNotice(windows::SayDroppedInput);
  const auto restore = qScopeGuard([&] { platform::ui::setInputDropNotice(previous); });
  ASSERT_TRUE(windowstest::MakeActive(*title->form()));
  // Typed while the command starts: the window system hands them over once the command reads input.
  testsupport::TypeAhead(title->form()->windowHandle(), u"zz\tzz"_s);
  m_messages->enqueue(platform::ui::kAnswerOK);
  QTest::keyClick(title->form(), Qt::Key_D, Qt::ControlModifier);
  testsupport::TakeTypedKeys();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_TRUE(title->IsLoaded());
  EXPECT_EQ(C(u"txtOboz"_s).text(), sample_project::ListOfElementsSheet());
  EXPECT_EQ(W<QLineEdit>(u"txtOboz"_s)->text(), sample_project::ListOfElementsSheet());
  EXPECT_EQ(C(u"sbStatus"_s, 1).text(), u"Нажатия клавиш и щелчки в закрытом окне не приняты: 5"_s);
  EXPECT_EQ(platform::ui::heldInput(), 0);
}

// A new specification of either variant, made from a designation selected on the specification:
// the window shows it at once (its designation, name and variant), and the input writes its list
// row and leaves the parent's as it was.
TEST_F(TitleCommands, ANewSpecificationIsShownAtOnceAndTheInputWritesItsRow) {
  MakeDatabase();
  ShowSpecification(false, false);
  const struct {
    int item;
    QString designation;
    int variantB;
  } cases[] = {{2, u"АБВГ.468332.010"_s, 1}, {1, u"АБВГ.468332.011"_s, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation.toStdString());
    const xl::Worksheet parent = Specification();
    parent.activate();
    title->Form_Activate();
    const QString parentDesignation = ListText(u"Обозначение"_s);
    ASSERT_EQ(C(u"txtOboz"_s).text(), parentDesignation);
    const qint32 row = parent.usedRange().rowsCount() + 2;
    parent.cells(row, 4).setValueLiteral(c.designation);
    parent.cells(row, 5).setValueLiteral(u"Модуль"_s);
    parent.cells(row, 4).select();
    W<QAction>(u"mnuDocuNewSp(%1)"_s.arg(c.item))->trigger();
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    const std::optional<xl::Worksheet> made = book->findSheet(c.designation);
    ASSERT_TRUE(made);
    ASSERT_TRUE(title->session().sheet());
    EXPECT_EQ(title->session().sheet()->name(), c.designation);
    EXPECT_EQ(C(u"txtOboz"_s).text(), c.designation);
    EXPECT_EQ(C(u"txtNaim"_s).text(), u"Модуль"_s);
    EXPECT_EQ(C(u"chkSpB"_s).value(), c.variantB);

    Type(u"txtDesi"_s, u"Зуев"_s);
    Press(u"cmdInput"_s);
    EXPECT_EQ(ListCell(*made, u"Разраб"_s).text(), u"Зуев"_s);
    EXPECT_EQ(ListCell(*made, u"Обозначение"_s).text(), c.designation);
    EXPECT_EQ(ListText(u"Разраб"_s), u"Иванов"_s);
    EXPECT_EQ(ListText(u"Обозначение"_s), parentDesignation);
  }
}

// A new specification made from a designation typed on the sheet of a new document that waits for
// its first input: back on that sheet, the window shows the waiting document, and its input writes
// the database row naming that sheet and the workbook, with what the window showed.
TEST_F(TitleCommands, ANewSpecificationFromAWaitingDocumentsSheetLeavesItsInputItsOwnSheet) {
  MakeDatabase();
  ShowSpecification(false, false);
  title->mnuDocuNew_Click();
  ASSERT_TRUE(title->DocNew());
  const QString designation = u"АБВГ.436234.002ВД"_s;
  Type(u"txtOboz"_s, designation);
  Type(u"txtDesi"_s, u"Лебедев"_s);
  const xl::Worksheet waiting = *title->session().sheet();
  ASSERT_EQ(waiting.name(), designation);
  // A row of the register: its designation selected for the new specification.
  waiting.cells(2, 2).setValueLiteral(u"АБВГ.301263.007"_s);
  waiting.cells(2, 3).setValueLiteral(u"Кабель связи"_s);
  waiting.cells(2, 2).select();
  W<QAction>(u"mnuDocuNewSp(1)"_s)->trigger();
  ASSERT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  ASSERT_TRUE(book->findSheet(u"АБВГ.301263.007"_s));
  ASSERT_EQ(title->session().sheet()->name(), u"АБВГ.301263.007"_s);

  waiting.activate();
  ASSERT_TRUE(title->DocNew());
  ASSERT_EQ(title->session().sheet()->name(), designation);
  EXPECT_EQ(C(u"txtOboz"_s).text(), designation);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Лебедев"_s);
  Press(u"cmdInput"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  EXPECT_EQ(waiting.name(), designation);
  EXPECT_EQ(ListCell(waiting, u"Обозначение"_s).text().value_or(QString()), designation);
  platform::db::Connection db;
  db.open(ProgramFolder() + u"/BAZA.sqlite"_s);
  const auto docus = [&](const char* column) {
    return db.scalar(u"SELECT %1 FROM DOCUS WHERE OBOZ = :oboz"_s.arg(QString::fromUtf8(column)),
                     {{u":oboz"_s, designation}})
        .toString();
  };
  EXPECT_EQ(docus("SHEE"), designation) << "the database row of the document names another sheet";
  EXPECT_EQ(docus("FILE"), book->name());
  EXPECT_EQ(docus("DESI"), u"Лебедев"_s);
  db.close();
}

TEST_F(TitleCommands, TheDatabaseUpdateReportsItsCountOutsideTheQuendEditions) {
  MakeDatabase();
  ShowSpecification(false, false);
  frame::gEditionQuend015 = true;
  W<QAction>(u"mnuDocuToDB"_s)->trigger();
  frame::gEditionQuend015 = false;
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  W<QAction>(u"mnuDocuToDB"_s)->trigger();
  ASSERT_EQ(m_messages->texts().size(), 1);
  EXPECT_TRUE(m_messages->texts().at(0).startsWith(u"В БД обновлено/добавлено записей - "_s))
      << m_messages->texts().at(0).toStdString();
}

TEST_F(TitleCommands, PositionNumbersFromTheDropDownTheButtonAndTheSubmenu) {
  MakeDatabase();
  ShowSpecification(false, false);
  const auto odd = [](int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString::number(1 + 2 * i);
    return l;
  };
  title->tbSp_ButtonClick(u"renumber"_s);
  const QStringList one = Positions();
  ASSERT_FALSE(one.isEmpty());
  for (int i = 0; i < one.size(); ++i) EXPECT_EQ(one.at(i), QString::number(i + 1));

  W<QAction>(u"step0"_s)->trigger();
  EXPECT_EQ(Positions(), QStringList());

  W<QAction>(u"mnuDocuRenumb(2)"_s)->trigger();
  EXPECT_EQ(Positions(), odd(one.size()));

  title->tbSp_ButtonMenuClick(u"step9"_s);
  title->tbSp_ButtonClick(u"nothing"_s);
  EXPECT_EQ(Positions(), odd(one.size()));
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

TEST_F(TitleCommands, SortingKeepsATypedFormulaAndATextOfDigits) {
  MakeDatabase();
  ShowSpecification(false, false);
  xl::Worksheet ws = Specification();
  // The bushing, renumbered, moves to the end of the parts: its quantity a formula, its zone a
  // text of digits in a General cell.
  const qint32 from = RowOf(u"АБВГ.711141.001"_s);
  ASSERT_GT(from, 0);
  ws.cells(from, 4).setValueLiteral(u"АБВГ.799999.001"_s);
  ws.cells(from, 6).setFormula(u"=2*3"_s);
  ws.cells(from, 2).setNumberFormat(u"@"_s);
  ws.cells(from, 2).setValueLiteral(u"0012"_s);
  ws.cells(from, 2).setNumberFormat(u"General"_s);
  ASSERT_TRUE(ws.cells(from, 2).value().isText());
  W<QAction>(u"mnuDocuSortOboz"_s)->trigger();
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  const qint32 to = RowOf(u"АБВГ.799999.001"_s);
  EXPECT_GT(to, from);
  EXPECT_EQ(ws.cells(to, 6).formula(), u"=2*3"_s);
  EXPECT_EQ(ws.cells(to, 6).text().value_or(QString()), u"6"_s);
  EXPECT_EQ(ws.cells(to, 2).text().value_or(QString()), u"0012"_s);
  EXPECT_TRUE(ws.cells(to, 2).value().isText());
}

TEST_F(TitleCommands, TheAboutBoxAndTheManual) {
  MakeDatabase();
  ShowSpecification(false, false);
  // The about box's OK: the document is not read again (a field's edit stays); its close box: it is.
  C(u"txtDesi"_s).setText(u"Правка"_s);
  m_dialogs->respond(u"frmAbout"_s, [](QDialog& d) { d.findChild<QPushButton*>(u"cmdExit"_s)->click(); });
  title->tbSp_ButtonClick(u"help"_s);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Правка"_s);
  EXPECT_FALSE(frame::gModalClosed);
  m_dialogs->respond(u"frmAbout"_s, [](QDialog& d) { d.reject(); });
  title->tbSp_ButtonClick(u"help"_s);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Иванов"_s);
  EXPECT_EQ(m_dialogs->shown(), (QStringList{u"frmAbout"_s, u"frmAbout"_s}));
  EXPECT_TRUE(opened.isEmpty());

  // F1: the Word file before the PDF, else the message.
  ShowActive();
  const QString base = ProgramFolder() + u'/' + Commun::TitleVersionShort();
  Key(Qt::Key_F1);
  EXPECT_EQ(m_messages->texts(), QStringList{u"Руководство пользователя "_s + Commun::TitleVersionShort() +
                                             u"\r\nв папке с программой не обнаружено"_s});
  EXPECT_TRUE(opened.isEmpty());
  for (const char* extension : {".pdf", ".docx"}) {
    QFile f(base + QString::fromLatin1(extension));
    f.open(QIODevice::WriteOnly);
  }
  Key(Qt::Key_F1);
  QFile::remove(base + u".docx"_s);
  Key(Qt::Key_F1);
  EXPECT_EQ(opened, (QStringList{base + u".docx"_s, base + u".pdf"_s}));
}

TEST_F(TitleCommands, ThePreviewPutsTheDocumentsNameOnTheClipboardAndShowsThePagesOnce) {
  MakeDatabase();
  ShowSpecification(false, false);
  int previews = 0;
  const xl::pdf::PreviewRunner previous =
      xl::pdf::setPreviewRunner([&previews](QPrintPreviewDialog&) { ++previews; });
  C(u"txtOboz"_s).setText(u"АБВГ.301261.001"_s);
  C(u"txtNaim"_s).setText(u"Вал¶"_s);
  struct Case {
    const char* change;
    const char* text;
  } cases[] = {{"2", "АБВГ.301261.001(2) Вал"}, {"", "АБВГ.301261.001 Вал"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    C(u"txtIzme"_s).setText(QString::fromUtf8(c.change));
    C(u"txtOboz"_s).setText(u"АБВГ.301261.001"_s);
    previews = 0;
    W<QAction>(u"mnuFilePreview"_s)->trigger();
    EXPECT_EQ(frame::gFunc->ClipboardText().value_or(QString()), QString::fromUtf8(c.text));
    EXPECT_EQ(previews, 1);
  }
  xl::pdf::setPreviewRunner(previous);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

TEST_F(TitleCommands, TheHelperProgramsStartOnlyWhenTheyAreThere) {
  MakeDatabase();
  ShowSpecification(false, false);
  title->mnuRegistrar_Click();
  title->mnuEco_Click();
  EXPECT_EQ(m_messages->texts(),
            (QStringList{u"Регистратор обозначений не доступен"_s, u"Генератор извещений не доступен"_s}));
  // A file that may not be run counts as missing.
  QFile plain(ProgramFolder() + u"/eco"_s);
  plain.open(QIODevice::WriteOnly);
  plain.close();
  m_messages->clear();
  title->mnuEco_Click();
  EXPECT_EQ(m_messages->texts(), QStringList{u"Генератор извещений не доступен"_s});
  EXPECT_TRUE(started.isEmpty());

  m_messages->clear();
  const QString registrar = Executable(u"Registrar"_s);
  const QString eco = Executable(u"eco"_s);
  W<QAction>(u"mnuRegistrar"_s)->trigger();
  W<QAction>(u"mnuEco"_s)->trigger();
  EXPECT_EQ(started, (QStringList{registrar + u'|', eco + u'|'}));
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(TitleCommands, ThePickerIsNotInThisBuildAndTheSettingsDialogOpens) {
  MakeDatabase();
  ShowSpecification(false, false);
  title->tbSp_ButtonClick(u"db"_s);
  title->tbSp_ButtonClick(u"sett"_s);
  // The fixture's run has no picker.
  EXPECT_EQ(m_messages->texts(), QStringList{frame::NotAvailableText(u"окно базы данных"_s)});
  EXPECT_EQ(m_dialogs->shown(), QStringList{u"frmOptions"_s});
  EXPECT_TRUE(Form().isVisible());
}

}  // namespace
