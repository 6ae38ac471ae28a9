// A project folder two designers share. The workbook the program makes when it starts without one
// is locked from the first file the user saves it as, so another user's run sees who holds it, and
// its document's record names that file. A workbook another program replaced on disk while the run
// had it open is written over only when the user says so, whichever save meets it (Ctrl+S,
// "Ввод", closing the window with "Да"). A run without a runtime folder of the user's (as from
// cron, su or ssh) keeps its lock in a folder of the user's own and works as ever.

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "app/tests/xcb/DeskRun.h"
#include "platform/db/Connection.h"
#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"
#include "testsupport/EnvironmentScope.h"
#include "testsupport/QStringPrinting.h"
#include "testsupport/SameBytes.h"
#include "windows/title/frmTitle1.h"

namespace shared_folder {

using namespace desk;
using namespace Qt::StringLiterals;
namespace sys = platform::system;

const QString kDesignation = u"АБВГ.301261.001"_s;
const QString kRunning = u"Программа уже стартовала или не закончила работу"_s;
constexpr uid_t kNobody = 65534;

class SharedFolder : public DeskRun {
 protected:
  static frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
  static QAbstractButton* Button(const QString& name) {
    return TitleWindow() ? TitleWindow()->findChild<QAbstractButton*>(name) : nullptr;
  }
  // "Ввод" in the title-block window.
  static void Input() {
    ASSERT_TRUE(Button(u"cmdInput"_s));
    ASSERT_TRUE(Activate(TitleWindow()));
    Button(u"cmdInput"_s)->click();
  }
  // A value typed into the active sheet's cell, as a change of the workbook.
  static void Edit(const QString& cell, const QString& text) {
    frame::gExcel->activeWorkbook()->activeSheet()->range(cell).setValue(text);
  }
  // A column of the document's record in the run's database.
  QString Recorded(const QString& designation, const QString& column = u"FILE"_s) const {
    platform::db::Connection c;
    c.open(m_run->DbPath());
    return c.scalar(u"SELECT %1 FROM DOCUS WHERE OBOZ = :oboz"_s.arg(column), {{u":oboz"_s, designation}})
        .toString();
  }
  // The program started headless, as another user of the computer (nobody) with folders of their
  // own when `asNobody`, on a workbook; its exit code and what it said.
  std::pair<int, QString> RunProgram(const QStringList& arguments, bool asNobody) {
    const QString program = m_root.path() + u"/программа"_s;
    QDir().mkpath(program);
    QFile::copy(testsupport::binDir() + u"/ostrim"_s, program + u"/ostrim"_s);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QString executable = program + u"/ostrim"_s;
    QStringList line = arguments;
    if (asNobody) {
      // The test's folder is the project folder both users write in.
      for (const QString& folder : {testsupport::sandboxDir(), program})
        ::chmod(QFile::encodeName(folder).constData(), 0755);
      ::chmod(QFile::encodeName(m_root.path()).constData(), 0777);
      const QString home = m_root.path() + u"/чужой"_s;
      for (const char* sub : {"home", "config", "data", "state", "cache", "runtime"}) {
        const QString folder = home + u'/' + QLatin1String(sub);
        QDir().mkpath(folder);
        ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
      }
      ::chown(QFile::encodeName(home).constData(), kNobody, kNobody);
      for (const auto& [variable, sub] : {std::pair{"HOME", "home"},
                                          {"XDG_CONFIG_HOME", "config"},
                                          {"XDG_DATA_HOME", "data"},
                                          {"XDG_STATE_HOME", "state"},
                                          {"XDG_CACHE_HOME", "cache"},
                                          {"XDG_RUNTIME_DIR", "runtime"}})
        env.insert(QLatin1String(variable), home + u'/' + QLatin1String(sub));
      line = QStringList{u"--reuid=%1"_s.arg(kNobody), u"--regid=%1"_s.arg(kNobody), u"--clear-groups"_s,
                         executable} +
             arguments;
      executable = QStandardPaths::findExecutable(u"setpriv"_s);
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(executable, line);
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
      return {-1, u"<timeout>"_s};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput())};
  }
};

