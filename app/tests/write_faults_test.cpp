// The program's writes when the disk fails under them, made by the writers' fault hooks (the
// tests may run as root, who writes into read-only folders, and cannot fill a disk):
//
// - the workbook written back at the end of "-form", and the PDF of "-pdf" written over an earlier
//   PDF of the document, each under every fault: a write that fails after some bytes, a full disk
//   at the commit, a read-only folder, the folder moved away and the file replaced by a folder
//   between the check and the write. The old file stays byte for byte, the user is told, the
//   command answers false and the batch run ends with exit code 1; nothing half-written is left.
// - the activity log: a log that cannot be opened, or whose disk fills, loses that line only;
//   the command goes on, the run ends with exit code 0 and nothing is shown.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "app/tests/InProcessRun.h"
#include "app/tests/ProjectWorkbook.h"
#include "documents/Ostrim.h"
#include "frame/ActivityLog.h"
#include "frame/Main.h"
#include "frame/RunObjects.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/system/System.h"
#include "platform/ui/ToolkitTexts.h"
#include "specification/PdfExport.h"
#include "testsupport/FailAfter.h"
#include "testsupport/SameBytes.h"
#include "testsupport/TestSupport.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::ProjectWorkbook;

QStringList FilesAndFolders(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The file a path writes over, in a project made for one run.
struct Target {
  ProjectWorkbook project;
  QString file;    // the old file
  QString folder;  // its folder
  QString Moved() const { return folder + u".moved"_s; }
};

// What a write of the program writes over.
struct Path {
  const char* name;
  QStringList switches;
  // The old file of the path in a new project.
  std::function<QString(const ProjectWorkbook&)> oldFile;
};

const QString kEarlierPdf = ProjectWorkbook::kSpec + u" Блок.pdf"_s;

const Path kPaths[] = {
    {"the workbook's save",
     {u"-form"_s, u"--sheet"_s, ProjectWorkbook::kSpec},
     [](const ProjectWorkbook& p) { return p.workbook; }},
    {"a PDF over an earlier one",
     {u"-pdf"_s, u"--sheet"_s, ProjectWorkbook::kSpec},
     [](const ProjectWorkbook& p) {
       const QString pdf = p.duplicates + u'/' + kEarlierPdf;
       QFile f(pdf);
       EXPECT_TRUE(f.open(QIODevice::WriteOnly));
       f.write("%PDF-1.4 the earlier PDF of the document");
       return pdf;
     }},
};

// A fault put in the way of the writes into the target's folder; `where` tells where the old
// file is afterwards.
struct Fault {
  const char* name;
  std::function<void(const Target&)> install;
  const char* message;  // a part of what the user is told
  bool moved = false;   // the old file lies in the moved folder afterwards
  // A part of what the workbook's save tells instead, where it finds the fault first: it looks
  // whether its file is still the one it read right before its new file replaces it.
  const char* saveMessage = nullptr;
};

// The writer's faults for the files written into the target's folder.
xl::xlsx::WriteFaults Into(const Target& t, xl::xlsx::WriteFaults faults) {
  faults.applies = [folder = t.folder](const QString& path) { return path.startsWith(folder + u'/'); };
  return faults;
}

const Fault kFaults[] = {
    {"a write that fails after some bytes",
     [](const Target& t) {
       xl::xlsx::setWriteFaults(
           Into(t, {[](QIODevice& file) { return std::make_unique<testsupport::FailAfter>(file, 3000); }}));
     },
     "Нет места на диске"},
    {"a full disk at the commit",
     [](const Target& t) {
       xl::xlsx::WriteFaults f;
       f.commit = [](const QString&) { return u"нет места на диске"_s; };
       xl::xlsx::setWriteFaults(Into(t, f));
     },
     "нет места на диске"},
    {"a read-only folder",
     [](const Target& t) {
       xl::xlsx::WriteFaults f;
       f.open = [](const QString&) { return u"Отказано в доступе"_s; };
       xl::xlsx::setWriteFaults(Into(t, f));
       // The PDF's check of its folder finds it so too.
       platform::system::FileProbes probes = platform::system::setFileProbes({});
       probes.folderWriteError = [folder = t.folder](const QString& f) {
         return QDir(f) == QDir(folder) ? EACCES : 0;
       };
       platform::system::setFileProbes(probes);
     },
     "записать"},
    {"the folder moved away between the check and the write",
     [](const Target& t) {
       xl::xlsx::WriteFaults f;
       f.commit = [t](const QString&) {
         QDir().rename(t.folder, t.Moved());
         return QString();
       };
       xl::xlsx::setWriteFaults(Into(t, f));
     },
     "записать", true},
    {"the file replaced by a folder between the check and the write",
     [](const Target& t) {
       xl::xlsx::WriteFaults f;
       f.commit = [t](const QString&) {
         QFile::rename(t.file, t.file + u".moved"_s);
         QDir().mkdir(t.file);
         return QString();
       };
       xl::xlsx::setWriteFaults(Into(t, f));
     },
     "записать", false, "изменён другой программой после открытия"},
};

class WriteFaults : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_program.isValid());
    ASSERT_TRUE(m_root.isValid());
    m_run = std::make_unique<ostrim_test::InProcessRun>(m_program.path());
    m_messages = m_run->messages;
    m_probes = platform::system::setFileProbes({});
    platform::system::setFileProbes(m_probes);
  }
  void TearDown() override {
    Clear();
    m_run.reset();
  }
  void Clear() {
    xl::xlsx::setWriteFaults({});
    platform::system::setFileProbes(m_probes);
    frame::SetLogFault({});
  }

  Target Make(const Path& path, const QString& name) {
    Target t;
    t.project.Make(m_root.path() + u'/' + name);
    t.file = path.oldFile(t.project);
    t.folder = QFileInfo(t.file).absolutePath();
    return t;
  }
  // Where the old file is after a fault.
  static QString OldFileAfter(const Target& t, const Fault& f) {
    if (f.moved) return t.Moved() + u'/' + QFileInfo(t.file).fileName();
    return QFileInfo(t.file).isDir() ? t.file + u".moved"_s : t.file;
  }

  // The command itself, outside a run, on the workbook of the target: the save of the changed
  // workbook, or the PDF export; its answer.
  bool Command(const Path& path, const Target& t) {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(t.project.workbook);
    const xl::Worksheet spec = book.sheets(ProjectWorkbook::kSpec);
    spec.activate();
    frame::gExcel = app;
    frame::gOstrim = std::make_shared<clsOstrim>();
    bool answer = false;
    if (t.file == t.project.workbook) {
      spec.cells(40, 5).setValueLiteral(u"изменение"_s);
      answer = xl::saveBackAtEndOfBatch(app).failed.isEmpty();
    } else {
      QString sizes;
      answer = CommunOstrimAndMcad::ExcelToPDF(false, sizes, frame::PdfDates{});
    }
    frame::ClearRun();
    return answer;
  }

  QTemporaryDir m_program;
  QTemporaryDir m_root{testsupport::sandboxDir() + u"/write-faults-XXXXXX"_s};
  platform::ui::ScriptedMessageService* m_messages = nullptr;
  std::unique_ptr<ostrim_test::InProcessRun> m_run;
  platform::system::FileProbes m_probes;
};

