// The database picker's catalogue records and group moves as a window: the buttons by user and
// state, change, add and delete read back from the database and the worksheet, the line breaks
// of a document type's name, the note box, moves between groups and tables, "Повторить группу".

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

#include "frame/Settings.h"
#include "frame/vb/Color.h"
#include "windows/picker/PickerRecords.h"
#include "windows/tests/PickerFixture.h"

namespace {

using namespace Qt::StringLiterals;

constexpr qint32 kRecordsBlue = 16711680;

// The picker's fixture with "ДН", other items in three groups and a material more; a
// specification of variant A holding "СБ", "ДН" with its "-УД" sheet, the assembly and the other
// item "Реле РЭС-49"; the picker opened on it by "-db" for an administrator.
class PickerRecordsWindow : public pickertest::PickerWindow {
 protected:
  void SetUp() override {
    PickerWindow::SetUp();
    frame::gIsAdmin = true;
    Sql(
        {u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC) VALUES ('Программа и методика испытаний', 'ДН', 'A4', "
         "'3,2')"_s,
         u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Реле РЭС-60', 'Электротехнические изделия')"_s,
         u"INSERT INTO PRCHS (PRCH, SP, PRCHGR) VALUES ('Блок питания БП-24 220 В', '17', 'Системы')"_s,
         u"INSERT INTO PRCHS (PRCH) VALUES ('Ящик упаковочный')"_s,
         u"INSERT INTO MATES (MATE, UNIT, MATEGR) VALUES ('Сталь 10', 'кг', 'Металлы черные')"_s});
  }
  void TearDown() override {
    frame::gIsAdmin = false;
    PickerWindow::TearDown();
  }
  xl::Worksheet SpecificationA() {
    xl::Worksheet ws =
        PickerWindow::SpecificationA({{"", "", "Документация", "", true},
                                      {"", "", "", "", false},
                                      {"A4", "АБВГ.301261.001СБ", "Сборочный чертеж", "", false},
                                      {"", "", "", "", false},
                                      {"A4", "АБВГ.301261.001ДН", "Программа и методика", "", false},
                                      {"", "", "испытаний", "", false},
                                      {"A4", "АБВГ.301261.001ДН-УД", "Программа и методика", "", false},
                                      {"", "", "испытаний. Удостоверяющий лист", "", false},
                                      {"", "", "", "", false},
                                      {"", "", "Сборочные единицы", "", true},
                                      {"", "", "", "", false},
                                      {"A4", "АБВГ.305311.001", "Блок питания", "1", false},
                                      {"", "", "", "", false},
                                      {"", "", "Прочие изделия", "", true},
                                      {"", "", "", "", false},
                                      {"", "", "Реле РЭС-49", "5", false},
                                      {"", "", "", "", false}});
    frame::gActiveSheet = ws;
    return ws;
  }
  void Sql(const QStringList& statements) const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    for (const QString& s : statements) c.execute(s);
    c.close();
  }
  QString Value(const QString& sql) const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    return c.scalar(sql).toString();
  }
  // Designation, name and quantity cells of every row of the worksheet that has one.
  QStringList Sheet() const {
    QStringList rows;
    const xl::Worksheet ws = book->sheets(1);
    for (int r = 2; r <= 40; ++r) {
      const auto cell = [&](int c) { return ws.cells(r, c).text().value_or(QString()); };
      const QString oboz = cell(4), naim = cell(5), ko = cell(6);
      if (!oboz.isEmpty() || !naim.isEmpty() || !ko.isEmpty()) rows << oboz + u'|' + naim + u'|' + ko;
    }
    return rows;
  }

  void Open() { ASSERT_EQ(OpenAsDb(), frame::kExitOk); }
  // The entry picked as a user's click picks it; the name box shows its name afresh (the window
  // filled it with the entry's text meanwhile), so its change handling runs.
  void Pick(int position) {
    PForm().SetCurrentRow(position);
    picker->vars().bLoading = true;
    P(u"txtNaim"_s).setText(QString());
    picker->vars().bLoading = false;
    picker->lstNaim_Click();
  }
  // The list position of the entry of that text.
  int At(const QString& entry) const {
    const int position = static_cast<int>(Entries().indexOf(entry));
    EXPECT_GE(position, 0) << entry.toStdString() << " in " << Entries().join(u'|').toStdString();
    return position;
  }
  std::vector<bool> Buttons() const {
    return {P(u"cmdDB"_s, 0).enabled(), P(u"cmdDB"_s, 1).enabled(), P(u"cmdDB"_s, 2).enabled()};
  }
  QPlainTextEdit& NameWidget() const { return *PForm().findChild<QPlainTextEdit*>(u"txtNaim"_s); }
  // Types into the name box's widget as a user would.
  void TypeInto(QWidget& widget, const QString& text) {
    widget.setFocus();
    QTest::keyClick(&widget, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&widget, text);
  }
  QStringList Messages() const { return m_messages->texts(); }
};

