// Документ > Удалить (Ctrl+D), answered OK, in the title-block window on a desk with the sample
// project: a new document entered with Ctrl+I, and one entered with no designation (the sheet for
// none). The document's worksheet and its list row go as "-del" takes them, the database stays as
// it was, the window shows the worksheet that comes next, and the program runs on: the settings
// dialog opens and closes in the window shown anew, and the run ends as the user closes it.

#include "testsupport/QStringPrinting.h"

#include "app/tests/ProgramRun.h"
#include "app/tests/xcb/DeskRun.h"
#include "platform/db/Connection.h"
#include "specification/tools/SampleProject.h"
#include "windows/title/frmTitle1.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

// Every row of DOCUS, every column, as the database holds it.
QStringList Docus(const QString& database) {
  platform::db::Connection c;
  c.open(database);
  QStringList rows;
  c.readRows(u"SELECT * FROM DOCUS ORDER BY rowid"_s, {}, [&rows](const platform::db::Connection::Row& row) {
    QStringList values;
    for (int i = 0; i < row.columns(); ++i) values << (row.isNull(i) ? u"<null>"_s : row.value(i).toString());
    rows << values.join(u'|');
  });
  return rows;
}

// The worksheets in tab order, and every cell the list sheet shows.
QStringList Workbook(const xl::Workbook& book) {
  QStringList out;
  for (int i = 1; i <= book.sheetsCount(); ++i) out << book.sheets(i).name();
  const xl::Worksheet spis = book.sheets(u"список"_s);
  const xl::Range used = spis.usedRange();
  for (int r = used.row(); r < used.row() + used.rowsCount(); ++r)
    for (int c = used.column(); c < used.column() + used.columnsCount(); ++c)
      if (const QString text = spis.cells(r, c).text().value_or(QString()); !text.isEmpty())
        out << spis.cells(r, c).address() + u'=' + text;
  return out;
}

