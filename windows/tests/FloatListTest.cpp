// The floating drop-down list of the title-block window: opened over a field by its caption or its
// focus, its keys (a chosen entry, Enter, Escape, leaving), where it parks, the rules that write
// its text into each field, and its entries (the empty item, the employees, the registry, the
// duplicates).

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include "specification/Duplicates.h"
#include "windows/tests/TitleInputFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;
using windows::Event;

// Opens the one shared list, cboFloat, over a field, closes it with some text and checks what
// reaches the field. FloatListShow places and fills the list; a key or FloatListToField then
// writes its text back by rules that depend on the field, and parks the list at lblProj. The
// database rows that feed the lists are in place before the window is shown. ExpectParked checks
// that nothing of one opening is left over for the next.
constexpr qint32 kFloatGrey = 0x808080;

// The names go in unsorted, Петров before Иванов, while the list is expected in alphabetical
// order, so a list that merely followed the insertion would fail.
const QStringList kFloatRows = {
    u"INSERT INTO FAMIS (FAM1) VALUES ('Петров'), ('Иванов'), ('Сидоров')"_s,
    u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, DESI, NAIM) VALUES ('АБВГ', '301261', '005', '', 'Вал')"_s,
    u"INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME, PAGES) VALUES (3, 'АБВГ.301261.009', 3, '2,5')"_s,
};

// List gives the live Qt widget, for popups and keys, while C gives the control, for texts, places
// and visibility. Tests put input in at the first and read results from the second. Close is the
// short way for cases in which only the closing text matters.
class FloatList : public TitleInputFixture {
 protected:
  void SetUp() override {
    TitleInputFixture::SetUp();
    MakeDatabase(false, kFloatRows);
    ShowSpecification(false, false);
    title->form()->activateWindow();
    // Activation arrives later, from the window system, and an inactive window gets no focus
    // events, which some tests need to open the list. A failure here keeps the test body from
    // running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(title->form()));
  }
  QComboBox* List() const { return W<QComboBox>(u"cboFloat"_s); }
  QStringList Items() const { return C(u"cboFloat"_s).items(); }
  // The column's values as the list shows them: the empty item, then the names.
  static QStringList ColumnItems(const QString& table, const QString& column) {
    // Empty values of the table are skipped, so there is exactly one empty item, at the front. The
    // rest keep the order in which the database returns them.
    QStringList items{QString()};
    for (const QString& v : frame::gDesiDocDB->ExtractFromField(table, column))
      if (!v.isEmpty()) items << v;
    return items;
  }
  // Parked means hidden, emptied, locked, and laid exactly on lblProj. The place is read from that
  // control, so a changed layout needs no new numbers here.
  void ExpectParked() {
    const windows::Control& list = C(u"cboFloat"_s);
    const windows::Control& parking = C(u"lblProj"_s);
    EXPECT_FALSE(list.visible());
    EXPECT_EQ(list.left(), parking.left());
    EXPECT_EQ(list.top(), parking.top());
    EXPECT_EQ(list.width(), parking.width());
    EXPECT_TRUE(list.items().isEmpty());
    EXPECT_TRUE(list.locked());
  }
  // Opens the list over a field and closes it with the given text.
  void Close(const QString& field, const QString& text) {
    title->FloatListShow(C(field));
    List()->hidePopup();
    // The text need not be one of the list's entries, so a test can give a write rule whatever it
    // wants.
    C(u"cboFloat"_s).setText(text);
    title->FloatListToField();
  }
};

