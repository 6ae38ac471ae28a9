// A workbook file another program changes while the run has it open (a sync tool or a colleague's
// copy put in its place, or the file written over): a save in place never writes over it unasked.
// With a chooser of file names (a window run) the user decides: "Перезаписать" writes, "Сохранить
// как" saves under the name chosen and leaves the file, "Отмена" writes nothing; without one (a
// batch run) the save is refused. The run's own saves never ask. And the workbooks a run makes
// are locked from the first file they are saved as, as the ones it opens.

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/time.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "platform/ui/MessageService.h"
#include "testsupport/SameBytes.h"

namespace changed_file {

using namespace xl;
using xltest::Folder;
namespace ui = platform::ui;
namespace sys = platform::system;

QString Cell(const QString& path) {
  Application app;
  return app.openWorkbook(path, true).sheets(1).range(QStringLiteral("A1")).value().text();
}

// A workbook file whose A1 says `text`.
QString Make(const QString& path, const QString& text) {
  Application app;
  const Workbook book = app.addWorkbook();
  book.sheets(1).range(QStringLiteral("A1")).setValue(text);
  return book.saveAs(path);
}

// The ways another program changes a file.
const struct Change {
  const char* what;
  std::function<void(const QString& path, const Folder& folder)> make;
} kChanges[] = {
    {"another file put in its place",
     [](const QString& path, const Folder& folder) {
       const QString other = Make(folder.file(QStringLiteral("чужая.xlsx")), QStringLiteral("чужое"));
       ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
     }},
    {"written over in place",
     [](const QString& path, const Folder& folder) {
       const QByteArray other =
           xltest::fileBytes(Make(folder.file(QStringLiteral("чужая.xlsx")), QStringLiteral("чужое")));
       QFile f(path);
       ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
       ASSERT_EQ(f.write(other), other.size());
     }},
    {"the same bytes written again a second later",
     [](const QString& path, const Folder&) {
       timeval later[2]{};
       ::gettimeofday(&later[0], nullptr);
       later[0].tv_sec += 1;
       later[1] = later[0];
       ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), later), 0);
     }},
};

class ChangedFile : public ::testing::Test {
 protected:
  // A workbook of the folder open in `app` and edited, its file then changed by another program.
  Workbook OpenEditedAndChanged(const Application& app, const Change& change) {
    const Workbook book =
        app.openWorkbook(Make(m_folder.file(QStringLiteral("проект.xlsx")), QStringLiteral("своё")));
    m_path = book.fullName();
    book.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("правка"));
    change.make(m_path, m_folder);
    m_changed = xltest::fileBytes(m_path);
    return book;
  }
  QString Question() const {
    return QStringLiteral("Файл \"%1\" изменён другой программой после открытия").arg(m_path);
  }

  Folder m_folder;
  QString m_path;
  QByteArray m_changed;  // the file as the other program left it
  platform::ui::ScriptedMessages m_messages;
};

TEST_F(ChangedFile, IsWrittenOverOnlyWhenTheUserSaysSo) {
  const QString elsewhere = m_folder.file(QStringLiteral("копия.xlsx"));
  enum class Written { Nothing, Over, Elsewhere };
  const struct Answer {
    const char* what;
    int answer;
    QString chosen;  // the name "Сохранить как" gets
    Written written;
  } answers[] = {
      {"Отмена", ui::kAnswerCancel, QString(), Written::Nothing},
      {"Сохранить как", ui::kAnswerNo, elsewhere, Written::Elsewhere},
      {"Сохранить как, the dialog cancelled", ui::kAnswerNo, QString(), Written::Nothing},
      {"Перезаписать", ui::kAnswerYes, QString(), Written::Over},
  };
  for (const Change& change : kChanges)
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(change.what) + ", " + a.what);
      QFile::remove(elsewhere);
      m_messages->clear();
      Application app;
      QStringList offered;
      app.setChangedFileChooser([&](const Workbook& wb) {
        offered << wb.name();
        return a.chosen;
      });
      const Workbook book = OpenEditedAndChanged(app, change);
      if (HasFatalFailure()) return;
      m_messages->enqueue(a.answer);
      if (a.written == Written::Nothing)
        EXPECT_THROW(book.save(), SaveCancelled);
      else
        EXPECT_NO_THROW(book.save());
      ASSERT_EQ(m_messages->shown().size(), 1);
      const ui::Message& asked = m_messages->shown().front();
      EXPECT_EQ(asked.text, Question());
      EXPECT_EQ(asked.buttons, ui::kYesNoCancel);
      EXPECT_EQ(asked.buttonTexts, (QStringList{QStringLiteral("Перезаписать"),
                                                QStringLiteral("Сохранить как"), QStringLiteral("Отмена")}));
      EXPECT_EQ(asked.defaultAnswer, ui::kAnswerCancel);
      EXPECT_EQ(offered,
                a.answer == ui::kAnswerNo ? QStringList{QStringLiteral("проект.xlsx")} : QStringList());
      if (a.written == Written::Over) {
        EXPECT_EQ(Cell(m_path), QStringLiteral("правка"));
      } else {
        EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(m_path), m_changed));  // byte for byte
      }
      EXPECT_EQ(QFileInfo::exists(elsewhere), a.written == Written::Elsewhere);
      EXPECT_EQ(book.saved(), a.written != Written::Nothing);
      if (a.written == Written::Elsewhere) {
        EXPECT_EQ(book.fullName(), elsewhere);
        EXPECT_EQ(Cell(elsewhere), QStringLiteral("правка"));
      }
      // What was written now is the file the run knows: the next save asks nothing.
      if (a.written != Written::Nothing) {
        book.sheets(1).range(QStringLiteral("A2")).setValue(1);
        book.save();
        EXPECT_EQ(m_messages->shown().size(), 1);
      }
    }
}