// "ostrim" alone: the workbook made from the template is saved with "Сохранить как" as the user
// is asked to. From then the run holds its lock, which names this user; another user's run is
// refused naming them; "Ввод" records the document with that file.
TEST_F(SharedFolder, TheWorkbookMadeAtTheStartIsLockedFromItsFirstFileAndItsRecordNamesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root runs a program as another user";
  const QString path = m_root.path() + u"/общий проект.xlsx"_s;
  const QString lockFile = sys::WorkbookLock::lockFileOf(path);
  const sys::Pickers pickers = sys::setPickers(
      {nullptr, nullptr, [path](const QString&, const QString&, const QString&) { return path; }});
  // The new document of the start asks for the workbook to be saved first.
  const OnNextModal saveFirst([&](QWidget& w) { Press(w, QMessageBox::Ok); });
  std::optional<sys::LockIdentity> locked;
  bool held = false;
  std::pair<int, QString> other;
  QString file;
  const int code = Run({}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_TRUE(Choose(SheetWindow(), u"actionSaveAs"_s));
    ASSERT_TRUE(QFile::exists(path));
    locked = sys::WorkbookLock::parseLockLine(Bytes(lockFile));
    held = frame::gExcel->activeWorkbook()->holdsFileLock();
    other = RunProgram({u"-form"_s, u"--workbook"_s, path}, true);

    ASSERT_TRUE(Activate(TitleWindow()));
    Action(TitleWindow(), u"new"_s)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return Title().DocNew(); }, 10000));
    auto* oboz = TitleWindow()->findChild<QLineEdit*>(u"txtOboz"_s);
    ASSERT_TRUE(oboz);
    oboz->setFocus();
    for (const QChar c : kDesignation)
      QTest::sendKeyEvent(QTest::Click, oboz, Qt::Key_unknown, QString(c), Qt::NoModifier);
    Input();
    file = Recorded(kDesignation);
    CloseWithoutSaving();
  });
  sys::setPickers(pickers);
  EXPECT_EQ(code, frame::kExitOk);
  ASSERT_TRUE(locked.has_value());
  EXPECT_EQ(locked->user, sys::loginName());
  EXPECT_EQ(locked->author, sys::LockIdentity::ofThisRun().author);
  EXPECT_TRUE(held);
  EXPECT_EQ(other.first, frame::kExitFailed) << other.second.toStdString();
  EXPECT_TRUE(other.second.contains(locked ? locked->author : u"?"_s)) << other.second.toStdString();
  EXPECT_EQ(file, u"общий проект.xlsx"_s);
  EXPECT_FALSE(QFile::exists(lockFile));  // gone with the run
}

