// Two project workbooks open on a desk. The title-block window follows the workbook the user works
// in (a file opened, the Окно menu, a sheet tab, a workbook closed) and writes only into the
// document on screen: after every switch two inputs are made, and each is judged against every row
// of both list sheets, the database's document rows and both files. It follows them too after the
// end watcher has ended the program's part while no window of it was shown. A start without a
// workbook activates the window once.

#include <QAbstractButton>
#include <QDateTime>
#include <QFileInfo>
#include <QTabBar>

#include <map>

#include "app/tests/xcb/DeskRun.h"
#include "documents/DocumentState.h"
#include "frame/EndWatcher.h"
#include "frame/RunObjects.h"
#include "platform/db/Connection.h"
#include "platform/system/System.h"
#include "windows/title/frmTitle1.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

const QString kFirstBook = u"БП-24.xlsx"_s;
const QString kSecondBook = u"Щит ЩУ-1.xlsx"_s;
const QString kFirst = u"АБВГ.301261.001ПЭ3"_s;  // the list of elements of "БП-24.xlsx"
const QString kSecond = u"АБВГ.436234.001"_s;    // the specification of "Щит ЩУ-1.xlsx"

// Counts the times a title-block window is shown (each load shows a window of its own).
class TitleShows : public QObject {
 public:
  TitleShows() { qApp->installEventFilter(this); }
  ~TitleShows() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() &&
        QByteArrayView(watched->metaObject()->className()).endsWith("TitleForm"))
      ++count;
    return false;
  }
};

// Rows by key ("book|row" of a list sheet, or a database row's id), each as its values.
using Rows = std::map<QString, QStringList>;

// The keys whose rows differ between two readings: changed, added or removed.
QStringList Differing(const Rows& before, const Rows& after) {
  QStringList keys;
  for (const auto& [key, values] : after)
    if (const auto old = before.find(key); old == before.end() || old->second != values) keys << key;
  for (const auto& [key, values] : before)
    if (!after.contains(key)) keys << key;
  return keys;
}

QString Show(const Rows& rows, const QStringList& keys) {
  QStringList lines;
  for (const QString& key : keys)
    lines << key + u": "_s + (rows.contains(key) ? rows.at(key).join(u'|') : u"(gone)"_s);
  return lines.join(u'\n');
}

// A step of the desk run that puts a workbook on screen, and the workbook and document it shows.
struct Switch {
  enum How { Start, OpenFile, WindowMenu } how;
  QString book, designation;
  const char* what;
};

class TwoWorkbooks : public DeskRun {
 protected:
  void SetUp() override {
    DeskRun::SetUp();
    // Documents in their data-entry layouts, so that every reading draws their page marks.
    m_first = ostrim_test::MakeRegisterWorkbook(m_root.path() + u'/' + kFirstBook, kFirst,
                                                DocumentState::PE_EDIT, 5);
    m_second = ostrim_test::MakeRegisterWorkbook(m_root.path() + u'/' + kSecondBook, kSecond,
                                                 DocumentState::SPA_EDIT, 5);
    ASSERT_FALSE(m_first.isEmpty());
    ASSERT_FALSE(m_second.isEmpty());
  }
  static frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
  static bool Loaded() { return Title().IsLoaded() && TitleWindow() && TitleWindow()->isVisible(); }
  static QString Field(const QString& name) { return Loaded() ? Title().Controls(name).text() : QString(); }
  static QString Caption() { return Field(u"frmTitle1"_s); }
  // The window shows the document of that workbook: its caption names the file, its designation is
  // the document's, and no activation is under way.
  static bool Shows(const QString& file, const QString& designation) {
    return QTest::qWaitFor(
        [&] {
          return Loaded() && !Title().vars().bActivating && Caption().endsWith(u'[' + file + u']') &&
                 Field(u"txtOboz"_s) == designation;
        },
        15000);
  }
  static std::string Seen() { return (Caption() + u" / "_s + Field(u"txtOboz"_s)).toStdString(); }
  static std::optional<xl::Workbook> Book(const QString& name) { return frame::gExcel->findWorkbook(name); }

