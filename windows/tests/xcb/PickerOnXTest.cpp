// The database picker on a real X server with a window manager, driven through its window as a
// person drives it: mouse clicks on the tree, the list, the boxes and buttons, keys typed into the
// window. An emptied list leaves no catalogue button armed, the arrow keys in the tree switch the
// node, and the quantity typed after a click on an entry's check box goes to that entry.

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QWindow>

#include <functional>

#include "windows/tests/PickerFixture.h"
#include "windows/tests/xcb/OnX.h"

namespace {

using namespace Qt::StringLiterals;

class PickerOnX : public OnX<pickertest::PickerWindow> {
 protected:
  void SetUp() override {
    OnX::SetUp();
    frame::gIsAdmin = true;
  }
  void TearDown() override {
    frame::gIsAdmin = false;
    OnX::TearDown();
  }
  void OpenActive() { OpenActiveOn(SpecificationA()); }
  void OpenActiveOn(const xl::Worksheet& ws) {
    frame::gActiveSheet = ws;
    ASSERT_EQ(OpenAsDb(), frame::kExitOk);
    PForm().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&PForm()));
  }
  QWindow* Window() const { return PForm().windowHandle(); }
  // A click of the left button at a point of a widget of the window, through the window (handed
  // to it at once), and what it posted handled.
  void ClickAt(QWidget* widget, QPoint at) {
    ASSERT_TRUE(widget);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, widget->mapTo(&PForm(), at));
    QTest::qWait(0);
  }
  void ClickOn(const QString& name, int index = -1) {
    QWidget* widget = PForm().binder().widget(P(name, index));
    ASSERT_TRUE(widget) << name.toStdString();
    ClickAt(widget, widget->rect().center());
  }
  void ClickNode(const QString& text) {
    QTreeWidget& tree = PForm().tree();
    const QList<QTreeWidgetItem*> items = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    tree.scrollToItem(items.first());
    ClickAt(tree.viewport(), tree.visualItemRect(items.first()).center());
  }
  void ClickEntry(int row) {
    QListView& list = PForm().list();
    const QRect rect = list.visualRect(PForm().EntryIndex(row));
    ClickAt(list.viewport(), QPoint(rect.right() - 20, rect.center().y()));
  }
  // A click of the left button on an entry's check box, through the X server.
  void ClickBox(int row) {
    QListView& list = PForm().list();
    const QModelIndex item = PForm().EntryIndex(row);
    ASSERT_TRUE(item.isValid());
    list.scrollTo(item);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item.data().toString();
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    const QPoint at = list.viewport()->mapToGlobal(box.center());
    ASSERT_TRUE(XInput(
        {u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"1"_s},
        {.presses = 1, .releases = 1}));
  }
  // The rows of a worksheet up to the last that shows something, as its columns from format to
  // note show them.
  static QStringList SheetRows(const xl::Worksheet& ws) {
    QStringList rows;
    const xl::Range used = ws.usedRange();
    for (qint32 r = 1; r < used.row() + used.rowsCount(); ++r) {
      QStringList cells;
      for (qint32 c = 1; c <= 7; ++c) cells << ws.cells(r, c).text().value_or(u"<mixed>"_s);
      rows << cells.join(u'|');
    }
    while (!rows.isEmpty() && rows.last() == u"||||||"_s) rows.removeLast();
    return rows;
  }
  // Keys typed into the window (handed to it at once), and what they posted handled.
  void Type(const QString& text) {
    for (const QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, Window(), static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                          Qt::NoModifier);
    QTest::qWait(0);
  }
  std::vector<bool> Buttons() const {
    return {P(u"cmdDB"_s, 0).enabled(), P(u"cmdDB"_s, 1).enabled(), P(u"cmdDB"_s, 2).enabled()};
  }
  QString Records() const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    return c.scalar(u"SELECT COUNT(*) || ':' || group_concat(PRCH, ';') FROM PRCHS"_s).toString() + u'|' +
           c.scalar(u"SELECT COUNT(*) || ':' || group_concat(MATE, ';') FROM MATES"_s).toString();
  }
};

