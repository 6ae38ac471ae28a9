// Two designers on one workbook: a run that may write a workbook back holds it under the lock
// LibreOffice uses, so a second run (or LibreOffice Calc, or Excel) is seen. A batch run that
// finds the workbook held ends with exit code 1 naming the holder and changes nothing; a lock
// left by a run of this program that was killed is taken over, a lock of LibreOffice or Excel
// never.

#include "app/tests/ProgramRun.h"

#include <QDeadlineTimer>
#include <QThread>

#include "app/tests/ProjectWorkbook.h"
#include "frame/Main.h"
#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Bytes;
using ostrim_test::Outcome;
using ostrim_test::ProjectWorkbook;

class SharedWorkbook : public ostrim_test::ProgramRun {
 protected:
  SharedWorkbook() : ProgramRun(u"shared-workbook"_s, ostrim_test::Stdin::Null) {}
  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + u"/BAZA.sqlite"_s, m_folder + u"/BAZA.sqlite"_s));
    m_project.Make(m_root.path());
    m_lock = platform::system::WorkbookLock::lockFileOf(m_project.workbook);
  }

  QStringList Pdf(const QString& sheet) {
    return {u"-pdf"_s, u"--workbook"_s, m_project.workbook, u"--sheet"_s, sheet};
  }
  // A run that holds the workbook until it is answered on its terminal: "-del" asks first.
  std::unique_ptr<QProcess> StartHolder(ostrim_test::PseudoTerminal& terminal) {
    auto process = Start(
        {u"-del"_s, u"--workbook"_s, m_project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec}, &terminal);
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(m_lock) && !deadline.hasExpired() && process->state() != QProcess::NotRunning)
      QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(m_lock));
    return process;
  }
  QStringList SheetNames() const {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(m_project.workbook);
    QStringList names;
    for (int i = 1; i <= book.sheetsCount(); ++i) names << book.sheets(i).name();
    return names;
  }

  ProjectWorkbook m_project;
  QString m_lock;
};

TEST_F(SharedWorkbook, ASecondRunIsRefusedNamingTheHolderAndTheFirstKeepsItsWork) {
  const QByteArray before = Bytes(m_project.workbook);
  ostrim_test::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isValid());
  const std::unique_ptr<QProcess> first = StartHolder(terminal);

  const Outcome second = Run(Pdf(ProjectWorkbook::kSpec));
  EXPECT_EQ(second.exitCode, frame::kExitFailed) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains(platform::system::loginName())) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains(u"другом запуске программы"_s)) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains(u"Книга не изменена"_s)) << second.err.toStdString();
  EXPECT_EQ(QDir(m_project.duplicates).entryList(QDir::Files), QStringList());
  EXPECT_EQ(Bytes(m_project.workbook), before);

  // The first run is answered and ends: its work is in the file, its lock gone.
  ASSERT_TRUE(terminal.type("o\n"));
  const Outcome done = Wait(*first);
  EXPECT_EQ(done.exitCode, frame::kExitOk) << done.err.toStdString();
  EXPECT_FALSE(SheetNames().contains(ProjectWorkbook::kSpec));
  EXPECT_FALSE(QFile::exists(m_lock));
}

TEST_F(SharedWorkbook, ALockOfAnotherProgramIsNeverTakenOver) {
  const QString host = platform::system::computerName();
  const QString excelOwner = QFileInfo(m_project.workbook).dir().filePath(u"~$Изделие.xlsx"_s);
  QByteArray excel(54, ' ');
  excel[0] = 4;
  excel.replace(1, 4, "ivan");
  struct Case {
    const char* name;
    QString file;
    QByteArray content;
    QString said;
  } cases[] = {
      {"LibreOffice Calc", m_lock,
       platform::system::WorkbookLock::lockLine({u"Иван Петров"_s, u"ivan"_s, host, u"05.03.2025 10:15"_s,
                                                 u"file:///home/ivan/.config/libreoffice/4"_s}),
       u"LibreOffice"_s},
      {"Excel", excelOwner, excel, u"Закройте книгу в Excel"_s},
  };
  const QByteArray before = Bytes(m_project.workbook);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      QFile f(c.file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    const Outcome o =
        Run({u"-fpdf"_s, u"--workbook"_s, m_project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec});
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(c.said)) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"удалите"_s)) << o.err.toStdString();  // once that program has ended
    EXPECT_EQ(Bytes(c.file), c.content);
    EXPECT_EQ(Bytes(m_project.workbook), before);
    EXPECT_EQ(QDir(m_project.duplicates).entryList(QDir::Files), QStringList());
    QFile::remove(c.file);
  }
}

TEST_F(SharedWorkbook, TheLockOfAKilledRunIsTakenOver) {
  ostrim_test::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isValid());
  const std::unique_ptr<QProcess> first = StartHolder(terminal);
  first->kill();  // kill -9: the run ends without releasing anything
  first->waitForFinished();
  ASSERT_TRUE(QFile::exists(m_lock));

  const Outcome o = Run(Pdf(ProjectWorkbook::kSpec));
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(QDir(m_project.duplicates).entryList(QDir::Files).size(), 1);
  EXPECT_FALSE(QFile::exists(m_lock));  // released at the end of the run
}

}  // namespace
