// The register of files on data carriers over a temporary project folder.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "documents/FormingCommands.h"
#include "documents/tests/OstrimFixture.h"
#include "frame/CatalogueServices.h"
#include "platform/spreadsheet/model/HandleAccess.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "testsupport/TypedAhead.h"

namespace ostrim_test {
namespace {

// A parser of «<designation>[(<change>)] <name>»: the designation ends in a point and three
// digits.
class KeyParser : public Commun::CatalogueServices {
 public:
  QString ObozFromString(const QString& sStr, Commun::ObozParts& parts, bool) override {
    parts = Commun::ObozParts();
    static const QRegularExpression form(QStringLiteral("^(\\S*\\.\\d{3})(\\(\\d+\\))?\\s*(.*)$"));
    const QRegularExpressionMatch m = form.match(sStr.trimmed());
    if (!m.hasMatch()) return QString();
    parts.sIzmRnd = m.captured(2);
    parts.sNaimen = m.captured(3);
    return m.captured(1);
  }
  QString DocumFromNaim(QString&, const QString&, QString*) override { return QString(); }
};

class DataCarriers : public OstrimFixture {
 protected:
  void SetUp() override {
    OstrimFixture::SetUp();
    m_previousParser = Commun::setCatalogueServices(std::make_shared<KeyParser>());
    ASSERT_TRUE(dir.isValid());
    root = dir.path() + u"/Проект"_qs;
    ASSERT_TRUE(QDir().mkpath(root + u"/Тексты"_qs));
    reg = root + u"/ТЕХФАЙЛЫ/ВН файлы"_qs;
    ASSERT_TRUE(QDir().mkpath(reg));
    ASSERT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::VN_EDIT, u"Arial"_qs, false));
    ASSERT_EQ(ostrim.StateOfDocument(sheet), DocumentState::VN_EDIT);
    SaveAs(root + u"/Тексты"_qs, u"ВН.xlsx"_qs);
    cOboz = Column(u"Обозначение, имя файла,\nразмер файла (байт), контрольная сумма"_qs);
    cPrim = Column(u"Примечание"_qs);
    cNaim = Column(u"Наименование"_qs);
    ASSERT_GT(cOboz, 0);
    ASSERT_GT(cPrim, 0);
  }
  void TearDown() override {
    Commun::setCatalogueServices(m_previousParser);
    OstrimFixture::TearDown();
  }
  void SaveAs(const QString& path, const QString& name) {
    auto store = xl::detail::lockBook(book.bookRef());
    store->path = path;
    store->name = name;
  }
  qint32 Column(const QString& heading) {
    for (qint32 c = 1; c <= 30; ++c)
      if (sheet.cells(1, c).value().type() == xl::Value::Type::Text &&
          sheet.cells(1, c).value().text() == heading)
        return c;
    return 0;
  }
  static void Write(const QString& ffn, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(ffn).path());
    QFile f(ffn);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A cell's value as text (a number in decimal digits; the sheet hides zeros).
  QString Text(qint32 row, qint32 col) {
    const xl::Value v = sheet.cells(row, col).value();
    if (v.isNumber()) return QString::number(static_cast<qint64>(v.number()));
    return v.isText() ? v.text() : QString();
  }
  // The designation column from row 3 down to the last filled row.
  QStringList Column(qint32 col, qint32 rows) {
    QStringList out;
    for (qint32 r = 3; r < 3 + rows; ++r) out << Text(r, col);
    return out;
  }

  QTemporaryDir dir;
  QString root, reg;
  qint32 cOboz = 0, cNaim = 0, cPrim = 0;

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previousParser;
};