  // Every row of the list sheet of every open workbook, cell by cell.
  static Rows ListRows() {
    Rows rows;
    for (int i = 1; i <= frame::gExcel->workbooksCount(); ++i) {
      const xl::Workbook book = frame::gExcel->workbooks(i);
      const std::optional<xl::Worksheet> list = book.findSheet(u"список"_s);
      if (!list) continue;
      const xl::Range used = list->usedRange();
      const int lastRow = used.row() + used.rowsCount() - 1;
      const int lastColumn = used.column() + used.columnsCount() - 1;
      for (int r = 1; r <= lastRow; ++r) {
        QStringList& cells = rows[u"%1|%2"_s.arg(book.name()).arg(r)];
        for (int c = 1; c <= lastColumn; ++c) cells << list->cells(r, c).text().value_or(QString());
      }
    }
    return rows;
  }
  // The document rows of the database by their ids.
  Rows Docus() const {
    Rows rows;
    platform::db::Connection c;
    c.open(m_run->DbPath());
    c.readRows(u"SELECT * FROM DOCUS ORDER BY DOCU_ID"_s, {}, [&](const platform::db::Connection::Row& row) {
      QStringList& values = rows[row.value(0).toString()];
      for (int i = 1; i < row.columns(); ++i) values << row.value(i).toString();
    });
    return rows;
  }
  struct FileState {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
  };
  static FileState StateOf(const QString& path) { return {Bytes(path), QFileInfo(path).lastModified()}; }

  static QAbstractButton* Button(const QString& name) {
    return TitleWindow() ? TitleWindow()->findChild<QAbstractButton*>(name) : nullptr;
  }
  // A signature typed into the developer's field, then "Ввод" (or another input button) clicked.
  static void Input(const QString& developer, const QString& button = u"cmdInput"_s) {
    ASSERT_TRUE(Loaded());
    Title().Controls(u"txtDesi"_s).setText(developer);
    ASSERT_TRUE(Button(button));
    ASSERT_TRUE(Activate(TitleWindow()));
    Button(button)->click();
  }
  QString PathOf(const QString& book) const { return book == kFirstBook ? m_first : m_second; }
  QString OtherOf(const QString& book) const { return book == kFirstBook ? m_second : m_first; }

  // Puts the switch's workbook on screen: the window then shows its document; after a choice in
  // the Окно menu the list sheet's tab closes the window and the document's tab shows it again.
  void Make(const Switch& s) {
    if (s.how == Switch::OpenFile) {
      ASSERT_TRUE(OpenFile(PathOf(s.book)));
    } else if (s.how == Switch::WindowMenu) {
      ASSERT_TRUE(ChooseWindow(s.book));
    }
    ASSERT_TRUE(Shows(s.book, s.designation)) << Seen();
    if (s.how != Switch::WindowMenu) return;
    ASSERT_TRUE(ClickTab(u"список"_s));
    EXPECT_TRUE(QTest::qWaitFor([] { return !Title().IsLoaded(); }, 10000))
        << "the list's tab left the window";
    ASSERT_TRUE(ClickTab(s.designation));
    ASSERT_TRUE(Shows(s.book, s.designation)) << "after the tab clicks: " << Seen();
  }

  // What the switch left: no list row of a workbook open before it and no database row changed,
  // no file written; after the Окно menu and the tabs, both workbooks as saved.
  void JudgeSwitch(const Switch& s, const Rows& rowsBefore, const Rows& docusBefore) {
    Rows rows = ListRows();
    // The rows of a workbook just opened are new; its own first reading may write its sheet count.
    if (s.how == Switch::OpenFile)
      std::erase_if(rows, [&](const auto& r) { return r.first.startsWith(s.book + u'|'); });
    if (s.how != Switch::Start) {
      const QStringList changed = Differing(rowsBefore, rows);
      EXPECT_TRUE(changed.isEmpty()) << "list rows changed by the switch:\n"
                                     << Show(rows, changed).toStdString();
    }
    const Rows docus = Docus();
    const QStringList changedDocus = Differing(docusBefore, docus);
    EXPECT_TRUE(changedDocus.isEmpty()) << "database rows changed by the switch:\n"
                                        << Show(docus, changedDocus).toStdString();
    for (const auto& [path, state] : m_saved)
      EXPECT_TRUE(StateOf(path) == state)
          << QFileInfo(path).fileName().toStdString() << " written by the switch";
    if (s.how != Switch::WindowMenu) return;
    for (const QString& book : {kFirstBook, kSecondBook})
      EXPECT_TRUE(Book(book) && Book(book)->saved()) << book.toStdString() << " marked changed by the switch";
  }

