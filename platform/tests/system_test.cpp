#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/system/InstanceLock.h"
#include "platform/system/System.h"

namespace {

namespace sys = platform::system;

void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(System, NamesOfComputerAndUser) {
  EXPECT_FALSE(sys::computerName().isEmpty());
  const QString login = sys::loginName();
  EXPECT_FALSE(login.isEmpty());
  qputenv("USER", "somebody-else");
  qputenv("LOGNAME", "somebody-else");
  EXPECT_EQ(sys::loginName(), login);  // never from the environment
}

TEST(System, MasksHaveOnlyStarAndQuestionMark) {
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
  QFile::link(dir.path(), dir.filePath(QStringLiteral("loop")));

  EXPECT_EQ(sys::listEntries(dir.path(), QStringLiteral("*.pdf"), sys::EntryKind::Files),
            (QStringList{QStringLiteral("A.pdf"), QStringLiteral("b.pdf")}));
  EXPECT_EQ(sys::listEntries(dir.path(), QStringLiteral("*"), sys::EntryKind::Folders),
            QStringList{QStringLiteral("Sub")});
  EXPECT_TRUE(
      sys::listEntries(dir.filePath(QStringLiteral("missing")), QStringLiteral("*"), sys::EntryKind::Both)
          .isEmpty());

  const auto link = sys::fileFacts(dir.filePath(QStringLiteral("loop")));
  EXPECT_TRUE(link.isSymLink);
}

TEST(System, OpenerAndStarterAreReplaceable) {
  QStringList opened;
  auto previousOpener = sys::setOpener([&](const QString& p) {
    opened << p;
    return true;
  });
  EXPECT_TRUE(sys::openWithAssociatedProgram(QStringLiteral("/tmp/x.pdf")));
  EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/x.pdf")});
  sys::setOpener(previousOpener);

  QStringList started;
  auto previousStarter =
      sys::setStarter([&](const QString& program, const QStringList& args, const QString&) {
        started << program << args;
        return true;
      });
  EXPECT_TRUE(sys::startProgram(QStringLiteral("Registrar"), {QStringLiteral("a; rm -rf /")}));
  EXPECT_EQ(started, (QStringList{QStringLiteral("Registrar"), QStringLiteral("a; rm -rf /")}));
  sys::setStarter(previousStarter);
}

TEST(System, PickersGiveNothingWithoutDisplay) {
  EXPECT_TRUE(sys::pickFolder(QStringLiteral("Папка")).isEmpty());
}

TEST(System, SingleInstanceLockRefusesASecondHolder) {
  const QString exe = QStringLiteral("ostrim-lock-test");
  sys::SingleInstanceLock first(exe);
  ASSERT_TRUE(first.tryAcquire());
  sys::SingleInstanceLock second(exe);
  EXPECT_FALSE(second.tryAcquire());
}

}  // namespace
