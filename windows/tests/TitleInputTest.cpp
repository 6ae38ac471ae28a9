// The input command of the title-block window: the typed title block into the list row, the
// database and the formed stamps; the classifier code kept as text; saving by change number;
// the input with PDF and the printer road; a signed document's dates kept; without the
// database; a failing list write; failures of several steps said in one box; a second click
// while the first yields; a database that refuses the input; a designation the sheet cannot be
// named after, shown again with nothing to save; a new document's sheet count, never the one of the
// document read before it.

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

#include <atomic>
#include <iostream>
#include <thread>

#include "database/tests/DbTestSupport.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "documents/tests/PdfReading.h"
#include "platform/db/Connection.h"
#include "platform/db/DiskFaults.h"
#include "platform/spreadsheet/EditFaults.h"
#include "platform/ui/MessageService.h"
#include "specification/FormCommands.h"
#include "testsupport/SameBytes.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleShared.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

const QString kInputLine = u"введено в осн. надп. "_s;

class TitleInput : public TitleInputFixture {
 protected:
  // The "txt" fields the window shows that are not white.
  QStringList Coloured() const {
    QStringList coloured;
    for (const auto& c : title->controls()->all())
      if (c->name().startsWith(u"txt"_s) && c->visible() && c->name() != u"txtFrmt"_s &&
          c->backColor() != Commun::kUnchangedFieldColor)
        coloured << c->name();
    return coloured;
  }
  // Every text of the worksheet's cells, as shown.
  static QStringList Shown(const xl::Worksheet& ws) {
    QStringList texts;
    const xl::Range used = ws.usedRange();
    for (int r = used.row(); r < used.row() + used.rowsCount(); ++r)
      for (int c = used.column(); c < used.column() + used.columnsCount(); ++c)
        if (const QString t = ws.cells(r, c).text().value_or(QString()); !t.isEmpty()) texts << t;
    return texts;
  }
  QStringList Pdfs() const { return QDir(made.duplicates).entryList({u"*.pdf"_s}, QDir::Files); }
};

TEST_F(TitleInput, TheTypedTitleBlockReachesTheRowTheDatabaseAndTheFormedStamps) {
  Store(u"AccountFields"_s, u"1"_s);
  ReadSettings();
  MakeDatabase();
  ShowSpecification(true, false);
  Type(u"txtIzme"_s, QString());
  Type(u"txtOboz"_s, u"АБВГ.301261.002"_s);
  Type(u"txtNaim"_s, u"Блок\r\nуправления"_s);
  Type(u"txtDesi"_s, u"Сидоров"_s);
  ASSERT_EQ(C(u"cmdInput"_s).backColor(), Commun::kInputChangedColor);
  Press(u"cmdInput"_s);

  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  EXPECT_EQ(ListText(u"Обозначение"_s), u"АБВГ.301261.002"_s);
  EXPECT_EQ(ListText(u"Наименование"_s), u"Блок\nуправления"_s);
  EXPECT_EQ(ListText(u"Разраб"_s), u"Сидоров"_s);

  platform::db::Connection db;
  db.open(ProgramFolder() + u"/BAZA.sqlite"_s);
  // The name as typed (its line break as the database keeps it).
  EXPECT_EQ(db.scalar(u"SELECT NAIM FROM DOCUS WHERE OBOZ = 'АБВГ.301261.002'"_s).toString().remove(u'\r'),
            u"Блок\nуправления"_s);
  EXPECT_EQ(db.scalar(u"SELECT DESI FROM DOCUS WHERE OBOZ = 'АБВГ.301261.002'"_s).toString(), u"Сидоров"_s);
  db.close();

  // The formed title block follows the row.
  const QStringList shown = Shown(Specification());
  EXPECT_TRUE(shown.contains(u"АБВГ.301261.002"_s)) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(u"Блок\nуправления"_s)) << shown.join(u'|').toStdString();
  EXPECT_TRUE(shown.contains(u"Сидоров"_s));

  EXPECT_TRUE(Coloured().isEmpty()) << Coloured().join(u',').toStdString();
  EXPECT_EQ(C(u"cmdInput"_s).backColor(), vb::kButtonFace);
  EXPECT_EQ(C(u"cmdInput"_s).text(), u"&Ввод"_s);
  EXPECT_EQ(C(u"sbStatus"_s, 1).text(), u"АБВГ.301261.002"_s);
  // The worksheet follows the designation typed.
  EXPECT_EQ(Specification().name(), u"АБВГ.301261.002"_s);
  const QString line =
      kInputLine + u"АБВГ.301261.002 Блок управления  (лист: АБВГ.301261.002 файл: БП-24.xlsx)"_s;
  EXPECT_EQ(LogCount(line), (QList<qsizetype>{1, 1})) << Log(u"ostrim.log"_s).toStdString();
  EXPECT_FALSE(title->DocNew());
  EXPECT_FALSE(C(u"chkOD"_s).enabled());

  // The extra fields opened after the input: every field white.
  Press(u"cmdMore"_s);
  EXPECT_EQ(C(u"fraTitle1"_s).height(), 6135);
  EXPECT_EQ(C(u"cmdMore"_s).text(), u"<<"_s);
  EXPECT_TRUE(Coloured().isEmpty()) << Coloured().join(u',').toStdString();
  QCoreApplication::processEvents();
  EXPECT_FALSE(Screenshot(u"title-input-extra-fields"_s).isEmpty());
}

