// The title-block window on a real X server with a window manager, driven as a person drives it:
// clicks and keys come from the X server (xdotool, with an English and a Russian keyboard layout),
// so the dropped list, which grabs the keyboard and the mouse, gets them as a user's. The floating
// list takes typed names and clicked items, Escape in it stays in it, a field that handed the focus
// on shows no caret, a click into another field moves the focus there, a click on a button closes
// the list and presses the button, Tab walks the fields in the order they are read, every control
// it reaches shows that it has the focus, and the Document menu's submenu of position numbers
// opens.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>

#include "frame/vb/Color.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenCatchUp.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/tests/xcb/OnX.h"
#include "windows/title/FieldMarking.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

class TitleWindowOnX : public OnX<TitleInputFixture> {
 protected:
  void SetUp() override {
    OnX::SetUp();
    if (IsSkipped()) return;
    // Keys of both scripts on the keyboard, as on a Russian desk: every typed letter is a key.
    ASSERT_TRUE(XTool(u"setxkbmap"_s, {u"-layout"_s, u"us,ru"_s})) << "setxkbmap";
  }
  // The window on the sample specification, its list row full, active on the screen.
  void ShowActive() {
    ShowSpecification(false, false);
    Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }
  QComboBox* List() const { return W<QComboBox>(u"cboFloat"_s); }
  bool Dropped() const { return List()->view()->isVisible(); }

  // A click of the left button at a point of a widget (its middle by default), through the X
  // server.
  void Click(QWidget* widget, std::optional<QPoint> point = std::nullopt) {
    const QPoint at = widget->mapToGlobal(point.value_or(widget->rect().center()));
    ASSERT_TRUE(XInput(
        {u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"1"_s},
        {.presses = 1, .releases = 1}));
  }
  // The left button pressed or released where the pointer is moved to first (global).
  void Button(const QPoint& at, bool down) {
    const XButtons input = down ? XButtons{.presses = 1} : XButtons{.releases = 1};
    ASSERT_TRUE(XInput({u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y()),
                        down ? u"mousedown"_s : u"mouseup"_s, u"1"_s},
                       input));
  }
  void ClickInto(const QString& name) {
    auto* widget = W<QWidget>(name);
    ASSERT_TRUE(widget) << name.toStdString();
    Click(widget);
  }
  // A text typed on the keyboard into whatever has the keyboard, through the X server.
  void Type(const QString& text) { ASSERT_TRUE(XInput({u"type"_s, u"--delay"_s, u"20"_s, text})); }
  // A key by its X name ("Return", "Escape", "F4"), with its modifiers ("shift+Tab").
  void Key(const QString& name) { ASSERT_TRUE(XInput({u"key"_s, name})); }

  // The keyboard's groups, the first one active: "us,ru" or "ru,us".
  static void Layouts(const QString& groups) {
    ASSERT_TRUE(XTool(u"setxkbmap"_s, {u"-layout"_s, groups})) << "setxkbmap";
    XSettle();  // the program has read the new keyboard map
  }
  // The control that holds the focus; the field under the floating list while the list holds it.
  QString Focused() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return QString();
    if (focus == List()) {
      for (const auto& c : title->controls()->all())
        if (c->kind() == windows::Kind::TextBox && c->left() == C(u"cboFloat"_s).left() &&
            c->top() == C(u"cboFloat"_s).top())
          return c->objectName();
    }
    return focus->objectName();
  }
  // Tab (or Shift+Tab) pressed; the control it reached.
  QString TabOn(bool forward = true) {
    Key(forward ? u"Tab"_s : u"shift+Tab"_s);
    return Focused();
  }
  // Some of the focused widget shows in the window (no frame cuts it off).
  static bool FocusInView() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    const QRect area(focus->mapTo(focus->window(), QPoint(0, 0)), focus->size());
    QRect shown = area;
    for (QWidget* w = focus->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
      shown = shown.intersected(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
    return !shown.isEmpty();
  }
};

