#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/Error.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace st = platform::settings;

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override { st::setFolder(m_dir.path()); }
  void TearDown() override { st::setFolder(QString()); }
  QTemporaryDir m_dir;
  const QString app = QStringLiteral("ostrim");
  const QString sec = QStringLiteral("Settings");
};

TEST_F(SettingsStoreTest, MissingKeyGivesDefaultAndReadingNeverWrites) {
  EXPECT_EQ(st::read(app, sec, QStringLiteral("FirmCode"), QStringLiteral("АБВГ")), QStringLiteral("АБВГ"));
  EXPECT_FALSE(QFile::exists(st::filePath(app)));

  st::write(app, sec, QStringLiteral("SaveFileTI"), QStringLiteral("1"));
  QFile f(st::filePath(app));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  for (int i = 0; i < 3; ++i) st::read(app, sec, QStringLiteral("Missing"), QStringLiteral("x"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

TEST_F(SettingsStoreTest, ValuesComeBackAsTheSameText) {
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"EmptyRowsBeteenSections", "1,1,1,1,1,1,1,1,1"},
      {"AbbreviationsOfStandards", "ГОСТ, ОСТ,ТУ ,"},
      {"ExcelFontName", "arial"},
      {"LibrFolder", "X:\\РАЗРАБОТКА\\Библиотека\\"},
      {"Multi", "строка 1\r\nстрока 2"},
      {"Quoted", "\"в кавычках\" = да; [секция]"},
      {"DefaultPath3", ""},
  };
  for (const auto& c : cases) st::write(app, sec, QString::fromUtf8(c.key), QString::fromUtf8(c.value));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(st::read(app, sec, QString::fromUtf8(c.key), QStringLiteral("default")),
              QString::fromUtf8(c.value));
  }
  EXPECT_TRUE(st::contains(app, sec, QStringLiteral("DefaultPath3")));
}

TEST_F(SettingsStoreTest, KeysKeepTheirLetterCase) {
  st::write(app, sec, QStringLiteral("LoadTopMost"), QStringLiteral("1"));
  EXPECT_EQ(st::read(app, sec, QStringLiteral("loadtopmost"), QStringLiteral("none")),
            QStringLiteral("none"));
  EXPECT_EQ(st::read(app, sec, QStringLiteral("LoadTopMost")), QStringLiteral("1"));
}

TEST_F(SettingsStoreTest, ApplicationsAndSectionsAreApart) {
  st::write(app, sec, QStringLiteral("k"), QStringLiteral("a"));
  st::write(QStringLiteral("other"), sec, QStringLiteral("k"), QStringLiteral("b"));
  st::write(app, QStringLiteral("Other"), QStringLiteral("k"), QStringLiteral("c"));
  EXPECT_EQ(st::read(app, sec, QStringLiteral("k")), QStringLiteral("a"));
  EXPECT_EQ(st::read(QStringLiteral("other"), sec, QStringLiteral("k")), QStringLiteral("b"));
  EXPECT_EQ(st::read(app, QStringLiteral("Other"), QStringLiteral("k")), QStringLiteral("c"));
  st::remove(app, sec, QStringLiteral("k"));
  EXPECT_FALSE(st::contains(app, sec, QStringLiteral("k")));
  EXPECT_EQ(st::read(app, QStringLiteral("Other"), QStringLiteral("k")), QStringLiteral("c"));
}

TEST_F(SettingsStoreTest, AWriteTheStoreRefusesFailsAndKeepsTheFormerValue) {
  st::write(app, sec, QStringLiteral("FirmCode"), QStringLiteral("АБВГ"));

  // The fault of the tests fails one key: the write throws, the key keeps its value, others
  // still write.
  QStringList seen;
  st::setWriteFault([&seen](const QString& key) {
    seen << key;
    return key == QStringLiteral("FirmCode");
  });
  EXPECT_THROW(st::write(app, sec, QStringLiteral("FirmCode"), QStringLiteral("ВГДЕ")), platform::Error);
  st::write(app, sec, QStringLiteral("AddLR"), QStringLiteral("1"));
  st::setWriteFault({});
  EXPECT_EQ(seen, (QStringList{QStringLiteral("FirmCode"), QStringLiteral("AddLR")}));
  EXPECT_EQ(st::read(app, sec, QStringLiteral("FirmCode")), QStringLiteral("АБВГ"));
  EXPECT_EQ(st::read(app, sec, QStringLiteral("AddLR")), QStringLiteral("1"));

  // A store whose file cannot be written (a folder stands in its place; a read-only file is
  // still writable for root).
  const QString blocked = QStringLiteral("blocked");
  ASSERT_TRUE(QDir().mkpath(st::filePath(blocked)));
  try {
    st::write(blocked, sec, QStringLiteral("FirmCode"), QStringLiteral("x"));
    ADD_FAILURE() << "the write reported success";
  } catch (const platform::Error& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("FirmCode"))) << e.what();
  }
}

}  // namespace