TEST_F(DataCarriers, ListsEveryFileOnceWithSizeChecksumAndProgram) {
  const QString disc = reg + u"/АБВГ.000001.001 Программы"_qs;
  Write(disc + u"/a.dwg"_qs, QByteArray("AC1027") + QByteArray(10, 'x'));
  Write(disc + u"/empty.txt"_qs, QByteArray());
  Write(disc + u"/АБВГ.000001.001.pdf"_qs, QByteArray("own document"));  // keyed as its folder
  Write(disc + u"/nested/АБВГ.000002.001 b.step"_qs, QByteArray("123456789"));
  Write(disc + u"/nested/plain.txt"_qs, QByteArray("x"));  // no designation, as its folder: left out
  // A link back up: followed, it would list the files again and again.
  ASSERT_TRUE(QFile::link(disc, disc + u"/nested/loop"_qs));
  messages->enqueue(platform::ui::kAnswerYes);

  ostrim.UpdateVN(sheet);

  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->shown()[0].text.contains(u"обнаружены файлы в количестве 3 шт."_qs));
  const QStringList oboz = Column(cOboz, 18);
  const QStringList expected = {
      u"АБВГ.000001.001"_qs,
      u""_qs,
      u""_qs,  // carrier heading, then an empty row
      u"a.dwg"_qs,
      u"16"_qs,
      u"129DACD2"_qs,
      u""_qs,
      u"empty.txt"_qs,
      u"0"_qs,
      u"00000000"_qs,
      u""_qs,
      u""_qs,
      u"nested"_qs,
      u""_qs,
      u""_qs,  // a new carrier two rows on
      u"АБВГ.000002.001 b.step"_qs,
      u"9"_qs,
      u"CBF43926"_qs,
  };
  for (qsizetype i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(oboz[i], expected[i]);
  }
  EXPECT_EQ(Text(3, cNaim), u"Программы"_qs);
  EXPECT_EQ(Text(4, cNaim), u"Носитель данных"_qs);
  EXPECT_EQ(Text(3, cPrim), u"Оптический"_qs);
  EXPECT_EQ(Text(4, cPrim), u"диск"_qs);
  EXPECT_EQ(Text(6, cPrim), u"AutoCAD 2017"_qs);
  EXPECT_EQ(Text(8, cPrim), u"CRC32"_qs);
  EXPECT_EQ(Text(15, cNaim), u""_qs);  // "nested" has no blank: no name lines
  EXPECT_EQ(Text(18, cPrim), u"3D-модель"_qs);
  EXPECT_EQ(Text(19, cPrim), u"изделия"_qs);
  EXPECT_EQ(Text(21, cOboz), u""_qs);
}

// Keys typed while the register is rebuilt wait until it returns, and land in their order.
TEST_F(DataCarriers, KeysTypedMeanwhileWaitUntilItReturns) {
  Write(reg + u"/АБВГ.000001.001 Программы/a.dwg"_qs, QByteArray("AC1027"));
  messages->enqueue(platform::ui::kAnswerYes);
  EXPECT_EQ(testsupport::TypedWhileWorking(u"ab"_qs, [&] { ostrim.UpdateVN(sheet); }), u"|ab"_qs);
  EXPECT_EQ(Text(3, cOboz), u"АБВГ.000001.001"_qs);
}

// A file over 4 GB, sparse so that it takes next to no room: its size is listed whole (no 32-bit
// wrap) and its checksum is that of every byte. The 4 GiB of zeros followed by «tail» give
// 9B519C5C.
TEST_F(DataCarriers, AFileOver4GBIsListedWithItsWholeSize) {
  constexpr qint64 kZeros = qint64(1) << 32;
  const QString big = reg + u"/disc/АБВГ.000004.001 большой.bin"_qs;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(big).path()));
  const QStorageInfo storage(dir.path());
  if (storage.bytesAvailable() < (qint64(64) << 20))
    GTEST_SKIP() << "less than 64 MB free in " << dir.path().toStdString();
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (!f.resize(kZeros)) {
      const std::string why = f.errorString().toStdString();
      f.close();
      QFile::remove(big);
      GTEST_SKIP() << "the file system of the temporary folder holds no sparse file over 4 GB: " << why;
    }
    ASSERT_TRUE(f.seek(kZeros));
    ASSERT_EQ(f.write("tail"), 4);
  }
  ASSERT_EQ(QFileInfo(big).size(), kZeros + 4);
  messages->enqueue(platform::ui::kAnswerYes);

  ostrim.UpdateVN(sheet);

  ASSERT_EQ(messages->shown().size(), 1) << messages->texts().join(u'|').toStdString();
  EXPECT_EQ(Text(6, cOboz), u"АБВГ.000004.001 большой.bin"_qs);
  EXPECT_EQ(Text(7, cOboz), u"4294967300"_qs);
  EXPECT_EQ(Text(8, cOboz), u"9B519C5C"_qs);
  EXPECT_EQ(Text(8, cPrim), u"CRC32"_qs);
  QFile::remove(big);
}

