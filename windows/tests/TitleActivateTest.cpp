// The title-block window reading the active worksheet's document: through the switch "-tit" on
// a saved specification with a full list row, back from a modal child, hidden, with no workbook
// open, without the database, with the stored supplier box, and reloaded by the workbook's
// events on another worksheet.

#include <QFile>

#include "frame/CommandLine.h"
#include "frame/Dispatch.h"
#include "frame/EventSink.h"
#include "frame/Forms.h"
#include "frame/Main.h"
#include "frame/Messages.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Color.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "specification/FormCommands.h"
#include "windows/tests/TitleDocumentFixture.h"
#include "windows/title/FieldMarking.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleDocumentFixture;

class TitleActivate : public TitleDocumentFixture {
 protected:
  void SetUp() override {
    TitleDocumentFixture::SetUp();
    frame::gAppPath = ProgramFolder();
    frame::gExeName = u"ostrim"_s;
  }
  void TearDown() override {
    frame::UnloadAllForms();
    TitleDocumentFixture::TearDown();
  }

  // The renew boxes of the rows shown at 2: the dates show as stored. (The technical control's
  // row, which this window never shows and the list sheet does not keep, would take today's
  // date at 2.)
  static void DatesAsStored() {
    for (const char* key : {"RenewIzmeDate", "RenewDesiDate", "RenewChecDate", "RenewAddfDate",
                            "RenewNconDate", "RenewApprDate"})
      Store(QString::fromUtf8(key), u"2"_s);
    ReadSettings();
  }

