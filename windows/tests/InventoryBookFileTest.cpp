// The inventory book read at each load of the title-block window: the office's code page and
// UTF-8 alike, nothing found and nothing said without the file, and a table that never keeps the
// entries of a book that is gone.

#include "frame/vb/Text.h"
#include "specification/InventoryBook.h"
#include "windows/tests/TitleFixture.h"
#include "windows/title/InventoryBookFile.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleFixture;

const QString kBook =
    u"00123\tзапись 1\tАБВГ.301261.001\tКорпус верхний\r\n"
    u"БН-7\t\tАБВГ.301261.002 СБ\tСборочный чертёж «Блок»\r\n"
    u"строка без табуляций\r\n"
    u"00044\tповтор\tАБВГ.301261.001\tне эта\r\n"_s;

class InventoryBook : public TitleFixture {
 protected:
  void Write(const QByteArray& bytes) {
    const QString path = Commun::InventoryBookPath();
    ASSERT_TRUE(path.startsWith(DriveX()));
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QString Lookup(const QString& key, QString* fourth = nullptr) {
    QString second, last;
    const QString number = Commun::InventoryLookup(key, second, last);
    if (fourth) *fourth = last;
    return number;
  }
};

TEST_F(InventoryBook, TheCodePageAndUtf8GiveTheSameLookups) {
  struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"code page 1251", vb::ToAnsi(kBook)},
      {"UTF-8", kBook.toUtf8()},
      {"UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBF") + kBook.toUtf8()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    Commun::SetInventoryBook(QString());
    Commun::LoadInventoryBook();
    QString fourth;
    EXPECT_EQ(Lookup(u"АБВГ.301261.001"_s, &fourth), u"123"_s);
    EXPECT_EQ(fourth, u"Корпус верхний"_s);
    EXPECT_EQ(Lookup(u"АБВГ.301261.002 СБ"_s, &fourth), u"БН-7"_s);
    EXPECT_EQ(fourth, u"Сборочный чертёж «Блок»"_s);
    EXPECT_EQ(Lookup(u"абвг.301261.001"_s), QString());
  }
}

TEST_F(InventoryBook, EachLoadReadsTheBookAfresh) {
  Write(kBook.toUtf8());
  title->Load();
  EXPECT_EQ(Lookup(u"АБВГ.301261.001"_s), u"123"_s);
  title->Unload();

  // Deleted between two loads: the second load finds nothing, and says nothing.
  QFile::remove(Commun::InventoryBookPath());
  m_messages->clear();
  title->Load();
  EXPECT_EQ(Lookup(u"АБВГ.301261.001"_s), QString());
  EXPECT_TRUE(m_messages->texts().isEmpty());
  title->Unload();

  // An empty book too.
  Write(QByteArray());
  title->Load();
  EXPECT_EQ(Lookup(u"АБВГ.301261.001"_s), QString());
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

}  // namespace