TEST_F(DataCarriers, FifthFileBlockSkipsTheSheetEnd) {
  for (int i = 1; i <= 5; ++i) Write(reg + u"/disc/АБВГ.000003.00%1.txt"_qs.arg(i), QByteArray("x"));
  messages->enqueue(platform::ui::kAnswerYes);
  ostrim.UpdateVN(sheet);
  EXPECT_EQ(Text(18, cOboz), u"АБВГ.000003.004.txt"_qs);
  EXPECT_EQ(Text(22, cOboz), u""_qs);
  EXPECT_EQ(Text(23, cOboz), u""_qs);
  EXPECT_EQ(Text(25, cOboz), u"АБВГ.000003.005.txt"_qs);
}

// Four printed sheets of files (the register's sheets end on rows 23, 52, 81 and 110): no file
// block (name, size, checksum) starts on one of the last two rows of a sheet, where it would be
// split; such a block starts on the second row of the next sheet, and every block that fits
// follows the one before it after one empty row.
TEST_F(DataCarriers, NoFileBlockIsSplitByTheEndOfAnySheet) {
  const int files = 25;
  for (int i = 1; i <= files; ++i)
    Write(reg + u"/disc/АБВГ.000003.%1.txt"_qs.arg(i, 3, 10, QLatin1Char('0')), QByteArray("x"));
  messages->enqueue(platform::ui::kAnswerYes);
  ASSERT_TRUE(ostrim.UpdateVN(sheet));

  const std::vector<int> ends = {23, 52, 81, 110};
  std::vector<int> expected;  // the sheet row each file's block starts on
  int start = 6;              // after the carrier heading (rows 3 and 4) and an empty row
  for (int i = 1; i <= files; ++i) {
    for (int end : ends)
      if (start == end - 1 || start == end) start = end + 2;
    expected.push_back(start);
    start += 4;
  }
  ASSERT_GT(expected.back(), 81);  // the blocks reach the fourth sheet
  ASSERT_LT(expected.back() + 2, 110);
  int moved = 0;
  for (int i = 1; i <= files; ++i) {
    SCOPED_TRACE(i);
    const int r = expected[size_t(i - 1)];
    for (int end : ends) EXPECT_TRUE(r != end - 1 && r != end) << r;
    if (i > 1 && r != expected[size_t(i - 2)] + 4) ++moved;
    EXPECT_EQ(Text(r, cOboz), u"АБВГ.000003.%1.txt"_qs.arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(Text(r + 1, cOboz), u"1"_qs);
    EXPECT_EQ(Text(r + 2, cPrim), u"CRC32"_qs);
  }
  // Moved at the ends of the first and the third sheet (rows 22 and 81); at the others the blocks
  // fall where they fit.
  EXPECT_EQ(moved, 2);
  EXPECT_EQ(Text(22, cOboz), QString());
  EXPECT_EQ(Text(23, cOboz), QString());
}

TEST_F(DataCarriers, LeavesTheRegisterAloneWhenNotAskedOrNotInTexts) {
  Write(reg + u"/disc/f.txt"_qs, QByteArray("x"));
  sheet.cells(3, cOboz).setValueLiteral(u"старое"_qs);
  messages->enqueue(platform::ui::kAnswerNo);
  EXPECT_FALSE(ostrim.UpdateVN(sheet));
  EXPECT_EQ(Text(3, cOboz), u"старое"_qs);

  // Outside a folder "Тексты" the register is left alone, and the user is told why.
  messages->clear();
  SaveAs(root, u"ВН.xlsx"_qs);
  EXPECT_FALSE(ostrim.UpdateVN(sheet));
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->shown()[0].text.contains(u"лежит не в папке \"Тексты\" проекта"_qs))
      << messages->shown()[0].text.toStdString();
  EXPECT_EQ(Text(3, cOboz), u"старое"_qs);
}

TEST_F(DataCarriers, MissingFolderAndOnlyOwnDocumentsAreReported) {
  Write(reg + u"/АБВГ.000001.001 Диск/АБВГ.000001.001 Диск.pdf"_qs, QByteArray("x"));
  ostrim.UpdateVN(sheet);
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->shown()[0].text.endsWith(u"файлов для обновления ведомости не обнаружено"_qs));

  messages->clear();
  SaveAs(root + u"/Тексты"_qs, u"Другая.xlsx"_qs);
  ostrim.UpdateVN(sheet);
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->shown()[0].text.startsWith(u"Папка"_qs));
}

