#include "database/tools/DatabaseMaker.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <tuple>

#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/system/LinkTarget.h"
#include "platform/system/System.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The owner, group and mode of the file `replaced` given to the file `made`. The owner first: a
// change of owner clears the set-id bits that the mode then sets again. A change refused is no
// failure: without the owner the file is its maker's, without the group it keeps the maker's.
void TakeAttributes(const QString& made, const QString& replaced) {
  struct stat old {};
  const QByteArray path = QFile::encodeName(made);
  if (::stat(QFile::encodeName(replaced).constData(), &old) != 0) return;
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::chown(path.constData(), old.st_uid, old.st_gid) != 0)
    std::ignore = ::chown(path.constData(), static_cast<uid_t>(-1), old.st_gid);
  std::ignore = ::chmod(path.constData(), old.st_mode & 07777);
}

}  // namespace

void MakeDatabase(const QString& path, DatabaseContent content, bool overwrite,
                  const std::optional<QString>& admin) {
  // A link (an office's shared database reached through one) is written through: the file it
  // leads to is made anew, in its own folder, and the link stays a link.
  const QString file = platform::system::finalTarget(path);
  const QFileInfo target(file);
  if (target.exists() && !overwrite) throw platform::Error(u"Файл \"%1\" уже существует"_s.arg(path));
  if (target.exists() && !target.isFile()) throw platform::Error(u"\"%1\" не является файлом"_s.arg(path));

  const QString temporary =
      target.absolutePath() + u"/."_s + target.fileName() + u'.' + QUuid::createUuid().toString(QUuid::Id128);
  try {
    platform::db::Connection conn;
    conn.open(temporary, QString(), {.create = true});
    {
      platform::db::Transaction tx(conn);
      conn.executeScript(SchemaDdl());
      if (content == DatabaseContent::Sample)
        FillSampleData(conn, admin.value_or(platform::system::loginName()));
      tx.commit();
    }
    conn.close();
    if (target.exists()) TakeAttributes(temporary, file);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(file).toStdString(),
                            ec);
    if (ec)
      throw platform::Error(
          u"Не удалось записать \"%1\": %2"_s.arg(path, QString::fromStdString(ec.message())));
  } catch (...) {
    QFile::remove(temporary);
    QFile::remove(temporary + u"-journal"_s);
    throw;
  }
}

QStringList CheckDatabase(const QString& path) {
  platform::db::Connection conn;
  conn.open(path);
  QStringList problems;
  conn.readRows(u"PRAGMA integrity_check"_s, {}, [&](const platform::db::Connection::Row& row) {
    const QString line = row.value(0).toString();
    if (line != u"ok"_s) problems << line;
  });
  if (const auto foreign = clsDesiDocDB::NotTheProgramsDatabase(conn, path)) problems << *foreign;
  return problems;
}

}  // namespace database
