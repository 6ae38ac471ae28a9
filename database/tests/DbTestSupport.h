#pragma once
// Shared pieces of the database layer's tests: a recorded message box, a program folder with a
// blank database beside the program, and a direct connection to look at the file.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "database/DesiDocDB.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tools/DatabaseMaker.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"
#include "testsupport/TestSupport.h"

namespace dbtest {

// Records every message box for the life of the object.
class RecordedMessages {
 public:
  QStringList texts() const { return m_scripted->texts(); }
  void clear() { m_scripted->clear(); }

 private:
  platform::ui::ScriptedMessages m_scripted;
};

inline void makeBlank(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  database::MakeDatabase(path, database::DatabaseContent::Blank, true);
}

// Another program's database: an SQLite file without the program's tables but one of the name of
// a value list the program writes to.
inline void makeForeign(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  platform::db::Connection c;
  c.open(path, QString(), {.create = true});
  c.execute(QStringLiteral("CREATE TABLE PROJS (PROJ TEXT)"));
}

// What a file holds; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Another process, another user of the file (Debian's python3 with its sqlite3 module), in a
// transaction begun with `begin` ("BEGIN IMMEDIATE" keeps other writers out, "BEGIN EXCLUSIVE"
// readers too) with a row of its own in PROJS, until it is told to end it (committed).
class Holder {
 public:
  explicit Holder(const QString& file, const QString& begin = QStringLiteral("BEGIN IMMEDIATE")) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"),
                     QStringLiteral("import sqlite3, sys\n"
                                    "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                    "c.execute(sys.argv[2])\n"
                                    "c.execute(\"INSERT INTO PROJS (PROJ) VALUES ('другой пользователь')\")\n"
                                    "print('held', flush=True)\n"
                                    "sys.stdin.readline()\n"
                                    "c.execute('COMMIT')\n"),
                     file, begin});
  }
  ~Holder() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(20000);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  // Waits until the transaction is begun; false when it could not be.
  bool Held() { return m_process.waitForReadyRead(20000) && m_process.readLine().startsWith("held"); }
  // Ends the transaction, keeping its row; false when that failed.
  bool Release() {
    m_process.write("\n");
    m_process.closeWriteChannel();
    return m_process.waitForFinished(20000) && m_process.exitCode() == 0;
  }

 private:
  QProcess m_process;
};

// What SQLite finds wrong in the file: "ok" when nothing.
inline QString integrityCheck(const QString& path) {
  platform::db::Connection c;
  c.open(path);
  return c.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
}

// A program folder "prog" inside a temporary root, with a blank "BAZA.sqlite" beside the program
// and the database class told the folder.
class DesiDocDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    program = root.filePath(QStringLiteral("prog"));
    QDir().mkpath(program);
    file = program + QStringLiteral("/BAZA.sqlite");
    makeBlank(file);
    db.ThisAppPath(program);
    messages.clear();
  }

  // Starts again as the program does, the reference catalogues reading their caches.
  void startUpWithCatalogues() {
    db.SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
    db.ThisAppPath(program);
  }

  // Runs a statement on the file through a connection of its own.
  void exec(const QString& sql, const platform::db::Binds& binds = {}) {
    platform::db::Connection c;
    c.open(file);
    c.execute(sql, binds);
  }
  QVariant scalar(const QString& sql, const platform::db::Binds& binds = {}) {
    platform::db::Connection c;
    c.open(file);
    return c.scalar(sql, binds);
  }
  QStringList column(const QString& sql, const platform::db::Binds& binds = {}) {
    platform::db::Connection c;
    c.open(file);
    QStringList out;
    for (auto rs = c.openRecordset(sql, binds); !rs.eof(); rs.moveNext())
      out << (rs.field(0).isNull() ? QStringLiteral("<null>") : rs.field(0).text());
    return out;
  }

  RecordedMessages messages;
  QTemporaryDir root{testsupport::sandboxDir() + QStringLiteral("/desidoc-XXXXXX")};
  QString program;
  QString file;
  clsDesiDocDB db;
};

}  // namespace dbtest
