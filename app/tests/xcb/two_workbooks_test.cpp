// Two project workbooks open on a desk. The title-block window follows the workbook the user works
// in (a file opened, the Окно menu, a sheet tab, a workbook closed) and writes only into the
// document on screen: every row of both list sheets, the other file and the database's document
// rows are compared before and after. A start without a workbook activates the window once.

#include <QAbstractButton>
#include <QDateTime>
#include <QFileInfo>
#include <QTabBar>

#include "app/tests/xcb/DeskRun.h"
#include "frame/RunObjects.h"
#include "platform/db/Connection.h"
#include "platform/system/System.h"
#include "windows/title/frmTitle1.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

const QString kFirst = u"АБВГ.301261.001"_s;   // the document of "БП-24.xlsx"
const QString kSecond = u"АБВГ.436234.001"_s;  // the document of "Щит ЩУ-1.xlsx"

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

class TwoWorkbooks : public DeskRun {
 protected:
  void SetUp() override {
    DeskRun::SetUp();
    m_first = MakeDocumentWorkbook(u"БП-24.xlsx"_s, kFirst);
    m_second = MakeDocumentWorkbook(u"Щит ЩУ-1.xlsx"_s, kSecond);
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
  static std::optional<xl::Workbook> Book(const QString& name) { return frame::gExcel->findWorkbook(name); }

  // Every row of the list sheet of every open workbook, cell by cell, as "book|row: texts".
  static QStringList ListRows() {
    QStringList rows;
    for (int i = 1; i <= frame::gExcel->workbooksCount(); ++i) {
      const xl::Workbook book = frame::gExcel->workbooks(i);
      const std::optional<xl::Worksheet> list = book.findSheet(u"список"_s);
      if (!list) continue;
      const xl::Range used = list->usedRange();
      const int lastRow = used.row() + used.rowsCount() - 1;
      const int lastColumn = used.column() + used.columnsCount() - 1;
      for (int r = 1; r <= lastRow; ++r) {
        QStringList cells;
        for (int c = 1; c <= lastColumn; ++c) cells << list->cells(r, c).text().value_or(QString());
        rows << u"%1|%2: "_s.arg(book.name()).arg(r) + cells.join(u'\t');
      }
    }
    return rows;
  }
  // The rows of `after` not in `before`.
  static QStringList Changed(const QStringList& before, const QStringList& after) {
    QStringList changed;
    for (const QString& row : after)
      if (!before.contains(row)) changed << row;
    return changed;
  }

  // The document rows of the database, each as its values.
  QStringList Docus() const {
    QStringList rows;
    platform::db::Connection c;
    c.open(m_run->DbPath());
    c.readRows(u"SELECT * FROM DOCUS ORDER BY DOCU_ID"_s, {}, [&](const platform::db::Connection::Row& row) {
      QStringList values;
      for (int i = 0; i < row.columns(); ++i) values << row.value(i).toString();
      rows << values.join(u'|');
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
  // The Окно menu's item of a workbook chosen.
  static bool ChooseWindow(const QString& book) {
    auto* menu = SheetWindow()->findChild<QMenu*>(u"menuWindow"_s);
    if (!menu) return false;
    emit menu->aboutToShow();
    for (QAction* a : menu->actions())
      if (a->text().endsWith(u' ' + book)) {
        a->trigger();
        return true;
      }
    return false;
  }
  // A click on a sheet's tab.
  static bool ClickTab(const QString& sheet) {
    auto* tabs = SheetWindow()->findChild<QTabBar*>(u"sheetTabs"_s);
    if (!tabs || !Activate(SheetWindow())) return false;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == sheet) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        return true;
      }
    return false;
  }
  // Файл > Открыть of the spreadsheet window, the file dialog answering `path`.
  static bool Open(const QString& path) {
    const platform::system::Pickers pickers = platform::system::setPickers(
        {nullptr, [path](const QString&, const QString&, const QString&) { return path; }, nullptr});
    const bool chosen = Choose(SheetWindow(), u"actionOpen"_s);
    platform::system::setPickers(pickers);
    return chosen;
  }

  QString m_first, m_second;
};

// Item by item what the run showed.
struct Trip {
  QString caption, designation;
  bool unloadedOnList = false;  // the list sheet's tab closed the window
  QString afterTab;             // the designation after the document's tab
};

TEST_F(TwoWorkbooks, TheWindowFollowsTheWorkbookShownAndWritesOnlyIntoItsDocument) {
  FileState firstFile;
  const QStringList docusBefore = Docus();
  bool opened = false;
  QList<QStringList> inputs;  // the list rows each input changed
  QList<Trip> trips;
  bool closeAsked = false, shownAfterClose = false;
  const int code = Run({m_first}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shows(u"БП-24.xlsx"_s, kFirst));
    // The maker's workbooks have no sheet counts in their lists: the first reading writes them,
    // a change of its own. Saved after it, a workbook only switched to and from stays saved.
    frame::Spreadsheet().Application()->activeWorkbook()->save();
    firstFile = StateOf(m_first);
    ASSERT_TRUE(Open(m_second));
    opened = Shows(u"Щит ЩУ-1.xlsx"_s, kSecond);
    ASSERT_TRUE(opened) << Caption().toStdString() << ' ' << Field(u"txtOboz"_s).toStdString();
    // Two inputs in a row.
    for (const QString& developer : {u"Петров"_s, u"Сидоров"_s}) {
      const QStringList before = ListRows();
      Input(developer);
      ASSERT_TRUE(Shows(u"Щит ЩУ-1.xlsx"_s, kSecond));
      inputs << Changed(before, ListRows());
    }
    // Three round trips by the Окно menu, each followed by a tab click away and back.
    const struct {
      QString book, designation;
    } books[] = {{u"БП-24.xlsx"_s, kFirst}, {u"Щит ЩУ-1.xlsx"_s, kSecond}};
    for (int round = 0; round < 3; ++round)
      for (const auto& b : books) {
        Trip trip;
        ASSERT_TRUE(ChooseWindow(b.book));
        Shows(b.book, b.designation);
        trip.caption = Caption();
        trip.designation = Field(u"txtOboz"_s);
        ASSERT_TRUE(ClickTab(u"список"_s));
        trip.unloadedOnList = QTest::qWaitFor([] { return !Title().IsLoaded(); }, 10000);
        ASSERT_TRUE(ClickTab(b.designation));
        Shows(b.book, b.designation);
        trip.afterTab = Field(u"txtOboz"_s);
        trips << trip;
      }
    // The other workbook closed: nothing asked, the window on the document left on screen.
    ASSERT_TRUE(ChooseWindow(u"БП-24.xlsx"_s));
    ASSERT_TRUE(Shows(u"БП-24.xlsx"_s, kFirst));
    const OnNextModal box(
        [&](QWidget& w) {
          closeAsked = true;
          Press(w, QMessageBox::No);
        },
        2000, true);
    ASSERT_TRUE(Choose(SheetWindow(), u"actionCloseWorkbook"_s));
    shownAfterClose = Shows(u"Щит ЩУ-1.xlsx"_s, kSecond);
    QTest::qWait(2200);  // the watch for a question has given up
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(opened);
  ASSERT_EQ(inputs.size(), 2);
  for (int i = 0; i < inputs.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(inputs[i].size(), 1) << inputs[i].join(u'\n').toStdString();
    EXPECT_TRUE(inputs[i][0].startsWith(u"Щит ЩУ-1.xlsx|"_s)) << inputs[i][0].toStdString();
    EXPECT_TRUE(inputs[i][0].contains(kSecond)) << inputs[i][0].toStdString();
    EXPECT_TRUE(inputs[i][0].contains(i == 0 ? u"Петров"_s : u"Сидоров"_s)) << inputs[i][0].toStdString();
  }
  ASSERT_EQ(trips.size(), 6);
  for (int i = 0; i < trips.size(); ++i) {
    SCOPED_TRACE(i);
    const QString file = i % 2 == 0 ? u"[БП-24.xlsx]"_s : u"[Щит ЩУ-1.xlsx]"_s;
    const QString designation = i % 2 == 0 ? kFirst : kSecond;
    EXPECT_TRUE(trips[i].caption.endsWith(file)) << trips[i].caption.toStdString();
    EXPECT_EQ(trips[i].designation, designation);
    EXPECT_TRUE(trips[i].unloadedOnList);
    EXPECT_EQ(trips[i].afterTab, designation);
  }
  // Closing the other workbook asks nothing, and its file stays as it was saved.
  EXPECT_FALSE(closeAsked);
  EXPECT_TRUE(shownAfterClose);
  EXPECT_TRUE(StateOf(m_first) == firstFile) << "the other workbook's file was written";
  const QStringList docus = Docus();
  const QStringList changed = Changed(docusBefore, docus);
  ASSERT_EQ(changed.size(), 1) << changed.join(u'\n').toStdString();
  EXPECT_TRUE(changed[0].contains(kSecond)) << changed[0].toStdString();
  EXPECT_LE(Changed(docus, docusBefore).size(), 1);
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
    // The start's box answered before anything is judged (or the close's question is taken for it).
    QTest::qWaitFor([&] { return !said.isEmpty(); }, 10000);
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