// A new document formed before its first input: its stamps show what the input writes into its
// new list row, and what a later input writes there, as the stamps of a document entered first do.
TEST_F(TitleInput, ANewDocumentFormedBeforeItsFirstInputHasStampsThatFollowItsRow) {
  MakeDatabase();
  ShowSpecification(false, false);
  title->mnuDocuNew_Click();
  ASSERT_TRUE(title->DocNew());
  const xl::Worksheet sheet = *title->session().sheet();
  m_messages->clear();
  Type(u"txtOboz"_s, u"АБВГ.301261.009"_s);
  Type(u"txtNaim"_s, u"Блок питания"_s);
  Type(u"txtDesi"_s, u"Лебедев"_s);
  title->mnuDocuPrint_Click();
  ASSERT_EQ(clsOstrim().StateOfDocument(sheet), DocumentState::SPA_FORM)
      << m_messages->texts().join(u'|').toStdString();
  ASSERT_FALSE(Shown(sheet).contains(u"Лебедев"_s));
  Press(u"cmdInput"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  EXPECT_FALSE(title->DocNew());
  ASSERT_EQ(ListCell(sheet, u"Разраб"_s).text().value_or(QString()), u"Лебедев"_s);
  EXPECT_EQ(clsOstrim().StateOfDocument(sheet), DocumentState::SPA_FORM);
  QStringList shown = Shown(sheet);
  for (const QString& text : {u"АБВГ.301261.009"_s, u"Блок питания"_s, u"Лебедев"_s})
    EXPECT_TRUE(shown.contains(text)) << text.toStdString() << ": " << shown.join(u'|').toStdString();

  // A second input: the stamps follow the row.
  Type(u"txtNaim"_s, u"Блок управления"_s);
  Type(u"txtDesi"_s, u"Кузнецова"_s);
  Press(u"cmdInput"_s);
  shown = Shown(sheet);
  for (const QString& text : {u"Блок управления"_s, u"Кузнецова"_s})
    EXPECT_TRUE(shown.contains(text)) << text.toStdString() << ": " << shown.join(u'|').toStdString();
  for (const QString& text : {u"Блок питания"_s, u"Лебедев"_s})
    EXPECT_FALSE(shown.contains(text)) << text.toStdString() << ": " << shown.join(u'|').toStdString();
}

// A formed document whose title page an input switches on, then off: the input lays the title page
// or takes it away, so the stamps (sheet 2 of one more with a title page) count the sheets the
// worksheet has, and its PDF has that many pages.
TEST_F(TitleInput, ATitlePageSwitchedByAnInputIsLaidOrTakenAwaySoThePdfHasTheSheetsItsStampsCount) {
  ShowSpecification(true, false);
  const xl::Worksheet sheet = Specification();
  const struct Case {
    int tick;
    const char* first;  // the first sheet's number on its stamp
  } cases[] = {{1, "2"}, {0, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    Press(u"chkTitPage"_s);
    ASSERT_EQ(C(u"chkTitPage"_s).value(), c.tick);
    Press(u"cmdInput"_s);
    ASSERT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    ASSERT_EQ(ListText(u"ТитЛистДа"_s), c.tick ? u"Да"_s : QString());

    bool titlePage = !c.tick;
    const qint32 sheets = frame::gOstrim->FormingDocumPagesCount(sheet, titlePage);
    EXPECT_EQ(titlePage, c.tick == 1);
    EXPECT_EQ(sheet.range(u"V32"_s).text().value_or(QString()), QString::fromLatin1(c.first));
    const QString counted = sheet.range(u"Y32"_s).text().value_or(QString());
    EXPECT_EQ(counted, QString::number(sheets));

    for (const QString& pdf : Pdfs()) QFile::remove(made.duplicates + u'/' + pdf);
    title->CreatePDF();
    ASSERT_EQ(Pdfs().size(), 1) << m_messages->texts().join(u'|').toStdString();
    EXPECT_EQ(QString::number(ostrim_test::pdf::ReadInfo(made.duplicates + u'/' + Pdfs().first()).pages),
              counted);
    m_messages->clear();
  }
}

TEST_F(TitleInput, AClassifierCodeStaysTextAndTheSheetNumbersStayNumbers) {
  ShowSpecification(true, false);
  // A column whose cells are not in the text format (an older list sheet, or one appended).
  ListCell(Specification(), u"ТитКодОКП"_s).setNumberFormat(u"General"_s);
  frame::gAttDoc->TitCode(u"0123456"_s);
  Press(u"cmdInput"_s);
  ASSERT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();

  const xl::Range code = ListCell(Specification(), u"ТитКодОКП"_s);
  ASSERT_TRUE(code.value().isText());
  EXPECT_EQ(code.value().text(), u"0123456"_s);
  for (const QString& heading : {u"НомЗаглЛиста"_s, u"КолЛистовДокумента"_s}) {
    SCOPED_TRACE(heading.toStdString());
    EXPECT_TRUE(ListCell(Specification(), heading).value().isNumber());
  }
  clsAttDoc read;
  std::optional<xl::Worksheet> ws = Specification();
  bool eventsOff = false;
  ASSERT_TRUE(frame::gOstrim->AttribsFromSPIS(read, ws, nullptr, eventsOff));
  EXPECT_EQ(read.TitCode(), u"0123456"_s);
  // The stamps count on: the first sheet's "Лист" field and the sheet count.
  const QStringList shown = Shown(Specification());
  EXPECT_TRUE(shown.contains(u"Лист"_s));
  EXPECT_TRUE(shown.contains(u"Листов"_s));
  EXPECT_EQ(frame::gAttDoc->aPags(), C(u"txtPags"_s).toolTip());
}

// The workbook named after the document with change 1; typed change numbers against it.
TEST_F(TitleInput, SavingFollowsTheChangeNumberInTheFileName) {
  const QString folder = QFileInfo(made.workbook).absolutePath();
  const QString named = folder + u"/АБВГ.301261.002(1) Блок.xlsx"_s;
  const QString higher = folder + u"/АБВГ.301261.002(2) Блок.xlsx"_s;
  MakeDatabase();  // the designation parser reads the file name
  book->saveAs(named);
  const struct Case {
    const char* name;
    const char* izme;
    bool tick;
    bool higherExists;
    const char* file;  // the caption's file afterwards; empty: unchanged
    bool saved;
    const char* message;
  } cases[] = {
      {"equal", "1", true, false, "АБВГ.301261.002(1) Блок.xlsx", true, nullptr},
      {"higher", "2", true, false, "АБВГ.301261.002(2) Блок.xlsx", true, nullptr},
      {"higher, replaced", "2", true, true, "АБВГ.301261.002(2) Блок.xlsx", true,
       "уже существует. Заменить его?"},
      {"lower", "0", true, false, nullptr, false, "Номер изменения в документе меньше"},
      {"unticked", "2", false, false, nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(higher);
    if (c.higherExists) {
      QFile f(higher);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    title->Unload();
    while (app.workbooksCount() > 0) app.workbooks(1).close(false);
    book = app.openWorkbook(named);
    const QByteArray before = [&] {
      QFile f(named);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Specification().activate();
    title->Show();
    C(u"chkSaveFile"_s).setValue(c.tick ? 1 : 0);
    const QString caption = C(u"frmTitle1"_s).text();
    m_messages->clear();
    if (c.higherExists) m_messages->enqueue(platform::ui::kAnswerYes);
    const QList<qsizetype> lines = LogCount(kInputLine);
    Type(u"txtIzme"_s, QString::fromUtf8(c.izme));
    Press(u"cmdInput"_s);

    if (c.message) {
      ASSERT_EQ(m_messages->texts().size(), 1);
      EXPECT_TRUE(m_messages->texts().first().contains(QString::fromUtf8(c.message)))
          << m_messages->texts().first().toStdString();
    } else {
      EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    }
    if (c.file)
      EXPECT_TRUE(C(u"frmTitle1"_s).text().endsWith(u" - ["_s + QString::fromUtf8(c.file) + u']'))
          << C(u"frmTitle1"_s).text().toStdString();
    else
      EXPECT_EQ(C(u"frmTitle1"_s).text(), caption);
    EXPECT_EQ(app.activeWorkbook()->saved(), c.saved);
    const bool wroteHigher = QFileInfo(higher).size() > 3;
    EXPECT_EQ(wroteHigher, QString::fromUtf8(c.izme) == u"2"_s && c.tick);
    if (!c.saved || QString::fromUtf8(c.izme) == u"2"_s) {
      QFile f(named);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_TRUE(testsupport::SameBytes(f.readAll(), before));
    }
    EXPECT_EQ(C(u"chkSaveFile"_s).text(), u"Со&хранять по вводу"_s);
    EXPECT_EQ(LogCount(kInputLine), (QList<qsizetype>{lines[0] + 1, lines[1] + 1}));
  }
}

// A workbook never saved gets no document: reading it made its empty worksheet the list sheet,
// and the new document waits for the workbook's file. The window shows none, so a designation
// typed and Ввод write nothing (no list row naming the list sheet, no record, no save).
TEST_F(TitleInput, ANeverSavedWorkbookGetsNoDocumentAndNothingIsWritten) {
  book->close(false);
  book.reset();
  const xl::Workbook fresh = app.addWorkbook();
  title->Show();
  C(u"chkSaveFile"_s).setValue(1);
  const QString caption = C(u"frmTitle1"_s).text();
  m_messages->clear();
  const QList<qsizetype> lines = LogCount(kInputLine);
  const QByteArray database = dbtest::fileBytes(frame::gDbFullName);
  EXPECT_FALSE(title->DocNew());
  EXPECT_FALSE(C(u"cmdInput"_s).enabled());
  Type(u"txtOboz"_s, u"АБВГ.301261.002"_s);
  Press(u"cmdInput"_s);
  title->cmdInput_Click();  // also when the command comes by its key

  ASSERT_EQ(fresh.sheetsCount(), 2);
  EXPECT_EQ(fresh.sheets(1).name(), u"список"_s);
  EXPECT_TRUE(fresh.sheets(1).cells(2, 1).value().isEmpty());
  EXPECT_TRUE(fresh.sheets(1).cells(2, 3).value().isEmpty());
  EXPECT_TRUE(fresh.path().isEmpty());
  EXPECT_EQ(C(u"frmTitle1"_s).text(), caption);
  EXPECT_EQ(LogCount(kInputLine), lines);
  EXPECT_TRUE(testsupport::SameBytes(dbtest::fileBytes(frame::gDbFullName), database));
  EXPECT_EQ(m_messages->texts().size(), m_messages->texts().filter(u"не прочитана"_s).size())
      << m_messages->texts().join(u'|').toStdString();
}

TEST_F(TitleInput, InputWithPdfStepsItsCaptionAndExportsWithTheChosenDates) {
  for (const char* key : {"IzmdToPdf", "DesdToPdf", "ChedToPdf", "AdddToPdf", "NcodToPdf", "AppdToPdf"})
    Store(QString::fromUtf8(key),
          QString::fromUtf8(key) == u"IzmdToPdf"_s || QString::fromUtf8(key) == u"AppdToPdf"_s ? u"1"_s
                                                                                               : u"0"_s);
  for (const char* key :
       {"RenewIzmeDate", "RenewDesiDate", "RenewChecDate", "RenewAddfDate", "RenewNconDate", "RenewApprDate"})
    Store(QString::fromUtf8(key), u"2"_s);
  ReadSettings();
  ShowSpecification(true, false);
  Texts inputPdf(C(u"cmdInputAndPDF"_s));
  Texts input(C(u"cmdInput"_s));
  Press(u"cmdInputAndPDF"_s);

  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  EXPECT_EQ(inputPdf.texts, (QStringList{u"В В О Д"_s, u"P D F"_s, u"Ввод\r\n+ P&DF"_s}));
  EXPECT_TRUE(input.texts.isEmpty()) << input.texts.join(u'|').toStdString();
  EXPECT_EQ(C(u"cmdInput"_s).text(), u"Вв&од"_s);
  EXPECT_EQ(Pdfs().size(), 1) << Pdfs().join(u'|').toStdString();
  EXPECT_EQ(LogCount(u"создан PDF "_s), (QList<qsizetype>{1, 1}));
  const QString today = QDate::currentDate().toString(u"dd.MM.yy"_s);
  const struct {
    const char* heading;
    QString date;
  } dates[] = {{"ДатаИ", today},         {"ДатаУ", today},         {"ДатаР", u"04.11.24"_s},
               {"ДатаП", u"05.11.24"_s}, {"ДатаД", u"06.11.24"_s}, {"ДатаН", u"07.11.24"_s}};
  for (const auto& d : dates) {
    SCOPED_TRACE(d.heading);
    EXPECT_EQ(ListText(QString::fromUtf8(d.heading)), d.date);
  }
  // The viewer starts only where a screen shows it.
  EXPECT_EQ(opened.size(), platform::ui::hasDisplay() ? 1 : 0) << opened.join(u'|').toStdString();
}

// A signed document keeps its signature dates. With the renew boxes in their first state (no
// new date) the document opened again shows its stored dates unchanged, and an input with no edit
// writes them back as they were: into the list row, the stamps that refer to it and the PDF. Only
// the user's own clearing of a date empties it.
TEST_F(TitleInput, ASignedDocumentKeepsItsDatesWhenOpenedAndEnteredAgain) {
  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  ShowSpecification(true, true);
  title->Unload();
  book->close(false);
  book = app.openWorkbook(made.workbook);
  frame::gExcel = app;
  Specification().activate();
  title->Show();
  const struct {
    const char* field;
    const char* heading;
    QString date;
  } dates[] = {{"txtDesd", "ДатаР", u"04.11.24"_s},
               {"txtChed", "ДатаП", u"05.11.24"_s},
               {"txtNcod", "ДатаН", u"07.11.24"_s},
               {"txtAppd", "ДатаУ", u"08.11.24"_s}};
  for (const auto& d : dates) {
    SCOPED_TRACE(d.field);
    EXPECT_EQ(C(QString::fromUtf8(d.field)).text(), d.date);
  }
  EXPECT_TRUE(Coloured().isEmpty()) << Coloured().join(u',').toStdString();
  EXPECT_EQ(C(u"cmdInput"_s).backColor(), vb::kButtonFace);

  Press(u"cmdInputAndPDF"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  const QStringList shown = Shown(Specification());
  ASSERT_EQ(Pdfs().size(), 1) << Pdfs().join(u'|').toStdString();
  const QString pdf = ostrim_test::pdf::PageText(made.duplicates + u'/' + Pdfs().first(), 1);
  for (const auto& d : dates) {
    SCOPED_TRACE(d.heading);
    EXPECT_EQ(ListText(QString::fromUtf8(d.heading)), d.date);
    EXPECT_TRUE(shown.contains(d.date)) << shown.join(u'|').toStdString();
    EXPECT_TRUE(pdf.contains(d.date)) << pdf.toStdString();
  }

  // The developer's date cleared by the user goes; the others stay.
  Type(u"txtDesd"_s, QString());
  Press(u"cmdInput"_s);
  EXPECT_EQ(ListText(u"ДатаР"_s), QString());
  EXPECT_FALSE(Shown(Specification()).contains(u"04.11.24"_s));
  EXPECT_EQ(ListText(u"ДатаП"_s), u"05.11.24"_s);
}

TEST_F(TitleInput, APdfWithoutDesignationOrNameIsRefusedAndTheInputStillSaves) {
  ShowSpecification(false, true);
  Type(u"txtOboz"_s, u" "_s);
  Type(u"txtIzme"_s, QString());
  Type(u"txtNaim"_s, u"\r\n"_s);
  Press(u"cmdInputAndPDF"_s);
  EXPECT_EQ(m_messages->texts(), QStringList{u"Отсутствуют обозначение и наименование документа"_s});
  EXPECT_EQ(ListText(u"Обозначение"_s), QString());
  EXPECT_TRUE(book->saved());
  EXPECT_TRUE(Pdfs().isEmpty());
  EXPECT_EQ(LogCount(kInputLine), (QList<qsizetype>{1, 1}));
}

// A new document entered before a designation was typed keeps its sheet's name and a list row
// without a designation; entered once or twice (another sheet shown between the two inputs or
// not), the workbook opened again or the sheet shown again after another shows it with the file's
// designation and has nothing to save until the user changes something.
TEST_F(TitleInput, ANewDocumentEnteredWithoutADesignationShowsAgainWithNothingToSave) {
  const struct {
    int inputs;
    bool reopened;    // the workbook closed and opened again, or only «дерево» shown between
    QString between;  // the sheet shown between the two inputs, if any
  } cases[] = {{1, true, {}}, {2, true, {}}, {1, false, {}}, {2, false, {}}, {2, false, u"список"_s}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inputs << " inputs, reopened " << c.reopened << ", between "
                                    << c.between.toStdString());
    ShowSpecification(false, true);
    title->mnuDocuNew_Click();
    ASSERT_TRUE(title->DocNew());
    const QString sheet = title->session().sheet()->name();
    for (int i = 0; i < c.inputs; ++i) {
      if (i > 0 && !c.between.isEmpty()) {
        book->sheets(c.between).activate();
        ASSERT_TRUE(book->saved());
        book->sheets(sheet).activate();
        ASSERT_TRUE(book->saved());
      }
      Press(u"cmdInput"_s);
    }
    ASSERT_TRUE(book->saved());
    // Shown between, the document offers the file's designation, which the next input writes and
    // names its sheet after.
    const QString entered = title->session().sheet()->name();
    EXPECT_EQ(entered, c.between.isEmpty() ? sheet : sample_project::ProjectName());
    if (c.reopened) {
      title->Unload();
      book->close(false);
      book = app.openWorkbook(made.workbook);
      frame::gExcel = app;
      book->sheets(entered).activate();
      EXPECT_TRUE(book->saved());
      title->Show();
    } else {
      book->sheets(u"дерево"_s).activate();
      ASSERT_TRUE(book->saved());
      book->sheets(entered).activate();
    }
    EXPECT_EQ(C(u"txtOboz"_s).text(), sample_project::ProjectName());
    EXPECT_EQ(title->session().sheet()->name(), entered);
    EXPECT_TRUE(book->saved());
  }
}

// Ctrl+N with a cell selected that holds the designation of a document the list sheet holds
// (the formed specification's own stamp, or a cell of another sheet) is refused: no sheet is made
// or renamed, no link is laid on the cell, the window stays on its document and Ввод would write
// nothing over the other's row. With no designation selected while a document entered without
// one keeps the sheet "ОБОЗ.НАЧЕНИЯ.НЕТ", the new document gets a sheet of its own.
TEST_F(TitleInput, NewDocumentNeverTakesTheSheetOfAListedDocument) {
  const QString designation = sample_project::SpecificationSheet();
  const struct {
    const char* what;
    bool formed;
    bool onListOfElements;  // the designation typed into a cell there, else the stamp's cell
  } cases[] = {{"a cell of the list of elements", false, true}, {"the formed specification's stamp", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<xl::Worksheet> on = Specification();
    on->activate();
    if (c.formed) ASSERT_TRUE(CommunOstrimAndMcad::StartForm(on, nullptr));
    book->save();
    title->Show();
    C(u"chkSaveFile"_s).setValue(0);
    std::optional<xl::Range> cell;
    if (c.onListOfElements) {
      on = ListOfElements();
      on->activate();
      cell = on->range(u"E30"_s);
      cell->setValueLiteral(designation);
    } else {
      const xl::Range used = on->usedRange();
      for (qint32 r = 1; r <= used.rowsCount() && !cell; ++r)
        for (qint32 col = 1; col <= used.columnsCount() && !cell; ++col)
          if (used.cells(r, col).text().value_or(QString()) == designation) cell = used.cells(r, col);
      ASSERT_TRUE(cell) << "no stamp cell holds the designation";
    }
    cell->select();
    const qint32 sheets = book->sheetsCount();
    const int links = on->hyperlinks().count();
    const QString row = ListText(u"Наименование"_s);
    m_messages->clear();
    title->mnuDocuNew_Click();
    EXPECT_EQ(m_messages->texts(),
              QStringList{u"Документ «%1» уже есть в книге: новый документ на его листе не создаётся."_s.arg(
                  designation)});
    EXPECT_FALSE(title->DocNew());
    EXPECT_EQ(title->session().sheet(), on);
    EXPECT_EQ(book->activeSheet(), on);
    EXPECT_EQ(book->sheetsCount(), sheets);
    EXPECT_EQ(Specification().name(), designation);
    EXPECT_EQ(on->hyperlinks().count(), links);
    EXPECT_EQ(ListText(u"Наименование"_s), row);
    EXPECT_FALSE(row.isEmpty());
    title->Unload();
    book->close(false);
    book = app.openWorkbook(made.workbook);
    frame::gExcel = app;
  }

  // A document entered without a designation keeps the sheet "ОБОЗ.НАЧЕНИЯ.НЕТ"; the next one
  // started with no designation selected does not take it.
  ShowSpecification(false, false);
  book->sheets(u"список"_s).range(u"A1"_s).select();
  Specification().activate();
  Specification().range(u"A1"_s).select();
  title->mnuDocuNew_Click();
  ASSERT_TRUE(title->DocNew());
  const xl::Worksheet first = *title->session().sheet();
  ASSERT_EQ(first.name(), u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s);
  Type(u"txtNaim"_s, u"Первый"_s);
  Press(u"cmdInput"_s);
  ASSERT_FALSE(title->DocNew());
  Specification().activate();
  Specification().range(u"A1"_s).select();
  title->mnuDocuNew_Click();
  ASSERT_TRUE(title->DocNew());
  EXPECT_NE(title->session().sheet(), first);
  EXPECT_EQ(ListCell(first, u"Наименование"_s).text().value_or(QString()), u"Первый"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

// A designation the sheet cannot be named after (longer than a sheet's name may be) is entered
// into the row while the sheet keeps its name; the workbook opened again, or the sheet shown again
// after another, shows that designation and has nothing to save.
TEST_F(TitleInput, ADesignationTheSheetCannotBeNamedAfterShowsAgainWithNothingToSave) {
  const QString designation = u"АБВГ.468332.001ПЭ3АБВГ.436234.001"_s;
  // The workbook closed and opened again, or only «дерево» shown between.
  for (const bool reopened : {true, false}) {
    SCOPED_TRACE(testing::Message() << "reopened " << reopened);
    ShowSpecification(false, true);
    const QString sheet = title->session().sheet()->name();
    Type(u"txtOboz"_s, designation);
    ASSERT_EQ(title->session().sheet()->name(), sheet);
    Press(u"cmdInput"_s);
    ASSERT_TRUE(book->saved());
    if (reopened) {
      title->Unload();
      book->close(false);
      book = app.openWorkbook(made.workbook);
      frame::gExcel = app;
      book->sheets(sheet).activate();
      title->Show();
    } else {
      book->sheets(u"дерево"_s).activate();
      ASSERT_TRUE(book->saved());
      book->sheets(sheet).activate();
    }
    EXPECT_EQ(C(u"txtOboz"_s).text(), designation);
    EXPECT_EQ(title->session().sheet()->name(), sheet);
    EXPECT_TRUE(book->saved());
  }
}

// Rows deleted above a formed document's title block leave the old place of its name below the
// stamp, and the input sizes the font there; entered and saved, the document left for the list
// sheet (which takes the empty rows off its end) has nothing to save.
TEST_F(TitleInput, AFormedDocumentWithRowsDeletedHasNothingToSaveOnceEnteredAndLeft) {
  ShowSpecification(false, true);
  title->mnuDocuNew_Click();
  const xl::Worksheet sheet = *title->session().sheet();
  Type(u"txtOboz"_s, u"АБВГ.301261.009"_s);
  Type(u"txtNaim"_s, u"Блок питания"_s);
  title->mnuDocuPrint_Click();
  ASSERT_EQ(clsOstrim().StateOfDocument(sheet), DocumentState::SPA_FORM)
      << m_messages->texts().join(u'|').toStdString();
  Press(u"cmdInput"_s);
  sheet.rows(u"8"_s).deleteCells();
  sheet.rows(u"27"_s).deleteCells();
  Press(u"cmdInput"_s);
  ASSERT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  ASSERT_TRUE(book->saved());
  book->sheets(u"список"_s).activate();
  EXPECT_TRUE(book->saved());
}

// A new document waiting for its input whose workbook was saved, closed and opened again shows again
// on its sheet with what was typed for it, whatever this run saves afterwards: the workbook saved
// before the sheet is shown, or saved, closed and opened a third time. A file another program put in
// its place while it was closed drops the document with what was typed for it: its sheet starts a new
// one, and the status panel says why the typed texts are gone.
TEST_F(TitleInput, AWaitingDocumentOutlivesTheRunsOwnSavesOfItsWorkbookOpenedAgain) {
  const struct {
    const char* what;
    QString designation;
    int openings;   // the workbook closed and opened again, each time saved by this run after
    bool replaced;  // another program's file put in its place while it is closed, and not saved
  } cases[] = {
      {"opened again, saved", u"АБВГ.436244.002"_s, 1, false},
      {"opened again, saved, closed, opened again, saved", u"АБВГ.436244.003"_s, 2, false},
      {"its file replaced while closed", u"АБВГ.436244.004"_s, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    title->Unload();
    ShowSpecification(false, false);
    title->mnuDocuNew_Click();
    ASSERT_TRUE(title->DocNew());
    Type(u"txtOboz"_s, c.designation);
    Type(u"txtNaim"_s, u"Щит питания"_s);
    ASSERT_EQ(title->session().sheet()->name(), c.designation);
    // Saved on «список»: opened again, the workbook shows that sheet, not the document's.
    book->sheets(u"список"_s).activate();
    book->save();
    title->Unload();
    for (int i = 0; i < c.openings; ++i) {
      book->close(false);
      if (c.replaced) {
        const QString theirs = made.workbook + u".их"_s;
        ASSERT_TRUE(QFile::copy(made.workbook, theirs));
        ASSERT_TRUE(QFile::remove(made.workbook));
        ASSERT_TRUE(QFile::rename(theirs, made.workbook));
      }
      book = app.openWorkbook(made.workbook);
      frame::gExcel = app;
      if (!c.replaced) book->save();
    }
    book->sheets(c.designation).activate();
    title->Show();
    if (c.replaced) {
      // Started as on any sheet «список» does not list: on a sheet of its own.
      ASSERT_TRUE(title->DocNew()) << C(u"sbStatus"_s, 1).text().toStdString();
      EXPECT_EQ(title->session().sheet()->name(), u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s);
      EXPECT_NE(C(u"txtNaim"_s).text(), u"Щит питания"_s);
      EXPECT_EQ(
          C(u"sbStatus"_s, 1).text(),
          u"Новый документ «%1» больше не ждёт ввода: книга изменена вне этого окна"_s.arg(c.designation));
    } else {
      ASSERT_TRUE(title->DocNew()) << C(u"sbStatus"_s, 1).text().toStdString();
      EXPECT_EQ(title->session().sheet()->name(), c.designation);
      EXPECT_EQ(C(u"txtOboz"_s).text(), c.designation);
      EXPECT_EQ(C(u"txtNaim"_s).text(), u"Щит питания"_s);
    }
  }
}

// A new document has no sheets counted until its sheet is laid out: the count shown for the
// specification read before it is never shown for it, neither when its sheet is shown again after the
// specification's tab nor when its sheet number is stepped, and its first Ввод writes no count of the
// other document into its list row.
TEST_F(TitleInput, ANewDocumentNeverShowsOrWritesTheSheetCountOfTheDocumentReadBefore) {
  const struct {
    const char* what;
    bool tabs;     // the specification's tab and back again, else the sheet number stepped
    QString page;  // the sheet number it is entered with
  } cases[] = {{"shown again after the specification's tab", true, u"1"_s},
               {"its sheet number stepped", false, u"2"_s}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    title->Unload();
    ShowSpecification(false, false);
    const QString counted = C(u"txtPags"_s).text();
    ASSERT_FALSE(counted.isEmpty());
    title->mnuDocuNew_Click();
    ASSERT_TRUE(title->DocNew());
    const xl::Worksheet sheet = *title->session().sheet();
    Type(u"txtNaim"_s, u"Плата индикации"_s);
    if (c.tabs) {
      Specification().activate();
      ASSERT_EQ(C(u"txtPags"_s).text(), counted);
      sheet.activate();
      ASSERT_TRUE(title->DocNew());
      ASSERT_EQ(C(u"txtNaim"_s).text(), u"Плата индикации"_s);
    } else {
      C(u"txtPage"_s).setText(c.page);
    }
    EXPECT_EQ(C(u"txtPags"_s).text(), QString());
    EXPECT_EQ(C(u"txtPags"_s).toolTip(), QString());
    Press(u"cmdInput"_s);
    // No count typed or counted: the row takes its sheet number, as reading any such row does.
    EXPECT_EQ(ListCell(sheet, u"КолЛистовДокумента"_s).text().value_or(QString()), c.page);
  }
}

TEST_F(TitleInput, AnExportThatWritesNothingPrintsOnThePdfPrinter) {
  ShowSpecification(false, false);
  // The workbook's file gone: the export writes nothing.
  ASSERT_TRUE(QFile::remove(made.workbook));
  Press(u"cmdInputAndPDF"_s);
  // The export's failure and the printer's absence, in the one box of the input.
  ASSERT_EQ(m_messages->texts().size(), 1) << m_messages->texts().join(u'|').toStdString();
  EXPECT_TRUE(m_messages->texts().first().endsWith(u"\r\n\r\nПринтер-конвертор в формат PDF недоступен"_s))
      << m_messages->texts().first().toStdString();
  EXPECT_TRUE(printedOn.isEmpty());

  const QString printed = m_projects.path() + u"/printed.pdf"_s;
  PdfPrinter(u"pdf printer"_s, printed);
  m_messages->clear();
  title->CreatePDF();
  EXPECT_EQ(m_messages->texts().size(), 1) << m_messages->texts().join(u'|').toStdString();
  EXPECT_EQ(printedOn, QStringList{u"pdf printer"_s});
  EXPECT_TRUE(QFileInfo(printed).size() > 0);
  const QString name = sample_project::SpecificationSheet() + u"(2) Блок питания"_s;
  if (QGuiApplication::clipboard()) {
    EXPECT_EQ(QGuiApplication::clipboard()->text(), name);
  }
  EXPECT_EQ(LogCount(u"создан PDF "_s), (QList<qsizetype>{0, 0}));
}

// A PDF asked for a new document whose sheet holds nothing yet (no designation typed, so no blank
// laid) is refused in the program's own words, as forming it is: no file, nothing printed on the
// PDF printer, the workbook as it was.
TEST_F(TitleInput, APdfOfANewDocumentsEmptySheetIsRefusedAsNoDocument) {
  // A workbook of the project with no document yet: the window shown on it starts a new document.
  book->close(false);
  book.reset();
  const QString file = QFileInfo(made.workbook).absolutePath() + u"/ДП-26.xlsx"_s;
  xl::Workbook fresh = app.addWorkbook();
  fresh.saveAs(file);
  title->Show();
  ASSERT_TRUE(title->DocNew());
  const xl::Worksheet sheet = *title->session().sheet();
  ASSERT_TRUE(Shown(sheet).isEmpty()) << Shown(sheet).join(u'|').toStdString();
  Type(u"txtNaim"_s, u"Блок питания"_s);
  fresh.save();
  const QByteArray saved = dbtest::fileBytes(file);
  PdfPrinter(u"pdf printer"_s, m_projects.path() + u"/printed.pdf"_s);
  m_messages->clear();
  W<QAction>(u"mnuPDF"_s)->trigger();
  EXPECT_EQ(m_messages->texts(), QStringList{u"Лист \"%1\" не является документом."_s.arg(sheet.name())});
  EXPECT_TRUE(Pdfs().isEmpty()) << Pdfs().join(u'|').toStdString();
  EXPECT_TRUE(printedOn.isEmpty());
  EXPECT_TRUE(fresh.saved());
  EXPECT_TRUE(testsupport::SameBytes(dbtest::fileBytes(file), saved));
  EXPECT_EQ(LogCount(u"создан PDF "_s), (QList<qsizetype>{0, 0}));
}

TEST_F(TitleInput, WithoutTheDatabaseTheRowIsWrittenAndTheListsAndMenuStay) {
  ShowSpecification(false, false);
  title->vars().names = QStringList{u"Корпус"_s};
  title->vars().organisations = QStringList{u"АО «Старое»"_s};
  C(u"mnuDocuDelete"_s).setEnabled(false);
  Type(u"txtDesi"_s, u"Сидоров"_s);
  Press(u"cmdInput"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  EXPECT_EQ(ListText(u"Разраб"_s), u"Сидоров"_s);
  EXPECT_EQ(C(u"txtDesi"_s).backColor(), Commun::kUnchangedFieldColor);
  EXPECT_EQ(title->vars().names, QStringList{u"Корпус"_s});
  EXPECT_EQ(title->vars().organisations, QStringList{u"АО «Старое»"_s});
  EXPECT_FALSE(C(u"mnuDocuDelete"_s).enabled());
  EXPECT_EQ(LogCount(kInputLine), (QList<qsizetype>{1, 1}));
}

TEST_F(TitleInput, AFailingListWriteShowsItsMessageAndLogsNothing) {
  ShowSpecification(false, false);
  Type(u"txtDesi"_s, u"Сидоров"_s);
  // The engine refuses the list row's first edit.
  xl::failEdit(1);
  Press(u"cmdInput"_s);
  xl::failEdit(0);
  ASSERT_EQ(m_messages->texts().size(), 1) << m_messages->texts().join(u'|').toStdString();
  EXPECT_TRUE(m_messages->texts().first().startsWith(u"AttribsToSPIS"_s))
      << m_messages->texts().first().toStdString();
  EXPECT_EQ(ListText(u"Разраб"_s), u"Иванов"_s);
  EXPECT_EQ(LogCount(u"введено"_s), (QList<qsizetype>{0, 0}));
}

// A full disk under the database and a list row that cannot be written: the lists are still read
// again, the workbook is not saved (what it would keep is not what was entered), and every failure
// is said in one box, the full disk once for the whole input, by no writer of the database.
TEST_F(TitleInput, FailuresOfTheDatabaseAndTheListRowAreSaidInOneBox) {
  MakeDatabase();
  ShowSpecification(false, true);
  title->vars().names = QStringList{u"Старое"_s};
  Type(u"txtNaim"_s, u"Блок\r\nуправления"_s);
  Type(u"txtMate"_s, u"Сталь 45 ГОСТ 1050-2013"_s);
  Type(u"txtDesi"_s, u"Сидоров"_s);
  Specification().cells(300, 26).setValueLiteral(u"правка"_s);  // a change for the save to write
  ASSERT_FALSE(book->saved());
  const platform::db::DiskFaults before = platform::db::setDiskFaults({0, platform::db::DiskFaults::Full});
  xl::failEdit(1);  // the engine refuses the list row's first edit
  Press(u"cmdInput"_s);
  xl::failEdit(0);
  platform::db::setDiskFaults(before);

  const QStringList texts = m_messages->texts();
  ASSERT_EQ(texts.size(), 1) << texts.join(u"\n----\n"_s).toStdString();
  const QStringList said = texts.first().split(u"\r\n\r\n"_s);
  ASSERT_EQ(said.size(), 2) << texts.first().toStdString();
  EXPECT_TRUE(said.at(0).startsWith(u"AttribsToSPIS"_s)) << said.at(0).toStdString();
  EXPECT_EQ(said.at(1),
            u"Содержание основной надписи «%1» не записано в базу данных: на диске базы данных нет "
            u"места; освободите место и повторите"_s.arg(Specification().name()));
  EXPECT_TRUE(title->vars().names.contains(u"Корпус"_s)) << title->vars().names.join(u'|').toStdString();
  EXPECT_FALSE(book->saved());
  EXPECT_EQ(C(u"sbStatus"_s, 1).text(), C(u"txtOboz"_s).text());
  platform::db::Connection db;
  db.open(ProgramFolder() + u"/BAZA.sqlite"_s);
  EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM DOCUS WHERE DESI = 'Сидоров'"_s).toLongLong(), 0);
}

// "Ввод + PDF" whose list row cannot be written: neither the PDF nor the save follows.
TEST_F(TitleInput, AFailingListWriteMakesNoPdfAndNoSave) {
  ShowSpecification(false, true);
  Type(u"txtDesi"_s, u"Сидоров"_s);
  Specification().cells(300, 26).setValueLiteral(u"правка"_s);  // a change for the save to write
  const auto bytes = [this] {
    QFile f(book->fullName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray file = bytes();
  xl::failEdit(1);
  Press(u"cmdInputAndPDF"_s);
  xl::failEdit(0);
  ASSERT_EQ(m_messages->texts().size(), 1) << m_messages->texts().join(u'|').toStdString();
  EXPECT_TRUE(m_messages->texts().first().startsWith(u"AttribsToSPIS"_s));
  EXPECT_TRUE(Pdfs().isEmpty()) << Pdfs().join(u'|').toStdString();
  EXPECT_FALSE(book->saved());
  EXPECT_TRUE(testsupport::SameBytes(bytes(), file));
  EXPECT_EQ(C(u"cmdInputAndPDF"_s).text(), C(u"cmdInputAndPDF"_s).tag());
}

TEST_F(TitleInput, ASecondClickWhileTheFirstYieldsWritesOnce) {
  ShowSpecification(false, false);
  QAbstractButton* button = W<QAbstractButton>(u"cmdInput"_s);
  bool disabled = false;
  // Posted before the first click: they arrive while it yields.
  QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
  QTimer::singleShot(0, button, [&] {
    disabled = !button->isEnabled() && !Form().menuBar()->actions().first()->isEnabled();
    C(u"cmdInput"_s).userClick();
    C(u"cmdInputAndPDF"_s).userClick();
  });
  button->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(disabled);
  EXPECT_EQ(LogCount(kInputLine), (QList<qsizetype>{1, 1}));
  EXPECT_TRUE(Pdfs().isEmpty());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(Form().menuBar()->actions().first()->isEnabled());
}

// The database refusing the input: another user holds the file longer than the wait (shortened
// to 2 s; held until the input has ended), a writer or a holder that keeps readers out too, or the
// file is another program's database. The list row is written and the workbook saved, one line
// says what was kept and what not, the same for every holder, once the wait is over and no later,
// and nothing of the input reaches the file, not even once the other user lets go.
TEST_F(TitleInput, ADatabaseThatRefusesTheInputIsSaidInOneLineAndTheWorkbookIsSaved) {
  const QString file = ProgramFolder() + u"/BAZA.sqlite"_s;
  const QString foreign = ProgramFolder() + u"/foreign.sqlite"_s;
  dbtest::makeForeign(foreign);
  const QString busy =
      u"Книга сохранена; в базу данных изменения не записаны: база данных занята: её держит другой "
      u"пользователь дольше, чем программа ждёт; повторите позже"_s;
  const struct Case {
    const char* what;
    const char* begin;  // how another user holds the file; none: another program's database
    QString said;
  } cases[] = {
      {"held by another user's writer", "BEGIN IMMEDIATE", busy},
      {"held by another user against readers too", "BEGIN EXCLUSIVE", busy},
      {"another program's database", nullptr,
       u"Файл %1 не является базой данных программы: нет таблицы DOCUS"_s.arg(file)},
  };
  constexpr int kWaitMs = 2000;
  const int previous = platform::db::setBusyTimeout(kWaitMs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool held = c.begin;
    MakeDatabase();
    title->Unload();
    ShowSpecification(false, true);
    Type(u"txtDesi"_s, u"Сидоров"_s);
    Specification().cells(300, 26).setValueLiteral(u"правка"_s);  // a change for the save to write
    if (!held) {
      ASSERT_TRUE(QFile::remove(file));
      ASSERT_TRUE(QFile::copy(foreign, file));
    }
    // Another user in a write transaction until told to end it.
    std::atomic<int> holding = 0;  // 1 held, -1 not had
    std::atomic<bool> letGo = false;
    std::thread holder([&] {
      if (!c.begin) return;
      sqlite3* other = nullptr;
      sqlite3_open_v2(QFile::encodeName(file).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
      holding = sqlite3_exec(other, c.begin, nullptr, nullptr, nullptr) == SQLITE_OK ? 1 : -1;
      for (int waited = 0; !letGo && waited < 120000; waited += 10) QThread::msleep(10);
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    });
    while (held && holding == 0) QThread::msleep(1);
    const QByteArray before = dbtest::fileBytes(file);
    QElapsedTimer input;
    input.start();
    Press(u"cmdInput"_s);
    const qint64 took = input.elapsed();
    std::cout << c.what << ": the input took " << took << " ms\n";
    letGo = true;
    holder.join();
    EXPECT_EQ(holding, held ? 1 : 0);
    if (held) {
      EXPECT_GE(took, kWaitMs);
      EXPECT_LT(took, 2 * kWaitMs) << "one wait for the whole input";
    }

    EXPECT_EQ(m_messages->texts(), QStringList{c.said});
    EXPECT_EQ(ListText(u"Разраб"_s), u"Сидоров"_s);
    EXPECT_TRUE(book->saved());
    EXPECT_TRUE(testsupport::SameBytes(dbtest::fileBytes(file), before))
        << "nothing of the input in the file";
  }
  platform::db::setBusyTimeout(previous);
}

// Ввод over a workbook whose file another program replaced since it was read: the database takes
// the title block first, then the save asks about the file; answered «Отмена», or «Сохранить как»
// another file, the file the database's row names is left as the other program made it, and one
// line says what the database took and the workbook did not keep.
TEST_F(TitleInput, AWorkbookAnotherProgramReplacedGetsTheDatabaseFirstAndALineOfWhatItLacks) {
  const QString path = made.workbook;
  const QString name = QFileInfo(path).fileName();
  const QString elsewhere = QFileInfo(path).absolutePath() + u"/Копия.xlsx"_s;
  const QString database = ProgramFolder() + u"/BAZA.sqlite"_s;
  const struct Case {
    const char* what;
    int answer;  // to the question about the file
    QString said;
  } cases[] = {
      {"Отмена", platform::ui::kAnswerCancel,
       u"книга не сохранена: её файл «%1», названный в базе данных, изменён другой программой и введённого "
       u"не содержит"_s.arg(name)},
      {"Сохранить как", platform::ui::kAnswerNo,
       u"книга сохранена в файл «Копия.xlsx»: файл «%1», названный в базе данных, изменён другой программой "
       u"и введённого не содержит"_s.arg(name)},
  };
  app.setChangedFileChooser([&](const xl::Workbook&) { return elsewhere; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    title->Unload();
    while (app.workbooksCount() > 0) app.workbooks(1).close(false);
    QFile::remove(elsewhere);
    book = app.openWorkbook(path);
    MakeDatabase();
    ShowSpecification(false, true);
    Type(u"txtDesi"_s, u"Сидоров"_s);
    // Another program's file put in the workbook's place.
    const QString other = QFileInfo(path).absolutePath() + u"/другая программа.xlsx"_s;
    {
      xl::Application another;
      const xl::Workbook theirs = another.openWorkbook(path);
      theirs.sheets(1).cells(5, 5).setValueLiteral(u"правка другой программы"_s);
      theirs.saveAs(other);
      theirs.close(false);
    }
    const QByteArray theirs = dbtest::fileBytes(other);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    m_messages->clear();
    m_messages->enqueue(c.answer);
    Press(u"cmdInput"_s);

    const QStringList texts = m_messages->texts();
    ASSERT_EQ(texts.size(), 2) << texts.join(u"\n----\n"_s).toStdString();
    EXPECT_TRUE(texts.at(0).contains(u"изменён другой программой после открытия"_s))
        << texts.at(0).toStdString();
    EXPECT_EQ(
        texts.at(1),
        u"Содержание основной надписи «%1» записано в базу данных; "_s.arg(Specification().name()) + c.said);
    platform::db::Connection db;
    db.open(database);
    EXPECT_EQ(db.scalar(u"SELECT FILE FROM DOCUS WHERE DESI = 'Сидоров'"_s).toString(), name);
    EXPECT_TRUE(testsupport::SameBytes(dbtest::fileBytes(path), theirs))
        << "the other program's file byte for byte";
    EXPECT_EQ(ListText(u"Разраб"_s), u"Сидоров"_s);
    EXPECT_EQ(QFileInfo::exists(elsewhere), c.answer == platform::ui::kAnswerNo);
    if (c.answer == platform::ui::kAnswerNo) {
      xl::Application reader;
      const xl::Workbook saved = reader.openWorkbook(elsewhere);
      EXPECT_EQ(ListCell(saved.sheets(Specification().name()), u"Разраб"_s).text().value_or(QString()),
                u"Сидоров"_s);
    }
  }
  app.setChangedFileChooser(nullptr);
}

}  // namespace

// A Ввод while the window's document is no longer the one on screen (the switch made with the
// events off, so the window was not told): nothing is written anywhere, the user is told once,
// and the window then shows the document on screen, or none when that is a list or a tree or no
// workbook is left. The Document menu opened in between keeps the window's document as it is.
TEST_F(TitleInput, AnInputAfterTheDocumentChangedUnseenWritesNothingAndReadsAgain) {
  MakeDatabase();
  const QString database = ProgramFolder() + u"/BAZA.sqlite"_s;
  const QString second = QFileInfo(made.workbook).absolutePath() + u"/Второй экземпляр.xlsx"_s;
  ASSERT_TRUE(QFile::copy(made.workbook, second));
  const QString kChanged = u"Документ сменился, Ввод не выполнен: основная надпись прочитана заново"_s;
  enum class Force { OtherSheet, ListSheet, OtherBook, CloseBound, CloseLast };
  enum class Then { ListOfElements, OtherSpecification, Nothing };
  const struct Case {
    const char* name;
    Force force;
    bool pdf;
    Then shown;
    bool menuFirst = false;  // the Document menu opened before the Ввод (it reads the menu's states)
  } cases[] = {
      {"another worksheet of the workbook", Force::OtherSheet, false, Then::ListOfElements},
      {"another worksheet, Ввод + PDF", Force::OtherSheet, true, Then::ListOfElements},
      {"another worksheet, the Document menu first", Force::OtherSheet, false, Then::ListOfElements, true},
      {"the list sheet", Force::ListSheet, false, Then::Nothing},
      {"another workbook", Force::OtherBook, false, Then::OtherSpecification},
      {"another workbook, Ввод + PDF", Force::OtherBook, true, Then::OtherSpecification},
      {"another workbook, the Document menu first", Force::OtherBook, false, Then::OtherSpecification, true},
      {"the workbook closed", Force::CloseBound, false, Then::OtherSpecification},
      {"the workbook closed, Ввод + PDF", Force::CloseBound, true, Then::OtherSpecification},
      {"the last workbook closed", Force::CloseLast, false, Then::Nothing},
  };
  const auto bytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    title->Unload();
    while (app.workbooksCount() > 0) app.workbooks(1).close(false);
    std::optional<xl::Workbook> other;
    if (c.force != Force::CloseLast) {
      other = app.openWorkbook(second);
      other->sheets(sample_project::SpecificationSheet()).activate();
    }
    book = app.openWorkbook(made.workbook);
    book->activate();
    ShowSpecification(false, true);
    ASSERT_TRUE(title->IsLoaded());
    Type(u"txtDesi"_s, u"Сидоров"_s);
    Type(u"txtIzme"_s, u"7"_s);

    // What every open workbook's list sheet and file hold, and the database.
    struct Kept {
      QString path;
      QByteArray file;
      QDateTime modified;
      QStringList list;
    };
    QList<Kept> kept;
    for (qint32 i = 1; i <= app.workbooksCount(); ++i) {
      const xl::Workbook w = app.workbooks(i);
      kept.push_back({w.fullName(), bytes(w.fullName()), QFileInfo(w.fullName()).lastModified(),
                      Shown(w.sheets(u"список"_s))});
    }
    const QByteArray base = bytes(database);
    const QList<qsizetype> lines = LogCount(kInputLine);

    {
      const windows::title::EventsOffScope eventsOff;
      switch (c.force) {
        case Force::OtherSheet:
          ListOfElements().activate();
          break;
        case Force::ListSheet:
          book->sheets(u"список"_s).activate();
          break;
        case Force::OtherBook:
          other->activate();
          break;
        case Force::CloseBound:
        case Force::CloseLast:
          book->close(false);
          break;
      }
    }
    if (c.menuFirst) emit W<QMenu>(u"mnuDocu"_s)->aboutToShow();
    Press(c.pdf ? u"cmdInputAndPDF"_s : u"cmdInput"_s);
    // A window closed by its own handler goes once the event loop would take it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(m_messages->texts().count(kChanged), 1) << m_messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(testsupport::SameBytes(bytes(database), base));
    EXPECT_EQ(LogCount(kInputLine), lines);
    EXPECT_TRUE(Pdfs().isEmpty()) << Pdfs().join(u'|').toStdString();
    for (const Kept& k : kept) {
      SCOPED_TRACE(k.path.toStdString());
      EXPECT_TRUE(testsupport::SameBytes(bytes(k.path), k.file));
      EXPECT_EQ(QFileInfo(k.path).lastModified(), k.modified);
      for (qint32 i = 1; i <= app.workbooksCount(); ++i)
        if (app.workbooks(i).fullName() == k.path)
          EXPECT_EQ(Shown(app.workbooks(i).sheets(u"список"_s)), k.list);
    }
    switch (c.shown) {
      case Then::Nothing:
        EXPECT_FALSE(title->IsLoaded());
        break;
      case Then::ListOfElements:
        ASSERT_TRUE(title->IsLoaded());
        EXPECT_EQ(C(u"txtOboz"_s).text(),
                  ListCell(ListOfElements(), u"Обозначение"_s).text().value_or(QString()));
        break;
      case Then::OtherSpecification:
        ASSERT_TRUE(title->IsLoaded());
        EXPECT_TRUE(C(u"frmTitle1"_s).text().endsWith(u" - ["_s + other->name() + u']'))
            << C(u"frmTitle1"_s).text().toStdString();
        EXPECT_EQ(C(u"txtOboz"_s).text(),
                  ListCell(other->sheets(sample_project::SpecificationSheet()), u"Обозначение"_s)
                      .text()
                      .value_or(QString()));
        break;
    }
    if (c.force == Force::CloseLast) EXPECT_EQ(app.workbooksCount(), 0);
  }
}

// The window's own changes of its document are no change of document: the first input of a
// document the new-document command made, and an input right after a save that renamed the
// workbook by its change number, are written as any other.
TEST_F(TitleInput, InputsAfterTheWindowsOwnNewDocumentOrRenamingSaveAreWritten) {
  MakeDatabase();
  const QString kChanged = u"Документ сменился, Ввод не выполнен: основная надпись прочитана заново"_s;
  const QString folder = QFileInfo(made.workbook).absolutePath();
  const QString named = folder + u"/АБВГ.301261.002(1) Блок.xlsx"_s;
  const QString renamed = folder + u"/АБВГ.301261.002(2) Блок.xlsx"_s;
  const auto docus = [this](const QString& oboz, const char* field) {
    platform::db::Connection db;
    db.open(ProgramFolder() + u"/BAZA.sqlite"_s);
    return db
        .scalar(u"SELECT %1 FROM DOCUS WHERE OBOZ = :o"_s.arg(QString::fromUtf8(field)), {{u":o"_s, oboz}})
        .toString();
  };
  {
    SCOPED_TRACE("the first input of a new document");
    ShowSpecification(false, false);
    const int sheets = book->sheetsCount();
    const xl::Worksheet specification = Specification();
    const QString designation = ListText(u"Обозначение"_s);
    const QString designer = ListText(u"Разраб"_s);
    QList<xl::Worksheet> before;
    for (int i = 1; i <= sheets; ++i) before << book->sheets(i);
    W<QAction>(u"mnuDocuNew"_s)->trigger();
    ASSERT_EQ(book->sheetsCount(), sheets + 1) << m_messages->texts().join(u'|').toStdString();
    std::optional<xl::Worksheet> added;
    for (int i = 1; i <= book->sheetsCount(); ++i)
      if (!before.contains(book->sheets(i))) added = book->sheets(i);
    ASSERT_TRUE(added);
    ASSERT_TRUE(title->DocNew());
    m_messages->clear();
    Type(u"txtOboz"_s, u"АБВГ.468157.001 ПЭ3"_s);
    Type(u"txtNaim"_s, u"Блок питания"_s);
    Type(u"txtDesi"_s, u"Лебедев"_s);
    Press(u"cmdInput"_s);
    EXPECT_FALSE(m_messages->texts().contains(kChanged)) << m_messages->texts().join(u'|').toStdString();
    EXPECT_FALSE(title->DocNew());
    // The sheet the command added took the input; the specification kept its own.
    const xl::Worksheet sheet = *added;
    EXPECT_EQ(sheet.name(), u"АБВГ.468157.001 ПЭ3"_s);
    EXPECT_EQ(ListCell(specification, u"Обозначение"_s).text().value_or(QString()), designation);
    EXPECT_EQ(ListCell(specification, u"Разраб"_s).text().value_or(QString()), designer);
    EXPECT_EQ(ListCell(sheet, u"Обозначение"_s).text().value_or(QString()), u"АБВГ.468157.001 ПЭ3"_s);
    EXPECT_EQ(ListCell(sheet, u"Разраб"_s).text().value_or(QString()), u"Лебедев"_s);
    EXPECT_EQ(docus(u"АБВГ.468157.001 ПЭ3"_s, "DESI"), u"Лебедев"_s);
  }
  {
    SCOPED_TRACE("an input right after a save under the next change number");
    title->Unload();
    book->saveAs(named);
    Specification().activate();
    title->Show();
    C(u"chkSaveFile"_s).setValue(1);
    m_messages->clear();
    Type(u"txtIzme"_s, u"2"_s);
    Press(u"cmdInput"_s);
    ASSERT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    ASSERT_EQ(app.activeWorkbook()->fullName(), renamed);
    const QList<qsizetype> lines = LogCount(kInputLine);
    Type(u"txtDesi"_s, u"Кузнецова"_s);
    Press(u"cmdInput"_s);
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    EXPECT_EQ(ListText(u"Разраб"_s), u"Кузнецова"_s);
    EXPECT_TRUE(app.activeWorkbook()->saved());
    EXPECT_EQ(LogCount(kInputLine), (QList<qsizetype>{lines[0] + 1, lines[1] + 1}));
    // The file on disk holds the new row: read back from it.
    const xl::Workbook reread = [&] {
      title->Unload();
      app.activeWorkbook()->close(false);
      return app.openWorkbook(renamed);
    }();
    book = reread;
    EXPECT_EQ(ListText(u"Разраб"_s), u"Кузнецова"_s);
  }
}
