/*
 * Checks the operating-system helpers against real temporary folders, the process environment and,
 * for the opener, a real X display. Opening files and starting programs go through replaceable
 * functions, so those calls are also tested with lambdas that only record what they were given.
 * The opener, the starter and the toolkit's message handler belong to the whole process, so each
 * test that replaces one puts the earlier one back before it ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <utility>

#include "platform/system/InstanceLock.h"
#include "platform/system/System.h"

namespace {

namespace sys = platform::system;

// Creates an empty file, or empties one that exists. ASSERT_TRUE needs a function returning void,
// and a failure leaves this helper only, not the test that called it.
void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(System, NamesOfComputerAndUser) {
  EXPECT_FALSE(sys::computerName().isEmpty());
  // Read before the variables change, to have something to compare the second reading with.
  const QString login = sys::loginName();
  EXPECT_FALSE(login.isEmpty());
  qputenv("USER", "somebody-else");
  qputenv("LOGNAME", "somebody-else");
  EXPECT_EQ(sys::loginName(), login);  // never from the environment
}

TEST(System, MasksHaveOnlyStarAndQuestionMark) {
  // A mask must cover the whole name, so "?.pdf" fits "a.pdf" but not "ab.pdf". Case is ignored
  // for Cyrillic as well as Latin letters. Brackets stand for themselves: as a character class,
  // "[a]*" would have matched "a.txt".
  struct Case {
    const char* name;
    const char* mask;
    bool expected;
  } cases[] = {
      {"АБВГ.301.001 Корпус.pdf", "*.PDF", true},
      {"абвг.pdf", "АБВГ*", true},
      {"a.pdf", "?.pdf", true},
      {"ab.pdf", "?.pdf", false},
      {"АБВГ#1.pdf", "АБВГ#*", true},
      {"АБВГ1.pdf", "АБВГ#*", false},  // "#" is itself here
      {"[a].txt", "[a]*", true},
      {"a.txt", "[a]*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.mask);
    EXPECT_EQ(sys::matchesMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.expected);
  }
}

TEST(System, ListEntriesSortedIgnoringCaseWithoutFollowingLinks) {
  QTemporaryDir dir;
  touch(dir.filePath(QStringLiteral("b.pdf")));
  touch(dir.filePath(QStringLiteral("A.pdf")));
  touch(dir.filePath(QStringLiteral("c.txt")));
  QDir(dir.path()).mkdir(QStringLiteral("Sub"));
  // The link leads back to the folder that holds it, so following it would list the same folder
  // again.
  QFile::link(dir.path(), dir.filePath(QStringLiteral("loop")));

  EXPECT_EQ(sys::listEntries(dir.path(), QStringLiteral("*.pdf"), sys::EntryKind::Files),
            (QStringList{QStringLiteral("A.pdf"), QStringLiteral("b.pdf")}));
  // The exact list shows that "." and ".." are left out, and the link too, although it leads to a
  // folder.
  EXPECT_EQ(sys::listEntries(dir.path(), QStringLiteral("*"), sys::EntryKind::Folders),
            QStringList{QStringLiteral("Sub")});
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(
      sys::listEntries(dir.filePath(QStringLiteral("missing")), QStringLiteral("*"), sys::EntryKind::Both)
          .isEmpty());

  const auto link = sys::fileFacts(dir.filePath(QStringLiteral("loop")));
  EXPECT_TRUE(link.isSymLink);
}

// The toolkit's messages while the object lives.
class ToolkitMessages {
 public:
  ToolkitMessages() { m_previous = qInstallMessageHandler(&keep); }
  ~ToolkitMessages() { qInstallMessageHandler(m_previous); }
  // Taking empties the list, so the next call returns only what has come since.
  static QStringList taken() { return std::exchange(list(), {}); }

 private:
  // Messages are kept and not passed on to the earlier handler. Qt takes a plain function pointer
  // here, which cannot carry an object, hence the static function and the static list.
  static void keep(QtMsgType, const QMessageLogContext&, const QString& text) { list() << text; }
  static QStringList& list() {
    static QStringList messages;
    return messages;
  }
  QtMessageHandler m_previous = nullptr;
};

// Where no program opens a file, the opener answers false and the toolkit says nothing of it
// (the caller says it in its own words); its other messages still reach the handler. The desktop
// is asked on a real display only (platform_tests.xcb).
TEST(Opener, WithoutALauncherItFailsQuietly) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "needs the desktop of an X display";
  QTemporaryDir empty;
  touch(empty.filePath(QStringLiteral("лист.pdf")));
  const QByteArray path = qgetenv("PATH");
  const QByteArray browser = qgetenv("BROWSER");
  const QByteArray defaultBrowser = qgetenv("DEFAULT_BROWSER");
  // The search path now holds one folder with nothing but the PDF in it, so no launcher can be
  // found by name.
  qputenv("PATH", QFile::encodeName(empty.path()));
  qunsetenv("BROWSER");
  qunsetenv("DEFAULT_BROWSER");
  {
    const ToolkitMessages messages;
    EXPECT_FALSE(sys::openWithAssociatedProgram(empty.filePath(QStringLiteral("лист.pdf"))));
    qWarning("after the opener");
    // One exact comparison proves two things: the opener logged nothing, and an ordinary warning
    // still got through.
    EXPECT_EQ(ToolkitMessages::taken().join(u'|').toStdString(), "after the opener");
  }
  qputenv("PATH", path);
  // qgetenv gives an empty value for an unset variable too, so an empty one is left unset.
  if (!browser.isEmpty()) qputenv("BROWSER", browser);
  if (!defaultBrowser.isEmpty()) qputenv("DEFAULT_BROWSER", defaultBrowser);
}

TEST(System, OpenerAndStarterAreReplaceable) {
  QStringList opened;
  auto previousOpener = sys::setOpener([&](const QString& p) {
    opened << p;
    return true;
  });
  EXPECT_TRUE(sys::openWithAssociatedProgram(QStringLiteral("/tmp/x.pdf")));
  EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/x.pdf")});
  // The lambda refers to the local list, so it must be replaced before the test returns.
  sys::setOpener(previousOpener);

  QStringList started;
  auto previousStarter =
      sys::setStarter([&](const QString& program, const QStringList& args, const QString&) {
        started << program << args;
        return true;
      });
  // The argument with a semicolon and spaces must arrive as one item, neither split nor joined to
  // the program's name.
  EXPECT_TRUE(sys::startProgram(QStringLiteral("Registrar"), {QStringLiteral("a; rm -rf /")}));
  EXPECT_EQ(started, (QStringList{QStringLiteral("Registrar"), QStringLiteral("a; rm -rf /")}));
  sys::setStarter(previousStarter);
}

TEST(System, PickersGiveNothingWithoutDisplay) {
  // Nobody can answer here, so the call must return by itself, with an empty string.
  EXPECT_TRUE(sys::pickFolder(QStringLiteral("Папка")).isEmpty());
}

TEST(System, SingleInstanceLockRefusesASecondHolder) {
  const QString exe = QStringLiteral("ostrim-lock-test");
  sys::SingleInstanceLock first(exe);
  ASSERT_TRUE(first.tryAcquire());
  // Both locks live in one process and share only the name, so the lock must also refuse a second
  // holder within the same program. The first has to stay alive until the second has tried.
  sys::SingleInstanceLock second(exe);
  EXPECT_FALSE(second.tryAcquire());
}

}  // namespace