TEST_F(PickerRecordsWindow, AnotherUserGetsNoButtonAndWritesNothing) {
  frame::gIsAdmin = false;
  SpecificationA();
  Open();
  Click(u"Прочие изделия_Электротехнические изделия"_s);
  EXPECT_FALSE(P(u"icGroupTo"_s).enabled());
  Pick(1);
  TypeInto(NameWidget(), u"x"_s);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
  PForm().SetCurrentRow(-1);
  P(u"txtNaim"_s).setText(u"Новое"_s);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));

  const QString before = Value(u"SELECT group_concat(PRCH || '/' || IFNULL(PRCHGR, ''), ';') FROM PRCHS"_s);
  Pick(1);
  P(u"txtNaim"_s).setText(u"Реле РЭС-60М"_s);
  for (int i = 0; i <= 2; ++i) picker->cmdDB_Click(i);
  P(u"icGroupTo"_s).setListIndex(P(u"icGroupTo"_s).items().indexOf(u"Системы"_s));
  P(u"cmdRepeat"_s).setTag(u"1"_s);
  picker->cmdRepeat_Click();
  EXPECT_EQ(Value(u"SELECT group_concat(PRCH || '/' || IFNULL(PRCHGR, ''), ';') FROM PRCHS"_s), before);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM MATES"_s), 3);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// "Отмеч." with nothing checked, "Избр." with no favourite and a search with no hit each empty the
// list under a picked, deletable entry: no button stays armed, and a press of each, by the mouse
// or by the handler, changes no record of either catalogue and nothing in the worksheet.
TEST_F(PickerRecordsWindow, AnEmptiedListArmsNoButtonAndEveryPressWritesNothing) {
  SpecificationA();
  Open();
  const auto press = [&](const QString& name, int index = -1) {
    auto* button = qobject_cast<QAbstractButton*>(PForm().binder().widget(P(name, index)));
    ASSERT_TRUE(button) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  };
  const auto records = [&] {
    return Value(
               u"SELECT COUNT(*) || ':' || group_concat(PRCH || '/' || IFNULL(PRCHGR, ''), ';') FROM PRCHS"_s) +
           u'|' +
           Value(
               u"SELECT COUNT(*) || ':' || group_concat(MATE || '/' || IFNULL(MATEGR, ''), ';') FROM MATES"_s);
  };
  const struct {
    const char* how;
    QString node;
    std::function<void()> empty, undo;
  } cases[] = {
      {"checked only", u"Прочие изделия_Системы"_s, [&] { press(u"chkOnlySel"_s); },
       [&] { press(u"chkOnlySel"_s); }},
      {"favourites", u"Материалы_Металлы черные"_s, [&] { press(u"chkFavour"_s); },
       [&] { press(u"chkFavour"_s); }},
      {"search", u"Прочие изделия_Электротехнические изделия"_s,
       [&] {
         auto* find = PForm().findChild<QLineEdit*>(u"txtFind"_s);
         find->setFocus();
         QTest::keyClicks(find, u"zzz"_s);
         QTest::keyClick(find, Qt::Key_Return);
       },
       [&] { press(u"cmdFindClear"_s); }},
  };
  const QString before = records();
  const QStringList sheet = Sheet();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Click(c.node);
    ASSERT_FALSE(Entries().isEmpty());
    Pick(0);
    ASSERT_EQ(Buttons(), (std::vector<bool>{false, false, true}));
    c.empty();
    ASSERT_TRUE(Entries().isEmpty());
    EXPECT_EQ(picker->ListIndex(), -1);
    EXPECT_EQ(P(u"txtNaim"_s).text(), QString());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
    // Every button by the mouse; change and delete also by their handler, which has no record.
    for (int i = 0; i <= 2; ++i) {
      press(u"cmdDB"_s, i);
      if (i != 1) picker->cmdDB_Click(i);
      EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false})) << "after button " << i;
    }
    EXPECT_EQ(records(), before);
    EXPECT_EQ(Sheet(), sheet);
    c.undo();
    EXPECT_FALSE(Entries().isEmpty());
  }
  // Deleting the only entry of a group empties it: delete is not offered again.
  Click(u"Материалы_Металлы черные"_s);
  ASSERT_EQ(Entries(), QStringList{u"[ ]Сталь 10"_s});
  Pick(0);
  press(u"cmdDB"_s, 2);
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
  const QString after = records();
  picker->cmdDB_Click(2);
  picker->cmdDB_Click(0);
  EXPECT_EQ(records(), after);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// A part, an other item and a material, each with quantity 2 and position 5: a change of the
