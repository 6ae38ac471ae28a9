#pragma once
// Shared pieces of the database layer's tests: a recorded message box, a program folder with a
// blank database beside the program, and a direct connection to look at the file.

#include <QDir>
#include <QFile>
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
  RecordedMessages() {
    auto scripted = std::make_unique<platform::ui::ScriptedMessageService>();
    m_scripted = scripted.get();
    m_previous = platform::ui::setMessageService(std::move(scripted));
  }
  ~RecordedMessages() { platform::ui::setMessageService(std::move(m_previous)); }
  QStringList texts() const { return m_scripted->texts(); }
  void clear() { m_scripted->clear(); }

 private:
  platform::ui::ScriptedMessageService* m_scripted = nullptr;
  std::unique_ptr<platform::ui::MessageService> m_previous;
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
