// Saving the active workbook by change number, over files in a temporary folder.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "documents/tests/OstrimFixture.h"
#include "frame/CatalogueServices.h"
#include "platform/spreadsheet/model/HandleAccess.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "testsupport/SameBytes.h"

namespace ostrim_test {
namespace {

// A parser of «<designation>[(<change>)] <rest>»: the designation ends in a point and three
// digits.
class FileNameParser : public Commun::CatalogueServices {
 public:
  QString ObozFromString(const QString& sStr, Commun::ObozParts& parts, bool) override {
    parts = Commun::ObozParts();
    static const QRegularExpression form(QStringLiteral("^(\\S*\\.\\d{3})(?:\\((\\d+)\\))?\\s*(.*)$"));
    const QRegularExpressionMatch m = form.match(sStr.trimmed());
    if (!m.hasMatch()) return QString();
    parts.sIzme = m.captured(2);
    parts.sIzmRnd = parts.sIzme.isEmpty() ? QString() : u'(' + parts.sIzme + u')';
    parts.sNaimen = m.captured(3);
    return m.captured(1);
  }
  QString DocumFromNaim(QString&, const QString&, QString*) override { return QString(); }
};

class WorkbookSave : public OstrimFixture {
 protected:
  void SetUp() override {
    OstrimFixture::SetUp();
    m_previousParser = Commun::setCatalogueServices(std::make_shared<FileNameParser>());
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    Commun::setCatalogueServices(m_previousParser);
    OstrimFixture::TearDown();
  }