// A click into each field with a floating list, a name typed, Enter: the field holds the typed
// text. On the sample database (its staff are the employees) and on a fresh one with nobody; with
// "OnlyEmloyees" on, a name of no employee is blue and bold with its tool tip, and nothing is said.
TEST_F(TitleWindowOnX, AClickIntoAFieldTypingAndEnterPutTheTypedTextIn) {
  const struct {
    const char* field;
    QString typed;
  } fields[] = {{"txtProj", u"БП-25"_s},  {"txtDesi", u"Орлов"_s}, {"txtChec", u"Зуев"_s},
                {"txtNcon", u"Белова"_s}, {"txtAppr", u"Титов"_s}, {"txtLite", u"А"_s}};
  const QStringList signatures{u"txtDesi"_s, u"txtChec"_s, u"txtNcon"_s, u"txtAppr"_s};
  for (const bool employees : {true, false}) {
    for (const bool only : {false, true}) {
      SCOPED_TRACE(std::string(employees ? "employees" : "nobody") + (only ? ", only employees" : ""));
      Store(u"OnlyEmloyees"_s, only ? u"1"_s : u"0"_s);
      ReadSettings();
      UseDatabase(employees ? database::DatabaseContent::Sample : database::DatabaseContent::Blank);
      ShowActive();
      ASSERT_EQ(C(u"chkProj"_s).value(), 1);
      for (const auto& f : fields) {
        const QString field = QString::fromUtf8(f.field);
        SCOPED_TRACE(f.field);
        ClickInto(field);
        ASSERT_TRUE(C(u"cboFloat"_s).visible());
        EXPECT_TRUE(Dropped());
        Type(f.typed);
        EXPECT_EQ(C(u"cboFloat"_s).text(), f.typed);
        Key(u"Return"_s);
        EXPECT_FALSE(C(u"cboFloat"_s).visible());
        EXPECT_EQ(C(field).text(), f.typed);
        if (signatures.contains(field)) {
          const bool marked = only && employees;
          EXPECT_EQ(C(field).bold(), marked);
          EXPECT_EQ(C(field).foreColor(), marked ? Commun::kDiffersColor : vb::kWindowText);
          EXPECT_EQ(C(field).toolTip(), marked ? u"Нет в списке сотрудников"_s : QString());
        }
      }
      EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
      EXPECT_TRUE(Form().isVisible());
      title->Unload();
    }
  }
}

// Escape in the dropped list over "Разраб." with a name typed: the list closes, the field keeps
// its text, and the window stays open with its pending edits (never the window's cancel).
TEST_F(TitleWindowOnX, EscapeInTheListLeavesTheFieldAndTheWindowWithItsEdits) {
  UseDatabase();
  ShowActive();
  ClickInto(u"txtChec"_s);
  Type(u"Зуев"_s);
  Key(u"Return"_s);
  ASSERT_EQ(C(u"txtChec"_s).text(), u"Зуев"_s);
  ASSERT_EQ(C(u"txtChec"_s).backColor(), Commun::kChangedFieldColor);

  const QString before = C(u"txtDesi"_s).text();
  ClickInto(u"txtDesi"_s);
  ASSERT_TRUE(Dropped());
  Type(u"Орлов"_s);
  Key(u"Escape"_s);
  EXPECT_FALSE(Dropped());
  EXPECT_FALSE(C(u"cboFloat"_s).visible());
  EXPECT_EQ(C(u"txtDesi"_s).text(), before);
  EXPECT_TRUE(title->IsLoaded());
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(C(u"txtChec"_s).text(), u"Зуев"_s);
  EXPECT_EQ(C(u"cmdInput"_s).backColor(), Commun::kInputChangedColor);

  // Escape on the window itself (no list open) is its cancel: it closes.
  Key(u"Escape"_s);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !title->IsLoaded(); }));
}