// What the rebuild asks of the forming commands, each call with the register's first row as it
// is then.
class RecordingCommands : public documents::FormingCommands {
 public:
  RecordingCommands(const xl::Worksheet& ws, qint32 col) : m_ws(ws), m_col(col) {}
  bool Disband(std::optional<xl::Worksheet>& oWorksheet) override {
    calls << u"Disband "_qs + oWorksheet->name() + u" row 3: "_qs + Row3();
    return disbands;
  }
  bool StartForm(std::optional<xl::Worksheet>& oWorksheet, platform::ui::StatusPanel* sbPanel) override {
    calls << u"StartForm "_qs + oWorksheet->name() + (sbPanel ? u" panel"_qs : QString()) + u" row 3: "_qs +
                 Row3();
    return true;
  }
  QStringList calls;
  bool disbands = true;

 private:
  QString Row3() const { return m_ws.cells(3, m_col).text().value_or(QString()); }
  xl::Worksheet m_ws;
  qint32 m_col;
};

// A formed register is disbanded after the user's yes, rewritten and formed again; without the
// commands, or answered no, it stays as it is.
TEST_F(DataCarriers, FormedRegisterIsDisbandedAndFormedAgainAroundTheUpdate) {
  // Where a formed register has its heading texts.
  sheet.cells().deleteCells();
  sheet.range(u"C1"_qs).setValueLiteral(u"№ строки"_qs);
  sheet.range(u"D1"_qs).setValueLiteral(
      u"Обозначение, имя файла,\nразмер файла (байт), контрольная сумма"_qs);
  sheet.range(u"P1"_qs).setValueLiteral(u"Наименование"_qs);
  sheet.range(u"W1"_qs).setValueLiteral(u"Примечание"_qs);
  sheet.range(u"D3"_qs).setValueLiteral(u"старое"_qs);
  ASSERT_EQ(ostrim.StateOfDocument(sheet), DocumentState::VN_FORM);
  Write(reg + u"/АБВГ.000001.001 Диск/a.txt"_qs, QByteArray("x"));
  const auto recording = std::make_shared<RecordingCommands>(sheet, 4);

  // Without the commands: refused before the question.
  ostrim.UpdateVN(sheet);
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_EQ(messages->shown()[0].text,
            u"Ведомость сформирована.\r\rРасформируйте её и повторите обновление."_qs);

  const auto previous = documents::setFormingCommands(recording);
  messages->clear();
  messages->enqueue(platform::ui::kAnswerNo);
  ostrim.UpdateVN(sheet);
  EXPECT_TRUE(recording->calls.isEmpty());
  EXPECT_EQ(Text(3, 4), u"старое"_qs);

  messages->clear();
  messages->enqueue(platform::ui::kAnswerYes);
  ostrim.UpdateVN(sheet);
  documents::setFormingCommands(previous);
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_EQ(recording->calls, (QStringList{u"Disband "_qs + sheet.name() + u" row 3: старое"_qs,
                                           u"StartForm "_qs + sheet.name() + u" row 3: АБВГ.000001.001"_qs}));

  // Not disbanded: nothing is written into the formed layout.
  sheet.range(u"D3"_qs).setValueLiteral(u"старое"_qs);
  recording->calls.clear();
  recording->disbands = false;
  documents::setFormingCommands(recording);
  messages->clear();
  messages->enqueue(platform::ui::kAnswerYes);
  ostrim.UpdateVN(sheet);
  documents::setFormingCommands(previous);
  EXPECT_EQ(recording->calls, QStringList{u"Disband "_qs + sheet.name() + u" row 3: старое"_qs});
  EXPECT_EQ(Text(3, 4), u"старое"_qs);
}

TEST_F(DataCarriers, ReleaseAndFolderHelpers) {
  Write(reg + u"/old.DWG"_qs, QByteArray("AC1009 AC1032"));
  Write(reg + u"/new.dwg"_qs, QByteArray("AC1032"));
  EXPECT_EQ(ostrim.AutoCADVer(reg + u"/old.DWG"_qs), u""_qs);  // the header's tag decides
  EXPECT_EQ(ostrim.AutoCADVer(reg + u"/new.dwg"_qs), u"2023"_qs);
  EXPECT_EQ(ostrim.LastFolderName(u"/a/b/c.txt"_qs), u"b"_qs);
  EXPECT_EQ(ostrim.LastFolderName(QString()), QString());
  EXPECT_EQ(ostrim.LastFolderPath(u"/a/b/c.txt"_qs), u"/a/b/"_qs);
}

}  // namespace
}  // namespace ostrim_test
