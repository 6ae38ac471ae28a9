// The database picker's tools around the list, driven on its widgets: the search box, the
// checked-only view and the count, favourites (the switch, the stored choice, the administrators'
// marks), the check of a worksheet against the database and its reset, the order of document
// types, and the notes panel. Worksheets are saved and read back where the tools write them.

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "documents/DocumentState.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/vb/Color.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "windows/tests/PickerFixture.h"

namespace {

using namespace Qt::StringLiterals;
using pickertest::kList;

constexpr long kToolsBlue = 16711680;

// One cell's look as the check leaves it.
struct Look {
  QString text;
  long color;
  int colorIndex;
  bool italic;
  bool bold;
  bool operator==(const Look&) const = default;
};

// The picker's fixture with catalogues for the tools: types with order numbers (two of equal kind
// path), a registered name holding "[", a standard item with an identifier above 32767, five
// standard items, other items whose names hold "%", "_" and a quote.
class PickerTools : public pickertest::PickerWindow {
 protected:
  void SetUp() override {
    PickerWindow::SetUp();
    Execute({
        u"DELETE FROM TDOCS"_s,
        u"DELETE FROM REGISTRY"_s,
        u"DELETE FROM PRCHS"_s,
        u"DELETE FROM MATES"_s,
        u"INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC, SDOC, WDOC, FAVOUR, NUMB) VALUES "
        "(1, 'Сборочный чертеж', 'СБ', 'A4', '1', 1, '900')"_s,
        u"INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC, SDOC, WDOC, NUMB) VALUES "
        "(2, 'Пояснительная записка', 'ПЗ', 'A4', '3', '901')"_s,
        u"INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC, SDOC, WDOC, NUMB) VALUES "
        "(3, 'Схема электрическая', 'Э3', 'A3', '2,0', '902')"_s,
        u"INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC, SDOC, WDOC, NUMB) VALUES "
        "(4, 'Технические условия', 'ТУ', 'A4', '3', '903')"_s,
        u"INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC, SDOC, WDOC, NUMB) VALUES "
        "(5, 'Программа на носителе', 'ДЭ', 'A4', '3,8', '904')"_s,
        u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
        "('БП', 'АБВГ', '305311', '001', 'Блок питания', 'Иванов')"_s,
        u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
        "('БП', 'АБВГ', '305311', '002', 'Кронштейн [2]', 'Иванов')"_s,
        u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
        "('БП', 'АБВГ', '741234', '005', 'Вал', 'Иванов')"_s,
        u"INSERT INTO PRCHS (PRCH_ID, PRCH) VALUES (40000, 'Болт М6-6gx20 ГОСТ 7798-70')"_s,
        u"INSERT INTO PRCHS (PRCH) VALUES ('Болт М8-6gx30 ГОСТ 7798-70')"_s,
        u"INSERT INTO PRCHS (PRCH) VALUES ('Гайка М6 ГОСТ 5915-70')"_s,
        u"INSERT INTO PRCHS (PRCH) VALUES ('Шайба 6 ГОСТ 11371-78')"_s,
        u"INSERT INTO PRCHS (PRCH) VALUES ('Винт М3-6gx8 ГОСТ 1491-80')"_s,
        u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Стойка приборная', 'Системы')"_s,
        u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Стойка 50% нагрузки', 'Системы')"_s,
        u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Стойка 50_2', 'Системы')"_s,
        u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Стойка 502', 'Системы')"_s,
        u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Стойка ''Альфа''', 'Системы')"_s,
        u"INSERT INTO MATES (MATE, UNIT) VALUES ('Припой ПОС 61', 'кг')"_s,
    });
  }
  void TearDown() override {
    frame::gIsAdmin = false;
    PickerWindow::TearDown();
  }

  void Execute(const QStringList& statements) const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    for (const QString& s : statements) c.execute(s);
  }
  QString Scalar(const QString& sql) const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    return c.scalar(sql).toString();
  }
  // The database file moved away: the program finds none.
  void HideDatabase() { ASSERT_TRUE(QFile::rename(frame::gDbFullName, frame::gDbFullName + u".away"_s)); }

  // A list of elements without zone from the kind table's blank, names and quantities from row 2.
  xl::Worksheet ListOfElements(std::initializer_list<std::pair<const char*, const char*>> rows) {
    xl::Worksheet ws = book->sheets(1);
    EXPECT_TRUE(frame::gOstrim->DocumentBlank(ws, DocumentState::PE_EDIT, u"Arial"_s, false));
    int r = 2;
    for (const auto& [name, quantity] : rows) {
      ws.cells(r, 2).setValueLiteral(QString::fromUtf8(name));
      ws.cells(r++, 3).setValueLiteral(QString::fromUtf8(quantity));
    }
    ws.activate();
    return ws;
  }
  // Specification A with the assembly drawing, a registered assembly, an unregistered one on two
  // rows, a registered one whose name holds "[", a standard item typed with a blank too many and
  // a line break, and a nut: rows 4, 8, 9-10, 11, 15-16, 17.
  xl::Worksheet Specification() {
    return SpecificationA({{"", "", "Документация", "", true},
                           {"", "", "", "", false},
                           {"A4", "АБВГ.301261.001СБ", "Сборочный чертеж", "", false},
                           {"", "", "", "", false},
                           {"", "", "Сборочные единицы", "", true},
                           {"", "", "", "", false},
                           {"A4", "АБВГ.305311.001", "Блок питания", "1", false},
                           {"A4", "АБВГ.305311.009", "Корпус", "1", false},
                           {"", "", "верхний", "", false},
                           {"A4", "АБВГ.305311.002", "Кронштейн [2]", "2", false},
                           {"", "", "", "", false},
                           {"", "", "Стандартные изделия", "", true},
                           {"", "", "", "", false},
                           {"", "", "Болт  М6-6gx20", "4", false},
                           {"", "", "ГОСТ 7798-70", "", false},
                           {"", "", "Гайка М6 ГОСТ 5915-70", "4", false}});
  }

  template <typename T>
  T* Widget(const QString& name) const {
    return PForm().findChild<T*>(name);
  }
  void Activate() { ASSERT_TRUE(windowstest::MakeActive(PForm())); }
  // Typed key by key (any letter: QTest's key clicks know Latin ones only).
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
  void Press(const QString& button) { QTest::mouseClick(Widget<QAbstractButton>(button), Qt::LeftButton); }
  void Trigger(const QString& name, int index) { PForm().binder().action(P(name, index))->trigger(); }

  // The workbook saved and opened again; its first sheet.
  xl::Worksheet ReadBack() { return ReadBackBook().sheets(1); }
  xl::Workbook ReadBackBook() {
    const QString file = m_files.path() + u"/book"_s + QString::number(++m_saved) + u".xlsx"_s;
    book->saveAs(file);
    return app.openWorkbook(file);
  }
  static Look LookOf(const xl::Worksheet& ws, int row, int column) {
    const xl::Range cell = ws.cells(row, column);
    const xl::Font font = cell.font();
    return {cell.text().value_or(QString()), font.color(), font.colorIndex(), font.italic(), font.bold()};
  }
  // The texts of the designation column below the entries (row 18 on).
  static QStringList NotesOf(const xl::Worksheet& ws) {
    QStringList lines;
    const xl::Range used = ws.usedRange();
    for (int r = 18; r < used.row() + used.rowsCount(); ++r)
      if (const QString text = ws.cells(r, 4).text().value_or(QString()); !text.isEmpty()) lines << text;
    return lines;
  }
  static QList<Look> Looks(const xl::Worksheet& ws) {
    QList<Look> looks;
    const xl::Range used = ws.usedRange();
    for (int r = 1; r <= used.rowsCount(); ++r)
      for (int c = 1; c <= used.columnsCount(); ++c)
        looks << LookOf(ws, used.row() + r - 1, used.column() + c - 1);
    return looks;
  }

 private:
  QTemporaryDir m_files;
  int m_saved = 0;
};

// ---- search ----

TEST_F(PickerTools, TheSearchFiltersTheItemsOnEnterAndColoursItsBox) {
  Specification();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  Activate();
  auto* find = Widget<QLineEdit>(u"txtFind"_s);
  ASSERT_TRUE(find);
  const auto base = [&] { return find->palette().color(QPalette::Base); };
  const QColor window = vb::ToQColor(vb::kWindowBackground);

  // "X" on the placeholder does nothing.
  Click(u"Стандартные изделия"_s);
  const QStringList all = Entries();
  ASSERT_EQ(all.size(), 5);
  Press(u"cmdFindClear"_s);
  EXPECT_EQ(P(u"txtFind"_s).text(), u"Поиск"_s);
  EXPECT_EQ(Entries(), all);

  // The placeholder goes when the box takes the focus; typing refills nothing.
  find->setFocus();
  EXPECT_EQ(P(u"txtFind"_s).text(), QString());
  EXPECT_EQ(P(u"txtFind"_s).foreColor(), vb::kWindowText);
  Type(find, u"болт"_s);
  EXPECT_EQ(P(u"txtFind"_s).text(), u"болт"_s);
  EXPECT_EQ(Entries(), all);
  EXPECT_EQ(base(), window);
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_EQ(Entries(), (QStringList{u"[x]Болт М6-6gx20 ГОСТ 7798-70"_s, u"[ ]Болт М8-6gx30 ГОСТ 7798-70"_s}));
  EXPECT_EQ(P(u"txtFind"_s).backColor(), 12648384);
  EXPECT_EQ(base(), vb::ToQColor(12648384));
  PickerShot(u"picker-search-found"_s);
  // Typing again: window-coloured until Enter.
  QTest::keyClick(find, Qt::Key_X);
  EXPECT_EQ(base(), window);
  QTest::keyClick(find, Qt::Key_Return);
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(P(u"txtFind"_s).backColor(), 12632319);

  // The designation sections and the documents ignore the text; the colour still tells.
  for (const QString& key : {u"Документация"_s, u"Сборочные единицы"_s, u"Детали"_s, u"Комплекты"_s}) {
    SCOPED_TRACE(key.toStdString());
    Click(key);
    const QStringList unfiltered = Entries();
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(Entries(), unfiltered);
    EXPECT_EQ(P(u"txtFind"_s).backColor(), unfiltered.isEmpty() ? 12632319 : 12648384);
  }

  // A quote, "%" and "_" find themselves.
  Click(u"Прочие изделия_Системы"_s);
  const struct {
    const char* text;
    QStringList found;
  } cases[] = {{"50%", {u"[ ]Стойка 50% нагрузки"_s}},
               {"50_", {u"[ ]Стойка 50_2"_s}},
               {"'Аль", {u"[ ]Стойка 'Альфа'"_s}},
               {"%", {u"[ ]Стойка 50% нагрузки"_s}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    find->selectAll();
    Type(find, QString::fromUtf8(c.text));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(Entries(), c.found);
  }

  // "X" clears the search: the placeholder back, the list whole, the box window-coloured.
  Press(u"cmdFindClear"_s);
  EXPECT_EQ(P(u"txtFind"_s).text(), u"Поиск"_s);
  EXPECT_EQ(P(u"txtFind"_s).foreColor(), vb::kGrayText);
  EXPECT_EQ(Entries().size(), 5);
  EXPECT_EQ(P(u"txtFind"_s).backColor(), vb::kWindowBackground);
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

// ---- checked-only view and count ----

TEST_F(PickerTools, TheCheckedOnlyViewKeepsTheCheckedEntriesWithTheirRecords) {
  Specification();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  Click(u"Стандартные изделия"_s);
  EXPECT_EQ(P(u"lblCount"_s).text(), u"2 / 4"_s);
  EXPECT_EQ(P(u"lblCount"_s).toolTip(), u"2 / 4"_s);
  Click(u"Детали"_s);
  ASSERT_EQ(Entries().size(), 1);
  EXPECT_EQ(P(u"lblCount"_s).text(), u"0 / 0"_s);

  Click(u"Стандартные изделия"_s);
  Press(u"chkOnlySel"_s);
  EXPECT_EQ(P(u"chkOnlySel"_s).value(), 1);
  EXPECT_EQ(Entries(), (QStringList{u"[x]Гайка М6 ГОСТ 5915-70"_s, u"[x]Болт М6-6gx20 ГОСТ 7798-70"_s}));
  const CacheTable& items = picker->lists().arrStanPrchMate;
  for (const picker::Entry& e : picker->vars().entries) EXPECT_EQ(items(2, e.itemData), e.text);
  EXPECT_EQ(PForm().EntryIndex(1).data(Qt::UserRole).toInt(), picker->vars().entries[1].itemData);
  EXPECT_EQ(PForm().list().currentIndex().row(), 0);

  // Nothing checked: an empty list, the entry fields cleared.
  Click(u"Документация"_s);
  EXPECT_FALSE(P(u"cmdSequByESKD"_s).visible());
  EXPECT_EQ(Entries(), QStringList{u"[x] СБ\tСборочный чертеж"_s});
  P(u"cboSize"_s).setText(u"A3"_s);
  P(u"chkLU"_s).setValue(1);
  P(u"status"_s).setText(u"АБВГ.301261.001 СБ"_s);
  Click(u"Материалы"_s);
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(PForm().list().model()->rowCount(), 0);
  EXPECT_EQ(P(u"cboSize"_s).text(), QString());
  EXPECT_EQ(P(u"chkLU"_s).value(), 0);
  EXPECT_EQ(P(u"status"_s).text(), QString());

  Press(u"chkOnlySel"_s);
  EXPECT_EQ(Entries(), QStringList{u"[ ]Припой ПОС 61"_s});
  Click(u"Документация"_s);
  EXPECT_TRUE(P(u"cmdSequByESKD"_s).visible());
}

// ---- favourites ----

TEST_F(PickerTools, FavouritesShownAtOnceStoredAndSpringingBackWhereThereAreNone) {
  Specification();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  EXPECT_EQ(Entries().size(), 5);
  Press(u"chkFavour"_s);
  EXPECT_EQ(Stored(frame::keptKey(frame::KeptKey::FavourShow)), u"1"_s);
  EXPECT_TRUE(picker->vars().bFavourShow);
  EXPECT_EQ(P(u"mnuFav"_s, 0).value(), 1);
  EXPECT_TRUE(PForm().binder().action(P(u"mnuFav"_s, 0))->isChecked());
  EXPECT_EQ(Entries(), QStringList{u"[x] СБ\tСборочный чертеж"_s});
  EXPECT_TRUE(PForm().list().isEnabled());

  // No favourites among assemblies: the box springs back, the stored choice stays.
  Click(u"Комплексы"_s);
  Press(u"chkFavour"_s);
  EXPECT_EQ(P(u"chkFavour"_s).value(), 0);
  EXPECT_EQ(P(u"mnuFav"_s, 0).value(), 0);
  Trigger(u"mnuFav"_s, 0);
  EXPECT_EQ(P(u"chkFavour"_s).value(), 0);
  EXPECT_TRUE(picker->vars().bFavourShow);
  EXPECT_EQ(Stored(frame::keptKey(frame::KeptKey::FavourShow)), u"1"_s);
  // The items show the choice again (none of them is a favourite yet).
  Click(u"Стандартные изделия"_s);
  EXPECT_EQ(P(u"chkFavour"_s).value(), 1);
  EXPECT_TRUE(Entries().isEmpty());

  // The menu command switches it off the same way.
  Trigger(u"mnuFav"_s, 0);
  EXPECT_EQ(P(u"chkFavour"_s).value(), 0);
  EXPECT_EQ(Stored(frame::keptKey(frame::KeptKey::FavourShow)), u"0"_s);
  EXPECT_EQ(Entries().size(), 5);
}

TEST_F(PickerTools, OnlyAnAdministratorMarksTheCheckedEntriesAsFavourites) {
  Specification();
  const QString favourites =
      u"SELECT group_concat(PRCH_ID || ':' || FAVOUR, ',') FROM "
      "(SELECT PRCH_ID, FAVOUR FROM PRCHS ORDER BY PRCH_ID)"_s;
  const QString before = Scalar(favourites);
  const QString nut = Scalar(u"SELECT PRCH_ID FROM PRCHS WHERE PRCH LIKE 'Гайка%'"_s);
  for (const bool admin : {false, true}) {
    SCOPED_TRACE(admin ? "administrator" : "another user");
    frame::gIsAdmin = admin;
    ASSERT_EQ(OpenAsDb(), frame::kExitOk);
    Click(u"Стандартные изделия"_s);
    if (admin) {
      Trigger(u"mnuFav"_s, 2);
    } else {
      // Hidden from other users, and refused when invoked all the same.
      picker->mnuFav_Click(2);
      EXPECT_EQ(Scalar(favourites), before);
    }
    picker->Unload();
  }
  EXPECT_EQ(Scalar(u"SELECT group_concat(PRCH_ID, ',') FROM "
                   "(SELECT PRCH_ID FROM PRCHS WHERE FAVOUR = 1 ORDER BY PRCH_ID)"_s),
            nut.toLongLong() < 40000 ? nut + u",40000"_s : u"40000,"_s + nut);
  // The list read again shows the marks; removing takes them away again.
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  Click(u"Стандартные изделия"_s);
  Press(u"chkFavour"_s);
  EXPECT_EQ(Entries(), (QStringList{u"[x]Гайка М6 ГОСТ 5915-70"_s, u"[x]Болт М6-6gx20 ГОСТ 7798-70"_s}));
  Trigger(u"mnuFav"_s, 3);
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM PRCHS WHERE FAVOUR = 1"_s), u"0"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

// ---- the check against the database ----

TEST_F(PickerTools, F2MarksWhatTheDatabaseLacksAndF3TakesTheMarksAway) {
  xl::Worksheet ws = Specification();
  // The registered assembly made italic by hand (rows 8-11: assemblies; 15-17: items).
  ws.range(u"D8:E8"_s).font().setItalic(true);
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  Activate();
  QTest::keyClick(&PForm(), Qt::Key_F2);
  EXPECT_TRUE(m_messages->texts().isEmpty());
  EXPECT_EQ(P(u"status"_s).text(), QString());
  xl::Worksheet back = ReadBack();
  const struct {
    int row;
    int column;
    bool marked;
  } cells[] = {{8, 4, false},  {8, 5, false},  {9, 4, true},  {9, 5, true},  {10, 5, true},
               {11, 4, false}, {11, 5, false}, {15, 5, true}, {16, 5, true}, {17, 5, false}};
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
    const Look look = LookOf(back, c.row, c.column);
    EXPECT_EQ(look.color, c.marked ? kToolsBlue : 0);
    EXPECT_EQ(look.italic, c.marked);
  }
  // The item typed with a blank more than the catalogue's name is marked; the nut is found.

  // F3: upright in the automatic colour.
  QTest::keyClick(&PForm(), Qt::Key_F3);
  back = ReadBack();
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
    const Look look = LookOf(back, c.row, c.column);
    EXPECT_FALSE(look.italic);
    if (c.marked) {
      EXPECT_EQ(look.colorIndex, static_cast<int>(xl::XlColorIndex::Automatic));
    }
  }
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(PickerTools, F2OnAListOfElementsComparesNamesAsWritten) {
  ListOfElements({{"Болт М6-6gx20 ГОСТ 7798-70", "2"},
                  {"Блок питания АБВГ.305311.001", "1"},
                  {"Блок питания  АБВГ.305311.001", "1"},
                  {"Кронштейн [2] АБВГ.305311.002", "1"}});
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  picker->mnuDBCheck_Click(0);
  const xl::Worksheet back = ReadBack();
  const bool marked[] = {false, false, true, false};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LookOf(back, 2 + i, 2).italic, marked[i]);
    EXPECT_EQ(LookOf(back, 2 + i, 2).color, marked[i] ? kToolsBlue : 0);
  }
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(PickerTools, F2ChangesNoCellOnAFormedSpecificationNorWithoutADatabase) {
  const xl::Workbook sample = FormedSample();
  const xl::Worksheet formed = sample.sheets(sample_project::SpecificationSheet());
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  const QList<Look> before = Looks(formed);
  picker->mnuDBCheck_Click(0);
  EXPECT_EQ(Looks(formed), before);
  EXPECT_EQ(P(u"status"_s).text(),
            u"Не сверено ни одной строки: сверяются спецификации и перечни элементов в режиме ввода"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty());
  picker->Unload();

  // Without a database: said once, nothing marked.
  xl::Worksheet ws = Specification();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  HideDatabase();
  const QList<Look> unmarked = Looks(ws);
  picker->mnuDBCheck_Click(0);
  EXPECT_EQ(m_messages->texts(), QStringList{u"База данных не доступна"_s});
  EXPECT_EQ(Looks(ws), unmarked);
}

// Every data-entry layout of the table of kinds, with entries typed into its columns: where the
// check runs (the specifications section by section, in either caption language; the lists of
// elements with and without zone) exactly the designation and name cells of the entries the
// catalogues lack are marked and those of the entries they hold made black and upright, every
// other cell keeps its look; elsewhere no cell changes. The worksheet checked is the active one
// when the run holds none (as after disbanding). The status panel says when nothing was compared.
TEST_F(PickerTools, F2MarksTheEntriesOfEveryLayoutInTheirOwnColumns) {
  // The columns of the layouts the check runs on (0: none) and the first row below the heading.
  struct Layout {
    const char* name;
    qint32 editCode;
    bool english;
    qint32 zone, position, format, oboz, naim, quantity, first;
  };
  const Layout checked[] = {
      {"specification A", DocumentState::SPA_EDIT, false, 0, 0, 1, 4, 5, 6, 2},
      {"specification A, English captions", DocumentState::SPA_EDIT, true, 0, 0, 1, 4, 5, 6, 2},
      {"group specification", DocumentState::SPB_EDIT, false, 0, 0, 1, 4, 5, 6, 7},
      {"list of elements with zone", DocumentState::PE_EDIT_Z, false, 1, 2, 0, 0, 3, 4, 2},
      {"list of elements without zone", DocumentState::PE_EDIT, false, 0, 1, 0, 0, 2, 3, 2},
  };
  struct Cell {
    int row, column;
    bool known;
  };
  struct Case {
    QString sheet;
    QString name;
    std::vector<Cell> marks;  // empty: nothing is compared
  };
  std::vector<Case> cases;
  const auto put = [](const xl::Worksheet& ws, int r, qint32 c, const char* text) {
    if (c > 0 && *text) ws.cells(r, c).setValueLiteral(QString::fromUtf8(text));
  };
  const auto blank = [&](qint32 editCode, bool english) {
    xl::Worksheet ws = book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount()));
    ws.setName(u"Лист%1"_s.arg(book->sheetsCount()));
    frame::settings.LanguageSpec = english ? u"1"_s : u"0"_s;
    EXPECT_TRUE(frame::gOstrim->DocumentBlank(ws, editCode, u"Arial"_s, false)) << editCode;
    frame::settings.LanguageSpec = u"0"_s;
    return ws;
  };
  for (const Layout& l : checked) {
    const xl::Worksheet ws = blank(l.editCode, l.english);
    const int f = l.first;
    Case c{ws.name(), QString::fromUtf8(l.name), {}};
    if (l.oboz > 0) {
      // Sections: an assembly registered and one not, a standard item catalogued and one not.
      const auto heading = [&](int r, const char* text) {
        put(ws, r, l.naim, text);
        ws.cells(r, l.naim).font().setUnderline(xl::XlUnderlineStyle::Single);
      };
      heading(f, "Сборочные единицы");
      const char* rows[][4] = {{"A4", "АБВГ.305311.001", "Блок питания", "1"},
                               {"A4", "АБВГ.305311.009", "Корпус", "1"}};
      for (int i = 0; i < 2; ++i) {
        put(ws, f + 2 + i, l.format, rows[i][0]);
        put(ws, f + 2 + i, l.oboz, rows[i][1]);
        put(ws, f + 2 + i, l.naim, rows[i][2]);
        put(ws, f + 2 + i, l.quantity, rows[i][3]);
      }
      heading(f + 5, "Стандартные изделия");
      put(ws, f + 7, l.naim, "Гайка М6 ГОСТ 5915-70");
      put(ws, f + 7, l.quantity, "4");
      put(ws, f + 8, l.naim, "Шайба неизвестная");
      put(ws, f + 8, l.quantity, "2");
      c.marks = {{f + 2, l.oboz, true},  {f + 2, l.naim, true}, {f + 3, l.oboz, false},
                 {f + 3, l.naim, false}, {f + 7, l.naim, true}, {f + 8, l.naim, false}};
    } else {
      // A list: a standard item, a registered assembly by name and designation, two unknown, and
      // an item over two rows whose first ends in a dash (found as "Блок - сменный").
      const char* rows[][4] = {{"1", "X1", "Гайка М6 ГОСТ 5915-70", "4"},
                               {"1", "A1", "Блок питания АБВГ.305311.001", "1"},
                               {"2", "A2", "Корпус АБВГ.305311.009", "1"},
                               {"2", "R1", "Резистор неизвестный", "2"},
                               {"3", "G1", "Блок -", "1"},
                               {"", "", "сменный", ""}};
      for (int i = 0; i < 6; ++i) {
        put(ws, f + i, l.zone, rows[i][0]);
        put(ws, f + i, l.position, rows[i][1]);
        put(ws, f + i, l.naim, rows[i][2]);
        put(ws, f + i, l.quantity, rows[i][3]);
        c.marks.push_back({f + i, l.naim, i < 2 || i > 3});
      }
    }
    cases.push_back(c);
  }
  // Every other kind, with the same texts typed across its first row: nothing is compared.
  for (const kinds::DocumentKind& kind : kinds::Kinds()) {
    if (std::any_of(std::begin(checked), std::end(checked),
                    [&](const Layout& l) { return l.editCode == kind.editCode; }))
      continue;
    const xl::Worksheet ws = blank(kind.editCode, false);
    const int r = kind.headRows + 1;
    const char* texts[] = {"A4", "АБВГ.305311.009", "Корпус", "1", "Корпус АБВГ.305311.009", "2"};
    for (int col = 1; col <= 6; ++col) put(ws, r, col, texts[col - 1]);
    cases.push_back({ws.name(), QString::fromUtf8(kind.name), {}});
  }
  // A specification with no entry to compare.
  cases.push_back({blank(DocumentState::SPA_EDIT, false).name(), u"empty specification"_s, {}});

  Execute({u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Блок - сменный', 'Системы')"_s});
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  std::map<QString, QList<Look>> before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const xl::Worksheet ws = *book->findSheet(c.sheet);
    before[c.sheet] = Looks(ws);
    // The picker on this worksheet, as it takes the active one when the run holds none (after
    // disbanding).
    ws.activate();
    frame::gActiveSheet.reset();
    picker::TakeWorksheet();
    picker->mnuDBCheck_Click(0);
    const bool listed = c.name == u"empty specification"_s ||
                        std::any_of(std::begin(checked), std::end(checked),
                                    [&](const Layout& l) { return QString::fromUtf8(l.name) == c.name; });
    EXPECT_EQ(
        P(u"status"_s).text(),
        !c.marks.empty() ? QString()
        : listed
            ? u"Не сверено ни одной строки: в листе нет записей для сверки"_s
            : u"Не сверено ни одной строки: сверяются спецификации и перечни элементов в режиме ввода"_s);
  }
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();

  const xl::Workbook saved = ReadBackBook();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const xl::Worksheet ws = *saved.findSheet(c.sheet);
    QList<Look> expected = before[c.sheet];
    const xl::Range used = ws.usedRange();
    ASSERT_EQ(Looks(ws).size(), expected.size());
    for (const Cell& m : c.marks) {
      Look& look = expected[(m.row - used.row()) * used.columnsCount() + m.column - used.column()];
      look.color = m.known ? 0 : kToolsBlue;
      look.italic = !m.known;
      look.colorIndex = LookOf(ws, m.row, m.column).colorIndex;
    }
    const QList<Look> after = Looks(ws);
    for (qsizetype i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i], expected[i])
          << "cell "
          << used.cells(int(i / used.columnsCount()) + 1, int(i % used.columnsCount()) + 1)
                 .address()
                 .toStdString()
          << " " << after[i].text.toStdString();
  }
}

// ---- order of documents ----

TEST_F(PickerTools, ByEskdNumbersTheTypesInKindPathOrder) {
  Specification();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  const QString numbers =
      u"SELECT group_concat(TDOC_ID || ':' || NUMB, ',') FROM "
      "(SELECT TDOC_ID, NUMB FROM TDOCS ORDER BY NUMB)"_s;
  Press(u"cmdSequByESKD"_s);
  // Kind paths 1, "2,0", 3, 3, "3,8": the two types of kind 3 in either order.
  const QString first = Scalar(numbers);
  EXPECT_TRUE(first == u"1:000,3:001,2:002,4:003,5:004" || first == u"1:000,3:001,4:002,2:003,5:004")
      << first.toStdString();
  Press(u"cmdSequByESKD"_s);
  EXPECT_EQ(Scalar(numbers), first);
  EXPECT_EQ(Entries().size(), 5);
  const CacheTable& docs = picker->lists().arrDoku;
  for (int r = 1; r < docs.rows(); ++r) EXPECT_LE(docs(12, r - 1), docs(12, r));

  // Without a database nothing is written; the list is read again (and finds nothing).
  Execute({u"UPDATE TDOCS SET NUMB = '999'"_s});
  HideDatabase();
  Press(u"cmdSequByESKD"_s);
  EXPECT_TRUE(Entries().isEmpty());
  ASSERT_TRUE(QFile::rename(frame::gDbFullName + u".away"_s, frame::gDbFullName));
  EXPECT_EQ(Scalar(u"SELECT group_concat(DISTINCT NUMB) FROM TDOCS"_s), u"999"_s);
}

// ---- notes ----

TEST_F(PickerTools, TheNotesPanelWritesAndRemovesTheBlock) {
  Specification();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  Click(u"Примечание"_s);
  auto* box = Widget<QPlainTextEdit>(u"txtNote"_s);
  ASSERT_TRUE(box);
  const auto notes = [&] { return NotesOf(ReadBack()); };
  const struct {
    const char* name;
    QString typed;
    QStringList written;
    const char* heading;
  } cases[] = {
      {"single line",
       u"  Размеры для справок. "_s,
       {u"П р и м е ч а н и е — Размеры для справок."_s},
       "П р и м е ч а н и е — "},
      // A line of digits stays text.
      {"numbered",
       u"1 Первое.\r\n2 Второе.\r\n0012"_s,
       {u"П р и м е ч а н и я."_s, u"1 Первое."_s, u"2 Второе."_s, u"0012"_s},
       "П р и м е ч а н и я."},
      {"1. and 3.",
       u"1. Первое.\r\n3. Третье."_s,
       {u"П р и м е ч а н и е — 1. Первое."_s, u"3. Третье."_s},
       "П р и м е ч а н и е — "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    P(u"txtNote"_s).userText(c.typed);
    EXPECT_EQ(P(u"lblNote"_s).text(), QString::fromUtf8(c.heading));
    Press(u"cmdNote(0)"_s);
    EXPECT_EQ(notes(), c.written);
    EXPECT_EQ(picker->vars().tree.last().picture, u"note"_s);
  }
  // "+" on an empty box and "X" remove the block.
  P(u"txtNote"_s).userText(QString());
  Press(u"cmdNote(0)"_s);
  EXPECT_TRUE(notes().isEmpty());
  EXPECT_EQ(picker->vars().tree.last().picture, u"nonote"_s);
  Type(box, u"Проверить"_s);
  Press(u"cmdNote(0)"_s);
  EXPECT_EQ(notes(), QStringList{u"П р и м е ч а н и е — Проверить"_s});
  Press(u"cmdNote(1)"_s);
  EXPECT_TRUE(notes().isEmpty());
  EXPECT_EQ(P(u"txtNote"_s).text(), QString());
  EXPECT_EQ(picker->vars().tree.last().picture, u"nonote"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(PickerTools, ANumberedBlockOpensWithoutItsHeadingAndIsWrittenTheSameAgain) {
  xl::Worksheet ws = Specification();
  ws.cells(20, 4).setValueLiteral(u"П р и м е ч а н и я."_s);
  ws.cells(21, 4).setValueLiteral(u"1 Первое."_s);
  ws.cells(22, 4).setValueLiteral(u"2 Второе."_s);
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  Click(u"Примечание"_s);
  EXPECT_EQ(P(u"txtNote"_s).text(), u"1 Первое.\r\n2 Второе."_s);
  EXPECT_EQ(P(u"lblNote"_s).text(), u"П р и м е ч а н и я."_s);
  PickerShot(u"picker-notes"_s);
  Press(u"cmdNote(0)"_s);
  EXPECT_EQ(NotesOf(ReadBack()), (QStringList{u"П р и м е ч а н и я."_s, u"1 Первое."_s, u"2 Второе."_s}));
  EXPECT_EQ(picker->vars().tree.last().picture, u"note"_s);
}

}  // namespace