// part's format, the material's unit and the item's name rewrite their rows keeping position 5
// and quantity 2; a quantity chosen in the box is written, still at position 5.
TEST_F(PickerRecordsWindow, RewrittenRowsKeepTheirPositionAndQuantity) {
  xl::Worksheet ws = PickerWindow::SpecificationA({{"", "", "Детали", "", true},
                                                   {"", "", "", "", false},
                                                   {"A4", "АБВГ.741234.005", "Вал", "2", false},
                                                   {"", "", "", "", false},
                                                   {"", "", "Прочие изделия", "", true},
                                                   {"", "", "", "", false},
                                                   {"", "", "Реле РЭС-49", "2", false},
                                                   {"", "", "", "", false},
                                                   {"", "", "Материалы", "", true},
                                                   {"", "", "", "", false},
                                                   {"", "", "Припой ПОС 61", "2", false},
                                                   {"", "", "", "", false}});
  for (int r : {4, 8, 12}) ws.cells(r, 3).setValue(xl::Value(5.0));
  frame::gActiveSheet = ws;
  // Position, designation, name, quantity and note of the row whose name is `name`.
  const auto row = [&](const QString& name) {
    for (int r = 2; r <= 40; ++r) {
      const auto cell = [&](int c) { return ws.cells(r, c).text().value_or(QString()); };
      if (cell(5) == name) return QStringList{cell(1), cell(3), cell(4), cell(6), cell(7)}.join(u'|');
    }
    return u"(none)"_s;
  };
  Open();

  Click(u"Детали"_s);
  Pick(At(u"[x]АБВГ.741234.005 Вал"_s));
  P(u"cboSize"_s).setText(u"A3"_s);
  EXPECT_EQ(row(u"Вал"_s), u"А3|5|АБВГ.741234.005|2|"_s);
  P(u"cboQty"_s).setText(u"3"_s);
  EXPECT_EQ(row(u"Вал"_s), u"А3|5|АБВГ.741234.005|3|"_s);

  Click(u"Материалы"_s);
  Pick(At(u"[x]Припой ПОС 61"_s));
  P(u"cboUnit"_s).setListIndex(static_cast<int>(P(u"cboUnit"_s).items().indexOf(u"г"_s)));
  EXPECT_EQ(row(u"Припой ПОС 61"_s), u"|5||2|г"_s);

  Click(u"Прочие изделия_Электротехнические изделия"_s);
  Pick(At(u"[x]Реле РЭС-49"_s));
  P(u"txtNaim"_s).setText(u"Реле РЭС-49М"_s);
  P(u"cmdDB"_s, 0).userClick();
  EXPECT_EQ(row(u"Реле РЭС-49М"_s), u"|5||2|"_s);
  EXPECT_EQ(row(u"Реле РЭС-49"_s), u"(none)"_s);
  // Renamed again with a quantity chosen: that quantity, the same position.
  Pick(At(u"[x]Реле РЭС-49М"_s));
  P(u"cboQty"_s).setText(u"4"_s);
  P(u"txtNaim"_s).setText(u"Реле РЭС-49Б"_s);
  P(u"cmdDB"_s, 0).userClick();
  EXPECT_EQ(row(u"Реле РЭС-49Б"_s), u"|5||4|"_s);
  // The rows stand where they stood: the item under its heading, before the materials.
  const QStringList sheet = Sheet();
  EXPECT_LT(sheet.indexOf(u"|Прочие изделия|"_s), sheet.indexOf(u"|Реле РЭС-49Б|4"_s));
  EXPECT_LT(sheet.indexOf(u"|Реле РЭС-49Б|4"_s), sheet.indexOf(u"|Материалы|"_s));
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

TEST_F(PickerRecordsWindow, TheButtonsFollowTheNameBox) {
  SpecificationA();
  Open();
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
  // The switch picks the first entry: deletion offered.
  Click(u"Прочие изделия_Электротехнические изделия"_s);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true}));
  Pick(0);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true}));
  TypeInto(NameWidget(), u"x"_s);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Реле РЭС-49x"_s);
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(P(u"txtNaim"_s).foreColor(), kRecordsBlue);
  EXPECT_EQ(P(u"txtNaim"_s).toolTip(), u"1 строка"_s);
  PickerShot(u"picker-name-edited"_s);
  QTest::keyClick(&NameWidget(), Qt::Key_Backspace);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(P(u"txtNaim"_s).foreColor(), vb::kWindowText);

  // No entry picked: only addition.
  Click(u"Прочие изделия_Системы"_s);
  PForm().SetCurrentRow(-1);
  for (int i = 0; i <= 2; ++i) P(u"cmdDB"_s, i).setEnabled(false);
  P(u"txtNaim"_s).setText(u"Новое"_s);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false}));

  // Designations: add and delete write nothing even when their buttons are enabled.
  Click(u"Сборочные единицы"_s);
  Pick(0);
  const qint64 names = Rows(u"SELECT COUNT(*) FROM NAIMS"_s);
  const qint64 registry = Rows(u"SELECT COUNT(*) FROM REGISTRY"_s);
  const QStringList sheet = Sheet();
  P(u"cmdDB"_s, 1).setEnabled(true);
  picker->cmdDB_Click(1);
  picker->cmdDB_Click(2);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM NAIMS"_s), names);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM REGISTRY"_s), registry);
  EXPECT_EQ(Sheet(), sheet);
  EXPECT_TRUE(Messages().isEmpty());
}

}  // namespace

