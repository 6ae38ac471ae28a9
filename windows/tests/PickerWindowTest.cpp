// The database picker as a window: opened by the "-db" branch of the run and from the title-block
// window, its lists on a specification of variant A, the top-most command, what administrators
// and other users see, the notes box, closing (also under the end watcher), the way back to the
// title block, pictures.

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTreeWidget>

#include "attributes/clsAttDoc.h"
#include "database/tests/DbTestSupport.h"
#include "frame/EndWatcher.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/system/WorkbookLock.h"
#include "testsupport/SameBytes.h"
#include "windows/tests/PickerFixture.h"

namespace {

using namespace Qt::StringLiterals;
using pickertest::kList;
using pickertest::PickerWindow;

TEST_F(PickerWindow, DbOnASpecificationListsWhatItHoldsAndClosingRecordsIt) {
  SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  ASSERT_TRUE(picker->IsLoaded());
  EXPECT_EQ(frame::gPickerSection, u"Документация"_s);
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Документация"_s);
  EXPECT_EQ(picker->SelectedKey(), u"Документация"_s);
  EXPECT_TRUE(PForm().isVisible());
  // Docked at the spreadsheet window's right edge: 95 % of its width less the window and 100 twips.
  const double k = Commun::TwipsPerPixel(PForm());
  EXPECT_NEAR(PForm().frameGeometry().left(),
              Sheet().left() + 0.95 * Sheet().width() - PForm().frameGeometry().width() - 100 / k, 2);
  EXPECT_NEAR(PForm().frameGeometry().top(), Sheet().top() + 100 / k, 2);

  EXPECT_EQ(Entries(),
            (QStringList{u"[x] СБ\tСборочный чертеж"_s, u"[ ] Э3\tСхема электрическая"_s,
                         u"[ ] ПЗ\tПояснительная записка"_s, u"[ ] ДЭ         \tПрограмма на носителе"_s}));
  EXPECT_EQ(PForm().EntryIndex(0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(PForm().EntryIndex(0).data(Qt::UserRole).toInt(), 0);
  // Nothing is edited under "-db": the worksheet's own designation is the base designation.
  EXPECT_EQ(picker::gArrTDoc()(2, 0), kList);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Сборочный чертеж"_s);
  // Boxes drawn as buttons without a picture show their captions.
  for (const QString& name : {u"chkOnlySel"_s, u"chkFavour"_s, u"chkRestList"_s})
    EXPECT_FALSE(PForm().findChild<QAbstractButton*>(name)->text().isEmpty()) << name.toStdString();
  // A label's "&" key takes the focus to the field after it.
  EXPECT_EQ(PForm().findChild<QLabel*>(u"lblSize"_s)->buddy(), PForm().findChild<QWidget*>(u"cboSize"_s));
  EXPECT_EQ(PForm().findChild<QLabel*>(u"lblIsp"_s)->buddy(), PForm().findChild<QWidget*>(u"cboIsp"_s));
  PickerShot(u"picker-documents"_s);

  Click(u"Документация_Схемы"_s);
  EXPECT_EQ(Entries(), QStringList{u"[ ] Э3\tСхема электрическая"_s});
  Click(u"Сборочные единицы"_s);
  EXPECT_EQ(Entries(), QStringList{u"[x]АБВГ.305311.001 Блок питания"_s});
  EXPECT_EQ(P(u"cboSize"_s).text(), u"А4"_s);
  EXPECT_FALSE(P(u"cboSize"_s).enabled());
  Click(u"Стандартные изделия_Болты"_s);
  EXPECT_EQ(Entries(), QStringList{u"[x]Болт М6-6gx20 ГОСТ 7798-70"_s});
  EXPECT_FALSE(P(u"fraSect"_s).visible());
  EXPECT_TRUE(P(u"icGroupTo"_s).visible());
  EXPECT_EQ(P(u"icGroupTo"_s).items().size(), 12);
  // F5 refills the same node.
  Keys(Qt::Key_F5, Qt::NoModifier);
  EXPECT_EQ(Entries(), QStringList{u"[x]Болт М6-6gx20 ГОСТ 7798-70"_s});

  // Closing records the worksheet's assembly; no program window is left.
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.305311.001'"_s), 0);
  Keys(Qt::Key_Q);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(picker->IsLoaded());
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.305311.001'"_s), 1);
  EXPECT_FALSE(frame::AnyFormLoaded());

  // Under the quend editions closing writes nothing.
  frame::gEditionQuend = true;
  platform::db::Connection c;
  c.open(frame::gDbFullName);
  c.execute(u"DELETE FROM DOCUS"_s);
  c.close();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  picker->Unload();
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM DOCUS"_s), 0);
}

// The arrow keys move the current node as a click does: caption, list and fields are the
// highlighted node's, and F5 refreshes that node. A node with children opens with its last
// sibling scrolled into view.
TEST_F(PickerWindow, TheKeysInTheTreeSwitchTheNodeAndAClickShowsTheLastSibling) {
  SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  QTreeWidget& tree = PForm().tree();
  Click(u"Комплексы"_s);
  tree.setFocus();
  QTest::keyClick(&tree, Qt::Key_Down);
  EXPECT_EQ(picker->SelectedKey(), u"Сборочные единицы"_s);
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Сборочные единицы"_s);
  EXPECT_EQ(Entries(), QStringList{u"[x]АБВГ.305311.001 Блок питания"_s});
  EXPECT_EQ(P(u"txtBase"_s).text(), u"АБВГ.305311.001"_s);
  QTest::keyClick(&tree, Qt::Key_Down);
  EXPECT_EQ(picker->SelectedKey(), u"Детали"_s);
  EXPECT_EQ(frame::gPickerSection, u"Детали"_s);
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Детали"_s);
  EXPECT_EQ(P(u"cmdSectName"_s).text(), u"Вставить заголовок раздела\r\n\"Детали\""_s);
  EXPECT_EQ(Entries(), QStringList{u"[ ]АБВГ.741234.005 Вал"_s});
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"АБВГ.741234.005 Вал"_s);
  EXPECT_EQ(P(u"txtBase"_s).text(), u"АБВГ.741234.005"_s);
  // F5 reads the highlighted node again.
  platform::db::Connection c;
  c.open(frame::gDbFullName);
  c.execute(
      u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
      "('БП', 'АБВГ', '741234', '006', 'Ось', 'Иванов')"_s);
  c.close();
  Keys(Qt::Key_F5, Qt::NoModifier);
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Детали"_s);
  EXPECT_EQ(Entries(), (QStringList{u"[ ]АБВГ.741234.005 Вал"_s, u"[ ]АБВГ.741234.006 Ось"_s}));
  // A click after the keys switches once, to the clicked node.
  const auto clickOn = [&](const QString& text) {
    const QList<QTreeWidgetItem*> items = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    tree.scrollToItem(items.first());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(items.first()).center());
  };
  clickOn(u"Сборочные единицы"_s);
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Сборочные единицы"_s);

  // Opened groups push "Материалы" down; a click on it opens it and shows its last sibling.
  Click(u"Стандартные изделия"_s);
  Click(u"Прочие изделия"_s);
  tree.scrollToTop();
  clickOn(u"Материалы"_s);
  EXPECT_EQ(picker->SelectedKey(), u"Материалы"_s);
  const auto visible = [&](const QString& key) {
    const QList<QTreeWidgetItem*> items = tree.findItems(key, Qt::MatchExactly | Qt::MatchRecursive);
    return items.size() == 1 && tree.viewport()->rect().contains(tree.visualItemRect(items.first()));
  };
  EXPECT_TRUE(visible(u"Примечание"_s));
  EXPECT_TRUE(visible(u"Материалы"_s));
  EXPECT_TRUE(tree.findItems(u"Материалы"_s, Qt::MatchExactly).first()->isExpanded());
}

// The fields show what belongs to the current node: a document's designation and status go when
// the assemblies or the notes are shown.
TEST_F(PickerWindow, NoFieldKeepsTheLastNodesDocument) {
  SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  ASSERT_EQ(Entries().value(0), u"[x] СБ\tСборочный чертеж"_s);
  EXPECT_EQ(P(u"txtBase"_s).text(), u"АБВГ.301261.001СБ"_s);
  // The status panel as a check or a variant of the document leaves it.
  picker->DocObozNaim(picker->lists().arrDoku, 0);
  EXPECT_TRUE(P(u"status"_s).text().startsWith(u"АБВГ.301261.001 СБ"_s));
  Click(u"Сборочные единицы"_s);
  EXPECT_EQ(P(u"txtBase"_s).text(), u"АБВГ.305311.001"_s);
  EXPECT_EQ(P(u"status"_s).text(), QString());
  Click(u"Примечание"_s);
  EXPECT_EQ(P(u"txtBase"_s).text(), QString());
  EXPECT_EQ(P(u"status"_s).text(), QString());
}

TEST_F(PickerWindow, FavouritesAndTheMediaKindAndTheOtherWorksheets) {
  SpecificationA();
  frame::WriteStoreText(frame::keptKey(frame::KeptKey::FavourShow), u"1"_s);
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  EXPECT_EQ(Entries(), QStringList{u"[x] СБ\tСборочный чертеж"_s});
  EXPECT_EQ(P(u"chkFavour"_s).value(), 1);
  EXPECT_EQ(P(u"mnuFav"_s, 0).value(), 1);
  Click(u"Документация_Носители данных"_s);
  EXPECT_TRUE(Entries().isEmpty());
  picker->Unload();

  // An empty worksheet: centred on the spreadsheet window, "Прочие изделия", nothing checked.
  frame::WriteStoreText(frame::keptKey(frame::KeptKey::FavourShow), u"0"_s);
  xl::Worksheet empty = book->addWorksheet();
  empty.activate();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Прочие изделия"_s);
  EXPECT_EQ(Entries(), (QStringList{u"[ ]Реле РЭС-49"_s, u"[ ]Стойка приборная"_s}));
  const QRect frame = PForm().frameGeometry();
  EXPECT_NEAR(frame.center().x(), Sheet().center().x(), 2);
  EXPECT_NEAR(frame.center().y(), Sheet().center().y(), 2);
  Click(u"Документация_Носители данных"_s);
  EXPECT_EQ(Entries(), QStringList{u"[ ] ДЭ         \tПрограмма на носителе"_s});
  Click(u"Стандартные изделия_Болты"_s);
  EXPECT_EQ(Entries(), QStringList{u"[ ]Болт М6-6gx20 ГОСТ 7798-70"_s});
  Click(u"Материалы"_s);
  EXPECT_EQ(Entries(), (QStringList{u"[ ]Лента ЛЭС"_s, u"[ ]Припой ПОС 61"_s}));
  EXPECT_TRUE(P(u"cboUnit"_s).visible());
  EXPECT_EQ(P(u"icGroupTo"_s).items().size(), 29);
}

TEST_F(PickerWindow, AFormedSpecificationOpensCentredWithNothingChecked) {
  const xl::Workbook sample = FormedSample();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Прочие изделия"_s);
  const QRect frame = PForm().frameGeometry();
  EXPECT_NEAR(frame.center().x(), Sheet().center().x(), 2);
  EXPECT_NEAR(frame.center().y(), Sheet().center().y(), 2);
  for (const QString& key : {u"Сборочные единицы"_s, u"Стандартные изделия_Болты"_s, u"Прочие изделия"_s}) {
    Click(key);
    EXPECT_FALSE(Entries().isEmpty()) << key.toStdString();
    for (const QString& entry : Entries()) EXPECT_TRUE(entry.startsWith(u"[ ]")) << entry.toStdString();
  }
  // The documents list shows what it last read: nothing, on a window that never read it.
  Click(u"Документация"_s);
  for (const QString& entry : Entries()) EXPECT_TRUE(entry.startsWith(u"[ ]")) << entry.toStdString();
}

TEST_F(PickerWindow, EveryOpeningIsTopMostAndCtrlWSwitchesItOff) {
  SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  QAction* item = PForm().binder().action(P(u"mnuViewWtop"_s));
  QMenu* view = PForm().binder().menu(P(u"mnuView"_s));
  ASSERT_TRUE(item && view);
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(view->title(), u"&ВИД"_s);
  EXPECT_TRUE(PForm().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Stored(u"frmDB"_s), u"LoadTopMost"_s);

  Keys(Qt::Key_W);
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(view->title(), u"&Вид"_s);
  EXPECT_FALSE(PForm().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Stored(u"frmDB"_s), QString());

  // A reload keeps the state; the next opening is top-most again.
  picker->Form_Load();
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(picker->SelectedKey(), u"Документация"_s);
  picker->Unload();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  EXPECT_TRUE(PForm().binder().action(P(u"mnuViewWtop"_s))->isChecked());
  EXPECT_EQ(Stored(u"frmDB"_s), u"LoadTopMost"_s);
}

TEST_F(PickerWindow, AdministratorsAndOtherUsers) {
  QFile db(frame::gDbFullName);
  ASSERT_TRUE(db.exists());
  const struct {
    const char* name;
    bool admin;
    const char* user;
  } cases[] = {{"another user", false, "Пользователь: user01"},
               {"administrator", true, "Пользователь: user01 [Администратор]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame::gIsAdmin = c.admin;
    opened.clear();
    book->sheets(1).activate();
    ASSERT_EQ(OpenAsDb(), frame::kExitOk);
    EXPECT_EQ(P(u"mnuUser"_s).text(), QString::fromUtf8(c.user));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(P(u"mnuFav"_s, i).visible(), c.admin) << i;
    EXPECT_EQ(P(u"icGroupTo"_s).enabled(), c.admin);
    EXPECT_EQ(PForm().findChild<QComboBox*>(u"icGroupTo"_s)->isEnabled(), c.admin);
    QLabel* panel = PForm().findChild<QLabel*>(u"db"_s);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->text(), frame::gDbFileName);
    EXPECT_EQ(panel->toolTip(), frame::gDbFullName);
    QTest::mouseMove(panel);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(panel, &enter);
    EXPECT_EQ(panel->cursor().shape() == Qt::PointingHandCursor, c.admin);
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(opened, c.admin ? QStringList{frame::gDbFullName} : QStringList());
    // A click on the other panel opens nothing.
    QTest::mouseClick(PForm().findChild<QLabel*>(u"status"_s), Qt::LeftButton);
    EXPECT_EQ(opened.size(), c.admin ? 1 : 0);
    if (c.admin) {
      Click(u"Прочие изделия_Системы"_s);
      EXPECT_EQ(Entries(), QStringList{u"[ ]Стойка приборная"_s});
      EXPECT_EQ(P(u"icGroupTo"_s).items().size(), 28);
      PickerShot(u"picker-other-items-admin"_s);
      // The combo's open list: its pictures, sized at once and in height by the timer's one tick.
      auto* combo = PForm().findChild<QComboBox*>(u"icGroupTo"_s);
      auto* timer = PForm().findChild<QTimer*>(u"tmrDropDown"_s);
      ASSERT_TRUE(combo && timer);
      EXPECT_FALSE(combo->itemIcon(0).isNull());
      combo->showPopup();
      EXPECT_TRUE(timer->isActive());
      EXPECT_EQ(timer->interval(), 30);
      EXPECT_GT(combo->view()->minimumWidth(), 0);
      QTRY_VERIFY(!timer->isActive());
      combo->hidePopup();
    }
    picker->Unload();
  }
  frame::gIsAdmin = false;
}

TEST_F(PickerWindow, TheNotesBlockInTheNotesBox) {
  xl::Worksheet ws = SpecificationA();
  const struct {
    const char* name;
    QStringList lines;
    const char* box;
    const char* picture;
  } cases[] = {
      {"single note", {u"П р и м е ч а н и е — Размеры для справок."_s}, "Размеры для справок.", "note"},
      {"numbered block",
       {u"П р и м е ч а н и я."_s, u"1 Первое."_s, u"2 Второе."_s},
       "1 Первое.\r\n2 Второе.",
       "note"},
      {"heading alone", {u"П р и м е ч а н и я."_s}, "", "note"},
      {"no block", {}, "", "nonote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int r = 30; r <= 33; ++r) ws.cells(r, 4).setValueLiteral(QString());
    int r = 30;
    for (const QString& line : c.lines) ws.cells(r++, 4).setValueLiteral(line);
    ASSERT_EQ(OpenAsDb(), frame::kExitOk);
    EXPECT_EQ(P(u"txtNote"_s).text(), QString::fromUtf8(c.box));
    EXPECT_EQ(picker->vars().tree.last().picture, QString::fromUtf8(c.picture));
    Click(u"Примечание"_s);
    EXPECT_TRUE(P(u"picNote"_s).visible());
    EXPECT_FALSE(P(u"picNaim"_s).visible());
    EXPECT_EQ(P(u"frmDB"_s).text(), P(u"lblNote"_s).text());
    picker->Unload();
  }
}

// A command of the picker that closes it and opens it again, as the title-block window is closed
// and loaded anew by the worksheet its command activates: the new window comes over new
// controls, and the closed one goes once the command has returned.
TEST_F(PickerWindow, ACommandThatClosesItAndOpensItAgain) {
  SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  const QPointer<QWidget> first = &PForm();
  const windows::ControlSet* controls = picker->controls();
  P(u"mnuViewUpdate"_s).on(windows::Event::Click, [this] {
    picker->Unload();
    picker->Form();
  });
  P(u"mnuViewUpdate"_s).raise(windows::Event::Click);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  ASSERT_TRUE(picker->IsLoaded());
  EXPECT_NE(picker->controls(), controls);
  EXPECT_TRUE(PForm().isVisible());
  EXPECT_EQ(Entries().value(0), u"[x] СБ\tСборочный чертеж"_s);
}

TEST_F(PickerWindow, FromTheTitleBlockAndBack) {
  SpecificationA();
  frame::gActiveSheet = book->sheets(1);
  // "База данных" of the title-block window: it hides, the picker opens docked on the documents.
  title->Show();
  QWidget* titleWindow = title->form();
  ASSERT_TRUE(titleWindow);
  title->tbSp_ButtonClick(u"db"_s);
  ASSERT_TRUE(picker->IsLoaded());
  EXPECT_FALSE(titleWindow->isVisible());
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Документация"_s);
  EXPECT_EQ(Entries().value(0), u"[x] СБ\tСборочный чертеж"_s);
  const double k = Commun::TwipsPerPixel(PForm());
  EXPECT_NEAR(PForm().frameGeometry().top(), Sheet().top() + 100 / k, 2);
  EXPECT_EQ(title->Controls(u"sbStatus"_s, 1).text(), QString());
  // Closing shows it again, docked.
  picker->Unload();
  EXPECT_TRUE(title->form() && title->form()->isVisible());
  EXPECT_NEAR(title->form()->frameGeometry().top(), Sheet().top() + 100 / k, 2);

  // "О&Н" on "-db": the title-block window comes up docked, the picker goes, the run goes on.
  title->Unload();
  ASSERT_FALSE(title->IsLoaded());
  platform::db::Connection c;
  c.open(frame::gDbFullName);
  c.execute(u"DELETE FROM DOCUS"_s);
  c.close();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  picker->Controls(u"mnuTitle"_s).raise(windows::Event::Click);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(picker->IsLoaded());
  ASSERT_TRUE(title->IsLoaded());
  EXPECT_TRUE(title->form()->isVisible());
  EXPECT_NEAR(title->form()->frameGeometry().top(), Sheet().top() + 100 / k, 2);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.305311.001'"_s), 1);
  EXPECT_TRUE(frame::AnyFormLoaded());
}

// A list row without a designation and a name: the window shows those the workbook's file name
// gives, which are not typed. The picker opened over it, the list sheet's tab and the document's
// clicked while it stands: nothing comes back as typed; the sheet keeps its name, the list row its
// cells, and the workbook has nothing to save.
TEST_F(PickerWindow, TheFileNamesDesignationAndNameAreNotCarriedAcrossThePickerAsTyped) {
  const sample_project::Made made = sample_project::MakeSampleProject(projects.path(), false);
  const QString file = QFileInfo(made.workbook).absolutePath() + u"/Щит ЩУ-1 Шкаф.xlsx"_s;
  ASSERT_TRUE(QFile::copy(made.workbook, file));
  const xl::Workbook sample = app.openWorkbook(file);
  const QString spec = sample_project::SpecificationSheet();
  std::optional<xl::Worksheet> ws = sample.sheets(spec);
  clsAttDoc row;
  bool eventsOff = false;
  ASSERT_TRUE(frame::gOstrim->AttribsFromSPIS(row, ws, nullptr, eventsOff));
  row.aOboz(QString());
  row.aNaim(QString());
  ASSERT_TRUE(frame::gOstrim->AttribsToSPIS(ws, row, u"Arial"_s, false));
  sample.save();
  const xl::Worksheet list = sample.sheets(u"список"_s);
  // Every cell of the list sheet, as shown, with its address.
  const auto listCells = [&] {
    QStringList cells;
    const xl::Range used = list.usedRange();
    for (int r = used.row(); r < used.row() + used.rowsCount(); ++r)
      for (int c = used.column(); c < used.column() + used.columnsCount(); ++c)
        cells << list.cells(r, c).address(false, false) + u'=' + list.cells(r, c).text().value_or(QString());
    return cells;
  };
  const QStringList listBefore = listCells();
  ws->activate();
  frame::gActiveSheet = ws;
  title->Show();
  ASSERT_EQ(C(u"txtOboz"_s).text(), u"Щит ЩУ-1"_s);
  ASSERT_EQ(C(u"txtNaim"_s).text(), u"Шкаф"_s);

  title->tbSp_ButtonClick(u"db"_s);
  ASSERT_TRUE(picker->IsLoaded());
  list.activate();
  sample.sheets(spec).activate();
  ASSERT_TRUE(title->IsLoaded());

  EXPECT_EQ(C(u"txtOboz"_s).text(), u"Щит ЩУ-1"_s);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Шкаф"_s);
  EXPECT_TRUE(sample.findSheet(spec)) << "the document's sheet is renamed";
  EXPECT_FALSE(sample.findSheet(u"Щит ЩУ-1"_s));
  EXPECT_EQ(listCells(), listBefore);
  EXPECT_TRUE(sample.saved());
  EXPECT_FALSE(frame::gAttDoc->isModified(attribs::Attribute::Oboz));
  EXPECT_FALSE(frame::gAttDoc->isModified(attribs::Attribute::Naim));
  picker->Unload();
}

// Closing records the specification while both windows are out of sight: the picker hidden
// first, the title-block window until the picker brings it back. A slow recording (here a disk
// that refuses the writes, whose failure is said) lets the end watcher tick: it unloads nothing.
TEST_F(PickerWindow, TheEndWatcherLeavesTheWindowsWhileTheClosingRecordsTheSpecification) {
  OpenFromTheTitleBlock();
  frmEnd* watcher = frmEnd::Load();
  const QPointer<QWidget> pickerWindow = &PForm();
  bool outOfSight = false, loadedWhileSaid = false;
  const QStringList said = CloseWithAFailingRecording([&] {
    outOfSight = pickerWindow && !pickerWindow->isVisible() && !title->form()->isVisible();
    for (int tick = 0; tick < 3; ++tick) watcher->tmrEnd_Timer();
    QCoreApplication::processEvents();
    loadedWhileSaid = pickerWindow && title->IsLoaded() && frame::LoadedForms().contains(watcher);
  });

  EXPECT_EQ(said,
            QStringList{u"Содержание спецификации «%1» не записано в базу данных: на диске базы данных нет "
                        u"места; освободите место и повторите"_s.arg(kList)});
  EXPECT_TRUE(outOfSight);
  EXPECT_TRUE(loadedWhileSaid);
  QCoreApplication::processEvents();
  EXPECT_FALSE(picker->IsLoaded());
  ASSERT_TRUE(title->form());
  EXPECT_TRUE(title->form()->isVisible());
  EXPECT_TRUE(frame::LoadedForms().contains(watcher));
}

// Another program's database put in the file's place while the picker is open from the title
// block: its close names the file once, in one line, also while the title-block window reads its
// lists again, and nothing is written into the file.
TEST_F(PickerWindow, AnotherProgramsDatabaseAtTheCloseIsNamedOnceAndNotWritten) {
  OpenFromTheTitleBlock();
  const QString file = frame::gDbFullName;
  ASSERT_TRUE(QFile::remove(file));
  dbtest::makeForeign(file);
  const QByteArray before = dbtest::fileBytes(file);
  m_messages->clear();
  picker->Unload();
  QCoreApplication::processEvents();
  ASSERT_TRUE(title->form());
  EXPECT_TRUE(title->form()->isVisible());
  EXPECT_EQ(m_messages->texts(),
            QStringList{u"Файл %1 не является базой данных программы: нет таблицы DOCUS"_s.arg(file)});
  EXPECT_TRUE(testsupport::SameBytes(dbtest::fileBytes(file), before));
}

// Another user holding the database file when the picker closes, longer than the wait (shortened
// to 2 s), a writer or a holder that keeps readers out too: the close says once, in the same
// words, that the specification's contents are not written, once the wait is over and no later,
// and the file gets nothing of them.
TEST_F(PickerWindow, AHeldDatabaseAtTheCloseIsSaidOnceWhenTheWaitIsOver) {
  constexpr int kWaitMs = 2000;
  const int previous = platform::db::setBusyTimeout(kWaitMs);
  SpecificationA();
  frame::gActiveSheet = book->sheets(1);
  title->Show();
  for (const QString& begin : {u"BEGIN IMMEDIATE"_s, u"BEGIN EXCLUSIVE"_s}) {
    SCOPED_TRACE(begin.toStdString());
    title->tbSp_ButtonClick(u"db"_s);
    ASSERT_TRUE(picker->IsLoaded());
    const QString file = frame::gDbFullName;
    const qint64 documents = Rows(u"SELECT COUNT(*) FROM DOCUS"_s);
    dbtest::Holder holder(file, begin);
    ASSERT_TRUE(holder.Held());
    m_messages->clear();
    QElapsedTimer close;
    close.start();
    picker->Unload();
    const qint64 took = close.elapsed();
    EXPECT_EQ(
        m_messages->texts(),
        QStringList{u"Содержание спецификации «%1» не записано в базу данных: база данных занята: её держит "
                    u"другой пользователь дольше, чем программа ждёт; повторите позже"_s.arg(kList)});
    EXPECT_GE(took, kWaitMs);
    EXPECT_LT(took, 2 * kWaitMs) << "one wait for the whole close";
    ASSERT_TRUE(holder.Release());
    EXPECT_EQ(dbtest::integrityCheck(file), u"ok"_s);
    EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM DOCUS"_s), documents);
  }
  platform::db::setBusyTimeout(previous);
}

// The picker works on the worksheet it opened on, and never hands a worksheet to the title-block
// window: its check marks that worksheet while the window is bound to another, and once that
// worksheet's workbook is closed it checks nothing (not the sheet on screen) and the window's
// binding stays as it was.
TEST_F(PickerWindow, TheCheckWorksOnThePickersOwnSheetAndLeavesTheWindowsBinding) {
  const xl::Worksheet specification = SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  const xl::Worksheet other = book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount()));
  other.cells(5, 5).setValueLiteral(u"Болт неизвестный"_s);
  frame::gActiveSheet = other;  // the window's document, as its activation binds it
  picker->mnuDBCheck_Click(0);
  EXPECT_EQ(frame::gActiveSheet, other);
  // The registered assembly upright, the unknown standard item marked.
  EXPECT_FALSE(specification.cells(8, 5).font().italic());
  EXPECT_TRUE(specification.cells(12, 5).font().italic());
  EXPECT_FALSE(other.cells(5, 5).font().italic());