  QString Log(const QString& name) const {
    QFile f(ProgramFolder() + u"/Log/ostrim/"_s + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The "txt" fields marked changed.
  QStringList Changed() const {
    QStringList changed;
    for (const auto& c : title->controls()->all())
      if (c->name().startsWith(u"txt"_s) && c->backColor() == Commun::kChangedFieldColor)
        changed << c->name();
    return changed;
  }
};

// Every field and what it shows of the full list row written by FillRecord (dates as stored:
// the renew boxes stand at 2).
const struct {
  const char* field;
  const char* text;
} kRowShown[] = {
    {"txtProj", "БП-24"},
    {"txtPerv", "АБВГ.301000.001"},
    {"txtSpra", "АБВГ.300000.002"},
    {"txtInpo", "123"},
    {"txtInpd", "01.11.24"},
    {"txtInvz", "45"},
    {"txtIndu", "67"},
    {"txtIndd", "02.11.24"},
    {"txtIzme", "2"},
    {"txtIzml", "Зам."},
    {"txtNdoc", "АБВГ.12-24"},
    {"txtIzmd", "03.11.24"},
    {"txtDesi", "Иванов"},
    {"txtDesd", "04.11.24"},
    {"txtChec", "Петров"},
    {"txtChed", "05.11.24"},
    {"txtAddb", "Согл."},
    {"txtAddf", "Смирнов"},
    {"txtAddd", "06.11.24"},
    {"txtNcon", "Сидорова"},
    {"txtNcod", "07.11.24"},
    {"txtAppr", "Кузнецов"},
    {"txtAppd", "08.11.24"},
    {"txtOboz", "АБВГ.436234.001"},
    {"txtNaim", "Блок¶\r\nпитания"},  // its lines marked as it is read
    {"txtLite", "О1,,"},
    {"txtPage", "1"},
    {"txtFirm", "АО «НПП Вектор»"},
    {"txtAtop", "Поле над основной надписью"},
    {"txtAlit", "Решение 12-2024"},
    {"txtAdoc", "Решение 5-2024"},
    {"txtIcus", "А"},
    {"txtObozLU", "АБВГ.436234.001-ЛУ"},
};

TEST_F(TitleActivate, TheTitleSwitchShowsEveryFieldOfTheDocumentsListRow) {
  DatesAsStored();
  MakeDatabase();
  WriteFullRow();
  Specification().activate();
  qint32 column = 0;
  frame::gOstrim->PageSpliterDelete(Specification(), column, 0);
  const qsizetype marks = Marks(Specification()).size();

  title->Load();
  PanelTexts panel(C(u"sbStatus"_s, 1));
  EXPECT_EQ(frame::Dispatch(frame::Operation::Title), frame::kExitOk);
  ASSERT_TRUE(title->IsLoaded());
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();

  for (const auto& row : kRowShown) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(C(QString::fromUtf8(row.field)).text(), QString::fromUtf8(row.text));
  }
  EXPECT_EQ(C(u"chkLU"_s).value(), 1);
  EXPECT_EQ(C(u"chkTitPage"_s).value(), 0);
  EXPECT_TRUE(Changed().isEmpty()) << Changed().join(u',').toStdString();
  EXPECT_EQ(C(u"cmdInput"_s).backColor(), vb::kButtonFace);

  // The panel's texts in turn, ending empty.
  const QStringList expected = {u"Считывание атрибутов документа ..."_s,
                                u"Поиск атрибутов в листе \"список\"..."_s,
                                u"Вставка границ листов ..."_s,
                                u"Вставка количества листов ..."_s,
                                u"Состояние формы"_s,
                                u"Добавление атрибутов По умолчанию"_s};
  qsizetype at = 0;
  for (const QString& text : expected) {
    at = panel.texts.indexOf(text, at);
    EXPECT_GE(at, 0) << text.toStdString() << " in " << panel.texts.join(u'|').toStdString();
  }
  ASSERT_FALSE(panel.texts.isEmpty());
  EXPECT_EQ(panel.texts.last(), QString());
  EXPECT_EQ(C(u"sbStatus"_s, 1).text(), QString());
  EXPECT_EQ(C(u"sbStatus"_s, 2).text(), u"ESKD_A4v1"_s);
  EXPECT_TRUE(C(u"frmTitle1"_s).text().endsWith(u" - [БП-24.xlsx]"_s))
      << C(u"frmTitle1"_s).text().toStdString();
  EXPECT_EQ(title->vars().sDocFileName, u"БП-24"_s);

  // The page-boundary marks drawn, the count shown.
  EXPECT_GT(Marks(Specification()).size(), marks);
  ASSERT_GT(frame::gPagesCount, 0);
  EXPECT_EQ(C(u"txtPags"_s).text(), QString::number(std::max(1, frame::gPagesCount - 1)));
  ASSERT_TRUE(title->session().sheet());
  // The worksheet follows its row's change number ("2") in its name.
  EXPECT_EQ(title->session().sheet()->name(), sample_project::SpecificationSheet() + u"(2)"_s);

  // The lists of the database.
  EXPECT_EQ(title->vars().employees, (QStringList{u"Иванов"_s, u"Кузнецов"_s, u"Петров"_s, u"Сидорова"_s}));
  EXPECT_TRUE(title->vars().organisations.contains(u"АО «НПП Вектор»"_s));
  EXPECT_EQ(C(u"cboSupp"_s).items().first(), QString());
  EXPECT_TRUE(C(u"cboSupp"_s).items().contains(u"Завод"_s));

  for (const QString& log : {u"ostrim.log"_s, u"ostrim_user01.log"_s})
    EXPECT_TRUE(Log(log).contains(u"загружено окно Основная надпись"_s)) << log.toStdString();

  const QString picture = Screenshot(u"title-activated"_s);
  EXPECT_TRUE(QFileInfo::exists(picture));
}

// The sample project with the sample database as the build makes them: each document opens with
// its designation registered, its project recognised, its organisation and signatures known,
// also with only employees allowed to sign.
TEST_F(TitleActivate, TheSampleDocumentsOpenWithoutFalseAlarms) {
  Store(u"OnlyEmloyees"_s, u"1"_s);
  ReadSettings();
  UseDatabase();
  for (const QString& sheet : {sample_project::SpecificationSheet(), sample_project::ListOfElementsSheet()}) {
    SCOPED_TRACE(sheet.toStdString());
    book->sheets(sheet).activate();
    title->Show();
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    EXPECT_EQ(C(u"txtOboz"_s).text(), sheet);
    EXPECT_EQ(C(u"lblOboz"_s).text(), QString());
    EXPECT_EQ(C(u"txtOboz"_s).foreColor(), 0);
    EXPECT_EQ(C(u"txtProj"_s).text(), u"БП-24"_s);
    EXPECT_FALSE(C(u"txtProj"_s).bold());
    EXPECT_EQ(C(u"txtProj"_s).foreColor(), vb::kWindowText);
    EXPECT_EQ(C(u"txtFirm"_s).foreColor(), 0);
    EXPECT_EQ(C(u"txtLite"_s).foreColor(), 0);
    for (const char* name : {"txtDesi", "txtChec", "txtNcon", "txtAppr"}) {
      SCOPED_TRACE(name);
      const windows::Control& field = C(QString::fromUtf8(name));
      EXPECT_FALSE(field.text().isEmpty());
      EXPECT_FALSE(field.bold());
      EXPECT_EQ(field.toolTip(), QString());
    }
    title->Unload();
  }
}

TEST_F(TitleActivate, BackFromAModalChildOrHiddenNothingIsRead) {
  WriteFullRow();
  Specification().activate();
  title->Show();
  ASSERT_EQ(C(u"txtDesi"_s).text(), u"Иванов"_s);
  C(u"txtDesi"_s).userText(u"Иванова"_s);

  frame::gModalClosed = true;
  title->Form_Activate();
  EXPECT_FALSE(frame::gModalClosed);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Иванова"_s);
  EXPECT_EQ(C(u"txtDesi"_s).backColor(), Commun::kChangedFieldColor);

  // A window not shown does nothing, and the flag stays as it was.
  C(u"frmTitle1"_s).setVisible(false);
  frame::gModalClosed = true;
  title->Form_Activate();
  EXPECT_TRUE(frame::gModalClosed);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Иванова"_s);

  // Shown again (the activation reads the document anew), unsaved edits give way.
  frame::gModalClosed = false;
  title->Show();
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Иванов"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

// The sheet count of a formed document comes from the stamps of its sheets; a worksheet of plain
// data, which holds no stamp, is not searched for them, whatever the window's fields do.
TEST_F(TitleActivate, OnlyAFormedDocumentIsSearchedForItsSheetCount) {
  const xl::store::WorkbookStore::Work& work = book->bookRef().lock()->work;
  frame::gEventsOff = true;
  const xl::Worksheet data = book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount()));
  for (int r = 1; r <= 300; ++r) {
    data.cells(r, 1).setValue(r);
    data.cells(r, 2).setValueLiteral(u"Деталь %1"_s.arg(r));
    data.cells(r, 3).setFormulaR1C1(u"=RC[-2]*2"_s);
  }
  data.activate();
  frame::gEventsOff = false;
  const quint64 searched = work.cellsSearched;
  title->Show();
  ASSERT_TRUE(title->IsLoaded());
  C(u"txtPage"_s).setText(u"2"_s);
  EXPECT_EQ(work.cellsSearched, searched);

