// What every connection adds to SQLite: the case-ignoring collation and LIKE, and ISDATE.

#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteFunctions.h"
#include "testsupport/TestSupport.h"

using namespace platform::db;
using namespace Qt::StringLiterals;

namespace {

TEST(DbSqliteFunctions, CompareIgnoresCaseOfEveryAlphabet) {
  struct Case {
    QString a, b;
    int sign;
  } cases[] = {
      {u"Болт"_s, u"БОЛТ"_s, 0},    {u"ёлка"_s, u"ЁЛКА"_s, 0}, {u"Steel"_s, u"sTEEL"_s, 0},
      {u"Шайба"_s, u"шайбы"_s, -1}, {u"A"_s, u"B"_s, -1},      {u"b"_s, u"A"_s, 1},
      {u""_s, u"a"_s, -1},          {u"е"_s, u"ё"_s, -1},      {u"Сталь 45"_s, u"СТАЛЬ 45 "_s, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.a + u" | "_s + c.b).toStdString());
    const int r = compareNoCase(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
  }
}

// The values in the order ORDER BY gives them under the collation, on a column without a type so
// that every kind of value keeps its own; sorting on keys made once per value gives the same
// order, values alike in the order they were stored.
TEST(DbSqliteFunctions, SortingOnKeysGivesTheOrderOfOrderBy) {
  const QVariant values[] = {
      u"Болт"_s, u"БОЛТ"_s, u"болт"_s, u"Болты"_s, u"бол"_s, u"ёлка"_s, u"Ёлка"_s, u"елка"_s, u"Жук"_s,
      u"Steel"_s, u"sTEEL"_s, u"steel 2"_s, u"Z"_s, u"a"_s, u"_"_s, u"["_s, u"`"_s, u"{"_s, u"Ä"_s, u"ä"_s,
      // Characters whose folding is not their lower case, or is several characters (kept as one).
      u"ß"_s, u"ss"_s, u"st"_s, u"ſ"_s, u"ﬀ"_s, u"ΣΑΣ"_s, u"σας"_s, u"Ӏ"_s, u"ӏ"_s, u"я"_s,
      // A character beyond the basic plane, folded as one, against one inside it.
      u"\U00010400"_s, u"\U00010428"_s, u"\uFFFD"_s, u"\uE000"_s,
      u""_s, u" "_s, u"001"_s, u"01"_s, u"1"_s, u"10"_s, u"2"_s, u"301261"_s, u"71"_s, u"769999"_s,
      QVariant(), QVariant(), qlonglong(7), qlonglong(-3), 2.5, qlonglong(2), 7.0, 1e300,
      QByteArray("\x00\x01", 2), QByteArray("B"), QByteArray("a"),
  };
  QTemporaryDir dir{testsupport::sandboxDir() + u"/fn-XXXXXX"_s};
  Connection conn;
  conn.open(dir.filePath(u"f.sqlite"_s), QString(), {.create = true});
  conn.execute(u"CREATE TABLE T (I INTEGER PRIMARY KEY, V COLLATE UNICODE_NOCASE)"_s);
  for (int i = 0; i < int(std::size(values)); ++i)
    conn.execute(u"INSERT INTO T (I, V) VALUES (:i, :v)"_s, {{u":i"_s, i}, {u":v"_s, values[i]}});
  QList<int> byStatement;
  for (auto rs = conn.openRecordset(u"SELECT I FROM T ORDER BY V"_s); !rs.eof(); rs.moveNext())
    byStatement << rs.field(0).value().toInt();

  std::vector<std::pair<std::u16string, int>> keyed;
  for (auto rs = conn.openRecordset(u"SELECT V, I FROM T ORDER BY I"_s); !rs.eof(); rs.moveNext()) {
    std::u16string key;
    appendOrderKey(key, rs.field(0).value());
    keyed.emplace_back(key, rs.field(1).value().toInt());
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<int> byKeys;
  for (const auto& k : keyed) byKeys << k.second;
  EXPECT_EQ(byKeys, byStatement);

  // Equal under the collation exactly when the folded forms are equal.
  for (const auto& [a, b] : {std::pair{u"Болт"_s, u"бОЛТ"_s}, {u"\U00010400"_s, u"\U00010428"_s}})
    EXPECT_EQ(foldNoCase(a), foldNoCase(b));
  EXPECT_NE(foldNoCase(u"ß"_s), foldNoCase(u"ss"_s));
}

// A database keeping its texts in UTF-8 (as the program's files do) and one keeping them in UTF-16
// compare every pair of texts alike under the collation, and as compareNoCase compares them.
TEST(DbSqliteFunctions, CollationComparesAlikeInEveryEncoding) {
  const QString texts[] = {
      u"АБВГ.436234.001"_s, u"абвг.436234.001"_s, u"АБВГ.436234.002"_s, u"АБВГ.71234.001"_s,
      u"ABCD.436234.001"_s, u"abcd.436234.001"_s, u"Болт"_s, u"БОЛТ"_s, u"Болты"_s, u"ёлка"_s, u"Ёлка"_s,
      u"елка"_s, u"Steel"_s, u"sTEEL"_s, u"Z"_s, u"a"_s, u"_"_s, u"["_s, u"`"_s, u"{"_s, u"Ä"_s, u"ä"_s,
      u"ß"_s, u"ss"_s, u"ſ"_s, u"ﬀ"_s, u"ΣΑΣ"_s, u"σας"_s, u"Ӏ"_s, u"ӏ"_s, u"\U00010400"_s, u"\U00010428"_s,
      u"\U00010400a"_s, u"\uFFFD"_s, u"\uE000"_s, u"\u20AC"_s, u""_s, u" "_s, u"001"_s, u"01"_s, u"1"_s,
      u"10"_s, u"769999"_s,
  };
  const int count = int(std::size(texts));
  QTemporaryDir dir{testsupport::sandboxDir() + u"/fn-XXXXXX"_s};
  QList<QList<int>> signsOf[2];
  const char16_t* encodings[] = {u"UTF-8", u"UTF-16le"};
  for (int e = 0; e < 2; ++e) {
    Connection conn;
    conn.open(dir.filePath(u"f%1.sqlite"_s.arg(e)), QString(), {.create = true});
    conn.execute(u"PRAGMA encoding = '%1'"_s.arg(QString::fromUtf16(encodings[e])));
    conn.execute(u"CREATE TABLE T (I INTEGER PRIMARY KEY, V TEXT COLLATE UNICODE_NOCASE)"_s);
    EXPECT_EQ(conn.scalar(u"PRAGMA encoding"_s).toString(), QString::fromUtf16(encodings[e]));
    for (int i = 0; i < count; ++i)
      conn.execute(u"INSERT INTO T (I, V) VALUES (:i, :v)"_s, {{u":i"_s, i}, {u":v"_s, texts[i]}});
    // Each pair: -1, 1 as the first orders before or after the second, 2 when they are equal.
    QList<QList<int>> signs(count, QList<int>(count));
    for (auto rs = conn.openRecordset(
             u"SELECT A.I, B.I, (A.V > B.V) - (A.V < B.V) + 2 * (A.V = B.V) FROM T A, T B"_s);
         !rs.eof(); rs.moveNext())
      signs[rs.field(0).value().toInt()][rs.field(1).value().toInt()] = rs.field(2).value().toInt();
    signsOf[e] = signs;
  }
  for (int a = 0; a < count; ++a)
    for (int b = 0; b < count; ++b) {
      SCOPED_TRACE((texts[a] + u" | "_s + texts[b]).toStdString());
      const int r = compareNoCase(texts[a], texts[b]);
      const int expected = r == 0 ? 2 : (r > 0) - (r < 0);
      EXPECT_EQ(signsOf[0][a][b], expected);
      EXPECT_EQ(signsOf[1][a][b], expected);
    }
}

// UTF-8 texts compare as compareNoCase compares the texts read from them: every character of the
// basic plane against its case forms and its neighbour, between a common start and a differing
// end; characters past that plane; bytes that are not well formed, wherever they stand.
TEST(DbSqliteFunctions, Utf8TextsCompareAsTheirTexts) {
  const auto sign = [](int r) { return (r > 0) - (r < 0); };
  int compared = 0;
  QStringList differing;
  const auto compare = [&](const QByteArray& a, const QByteArray& b) {
    ++compared;
    const int expected = sign(compareNoCase(QString::fromUtf8(a), QString::fromUtf8(b)));
    if (sign(compareNoCaseUtf8(a.toStdString(), b.toStdString())) != expected && differing.size() < 10)
      differing << QString::fromLatin1(a.toHex(' ') + " | " + b.toHex(' '));
  };
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (QChar::isSurrogate(c)) continue;
    const QByteArray one = u"Ж%1"_s.arg(QChar(c)).toUtf8();
    for (const char32_t other :
         {QChar::toUpper(c), QChar::toLower(c), QChar::toCaseFolded(c), char32_t(c + 1)}) {
      if (other > 0xFFFF || QChar::isSurrogate(other)) continue;
      const QByteArray two = u"ж%1"_s.arg(QChar(other)).toUtf8();
      compare(one + "1", two + "2");
      compare(one, two + "2");
    }
  }
  const QByteArray cases[] = {
      "",
      "abc",
      "ABC",
      "abc\xFF",
      "ab\xFF\x63",  // ab, a byte not well formed, c
      "AB\xFF\x43",
      "\xEF\xBF\xBD",                      // U+FFFD, what a byte not well formed reads as
      "\xC0\x80",                          // an overlong form
      "\xED\xA0\x80",                      // a surrogate
      "\xD0",                              // a cut sequence
      "\xD0\x90",                          // А
      "\xD0\xB0\xD0",                      // а and a cut sequence
      "\xF0\x90\x90\x80",                  // U+10400
      "\xF0\x90\x90\xA8",                  // U+10428, its small letter
      "\xF0\x90\x90\x80\x61",              // and a
      "\xF0\x90\x90\xA8\x42",              // and B
      "\xF4\x90\x80\x80",                  // past U+10FFFF
      "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0",  // Ёлка
      "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0",  // ёлка
  };
  for (const QByteArray& a : cases)
    for (const QByteArray& b : cases) compare(a, b);
  EXPECT_GT(compared, 200000);
  EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

TEST(DbSqliteFunctions, LikeMatchesPercentAndUnderscoreIgnoringCase) {
  struct Case {
    QString text, pattern;
    bool match;
  } cases[] = {
      {u"Болт М6"_s, u"%м6%"_s, true},
      {u"Болт М6"_s, u"болт%"_s, true},
      {u"Болт М6"_s, u"%М8%"_s, false},
      {u"ABC"_s, u"a_c"_s, true},
      {u"AC"_s, u"a_c"_s, false},
      {u"a,b,c"_s, u"%,b,%"_s, true},
      {u""_s, u"%"_s, true},
      {u""_s, u"_"_s, false},
      {u"abc"_s, u"abc"_s, true},
      {u"abcd"_s, u"abc"_s, false},
      {u"aXbXc"_s, u"a%b%c"_s, true},
      {u"mississippi"_s, u"%iss%ppi"_s, true},
      {u"[0-9]"_s, u"[0-9]"_s, true},
      {u"5"_s, u"[0-9]"_s, false},
      {u"ИВАНОВ, ПЕТРОВ"_s, u"%, петров"_s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.text + u" LIKE "_s + c.pattern).toStdString());
    EXPECT_EQ(likeNoCase(c.text, c.pattern), c.match);
  }
  EXPECT_TRUE(likeNoCase(u"50% скидка", u"50!%%", u'!'));
  EXPECT_FALSE(likeNoCase(u"50 скидка", u"50!%%", u'!'));
}

TEST(DbSqliteFunctions, IsDateReadsTheDatesPeopleWrite) {
  struct Case {
    QString text;
    bool date;
  } cases[] = {
      {u"15.01.2024"_s, true},          {u"5.1.24"_s, true},
      {u"15/01/2024"_s, true},          {u"2024-01-15"_s, true},
      {u"29.02.2024"_s, true},          {u"29.02.2023"_s, false},
      {u"31.04.2024"_s, false},         {u"15.13.2024"_s, false},
      {u"15.01.2024 13:45"_s, true},    {u"15.01.2024 25:00"_s, false},
      {u"2024-01-15T08:30:00"_s, true}, {u""_s, false},
      {u"не выпущено"_s, false},        {u"15.01"_s, false},
      {u"15.01-2024"_s, false},         {u" 15.01.2024 "_s, true},
      {u"20240115"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(IsDateText(c.text), c.date);
  }
}

class DbSqliteFunctionsInSql : public ::testing::Test {
 protected:
  void SetUp() override {
    conn.open(dir.filePath(u"f.sqlite"_s), QString(), {.create = true});
    conn.execute(u"CREATE TABLE N (NAIM TEXT COLLATE UNICODE_NOCASE, VYPD TEXT)"_s);
    for (const char16_t* n : {u"Болт", u"БОЛТ", u"болт", u"Винт", u"гайка", u"Шайба", u"Ёрш"})
      conn.execute(u"INSERT INTO N (NAIM) VALUES (:n)"_s, {{u":n"_s, QString::fromUtf16(n)}});
  }
  QStringList column(const QString& sql, const Binds& binds = {}) {
    QStringList out;
    for (auto rs = conn.openRecordset(sql, binds); !rs.eof(); rs.moveNext()) out << rs.field(0).text();
    return out;
  }
  QTemporaryDir dir{testsupport::sandboxDir() + u"/fn-XXXXXX"_s};
  Connection conn;
};

TEST_F(DbSqliteFunctionsInSql, EqualityDistinctAndOrderIgnoreCyrillicCase) {
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM N WHERE NAIM = :n"_s, {{u":n"_s, u"бОлТ"_s}}).toInt(), 3);
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM N WHERE NAIM = :n"_s, {{u":n"_s, u"ёРШ"_s}}).toInt(), 1);
  EXPECT_EQ(column(u"SELECT DISTINCT NAIM FROM N ORDER BY NAIM"_s).size(), 5);
  EXPECT_EQ(column(u"SELECT NAIM FROM N WHERE NAIM > 'в' ORDER BY NAIM"_s),
            (QStringList{u"Винт"_s, u"гайка"_s, u"Шайба"_s, u"Ёрш"_s}));
}

TEST_F(DbSqliteFunctionsInSql, LikeIgnoresCyrillicCase) {
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM N WHERE NAIM LIKE :p"_s, {{u":p"_s, u"%ОЛ%"_s}}).toInt(), 3);
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM N WHERE NAIM NOT LIKE '%олт'"_s).toInt(), 4);
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM N WHERE NAIM LIKE 'ша_ба'"_s).toInt(), 1);
  EXPECT_TRUE(conn.scalar(u"SELECT NULL LIKE 'a'"_s).isNull());
  EXPECT_EQ(conn.scalar(u"SELECT '50%' LIKE '50\\%' ESCAPE '\\'"_s).toInt(), 1);
}

TEST_F(DbSqliteFunctionsInSql, IsDateInStatements) {
  conn.execute(u"UPDATE N SET VYPD = '12.03.2023' WHERE NAIM = 'винт'"_s);
  conn.execute(u"UPDATE N SET VYPD = 'нет' WHERE NAIM = 'гайка'"_s);
  EXPECT_EQ(column(u"SELECT NAIM FROM N WHERE ISDATE(VYPD)"_s), (QStringList{u"Винт"_s}));
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM N WHERE NOT ISDATE(VYPD)"_s).toInt(), 6);
  EXPECT_EQ(conn.scalar(u"SELECT ISDATE(20240115)"_s).toInt(), 0);
}

}  // namespace