  // One "Ввод" of a signature on the switch's document: it asks nothing, the window stays on the
  // document, and exactly one list row (the document's, in its workbook) and one database row (the
  // document's) change, both holding the signature; the document's workbook is saved, the other
  // file is left as it was.
  void InputAndJudge(const Switch& s, const QString& signature) {
    const Rows rowsBefore = ListRows();
    const Rows docusBefore = Docus();
    const FileState shownBefore = StateOf(PathOf(s.book));
    QStringList said;
    {
      const OnNextModal box(
          [&](QWidget& w) {
            said << qobject_cast<QMessageBox*>(&w)->text();
            Press(w, QMessageBox::Ok);
          },
          60000, true);
      ASSERT_NO_FATAL_FAILURE(Input(signature));
      OnNextModal::StopAll();  // the input has ended: a box it showed is answered
    }
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
    EXPECT_TRUE(Shows(s.book, s.designation)) << "after the input: " << Seen();

    const Rows rows = ListRows();
    const QStringList changed = Differing(rowsBefore, rows);
    EXPECT_EQ(changed.size(), 1) << "list rows changed:\n" << Show(rows, changed).toStdString();
    if (changed.size() == 1) {
      const QStringList row = rows.contains(changed[0]) ? rows.at(changed[0]) : QStringList();
      EXPECT_TRUE(changed[0].startsWith(s.book + u'|')) << changed[0].toStdString();
      EXPECT_TRUE(row.contains(s.designation) && row.contains(signature))
          << Show(rows, changed).toStdString();
    }
    const Rows docus = Docus();
    const QStringList changedDocus = Differing(docusBefore, docus);
    EXPECT_EQ(changedDocus.size(), 1) << "database rows changed:\n"
                                      << Show(docus, changedDocus).toStdString();
    if (changedDocus.size() == 1) {
      const QStringList row = docus.contains(changedDocus[0]) ? docus.at(changedDocus[0]) : QStringList();
      EXPECT_TRUE(row.contains(s.designation) && row.contains(signature))
          << Show(docus, changedDocus).toStdString();
    }

    const QString other = OtherOf(s.book);
    EXPECT_TRUE(StateOf(other) == m_saved[other]) << QFileInfo(other).fileName().toStdString() << " written";
    const FileState shown = StateOf(PathOf(s.book));
    EXPECT_FALSE(shown == shownBefore) << s.book.toStdString() << " not saved by the input";
    EXPECT_TRUE(Book(s.book) && Book(s.book)->saved()) << s.book.toStdString() << " left changed";
    m_saved[PathOf(s.book)] = shown;
  }

  QString m_first, m_second;
  std::map<QString, FileState> m_saved;  // each file as its last save (or the maker) left it
};

// After each switch two inputs in a row, each judged against every row of both list sheets, the
// database's document rows and both files; at the end the other workbook closed asks nothing and
// its file is as its last input saved it.
TEST_F(TwoWorkbooks, TheWindowFollowsTheWorkbookShownAndWritesOnlyIntoItsDocument) {
  const Switch switches[] = {
      {Switch::Start, kFirstBook, kFirst, "the start on БП-24"},
      {Switch::OpenFile, kSecondBook, kSecond, "Файл > Открыть Щит ЩУ-1"},
      {Switch::WindowMenu, kFirstBook, kFirst, "round 1: Окно > БП-24"},
      {Switch::WindowMenu, kSecondBook, kSecond, "round 1: Окно > Щит ЩУ-1"},
      {Switch::WindowMenu, kFirstBook, kFirst, "round 2: Окно > БП-24"},
      {Switch::WindowMenu, kSecondBook, kSecond, "round 2: Окно > Щит ЩУ-1"},
      {Switch::WindowMenu, kFirstBook, kFirst, "round 3: Окно > БП-24"},
      {Switch::WindowMenu, kSecondBook, kSecond, "round 3: Окно > Щит ЩУ-1"},
  };
  // A signature of its own for every input, so that each changes its rows.
  const QString signatures[][2] = {
      {u"Петров"_s, u"Сидоров"_s},   {u"Иванов"_s, u"Смирнов"_s},   {u"Кузнецов"_s, u"Попов"_s},
      {u"Васильев"_s, u"Соколов"_s}, {u"Михайлов"_s, u"Новиков"_s}, {u"Фёдоров"_s, u"Морозов"_s},
      {u"Волков"_s, u"Алексеев"_s},  {u"Лебедев"_s, u"Семёнов"_s},
  };
  static_assert(std::size(switches) == std::size(signatures));
  m_saved = {{m_first, StateOf(m_first)}, {m_second, StateOf(m_second)}};
  bool closeAsked = false;
  const int code = Run({m_first}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    for (size_t i = 0; i < std::size(switches); ++i) {
      const Switch& s = switches[i];
      SCOPED_TRACE(s.what);
      const Rows rowsBefore = ListRows();
      const Rows docusBefore = Docus();
      ASSERT_NO_FATAL_FAILURE(Make(s));
      JudgeSwitch(s, rowsBefore, docusBefore);
      for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(u"input %1 of 2, %2"_s.arg(n + 1).arg(signatures[i][n]).toStdString());
        ASSERT_NO_FATAL_FAILURE(InputAndJudge(s, signatures[i][n]));
      }
    }
    // The other workbook put on screen and closed: nothing asked, the window on the document left.
    ASSERT_TRUE(ChooseWindow(kFirstBook));
    ASSERT_TRUE(Shows(kFirstBook, kFirst)) << Seen();
    {
      const OnNextModal box(
          [&](QWidget& w) {
            closeAsked = true;
            Press(w, QMessageBox::No);
          },
          60000, true);
      ASSERT_TRUE(Choose(SheetWindow(), u"actionCloseWorkbook"_s));
      OnNextModal::StopAll();  // the close has ended: a question it asked is answered
    }
    EXPECT_TRUE(Shows(kSecondBook, kSecond)) << "after the close: " << Seen();
    EXPECT_TRUE(Book(kSecondBook) && Book(kSecondBook)->saved()) << "the workbook left marked changed";
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_FALSE(closeAsked) << "closing the other workbook asked about it";
  for (const auto& [path, state] : m_saved)
    EXPECT_TRUE(StateOf(path) == state)
        << QFileInfo(path).fileName().toStdString() << " written after its last input";
}

