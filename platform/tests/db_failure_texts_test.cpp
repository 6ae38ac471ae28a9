// The failures of the database a user can meet, each brought about for real (a held writer, a
// file without rights as another user, garbage, a damaged file, a folder, a file-size limit, ...):
// each is named in the program's Russian words, SQLite's own text in brackets, the same in every
// locale.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "testsupport/TestSupport.h"

using namespace platform::db;
using namespace Qt::StringLiterals;

namespace {

constexpr uid_t kNobody = 65534;

const QString kBusy =
    u"База данных занята: её держит другой пользователь дольше, чем программа ждёт. "
    u"Изменения не записаны, повторите позже"_s;

// A database of one table with a unique column and rows enough for several pages.
void MakeDatabase(const QString&, const QString& file) {
  Connection c;
  c.open(file, QString(), {.create = true});
  c.execute(u"CREATE TABLE T (ID INTEGER PRIMARY KEY, V TEXT UNIQUE, B BLOB)"_s);
  for (int i = 0; i < 40; ++i)
    c.execute(u"INSERT INTO T (V, B) VALUES (:v, zeroblob(2000))"_s, {{u":v"_s, u"запись %1"_s.arg(i)}});
}

void Write(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

void AddRow(Connection& c, const QString& v) {
  c.execute(u"INSERT INTO T (V, B) VALUES (:v, zeroblob(100000))"_s, {{u":v"_s, v}});
}

struct Case {
  const char* name;
  // In this process: the file as the case needs it, beside others in `folder`.
  std::function<void(const QString& folder, const QString& file)> prepare;
  // Whether the child runs as another user (root writes and reads every file).
  bool asNobody;
  // In the child: what meets the failure.
  std::function<void(const QString& file)> run;
  // What is said; %1 stands for the file.
  QString said;
};

// What `run` throws, met in a child process (its user, its limits): the description, or a text
// that says how the child went wrong.
QString FailureInChild(const Case& c, const QString& file) {
  int out[2];
  if (::pipe(out) != 0) return u"no pipe"_s;
  const int pid = testsupport::forkChild();
  if (pid == 0) {
    ::close(out[0]);
    QByteArray said = "no failure";
    if (c.asNobody && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) said = "no setuid";
    if (said == "no failure") try {
        c.run(file);
      } catch (const platform::Error& e) {
        said = e.description().toUtf8();
      }
    for (qsizetype at = 0; at < said.size();) {
      const ssize_t n = ::write(out[1], said.constData() + at, size_t(said.size() - at));
      if (n <= 0) break;
      at += n;
    }
    ::_exit(0);
  }
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    return u"no fork"_s;
  }
  QByteArray said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(out[0]);
  const int status = testsupport::waitForChild(pid);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return u"the child ended badly"_s;
  return QString::fromUtf8(said);
}

TEST(DbFailureTexts, EachFailureAUserMeetsIsNamedInRussian) {
  const auto chmodTo = [](const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
  };
  const Case cases[] = {
      {"a writer holding the file", MakeDatabase, false,
       [](const QString& file) {
         Connection holder;
         holder.open(file);
         Transaction held(holder);
         Connection c;
         c.open(file, QString(), {.busyTimeoutMs = 50});
         AddRow(c, u"новая"_s);
       },
       kBusy + u" (database is locked)"_s},
      {"a table dropped while it is read", MakeDatabase, false,
       [](const QString& file) {
         Connection c;
         c.open(file);
         c.readRows(u"SELECT V FROM T"_s, {}, [&](const Connection::Row&) { c.execute(u"DROP TABLE T"_s); });
       },
       kBusy + u" (database table is locked)"_s},
      {"a read-only file", [&](const QString& folder, const QString& file) {
         MakeDatabase(folder, file);
         chmodTo(file, 0444);
       },
       true,
       [](const QString& file) {
         Connection c;
         c.open(file);
         AddRow(c, u"новая"_s);
       },
       u"Нет прав на запись в базу данных: файл или его папка только для чтения "
       u"(attempt to write a readonly database)"_s},
      {"a file the user may not read", [&](const QString& folder, const QString& file) {
         MakeDatabase(folder, file);
         chmodTo(file, 0);
       },
       true, [](const QString& file) { Connection().open(file); },
       u"Нет прав на доступ к файлу базы данных (\"%1\")"_s},
      {"a folder that takes no journal",
       [&](const QString& folder, const QString& file) {
         MakeDatabase(folder, file);
         chmodTo(file, 0666);
         chmodTo(folder, 0555);
       },
       true,
       [](const QString& file) {
         Connection c;
         c.open(file);
         AddRow(c, u"новая"_s);
       },
       u"Нет прав на запись в базу данных: файл или его папка только для чтения "
       u"(attempt to write a readonly database)"_s},
      {"a folder in the file's place", [](const QString&, const QString& file) { QDir().mkpath(file); }, false,
       [](const QString& file) { Connection().open(file); },
       u"Не удаётся открыть файл базы данных (\"%1\": на месте файла папка)"_s},
      {"an empty file", [](const QString&, const QString& file) { Write(file, {}); }, false,
       [](const QString& file) { Connection().open(file); },
       u"Файл не является базой данных (\"%1\": файл пуст)"_s},
      {"garbage", [](const QString&, const QString& file) { Write(file, QByteArray(5000, 'x')); }, false,
       [](const QString& file) { Connection().open(file); }, u"Файл не является базой данных (\"%1\")"_s},
      {"garbage behind the header of a database",
       [](const QString&, const QString& file) {
         Write(file, QByteArray("SQLite format 3\0", 16) + QByteArray(5000, '\x7f'));
       },
       false, [](const QString& file) { Connection().open(file); },
       u"Файл не является базой данных (file is not a database)"_s},
      {"a damaged database",
       [](const QString& folder, const QString& file) {
         MakeDatabase(folder, file);
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         QByteArray bytes = f.readAll();
         for (qsizetype i = 4096; i < bytes.size(); ++i) bytes[i] = char((i * 7919) % 251);
         f.seek(0);
         f.write(bytes);
       },
       false,
       [](const QString& file) {
         Connection c;
         c.open(file);
         c.scalar(u"SELECT count(*) FROM T WHERE B IS NOT NULL"_s);
       },
       u"Файл базы данных повреждён (database disk image is malformed)"_s},
      {"a file-size limit", MakeDatabase, false,
       [](const QString& file) {
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{rlim_t(QFileInfo(file).size()), rlim_t(QFileInfo(file).size())};
         ::setrlimit(RLIMIT_FSIZE, &limit);
         Connection c;
         c.open(file);
         AddRow(c, u"новая"_s);
       },
       u"Ошибка чтения или записи файла базы данных (disk I/O error)"_s},
      {"a page limit", MakeDatabase, false,
       [](const QString& file) {
         Connection c;
         c.open(file);
         c.scalar(u"PRAGMA max_page_count = 1"_s);
         AddRow(c, u"новая"_s);
       },
       u"Нет места на диске: изменения в базу данных не записаны (database or disk is full)"_s},
      {"a value the table holds already", MakeDatabase, false,
       [](const QString& file) {
         Connection c;
         c.open(file);
         AddRow(c, u"запись 1"_s);
       },
       u"Изменение не принято: оно нарушает ограничение таблицы базы данных "
       u"(UNIQUE constraint failed: T.V)"_s},
  };
  // Another user reaches the folders of this process's sandbox.
  if (::geteuid() == 0) chmodTo(testsupport::sandboxDir(), 0755);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = testsupport::sandboxDir() + u"/failure-%1"_s.arg(++n);
    ASSERT_TRUE(QDir().mkpath(folder));
    chmodTo(folder, 0777);
    const QString file = folder + u"/BAZA.sqlite"_s;
    c.prepare(folder, file);
    EXPECT_EQ(FailureInChild(c, file).toStdString(),
              (c.said.contains(u"%1"_s) ? c.said.arg(file) : c.said).toStdString());
    chmodTo(folder, 0777);
  }
}

// The same words in the users' locale and in the C locale.
TEST(DbFailureTextsInLocale, EachFailureIsNamedTheSameWay) {
  for (const char* locale : {"ru_RU.UTF-8", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    const testsupport::LocaleRun run =
        testsupport::runInLocale(QString::fromLatin1(locale), u"DbFailureTexts.EachFailureAUserMeetsIsNamedInRussian"_s);
    ASSERT_TRUE(run.available) << "the C library has no locale " << locale;
    EXPECT_TRUE(run.passed) << run.output.toStdString();
  }
}

}  // namespace
