// Opening the shared database the start-up found, the connection bracket, and the refusals a
// command meets: a file gone, a file that is not the program's database, a file another user
// holds.

#include <QDir>
#include <QFileInfo>

#include <utility>

#include "database/DatabaseSearch.h"
#include "database/DesiDocDB.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "platform/core/Error.h"
#include "platform/db/CommandWait.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

std::optional<QString> clsDesiDocDB::NotTheProgramsDatabase(platform::db::Connection& connection,
                                                            const QString& file) {
  // The table every database of the program has: a file without it is another program's.
  static const QString documents = u"DOCUS"_s;
  if (connection.hasTable(documents)) return std::nullopt;
  return u"Файл %1 не является базой данных программы: нет таблицы %2"_s.arg(file, documents);
}

bool clsDesiDocDB::ADODB_ConnectedODBC(const QString& appPath, QString& fnDB, QString& ffnDB) {
  fnDB.clear();
  ffnDB.clear();
  return Commun::Guard(
      u"ADODB_ConnectedODBC"_s, false,
      [&] {
        if (m_searchedFrom != appPath) {
          const database::DatabaseLocation found =
              database::FindDatabaseFile(appPath, m_settings.editionFileName());
          flDB = found.fileName;
          sDBFolder = found.folder + u'/';
          m_startUpFile = found.path;
          m_searchedFrom = appPath;
        }
        if (m_startUpFile.isEmpty()) return false;  // no file: the run goes on without a database
        if (!QFileInfo(m_startUpFile).exists()) {
          Refuse(Refusal::Gone);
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
            connection->open(m_startUpFile, password);
            break;
          } catch (const platform::Error& e) {
            lastFailure = e.description();
          }
        }
        if (!connection->isOpen()) throw platform::Error(lastFailure);
        if (const auto foreign =
                NotTheProgramsDatabase(*connection, QDir::toNativeSeparators(m_startUpFile))) {
          Refuse(Refusal::Foreign, *foreign);
          return false;
        }
        m_foreignSaid = false;
        // A command's writes wait their turn here, before any of them has written.
        if (m_writes && !std::exchange(m_writes->m_waitedForLock, true) && !connection->waitForWriteLock()) {
          Refuse(Refusal::Busy);
          return false;
        }
        m_connection = std::move(connection);
        fnDB = flDB;
        ffnDB = m_startUpFile;
        return true;
      },
      Commun::ErrSep::BlankTwoCrLf);
}

void clsDesiDocDB::Refuse(Refusal refusal, const QString& words) {
  const auto sayForeign = [&] {
    m_foreignSaid = true;
    Commun::ShowMessage(words);
  };
  if (!m_writes) {
    if (refusal == Refusal::Foreign && !m_foreignSaid) sayForeign();
    return;
  }
  if (m_writes->m_refusal != Refusal::None) return;
  m_writes->m_refusal = refusal;
  if (refusal == Refusal::Gone)
    Commun::ShowMessage(u"%1 не записано в базу данных: файл базы данных %2 не найден."_s.arg(
        m_writes->m_what, QDir::toNativeSeparators(m_startUpFile)));
  if (refusal == Refusal::Foreign) sayForeign();
}

clsDesiDocDB::CommandWrites::CommandWrites(clsDesiDocDB& db, QString what)
    : m_db(db), m_what(std::move(what)), m_outermost(!db.m_writes) {
  if (!m_outermost) return;
  m_db.m_writes = this;
  m_wait = std::make_unique<platform::db::CommandWait>();
}

clsDesiDocDB::CommandWrites::~CommandWrites() {
  if (!m_outermost) return;
  m_db.m_writes = nullptr;
  if (m_refusal != Refusal::Busy) return;
  const QString busy =
      u"база данных занята: её держит другой пользователь дольше, чем программа ждёт; повторите позже"_s;
  try {
    Commun::ShowMessage(m_kept.isEmpty()
                            ? u"%1 не записано в базу данных: %2"_s.arg(m_what, busy)
                            : u"%1; в базу данных изменения не записаны: %2"_s.arg(m_kept, busy));
  } catch (...) {
    // A message box that cannot be shown does not fail the command it ends.
  }
}

void clsDesiDocDB::CommandWrites::setKept(const QString& kept) { m_kept = kept; }

bool clsDesiDocDB::ConnIsExist(bool& bConn, QString& fnMDB, QString& ffnMDB) {
  if (m_connection) {
    bConn = false;
    return true;
  }
  // Without a program folder there is nowhere to search; a command the database refused opens
  // nothing more.
  bConn = !sThisAppPath.isEmpty() && !(m_writes && m_writes->m_refusal != Refusal::None) &&
          ADODB_ConnectedODBC(sThisAppPath, fnMDB, ffnMDB);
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
