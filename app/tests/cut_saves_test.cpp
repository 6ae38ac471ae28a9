// Saves cut short: a child process saves the workbook and is killed (SIGKILL) once the first 64 KiB
// of its temporary file are on the disk, ten times, half of them where unnamed files are refused.
// The workbook stays byte for byte; what the named tries left beside it is removed by the next run
// that holds the workbook's lock ("-form"), and nothing else: other programs' files stay as they
// were.

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "app/tests/InProcessRun.h"
#include "app/tests/ProjectWorkbook.h"
#include "frame/Main.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "testsupport/FailAfter.h"
#include "testsupport/TestSupport.h"

namespace {

using namespace Qt::StringLiterals;
using ostrim_test::ProjectWorkbook;

constexpr qint64 kKilledAfter = 64 * 1024;

QByteArray Sha1(const QString& path) {
  return QCryptographicHash::hash(ostrim_test::Bytes(path), QCryptographicHash::Sha1).toHex();
}

// Passes the writes on to the temporary file and kills the process once `limit` bytes went, after
// asking the file to put what it buffers on the disk (its seek does).
class KillAfter : public testsupport::FaultyDisk {
 public:
  KillAfter(QIODevice& inner, qint64 limit) : FaultyDisk(inner), m_limit(limit) {}

 protected:
  qint64 writeData(const char* data, qint64 n) override {
    const qint64 written = m_inner.write(data, n);
    m_passed += n;
    if (m_passed >= m_limit) {
      m_inner.seek(m_inner.pos());
      ::kill(::getpid(), SIGKILL);
    }
    return written;
  }

 private:
  qint64 m_limit;
  qint64 m_passed = 0;
};

// The workbook saved by a child process that is killed in the middle; how the child ended.
int KilledSave(const QString& workbook, bool unnamedRefused) {
  const pid_t child = testsupport::forkChild();
  if (child == 0) {
    xl::xlsx::WriteFaults faults;
    faults.unnamedRefused = unnamedRefused;
    faults.device = [](QIODevice& file) { return std::make_unique<KillAfter>(file, kKilledAfter); };
    xl::xlsx::setWriteFaults(faults);
    try {
      xl::Application app;
      const xl::Workbook book = app.openWorkbook(workbook);
      book.sheets(ProjectWorkbook::kSpec).cells(40, 5).setValueLiteral(u"правка"_s);
      book.save();
    } catch (...) {
    }
    ::_exit(3);  // the save ended: it was not killed
  }
  return child < 0 ? -1 : testsupport::waitForChild(child);
}

TEST(CutSaves, LeaveTheWorkbookAndTheNextRunClearsWhatTheyLeft) {
  QTemporaryDir program;
  QTemporaryDir root(testsupport::sandboxDir() + u"/cut-saves-XXXXXX"_s);
  ostrim_test::InProcessRun run(program.path());
  ProjectWorkbook project;
  project.Make(root.path(), 20000);
  const QString folder = QFileInfo(project.workbook).absolutePath();
  const QString name = QFileInfo(project.workbook).fileName();
  ASSERT_GT(ostrim_test::Bytes(project.workbook).size(), 2 * kKilledAfter);
  const QByteArray sha1 = Sha1(project.workbook);
  const auto leftovers = [&] {
    return QDir(folder).entryInfoList({u".~"_s + name + u".ostrim-*.tmp"_s}, QDir::Files | QDir::Hidden);
  };

  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE(round);
    const int status = KilledSave(project.workbook, round % 2 == 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    EXPECT_EQ(Sha1(project.workbook), sha1);
  }
  // The five named tries left their files, each with what it had written.
  const QFileInfoList left = leftovers();
  EXPECT_EQ(left.size(), 5);
  for (const QFileInfo& f : left) EXPECT_GE(f.size(), kKilledAfter) << f.fileName().toStdString();

  const QString foreign[] = {folder + u"/.~ostrim-x.tmp"_s, folder + u"/.~other.tmp"_s};
  for (const QString& f : foreign) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("чужой файл " + f.toUtf8());
  }
  EXPECT_EQ(frame::RunArguments(
                {u"--workbook"_s, project.workbook, u"-form"_s, u"--sheet"_s, ProjectWorkbook::kSpec}),
            frame::kExitOk)
      << run.messages->texts().join(u'|').toStdString();
  EXPECT_NE(Sha1(project.workbook), sha1);  // formed and saved
  EXPECT_TRUE(leftovers().isEmpty());
  for (const QString& f : foreign) EXPECT_EQ(ostrim_test::Bytes(f), "чужой файл " + f.toUtf8());
  QStringList now = QDir(folder).entryList(QDir::Files | QDir::Hidden),
              expected{u".~other.tmp"_s, u".~ostrim-x.tmp"_s, name};
  now.sort();
  expected.sort();
  EXPECT_EQ(now.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

}  // namespace