namespace {

TEST_F(PickerRecordsWindow, ChangingRecordsWritesThemAndTheWorksheetFollows) {
  SpecificationA();
  Open();
  // A checked other item renamed to two lines: its record and its rows in the worksheet.
  Click(u"Прочие изделия_Электротехнические изделия"_s);
  ASSERT_EQ(Entries(), (QStringList{u"[x]Реле РЭС-49"_s, u"[ ]Реле РЭС-60"_s}));
  Pick(0);
  const QString id = Value(u"SELECT PRCH_ID FROM PRCHS WHERE PRCH = 'Реле РЭС-49'"_s);
  P(u"txtNaim"_s).setText(u"Реле \r\n РЭС-49А"_s);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Реле\r\nРЭС-49А"_s);
  P(u"cmdDB"_s, 0).userClick();
  EXPECT_EQ(Value(u"SELECT PRCH || '/' || SP FROM PRCHS WHERE PRCH_ID = "_s + id), u"Реле РЭС-49А/5"_s);
  EXPECT_EQ(Entries(), (QStringList{u"[x]Реле РЭС-49А"_s, u"[ ]Реле РЭС-60"_s}));
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(P(u"txtNaim"_s).foreColor(), vb::kWindowText);
  // Renamed in place, the item keeps the quantity 5 the designer typed.
  EXPECT_TRUE(Sheet().contains(u"|Реле|5"_s)) << Sheet().join(u'\n').toStdString();
  EXPECT_TRUE(Sheet().contains(u"|РЭС-49А|"_s));
  EXPECT_FALSE(Sheet().contains(u"|Реле РЭС-49|5"_s));

  // An assembly: NAIMS by its text, the entry shows the new name; the registry stays.
  Click(u"Сборочные единицы"_s);
  Pick(0);
  P(u"txtNaim"_s).setText(u"Блок питания\r\nсетевой"_s);
  picker->cmdDB_Click(0);
  EXPECT_EQ(Value(u"SELECT SP FROM NAIMS WHERE NAIM = 'Блок питания сетевой'"_s), u"13"_s);
  EXPECT_EQ(Entries(), QStringList{u"[x]АБВГ.305311.001 Блок питания сетевой"_s});
  EXPECT_EQ(Value(u"SELECT NAIM FROM REGISTRY"_s), u"Блок питания"_s);

  // Software (its list is empty in this build): with no entry picked there is no record to
  // change, and nothing is written.
  Click(u"Программные изделия и базы данных"_s);
  const QStringList entries = Entries();
  const qint64 names = Rows(u"SELECT COUNT(*) FROM NAIMS"_s);
  P(u"txtNaim"_s).setText(u"Программа управления\r\nверсия 2"_s);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false}));
  picker->cmdDB_Click(0);
  EXPECT_EQ(Entries(), entries);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM NAIMS"_s), names);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();

  // An emptied box writes nothing.
  Click(u"Прочие изделия_Электротехнические изделия"_s);
  Pick(1);
  const QString records = Value(u"SELECT group_concat(PRCH_ID || PRCH || IFNULL(SP, ''), ';') FROM PRCHS"_s);
  const QStringList sheet = Sheet();
  TypeInto(NameWidget(), u"x"_s);
  NameWidget().clear();
  EXPECT_TRUE(P(u"cmdDB"_s, 0).enabled());
  P(u"cmdDB"_s, 0).userClick();
  EXPECT_EQ(Messages(), QStringList{u"Запись не изменена"_s});
  EXPECT_EQ(Value(u"SELECT group_concat(PRCH_ID || PRCH || IFNULL(SP, ''), ';') FROM PRCHS"_s), records);
  EXPECT_EQ(Sheet(), sheet);
}