TEST_F(FloatList, ACaptionClickOpensTheNamesOverTheDeveloperAndDownReturnWritesOne) {
  C(u"txtDesi"_s).setText(QString());
  QWidget* caption = W<QWidget>(u"lblJob1"_s);
  QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
  EXPECT_EQ(C(u"lblJob1"_s).foreColor(), 0);
  for (const char* other : {"lblProj", "lblIzme", "lblJob2", "lblLite", "lblInpo"})
    EXPECT_EQ(C(QString::fromLatin1(other)).foreColor(), kFloatGrey) << other;

  const windows::Control& field = C(u"txtDesi"_s);
  const windows::Control& list = C(u"cboFloat"_s);
  EXPECT_TRUE(list.visible());
  EXPECT_EQ(list.left(), field.left());
  EXPECT_EQ(list.top(), field.top());
  // The list shares the field's corner but is 10 units narrower: a field 1500 wide gets a list of
  // 1490. Parked, it takes the full width of lblProj instead.
  EXPECT_EQ(list.width(), field.width() - 10);
  EXPECT_EQ(Items(), ColumnItems(u"FAMIS"_s, u"FAM1"_s));
  // The line above reads the same database as the window, so the names are also checked as written
  // out.
  EXPECT_EQ(Items().mid(1), (QStringList{u"Иванов"_s, u"Петров"_s, u"Сидоров"_s}));
  // The popup took the focus: the list stays open.
  ASSERT_TRUE(List()->view()->isVisible());
  EXPECT_TRUE(list.visible());
  {
    // The window's picture with the dropped list (a window of its own) painted where it shows.
    const QString path = Screenshot(u"title-float-list-over-developer"_s);
    QPixmap shot(path);
    QWidget* popup = List()->view()->window();
    QPainter painter(&shot);
    // The popup's corner goes to screen coordinates and from there into the form's, which gives
    // its place in the picture.
    painter.drawPixmap(Form().mapFromGlobal(popup->mapToGlobal(QPoint())), popup->grab());
    painter.end();
    EXPECT_TRUE(shot.save(path));
  }

  // The field was emptied, so the list stands on its empty first item and one Down reaches Иванов.
  QTest::keyClick(List()->view(), Qt::Key_Down);
  QTest::keyClick(List()->view(), Qt::Key_Return);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Иванов"_s);
  ExpectParked();
  // The focus goes to the input button rather than back to the field, where gaining it would open
  // the list again.
  EXPECT_EQ(QApplication::focusWidget(), W<QWidget>(u"cmdInput"_s));
}

