// Failure paths of workbook files, on purpose: a corpus of damaged files, each refused with a
// message naming the file and what is wrong, and left byte for byte as it was; and saves that
// fail midway, which leave the old file whole and no temporary file behind.

#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/spreadsheet/xlsx/WorkbookReader.h"
#include "platform/spreadsheet/xlsx/WorkbookWriter.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "testsupport/FailAfter.h"
#include "testsupport/SameBytes.h"

namespace {

using namespace xl;
using xltest::Folder;

// A small valid workbook file to damage.
QString validFile(const Folder& folder) {
  // The text cell is needed as well as the number and the formula: it makes the sheet refer to
  // shared string 0, the one the missing shared strings case below expects to see named in the
  // refusal.
  xltest::Book b;
  xltest::setBlock(b.sheet, QStringLiteral("A1"), {{1, QStringLiteral("текст"), QStringLiteral("=A1*2")}});
  return b.book.saveAs(folder.file(QStringLiteral("исходная.xlsx")));
}

using Entries = std::map<QString, QByteArray>;

// Each damage is an edit of the valid archive's entries, or new bytes for the whole file.
struct Damage {
  // Serves both as the trace label and, with .xlsx added, as the name of the damaged file, so it
  // has to be plain Latin-1 that a file name can hold.
  const char* name;
  std::function<void(Entries&)> edit;           // used when set
  // Called whenever edit is empty, so an entry must fill one of the two; with both empty the call
  // would throw std::bad_function_call instead of testing anything.
  std::function<QByteArray(QByteArray)> bytes;  // otherwise: the file's bytes changed
  // A UTF-8 fragment looked for anywhere in the error's description, not the whole text.
  const char* message;
};

// Replaces the part, or adds it if the archive has none under that name. The XML is taken up to
// its terminating zero.
void replacePart(Entries& e, const char* part, const char* xml) {
  e[QString::fromLatin1(part)] = QByteArray(xml);
}

// An empty pair of braces leaves that std::function unset, which is how an entry picks between
// editing the parts and changing the raw bytes.
const Damage kDamages[] = {
    {"empty file", {}, [](QByteArray) { return QByteArray(); }, "zip-архив"},
    {"not a zip", {}, [](QByteArray) { return QByteArray("Это просто текст, а не книга."); }, "zip-архив"},
    {"truncated zip", {}, [](QByteArray b) { return b.left(b.size() / 2); }, "zip-архив"},
    {"truncated by a few bytes", {}, [](QByteArray b) { return b.left(b.size() - 10); }, "zip-архив"},
    {"missing sheet part",
     [](Entries& e) { e.erase(QStringLiteral("xl/worksheets/sheet1.xml")); },
     {},
     "нет части xl/worksheets/sheet1.xml"},
    {"missing workbook part",
     [](Entries& e) { e.erase(QStringLiteral("xl/workbook.xml")); },
     {},
     "нет части xl/workbook.xml"},
    {"missing shared strings",
     [](Entries& e) { e.erase(QStringLiteral("xl/sharedStrings.xml")); },
     {},
     "общую строку 0"},
    {"sheet XML cut short",
     [](Entries& e) { replacePart(e, "xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\">"); },
     {},
     "документ оборван"},
    // Parts of a mebibyte and more are inflated ahead of their reader: an end or a fault found
    // early, with megabytes still to come, is refused just the same.
    {"big sheet XML cut short",
     [](Entries& e) {
       // 3 << 20 is 3,145,728 spaces, well over the mebibyte, and both elements are still open
       // when the data ends.
       e[QStringLiteral("xl/worksheets/sheet1.xml")] = "<worksheet><sheetData>" + QByteArray(3 << 20, ' ');
     },
     {},
     "документ оборван"},
    {"big sheet XML mismatched at its start",
     [](Entries& e) {
       // The wrong closing tag stands at byte 22, right after the two opening tags, so the fault
       // is met while about three megabytes of the part are still unread.
       e[QStringLiteral("xl/worksheets/sheet1.xml")] =
           "<worksheet><sheetData></row>" + QByteArray(3 << 20, ' ') + "</sheetData></worksheet>";
     },
     {},
     "не соответствует"},
    {"sheet XML mismatched",
     [](Entries& e) {
       replacePart(e, "xl/worksheets/sheet1.xml", "<worksheet><sheetData></row></sheetData></worksheet>");
     },
     {},
     "не соответствует"},
    {"workbook XML bad",
     [](Entries& e) {
       // The attribute value has no quotes and the workbook element is never closed. Only the
       // part's name is expected, so the test does not depend on which fault the parser reports.
       replacePart(e, "xl/workbook.xml", "<workbook><sheets><sheet name=\"a\" sheetId=1/></sheets>");
     },
     {},
     "xl/workbook.xml"},
    {"styles XML bad",
     [](Entries& e) { replacePart(e, "xl/styles.xml", "<styleSheet><fonts>"); },
     {},
     "xl/styles.xml"},
    {"cell outside the sheet",
     [](Entries& e) {
       // Columns end at XFD, number 16384. XFE is 24*676 + 6*26 + 5 = 16385, the first one past
       // the edge.
       replacePart(
           e, "xl/worksheets/sheet1.xml",
           "<worksheet><sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>");
     },
     {},
     "XFE1"},
    {"number that is none",
     [](Entries& e) {
       // A cell without a t attribute holds a number, so a word in its value cannot be read.
       replacePart(
           e, "xl/worksheets/sheet1.xml",
           "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>один</v></c></row></sheetData></worksheet>");
     },
     {},
     "не число"},
    {"a document type declaration",
     [](Entries& e) {
       // The entity is declared but never used: the declaration alone has to be enough for a
       // refusal.
       replacePart(e, "xl/worksheets/sheet1.xml",
                   "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">]><worksheet><sheetData/></worksheet>");
     },
     {},
     "DOCTYPE"},
    {"a sheet linked to nothing",
     [](Entries& e) {
       // The relationships part is well formed but empty, so the sheet's relationship id in
       // workbook.xml finds no match.
       replacePart(e, "xl/_rels/workbook.xml.rels",
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
     },
     {},
     "нет связи"},
    {"a target out of the package",
     [](Entries& e) {
       // Targets are resolved from the xl folder: the first step up reaches the package root and
       // the second already leaves it.
       replacePart(
           e, "xl/_rels/workbook.xml.rels",
           "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"../../../../etc/passwd\"/>"
           "</Relationships>");
     },
     {},
     "за пределы архива"},
    {"two sheets of one name",
     [](Entries& e) {
       // The names differ only in case and the sheetId values differ, so the refusal has to come
       // from comparing names without regard to case.
       replacePart(e, "xl/workbook.xml",
                   "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Лист\" sheetId=\"1\" r:id=\"rId1\"/>"
                   "<sheet name=\"лист\" sheetId=\"2\" r:id=\"rId1\"/></sheets></workbook>");
     },
     {},
     "уже занято"},
};

TEST(XlsxDamagedFiles, AreRefusedWithTheReasonAndTheFileIsLeftAsItWas) {
  Folder folder;
  const QString valid = validFile(folder);
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    const QString path = folder.file(QStringLiteral("%1.xlsx").arg(QString::fromLatin1(d.name)));
    if (d.edit) {
      // The entries are read afresh from the valid file for each damage, so one edit never carries
      // over into the next.
      Entries e = xltest::zipEntries(valid);
      d.edit(e);
      xltest::writeZip(path, e);
    } else {
      xltest::writeBytes(path, d.bytes(xltest::fileBytes(valid)));
    }
    const QByteArray before = xltest::fileBytes(path);
    // The time is compared as well as the bytes, since a rewrite with identical content would pass
    // the byte check alone.
    const QDateTime modified = QFileInfo(path).lastModified();
    Application app;
    try {
      app.openWorkbook(path);
      // A non-fatal failure, so the remaining damages are still tried when one file opens
      // unexpectedly.
      ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(path))) << e.what();
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(d.message))) << e.what();
    }
    // A refused file must not leave a half-read workbook in the application.
    EXPECT_EQ(app.workbooksCount(), 0);
    EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(path), before));
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
  }
}