// A batch run has nobody to ask: the save is refused, saying why, and the file stays; so does the
// end of the run, which reports it.
TEST_F(ChangedFile, IsNeverWrittenOverInABatchRun) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    Application app;
    const Workbook book = OpenEditedAndChanged(app, change);
    if (HasFatalFailure()) return;
    try {
      book.save();
      ADD_FAILURE() << "saved";
    } catch (const SaveCancelled&) {
      ADD_FAILURE() << "called off as if asked";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.description(), Question());
    }
    const EndOfRunReport report = saveBackAtEndOfBatch(app);
    EXPECT_TRUE(report.saved.isEmpty());
    EXPECT_EQ(report.failed, QStringList{QStringLiteral("\"%1\": %2").arg(m_path, Question())});
    EXPECT_TRUE(m_messages->shown().isEmpty());
    EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(m_path), m_changed));
  }
}

// Another program changes the file while the save writes its own (a large workbook takes seconds):
// here the moment the save's staging file is made. The file it put there is kept: a batch run's
// save fails saying why, and a window asks as about any changed file.
TEST_F(ChangedFile, OneChangedWhileTheSaveIsWrittenIsKept) {
  const QString elsewhere = m_folder.file(QStringLiteral("копия.xlsx"));
  const struct Run {
    const char* what;
    bool window;
    int answer;
    QString chosen;
    bool over;  // the save's workbook is in the file at the end
  } runs[] = {
      {"a batch run", false, 0, QString(), false},
      {"Отмена", true, ui::kAnswerCancel, QString(), false},
      {"Сохранить как", true, ui::kAnswerNo, elsewhere, false},
      {"Перезаписать", true, ui::kAnswerYes, QString(), true},
  };
  for (const Change& change : kChanges)
    for (const Run& run : runs) {
      SCOPED_TRACE(std::string(change.what) + ", " + run.what);
      QFile::remove(elsewhere);
      m_messages->clear();
      Application app;
      if (run.window) app.setChangedFileChooser([&](const Workbook&) { return run.chosen; });
      const Workbook book =
          app.openWorkbook(Make(m_folder.file(QStringLiteral("проект.xlsx")), QStringLiteral("своё")));
      m_path = book.fullName();
      book.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("правка"));
      int changes = 0;
      xlsx::WriteFaults faults;
      faults.applies = [&](const QString& path) { return path == m_path; };
      faults.device = [&](QIODevice&) -> std::unique_ptr<QIODevice> {
        if (changes++ == 0) {
          change.make(m_path, m_folder);
          m_changed = xltest::fileBytes(m_path);
        }
        return nullptr;
      };
      xlsx::setWriteFaults(faults);
      if (run.window) m_messages->enqueue(run.answer);
      try {
        book.save();
        EXPECT_TRUE(run.over || !run.chosen.isEmpty()) << "saved";
      } catch (const SaveCancelled&) {
        EXPECT_EQ(run.answer, ui::kAnswerCancel);
      } catch (const platform::Error& e) {
        EXPECT_FALSE(run.window) << e.what();
        EXPECT_EQ(e.description(), Question());
      }
      xlsx::setWriteFaults({});
      EXPECT_EQ(m_messages->texts(), run.window ? QStringList{Question()} : QStringList());
      if (run.over)
        EXPECT_EQ(Cell(m_path), QStringLiteral("правка"));
      else
        EXPECT_TRUE(xltest::fileBytes(m_path) == m_changed) << "the other program's file is lost";
      EXPECT_EQ(QFileInfo::exists(elsewhere), !run.chosen.isEmpty());
      EXPECT_EQ(book.saved(), run.over || !run.chosen.isEmpty());
      // Nothing of the save left beside the file.
      for (const QString& name : m_folder.entries())
        EXPECT_FALSE(name.contains(QStringLiteral(".ostrim-"))) << name.toStdString();
      if (!run.window) {
        const EndOfRunReport report = saveBackAtEndOfBatch(app);
        EXPECT_EQ(report.failed, QStringList{QStringLiteral("\"%1\": %2").arg(m_path, Question())});
        EXPECT_TRUE(xltest::fileBytes(m_path) == m_changed) << "the other program's file is lost";
      }
    }
}