TEST_F(FloatList, EscapeCancelAndReturnLeaveTheFieldTabWritesTheTypedText) {
  const struct {
    const char* what;
    QString typed;
    Qt::Key key;
    QString result;
  } cases[] = {
      {"Escape", u"Сид"_s, Qt::Key_Escape, u"Петров"_s},
      {"Отмена and Return", u"Отмена"_s, Qt::Key_Return, u"Петров"_s},
      {"Tab", u"Сид"_s, Qt::Key_Tab, u"Сид"_s},
      {"Return", u"Сидоров"_s, Qt::Key_Return, u"Сидоров"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    C(u"txtDesi"_s).setText(u"Петров"_s);
    // The focus has to be elsewhere first: a field that already has it gets no focus event, and
    // the list would not open.
    C(u"cmdInput"_s).setFocus();
    C(u"txtDesi"_s).setFocus();
    ASSERT_TRUE(C(u"cboFloat"_s).visible());
    List()->hidePopup();
    // With everything selected, the first typed character replaces the text the list opened with
    // instead of adding to it.
    List()->lineEdit()->selectAll();
    // The line edit inserts the event's text, so one constant key code serves for each Cyrillic
    // letter.
    for (const QChar ch : c.typed) QTest::sendKeyEvent(QTest::Click, List(), Qt::Key_A, QString(ch), {});
    EXPECT_EQ(C(u"cboFloat"_s).text(), c.typed);
    QTest::keyClick(List(), c.key);
    // Сид is no entry of the list, yet Tab writes it as typed, while Escape with the same text
    // leaves Петров.
    EXPECT_EQ(C(u"txtDesi"_s).text(), c.result);
    ExpectParked();
    // Escape in the list never reaches the window's own Escape.
    EXPECT_TRUE(title->IsLoaded());
  }
}

TEST_F(FloatList, TheWriteRulesOfTheFields) {
  // The rows run in order on one window, and the txtOboz rows replace this designation, so the
  // rows after them run with another one.
  C(u"txtOboz"_s).setText(u"АБВГ.301261.009"_s);
  const struct {
    const char* what;
    QString field;
    QString before;
    QString text;
    QString result;
    QString other = {};  // a second field it fills
    QString otherText = {};
    QString tipOf = {};  // a tool tip it writes
    QString tip = {};
  } cases[] = {
      {"one line back", u"txtAtop"_s, u"Поле\r\nнад"_s, u"Поле над"_s, u"Поле над"_s},
      {"empty empties", u"txtSpra"_s, u"АБВГ.1"_s, QString(), QString()},
      {"the notice keeps its text", u"txtNdoc"_s, u"АБВГ.12-24"_s, QString(), u"АБВГ.12-24"_s},
      {"the notice's three parts", u"txtNdoc"_s, QString(), u"3   АБВГ.1-24   2,5"_s, u"АБВГ.1-24"_s,
       u"txtIzme"_s, u"3"_s, u"txtIzml"_s, u"2,5"_s},
      {"two parts go whole", u"txtNdoc"_s, QString(), u"3   АБВГ.1-24"_s, u"3   АБВГ.1-24"_s},
      {"designation and name", u"txtOboz"_s, QString(), u"АБВГ.301261.001 СБ   Корпус"_s,
       u"АБВГ.301261.001 СБ "_s, u"txtNaim"_s, u"Корпус"_s},
      {"a register of carriers", u"txtOboz"_s, QString(), u"АБВГ.301261.001 ВН"_s, u"АБВГ.301261.001 ВН"_s},
      {"a certifying sheet", u"txtOboz"_s, QString(), u"АБВГ.301261.001-УД"_s, u"АБВГ.301261.001-УД"_s},
      {"inventory number",
       u"txtInpo"_s,
       QString(),
       u"00123_АБВГ.301261.001 Вал [Инв. кн.]"_s,
       u"123"_s,
       {},
       {},
       u"txtInpo"_s,
       u"00123_АБВГ.301261.001 Вал [Инв. кн.]"_s},
      {"a copy", u"txtInpo"_s, QString(), u"Копия"_s, u"0"_s, {}, {}, u"txtInpo"_s, u"Копия"_s},
      {"a see reference", u"txtLite"_s, QString(), u"См. табл."_s, u"См.\r\nтабл."_s},
      {"first use and name", u"txtPerv"_s, QString(), u"АБВГ.301000.001 Блок"_s, u"АБВГ.301000.001"_s},
      {"a program's first use", u"txtPerv"_s, QString(), u"АБВГ.00001-01 ПО"_s, u"АБВГ.00001-01 ПО"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty closing text shows its rule only on a field that held something: txtSpra loses
    // АБВГ.1, txtNdoc keeps АБВГ.12-24.
    C(c.field).setText(c.before);
    Close(c.field, c.text);
    // The notice text splits at its triple blanks only when it has three parts: 3 and 2,5 go to
    // the neighbouring fields, the middle stays. For the inventory number only the number counts,
    // 00123 becoming 123 and Копия, which has none, 0.
    EXPECT_EQ(C(c.field).text(), c.result);
    // An empty name means that the row fills no second field, and there is no control to look up.
    if (!c.other.isEmpty()) {
      EXPECT_EQ(C(c.other).text(), c.otherText);
    }
    if (!c.tipOf.isEmpty()) {
      EXPECT_EQ(C(c.tipOf).toolTip(), c.tip);
    }
    ExpectParked();
  }
}

TEST_F(FloatList, NamesAndOrganisationsComeBackWithTheirStoredBreaks) {
  qint64 id = 0;
  frame::gDesiDocDB->RecordInToDB(u"NAIMS"_s, u"NAIM"_s, u"CAD"_s, u"Блок\r\nпитания"_s, id);
  // Back to 0, so the second record starts as the first did, whatever that call left in the
  // variable.
  id = 0;
  frame::gDesiDocDB->RecordInToDB(u"FIRMS"_s, u"FIRM"_s, u"CAD"_s, u"АО\r\nВектор"_s, id);
  C(u"txtNaim"_s).setText(u"Блок\r\nпитания"_s);
  title->FloatListShow(C(u"txtNaim"_s));
  EXPECT_EQ(C(u"cboFloat"_s).text(), u"Блок питания"_s);
  // Nothing was chosen in between: opening and closing the list must not turn a two-line name into
  // a one-line one.
  title->FloatListToField();
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Блок\r\nпитания"_s);
  // Here the one-line text is given by hand, and the break it comes back with is that of the FIRMS
  // record.
  Close(u"txtFirm"_s, u"АО Вектор"_s);
  EXPECT_EQ(C(u"txtFirm"_s).text(), u"АО\r\nВектор"_s);
}

TEST_F(FloatList, TheEmptyItemAndTheEmployeeFilter) {
  // The two sizes stand on either side of the limit: nineteen entries gain an empty one in front
  // and become twenty, while twenty stay as they are. A list that is just an empty item gets no
  // second one.
  const QStringList nineteen(19, u"x"_s), twenty(20, u"x"_s);
  EXPECT_EQ(frmTitle1::FloatItems(nineteen).size(), 20);
  EXPECT_TRUE(frmTitle1::FloatItems(nineteen).first().isEmpty());
  EXPECT_EQ(frmTitle1::FloatItems(twenty), twenty);
  EXPECT_EQ(frmTitle1::FloatItems({QString()}), QStringList{QString()});

  const QStringList names{u"Иванов"_s, u"Орлов"_s, u"петров"_s};
  const QStringList employees{u"ИВАНОВ"_s, u"Петров"_s};
  // Орлов is no employee, so his entry turns empty in place and the list keeps its length. The
  // others match in any letter case and keep the spelling of the names list.
  EXPECT_EQ(frmTitle1::FloatEmployeeFilter(names, employees, true),
            (QStringList{u"Иванов"_s, QString(), u"петров"_s}));
  EXPECT_EQ(frmTitle1::FloatEmployeeFilter(names, employees, false), names);
  // A staff list with nothing but an empty string filters nothing; otherwise each name would be
  // blanked.
  EXPECT_EQ(frmTitle1::FloatEmployeeFilter(names, {QString()}, true), names);

  // Through the window: with the setting on, only the employees (the sample office's staff;
  // Сидоров is none of them).
  frame::settings.OnlyEmloyees = true;
  title->FloatListShow(C(u"txtDesi"_s));
  // In the window the blanked entry leaves no gap: Сидоров is gone and the one empty item stands
  // first.
  EXPECT_EQ(Items(), (QStringList{QString(), u"Иванов"_s, u"Петров"_s}));
  title->FloatListToField();
  // The setting is shared beyond this window, so it is put back for later tests; the checks above
  // do not stop the test before this line.
  frame::settings.OnlyEmloyees = false;
}

TEST_F(FloatList, ADoubleClickOnTheDesignationOffersTheRegistrysAssemblies) {
  C(u"txtOboz"_s).raise(Event::DblClick);
  EXPECT_TRUE(C(u"cboFloat"_s).visible());
  // The entry joins the registry row's АБВГ, 301261 and 005 with dots, then adds three blanks and
  // the name, the form that the designation's write rule splits again.
  EXPECT_TRUE(Items().contains(u"АБВГ.301261.005   Вал"_s)) << Items().join(u'|').toStdString();
  List()->hidePopup();
  title->FloatListToField();
}

TEST_F(FloatList, WithoutADesignationTheInventoryNumberOffersNoDuplicates) {
  const QString folder = DriveX() + u"/УКД/ДУБЛИКАТЫ"_s;
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile pdf(folder + u"/1_X.pdf"_s);
  // Opening for writing is enough to create the file; its name is what the search goes by, so it
  // stays empty.
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.close();
  // The duplicates of an empty designation are every file with "_" in its name.
  ASSERT_TRUE(CommunOstrimAndMcad::DuplicatesInfo(QString()).contains(u"1_X.pdf"_s));
  C(u"txtOboz"_s).setText(QString());
  C(u"txtInpo"_s).raise(Event::GotFocus);
  // The file was just shown to match an empty designation, so a list with only the empty item
  // means that the window offers no duplicates without one, not that there were none to find.
  EXPECT_EQ(Items(), QStringList{QString()});
  List()->hidePopup();
  title->FloatListToField();
}

}  // namespace