  // Its workbook closed, another on screen: nothing checked, the binding as it was.
  const xl::Workbook shown = app.addWorkbook();
  shown.sheets(1).cells(5, 5).setValueLiteral(u"Болт неизвестный"_s);
  const std::optional<xl::Worksheet> bound = frame::gActiveSheet;
  book->close(false);
  book.reset();
  shown.activate();
  picker->mnuDBCheck_Click(0);
  EXPECT_FALSE(shown.sheets(1).cells(5, 5).font().italic());
  EXPECT_EQ(frame::gActiveSheet, bound);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

// Once the workbook of the picker's worksheet is closed the picker serves no worksheet: a section
// shown then lists its entries and says nothing, whatever worksheet the document class worked on
// last (it was in that workbook).
TEST_F(PickerWindow, ASectionShownOnceItsWorkbookIsClosedSaysNothing) {
  SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  book->close(false);
  book.reset();
  app.addWorkbook().activate();
  for (const QString& key : {u"Стандартные изделия"_s, u"Материалы"_s, u"Документация"_s}) {
    SCOPED_TRACE(key.toStdString());
    Click(key);
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  }
}

// A workbook that another user holds, opened read-only: ticking still puts entries into the
// specification, but closing the picker records nothing of its rows in the database (they are not
// the file's) and says so once; the file stays as it was.
TEST_F(PickerWindow, InAWorkbookAnotherUserHoldsClosingRecordsNothing) {
  SpecificationA();
  const QString path = book->saveAs(projects.path() + u"/спецификация.xlsx"_s);
  book->close(false);
  QFile lock(platform::system::WorkbookLock::lockFileOf(path));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(platform::system::WorkbookLock::lockLine({u"Иван Петров"_s, u"ivan"_s, u"ws-12"_s,
                                                       u"05.03.2025 10:15"_s,
                                                       u"file:///home/ivan/.config/ostrim"_s}));
  lock.close();
  book = xl::openWorkbookFile(app, path, xl::FileLocking::ReadOnly);
  ASSERT_TRUE(book->readOnly());
  book->sheets(kList).activate();
  const QByteArray file = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  ASSERT_EQ(Entries().value(1), u"[ ] Э3\tСхема электрическая"_s);
  picker->EntryCheckedByUser(1, true);
  EXPECT_EQ(Entries().value(1), u"[x] Э3\tСхема электрическая"_s);
  picker->Unload();
  EXPECT_EQ(
      m_messages->texts(),
      QStringList{u"Книга открыта только для чтения (её держит Иван Петров (ivan, компьютер ws-12, с "
                  u"05.03.2025 10:15)): занесение документов спецификации в базу данных не выполнено"_s});
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM DOCUS"_s), 0);
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_TRUE(testsupport::SameBytes(after.readAll(), file));
}

// A new specification before its first input has no list row: the picker's tick of a document
// gives it the designation typed for the new document followed by the code, not the code alone.
TEST_F(PickerWindow, ATickOnANewDocumentTakesTheDesignationTypedForIt) {
  book->saveAs(projects.path() + u"/проект.xlsx"_s);
  title->Show();
  ASSERT_TRUE(title->DocNew());
  title->Controls(u"txtOboz"_s).userText(u"РМКА.302135.009"_s);
  ASSERT_EQ(book->activeSheet()->name(), u"РМКА.302135.009"_s);
  title->tbSp_ButtonClick(u"db"_s);
  ASSERT_TRUE(picker->IsLoaded());
  ASSERT_EQ(Entries().value(0), u"[ ] СБ\tСборочный чертеж"_s);
  picker->EntryCheckedByUser(0, true);
  const xl::Worksheet sheet = *book->activeSheet();
  QStringList designations;
  for (int r = 2; r <= 20; ++r)
    if (const QString t = sheet.cells(r, 4).text().value_or(QString()); !t.isEmpty()) designations << t;
  EXPECT_EQ(designations, QStringList{u"РМКА.302135.009СБ"_s});
  picker->Unload();
}

}  // namespace