// The workbook's file replaced by another program (a copy put in its place by a rename): Ctrl+S,
// "Ввод" and closing with "Да" each ask first; "Отмена" writes nothing, "Сохранить как" saves under
// the name chosen and leaves the file, and the run's own saves after it ask nothing.
TEST_F(SharedFolder, AFileReplacedUnderTheRunIsWrittenOnlyAsTheUserSays) {
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s);
  const QString replacing = MakeDocumentWorkbook(u"копия коллеги.xlsx"_s, u"АБВГ.301261.002"_s);
  const QString elsewhere = m_root.path() + u"/изделие свое.xlsx"_s;
  const sys::Pickers pickers = sys::setPickers(
      {nullptr, nullptr, [elsewhere](const QString&, const QString&, const QString&) { return elsewhere; }});
  const QByteArray replaced = Bytes(replacing);
  struct Asked {
    QString text;
    QStringList buttons;
  };
  QList<Asked> asked;
  // The question about the file, noted and answered.
  const auto answering = [&](QMessageBox::StandardButton answer) {
    return [&asked, answer](QWidget& w) {
      auto* box = qobject_cast<QMessageBox*>(&w);
      ASSERT_TRUE(box);
      QStringList buttons;
      for (const QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        buttons << (box->button(b) ? box->button(b)->text() : QString());
      asked << Asked{box->text(), buttons};
      Press(w, answer);
    };
  };
  bool untouchedAfterSave = false, untouchedAfterInput = false, untouchedAfterClose = false,
       stillOpen = false;
  bool savedElsewhere = false, askedAfterOwnSave = true;
  QString recorded, inputSaid;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_EQ(::rename(QFile::encodeName(replacing).constData(), QFile::encodeName(path).constData()), 0);
    Edit(u"E10"_s, u"правка"_s);

    {  // Ctrl+S, "Отмена"
      const OnNextModal question(answering(QMessageBox::Cancel));
      ASSERT_TRUE(Activate(SheetWindow()));
      QTest::keyClick(SheetWindow(), Qt::Key_S, Qt::ControlModifier);
      ASSERT_TRUE(question.wait());
    }
    untouchedAfterSave = Bytes(path) == replaced;

    {  // "Ввод", "Отмена": the record and the list row are written, the workbook not saved, and a
       // line says what the file the record names lacks
      Title().Controls(u"txtDesi"_s).setText(u"Петров"_s);
      std::optional<OnNextModal> line;
      const OnNextModal question([&](QWidget& w) {
        line.emplace([&](QWidget& box) {
          auto* said = qobject_cast<QMessageBox*>(&box);
          ASSERT_TRUE(said);
          inputSaid = said->text();
          Press(box, QMessageBox::Ok);
        });
        answering(QMessageBox::Cancel)(w);
      });
      Input();
      ASSERT_TRUE(question.wait());
      ASSERT_TRUE(line && line->wait());
    }
    untouchedAfterInput = Bytes(path) == replaced;
    recorded = Recorded(kDesignation, u"DESI"_s);

    {  // closing the window, "Да", then "Отмена" to the question about the file
      std::optional<OnNextModal> question;
      const OnNextModal closing([&](QWidget& w) {
        question.emplace(answering(QMessageBox::Cancel));
        Press(w, QMessageBox::Yes);
      });
      SheetWindow()->close();
      ASSERT_TRUE(closing.wait());
      ASSERT_TRUE(question && question->wait());
    }
    XSettle();
    untouchedAfterClose = Bytes(path) == replaced;
    stillOpen = SheetWindow() && SheetWindow()->isVisible();

    {  // Ctrl+S, "Сохранить как": another file, chosen in the dialog
      const OnNextModal question(answering(QMessageBox::No));
      ASSERT_TRUE(Activate(SheetWindow()));
      QTest::keyClick(SheetWindow(), Qt::Key_S, Qt::ControlModifier);
      ASSERT_TRUE(question.wait());
    }
    savedElsewhere = frame::gExcel->activeWorkbook()->fullName() == elsewhere && QFile::exists(elsewhere);

    // The run's own file now: saved again with no question.
    const int before = asked.size();
    Edit(u"E11"_s, u"ещё"_s);
    ASSERT_TRUE(Activate(SheetWindow()));
    QTest::keyClick(SheetWindow(), Qt::Key_S, Qt::ControlModifier);
    XSettle();
    askedAfterOwnSave = asked.size() != before || QApplication::activeModalWidget();
    CloseWithoutSaving();
  });
  sys::setPickers(pickers);
  EXPECT_EQ(code, frame::kExitOk);
  const QString text = u"Файл \"%1\" изменён другой программой после открытия"_s.arg(path);
  const QStringList buttons{u"Перезаписать"_s, u"Сохранить как"_s, u"Отмена"_s};
  ASSERT_EQ(asked.size(), 4);
  for (const Asked& a : asked) {
    EXPECT_EQ(a.text, text);
    EXPECT_EQ(a.buttons, buttons);
  }
  EXPECT_TRUE(untouchedAfterSave);
  EXPECT_TRUE(untouchedAfterInput);
  EXPECT_EQ(recorded, u"Петров"_s);
  EXPECT_EQ(inputSaid,
            u"Содержание основной надписи «%1» записано в базу данных; книга не сохранена: её файл "
            u"«изделие.xlsx», названный в базе данных, изменён другой программой и введённого не "
            u"содержит"_s.arg(kDesignation));
  EXPECT_TRUE(untouchedAfterClose);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(savedElsewhere);
  EXPECT_FALSE(askedAfterOwnSave);
  EXPECT_TRUE(testsupport::SameBytes(Bytes(path), replaced));
  xl::Application reader;
  const xl::Workbook saved = reader.openWorkbook(elsewhere);
  EXPECT_EQ(saved.sheets(kDesignation).range(u"E11"_s).value(), xl::Value(u"ещё"_s));
  // The list row that input wrote went into the file saved elsewhere.
  const xl::Worksheet list = saved.sheets(u"список"_s);
  const xl::Range used = list.usedRange();
  QStringList developers;
  for (int r = 1; r < used.row() + used.rowsCount(); ++r)
    for (int c = 1; c < used.column() + used.columnsCount(); ++c)
      if (list.cells(1, c).text() == u"Разраб"_s) developers << list.cells(r, c).text().value_or(QString());
  EXPECT_TRUE(developers.contains(u"Петров"_s)) << developers.join(u'|').toStdString();
}

// No runtime folder named, none made by the system at login (its folder of runtime folders pointed
// at an empty one of the test's): the window run locks in the user's own folder under their folder
// of state, made 0700, refuses a second run as ever, and leaves nothing there when it ends.
TEST_F(SharedFolder, AWindowRunWithoutARuntimeFolderLocksInAFolderOfTheUsersOwn) {
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s);
  const QString state = m_root.path() + u"/state"_s;
  const QString folder = state + u"/ostrim/run"_s;
  ASSERT_TRUE(QDir().mkpath(m_root.path() + u"/run-user"_s));
  const testsupport::EnvironmentScope variables{{"XDG_RUNTIME_DIR", std::nullopt},
                                                {"OSTRIM_TEST_RUN_USER", m_root.path() + u"/run-user"_s},
                                                {"XDG_STATE_HOME", state}};
  QStringList locks;
  int mode = 0;
  std::pair<int, QString> second;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    locks = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) == 0) mode = static_cast<int>(st.st_mode & 07777);
    second = RunProgram({u"-form"_s, u"--workbook"_s, path}, false);
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_EQ(locks, QStringList{u"ostrim-"_s + sys::loginName() + u".lock"_s});
  EXPECT_EQ(mode, 0700);
  EXPECT_EQ(second.first, frame::kExitStartup) << second.second.toStdString();
  EXPECT_TRUE(second.second.contains(kRunning)) << second.second.toStdString();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace shared_folder