TEST_F(PickerRecordsWindow, TheBreaksOfACheckedDocumentRebuildItsRowsWithOneApprovalRow) {
  SpecificationA();
  Open();
  const int position = At(u"[x] ДН\tПрограмма и методика испытаний"_s);
  Pick(position);
  // The pick finds the document's "-УД" sheet and ticks the approval box.
  EXPECT_EQ(P(u"chkLU"_s).value(), 1);
  P(u"txtNaim"_s).setText(u"Программа и\r\nметодика испытаний"_s);
  picker->cmdDB_Click(0);
  EXPECT_EQ(Value(u"SELECT SP FROM MASKS WHERE SP IS NOT NULL"_s).isEmpty(), false);
  const int row = picker->vars().entries[position].itemData;
  EXPECT_EQ(picker::gArrTDoc()(7, row), u"Программа и\r\nметодика испытаний"_s);
  const QStringList sheet = Sheet();
  EXPECT_TRUE(sheet.contains(u"АБВГ.301261.001ДН|Программа и|"_s)) << sheet.join(u'\n').toStdString();
  EXPECT_TRUE(sheet.contains(u"|методика испытаний|"_s));
  int approvals = 0;
  for (const QString& row : sheet)
    if (row.startsWith(u"АБВГ.301261.001ДН-")) {
      ++approvals;
      EXPECT_TRUE(row.startsWith(u"АБВГ.301261.001ДН-УД|")) << row.toStdString();
    }
  EXPECT_EQ(approvals, 1);
}

}  // namespace

namespace {

TEST_F(PickerRecordsWindow, AddingANameWritesItIntoTheGroupAndPicksIt) {
  SpecificationA();
  Open();
  Click(u"Прочие изделия_Системы"_s);
  ASSERT_EQ(Entries(), (QStringList{u"[ ]Блок питания БП-24 220 В"_s, u"[ ]Стойка приборная"_s}));
  Pick(1);
  EXPECT_EQ(P(u"icGroupTo"_s).text(), u"Системы"_s);
  P(u"txtNaim"_s).setText(u"Шкаф\r\nприборный"_s);
  P(u"cmdDB"_s, 1).userClick();
  EXPECT_EQ(Value(u"SELECT PRCHGR || '/' || SP FROM PRCHS WHERE PRCH = 'Шкаф приборный'"_s), u"Системы/5"_s);
  // The window loaded again, on the same node, the new entry picked.
  EXPECT_EQ(picker->SelectedKey(), u"Прочие изделия_Системы"_s);
  EXPECT_EQ(Entries(), (QStringList{u"[ ]Блок питания БП-24 220 В"_s, u"[ ]Стойка приборная"_s,
                                    u"[ ]Шкаф приборный"_s}));
  EXPECT_EQ(PForm().CurrentRow(), 2);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true}));

  // A name the table holds: no second record, the record moves into the group.
  P(u"icGroupTo"_s).setText(u"Системы"_s);
  P(u"txtNaim"_s).setText(u"Реле РЭС-60"_s);
  picker->cmdDB_Click(1);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM PRCHS WHERE PRCH = 'Реле РЭС-60'"_s), 1);
  EXPECT_EQ(Value(u"SELECT PRCHGR FROM PRCHS WHERE PRCH = 'Реле РЭС-60'"_s), u"Системы"_s);

  // Under "Другие прочие изделия" the group stays empty.
  Click(u"Прочие изделия_Другие прочие изделия"_s);
  EXPECT_EQ(P(u"icGroupTo"_s).text(), u"Другие прочие изделия"_s);
  P(u"txtNaim"_s).setText(u"Кронштейн"_s);
  picker->cmdDB_Click(1);
  EXPECT_EQ(Value(u"SELECT IFNULL(PRCHGR, '(null)') FROM PRCHS WHERE PRCH = 'Кронштейн'"_s), QString());
  EXPECT_TRUE(Entries().contains(u"[ ]Кронштейн"_s));

  // A blank name adds nothing.
  const qint64 count = Rows(u"SELECT COUNT(*) FROM PRCHS"_s);
  P(u"txtNaim"_s).setText(u"  \r\n "_s);
  picker->cmdDB_Click(1);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM PRCHS"_s), count);
  EXPECT_EQ(Messages(), QStringList{u"Запись не добавлена"_s});
}

