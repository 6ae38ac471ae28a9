#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "frame/WinAPI.h"
#include "platform/system/System.h"

namespace {

class WinApiFiles : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString Root() const { return m_dir.path(); }
  void File(const QString& relative) {
    const QString path = Root() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  void Folder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(Root() + u'/' + relative)); }
  QStringList Relative(const QStringList& paths) const {
    QStringList out;
    for (const QString& p : paths) out << (p.isEmpty() ? p : p.mid(Root().size() + 1));
    return out;
  }

  QTemporaryDir m_dir;
};

TEST_F(WinApiFiles, FindFilesAddsTheSeparatorAndListsFilesOnly) {
  File(QStringLiteral("a.pdf"));
  File(QStringLiteral(".hidden.pdf"));
  File(QStringLiteral("b.txt"));
  Folder(QStringLiteral("c.pdf"));
  File(QStringLiteral("sub/d.PDF"));
  QString folder = Root();
  QStringList list{QStringLiteral("left over")};
  WinAPI::FindFiles(folder, QStringLiteral("*.pdf"), false, list);
  EXPECT_EQ(folder, Root() + u'/');
  EXPECT_EQ(Relative(list), (QStringList{".hidden.pdf", "a.pdf"}));

  folder = Root();
  WinAPI::FindFiles(folder, QStringLiteral("*.pdf"), true, list);
  EXPECT_EQ(Relative(list), (QStringList{".hidden.pdf", "a.pdf", "sub/d.PDF"}));
}

TEST_F(WinApiFiles, FindFilesWithNothingFoundGivesOneEmptyElement) {
  File(QStringLiteral("a.txt"));
  QString folder = Root();
  QStringList list;
  WinAPI::FindFiles(folder, QStringLiteral("*.pdf"), true, list);
  EXPECT_EQ(list, QStringList{QString()});
}

TEST_F(WinApiFiles, FindFilesOfOneExactNameStopsAtTheFirstFind) {
  File(QStringLiteral("x.txt"));
  File(QStringLiteral("a/x.txt"));
  QString folder = Root();
  QStringList list;
  WinAPI::FindFiles(folder, QStringLiteral("x.txt"), true, list);
  EXPECT_EQ(Relative(list), QStringList{"x.txt"});

  QFile::remove(Root() + QStringLiteral("/x.txt"));
  File(QStringLiteral("b/x.txt"));
  folder = Root();
  WinAPI::FindFiles(folder, QStringLiteral("x.txt"), true, list);
  EXPECT_EQ(Relative(list), QStringList{"a/x.txt"});
}

