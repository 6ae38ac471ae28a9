// Finding and opening the shared database, the connection bracket, and a file gone while the
// program runs.

#include <QDir>

#include <utility>

#include "database/DatabaseSearch.h"
#include "database/DesiDocDB.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

bool clsDesiDocDB::ADODB_ConnectedODBC(const QString& appPath, QString& fnDB, QString& ffnDB) {
  fnDB.clear();
  ffnDB.clear();
  return Commun::Guard(
      u"ADODB_ConnectedODBC"_s, false,
      [&] {
        const database::DatabaseLocation found =
            database::FindDatabaseFile(appPath, m_settings.editionFileName());
        flDB = found.fileName;
        sDBFolder = found.folder + u'/';
        if (found.path.isEmpty()) {  // no file: the caller goes on without a database
          SayFileGone();
          return false;
        }

        // The attempt without a password first, then the configured ones in order; a back end
        // without passwords fails the same way each time, so it is tried once.
        QStringList passwords{QString()};
        if (platform::db::Connection::supportsPasswords()) passwords += m_settings.passwords;
        auto connection = std::make_unique<platform::db::Connection>();
        QString lastFailure;
        for (const QString& password : passwords) {
          try {
            connection->open(found.path, password);
            break;
          } catch (const platform::Error& e) {
            lastFailure = e.description();
          }
        }
        if (!connection->isOpen()) throw platform::Error(lastFailure);
        m_connection = std::move(connection);
        fnDB = flDB;
        ffnDB = found.path;
        return true;
      },
      Commun::ErrSep::BlankTwoCrLf);
}

void clsDesiDocDB::SayFileGone() {
  if (m_startUpFile.isEmpty() || !m_writes || std::exchange(m_writes->m_said, true)) return;
  Commun::ShowMessage(u"%1 не записано в базу данных: файл базы данных %2 не найден."_s.arg(
      m_writes->m_what, QDir::toNativeSeparators(m_startUpFile)));
}

clsDesiDocDB::CommandWrites::CommandWrites(clsDesiDocDB& db, QString what)
    : m_db(db), m_what(std::move(what)), m_outermost(!db.m_writes) {
  if (m_outermost) m_db.m_writes = this;
}

clsDesiDocDB::CommandWrites::~CommandWrites() {
  if (m_outermost) m_db.m_writes = nullptr;
}

bool clsDesiDocDB::ConnIsExist(bool& bConn, QString& fnMDB, QString& ffnMDB) {
  if (m_connection) {
    bConn = false;
    return true;
  }
  // Without a program folder there is nowhere to search.
  bConn = !sThisAppPath.isEmpty() && ADODB_ConnectedODBC(sThisAppPath, fnMDB, ffnMDB);
  return bConn;
}

bool clsDesiDocDB::ConnIsExist(bool& bConn) {
  QString fnMDB, ffnMDB;
  return ConnIsExist(bConn, fnMDB, ffnMDB);
}

bool clsDesiDocDB::ConnEnd(bool& bConn) {
  if (bConn) m_connection.reset();
  bConn = false;
  return false;
}