// A box of the window pressed, the pointer dragged to an entry of its list and released there:
// the entry is chosen, as the toolkit does it. (Only the release of the click that dropped a list
// and lands beside it, as a click into a field does, is no click on the list.)
TEST_F(TitleWindowOnX, ABoxPressedDraggedToAnEntryAndReleasedChoosesIt) {
  MakeDatabase();
  ShowActive();
  if (C(u"chkSupp"_s).value() != 1) ClickInto(u"chkSupp"_s);
  auto* box = W<QComboBox>(u"cboSupp"_s);
  ASSERT_TRUE(box->isVisible() && box->isEnabled());
  const int entry = box->findText(u"Завод"_s);
  ASSERT_GE(entry, 0);
  box->setCurrentIndex(-1);
  // On the arrow: the box's own press drops its list.
  Button(box->mapToGlobal(QPoint(box->width() - 6, box->height() / 2)), true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
  QAbstractItemView* list = box->view();
  const QRect item = list->visualRect(box->model()->index(entry, 0));
  Button(list->viewport()->mapToGlobal(item.center()), false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }));
  EXPECT_EQ(box->currentText(), u"Завод"_s);
  EXPECT_EQ(C(u"cboSupp"_s).text(), u"Завод"_s);
}

// F4 in the dropped list only closes it (never the window's "Границы листов", whose key it is);
// Enter then puts the typed text in. A field whose focus opened the list over it handed the focus
// on: it shows no caret afterwards (its picture stays the same over the caret's blink).
TEST_F(TitleWindowOnX, F4ClosesTheListOnlyAndTheFieldThatHandedTheFocusOnShowsNoCaret) {
  UseDatabase();
  ShowActive();
  const QSignalSpy pageBorders(W<QAction>(u"mnuDocuSplit"_s), &QAction::triggered);
  ClickInto(u"txtDesi"_s);
  Type(u"Зуев"_s);
  Key(u"F4"_s);
  EXPECT_FALSE(Dropped());
  EXPECT_TRUE(C(u"cboFloat"_s).visible());
  EXPECT_EQ(pageBorders.count(), 0);
  Key(u"Return"_s);
  EXPECT_EQ(pageBorders.count(), 0);
  ASSERT_EQ(C(u"txtDesi"_s).text(), u"Зуев"_s);
  QWidget* field = W<QWidget>(u"txtDesi"_s);
  EXPECT_FALSE(field->hasFocus());
  const int blink = qMax(QApplication::cursorFlashTime() / 2, 100);
  QList<QImage> pictures;
  for (int i = 0; i < 4; ++i) {
    pictures << field->grab().toImage();
    QTest::qWait(blink / 2 + 30);
  }
  for (const QImage& picture : pictures) EXPECT_EQ(picture, pictures.first());

  // With no list open, F4 is the window's key.
  Key(u"F4"_s);
  EXPECT_EQ(pageBorders.count(), 1);
}

