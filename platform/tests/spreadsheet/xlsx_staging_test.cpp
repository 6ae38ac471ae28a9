// The temporary file of a save or a PDF export: unnamed while it is written (nothing stands beside
// the target for a killed writer to leave), named as the target's own staging file where unnamed
// files are refused, and removed by name only as a lock holder removes it; the file written keeps
// the owner, group and mode of the one it replaces; a failure of the disk is named by its errno.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "platform/core/Error.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/spreadsheet/xlsx/StagingFile.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "testsupport/FailAfter.h"
#include "testsupport/SameBytes.h"

namespace {

using namespace xl;
using namespace Qt::StringLiterals;
using xltest::Folder;

QStringList staged(const Folder& folder) {
  return QDir(folder.dir.path()).entryList({u".~*"_s}, QDir::Files | QDir::Hidden | QDir::System);
}

// Whether the folder's file system makes unnamed files.
bool unnamedFiles(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Names of 10, 253 and 255 bytes (the file system's limit), and one that differs from the last only
// in its last letters.
const QString kNames[] = {u"книга.xlsx"_s, QString(124, u'ж') + u".xlsx"_s, QString(125, u'ж') + u".xlsx"_s,
                          QString(123, u'ж') + u"zz.xlsx"_s};

TEST(XlsxStaging, AWriteShowsNoNameUntilItsRenameAndLeavesNone) {
  Folder folder;
  ASSERT_EQ(QFile::encodeName(kNames[2]).size(), 255);
  const bool unnamed = unnamedFiles(folder.dir.path());
  for (const bool refused : {false, true}) {
    for (const QString& name : kNames) {
      SCOPED_TRACE(std::to_string(QFile::encodeName(name).size()) + " bytes" + (refused ? ", named" : ""));
      const QString target = folder.file(name);
      xltest::writeBytes(target, "старое");
      xlsx::WriteFaults faults;
      faults.unnamedRefused = refused;
      xlsx::setWriteFaults(faults);
      QStringList during;
      xlsx::writeFileAtomically(target, [&](QIODevice& device) {
        device.write(QByteArray(200000, 'x'));
        during = staged(folder);
      });
      xlsx::setWriteFaults({});
      if (unnamed && !refused) {
        EXPECT_EQ(during, QStringList());
      } else {
        ASSERT_EQ(during.size(), 1);
        const QByteArray staging = QFile::encodeName(during[0]);
        EXPECT_LE(staging.size(), 255);
        EXPECT_TRUE(staging.startsWith(xlsx::stagingPrefix(QFile::encodeName(name))));
        EXPECT_EQ(staging.mid(xlsx::stagingPrefix(QFile::encodeName(name)).size()),
                  QByteArray::number(::getpid()) + ".tmp");
      }
      EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(target), QByteArray(200000, 'x')));
      EXPECT_EQ(staged(folder), QStringList());
      QFile::remove(target);
    }
  }
  // Long names alike in their beginning have staging names of their own.
  EXPECT_NE(xlsx::stagingPrefix(QFile::encodeName(kNames[2])),
            xlsx::stagingPrefix(QFile::encodeName(kNames[3])));
}

// Only a plain file under the staging name of the target goes: other names, other workbooks' staging
// files, the old random names, a folder or a link under the name stay.
TEST(XlsxStaging, LeftoversOfTheTargetGoAndNothingElse) {
  Folder folder;
  const QString target = folder.file(u"книга.xlsx"_s);
  xltest::writeBytes(target, "книга");
  const QString longTarget = folder.file(kNames[2]);
  const auto stagingOf = [](const QString& name, const char* number) {
    return QFile::decodeName(xlsx::stagingPrefix(QFile::encodeName(name)) + number + ".tmp");
  };
  const QStringList gone{u".~книга.xlsx.ostrim-4242.tmp"_s, u".~книга.xlsx.ostrim-4242-3.tmp"_s};
  const QStringList kept{u".~книга.xlsx.ostrim-x.tmp"_s,
                         u".~книга.xlsx.ostrim-.tmp"_s,
                         u".~книга.xlsx.ostrim-1-.tmp"_s,
                         u".~книга.xlsx.ostrim-1.tmp.ostrim-2.tmp"_s,  // of "книга.xlsx.ostrim-1.tmp"
                         u".~другая.xlsx.ostrim-7.tmp"_s,
                         u".~ostrim-x.tmp"_s,
                         u".~other.tmp"_s,
                         u"книга.xlsx.ostrim-5.tmp"_s,
                         stagingOf(kNames[3], "11")};
  for (const QString& name : gone + kept) xltest::writeBytes(folder.file(name), name.toUtf8());
  xltest::writeBytes(folder.file(stagingOf(kNames[2], "12")), "длинное");
  ASSERT_TRUE(QDir(folder.dir.path()).mkdir(u".~книга.xlsx.ostrim-8.tmp"_s));
  ASSERT_TRUE(QFile::link(target, folder.file(u".~книга.xlsx.ostrim-9.tmp"_s)));

  xlsx::removeStagingLeftovers(target);
  xlsx::removeStagingLeftovers(longTarget);
  for (const QString& name : gone + QStringList{stagingOf(kNames[2], "12")})
    EXPECT_FALSE(QFileInfo::exists(folder.file(name))) << name.toStdString();
  for (const QString& name : kept)
    EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(folder.file(name)), name.toUtf8())) << name.toStdString();
  EXPECT_TRUE(QFileInfo(folder.file(u".~книга.xlsx.ostrim-8.tmp"_s)).isDir());
  EXPECT_TRUE(QFileInfo(folder.file(u".~книга.xlsx.ostrim-9.tmp"_s)).isSymLink());
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(target), QByteArray("книга")));
}