TEST_F(WriteFaults, EachWriteUnderEachFaultKeepsTheOldFileSaysWhyAndFails) {
  int n = 0;
  for (const Path& path : kPaths)
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(std::string(path.name) + ", " + fault.name);
      // A batch run: exit code 1.
      {
        const Target t = Make(path, u"run%1"_s.arg(++n));
        const QByteArray old = ostrim_test::Bytes(t.file);
        ASSERT_FALSE(old.isEmpty());
        QStringList beside = FilesAndFolders(t.folder);
        m_messages->clear();
        fault.install(t);
        const int code =
            frame::RunArguments(QStringList{u"--workbook"_s, t.project.workbook} + path.switches);
        Clear();
        const QString shown = m_messages->texts().join(u'|');
        EXPECT_EQ(code, frame::kExitFailed) << shown.toStdString();
        const char* message = &path == &kPaths[0] && fault.saveMessage ? fault.saveMessage : fault.message;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(message))) << shown.toStdString();
        const QString oldFile = OldFileAfter(t, fault);
        EXPECT_EQ(ostrim_test::Bytes(oldFile), old) << oldFile.toStdString();
        // Nothing half-written beside it: no temporary file, no PDF waiting for its name, no lock.
        // (A folder moved away while a file was written in it keeps what was in it then.)
        if (!fault.moved) {
          if (oldFile != t.file) beside << QFileInfo(oldFile).fileName();
          beside.sort();
          EXPECT_EQ(FilesAndFolders(t.folder), beside);
        }
      }
      // The command alone: it answers false.
      {
        const Target t = Make(path, u"command%1"_s.arg(n));
        const QByteArray old = ostrim_test::Bytes(t.file);
        m_messages->clear();
        fault.install(t);
        EXPECT_FALSE(Command(path, t));
        Clear();
        EXPECT_TRUE(testsupport::SameBytes(ostrim_test::Bytes(OldFileAfter(t, fault)), old));
      }
    }
}