class DeleteDocument : public DeskRun {
 protected:
  static frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
  static bool Key(const QString& keys) { return XTool(u"xdotool"_s, {u"key"_s, keys}).has_value(); }
  static void TypeInto(const QString& field, const QString& text) {
    auto* edit = TitleWindow()->findChild<QWidget*>(field);
    ASSERT_TRUE(edit) << field.toStdString();
    edit->setFocus();
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  // What the walk saw and left.
  struct Seen {
    QString sheet;             // the deleted document's worksheet
    QStringList docusEntered;  // DOCUS after the input
    QStringList before;        // the workbook after the input
    QString box;               // the question of Ctrl+D
    QStringList after;         // the workbook after Ctrl+D
    bool oldWindowGone = false;
    QString shownSheet, shownDesignation;  // the worksheet active next, the window's designation
    bool settingsClosed = false;
  };

  // Ctrl+N, the designation and name typed (none: nothing typed, the box of a document the
  // database did not take answered), Ctrl+I; then Ctrl+D answered OK. `copy` gets the workbook
  // as the input saved it.
  void Walk(const QString& designation, const QString& name, const QString& copy, Seen& seen) {
    const sample_project::Made made =
        sample_project::MakeSampleProject(m_root.path() + u"/projects"_s, false);
    const int code = Run({made.workbook}, [&] {
      ASSERT_TRUE(Shown(SheetWindow()));
      ASSERT_TRUE(Shown(TitleWindow()));
      ASSERT_TRUE(Activate(TitleWindow()));
      ASSERT_TRUE(Key(u"ctrl+n"_s));
      ASSERT_TRUE(QTest::qWaitFor([] { return Title().DocNew(); }, 10000));
      if (!designation.isEmpty()) TypeInto(u"txtOboz"_s, designation);
      if (!name.isEmpty()) TypeInto(u"txtNaim"_s, name);
      const QByteArray opened = Bytes(made.workbook);
      std::optional<OnNextModal> notAdded;
      if (designation.isEmpty()) notAdded.emplace([](QWidget& w) { Press(w, QMessageBox::Ok); });
      ASSERT_TRUE(Activate(TitleWindow()));
      ASSERT_TRUE(Key(u"ctrl+i"_s));
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return !Title().DocNew() && Bytes(made.workbook) != opened; }, 30000));
      if (notAdded) ASSERT_TRUE(notAdded->wait());
      const xl::Workbook book = *frame::gExcel->activeWorkbook();
      seen.sheet = book.activeSheet()->name();
      seen.before = Workbook(book);
      seen.docusEntered = Docus(m_run->DbPath());
      ASSERT_TRUE(QFile::copy(made.workbook, copy));

      const QPointer<QWidget> window = TitleWindow();
      const OnNextModal ok([&](QWidget& w) {
        seen.box = qobject_cast<QMessageBox*>(&w)->text();
        Press(w, QMessageBox::Ok);
      });
      ASSERT_TRUE(Activate(TitleWindow()));
      ASSERT_TRUE(Key(u"ctrl+d"_s));
      ASSERT_TRUE(ok.wait());
      seen.oldWindowGone = QTest::qWaitFor([&] { return window.isNull() && Shown(TitleWindow()); }, 15000);
      ASSERT_TRUE(seen.oldWindowGone);
      XSettle();
      seen.after = Workbook(book);
      seen.shownSheet = book.activeSheet()->name();
      seen.shownDesignation = Title().Controls(u"txtOboz"_s).text();

      // The settings dialog of the window shown anew, opened and closed by the keys.
      const OnNextModal settings([&](QWidget& w) {
        seen.settingsClosed = w.objectName() == u"frmOptions"_s;
        Key(u"Escape"_s);
      });
      ASSERT_TRUE(Activate(TitleWindow()));
      ASSERT_TRUE(Key(u"ctrl+o"_s));
      ASSERT_TRUE(settings.wait());
      ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000));
      CloseWithoutSaving();
    });
    EXPECT_EQ(code, frame::kExitOk);
  }

  // "-del" of the same worksheet, answered OK on its terminal, by the program beside the window
  // run's database, on the workbook as the input saved it.
  QStringList DeletedBySwitch(const QString& copy, const QString& sheet) {
    const QString program = m_folder + u"/ostrim"_s;
    if (!QFile::exists(program)) EXPECT_TRUE(QFile::copy(testsupport::binDir() + u"/ostrim"_s, program));
    ostrim_test::PseudoTerminal terminal;
    EXPECT_TRUE(terminal.isValid() && terminal.type("o\n"));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
      env.remove(variable);
    run.setProcessEnvironment(env);
    const QByteArray slave = terminal.slave();
    run.setChildProcessModifier([slave] {
      const int fd = ::open(slave.constData(), O_RDWR);
      if (fd >= 0) ::dup2(fd, STDIN_FILENO);
    });
    run.start(program, {u"-del"_s, u"--workbook"_s, copy, u"--sheet"_s, sheet});
    EXPECT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), frame::kExitOk) << run.readAllStandardError().toStdString();
    xl::Application app;
    return Workbook(app.openWorkbook(copy));
  }

  void Expect(const Seen& seen, const QString& copy, const QString& sheet, const QString& box,
              const QString& next) {
    EXPECT_EQ(seen.sheet, sheet);
    EXPECT_EQ(seen.box, box);
    EXPECT_TRUE(seen.before.contains(seen.sheet)) << seen.before.join(u' ').toStdString();
    EXPECT_FALSE(seen.after.join(u'|').contains(seen.sheet)) << seen.after.join(u' ').toStdString();
    EXPECT_TRUE(seen.oldWindowGone);
    EXPECT_EQ(seen.shownSheet, next);
    EXPECT_EQ(seen.shownDesignation, next);
    EXPECT_TRUE(seen.settingsClosed);
    EXPECT_EQ(Docus(m_run->DbPath()), seen.docusEntered);
    EXPECT_EQ(DeletedBySwitch(copy, seen.sheet), seen.after);
    EXPECT_EQ(Docus(m_run->DbPath()), seen.docusEntered);
  }
};

TEST_F(DeleteDocument, ANewDocumentEnteredAndDeletedLeavesTheNextShown) {
  Seen seen;
  const QString copy = m_root.path() + u"/введено.xlsx"_s;
  Walk(u"АБВГ.301261.050"_s, u"Блок проверки"_s, copy, seen);
  Expect(seen, copy, u"АБВГ.301261.050"_s,
         u"Вы действительно хотите\n\nбезвозвратно удалить документ\n\nАБВГ.301261.050 Блок проверки?"_s,
         sample_project::SpecificationSheet());
  // The input wrote the document's record, and it stays.
  EXPECT_EQ(seen.docusEntered.filter(u"АБВГ.301261.050"_s).size(), 1);
}

TEST_F(DeleteDocument, ADocumentWithoutADesignationEnteredAndDeletedLeavesTheNextShown) {
  Seen seen;
  const QString copy = m_root.path() + u"/введено.xlsx"_s;
  Walk(QString(), QString(), copy, seen);
  Expect(seen, copy, u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s,
         u"Вы действительно хотите\n\nбезвозвратно удалить документ\n\n ?"_s,
         sample_project::ListOfElementsSheet());
}

}  // namespace