// Root writes another user's file as that user's: owner, group and mode stay.
TEST(XlsxStaging, AFileWrittenOverKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root writes a file of another user";
  Folder folder;
  const QString target = folder.file(u"чужая.xlsx"_s);
  xltest::writeBytes(target, "старое");
  const QByteArray file = QFile::encodeName(target);
  ASSERT_EQ(::chown(file.constData(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(file.constData(), 0640), 0);
  xlsx::writeFileAtomically(target, [](QIODevice& device) { device.write("новое"); });
  struct stat st {};
  ASSERT_EQ(::stat(file.constData(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(target), QByteArray("новое")));
}

// The disk's failures, at the first write of a workbook's save and of a PDF export: each named from
// the table, whatever the layers between the writer and the file made of it.
TEST(XlsxStaging, EachFailureOfTheDiskIsNamed) {
  Folder folder;
  xltest::Book b;
  b.sheet.range(u"A1"_s).setValue(u"текст"_s);
  const QString workbook = b.book.saveAs(folder.file(u"книга.xlsx"_s));
  const QString pdf = folder.file(u"книга.pdf"_s);
  b.sheet.range(u"A2"_s).setValue(u"правка"_s);
  const struct Failure {
    int error;
    const char* text;
  } errors[] = {{ENOSPC, "Нет места на диске"},    {EDQUOT, "Превышена квота диска"},
                {EROFS, "Диск только для чтения"}, {EACCES, "Нет прав на запись"},
                {EPERM, "Нет прав на запись"},     {EIO, "Ошибка ввода-вывода"}};
  const struct Write {
    const char* name;
    std::function<void()> run;
  } writes[] = {{"the save", [&] { b.book.save(); }}, {"the PDF", [&] {
                                                         FixedFormatOptions o;
                                                         o.includeDocProperties = false;
                                                         b.sheet.exportAsFixedFormat(
                                                             XlFixedFormatType::TypePDF, pdf, o);
                                                       }}};
  const QByteArray old = xltest::fileBytes(workbook);
  for (const Write& w : writes)
    for (const Failure& e : errors) {
      SCOPED_TRACE(std::string(w.name) + ", " + e.text);
      xlsx::WriteFaults faults;
      faults.device = [&](QIODevice& file) {
        return std::make_unique<testsupport::FailAtWrite>(file, 1, e.error);
      };
      xlsx::setWriteFaults(faults);
      try {
        w.run();
        ADD_FAILURE() << "written";
      } catch (const platform::Error& error) {
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(e.text)))
            << error.description().toStdString();
      }
      xlsx::setWriteFaults({});
      EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(workbook), old));
      EXPECT_FALSE(QFileInfo::exists(pdf));
      EXPECT_EQ(staged(folder), QStringList());
    }
}

}  // namespace