// A full disk at the first, the tenth and the last write of the workbook's save and of the PDF: the
// user is told "Нет места на диске", never "Неизвестная ошибка", with the toolkit's texts in Russian
// as the program loads them, in every locale (WriteFaultsInLocale).
TEST_F(WriteFaults, AFullDiskIsNamedAtAnyWrite) {
  platform::ui::installRussianToolkitTexts();
  int n = 0;
  for (const Path& path : kPaths) {
    // The writes of the path, counted in a run the disk takes.
    int writes = 0;
    {
      const Target t = Make(path, u"count%1"_s.arg(++n));
      xl::xlsx::setWriteFaults(Into(t, {[&writes](QIODevice& file) {
                                      return std::make_unique<testsupport::FailAtWrite>(file, 0, 0, &writes);
                                    }}));
      const int code = frame::RunArguments(QStringList{u"--workbook"_s, t.project.workbook} + path.switches);
      Clear();
      ASSERT_EQ(code, frame::kExitOk) << m_messages->texts().join(u'|').toStdString();
      ASSERT_GT(writes, 10) << path.name;
    }
    for (const int failing : {1, 10, writes}) {
      SCOPED_TRACE(std::string(path.name) + ", write " + std::to_string(failing) + " of " +
                   std::to_string(writes));
      const Target t = Make(path, u"full%1"_s.arg(++n));
      const QByteArray old = ostrim_test::Bytes(t.file);
      m_messages->clear();
      xl::xlsx::setWriteFaults(Into(t, {[failing](QIODevice& file) {
                                      return std::make_unique<testsupport::FailAtWrite>(file, failing,
                                                                                        ENOSPC);
                                    }}));
      const int code = frame::RunArguments(QStringList{u"--workbook"_s, t.project.workbook} + path.switches);
      Clear();
      const QString shown = m_messages->texts().join(u'|');
      EXPECT_EQ(code, frame::kExitFailed) << shown.toStdString();
      EXPECT_TRUE(shown.contains(u"Нет места на диске"_s)) << shown.toStdString();
      EXPECT_FALSE(shown.contains(u"Неизвестная ошибка"_s) || shown.contains(u"Unknown error"_s))
          << shown.toStdString();
      EXPECT_TRUE(testsupport::SameBytes(ostrim_test::Bytes(t.file), old));
    }
  }
}

// The same in the users' locale and in the C locale.
TEST(WriteFaultsInLocale, AFullDiskIsNamedTheSameWay) {
  for (const char* locale : {"ru_RU.UTF-8", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    const testsupport::LocaleRun run =
        testsupport::runInLocale(QString::fromLatin1(locale), u"WriteFaults.AFullDiskIsNamedAtAnyWrite"_s);
    ASSERT_TRUE(run.available) << "the C library has no locale " << locale;
    EXPECT_TRUE(run.passed) << run.output.toStdString();
  }
}

// A log file that cannot be opened (a folder stands under its name), and one whose disk fills
// (the line goes out in part): the command does its work, exit code 0, no message; the log keeps
// its earlier lines whole and gains no broken one.
TEST_F(WriteFaults, ALogThatCannotBeWrittenChangesNothingForTheCommand) {
  const QString logs = m_program.path() + u"/Log/ostrim"_s;
  const QString common = logs + u"/ostrim.log"_s;
  const auto commonLog = [&] { return QString::fromUtf8(ostrim_test::Bytes(common)); };
  const auto run = [&](const QString& name) {
    ProjectWorkbook project;
    project.Make(m_root.path() + u'/' + name);
    m_messages->clear();
    return frame::RunArguments(
        {u"--workbook"_s, project.workbook, u"-form"_s, u"--sheet"_s, ProjectWorkbook::kSpec});
  };

  // A run that writes the log as usual.
  ASSERT_EQ(run(u"log1"_s), frame::kExitOk) << m_messages->texts().join(u'|').toStdString();
  const QString earlier = commonLog();
  ASSERT_TRUE(earlier.contains(u"сформировано"_s)) << earlier.toStdString();
  const QStringList userLogs = QDir(logs).entryList({u"ostrim_*.log"_s}, QDir::Files);
  ASSERT_EQ(userLogs.size(), 1);
  const QString userLog = logs + u'/' + userLogs[0];

  // Its disk fills within each line: every line is lost whole, nothing else changes.
  frame::SetLogFault([](QFile& file) { return std::make_unique<testsupport::FailAfter>(file, 20, true); });
  EXPECT_EQ(run(u"log2"_s), frame::kExitOk);
  frame::SetLogFault({});
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  EXPECT_EQ(commonLog(), earlier);

  // The common log cannot be opened: the user's log still gets the lines.
  QFile::rename(common, common + u".kept"_s);
  ASSERT_TRUE(QDir().mkpath(common));
  EXPECT_EQ(run(u"log3"_s), frame::kExitOk);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  EXPECT_TRUE(QFileInfo(common).isDir());
  EXPECT_EQ(QString::fromUtf8(ostrim_test::Bytes(common + u".kept"_s)), earlier);
  EXPECT_EQ(ostrim_test::Bytes(userLog).count("сформировано"), 2);

  // Written again once it can be: whole lines after the earlier ones.
  QDir(common).removeRecursively();
  QFile::rename(common + u".kept"_s, common);
  EXPECT_EQ(run(u"log4"_s), frame::kExitOk);
  EXPECT_TRUE(commonLog().startsWith(earlier));
  EXPECT_EQ(commonLog().count(u"сформировано"_s), 2);
  EXPECT_EQ(commonLog().count(u'\n'), commonLog().count(u"\r\n"_s));
}

}  // namespace