TEST(XlsxDamagedFiles, DecompressedSizeIsBounded) {
  Folder folder;
  // A sheet that inflates a thousandfold: a few kilobytes on disk, megabytes unpacked.
  Entries e = xltest::zipEntries(validFile(folder));
  QByteArray big = "<worksheet><sheetData>";
  big += QByteArray(4 << 20, ' ');
  big += "</sheetData></worksheet>";
  e[QStringLiteral("xl/worksheets/sheet1.xml")] = big;
  const QString path = folder.file(QStringLiteral("бомба.xlsx"));
  xltest::writeZip(path, e);
  // Shows that the archive itself is small, so the refusals below can only come from the unpacked
  // size.
  ASSERT_LT(QFileInfo(path).size(), 100000);

  struct Case {
    xlsx::PackageLimits limits;
    const char* message;
  } cases[] = {
      {{1 << 20, qint64(1) << 30}, "часть xl/worksheets/sheet1.xml больше допустимого"},
      {{qint64(64) << 20, 2 << 20}, "содержимое архива больше допустимого"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Application app;
    auto book = app.store().addWorkbook(QStringLiteral("бомба.xlsx"));
    try {
      xlsx::readWorkbookFile(*book, path, c.limits);
      ADD_FAILURE() << "read";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.message))) << e.what();
    }
  }
  Application app;
  EXPECT_NO_THROW(app.openWorkbook(path));  // the default bounds take it
}

