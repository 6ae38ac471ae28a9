// The real program, run as a separate process: copied into a folder of its own, headless (no
// display, no Qt platform named), with the user's folders of the test's sandbox.

#include "app/tests/ProgramRun.h"

#include <QRegularExpression>

#include "frame/Main.h"
#include "frame/Messages.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/system/InstanceLock.h"
#include "platform/system/System.h"
#include "testsupport/SameBytes.h"

namespace {

using ostrim_test::Outcome;

class ProgramTest : public ostrim_test::ProgramRun {
 protected:
  ProgramTest() : ProgramRun(QStringLiteral("program"), ostrim_test::Stdin::Inherited, 60000) {}

  void WithDatabase() {
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + QStringLiteral("/BAZA.sqlite"),
                            m_folder + QStringLiteral("/BAZA.sqlite")));
  }

  // "<none>" tells a log file the run did not write from an empty one.
  QString CommonLog() const { return Log(QStringLiteral("ostrim.log"), QStringLiteral("<none>")); }
  QString UserLog() const {
    return Log(QStringLiteral("ostrim_") + platform::system::loginName() + QStringLiteral(".log"),
               QStringLiteral("<none>"));
  }
  bool LogFolderExists() const { return QDir(m_folder + QStringLiteral("/Log")).exists(); }

  // One log line of the text, as both files write it (no tab for "открыто" and "закрыто").
  static QString LinePattern(const QString& text) {
    return QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}  \\d{1,2}:\\d\\d:\\d\\d  Пользователем ") +
           QRegularExpression::escape(platform::system::loginName()) + QStringLiteral("  ") +
           QRegularExpression::escape(text) + QStringLiteral("\\r\\n");
  }
  static QString Closing() { return QStringLiteral("закрыто ") + Commun::TitleVersion(); }
  static QString Opening() { return QStringLiteral("открыто ") + Commun::TitleVersion(); }
};

TEST_F(ProgramTest, PdfWithoutDatabase) {
  const Outcome o = Run({QStringLiteral("-pdf")});
  // No workbook is open: the export says so and is not made.
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  const qsizetype db = o.err.indexOf(QStringLiteral("Не удалось поключиться к базе данных"));
  const qsizetype pdf = o.err.indexOf(QStringLiteral("Путь файла активной книги не обнаружен."));
  EXPECT_GE(db, 0) << o.err.toStdString();
  EXPECT_GT(pdf, db) << o.err.toStdString();
  // No opening line without a database; the closing line and its empty line in both files.
  const QRegularExpression whole(QStringLiteral("\\A") + LinePattern(Closing()) +
                                 QStringLiteral("\\r\\n\\z"));
  EXPECT_TRUE(whole.match(CommonLog()).hasMatch()) << CommonLog().toStdString();
  EXPECT_TRUE(whole.match(UserLog()).hasMatch()) << UserLog().toStdString();
}

TEST_F(ProgramTest, PdfWithDatabaseLogsOpeningAndClosing) {
  WithDatabase();
  const Outcome o = Run({QStringLiteral("-PDF")});
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_EQ(o.err.trimmed(),
            QStringLiteral("Путь файла активной книги не обнаружен.\nPDF-файл не может быть создан."));
  const QRegularExpression whole(QStringLiteral("\\A") + LinePattern(Opening()) + LinePattern(Closing()) +
                                 QStringLiteral("\\r\\n\\z"));
  EXPECT_TRUE(whole.match(CommonLog()).hasMatch()) << CommonLog().toStdString();
  EXPECT_TRUE(whole.match(UserLog()).hasMatch()) << UserLog().toStdString();
}

TEST_F(ProgramTest, MissingWorkbookStopsBeforeAnythingRuns) {
  // The path's own "-db" and "-tit" are no switches: the options are taken out first.
  const QString missing = m_root.path() + QStringLiteral("/проект -db -tit/книга.xlsx");
  const Outcome o = Run({QStringLiteral("--workbook"), missing, QStringLiteral("-pdf")});
  EXPECT_EQ(o.exitCode, frame::kExitStartup);
  EXPECT_TRUE(o.err.contains(QStringLiteral("Файл книги не найден"))) << o.err.toStdString();
  EXPECT_TRUE(o.err.contains(missing)) << o.err.toStdString();
  EXPECT_FALSE(o.err.contains(QStringLiteral("базе данных")));
  EXPECT_FALSE(LogFolderExists());
}