// A name typed into the dropped list of "Н. контр.", then a click into its date: the list closes
// with the name in its field and the focus in the date, so the date typed next lands there; a
// click from one list into another name field opens that field's list. In either keyboard group;
// the input writes the names and the date into the document's list row.
TEST_F(TitleWindowOnX, AClickIntoAnotherFieldClosesTheListAndTheKeysLandThere) {
  UseDatabase();
  for (const QString& groups : {u"us,ru"_s, u"ru,us"_s}) {
    SCOPED_TRACE(groups.toStdString());
    Layouts(groups);
    ShowActive();
    ClickInto(u"txtNcon"_s);
    ASSERT_TRUE(Dropped());
    Type(u"Сидорова"_s);
    ClickInto(u"txtNcod"_s);
    EXPECT_FALSE(C(u"cboFloat"_s).visible());
    EXPECT_EQ(C(u"txtNcon"_s).text(), u"Сидорова"_s);
    EXPECT_EQ(Focused(), u"txtNcod"_s);
    Key(u"End"_s);
    Key(u"shift+Home"_s);
    Type(u"10.12.26"_s);
    EXPECT_EQ(C(u"txtNcod"_s).text(), u"10.12.26"_s);
    EXPECT_EQ(C(u"txtNcon"_s).text(), u"Сидорова"_s);

    ClickInto(u"txtChec"_s);
    ASSERT_TRUE(Dropped());
    Type(u"Зуев"_s);
    ClickInto(u"txtAppr"_s);
    EXPECT_EQ(C(u"txtChec"_s).text(), u"Зуев"_s);
    ASSERT_TRUE(Dropped());
    EXPECT_EQ(Focused(), u"txtAppr"_s);
    Type(u"Кузнецова"_s);
    Key(u"Return"_s);
    EXPECT_EQ(C(u"txtAppr"_s).text(), u"Кузнецова"_s);

    ClickInto(u"cmdInput"_s);
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    EXPECT_EQ(ListText(u"Нконтр"_s), u"Сидорова"_s);
    EXPECT_EQ(ListText(u"ДатаН"_s), u"10.12.26"_s);
    EXPECT_EQ(ListText(u"Пров"_s), u"Зуев"_s);
    EXPECT_EQ(ListText(u"Утв"_s), u"Кузнецова"_s);
    title->Unload();
  }
}

// Tab from a name goes to its date, then to the next row's name; Shift+Tab back. Round the whole
// window from the designation, Tab stops at every field the user sees, in the order the window is
// read, and never at one folded away; unfolded, the extra fields follow the product lists.
TEST_F(TitleWindowOnX, TabWalksTheFieldsInTheOrderTheyAreRead) {
  UseDatabase();
  for (const QString& groups : {u"us,ru"_s, u"ru,us"_s}) {
    SCOPED_TRACE(groups.toStdString());
    Layouts(groups);
    ShowActive();
    ClickInto(u"txtDesi"_s);
    Type(u"Орлов"_s);
    EXPECT_EQ(TabOn(), u"txtDesd"_s);
    EXPECT_EQ(C(u"txtDesi"_s).text(), u"Орлов"_s);
    Type(u"11.12.26"_s);
    EXPECT_EQ(C(u"txtDesd"_s).text(), u"11.12.26"_s);
    EXPECT_EQ(TabOn(), u"txtChec"_s);
    EXPECT_TRUE(Dropped());
    EXPECT_EQ(TabOn(false), u"txtDesd"_s);
    EXPECT_EQ(TabOn(false), u"txtDesi"_s);
    EXPECT_EQ(C(u"txtDesi"_s).text(), u"Орлов"_s);
    EXPECT_EQ(C(u"txtDesd"_s).text(), u"11.12.26"_s);
    title->Unload();
  }

  ShowActive();
  ClickInto(u"txtOboz"_s);
  ASSERT_EQ(Focused(), u"txtOboz"_s);
  const QStringList read{
      u"txtDesi"_s,  u"txtDesd"_s,   u"txtChec"_s,  u"txtChed"_s,      u"txtAddb"_s, u"txtAddf"_s,
      u"txtAddd"_s,  u"txtNcon"_s,   u"txtNcod"_s,  u"txtAppr"_s,      u"txtAppd"_s, u"txtNaim"_s,
      u"txtLite"_s,  u"txtPage"_s,   u"txtPags"_s,  u"txtFirm"_s,      u"chkSupp"_s, u"chkTech"_s,
      u"cmdMore"_s,  u"chkTitPage"_s, u"chkSaveFile"_s, u"cmdInput"_s, u"cmdInputAndPDF"_s,
      u"cmdExit"_s,  u"chkLU"_s,     u"txtObozLU"_s, u"txtProj"_s,     u"chkProj"_s, u"txtPerv"_s,
      u"txtIzme"_s,  u"txtIzml"_s,   u"txtNdoc"_s,  u"txtIzmd"_s,      u"txtOboz"_s};
  QStringList walked;
  for (qsizetype i = 0; i < read.size(); ++i) {
    walked << TabOn();
    EXPECT_TRUE(FocusInView()) << walked.last().toStdString();
  }
  EXPECT_EQ(walked, read);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();

  // The extra fields shown: they come after the product lists.
  ClickInto(u"cmdMore"_s);
  ClickInto(u"chkTech"_s);
  ClickInto(u"chkTech"_s);
  ASSERT_EQ(Focused(), u"chkTech"_s);
  EXPECT_EQ(TabOn(), u"txtAtop"_s);
  EXPECT_TRUE(FocusInView());
}