TEST_F(WinApiFiles, FindFilesToListSkipsOwnerFilesAndReadOnlyFolders) {
  File(QStringLiteral("~$Отчет.pdf"));
  File(QStringLiteral("1_АБВГ.001.pdf"));
  File(QStringLiteral("other.pdf"));
  File(QStringLiteral("open/2_АБВГ.001 ред.pdf"));
  File(QStringLiteral("locked/3_АБВГ.001.pdf"));
  File(QStringLiteral(".hid/4_АБВГ.001.pdf"));
  QFile::setPermissions(Root() + QStringLiteral("/locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                                QFileDevice::ReadUser | QFileDevice::ExeUser);
  QStringList list;
  WinAPI::FindFilesToList(Root(), QStringLiteral("*.PDF"), true, true, QStringLiteral("*_АБВГ.001*"), list);
  QFile::setPermissions(Root() + QStringLiteral("/locked"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(list, (QStringList{"1_АБВГ.001.pdf", "2_АБВГ.001 ред.pdf"}));
}

TEST_F(WinApiFiles, IsFolder) {
  Folder(QStringLiteral("plain"));
  Folder(QStringLiteral(".hidden"));
  Folder(QStringLiteral("readonly"));
  File(QStringLiteral("file"));
  QFile::setPermissions(Root() + QStringLiteral("/readonly"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  EXPECT_TRUE(WinAPI::IsFolder(Root() + QStringLiteral("/plain")));
  EXPECT_FALSE(WinAPI::IsFolder(Root() + QStringLiteral("/.hidden")));
  EXPECT_FALSE(WinAPI::IsFolder(Root() + QStringLiteral("/readonly")));
  EXPECT_FALSE(WinAPI::IsFolder(Root() + QStringLiteral("/file")));
  EXPECT_FALSE(WinAPI::IsFolder(Root() + QStringLiteral("/missing")));
  QFile::setPermissions(Root() + QStringLiteral("/readonly"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(WinApi, TextHelpers) {
  EXPECT_EQ(WinAPI::AddBackslash(QString()), QString());
  EXPECT_EQ(WinAPI::AddBackslash(QStringLiteral("/a")), u"/a/");
  EXPECT_EQ(WinAPI::AddBackslash(QStringLiteral("/a/")), u"/a/");
  EXPECT_EQ(WinAPI::AddBackslash(QStringLiteral("X:\\a\\")), u"X:\\a\\");
  EXPECT_EQ(WinAPI::StripNull(QString()), QString());
  EXPECT_EQ(WinAPI::StripNull(QStringLiteral("abc")), u"abc");
  QString buffer = QStringLiteral("abc") + QChar(u'\0') + QStringLiteral("junk");
  EXPECT_EQ(WinAPI::StripNull(buffer), u"abc");
  WinAPI::StripNullRef(buffer);
  EXPECT_EQ(buffer, u"abc");
}

TEST(WinApi, VersionText) {
  struct Case {
    WinAPI::VersionRecord record;
    const char* text;
  } cases[] = {
      {{2, 6, 2, 9200, QString(), QString()}, "Windows NT 6.2 (build:9200 )"},
      {{2, 5, 1, 2600, QStringLiteral("Service Pack 3") + QChar(u'\0') + QStringLiteral("xx"), QString()},
       "Windows NT 5.1 (build:2600 Service Pack 3)"},
      {{1, 4, 10, 1998, QString(), QString()}, "Windows 98 4.10 (build:1998 )"},
      {{1, 4, 0, 950, QStringLiteral(" A "), QString()}, "Windows 95 4.0 (build:950 A)"},
      {{0, 3, 1, 0, QString(), QString()}, "Windows 3.1 (Win32s) 3.1 (build:0 )"},
      {{7, 6, 1, 0, QStringLiteral("-18-amd64"), QStringLiteral("Debian")}, "Debian 6.1 (build:0 -18-amd64)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WinAPI::VersionText(c.record), QString::fromUtf8(c.text));
  }
  EXPECT_TRUE(WinAPI::WindowsVersionText().contains(QStringLiteral(" (build:")));
}

TEST(WinApi, ComputerAndUserName) {
  QString login = QStringLiteral("stale");
  EXPECT_EQ(WinAPI::ComputerAndUserName(login), platform::system::computerName());
  EXPECT_EQ(login, platform::system::loginName());
  EXPECT_FALSE(login.isEmpty());
}

TEST(WinApi, SetTopMostShowsAHiddenWindow) {
  QWidget window;
  ASSERT_FALSE(window.isVisible());
  EXPECT_TRUE(WinAPI::SetTopMost(window, true));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  WinAPI::SetTopMost(window, false);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(WinApi, DropWidth) {
  struct Case {
    const char* name;
    WinAPI::DropWidthInput in;
    int pixels;
  } cases[] = {
      {"image combo, limit: exactly the reduced limit", {true, 3, 40, 100, 1500, 15}, 97},
      {"image combo, no limit: widest item + 50", {true, 3, 40, 100, 0, 15}, 90},
      {"plain combo, limit above the natural width", {false, 3, 40, 100, 3000, 15}, 90},
      {"plain combo, limit below the natural width", {false, 3, 400, 100, 3000, 15}, 197},
      {"no items: the control's own width", {false, 0, 0, 120, 0, 15}, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WinAPI::DropWidthPixels(c.in), c.pixels);
  }
}

TEST(WinApi, DropHeight) {
  struct Case {
    const char* name;
    WinAPI::DropHeightInput in;
    int pixels;
  } cases[] = {
      {"image combo with 9 items keeps its height", {true, 9, 16200, 0, 0, 0, 300, 15}, -1},
      {"plain combo with 8 items keeps its height", {false, 8, 16200, 0, 0, 0, 300, 15}, -1},
      {"plain combo with 9 items is fitted", {false, 9, 16200, 0, 0, 0, 300, 15}, 145},
      {"image combo, 20 items, room enough", {true, 20, 16200, 1500, 0, 1500, 300, 15}, 323},
      // Room: (16200 - (9000 + 600 + 3000 + 3.1 * 300)) / 15 = 178.
      {"plain combo in a frame, room is smaller", {false, 30, 16200, 9000, 600, 3000, 300, 15}, 178},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WinAPI::DropHeightPixels(c.in), c.pixels);
  }
}

TEST(WinApi, FitComboDropSetsTheListWidthAndStartsTheTimer) {
  QWidget window;
  auto* combo = new QComboBox(&window);
  combo->addItems({QStringLiteral("a"), QStringLiteral("bb")});
  QTimer timer;
  WinAPI::FitComboDrop(window, *combo, timer, 0);
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 30);
  EXPECT_GE(combo->view()->minimumWidth(), 50);
}

}  // namespace
