#include "database/tools/DatabaseMaker.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <system_error>

#include "database/SchemaCatalog.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/system/System.h"

using namespace Qt::StringLiterals;

namespace database {

void MakeDatabase(const QString& path, DatabaseContent content, bool overwrite,
                  const std::optional<QString>& admin) {
  const QFileInfo target(path);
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
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(path).toStdString(),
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

}  // namespace database