// Round the window by Tab from the designation, every control shows that it has the focus: a text
// field its blinking caret (also a locked one, and the floating list a field opens), a box or a
// button its focus frame. A list closed by Enter leaves the focus on the input button, which shows
// its frame also when no key has moved the focus before. In either keyboard group.
TEST_F(TitleWindowOnX, EveryControlTabReachesShowsThatItHasTheFocus) {
  UseDatabase();
  const int apart = qMax(QApplication::cursorFlashTime() / 2 - 60, 100);
  // Three pictures, each less than half a blink after the one before, the last more than half a
  // blink after the first: a blinking caret goes on or off between two of them.
  const auto blinks = [apart](QWidget* w) {
    QList<QImage> pictures{w->grab().toImage()};
    for (int i = 0; i < 2; ++i) {
      QTest::qWait(apart);
      pictures << w->grab().toImage();
    }
    return pictures[0] != pictures[1] || pictures[1] != pictures[2];
  };
  const auto textField = [](QWidget* w) {
    const auto* combo = qobject_cast<QComboBox*>(w);
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || (combo && combo->isEditable());
  };
  for (const QString& groups : {u"us,ru"_s, u"ru,us"_s}) {
    SCOPED_TRACE(groups.toStdString());
    Layouts(groups);
    ShowActive();
    QWidget* input = W<QWidget>(u"cmdInput"_s);
    const QImage inputAtRest = input->grab().toImage();
    ClickInto(u"txtLite"_s);
    ASSERT_TRUE(Dropped());
    Key(u"Return"_s);
    ASSERT_EQ(QApplication::focusWidget(), input);
    EXPECT_TRUE(input->grab().toImage() != inputAtRest) << "no focus frame on the input button";

    ClickInto(u"txtOboz"_s);
    QStringList shown, unseen;
    QPointer<QWidget> before;
    QImage beforeFocused;
    for (int i = 0; i < 34; ++i) {
      const QString name = TabOn();
      QWidget* focus = QApplication::focusWidget();
      ASSERT_TRUE(focus) << name.toStdString();
      // The control left: its frame gone with the focus.
      if (before && !textField(before)) {
        (before->grab().toImage() != beforeFocused ? shown : unseen) << before->objectName();
      }
      before = focus;
      if (textField(focus)) {
        (blinks(focus) ? shown : unseen) << name;
      } else {
        beforeFocused = focus->grab().toImage();
      }
    }
    EXPECT_TRUE(unseen.isEmpty()) << "no sign of the focus: " << unseen.join(u' ').toStdString();
    EXPECT_EQ(shown.size(), 34) << shown.join(u' ').toStdString();
    title->Unload();
  }
}