// The list sheet on screen when the end watcher ticks: the program's windows are unloaded (the
// watcher with them). A tab click brings the window back, and from then on it follows every switch
// again: the Окно menu and the close of the workbook shown each unload it and show it for the
// document on screen, which stays shown.
TEST_F(TwoWorkbooks, TheWindowFollowsTheSwitchesAfterTheEndWatcherEndedTheProgramsPart) {
  m_saved = {{m_first, StateOf(m_first)}, {m_second, StateOf(m_second)}};
  const int code = Run({m_first}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_NO_FATAL_FAILURE(Make({Switch::OpenFile, kSecondBook, kSecond, "Файл > Открыть"}));
    ASSERT_TRUE(ClickTab(u"список"_s));
    ASSERT_TRUE(QTest::qWaitFor([] { return !Title().IsLoaded(); }, 10000));
    ASSERT_TRUE(frmEnd::Instance());
    frmEnd::Instance()->tmrEnd_Timer();
    ASSERT_TRUE(QTest::qWaitFor([] { return !frmEnd::Instance(); }, 10000)) << "the program's part not ended";
    QTest::qWait(300);  // the user's next click comes after the end's work is done

    ASSERT_TRUE(ClickTab(kSecond));
    ASSERT_TRUE(Shows(kSecondBook, kSecond)) << "after the tab click: " << Seen();
    ASSERT_TRUE(ChooseWindow(kFirstBook));
    EXPECT_TRUE(Shows(kFirstBook, kFirst)) << "after Окно > БП-24: " << Seen();
    QTest::qWait(500);
    EXPECT_TRUE(Shows(kFirstBook, kFirst)) << "half a second later: " << Seen();
    {
      // Its first reading may have written the list sheet: a question is answered "Нет".
      const OnNextModal box([](QWidget& w) { Press(w, QMessageBox::No); }, 60000, true);
      ASSERT_TRUE(Choose(SheetWindow(), u"actionCloseWorkbook"_s));
      OnNextModal::StopAll();
    }
    EXPECT_TRUE(Shows(kSecondBook, kSecond)) << "after БП-24 closed: " << Seen();
    QTest::qWait(500);
    EXPECT_TRUE(Shows(kSecondBook, kSecond)) << "half a second later: " << Seen();
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
}

// A start without a workbook: one activation, which makes the window's workbook, and one window.
TEST_F(TwoWorkbooks, AStartWithoutAWorkbookActivatesOnce) {
  const TitleShows shows;
  int books = -1, windows = 0;
  // The new document of the start asks for the workbook to be saved first, once.
  QStringList said;
  const OnNextModal saveFirst([&](QWidget& w) {
    said << qobject_cast<QMessageBox*>(&w)->text();
    Press(w, QMessageBox::Ok);
  });
  const int code = Run({}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    // The start's box answered before anything is judged (or the close's question is taken for
    // it); what it said is judged after the run.
    (void)QTest::qWaitFor([&] { return !said.isEmpty(); }, 10000);
    QTest::qWait(500);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && QByteArrayView(w->metaObject()->className()).endsWith("TitleForm")) ++windows;
    books = frame::gExcel->workbooksCount();
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_EQ(shows.count, 1);
  EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(books, 1);
}

}  // namespace