  QString Path(const QString& name) const { return dir.path() + u'/' + name; }
  // The workbook saved as `name` with «старое» in A1, then A1 changed to «новое» (unsaved).
  void SavedThenChanged(const QString& name) {
    sheet.cells(1, 1).setValueLiteral(u"старое"_qs);
    book.saveAs(Path(name));
    original = Bytes(Path(name));
    sheet.cells(1, 1).setValueLiteral(u"новое"_qs);
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A1 of the first sheet of a workbook file, read by another application.
  static QString A1Of(const QString& path) {
    xl::Application other;
    const xl::Value v = other.openWorkbook(path).sheets(1).cells(1, 1).value();
    return v.isText() ? v.text() : QString();
  }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir dir;
  QByteArray original;

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previousParser;
};

TEST_F(WorkbookSave, InPlaceUnderANewNameOrNotAtAll) {
  struct Case {
    const char* what;
    QString file;       // the workbook's file name
    QString docChange;  // the document's change number
    bool autoSave;
    bool saved;
    QString fn;  // the file name given back; the file that holds «новое» afterwards
  } cases[] = {
      {"equal: in place", u"АБВГ.123456.001(2) Проект.xlsx"_qs, u"2"_qs, true, true,
       u"АБВГ.123456.001(2) Проект.xlsx"_qs},
      {"higher: a new file beside the old one", u"АБВГ.123456.001(2) Проект.xlsx"_qs, u"3"_qs, true, true,
       u"АБВГ.123456.001(3) Проект.xlsx"_qs},
      {"higher, the extension kept", u"АБВГ.123456.001(1) Проект.xlsm"_qs, u"12"_qs, true, true,
       u"АБВГ.123456.001(12) Проект.xlsm"_qs},
      {"higher from none, no rest: no blank", u"АБВГ.123456.001.xlsx"_qs, u"1"_qs, true, true,
       u"АБВГ.123456.001(1).xlsx"_qs},
      {"lower: refused", u"АБВГ.123456.001(3) Проект.xlsx"_qs, u"2"_qs, true, false,
       u"АБВГ.123456.001(3) Проект.xlsx"_qs},
      {"no numbers: both 0, in place", u"АБВГ.123456.001 Проект.xlsx"_qs, QString(), true, true,
       u"АБВГ.123456.001 Проект.xlsx"_qs},
      {"no designation in the name: in place", u"Проект(2).xlsx"_qs, u"7"_qs, true, true,
       u"Проект(2).xlsx"_qs},
      {"no automatic save: in place", u"АБВГ.123456.001(2) Проект.xlsx"_qs, u"5"_qs, false, true,
       u"АБВГ.123456.001(2) Проект.xlsx"_qs},
      {"a path as change number counts 0: refused", u"АБВГ.123456.001(2) Проект.xlsx"_qs, u"../../9"_qs, true,
       false, u"АБВГ.123456.001(2) Проект.xlsx"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& f : Files()) QFile::remove(Path(f));
    messages->clear();
    SavedThenChanged(c.file);

    QString fn = u"x"_qs;
    EXPECT_EQ(ostrim.SaveActiveDoc(app, c.docChange, c.autoSave, fn), c.saved);
    EXPECT_EQ(fn, c.fn);
    if (!c.saved) {
      EXPECT_EQ(Files(), QStringList{c.file});
      EXPECT_TRUE(testsupport::SameBytes(Bytes(Path(c.file)), original));
      EXPECT_TRUE(book.saveRefused());
      EXPECT_FALSE(book.saved());
      continue;
    }
    EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_FALSE(book.saveRefused());
    EXPECT_EQ(book.name(), c.fn);
    EXPECT_EQ(A1Of(Path(c.fn)), u"новое"_qs);
    if (c.fn != c.file) {
      // The previous change's file stays as it was, in the same folder.
      EXPECT_EQ(Files().size(), 2);
      EXPECT_TRUE(testsupport::SameBytes(Bytes(Path(c.file)), original));
      EXPECT_EQ(book.path(), dir.path());
    } else {
      EXPECT_EQ(Files(), QStringList{c.file});
    }
  }
}

TEST_F(WorkbookSave, LowerChangeNumberMessage) {
  SavedThenChanged(u"АБВГ.123456.001(3) Проект.xlsx"_qs);
  QString fn;
  EXPECT_FALSE(ostrim.SaveActiveDoc(app, u"2"_qs, true, fn));
  EXPECT_EQ(messages->texts(), QStringList{u"Номер изменения в документе меньше\r"
                                           u"номера изменения в имени файла: 2 < 3\r\r"
                                           u"Документ не будет автосохранен"_qs});
  messages->clear();
  EXPECT_FALSE(ostrim.SaveActiveDoc(app, QString(), true, fn));
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_TRUE(messages->texts()[0].contains(u": 0 < 3\r"_qs));
}

TEST_F(WorkbookSave, AnExistingTargetIsReplacedOnlyWhenTheUserSaysSo) {
  const QString target = Path(u"АБВГ.123456.001(3) Проект.xlsx"_qs);
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
  }
  SavedThenChanged(u"АБВГ.123456.001(2) Проект.xlsx"_qs);
  QString fn;
  messages->enqueue(platform::ui::kAnswerNo);
  EXPECT_FALSE(ostrim.SaveActiveDoc(app, u"3"_qs, true, fn));
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_EQ(messages->shown()[0].buttons, platform::ui::kYesNo);
  EXPECT_TRUE(messages->shown()[0].text.contains(target));
  EXPECT_EQ(Bytes(target), QByteArray("earlier"));
  EXPECT_TRUE(testsupport::SameBytes(Bytes(Path(u"АБВГ.123456.001(2) Проект.xlsx"_qs)), original));
  EXPECT_TRUE(book.saveRefused());

  messages->clear();
  messages->enqueue(platform::ui::kAnswerYes);
  EXPECT_TRUE(ostrim.SaveActiveDoc(app, u"3"_qs, true, fn));
  EXPECT_EQ(fn, u"АБВГ.123456.001(3) Проект.xlsx"_qs);
  EXPECT_EQ(A1Of(target), u"новое"_qs);
  EXPECT_FALSE(book.saveRefused());
}

TEST_F(WorkbookSave, ANeverSavedWorkbookFailsTowardsTheCaller) {
  QString fn;
  EXPECT_THROW(ostrim.SaveActiveDoc(app, u"1"_qs, false, fn), platform::Error);
  EXPECT_EQ(fn, book.name());
  // Named like a project file but never saved: no folder to save beside, nothing in the current one.
  xl::detail::lockBook(book.bookRef())->name = u"АБВГ.123456.001(1) Проект.xlsx"_qs;
  EXPECT_THROW(ostrim.SaveActiveDoc(app, u"1"_qs, true, fn), platform::Error);
  EXPECT_TRUE(QDir::current().entryList({u"АБВГ*"_qs}).isEmpty());
}

}  // namespace
}  // namespace ostrim_test
