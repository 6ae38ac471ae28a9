// The designation registry: the cache read at start-up, the check of typed designations against
// it, and the documents of a specification written into DOCUS and REGISTRY.

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <utility>

#include "database/CatalogueColumns.h"
#include "database/tests/DbTestSupport.h"
#include "frame/vb/Like.h"
#include "platform/db/FailureTexts.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

struct RegisterEntry {
  QString firm, code, numb, ispo, naim;
  QString desi = QString();
  QString inde = u"П1"_s;
};

// The register of the tests: assemblies, complexes and kits of 301261 and 305111, parts of 71 to
// 76 at both ends of the range, assemblies beside it, and an entry without organisation code.
const RegisterEntry kRegister[] = {
    {u"АБВГ"_s, u"301261"_s, u"001"_s, u""_s, u"Корпус"_s, u"Иванов"_s},
    {u"АБВГ"_s, u"301261"_s, u"002"_s, u""_s, u"Плата"_s},
    {u"АБВГ"_s, u"301261"_s, u"003"_s, u"01"_s, u"Блок"_s, u"Петров"_s, u"П2"_s},
    {u""_s, u"301261"_s, u"004"_s, u""_s, u"Ось"_s},
    {u"АБВГ"_s, u"301261"_s, u"005"_s, u""_s, u"Блок питания"_s},
    {u"АБВГ"_s, u"305111"_s, u"001"_s, u""_s, u"Комплекс испытательный"_s},
    {u"АБВГ"_s, u"305111"_s, u"002"_s, u""_s, u"Шкаф комплексный"_s},
    {u"АБВГ"_s, u"305111"_s, u"003"_s, u""_s, u"Комплект монтажных частей"_s},
    {u"АБВГ"_s, u"700000"_s, u"001"_s, u""_s, u"Стойка"_s},
    {u"АБВГ"_s, u"710000"_s, u"001"_s, u""_s, u"Вал"_s},
    {u"АБВГ"_s, u"769999"_s, u"001"_s, u""_s, u"Втулка"_s},
    {u"АБВГ"_s, u"770000"_s, u"001"_s, u""_s, u"Шкаф"_s},
};

class RegistryTest : public dbtest::DesiDocDBTest {
 protected:
  void addEntry(const RegisterEntry& e) {
    exec(
        u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, ISPO, NAIM, DESI, INDE) VALUES (:f, :c, :n, :i, :naim, :d, :p)"_s,
        {{u":f"_s, e.firm},
         {u":c"_s, e.code},
         {u":n"_s, e.numb},
         {u":i"_s, e.ispo},
         {u":naim"_s, e.naim},
         {u":d"_s, e.desi},
         {u":p"_s, e.inde}});
  }
  void addRegister() {
    for (const RegisterEntry& e : kRegister) addEntry(e);
    // The parser knows the code СБ from the document types read at start-up.
    exec(u"INSERT INTO TDOCS (TDOC, CDOC, WDOC) VALUES ('Сборочный чертеж', 'СБ', '1,0')"_s);
  }
  QStringList cachedDesignations() {
    QStringList list;
    const CacheTable& t = db.RegistryCache();
    for (int r = 0; r < t.rows(); ++r) list << t(registry::kDesignation, r);
    return list;
  }
};

