// A PDF that cannot be written where it is to go ("-pdf" in a run): the user is told the file and,
// on a third line, why: a folder on a read-only disk, or a link, a folder or another kind of file
// under the PDF's name. The run ends with exit code 1; a link is not written through, and what it
// points to stays as it was.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "app/tests/InProcessRun.h"
#include "app/tests/ProjectWorkbook.h"
#include "frame/Main.h"
#include "platform/system/System.h"
#include "testsupport/TestSupport.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::ProjectWorkbook;

const QString kPdfName = ProjectWorkbook::kSpec + u" Блок.pdf"_s;

// `folder` made read-only for the scope by a read-only bind mount of itself; where the test may
// not mount, its write probe is made to find the disk read-only instead.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder) : m_folder(folder) {
    m_mounted = Run({u"--bind"_s, folder, folder});
    if (m_mounted && !Run({u"-o"_s, u"remount,bind,ro"_s, folder})) {
      Unmount();
      m_mounted = false;
    }
    if (m_mounted) return;
    m_probes = platform::system::setFileProbes({});
    platform::system::FileProbes probes = m_probes;
    probes.folderWriteError = [folder, system = m_probes.folderWriteError](const QString& f) {
      return QDir(f) == QDir(folder) ? EROFS : system(f);
    };
    platform::system::setFileProbes(probes);
  }
  ~ReadOnlyFolder() {
    if (m_mounted)
      Unmount();
    else
      platform::system::setFileProbes(m_probes);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  static bool Run(const QStringList& arguments) {
    QProcess mount;
    mount.start(u"mount"_s, arguments);
    return mount.waitForFinished(20000) && mount.exitStatus() == QProcess::NormalExit &&
           mount.exitCode() == 0;
  }
  void Unmount() { QProcess::execute(u"umount"_s, {u"-l"_s, m_folder}); }

  QString m_folder;
  bool m_mounted = false;
  platform::system::FileProbes m_probes;
};

TEST(PdfRefusals, APdfThatCannotBeWrittenNamesItsCause) {
  QTemporaryDir program;
  QTemporaryDir root(testsupport::sandboxDir() + u"/pdf-refusals-XXXXXX"_s);
  ASSERT_TRUE(program.isValid());
  ASSERT_TRUE(root.isValid());
  const ostrim_test::InProcessRun run(program.path());
  const QString outside = root.path() + u"/чужой.pdf"_s;
  {
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 another user's file");
  }
  const struct {
    const char* what;
    // Makes the fault for the PDF `pdf` in `folder` and holds it while it lives.
    std::function<std::shared_ptr<void>(const QString& folder, const QString& pdf)> make;
    const char* cause;
  } cases[] = {
      {"a folder on a read-only disk",
       [](const QString& folder, const QString&) { return std::make_shared<ReadOnlyFolder>(folder); },
       "Диск только для чтения"},
      {"a link in the PDF's place",
       [&](const QString&, const QString& pdf) {
         EXPECT_TRUE(QFile::link(outside, pdf));
         return nullptr;
       },
       "На месте файла ссылка"},
      {"a folder in the PDF's place",
       [](const QString&, const QString& pdf) {
         EXPECT_TRUE(QDir().mkdir(pdf));
         return nullptr;
       },
       "На месте файла папка"},
      {"a pipe in the PDF's place",
       [](const QString&, const QString& pdf) {
         EXPECT_EQ(::mkfifo(QFile::encodeName(pdf).constData(), 0644), 0);
         return nullptr;
       },
       "На месте файла файл другого вида"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectWorkbook project;
    project.Make(root.path() + u"/%1"_s.arg(++n));
    const QString pdf = project.duplicates + u'/' + kPdfName;
    const std::shared_ptr<void> fault = c.make(project.duplicates, pdf);
    const QStringList before =
        QDir(project.duplicates).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    run.messages->clear();
    const int code = frame::RunArguments(
        {u"--workbook"_s, project.workbook, u"-pdf"_s, u"--sheet"_s, ProjectWorkbook::kSpec});
    const QString shown = run.messages->texts().join(u'|');
    EXPECT_EQ(code, frame::kExitFailed) << shown.toStdString();
    ASSERT_FALSE(run.messages->texts().isEmpty());
    // The file's two lines and the cause as the third.
    EXPECT_EQ(run.messages->texts().first().split(u"\r\n"_s).mid(0, 3).join(u'|').toStdString(),
              (u"Не могу записать файл|"_s + pdf + u'|' + QString::fromUtf8(c.cause)).toStdString());
    EXPECT_EQ(QDir(project.duplicates).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              before);
  }
  // The link's target is as it was.
  EXPECT_EQ(ostrim_test::Bytes(outside), QByteArray("%PDF-1.4 another user's file"));
}

}  // namespace