using testsupport::FailAfter;

TEST(XlsxFailingSaves, LeaveTheOldFileWholeAndNoTemporaryFile) {
  Folder folder;
  Application app;
  Workbook wb = xltest::buildRichWorkbook(app, folder);
  const QString path = wb.saveAs(folder.file(QStringLiteral("книга.xlsx")));
  const QByteArray old = xltest::fileBytes(path);
  // Listed after the first good save, so a temporary file left by a failed one would show up as an
  // extra name.
  const QStringList files = folder.entries();
  // Makes the new content differ from the old file; otherwise the final comparison could not tell
  // that the last save wrote anything.
  wb.sheets(1).range(QStringLiteral("Z99")).setValue(QStringLiteral("изменение"));
  // The limits put the failure at different depths, from the very first byte to 100 bytes short of
  // the old file's size.
  for (qint64 limit : {qint64(0), qint64(30), qint64(1000), qint64(8000), old.size() - 100}) {
    SCOPED_TRACE(limit);
    EXPECT_THROW(xlsx::writeFileAtomically(path,
                                           [&](QIODevice& device) {
                                             FailAfter failing(device, limit);
                                             xlsx::writeWorkbook(xltest::storeOf(wb), failing,
                                                                 xlsx::Container::Xlsx,
                                                                 QDateTime::currentDateTimeUtc());
                                           }),
                 platform::Error);
    EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(path), old));
    EXPECT_EQ(folder.entries(), files);
  }
  // The failed writes took the workbook's store directly, so the edit must still count as unsaved.
  EXPECT_FALSE(wb.saved());
  wb.save();  // and a save that can write, writes
  EXPECT_NE(xltest::fileBytes(path), old);
}

TEST(XlsxFailingSaves, ATargetThatCannotBeWrittenIsNamed) {
  Folder folder;
  QDir(folder.dir.path()).mkdir(QStringLiteral("папка.xlsx"));
  struct Case {
    QString target;
  } cases[] = {
      {folder.file(QStringLiteral("нет такой папки/книга.xlsx"))},
      {folder.file(QStringLiteral("папка.xlsx"))},  // a folder where the file should go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    Application app;
    Workbook wb = app.addWorkbook();
    wb.sheets(1).range(QStringLiteral("A1")).setValue(1);
    try {
      wb.saveAs(c.target);
      ADD_FAILURE() << "saved";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(c.target))) << e.what();
    }
    EXPECT_FALSE(wb.saved());
    // A failed saveAs must not adopt the target as the workbook's path.
    EXPECT_TRUE(wb.path().isEmpty());
  }
  EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("папка.xlsx"))).isDir());
}

// The temporary file of a save has a short name of its own: a workbook whose name takes nearly all
// of the file system's 255 bytes is saved as well as any other. A file written over keeps its
// permissions.
TEST(XlsxSaves, ANameNearTheLimitIsSavedAndAFileKeepsItsPermissions) {
  Folder folder;
  // Each letter takes two bytes in UTF-8: 124*2 + 5 for the extension is 253, so a temporary name
  // made by adding more than two bytes to this one would not fit.
  const QString name = QString(124, u'ж') + QStringLiteral(".xlsx");
  ASSERT_EQ(QFile::encodeName(name).size(), 253);
  Application app;
  Workbook wb = app.addWorkbook();
  wb.sheets(1).range(QStringLiteral("A1")).setValue(1);
  const QString path = wb.saveAs(folder.file(name));
  EXPECT_EQ(folder.entries(), QStringList{name});
  const QByteArray file = QFile::encodeName(path);
  // 0640 differs from the common default of 0644 and from the 0600 usual for temporary files, so
  // kept permissions can be told from fresh ones.
  ASSERT_EQ(::chmod(file.constData(), 0640), 0);
  wb.sheets(1).range(QStringLiteral("A1")).setValue(2);
  wb.save();
  struct stat st {};
  ASSERT_EQ(::stat(file.constData(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.entries(), QStringList{name});
  // A new Application has to read the value from disk, and 2 rather than 1 proves that the second
  // save reached the file.
  EXPECT_EQ(Application().openWorkbook(path).sheets(1).range(QStringLiteral("A1")).value(), Value(2));
}

}  // namespace