// An item of the dropped list clicked: the list closes with the item in its field and the focus on
// the input button, as Down to the item and Enter leave them. The letter "П" of "Лит." (showing
// "О1,,") and a name of "Разраб.", in either keyboard group.
TEST_F(TitleWindowOnX, AClickOnAnItemOfTheListTakesIt) {
  UseDatabase();
  const struct {
    const char* field;
    QString item;
  } cases[] = {{"txtLite", u"П"_s}, {"txtDesi", u"Петров"_s}};
  for (const QString& groups : {u"us,ru"_s, u"ru,us"_s}) {
    SCOPED_TRACE(groups.toStdString());
    Layouts(groups);
    ShowActive();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.field);
      const QString field = QString::fromUtf8(c.field);
      const QString shown = C(field).text();
      ASSERT_NE(shown, c.item);
      for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "Down and Enter" : "a click");
        C(field).setText(shown);
        ClickInto(field);
        ASSERT_TRUE(Dropped());
        const QModelIndex entry = List()->model()->index(List()->findText(c.item), 0);
        ASSERT_TRUE(entry.isValid());
        QAbstractItemView* view = List()->view();
        if (byKeys) {
          for (int i = 0; i < List()->count() && view->currentIndex() != entry; ++i) Key(u"Down"_s);
          Key(u"Return"_s);
        } else {
          view->scrollTo(entry);
          Click(view->viewport(), view->visualRect(entry).center());
        }
        EXPECT_FALSE(C(u"cboFloat"_s).visible());
        EXPECT_EQ(C(field).text(), c.item) << "was " << shown.toStdString();
        EXPECT_EQ(Focused(), u"cmdInput"_s);
      }
    }
    title->Unload();
  }
}

// A date typed into "Разраб." and Tab: the next row's list drops down, and a name is typed into
// it. Then one click on a button of the window, its press and release 200 ms apart at the X
// server (and once as a quick click): the list closes with its text and the button takes the
// whole click. "Ввод" enters once (the name and the date in the list row), "Ввод + PDF" makes one
// PDF, neither is left down; "Выход" closes the window. Such a click into another field lands
// there.
TEST_F(TitleWindowOnX, AClickOnAButtonWhileTheListIsDownClosesItAndPressesTheButton) {
  UseDatabase();
  const QString inputLine = u"введено в осн. надп. "_s;
  const auto pdfs = [&] { return QDir(made.duplicates).entryList({u"*.pdf"_s}, QDir::Files); };
  const struct {
    const char* target;
    bool held;  // press and release 200 ms apart; else a quick click
  } cases[] = {{"cmdInput", true},
               {"cmdInputAndPDF", true},
               {"cmdExit", true},
               {"txtNcod", true},
               {"cmdInput", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.held ? ", held 200 ms" : ", a quick click"));
    const QString name = QString::fromUtf8(c.target);
    ShowActive();
    const QList<qsizetype> inputs = LogCount(inputLine);
    const QStringList before = pdfs();
    ClickInto(u"txtDesd"_s);
    Key(u"End"_s);
    Key(u"shift+Home"_s);
    Type(u"12.12.26"_s);
    ASSERT_EQ(TabOn(), u"txtChec"_s);
    ASSERT_TRUE(Dropped());
    Type(u"Зуев"_s);

    auto* target = W<QWidget>(name);
    const QPoint at = target->mapToGlobal(target->rect().center());
    QStringList click{u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y())};
    click << (c.held ? QStringList{u"mousedown"_s, u"1"_s, u"sleep"_s, u"0.2"_s, u"mouseup"_s, u"1"_s}
                     : QStringList{u"click"_s, u"1"_s});
    ASSERT_TRUE(XInput(click, {.presses = 1, .releases = 1}));

    EXPECT_FALSE(C(u"cboFloat"_s).visible());
    EXPECT_EQ(C(u"txtChec"_s).text(), u"Зуев"_s);
    if (name.startsWith(u"txt"_s)) {
      EXPECT_EQ(Focused(), name);
      Key(u"End"_s);
      Key(u"shift+Home"_s);
      Type(u"13.12.26"_s);
      EXPECT_EQ(C(name).text(), u"13.12.26"_s);
      EXPECT_EQ(LogCount(inputLine), inputs);
    } else if (name == u"cmdExit"_s) {
      EXPECT_FALSE(title->IsLoaded());
      EXPECT_EQ(LogCount(inputLine), inputs);
    } else {
      EXPECT_FALSE(qobject_cast<QAbstractButton*>(target)->isDown());
      EXPECT_EQ(LogCount(inputLine), (QList<qsizetype>{inputs[0] + 1, inputs[1] + 1}));
      EXPECT_EQ(ListText(u"Пров"_s), u"Зуев"_s);
      EXPECT_EQ(ListText(u"ДатаР"_s), u"12.12.26"_s);
      EXPECT_EQ(pdfs().size(), before.size() + (name == u"cmdInputAndPDF"_s ? 1 : 0))
          << pdfs().join(u'|').toStdString();
    }
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    if (title->IsLoaded()) title->Unload();
  }
}

