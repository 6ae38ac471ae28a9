/*
 * Creates real files and folders in a temporary folder, points a CFileInfo at them and checks what
 * it reports: names, sizes, times, attribute bits and icons. FullPathName with an argument selects
 * the path and comes first in those tests; the getters called afterwards answer for it, and the
 * setters for times and read-only change the file on disk. The size and date formatters need no
 * path, so their tests use a bare object without the fixture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/FileInfo.h"
#include "testsupport/Utf8.h"

namespace {

using testsupport::U;

class FileInfoTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  // Opening for writing creates the file, and resize gives it a length without writing data, which
  // is what keeps the multi-gigabyte case cheap. The checks are EXPECT because the fatal ASSERT
  // forms cannot be used in a function that returns a value.
  QString Make(const QString& name, qint64 size = 0) {
    const QString path = m_dir.path() + u'/' + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    if (size > 0) {
      EXPECT_TRUE(f.resize(size));
    }
    return path;
  }
  // Removed with its contents when the fixture is destroyed, and each test gets a fixture of its
  // own, so names may repeat between tests.
  QTemporaryDir m_dir;
};

TEST_F(FileInfoTest, NamesOfAFile) {
  struct Case {
    const char* name;
    const char* extension;
    qint32 attributes;
  } cases[] = {
      {"Спецификация.xlsx", "xlsx", 0}, {"Архив.tar.gz", "gz", 0}, {"README", "", 0},
      {".скрытый", "скрытый", 2},       {"точка в конце.", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Make(U(c.name));
    // A fresh object for each case: a reused one could pass on values left from the previous name.
    CFileInfo fi;
    fi.FullPathName(path);
    EXPECT_TRUE(fi.FileExists());
    EXPECT_TRUE(fi.PathExists());
    EXPECT_EQ(fi.FullPathName(), path);
    EXPECT_EQ(fi.Filename(), U(c.name));
    EXPECT_EQ(fi.FilePath(), m_dir.path() + u'/');
    EXPECT_EQ(fi.FileExtension(), U(c.extension));
    EXPECT_EQ(fi.ShortName(), fi.Filename());
    EXPECT_EQ(fi.ShortPathName(), fi.FullPathName());
    EXPECT_EQ(fi.ShortPath(), fi.FilePath());
    EXPECT_EQ(fi.DisplayName(), fi.Filename());
    EXPECT_FALSE(fi.TypeName().trimmed().isEmpty());
    // Compared whole, not masked, so a stray bit fails too; the name with a leading dot is the one
    // case that yields 2.
    EXPECT_EQ(fi.Attributes(), c.attributes);
  }
}

TEST_F(FileInfoTest, RelativeAndMissingNames) {
  Make(QStringLiteral("a.txt"), 10);
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
  CFileInfo fi;
  fi.FullPathName(QStringLiteral("sub/../a.txt"));
  // The current folder belongs to the whole process, so it is put back before the checks. The
  // absolute path expected below therefore has to be fixed when the name is set. No folder "sub"
  // exists, so "sub/.." must collapse as text.
  QDir::setCurrent(previous);
  EXPECT_TRUE(fi.FileExists());
  EXPECT_EQ(fi.FullPathName(), m_dir.path() + QStringLiteral("/a.txt"));
  EXPECT_EQ(fi.FileSize(), 10);

  // A missing file only clears FileExists.
  fi.FullPathName(m_dir.path() + QStringLiteral("/нет.txt"));
  EXPECT_FALSE(fi.FileExists());
  EXPECT_EQ(fi.FullPathName(), m_dir.path() + QStringLiteral("/нет.txt"));
  // The path has moved on to the missing name while the name and size still describe a.txt, so
  // FileExists must be consulted before these are trusted.
  EXPECT_EQ(fi.Filename(), QStringLiteral("a.txt"));
  EXPECT_EQ(fi.FileSize(), 10);

  CFileInfo empty;
  empty.FullPathName(QString());
  EXPECT_EQ(empty.FullPathName(), QString());
  EXPECT_FALSE(empty.FileExists());
}

TEST_F(FileInfoTest, FoldersAndSizes) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Папка")));
  CFileInfo folder;
  // The trailing slash must not leave Filename empty.
  folder.FullPathName(m_dir.path() + QStringLiteral("/Папка/"));
  EXPECT_TRUE(folder.FileExists());
  EXPECT_EQ(folder.Attributes() & 16, 16);
  EXPECT_EQ(folder.Filename(), U("Папка"));

  CFileInfo small;
  small.FullPathName(Make(QStringLiteral("small.bin"), 3000));
  EXPECT_EQ(small.FileSize(), 3000);
  EXPECT_EQ(small.FileSizeHigh(), 0);
  EXPECT_EQ(small.Attributes() & 16, 0);

  // A sparse file beyond 32 bits: the halves and the whole size.
  CFileInfo big;
  // The cast comes before the shift because 5 << 30 does not fit in a 32-bit int. The size is
  // 4294967296 + 1073741831, so the high half is 1 and the low half 1073741831.
  const qint64 size = (qint64(5) << 30) + 7;
  big.FullPathName(Make(QStringLiteral("big.bin"), size));
  EXPECT_EQ(big.FileSize64(), size);
  EXPECT_EQ(big.FileSizeHigh(), 1);
  EXPECT_EQ(big.FileSize(), static_cast<qint32>(size & 0xFFFFFFFF));
  EXPECT_LT(big.CompressedFileSize64(), size);  // sparse: little space on disk
  EXPECT_EQ(big.CompressedFileSizeHigh(), static_cast<qint32>(big.CompressedFileSize64() >> 32));
}

TEST_F(FileInfoTest, TimesAreSetOneByOne) {
  CFileInfo fi;
  fi.FullPathName(Make(QStringLiteral("t.txt")));
  const QDateTime created = fi.CreationTime();
  EXPECT_TRUE(created.isValid());
  EXPECT_EQ(created.time().msec(), 0);

  const QDateTime modify(QDate(2020, 1, 2), QTime(3, 4, 5));
  const QDateTime access(QDate(2021, 6, 7), QTime(8, 9, 10));
  fi.ModifyTime(modify);
  EXPECT_EQ(fi.ModifyTime(), modify);
  fi.LastAccessTime(access);
  EXPECT_EQ(fi.LastAccessTime(), access);
  EXPECT_EQ(fi.ModifyTime(), modify);  // untouched by the other setter
  fi.CreationTime(modify);             // not writable here: nothing changes
  EXPECT_EQ(fi.CreationTime(), created);

  CFileInfo missing;
  // With no path set, the setter must be harmless and the time stays invalid.
  missing.ModifyTime(modify);
  EXPECT_FALSE(missing.ModifyTime().isValid());
}

TEST_F(FileInfoTest, ReadOnlyAndHiddenBits) {
  CFileInfo fi;
  const QString path = Make(QStringLiteral("r.txt"));
  fi.FullPathName(path);
  const qint32 before = fi.Attributes();
  EXPECT_FALSE(fi.attrReadOnly());

  fi.attrReadOnly(true);
  EXPECT_TRUE(fi.attrReadOnly());
  // Write permission must be gone for owner, group and others alike; the mask leaves the read bits
  // out of the comparison.
  EXPECT_EQ(QFile::permissions(path) &
                (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  fi.attrReadOnly(false);
  EXPECT_EQ(fi.Attributes(), before);
  EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);

  fi.attrHidden(true);  // a name cannot be made hidden by an attribute here: refused
  fi.attrHidden(false);
  EXPECT_EQ(fi.Attributes(), before);
  fi.attrTemporary(true);
  fi.attrCompressed(true);
  fi.attrArchive(true);
  EXPECT_EQ(fi.Attributes(), before);
}

TEST(FileInfoFormats, FileSize) {
  const QString nb = QString(QChar(0x00A0));
  // The unit changes at 1000 of the smaller one, not 1024: 1023999 is still 1000KB, while 1024000
  // / 1048576 gives 0,98MB. Decimals follow the whole quotient before rounding: 102399 div 1024 is
  // 99, so one decimal is kept and 99,999 prints as 100,0KB.
  struct Case {
    qint64 size;
    const char* text;  // "_" stands for the thousands separator U+00A0
  } cases[] = {
      {0, "0 bytes"},
      {1023, "1_023 bytes"},
      {1024, "1,00KB (1_024 bytes)"},
      {1536, "1,50KB (1_536 bytes)"},
      {10239, "10,00KB (10_239 bytes)"},  // 10239 div 1024 = 9: two decimals
      {10240, "10,0KB (10_240 bytes)"},
      {102399, "100,0KB (102_399 bytes)"},
      {102400, "100KB (102_400 bytes)"},
      {1023999, "1000KB (1_023_999 bytes)"},
      {1024000, "0,98MB (1_024_000 bytes)"},
      {10485760, "10,0MB (10_485_760 bytes)"},
      {104857600, "100MB (104_857_600 bytes)"},
      {1023999999, "977MB (1_023_999_999 bytes)"},
      {1024000000, "0,95GB (1_024_000_000 bytes)"},
      {qint64(5) << 30, "5,00GB (5_368_709_120 bytes)"},
  };
  CFileInfo fi;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(fi.FormatFileSize(c.size), U(c.text).replace(u'_', nb));
  }
}

TEST(FileInfoFormats, FileDate) {
  CFileInfo fi;
  const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
  // The short form pads the hour to two digits; the long form below does not.
  EXPECT_EQ(fi.FormatFileDate(t, false), QStringLiteral("2024.03.05  07:08:09"));
  EXPECT_EQ(fi.FormatFileDate(t, true), U("5 марта 2024 г. 7:08:09"));
}

TEST_F(FileInfoTest, Icons) {
  CFileInfo fi;
  const QString path = Make(QStringLiteral("i.txt"));
  fi.FullPathName(path);
  EXPECT_FALSE(fi.hIcon().isNull());
  const QPixmap small = fi.GetIcon(path, 1);
  const QPixmap large = fi.GetIcon(path, 0);
  ASSERT_FALSE(small.isNull());
  ASSERT_FALSE(large.isNull());
  EXPECT_LE(small.width(), 16);
  EXPECT_GT(large.width(), small.width());
  // An empty path gives a null pixmap, not a default icon.
  EXPECT_TRUE(fi.GetIcon(QString(), 0).isNull());
}

}  // namespace