TEST_F(PickerRecordsWindow, DeletingRemovesTheRecordAndPicksTheNextEntry) {
  Sql({u"INSERT INTO MATES (MATE, SP, MATEGR) VALUES ('Лента изоляционная ПВХ', '6', 'Бумага, текстиль')"_s,
       u"INSERT INTO MATES (MATE, MATEGR) VALUES ('Ткань', 'Бумага, текстиль')"_s});
  SpecificationA();
  Open();
  Click(u"Материалы_Бумага, текстиль"_s);
  ASSERT_EQ(Entries(), (QStringList{u"[ ]Лента изоляционная ПВХ"_s, u"[ ]Лента ЛЭС"_s, u"[ ]Ткань"_s}));
  // A name with a line break: its one-line record goes.
  Pick(0);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Лента\r\nизоляционная ПВХ"_s);
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true}));
  P(u"cmdDB"_s, 2).userClick();
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM MATES WHERE MATE LIKE 'Лента изоляционная%'"_s), 0);
  EXPECT_EQ(Entries(), (QStringList{u"[ ]Лента ЛЭС"_s, u"[ ]Ткань"_s}));
  EXPECT_EQ(PForm().CurrentRow(), 0);
  // The last entry: the new last one is picked.
  Pick(1);
  picker->cmdDB_Click(2);
  EXPECT_EQ(Entries(), QStringList{u"[ ]Лента ЛЭС"_s});
  EXPECT_EQ(PForm().CurrentRow(), 0);
  // The only entry: the list is empty.
  Pick(0);
  picker->cmdDB_Click(2);
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM MATES WHERE MATEGR = 'Бумага, текстиль'"_s), 0);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

}  // namespace