  title->Unload();
  std::optional<xl::Worksheet> spec = Specification();
  ASSERT_TRUE(CommunOstrimAndMcad::StartForm(spec, nullptr)) << m_messages->texts().join(u'|').toStdString();
  Specification().activate();
  title->Show();
  bool titlePage = false;
  const qint32 stamps = frame::gOstrim->FormingDocumPagesCount(Specification(), titlePage);
  EXPECT_GT(stamps, 1);
  EXPECT_EQ(frame::gPagesCount, stamps);
  EXPECT_GT(work.cellsSearched, searched);
}

TEST_F(TitleActivate, WithNoWorkbookOpenOneIsAddedAndTheNewDocumentAsksToSaveIt) {
  book->close(false);
  book.reset();
  for (const bool withTemplate : {true, false}) {
    SCOPED_TRACE(withTemplate ? "template" : "no template");
    QFile::remove(ProgramFolder() + u"/ostrim.xltx"_s);
    if (withTemplate) {
      ASSERT_TRUE(
          QFile::copy(testsupport::binDir() + u"/ostrim.xltx"_s, ProgramFolder() + u"/ostrim.xltx"_s));
    }
    while (app.workbooksCount() > 0) app.workbooks(1).close(false);
    m_messages->clear();
    title->Unload();
    title->Load();
    const QString caption = C(u"frmTitle1"_s).text();
    title->Show();

    ASSERT_EQ(app.workbooksCount(), 1);
    const xl::Workbook added = app.workbooks(1);
    EXPECT_EQ(added.name().startsWith(u"ostrim"_s), withTemplate) << added.name().toStdString();
    // Reading it made its list and tree sheets of its empty worksheet; the new document made
    // no worksheet.
    QStringList sheets;
    for (int i = 1; i <= added.sheetsCount(); ++i) sheets << added.sheets(i).name();
    EXPECT_EQ(sheets, (QStringList{u"список"_s, u"дерево"_s}));
    EXPECT_EQ(m_messages->texts(),
              QStringList{u"Для продолжения сохраните один раз файл для спецификаций"_s});
    EXPECT_FALSE(title->DocNew());
    EXPECT_EQ(C(u"frmTitle1"_s).text(), caption);
    EXPECT_EQ(title->vars().sDocFileName, u"(пусто)"_s);
    EXPECT_EQ(C(u"cmdToObozNaim"_s, 0).toolTip(), u"(пусто)"_s);
  }
}

