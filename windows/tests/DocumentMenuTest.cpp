// The Document menu's states by the kind and layout of the window's document, as the activations
// and commands leave them and as opening the menu sets them, the change-notice submenu, and the
// new-document command that an activation on a worksheet without a list row runs.

#include <QMenu>

#include "documents/DocumentState.h"
#include "frame/Forms.h"
#include "specification/FormCommands.h"
#include "windows/tests/TitleInputFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

// The items whose states the menu sets, in the order of the cases' expectations.
const QStringList kItems = {u"mnuDocuDelete"_s, u"delete"_s,          u"mnuDocuDisband"_s,  u"disband"_s,
                            u"mnuDocuSplit"_s,  u"mnuDocuRowsAdd"_s,  u"mnuDocuRowsDel"_s,  u"mnuDocuSect"_s,
                            u"mnuDocuToDB"_s,   u"mnuDocuSortOboz"_s, u"mnuDocuRenumber"_s, u"renumber"_s};

class DocumentMenu : public TitleInputFixture {
 protected:
  // The enabled items as they stand (the keys of the menu take them so), and once the menu is
  // opened.
  QStringList Standing() const {
    QStringList enabled;
    for (const QString& item : kItems)
      if (C(item).enabled()) enabled << item;
    return enabled;
  }
  QStringList Enabled() {
    emit W<QMenu>(u"mnuDocu"_s)->aboutToShow();
    return Standing();
  }
  void Trigger(const QString& action) {
    QAction* a = W<QAction>(action);
    ASSERT_TRUE(a && a->isEnabled()) << action.toStdString();
    a->trigger();
  }
};

// Each document shown by its tab (the window's activation reads it) or made by the window's
// commands: the items as the activation or the command leaves them, and as the menu sets them
// when it opens, are the same.
TEST_F(DocumentMenu, ItemsFollowTheKindAndLayoutOfTheWindowsDocument) {
  MakeDatabase();
  Specification().activate();
  title->Show();
  const QStringList rows = {u"mnuDocuSplit"_s, u"mnuDocuRowsAdd"_s, u"mnuDocuRowsDel"_s, u"mnuDocuSect"_s,
                            u"mnuDocuToDB"_s};
  const QStringList specification = {u"mnuDocuSortOboz"_s, u"mnuDocuRenumber"_s, u"renumber"_s};
  const auto expect = [&](const char* what, const QStringList& items) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Standing(), items);
    EXPECT_EQ(Enabled(), items);
  };

  // A list of elements in its data-entry layout, shown by its tab.
  ListOfElements().activate();
  ASSERT_EQ(title->session().sheet(), ListOfElements());
  expect("a list of elements", QStringList{u"mnuDocuDelete"_s, u"delete"_s} + rows);

  // A new specification before its first input, made by Ctrl+N and its designation: no delete, no
  // row commands; the same once its tab is clicked again, the window reading it anew.
  Trigger(u"mnuDocuNew"_s);
  Type(u"txtOboz"_s, u"АБВГ.301261.020"_s);
  const std::optional<xl::Worksheet> made = book->findSheet(u"АБВГ.301261.020"_s);
  ASSERT_TRUE(made);
  ASSERT_TRUE(title->DocNew());
  expect("a new specification", specification);
  ListOfElements().activate();
  made->activate();
  ASSERT_TRUE(title->DocNew());
  expect("a new specification read again", specification);

  // Entered: delete and the row commands too.
  Press(u"cmdInput"_s);
  ASSERT_FALSE(title->DocNew());
  expect("an entered specification", QStringList{u"mnuDocuDelete"_s, u"delete"_s} + rows + specification);

  // Formed (F2): delete, disband and the position numbers; the same read again by its tab.
  Trigger(u"mnuDocuPrint"_s);
  const QStringList formed = {u"mnuDocuDelete"_s,  u"delete"_s,   u"mnuDocuDisband"_s,
                              u"disband"_s,        u"mnuDocuRenumber"_s, u"renumber"_s};
  expect("formed", formed);
  ListOfElements().activate();
  made->activate();
  expect("formed, read again", formed);

  // A worksheet of no document kind with a row on the list sheet: nothing.
  frame::gEventsOff = true;
  std::optional<xl::Worksheet> notes = book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount()));
  notes->setName(u"Заметки"_s);
  clsAttDoc ad;
  ad.aOboz(u"Заметки"_s);
  frame::gOstrim->AttribsToSPIS(notes, ad, u"Arial"_s, false);
  frame::gEventsOff = false;
  ListOfElements().activate();
  notes->activate();
  ASSERT_EQ(title->session().sheet(), notes);
  expect("no document", QStringList());
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