namespace {

TEST_F(PickerRecordsWindow, ADocumentTypesNameTakesOnlyMovesOfItsBreaks) {
  SpecificationA();
  Open();
  Pick(At(u"[x] ДН\tПрограмма и методика испытаний"_s));
  QPlainTextEdit& box = NameWidget();
  ASSERT_EQ(box.toPlainText(), u"Программа и методика испытаний"_s);
  const auto key = [&](int caret, Qt::Key k, const QString& text = QString()) {
    box.setFocus();
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(caret);
    box.setTextCursor(cursor);
    QTest::keyClick(&box, k, Qt::NoModifier);
    if (!text.isEmpty()) QTest::keyClicks(&box, text);
  };
  const auto masks = [&] { return Rows(u"SELECT COUNT(*) FROM MASKS WHERE SP IS NOT NULL"_s); };
  // Enter between two words: the line splits there and its mask is written at once.
  key(10, Qt::Key_Return);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Программа\r\nи методика испытаний"_s);
  EXPECT_EQ(box.textCursor().position(), 10);
  EXPECT_EQ(masks(), 1);
  // Enter inside a word: undone, the caret where it was; the type's stored name comes back.
  key(4, Qt::Key_Return);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Программа и методика испытаний"_s);
  EXPECT_EQ(box.textCursor().position(), 4);
  EXPECT_EQ(masks(), 1);
  // Enter, then Backspace at the start of the new line: joined again with a blank.
  key(20, Qt::Key_Return);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Программа и методика\r\nиспытаний"_s);
  key(21, Qt::Key_Backspace);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Программа и методика испытаний"_s);
  EXPECT_EQ(box.textCursor().position(), 21);
  // A typed letter is undone; the caret stays after it.
  key(3, Qt::Key_Right, u"x"_s);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Программа и методика испытаний"_s);
  EXPECT_EQ(box.textCursor().position(), 5);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

TEST_F(PickerRecordsWindow, TheNoteOfACheckedDocumentBecomesOneLineWithItsMask) {
  frame::settings.VariantSpec = u"0"_s;
  SpecificationA();
  Open();
  const auto leave = [&](const QString& text) {
    P(u"txtPrim"_s).setText(text);
    P(u"txtPrim"_s).raise(windows::Event::LostFocus);
  };
  // Unchecked: nothing happens.
  Sql(
      {u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC) VALUES ('Ведомость покупных изделий', 'ВП', 'A4', '3,0')"_s});
  picker->Form_Load();
  const int unchecked = static_cast<int>(Entries().indexOf(u"[ ] ВП\tВедомость покупных изделий"_s));
  ASSERT_GE(unchecked, 0) << Entries().join(u'|').toStdString();
  Pick(unchecked);
  leave(u"Первая\r\nвторая\r\nтретья"_s);
  EXPECT_EQ(P(u"txtPrim"_s).text(), u"Первая\r\nвторая\r\nтретья"_s);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM MASKS"_s), 0);

  // Checked "СБ": one line, the documents list's note, the mask under variant A.
  Pick(0);
  leave(u"Первая\r\n вторая \r\nтретья"_s);
  EXPECT_EQ(P(u"txtPrim"_s).text(), u"Первая вторая третья"_s);
  EXPECT_EQ(picker->lists().arrDoku(9, 0), u"Первая вторая третья"_s);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM MASKS WHERE SP_PRMA IS NOT NULL"_s), 1);
  // The breaks as typed: at the 7th and the 15th character of the one-line text.
  EXPECT_EQ(Value(u"SELECT SP_PRMA FROM MASKS"_s), u"7,15"_s);
  EXPECT_EQ(Rows(u"SELECT COUNT(*) FROM MASKS WHERE SP_PRMB IS NOT NULL OR SP IS NOT NULL"_s), 0);
}

}  // namespace

namespace {

TEST_F(PickerRecordsWindow, MovesBetweenGroupsAndTables) {
  Sql({u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Реле РЭС-10', 'Электротехнические изделия')"_s});
  SpecificationA();
  Open();
  const auto group = [&](const QString& table, const QString& name) {
    const QString field = table == u"PRCHS" ? u"PRCH"_s : u"MATE"_s;
    return Value(u"SELECT COUNT(*) || '/' || IFNULL(MAX("_s + field + u"GR), '') FROM "_s + table +
                 u" WHERE "_s + field + u" = '"_s + name + u"'"_s);
  };
  const auto choose = [&](const QString& item) {
    const int index = static_cast<int>(P(u"icGroupTo"_s).items().indexOf(item));
    ASSERT_GE(index, 0) << item.toStdString();
    auto* combo = PForm().findChild<QComboBox*>(u"icGroupTo"_s);
    emit combo->activated(index);
  };

  // Only the checked entries shown: the entry moves its own record.
  Click(u"Прочие изделия_Электротехнические изделия"_s);
  ASSERT_EQ(Entries(), (QStringList{u"[ ]Реле РЭС-10"_s, u"[x]Реле РЭС-49"_s, u"[ ]Реле РЭС-60"_s}));
  picker->vars().entries = {picker->vars().entries[1]};
  picker->ShowEntries();
  Pick(0);
  choose(u"Системы"_s);
  EXPECT_EQ(group(u"PRCHS"_s, u"Реле РЭС-49"_s), u"1/Системы"_s);
  EXPECT_EQ(group(u"PRCHS"_s, u"Реле РЭС-10"_s), u"1/Электротехнические изделия"_s);
  // It was the only entry: the list is empty and the combo shows the node's text.
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(P(u"icGroupTo"_s).text(), u"Электротехнические изделия"_s);
  EXPECT_EQ(P(u"txtRepeat"_s).text(), u"Системы"_s);
  EXPECT_EQ(P(u"cmdRepeat"_s).toolTip(), u"Повторить \"Системы\""_s);

  // "Повторить группу": the next picked entry goes to the same group.
  Click(u"Прочие изделия_Электротехнические изделия"_s);
  Pick(0);
  P(u"cmdRepeat"_s).userClick();
  EXPECT_EQ(group(u"PRCHS"_s, u"Реле РЭС-10"_s), u"1/Системы"_s);
  EXPECT_EQ(Entries(), QStringList{u"[ ]Реле РЭС-60"_s});
  EXPECT_EQ(PForm().CurrentRow(), 0);
  // An entry already in that group: nothing.
  Click(u"Прочие изделия_Системы"_s);
  ASSERT_EQ(Entries().size(), 4);
  Pick(1);
  const QString records = Value(u"SELECT group_concat(PRCH || IFNULL(PRCHGR, ''), ';') FROM PRCHS"_s);
  picker->cmdRepeat_Click();
  EXPECT_EQ(Value(u"SELECT group_concat(PRCH || IFNULL(PRCHGR, ''), ';') FROM PRCHS"_s), records);
  EXPECT_EQ(Entries().size(), 4);

  // A middle entry: the next one is picked and every entry keeps naming its own record.
  Pick(1);
  ASSERT_EQ(Entries().value(1), u"[ ]Реле РЭС-10"_s);
  choose(u"Электротехнические изделия"_s);
  EXPECT_EQ(group(u"PRCHS"_s, u"Реле РЭС-10"_s), u"1/Электротехнические изделия"_s);
  EXPECT_EQ(Entries(),
            (QStringList{u"[ ]Блок питания БП-24 220 В"_s, u"[x]Реле РЭС-49"_s, u"[ ]Стойка приборная"_s}));
  EXPECT_EQ(PForm().CurrentRow(), 1);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Реле РЭС-49"_s);
  // An item into a group of materials, the last of several: the new last entry is picked.
  Pick(2);
  ASSERT_EQ(Entries().value(2), u"[ ]Стойка приборная"_s);
  choose(u"Металлы черные"_s);
  EXPECT_EQ(group(u"PRCHS"_s, u"Стойка приборная"_s), u"0/"_s);
  EXPECT_EQ(group(u"MATES"_s, u"Стойка приборная"_s), u"1/Металлы черные"_s);
  EXPECT_EQ(Entries().size(), 2);
  EXPECT_EQ(PForm().CurrentRow(), 1);

  // A material into "Стандартные изделия": from MATES to PRCHS.
  Click(u"Материалы_Другие материалы"_s);
  ASSERT_EQ(Entries(), QStringList{u"[ ]Припой ПОС 61"_s});
  Pick(0);
  choose(u"Стандартные изделия"_s);
  EXPECT_EQ(group(u"MATES"_s, u"Припой ПОС 61"_s), u"0/"_s);
  EXPECT_EQ(group(u"PRCHS"_s, u"Припой ПОС 61"_s), u"1/"_s);
  EXPECT_EQ(P(u"icGroupTo"_s).text(), u"Другие материалы"_s);

  // "Другие материалы" empties the group; a material into "Системы" becomes an item of that group.
  Click(u"Материалы_Металлы черные"_s);
  ASSERT_EQ(Entries(), (QStringList{u"[ ]Сталь 10"_s, u"[ ]Стойка приборная"_s}));
  Pick(0);
  choose(u"Другие материалы"_s);
  EXPECT_EQ(group(u"MATES"_s, u"Сталь 10"_s), u"1/"_s);
  EXPECT_EQ(Entries(), QStringList{u"[ ]Стойка приборная"_s});
  Pick(0);
  choose(u"Системы"_s);
  EXPECT_EQ(group(u"MATES"_s, u"Стойка приборная"_s), u"0/"_s);
  EXPECT_EQ(group(u"PRCHS"_s, u"Стойка приборная"_s), u"1/Системы"_s);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

TEST_F(PickerRecordsWindow, PictureOfTheGroupComboDroppedOpen) {
  SpecificationA();
  Open();
  Click(u"Материалы"_s);
  auto* combo = PForm().findChild<QComboBox*>(u"icGroupTo"_s);
  ASSERT_TRUE(combo);
  EXPECT_EQ(combo->count(), 29);
  combo->showPopup();
  QTRY_VERIFY(!PForm().findChild<QTimer*>(u"tmrDropDown"_s)->isActive());
  const QString folder = testsupport::binDir() + u"/../screenshots"_s;
  QDir().mkpath(folder);
  EXPECT_TRUE(combo->view()->window()->grab().save(folder + u"/picker-group-combo-open.png"_s));
  combo->hidePopup();
}

}  // namespace