// Closing the window with "Да" for a workbook whose file was changed: "Отмена" to the question of
// the file keeps the window open with the workbook unsaved; the next close asks both again.
TEST_F(ChangedFile, CallingTheSaveOffKeepsTheWindowOpen) {
  Application app;
  app.setChangedFileChooser([](const Workbook&) { return QString(); });
  const Workbook book = OpenEditedAndChanged(app, kChanges[0]);
  m_messages->enqueue(ui::kAnswerYes);     // save the changes
  m_messages->enqueue(ui::kAnswerCancel);  // not over the changed file
  EndOfRunReport report;
  EXPECT_FALSE(askToSaveBeforeQuitting(
      app, [](const Workbook&) { return QString(); }, report));
  EXPECT_TRUE(report.empty());
  EXPECT_FALSE(book.saved());
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(m_path), m_changed));
  EXPECT_EQ(m_messages->texts(),
            (QStringList{QStringLiteral("Сохранить изменения в книге \"проект.xlsx\"?"), Question()}));
}

// Saves of the run itself (in place, under another name and back) and the same file opened
// again: nothing is asked.
TEST_F(ChangedFile, TheRunsOwnSavesAskNothing) {
  Application app;
  app.setChangedFileChooser([](const Workbook&) { return QString(); });
  m_path = Make(m_folder.file(QStringLiteral("проект.xlsx")), QStringLiteral("своё"));
  const Workbook book = app.openWorkbook(m_path);
  for (int i = 1; i <= 3; ++i) {
    book.sheets(1).range(QStringLiteral("A1")).setValue(i);
    book.save();
  }
  book.saveAs(m_folder.file(QStringLiteral("другая.xlsx")));
  book.sheets(1).range(QStringLiteral("A1")).setValue(4);
  book.save();
  book.saveAs(m_path);
  book.save();
  book.close();
  const Workbook again = app.openWorkbook(m_path);
  again.sheets(1).range(QStringLiteral("A1")).setValue(5);
  again.save();
  EXPECT_TRUE(m_messages->shown().isEmpty()) << m_messages->texts().join(u'\n').toStdString();
  EXPECT_EQ(Application().openWorkbook(m_path, true).sheets(1).range(QStringLiteral("A1")).value(), Value(5));
}

// The workbooks a run that locks its files makes hold the lock of the file they are first saved
// as, and move it with every save under another name, as an opened one does; a file someone else
// holds is not saved over. A run that locks nothing (the tools) makes no lock file.
TEST(NewWorkbookLock, IsTakenAtTheFirstSaveAndMovesWithTheFile) {
  Folder folder;
  const QString first = folder.file(QStringLiteral("первая.xlsx"));
  const QString second = folder.file(QStringLiteral("вторая.xlsx"));
  const QString held = folder.file(QStringLiteral("чужая.xlsx"));
  Make(held, QStringLiteral("чужое"));
  const QByteArray heldBytes = xltest::fileBytes(held);
  sys::WorkbookLock other(held,
                          {QStringLiteral("Иван Петров"), QStringLiteral("ivan"), sys::computerName(),
                           QStringLiteral("05.03.2025 10:15"), sys::LockIdentity::ofThisRun().profileUrl});
  ASSERT_TRUE(other.tryAcquire());
  const auto lockLine = [](const QString& path) {
    return sys::WorkbookLock::parseLockLine(xltest::fileBytes(sys::WorkbookLock::lockFileOf(path)));
  };
  for (const bool locking : {true, false}) {
    SCOPED_TRACE(locking ? "a run that locks its workbooks" : "a tool");
    Application app;
    startApplication(app, {}, locking ? FileLocking::ReadOnly : FileLocking::None);
    const Workbook book = app.addWorkbook();
    book.saveAs(first);
    EXPECT_EQ(book.holdsFileLock(), locking);
    const std::optional<sys::LockIdentity> who = lockLine(first);
    EXPECT_EQ(who.has_value(), locking);
    if (who) {
      EXPECT_EQ(who->user, sys::loginName());
      EXPECT_EQ(who->author, sys::LockIdentity::ofThisRun().author);
    }
    book.saveAs(second);
    EXPECT_FALSE(QFile::exists(sys::WorkbookLock::lockFileOf(first)));
    EXPECT_EQ(QFile::exists(sys::WorkbookLock::lockFileOf(second)), locking);
    if (locking) {
      try {
        book.saveAs(held);
        ADD_FAILURE() << "saved over a file someone else holds";
      } catch (const platform::Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("Иван Петров"))) << e.what();
      }
      EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(held), heldBytes));
      EXPECT_EQ(book.fullName(), second);
      EXPECT_TRUE(book.holdsFileLock());
    }
    book.close();
    EXPECT_FALSE(QFile::exists(sys::WorkbookLock::lockFileOf(second)));
    QFile::remove(first);
    QFile::remove(second);
  }
}

}  // namespace changed_file