TEST_F(TitleActivate, WithoutTheDatabaseTheRowIsShownAndTheListsStay) {
  DatesAsStored();
  WriteFullRow();
  Specification().activate();
  title->vars().names = QStringList{u"Корпус"_s};
  title->vars().organisations = QStringList{u"АО «Старое»"_s};
  title->Show();
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  for (const auto& row : kRowShown) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(C(QString::fromUtf8(row.field)).text(), QString::fromUtf8(row.text));
  }
  EXPECT_EQ(title->vars().names, QStringList{u"Корпус"_s});
  EXPECT_EQ(title->vars().organisations, QStringList{u"АО «Старое»"_s});
  EXPECT_EQ(C(u"sbStatus"_s, 1).text(), QString());
  // No default text was added: the record's empty attributes stay empty.
  EXPECT_EQ(frame::gAttDoc->aTcon(), QString());
}

// A list row without a designation (a new document entered before one was typed) shows the
// designation the workbook's file name gives; reading it names no sheet and leaves the workbook
// with nothing to save.
TEST_F(TitleActivate, ARowWithoutADesignationShowsTheFilesAndChangesNothing) {
  clsAttDoc ad;
  titletest::FillRecord(ad);
  ad.aOboz(QString());
  std::optional<xl::Worksheet> ws = Specification();
  frame::gOstrim->AttribsToSPIS(ws, ad, u"Arial"_s, false);
  Specification().activate();
  book->save();
  ASSERT_TRUE(book->saved());
  title->Show();
  EXPECT_TRUE(title->session().fields() == windows::title::DocumentSession::Fields::Read);
  EXPECT_EQ(C(u"txtOboz"_s).text(), sample_project::ProjectName());
  EXPECT_EQ(Specification().name(), sample_project::SpecificationSheet());
  EXPECT_TRUE(book->saved());
}

TEST_F(TitleActivate, TheStoredListBoxesAreReadAndNotWritten) {
  Store(frame::keptKey(frame::KeptKey::SuppVisible), u"2"_s);
  Store(frame::keptKey(frame::KeptKey::TechVisible), u"1"_s);
  WriteFullRow();
  Specification().activate();
  title->Show();
  EXPECT_EQ(C(u"chkSupp"_s).value(), 0);
  EXPECT_EQ(C(u"chkTech"_s).value(), 1);
  EXPECT_EQ(frame::ReadStoreText(frame::keptKey(frame::KeptKey::SuppVisible)), u"2"_s);
}

TEST_F(TitleActivate, AnotherWorksheetReloadsTheWindowOnItAndTheListSheetOnlyClosesIt) {
  WriteFullRow();
  Specification().activate();
  title->Show();
  ASSERT_EQ(C(u"txtOboz"_s).text(), sample_project::SpecificationSheet());
  ASSERT_TRUE(frame::gExcelEvents);

  ListOfElements().activate();
  ASSERT_TRUE(title->IsLoaded());
  EXPECT_EQ(C(u"txtOboz"_s).text(), sample_project::ListOfElementsSheet());
  EXPECT_EQ(title->session().sheet()->name(), sample_project::ListOfElementsSheet());

  book->sheets(u"список"_s).activate();
  EXPECT_FALSE(title->IsLoaded());
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

}  // namespace