TEST_F(ProgramTest, NamedWorkbookIsOpenAndAnUnchangedOneIsNotRewritten) {
  const QString book = m_root.path() + QStringLiteral("/книга.xlsx");
  {
    xl::Application app;
    app.addWorkbook().saveAs(book);
  }
  QFile before(book);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray bytes = before.readAll();
  before.close();

  const Outcome o = Run({QStringLiteral("--workbook"), book, QStringLiteral("-pdf")});
  // The workbook opens; the run goes as far as the switch's own operation, which finds nothing
  // to print on the empty worksheet and writes no file.
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_FALSE(o.err.contains(QStringLiteral("Путь файла активной книги не обнаружен.")))
      << o.err.toStdString();
  EXPECT_EQ(QDir(m_root.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
  QFile after(book);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_TRUE(testsupport::SameBytes(after.readAll(), bytes));
}

TEST_F(ProgramTest, OptionWithoutValue) {
  const Outcome o = Run({QStringLiteral("-pdf"), QStringLiteral("--workbook")});
  EXPECT_EQ(o.exitCode, frame::kExitStartup);
  EXPECT_TRUE(o.err.contains(QStringLiteral("--workbook"))) << o.err.toStdString();
  EXPECT_FALSE(LogFolderExists());
}

TEST_F(ProgramTest, SecondInstanceRefusedUnlessBatch) {
  // This process plays the first instance: it holds the lock of "ostrim" for this user.
  std::optional<platform::system::SingleInstanceLock> first(std::in_place, QStringLiteral("ostrim"));
  ASSERT_TRUE(first->tryAcquire());

  const QString refused = QStringLiteral("Программа уже стартовала или не закончила работу");
  Outcome o = Run({QStringLiteral("-fpdf")});
  EXPECT_EQ(o.exitCode, frame::kExitStartup);
  EXPECT_TRUE(o.err.contains(refused)) << o.err.toStdString();
  EXPECT_FALSE(o.err.contains(QStringLiteral("базе данных")));  // nothing after the test
  EXPECT_FALSE(LogFolderExists());                              // nothing logged

  // Batch switches run; without a workbook they find no worksheet and fail.
  for (const char* batch : {"-pdf", "-ra", "-rd"}) {
    SCOPED_TRACE(batch);
    o = Run({QString::fromLatin1(batch)});
    EXPECT_EQ(o.exitCode, frame::kExitFailed);
    EXPECT_FALSE(o.err.contains(refused)) << o.err.toStdString();
  }

  first.reset();
  o = Run({QStringLiteral("-fpdf")});
  // Forming finds no workbook and says so; nothing is exported after a forming that failed.
  EXPECT_EQ(o.exitCode, frame::kExitFailed);
  EXPECT_FALSE(o.err.contains(refused));
  EXPECT_TRUE(o.err.contains(QStringLiteral("Нет активного рабочего листа"))) << o.err.toStdString();
  EXPECT_FALSE(o.err.contains(QStringLiteral("PDF-файл не может быть создан."))) << o.err.toStdString();
}

TEST_F(ProgramTest, NoSwitchAsksForTheTitleBlockWindow) {
  // Without a screen the window is not shown, where nobody could close it.
  const Outcome o = Run({});
  EXPECT_EQ(o.exitCode, frame::kExitFailed);
  EXPECT_TRUE(o.err.contains(QStringLiteral("Окно «Основная надпись» не может быть показано: нет экрана")))
      << o.err.toStdString();
  // No window was loaded, so no end watcher will close the run: Main closes it.
  EXPECT_FALSE(CommonLog().contains(QStringLiteral("загружено окно")));
  EXPECT_EQ(CommonLog().count(QStringLiteral("закрыто")), 1);
}

}  // namespace