// "Документ" opened by a click on the menu bar, then "Номера позиций": its submenu opens. No item
// of any menu shows the separators' "-".
TEST_F(TitleWindowOnX, ThePositionNumbersSubmenuOpensAndNoMenuShowsADash) {
  UseDatabase();
  ShowActive();
  QMenuBar* bar = Form().menuBar();
  QMenu* document = Form().findChild<QMenu*>(u"mnuDocu"_s);
  QMenu* numbers = Form().findChild<QMenu*>(u"mnuDocuRenumber"_s);
  ASSERT_TRUE(document && numbers);
  Click(bar, bar->actionGeometry(document->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return document->isVisible(); }));
  for (QMenu* menu : Form().findChildren<QMenu*>())
    for (const QAction* item : menu->actions())
      EXPECT_NE(item->text(), u"-"_s) << menu->objectName().toStdString();
  const QRect item = document->actionGeometry(numbers->menuAction());
  Click(document, item.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return numbers->isVisible(); }));
  EXPECT_EQ(numbers->actions().size(), 6);
  document->hide();
}

// Ctrl+N and Ctrl+O typed at once on a workbook never saved: the new document's box comes up, and
// once it is answered the options window that Ctrl+O opens takes over. While it stands the
// program rests, waiting for the user (it posts itself nothing), and once it is closed no box and
// no held key is left.
TEST_F(TitleWindowOnX, AKeyTypedAheadOfABoxOpensItsWindowAfterTheBoxAndTheProgramRestsInIt) {
  // A window on a new workbook of its own, its start's box answered.
  while (app.workbooksCount() > 0) app.workbooks(1).close(false);
  book.reset();
  title->Unload();
  title->Load();
  title->Show();
  ASSERT_EQ(app.workbooksCount(), 1);
  Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  // Boxes and dialogs as the program shows them.
  auto messages = platform::ui::setMessageService(std::make_unique<platform::ui::WindowMessageService>());
  auto dialogs = platform::ui::setDialogService(std::make_unique<platform::ui::WindowDialogService>());
  const auto restore = qScopeGuard([&] {
    platform::ui::setMessageService(std::move(messages));
    platform::ui::setDialogService(std::move(dialogs));
  });

  QStringList boxes;  // the boxes shown, by their text
  QString options;    // the window Ctrl+O opened, by its name
  int posted = -1;    // what the program posted itself while the options window stood
  struct Posted : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() >= QEvent::User) ++count;
      return false;
    }
  };
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (!boxes.isEmpty() && boxes.last() == box->text()) return;  // not yet gone
      boxes << box->text();
      XTool(u"xdotool"_s, {u"key"_s, u"Return"_s});
      return;
    }
    user.stop();
    options = modal->objectName();
    Posted filter;
    qApp->installEventFilter(&filter);
    QTest::qWait(500);
    qApp->removeEventFilter(&filter);
    posted = filter.count;
    modal->close();
  });
  user.start(20);
  ASSERT_TRUE(XTool(u"xdotool"_s, {u"key"_s, u"ctrl+n"_s, u"ctrl+o"_s}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !user.isActive(); }, 20000))
      << "boxes: " << boxes.join(u'|').toStdString();
  XSettle();
  EXPECT_EQ(boxes, QStringList{u"Для продолжения сохраните один раз файл для спецификаций"_s});
  EXPECT_EQ(options, u"frmOptions"_s);
  EXPECT_EQ(posted, 0);
  EXPECT_TRUE(QTest::qWaitFor([] { return platform::ui::heldInput() == 0; }));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