TEST_F(DocumentMenu, TheNoticeSubmenuHoldsTwoInertItems) {
  MakeDatabase();
  frame::gUserName = u"nobody"_s;
  Specification().activate();
  title->Show();
  emit W<QMenu>(u"mnuDocu"_s)->aboutToShow();
  EXPECT_EQ(C(u"mnuDocuEco"_s, 0).text(), QString());
  EXPECT_EQ(C(u"mnuDocuEco"_s, 1).text(), u"ИИ 1"_s);
  // The user's open notice is kept under its record identifier; the first item stays empty.
  frame::gUserName = u"user01"_s;
  emit W<QMenu>(u"mnuDocu"_s)->aboutToShow();
  ASSERT_EQ(title->vars().ecoList.size(), 4);
  EXPECT_TRUE(title->vars().ecoList.at(3).startsWith(u"АБВГ"_s)) << title->vars().ecoList.at(3).toStdString();
  EXPECT_EQ(C(u"mnuDocuEco"_s, 0).text(), QString());
  // Chosen, they do nothing.
  const QString sheets = QString::number(book->sheetsCount());
  W<QAction>(u"mnuDocuEco(0)"_s)->trigger();
  W<QAction>(u"mnuDocuEco(1)"_s)->trigger();
  EXPECT_EQ(QString::number(book->sheetsCount()), sheets);
  EXPECT_TRUE(title->IsLoaded());
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

TEST_F(DocumentMenu, DeleteIsDisabledWhileActivatingOnTheListSheet) {
  const xl::Workbook fresh = app.addWorkbook();
  bool events = false;
  frame::gOstrim->FindSPISOK(fresh, u"Arial"_s, false, events);
  fresh.sheets(u"список"_s).activate();
  const int sheets = fresh.sheetsCount();
  title->Show();
  EXPECT_FALSE(C(u"mnuDocuDelete"_s).enabled());
  // No document shown and none started there: nothing added, nothing said.
  EXPECT_EQ(fresh.sheetsCount(), sheets);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  // Outside an activation the worksheet's state is not read.
  C(u"mnuDocuDelete"_s).setEnabled(true);
  title->SheetStateToForm();
  EXPECT_TRUE(C(u"mnuDocuDelete"_s).enabled());
}

TEST_F(DocumentMenu, ANewDocumentOnAnEmptyWorksheetGetsItsSheetAndAnEmptyRecord) {
  const struct {
    const char* what;
    QString selected;  // the text of the selected cell
    QString sheet;     // the worksheet made
  } cases[] = {
      {"nothing selected", QString(), u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s},
      {"a designation selected", u"АБВГ.301261.009"_s, u"АБВГ.301261.009"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    title->Unload();
    frame::gEventsOff = true;  // the window of the last case is not shown again meanwhile
    const xl::Worksheet empty = book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount()));
    empty.range(u"B3"_s).setValueLiteral(c.selected);
    empty.range(u"B3"_s).select();
    frame::gEventsOff = false;
    // What clearing the record keeps.
    frame::gAttDoc->aFrmtFirst(u"A4, A3"_s);
    frame::gAttDoc->aLiteRef(u"=список!R2C12"_s);
    frame::gAttDoc->TitDepaFirst(u"Отдел 12"_s);
    frame::gAttDoc->TitDepaRef(u"=список!R2C40"_s);
    title->Load();
    title->mnuViewPanel_Click();  // compact
    ASSERT_LE(C(u"frmTitle1"_s).height(), 1400);
    ASSERT_EQ(C(u"mnuViewWtop"_s).value(), 0);
    const int sheets = book->sheetsCount();

    title->Show();
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    ASSERT_EQ(book->sheetsCount(), sheets + 1);
    EXPECT_EQ(book->sheets(book->sheetsCount()).name(), c.sheet);
    EXPECT_EQ(title->session().sheet()->name(), c.sheet);
    EXPECT_TRUE(title->DocNew());
    EXPECT_GT(C(u"frmTitle1"_s).height(), 1400);
    EXPECT_EQ(C(u"mnuViewWtop"_s).value(), 1);
    EXPECT_TRUE(Form().windowFlags() & Qt::WindowStaysOnTopHint);
    for (const QString& box : {u"chkOD"_s, u"chkSpB"_s, u"cboVarsCount"_s}) EXPECT_TRUE(C(box).visible());
    EXPECT_EQ(C(u"txtOboz"_s).text(), QString());
    EXPECT_EQ(frame::gAttDoc->aFrmtFirst(), u"A4, A3"_s);
    EXPECT_EQ(frame::gAttDoc->aLiteRef(), u"=список!R2C12"_s);
    EXPECT_EQ(frame::gAttDoc->TitDepaFirst(), u"Отдел 12"_s);
    EXPECT_EQ(frame::gAttDoc->TitDepaRef(), u"=список!R2C40"_s);
    // While the new document waits for its first input, it cannot be deleted.
    EXPECT_FALSE(Enabled().contains(u"mnuDocuDelete"_s));
    // The command from the menu: the same worksheet again, and the prompt stays in the panel.
    W<QAction>(u"mnuDocuNew"_s)->trigger();
    EXPECT_EQ(book->sheetsCount(), sheets + 1);
    EXPECT_EQ(C(u"sbStatus"_s, 1).text(), u"Введите обозначение документа и нажмите на кнопку Ввод"_s);
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    // The stay-on-top choice it stored goes, for the next case.
    Store(u"frmTitle1"_s, QString());
  }
}

}  // namespace