// "Отмеч." with nothing checked, "Избр." with no favourite and a search with no hit, each after a
// deletable entry was picked, and then a click on every catalogue button: nothing is armed and
// neither catalogue loses or changes a record.
TEST_F(PickerOnX, AnEmptiedListLeavesEveryCatalogueButtonDisabled) {
  OpenActive();
  const QString before = Records();
  const struct {
    const char* how;
    QString node;
    std::function<void()> empty, undo;
  } cases[] = {
      {"checked only", u"Системы"_s, [&] { ClickOn(u"chkOnlySel"_s); }, [&] { ClickOn(u"chkOnlySel"_s); }},
      {"favourites", u"Бумага, текстиль"_s, [&] { ClickOn(u"chkFavour"_s); },
       [&] { ClickOn(u"chkFavour"_s); }},
      {"search", u"Электротехнические изделия"_s,
       [&] {
         ClickOn(u"txtFind"_s);
         Type(u"нет такого"_s);
         QTest::keyClick(Window(), Qt::Key_Return);
       },
       [&] { ClickOn(u"cmdFindClear"_s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ClickNode(c.node);
    ASSERT_FALSE(picker->vars().entries.isEmpty());
    ClickEntry(0);
    ASSERT_EQ(Buttons(), (std::vector<bool>{false, false, true}));
    c.empty();
    ASSERT_TRUE(picker->vars().entries.isEmpty());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
    for (int i = 0; i <= 2; ++i) ClickOn(u"cmdDB"_s, i);
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Records(), before);
    c.undo();
  }
}

// Down twice from a clicked node: the caption, the list and the name box are the highlighted
// node's.
TEST_F(PickerOnX, TheArrowKeysInTheTreeSwitchTheNode) {
  OpenActive();
  ClickNode(u"Комплексы"_s);
  QTest::keyClick(Window(), Qt::Key_Down);
  QTest::keyClick(Window(), Qt::Key_Down);
  EXPECT_EQ(picker->SelectedKey(), u"Детали"_s);
  EXPECT_EQ(P(u"frmDB"_s).text(), u"Детали"_s);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"АБВГ.741234.005 Вал"_s);
  EXPECT_EQ(P(u"txtBase"_s).text(), u"АБВГ.741234.005"_s);
}

// A third standard item in the catalogue. A click on the box of "Винт" (not the current entry),
// 6 typed into "Кол.", a click on the box of "Гайка", 12 typed: each ticked entry became the
// current one with an empty quantity, "Винт" holds 6 and "Гайка" 12, and the bolt the worksheet
// held keeps its 4; no other row changed.
TEST_F(PickerOnX, AClickOnAnEntrysBoxMakesItTheEntryTheQuantityGoesTo) {
  {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    c.execute(u"INSERT INTO PRCHS (PRCH) VALUES ('Винт М4-6gx10 ГОСТ 17473-80')"_s);
  }
  // Formats in Cyrillic letters, as the worksheet's own check writes them.
  OpenActiveOn(SpecificationA({{"", "", "Документация", "", true},
                               {"", "", "", "", false},
                               {"А4", "АБВГ.301261.001СБ", "Сборочный чертеж", "", false},
                               {"", "", "", "", false},
                               {"", "", "Стандартные изделия", "", true},
                               {"", "", "", "", false},
                               {"", "", "Болт  М6-6gx20", "4", false},
                               {"", "", "ГОСТ 7798-70", "", false}}));
  const xl::Worksheet ws = *frame::gActiveSheet;
  QStringList expected = SheetRows(ws);
  const qsizetype items = expected.indexOf(u"||||Стандартные изделия||"_s);
  ASSERT_GT(items, 0) << expected.join(u'\n').toStdString();
  // Each item goes in at the second row below the heading, with an empty row after it.
  for (const QString& row : {u"||||Винт М4-6gx10 ГОСТ 17473-80|6|"_s, u"||||Гайка М6 ГОСТ 5915-70|12|"_s}) {
    expected.insert(items + 2, u"||||||"_s);
    expected.insert(items + 2, row);
  }
  ClickNode(u"Стандартные изделия"_s);
  const auto position = [&](const QString& start) {
    for (int i = 0; i < picker->vars().entries.size(); ++i)
      if (picker->vars().entries[i].text.startsWith(start)) return i;
    return -1;
  };
  const struct {
    QString entry;
    QString quantity;
  } picks[] = {{u"Винт"_s, u"6"_s}, {u"Гайка"_s, u"12"_s}};
  ASSERT_NE(picker->ListIndex(), position(u"Винт"_s));
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.entry.toStdString());
    const int row = position(pick.entry);
    ASSERT_GE(row, 0);
    ClickBox(row);
    ASSERT_TRUE(picker->vars().entries[row].checked);
    EXPECT_EQ(picker->ListIndex(), row);
    EXPECT_EQ(P(u"cboQty"_s).text(), QString());
    ClickOn(u"cboQty"_s);
    Type(pick.quantity);
    EXPECT_EQ(P(u"cboQty"_s).text(), pick.quantity);
  }
  const QStringList after = SheetRows(ws);
  EXPECT_EQ(after, expected) << after.join(u'\n').toStdString();
}

}  // namespace
