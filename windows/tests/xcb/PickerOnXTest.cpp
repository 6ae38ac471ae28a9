// The database picker on a real X server with a window manager, driven through its window as a
// person drives it: mouse clicks on the tree, the list, the boxes and buttons, keys typed into the
// window. An emptied list leaves no catalogue button armed, and the arrow keys in the tree switch
// the node.

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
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
  void OpenActive() {
    frame::gActiveSheet = SpecificationA();
    ASSERT_EQ(OpenAsDb(), frame::kExitOk);
    PForm().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&PForm()));
  }
  QWindow* Window() const { return PForm().windowHandle(); }
  // A click of the left button at a point of a widget of the window, through the window.
  void ClickAt(QWidget* widget, QPoint at) {
    ASSERT_TRUE(widget);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, widget->mapTo(&PForm(), at));
    QTest::qWait(50);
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
    QListWidget& list = PForm().list();
    const QRect rect = list.visualItemRect(list.item(row));
    ClickAt(list.viewport(), QPoint(rect.right() - 20, rect.center().y()));
  }
  void Type(const QString& text) {
    for (const QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, Window(), static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                          Qt::NoModifier);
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

}  // namespace