TEST_F(RegistryTest, StartUpCachesEveryEntryWithFirmCodeAndNumber) {
  addRegister();
  startUpWithCatalogues();
  const CacheTable& t = db.RegistryCache();
  ASSERT_EQ(t.rows(), 11);
  EXPECT_EQ(
      cachedDesignations(),
      (QStringList{u"АБВГ.301261.001"_s, u"АБВГ.301261.002"_s, u"АБВГ.301261.003-01"_s, u"АБВГ.301261.005"_s,
                   u"АБВГ.305111.001"_s, u"АБВГ.305111.002"_s, u"АБВГ.305111.003"_s, u"АБВГ.700000.001"_s,
                   u"АБВГ.710000.001"_s, u"АБВГ.769999.001"_s, u"АБВГ.770000.001"_s}));
  const int r = 2;  // АБВГ.301261.003-01
  EXPECT_EQ(t(registry::kProject, r), u"П2"_s);
  EXPECT_EQ(t(registry::kName, r), u"Блок"_s);
  EXPECT_EQ(t(registry::kDeveloper, r), u"Петров"_s);
  EXPECT_EQ(t(registry::kFirm, r), u"АБВГ"_s);
  EXPECT_EQ(t(registry::kCode, r), u"301261"_s);
  EXPECT_EQ(t(registry::kNumber, r), u"003"_s);
  EXPECT_EQ(t(registry::kId, r), u"3"_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

// The cache keeps the register in the order "ORDER BY FIRM, CODE, NUMB" gives under the columns'
// collation: letter case ignored in Cyrillic as in Latin, digits compared as texts, entries alike
// in the order they are stored, a blob after every text; entries without firm, code or number
// are left out.
TEST_F(RegistryTest, TheCacheIsInTheOrderTheRegistersCollationGives) {
  const QVariant null;
  const struct {
    QVariant firm, code, numb;
    QString ispo;
  } rows[] = {
      {u"АБВГ"_s, u"301261"_s, u"002"_s, u""_s},     {u"абвг"_s, u"301261"_s, u"001"_s, u""_s},
      {u"Абвг"_s, u"301261"_s, u"001"_s, u"01"_s},   {u"АБВГ"_s, u"301261"_s, u"001"_s, u"02"_s},
      {u"ABCD"_s, u"301261"_s, u"001"_s, u""_s},     {u"abcd"_s, u"30126"_s, u"001"_s, u""_s},
      {u"AbCd"_s, u"3012610"_s, u"001"_s, u""_s},    {u"A_CD"_s, u"301261"_s, u"001"_s, u""_s},
      {u"A[CD"_s, u"301261"_s, u"001"_s, u""_s},     {u"АБВГ"_s, u"71"_s, u"001"_s, u""_s},
      {u"АБВГ"_s, u"7"_s, u"001"_s, u""_s},          {u"АБВГ"_s, u"710000"_s, u"1"_s, u""_s},
      {u"АБВГ"_s, u"710000"_s, u"010"_s, u""_s},     {u"абвг"_s, u"710000"_s, u"01"_s, u""_s},
      {u"ЁЛКА"_s, u"100000"_s, u"001"_s, u""_s},     {u"ЕЛКА"_s, u"100000"_s, u"001"_s, u""_s},
      {u"ёлка"_s, u"100000"_s, u"001"_s, u"01"_s},   {u"ЖЖЖЖ"_s, u"100000"_s, u"001"_s, u""_s},
      {u"RU.АБВГ"_s, u"00"_s, u"001"_s, u"01"_s},    {u"АБВГ"_s, qlonglong(301261), u"003"_s, u""_s},
      {QByteArray("АБВГ"), u"301261"_s, u"001"_s, u""_s},
      {u""_s, u"301261"_s, u"004"_s, u""_s},         {null, u"301261"_s, u"005"_s, u""_s},
      {u"АБВГ"_s, null, u"006"_s, u""_s},            {u"АБВГ"_s, u"301261"_s, null, u""_s},
      {u"АБВГ"_s, u""_s, u"007"_s, u""_s},
  };
  for (const auto& e : rows)
    exec(u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, ISPO, NAIM) VALUES (:f, :c, :n, :i, 'Изделие')"_s,
         {{u":f"_s, e.firm}, {u":c"_s, e.code}, {u":n"_s, e.numb}, {u":i"_s, e.ispo}});
  startUpWithCatalogues();

  // The entries the statement orders, those with the three parts, by their record numbers.
  const auto ids = [&](const QString& order) {
    QStringList out;
    platform::db::Connection c;
    c.open(file);
    for (auto rs = c.openRecordset(u"SELECT REG_ID, FIRM, CODE, NUMB FROM REGISTRY "_s + order); !rs.eof();
         rs.moveNext())
      if (!rs.field(1).text().isEmpty() && !rs.field(2).text().isEmpty() && !rs.field(3).text().isEmpty())
        out << rs.field(0).text();
    return out;
  };
  const QStringList ordered = ids(u"ORDER BY FIRM, CODE, NUMB"_s);
  ASSERT_EQ(ordered.size(), 21);
  ASSERT_NE(ordered, ids(u"ORDER BY REG_ID"_s)) << "the rows are stored out of order";
  const CacheTable& t = db.RegistryCache();
  QStringList cached;
  for (int r = 0; r < t.rows(); ++r) cached << t(registry::kId, r);
  EXPECT_EQ(cached, ordered);
  EXPECT_EQ(t(registry::kDesignation, 0), u"A[CD.301261.001"_s);
  EXPECT_EQ(t(registry::kDesignation, t.rows() - 1), u"АБВГ.301261.001"_s) << "the blob last";
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(RegistryTest, ARussianFirmHasNoPointBeforeTheNumber) {
  addEntry({u"RU.АБВГ"_s, u"00"_s, u"001"_s, u"01"_s, u"Изделие"_s});
  startUpWithCatalogues();
  EXPECT_EQ(cachedDesignations(), QStringList{u"RU.АБВГ.00001-01"_s});
}

TEST_F(RegistryTest, WithoutEntriesOrTableTheCacheIsOneEmptyRow) {
  startUpWithCatalogues();
  EXPECT_EQ(db.RegistryCache(), CacheTable(registry::kColumns, 1));
  exec(u"DROP TABLE REGISTRY"_s);
  startUpWithCatalogues();
  EXPECT_EQ(db.RegistryCache(), CacheTable(registry::kColumns, 1));
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(RegistryTest, ObozIsRegisteredTellsStateRegisterNameAndProject) {
  addRegister();
  startUpWithCatalogues();
  struct Case {
    QString oboz, naim;
    int state;
    QString registerName, project;
    bool base = true;
  } cases[] = {
      {u"АБВГ.301261.001"_s, u"Корпус"_s, 2, u""_s, u"П1"_s},
      {u"АБВГ.301261.001"_s, u"корпус"_s, 2, u"Корпус"_s, u"П1"_s},  // names compared with their case
      {u"АБВГ.301261.001-01СБ"_s, u"Кожух"_s, 2, u""_s, u"П1"_s},    // a document: no register name
      {u"АБВГ.301261.002"_s, u"Плата основная (Все исполнения)"_s, 1, u""_s, u"П1"_s},
      {u"АБВГ.301261.003"_s, u"Блок"_s, 0, u""_s, u""_s},  // only its execution -01 is registered
      {u"АБВГ.301261.003-01"_s, u"Блок"_s, 0, u""_s, u""_s},
      {u"АБВГ.301261.003-01"_s, u"Блок"_s, 2, u""_s, u"П2"_s, false},  // the execution itself
      {u"АБВГ.301261.009"_s, u"Крышка"_s, 0, u""_s, u""_s},
      {u"АБВГ.12345.001"_s, u"Корпус"_s, 3, u"как было"_s, u"как было"_s},
      {u"ABCD.301261.001"_s, u"Корпус"_s, 3, u"как было"_s, u"как было"_s},
      {u"RU.АБВГ.00001-01"_s, u"Корпус"_s, 3, u"как было"_s, u"как было"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.oboz + u' ' + c.naim).toStdString());
    QString registerName = u"как было"_s, project = u"как было"_s;
    EXPECT_EQ(db.ObozIsRegistered(c.oboz, c.naim, registerName, project, c.base), c.state);
    EXPECT_EQ(registerName, c.registerName);
    EXPECT_EQ(project, c.project);
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST(RegistryWithoutDatabase, EveryDesignationOfTheFormIsMissing) {
  clsDesiDocDB none;
  QString registerName, project;
  EXPECT_EQ(none.ObozIsRegistered(u"АБВГ.301261.001"_s, u"Корпус"_s, registerName, project), 0);
  EXPECT_EQ(none.ObozIsRegistered(u"ABCD.301261.001"_s, u"Корпус"_s, registerName, project), 3);
}

class DocsToDBTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    addEntry({u"АБВГ"_s, u"301261"_s, u"001"_s, u""_s, u"Корпус"_s});
    addEntry({u"АБВГ"_s, u"305111"_s, u"001"_s, u"01"_s, u"Комплекс"_s});
    addEntry({u"АБВГ"_s, u"305111"_s, u"001"_s, u"02"_s, u"Комплекс"_s});
    const QString docs[][2] = {
        {u"АБВГ.301261.001"_s, u"Корпус верхний"_s},
        {u"АБВГ.305111.001"_s, u"Комплекс"_s},
        {u"АБВГ.301261.010"_s, u"Плата 'Б'"_s},
        {u"АБВГ.741234.005-01"_s, u"Вал"_s},
        {u"КН.123456.001"_s, u"Узел"_s},
    };
    specification = CacheTable(2, 5);
    for (int r = 0; r < 5; ++r) {
      specification(0, r) = docs[r][0];
      specification(1, r) = docs[r][1];
    }
  }
  QStringList registerRows() {
    return column(
        u"SELECT FIRM || ' ' || CODE || ' ' || NUMB || ' ' || IFNULL(ISPO, '') || ' ' || NAIM "
        u"FROM REGISTRY ORDER BY REG_ID"_s);
  }

  // Texts alike; a failure shows both as they read.
  static testing::AssertionResult sameText(const QString& actual, const QString& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "\n  found:    " << actual.toStdString() << "\n  expected: " << expected.toStdString();
  }
  // The designations of DOCUS and the register's numbers, in the order they were added.
  QString documents() { return column(u"SELECT OBOZ FROM DOCUS ORDER BY DOCU_ID"_s).join(u" | "_s); }
  QString registerNumbers() {
    return column(u"SELECT FIRM || ' ' || CODE || ' ' || NUMB FROM REGISTRY ORDER BY REG_ID"_s)
        .join(u" | "_s);
  }

  CacheTable specification;
  // DOCUS and the register once the specification's first two documents are written (both in the
  // register already).
  const QString firstTwoDocuments = u"АБВГ.301261.001 | АБВГ.305111.001"_s;
  const QString firstTwoNumbers = u"АБВГ 301261 001 | АБВГ 305111 001 | АБВГ 305111 001"_s;
  // DOCUS and the register once the specification is written whole: the fixture's entries and the
  // new numbers.
  const QString allDocuments =
      u"АБВГ.301261.001 | АБВГ.305111.001 | АБВГ.301261.010 | АБВГ.741234.005-01 | КН.123456.001"_s;
  const QString allNumbers =
      u"АБВГ 301261 001 | АБВГ 305111 001 | АБВГ 305111 001 | АБВГ 301261 010 | АБВГ 741234 005"_s;
};

TEST_F(DocsToDBTest, WritesEveryDocumentOnceAndEntersNewRegisterNumbers) {
  EXPECT_EQ(db.DocsToDB(specification, u"ПК-7"_s, u"ivanov"_s), 0) << "every document was new";
  EXPECT_EQ(
      column(u"SELECT OBOZ || ' ' || NAIM || ' ' || CMPU || ' ' || USR FROM DOCUS ORDER BY DOCU_ID"_s),
      (QStringList{u"АБВГ.301261.001 Корпус верхний ПК-7 ivanov"_s, u"АБВГ.305111.001 Комплекс ПК-7 ivanov"_s,
                   u"АБВГ.301261.010 Плата 'Б' ПК-7 ivanov"_s, u"АБВГ.741234.005-01 Вал ПК-7 ivanov"_s,
                   u"КН.123456.001 Узел ПК-7 ivanov"_s}));
  EXPECT_EQ(scalar(u"SELECT COUNT(DISTINCT DOCU_ID) FROM DOCUS"_s).toInt(), 5);
  for (const QString& now : column(u"SELECT NOW FROM DOCUS"_s)) {
    EXPECT_EQ(now.size(), 14) << now.toStdString();
    EXPECT_TRUE(vb::Like(now, u"20############"_s)) << now.toStdString();
  }
  EXPECT_EQ(registerRows(), (QStringList{u"АБВГ 301261 001  Корпус"_s, u"АБВГ 305111 001 01 Комплекс"_s,
                                         u"АБВГ 305111 001 02 Комплекс"_s, u"АБВГ 301261 010  Плата 'Б'"_s,
                                         u"АБВГ 741234 005  Вал"_s}));

  const QStringList before = registerRows();
  EXPECT_EQ(db.DocsToDB(specification, u"ПК-7"_s, u"ivanov"_s), 5) << "every name updated in its one row";
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM DOCUS"_s).toInt(), 5);
  EXPECT_EQ(registerRows(), before);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(DocsToDBTest, ADesignationHeldTwiceGetsNoThirdRowAndIsNotCounted) {
  exec(u"INSERT INTO DOCUS (OBOZ, NAIM) VALUES ('АБВГ.301261.001', 'а'), ('абвг.301261.001', 'б')"_s);
  EXPECT_EQ(db.DocsToDB(specification, u"ПК-7"_s, u"ivanov"_s), 0);
  EXPECT_EQ(column(u"SELECT NAIM FROM DOCUS WHERE OBOZ = 'АБВГ.301261.001'"_s),
            (QStringList{u"Корпус верхний"_s, u"Корпус верхний"_s}));
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM DOCUS"_s).toInt(), 6);
}

TEST_F(DocsToDBTest, AnEmptyDesignationWritesNothing) {
  specification(0, 0) = QString();
  EXPECT_EQ(db.DocsToDB(specification, u"ПК-7"_s, u"ivanov"_s), 0);
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM DOCUS"_s).toInt(), 0);
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM REGISTRY"_s).toInt(), 3);

  // Further down, a row without designation leaves the documents stored without one alone.
  exec(u"INSERT INTO DOCUS (OBOZ, NAIM, PROJ, FILEAI) VALUES ('', 'Деталь из САПР', 'П1', 'a.ipt')"_s);
  CacheTable rows(2, 2);
  rows(0, 0) = u"АБВГ.301261.001"_s;
  rows(1, 0) = u"Корпус"_s;
  rows(1, 1) = u"Без обозначения"_s;
  db.DocsToDB(rows, u"ПК-7"_s, u"ivanov"_s);
  EXPECT_EQ(column(u"SELECT NAIM FROM DOCUS WHERE OBOZ = ''"_s), QStringList{u"Деталь из САПР"_s});
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM DOCUS"_s).toInt(), 2);
}

// A commit hook that refuses the commit holding a document a trigger marks through
// refuse_commit() (SQLite then undoes it), whatever other documents the commit holds; installed
// on every connection opened after it.
bool g_refuseCommit = false;
void markForRefusal(sqlite3_context* context, int, sqlite3_value**) {
  g_refuseCommit = true;
  sqlite3_result_null(context);
}
int refuseMarkedCommit(void*) { return std::exchange(g_refuseCommit, false) ? 1 : 0; }
void forgetMark(void*) { g_refuseCommit = false; }
int installCommitHook(sqlite3* handle, char**, const sqlite3_api_routines*) {
  sqlite3_create_function(handle, "refuse_commit", 0, SQLITE_UTF8, nullptr, markForRefusal, nullptr, nullptr);
  sqlite3_commit_hook(handle, refuseMarkedCommit, nullptr);
  sqlite3_rollback_hook(handle, forgetMark, nullptr);
  return SQLITE_OK;
}

// Failures of every kind at the third of the five documents, each in a child process that takes
// the fault with it: the two documents before it stay written, it and the ones after it are not
// written, the message names it and the cause, and the next write adds the rest once.
TEST_F(DocsToDBTest, AFailureAtADocumentKeepsEveryDocumentBeforeItAndNamesIt) {
  const QString third = specification(0, 2);
  const QString trigger =
      u"CREATE TRIGGER refuse BEFORE INSERT ON DOCUS WHEN NEW.OBOZ = '%1' BEGIN SELECT RAISE(%2); END"_s;
  // A name past the file-size limit: the file grows by its pages, the first two documents fit in
  // the pages there are.
  const QString longName = u"Плата "_s.repeated(300000);
  const qint64 limit = QFileInfo(file).size() + 256 * 1024;
  const struct Case {
    const char* what;
    QString trigger;              // created before the write, dropped after it
    std::function<void()> fault;  // run in the child before the write
    QString name;                 // the third document's name
    QString cause;                // in the message
  } cases[] = {
      {"RAISE(ABORT) in a trigger", trigger.arg(third, u"ABORT, 'запись запрещена'"_s), [] {}, u"Плата"_s,
       platform::db::failureText(SQLITE_CONSTRAINT, u"запись запрещена"_s)},
      {"RAISE(ROLLBACK) in a trigger", trigger.arg(third, u"ROLLBACK, 'запись отменена'"_s), [] {},
       u"Плата"_s, platform::db::failureText(SQLITE_CONSTRAINT, u"запись отменена"_s)},
      {"a file-size limit", QString(),
       [limit] {
         std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
         const rlimit size{rlim_t(limit), rlim_t(limit)};
         setrlimit(RLIMIT_FSIZE, &size);
       },
       longName, platform::db::failureText(SQLITE_IOERR)},
      {"a refused COMMIT of the third document",
       u"CREATE TRIGGER refuse AFTER INSERT ON DOCUS WHEN NEW.OBOZ = '%1' BEGIN SELECT refuse_commit(); END"_s
           .arg(third),
       [] { sqlite3_auto_extension(reinterpret_cast<void (*)()>(installCommitHook)); }, u"Плата"_s,
       platform::db::failureText(SQLITE_CONSTRAINT)},
  };
  const QString said = root.filePath(u"said.txt"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec(u"DELETE FROM DOCUS"_s);
    exec(u"DELETE FROM REGISTRY WHERE REG_ID > 3"_s);
    if (!c.trigger.isEmpty()) exec(c.trigger);
    CacheTable docs = specification;
    docs(1, 2) = c.name;
    QFile::remove(said);
    const int child = testsupport::forkChild();
    if (child == 0) {
      c.fault();
      messages.clear();
      db.DocsToDB(docs, u"ПК-7"_s, u"ivanov"_s);
      QFile out(said);
      if (out.open(QIODevice::WriteOnly)) out.write(messages.texts().join(u'\n').toUtf8());
      out.close();
      _exit(0);
    }
    ASSERT_GT(child, 0);
    const int status = testsupport::waitForChild(child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    QFile in(said);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString message = QString::fromUtf8(in.readAll());
    EXPECT_TRUE(message.startsWith(
        u"DocsToDB: документ «%1» и следующие за ним не записаны в базу данных: "_s.arg(third)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(c.cause)) << message.toStdString();
    EXPECT_TRUE(sameText(documents(), firstTwoDocuments));
    EXPECT_TRUE(sameText(registerNumbers(), firstTwoNumbers));

    if (!c.trigger.isEmpty()) exec(u"DROP TRIGGER refuse"_s);
    messages.clear();
    EXPECT_EQ(db.DocsToDB(docs, u"ПК-7"_s, u"ivanov"_s), 2) << "the first two updated";
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(sameText(documents(), allDocuments));
    EXPECT_TRUE(sameText(registerNumbers(), allNumbers));
  }
}

TEST_F(DocsToDBTest, AFailureKeepsTheDocumentsWrittenBefore) {
  // A name that cannot be stored: the third document fails, the first two stay, the rest is not
  // written.
  exec(
      u"CREATE TRIGGER refuse BEFORE INSERT ON DOCUS WHEN NEW.OBOZ = 'АБВГ.301261.010' "
      u"BEGIN SELECT RAISE(ABORT, 'запись запрещена'); END"_s);
  EXPECT_EQ(db.DocsToDB(specification, u"ПК-7"_s, u"ivanov"_s), 0);
  EXPECT_EQ(column(u"SELECT OBOZ FROM DOCUS ORDER BY DOCU_ID"_s),
            (QStringList{u"АБВГ.301261.001"_s, u"АБВГ.305111.001"_s}));
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM REGISTRY WHERE CODE = '301261' AND NUMB = '010'"_s).toInt(), 0);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"DocsToDB: "_s)) << messages.texts().at(0).toStdString();
}

// The documents of a list written one statement per document, each statement searching the whole
// table: the meaning DocsToDB keeps while it reads the tables once for the whole list.
qint64 writeOneByOne(platform::db::Connection& c, const CacheTable& docs) {
  platform::db::Transaction tx(c);
  qint64 count = 0;
  for (int r = 0; r < docs.rows(); ++r) {
    const QString d = docs(0, r), n = docs(1, r);
    if (d.isEmpty()) continue;
    const qint64 updated =
        c.execute(u"UPDATE DOCUS SET NAIM = :n WHERE OBOZ = :d"_s, {{u":n"_s, n}, {u":d"_s, d}});
    if (updated == 0)
      c.execute(u"INSERT INTO DOCUS (OBOZ, NAIM, CMPU, USR) VALUES (:d, :n, 'ПК-7', 'ivanov')"_s,
                {{u":d"_s, d}, {u":n"_s, n}});
    const platform::db::Binds number{
        {u":f"_s, d.mid(0, 4)}, {u":c"_s, d.mid(5, 6)}, {u":u"_s, d.mid(12, 3)}, {u":n"_s, n}};
    if (vb::Like(d, u"[А-Я][А-Я][А-Я][А-Я].######.###*"_s) &&
        c.scalar(u"SELECT COUNT(*) FROM REGISTRY WHERE FIRM = :f AND CODE = :c AND NUMB = :u"_s,
                 number.mid(0, 3))
                .toLongLong() == 0)
      c.execute(
          u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, CMPU, USR) VALUES (:f, :c, :u, :n, 'ПК-7', 'ivanov')"_s,
          number);
    if (updated == 1) ++count;
  }
  tx.commit();
  return count;
}

TEST_F(DocsToDBTest, FindsWhatAStatementPerDocumentWouldFind) {
  struct Stored {
    QVariant firm, code, numb;
    QString ispo = QString();
  };
  const QVariant null;
  // 320 documents, more than one read of the tables asks for; the 311th is the 2nd in small letters.
  QStringList many;
  for (int i = 0; i < 320; ++i) many << u"АБВГ.%1.001"_s.arg(400000 + i);
  many[310] = u"абвг.400001.001"_s;
  const struct Case {
    const char* what;
    QVariantList docus;  // the designations DOCUS holds
    QList<Stored> registry;
    QStringList list;  // the designations written, in this order
    qint64 count;
  } cases[] = {
      {"letter case, Cyrillic and Latin",
       {u"абвг.301261.001"_s, u"Abcd-1"_s, u"ёлка.100000.001"_s},
       {{u"абвг"_s, u"301261"_s, u"001"_s}, {u"ЕЛКА"_s, u"100000"_s, u"001"_s}},
       {u"АБВГ.301261.001"_s, u"ABCD-1"_s, u"ЁЛКА.100000.001"_s},
       3},
      {"one designation in two stored rows",
       {u"АБВГ.301261.001"_s, u"абвг.301261.001"_s},
       {},
       {u"АБВГ.301261.001"_s},
       0},
      {"one new designation twice in the list", {}, {}, {u"АБВГ.301261.005"_s, u"абвг.301261.005"_s}, 1},
      {"executions of one number",
       {},
       {{u"АБВГ"_s, u"301261"_s, u"020"_s, u"01"_s}},
       {u"АБВГ.301261.020-02"_s, u"АБВГ.301261.021-01"_s, u"АБВГ.301261.021-02"_s},
       0},
      {"the parts of two entries crossed",
       {},
       {{u"АБВГ"_s, u"301261"_s, u"002"_s}, {u"АБВГ"_s, u"305111"_s, u"001"_s}},
       {u"АБВГ.301261.001"_s, u"АБВГ.305111.002"_s},
       0},
      {"values that are no texts",
       {QByteArray("АБВГ.301261.001"), null},
       {{QByteArray("АБВГ"), u"301261"_s, u"001"_s}, {null, u"301261"_s, u"001"_s}},
       {u"АБВГ.301261.001"_s},
       0},
      {"a list longer than one read", {u"Абвг.400001.001"_s, u"АБВГ.400319.001"_s}, {}, many, 3},
  };
  const QString reference = root.filePath(u"reference.sqlite"_s);
  // Both tables, a line per row, as a text that a failure prints readably.
  const auto tables = [](const QString& path) {
    platform::db::Connection c;
    c.open(path);
    QStringList rows;
    for (const QString& sql :
         {u"SELECT quote(OBOZ) || ' ' || quote(NAIM) || ' ' || quote(CMPU) || ' ' || quote(USR) FROM DOCUS "
          u"ORDER BY DOCU_ID"_s,
          u"SELECT quote(FIRM) || ' ' || quote(CODE) || ' ' || quote(NUMB) || ' ' || quote(ISPO) || ' ' || "
          u"quote(NAIM) || ' ' || quote(CMPU) || ' ' || quote(USR) FROM REGISTRY ORDER BY REG_ID"_s})
      for (auto rs = c.openRecordset(sql); !rs.eof(); rs.moveNext()) rows << rs.field(0).text();
    return rows.join(u'\n').toStdString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec(u"DELETE FROM DOCUS"_s);
    exec(u"DELETE FROM REGISTRY"_s);
    for (const QVariant& d : c.docus)
      exec(u"INSERT INTO DOCUS (OBOZ, NAIM) VALUES (:d, 'было')"_s, {{u":d"_s, d}});
    for (const Stored& e : c.registry)
      exec(u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, ISPO, NAIM) VALUES (:f, :c, :n, :i, 'было')"_s,
           {{u":f"_s, e.firm}, {u":c"_s, e.code}, {u":n"_s, e.numb}, {u":i"_s, e.ispo}});
    CacheTable docs(2, int(c.list.size()));
    for (int r = 0; r < docs.rows(); ++r) {
      docs(0, r) = c.list.at(r);
      docs(1, r) = u"Имя %1"_s.arg(r + 1);
    }
    QFile::remove(reference);
    ASSERT_TRUE(QFile::copy(file, reference));

    EXPECT_EQ(db.DocsToDB(docs, u"ПК-7"_s, u"ivanov"_s), c.count);
    platform::db::Connection one;
    one.open(reference);
    EXPECT_EQ(writeOneByOne(one, docs), c.count);
    one.close();
    EXPECT_EQ(tables(file), tables(reference));
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

// Another user's write between two groups of the list, made as the list's second group begins
// its transaction (before it takes the write lock), the `g_groupBegin`-th BEGIN IMMEDIATE of the
// connection (in a command, the first is its opening's wait for the lock): set for the connections
// opened while installed.
std::function<void()> g_betweenGroups;
int g_begins = 0;
int g_groupBegin = 2;
int beforeSecondGroup(unsigned, void*, void* statement, void*) {
  if (qstrcmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), "BEGIN IMMEDIATE") == 0 &&
      ++g_begins == g_groupBegin && g_betweenGroups)
    std::exchange(g_betweenGroups, nullptr)();
  return 0;
}
int installBetweenGroups(sqlite3* handle, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, beforeSecondGroup, nullptr);
  return SQLITE_OK;
}

TEST_F(DocsToDBTest, ADocumentAnotherUserAddedAfterTheReadIsNotAddedAgain) {
  // Groups of two: the other user adds the third document before the group that writes it.
  db.SetDocumentGroups({2, 1 << 30});
  const QString third = specification(0, 2);
  g_betweenGroups = [&] {
    exec(u"INSERT INTO DOCUS (OBOZ, NAIM) VALUES (:d, 'чужое')"_s, {{u":d"_s, third}});
    exec(u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '301261', '010', 'чужое')"_s);
  };
  g_begins = 0;
  const auto install = reinterpret_cast<void (*)()>(installBetweenGroups);
  sqlite3_auto_extension(install);
  const qint64 count = db.DocsToDB(specification, u"ПК-7"_s, u"ivanov"_s);
  sqlite3_cancel_auto_extension(install);
  ASSERT_FALSE(g_betweenGroups) << "the other user wrote";
  EXPECT_EQ(count, 1) << "the third document's name updated in its one row";
  EXPECT_TRUE(sameText(column(u"SELECT NAIM FROM DOCUS WHERE OBOZ = :d"_s, {{u":d"_s, third}}).join(u" | "_s),
                       u"Плата 'Б'"_s));
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM DOCUS"_s).toInt(), 5);
  EXPECT_TRUE(sameText(registerNumbers(), allNumbers));
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

// Another user takes the file between two groups of the list, in a command of the user, and holds
// it longer than the command's wait, a writer or a holder that keeps readers out too: the groups
// written before stay, nothing after them is written, no document is named as failing, and the
// command says once, in the words of any held file, that the contents are written in part. Once
// the other user lets go, the list is written whole, no document twice.
TEST_F(DocsToDBTest, AFileTakenBetweenTwoGroupsIsSaidByTheCommandAsWrittenInPart) {
  db.SetDocumentGroups({2, 1 << 30});
  const int wait = platform::db::setBusyTimeout(300);
  const auto install = reinterpret_cast<void (*)()>(installBetweenGroups);
  const QString said =
      u"Содержание спецификации «СП» записано в базу данных не полностью: база данных занята: её держит "
      u"другой пользователь дольше, чем программа ждёт; повторите позже"_s;
  for (const QString& begin : {u"BEGIN IMMEDIATE"_s, u"BEGIN EXCLUSIVE"_s}) {
    SCOPED_TRACE(begin.toStdString());
    exec(u"DELETE FROM DOCUS"_s);
    exec(u"DELETE FROM REGISTRY WHERE REG_ID > 3"_s);
    std::optional<dbtest::Holder> holder;
    g_betweenGroups = [&] {
      holder.emplace(file, begin);
      EXPECT_TRUE(holder->Held());
    };
    g_begins = 0;
    g_groupBegin = 3;
    messages.clear();
    sqlite3_auto_extension(install);
    {
      const clsDesiDocDB::CommandWrites writes(db, u"Содержание спецификации «СП»"_s);
      EXPECT_EQ(db.DocsToDB(specification, u"ПК-7"_s, u"ivanov"_s), 0);
    }
    sqlite3_cancel_auto_extension(install);
    ASSERT_TRUE(holder) << "the other user took the file";
    EXPECT_EQ(messages.texts(), QStringList{said});
    ASSERT_TRUE(holder->Release());
    EXPECT_EQ(dbtest::integrityCheck(file), u"ok"_s);
    EXPECT_TRUE(sameText(documents(), firstTwoDocuments));
    EXPECT_TRUE(sameText(registerNumbers(), firstTwoNumbers));

    messages.clear();
    EXPECT_EQ(db.DocsToDB(specification, u"ПК-7"_s, u"ivanov"_s), 2) << "the first two updated";
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(sameText(documents(), allDocuments));
    EXPECT_TRUE(sameText(registerNumbers(), allNumbers));
  }
  g_groupBegin = 2;
  platform::db::setBusyTimeout(wait);
}

// The commits of the connections opened while installed.
int g_commits = 0;
int countCommit(void*) {
  ++g_commits;
  return 0;
}
int installCommitCount(sqlite3* handle, char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(handle, countCommit, nullptr);
  return SQLITE_OK;
}

// The statements and commits a list takes: each table read once per 300 documents, a fixed number
// of statements per document, never a search of a table per document, and a commit per group of
// documents, a group ending at its count of documents or once its time has passed.
TEST_F(DocsToDBTest, ReadsTheTablesOnceForTheListNotOncePerDocument) {
  constexpr int kDocuments = 320;
  // Two reads of each table and the file's opening; per new document its row, the row's key and
  // its register entry; per group its lock, the check that no other user wrote since and the
  // commit.
  constexpr quint64 kReads = 4, kOpening = 1, kPerDocument = 3, kPerGroup = 3;
  CacheTable docs(2, kDocuments);
  for (int r = 0; r < kDocuments; ++r) {
    docs(0, r) = u"АБВГ.%1.001"_s.arg(400000 + r);
    docs(1, r) = u"Сборка %1"_s.arg(r);
  }
  const struct Case {
    const char* what;
    clsDesiDocDB::DocumentGroups groups;
    int commits;
  } cases[] = {
      {"fifty documents a group", {50, 1 << 30}, 7},
      {"the time of a group gone after its first document", {50, 0}, kDocuments},
  };
  const auto install = reinterpret_cast<void (*)()>(installCommitCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec(u"DELETE FROM DOCUS"_s);
    exec(u"DELETE FROM REGISTRY"_s);
    db.SetDocumentGroups(c.groups);
    g_commits = 0;
    sqlite3_auto_extension(install);
    const quint64 before = platform::db::statementCount();
    EXPECT_EQ(db.DocsToDB(docs, u"ПК-7"_s, u"ivanov"_s), 0);
    const quint64 statements = platform::db::statementCount() - before;
    sqlite3_cancel_auto_extension(install);
    EXPECT_EQ(g_commits, c.commits);
    EXPECT_LE(statements, kReads + kOpening + kPerDocument * kDocuments + kPerGroup * quint64(c.commits));
    EXPECT_EQ(scalar(u"SELECT COUNT(DISTINCT OBOZ) FROM DOCUS"_s).toInt(), kDocuments);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM REGISTRY WHERE CODE >= '400000'"_s).toInt(), kDocuments);
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

// A failure far into a long list, in a group after the first ones: every document before it stays
// written, it is named, and nothing after it is written.
TEST_F(DocsToDBTest, AFailureAtTheHundredTwentiethOfThreeHundredTwentyKeepsTheHundredNineteenBefore) {
  CacheTable docs(2, 320);
  QStringList before;
  for (int r = 0; r < docs.rows(); ++r) {
    docs(0, r) = u"АБВГ.%1.001"_s.arg(400000 + r);
    docs(1, r) = u"Сборка %1"_s.arg(r + 1);
    if (r < 119) before << docs(0, r);
  }
  const QString failing = docs(0, 119);
  exec(
      u"CREATE TRIGGER refuse BEFORE INSERT ON DOCUS WHEN NEW.OBOZ = '%1' "
      u"BEGIN SELECT RAISE(ABORT, 'запись запрещена'); END"_s.arg(failing));
  EXPECT_EQ(db.DocsToDB(docs, u"ПК-7"_s, u"ivanov"_s), 0);
  EXPECT_TRUE(sameText(documents(), before.join(u" | "_s)));
  EXPECT_EQ(column(u"SELECT FIRM || '.' || CODE || '.' || NUMB FROM REGISTRY WHERE CODE >= '400000' "
                   u"ORDER BY REG_ID"_s),
            before);
  ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u" | "_s).toStdString();
  EXPECT_TRUE(messages.texts().at(0).startsWith(
      u"DocsToDB: документ «%1» и следующие за ним не записаны в базу данных: "_s.arg(failing)))
      << messages.texts().at(0).toStdString();
}

TEST(DocsToDBWithoutDatabase, WritesNothing) {
  clsDesiDocDB none;
  CacheTable rows(2, 1);
  rows(0, 0) = u"АБВГ.301261.001"_s;
  EXPECT_EQ(none.DocsToDB(rows, u"ПК-7"_s, u"ivanov"_s), 0);
}

}  // namespace
