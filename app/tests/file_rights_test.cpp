// The rights of a workbook file, for the real program run as a separate process: a workbook the
// user may not write, in a folder they may write (root's read-only file, the program run as
// another user), is not saved by a batch switch: exit code 1 with the message of a failed save,
// the file byte for byte and its owner as they were, no PDF and nothing beside it. A save by root
// of another user's file keeps its owner, group and mode.

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "app/tests/ProgramRun.h"
#include "app/tests/ProjectWorkbook.h"
#include "frame/Main.h"

namespace {

using namespace Qt::StringLiterals;
using ostrim_test::Outcome;
using ostrim_test::ProjectWorkbook;

QByteArray FileSha1(const QString& path) {
  return QCryptographicHash::hash(ostrim_test::Bytes(path), QCryptographicHash::Sha1).toHex();
}

struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

QStringList AllEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

class FileRights : public ostrim_test::ProgramRun {
 protected:
  FileRights() : ProgramRun(u"file-rights"_s, ostrim_test::Stdin::Null) {}
  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    CopySampleDatabaseAndTemplate();
    m_project.Make(m_root.path());
  }
  Outcome RunSwitch(const QString& sw) {
    return Run({sw, u"--workbook"_s, m_project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec});
  }

  ProjectWorkbook m_project;
};

TEST_F(FileRights, AWorkbookTheUserMayNotWriteIsNotSaved) {
  if (const QString why = AsAnotherUser(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  // Root's workbook, read-only, in folders the other user may pass and write.
  const QString folder = QFileInfo(m_project.workbook).absolutePath();
  const QString project = m_root.path() + u"/РАЗРАБОТКА/Изделие"_s;
  for (const QString& f : {m_root.path() + u"/РАЗРАБОТКА"_s, project, project + u"/ДУБЛИКАТЫ"_s})
    ::chmod(QFile::encodeName(f).constData(), 0755);
  for (const QString& f : {folder, m_project.duplicates}) ::chmod(QFile::encodeName(f).constData(), 0777);
  ASSERT_EQ(::chmod(QFile::encodeName(m_project.workbook).constData(), 0444), 0);
  const QByteArray sha1 = FileSha1(m_project.workbook);
  const QStringList beside = AllEntries(folder);
  for (const QString& sw : {u"-form"_s, u"-fpdf"_s}) {
    SCOPED_TRACE(sw.toStdString());
    const Outcome o = RunSwitch(sw);
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"Ошибка сохранения книги"_s)) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"Нет прав на запись"_s)) << o.err.toStdString();
    EXPECT_EQ(FileSha1(m_project.workbook), sha1);
    const struct stat st = StatOf(m_project.workbook);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(AllEntries(folder), beside);
    EXPECT_EQ(AllEntries(m_project.duplicates), QStringList());
  }
}

TEST_F(FileRights, ASaveByRootKeepsTheOwnerAndGroupOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root saves a file of another user";
  const QByteArray file = QFile::encodeName(m_project.workbook);
  ASSERT_EQ(::chown(file.constData(), kNobody, 100), 0);
  ASSERT_EQ(::chmod(file.constData(), 0640), 0);
  const QByteArray sha1 = FileSha1(m_project.workbook);
  const Outcome o = RunSwitch(u"-form"_s);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_NE(FileSha1(m_project.workbook), sha1);
  const struct stat st = StatOf(m_project.workbook);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, 100u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
