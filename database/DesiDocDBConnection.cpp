// Finding and opening the shared database, the connection bracket, and the refusals a command
// meets: a file gone or out of reach, a file that is not the program's database, a file another
// user holds, a full disk.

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
#include "platform/db/FailureTexts.h"

using namespace Qt::StringLiterals;

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Why the file cannot be reached, for a command's words: a folder on its way the user may not
// enter, or no file there.
QString Unreachable(const QString& file) {
  if (const QString folder = database::FolderNotEntered(file); !folder.isEmpty())
    return u"нет прав на доступ к папке %1 (файл базы данных %2)"_s.arg(shown(folder), shown(file));
  return u"файл базы данных %1 не найден"_s.arg(shown(file));
}

// Why the file refused a command as a whole, after what the command did.
const QString kBusy =
    u"база данных занята: её держит другой пользователь дольше, чем программа ждёт; повторите позже"_s;
const QString kDiskFull = u"на диске базы данных нет места; освободите место и повторите"_s;

}  // namespace

std::optional<QString> clsDesiDocDB::NotTheProgramsDatabase(platform::db::Connection& connection,
                                                            const QString& file) {
  // The table every database of the program has, with the columns its documents are written to:
  // a file without it is another program's, and so is one that has a view of that name or a
  // table without those columns.
  static const QString documents = u"DOCUS"_s;
  const QStringList missing = connection.missingColumns(documents, DocusColumnsWritten());
  if (missing.isEmpty()) return std::nullopt;
  const QString foreign = u"Файл %1 не является базой данных программы: "_s.arg(file);
  const QString kind = connection
                           .scalar(u"SELECT type FROM sqlite_master WHERE name = :name COLLATE NOCASE"_s,
                                   {{u":name"_s, documents}})
                           .toString();
  if (kind.isEmpty()) return foreign + u"нет таблицы %1"_s.arg(documents);
  if (kind != u"table"_s) return foreign + u"%1 в нём не таблица, а представление"_s.arg(documents);
  // Asked again now that the schema has certainly been read.
  const QStringList lacking = connection.missingColumns(documents, DocusColumnsWritten());
  if (lacking.isEmpty()) return std::nullopt;
  return foreign + u"в таблице %1 нет столбцов %2"_s.arg(documents, lacking.join(u", "_s));
}

bool clsDesiDocDB::ADODB_ConnectedODBC(const QString& appPath, QString& fnDB, QString& ffnDB) {
  fnDB.clear();
  ffnDB.clear();
  return Commun::Guard(
      u"ADODB_ConnectedODBC"_s, false,
      [&] {
        // A run without a database searches at each opening until it finds one; from then on the
        // file found is the run's, searched no more. Its catalogues are read at that opening.
        if (m_searchedFrom != appPath || m_startUpFile.isEmpty()) {
          const database::DatabaseLocation found =
              database::FindDatabaseFile(appPath, m_settings.editionFileName());
          flDB = found.fileName;
          sDBFolder = found.folder + u'/';
          m_startUpFile = found.path;
          m_searchedFrom = appPath;
          m_cachesToRead = !m_startUpFile.isEmpty();
        }
        if (m_startUpFile.isEmpty()) return false;  // no file: the run goes on without a database
        if (!QFileInfo::exists(m_startUpFile)) {
          Refuse(Refusal::Gone, Unreachable(m_startUpFile));
          return false;
        }
        try {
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
            } catch (const std::exception& e) {
              if (platform::db::refusedAsAWhole(e)) throw;
              lastFailure = platform::describe(e);
            }
          }
          if (!connection->isOpen()) throw platform::Error(lastFailure);
          if (const auto foreign = NotTheProgramsDatabase(*connection, shown(m_startUpFile))) {
            Refuse(Refusal::Foreign, *foreign);
            return false;
          }
          m_foreignSaid = false;
          m_busySaid = false;
          // A command's writes wait their turn here, before any of them has written.
          if (m_writes && !std::exchange(m_writes->m_waitedForLock, true) &&
              !connection->waitForWriteLock()) {
            Refuse(Refusal::Busy);
            return false;
          }
          m_connection = std::move(connection);
        } catch (const std::exception& e) {
          // Another user keeps even readers out (an exclusive lock, a long commit): said as the
          // lock of a writer is, once, not as a failure of the opening.
          const platform::db::Refused* refused = platform::db::refusedAsAWhole(e);
          if (!refused || !refused->busy()) throw;
          Refuse(Refusal::Busy);
          return false;
        }
        fnDB = flDB;
        ffnDB = m_startUpFile;
        return true;
      },
      Commun::ErrSep::BlankTwoCrLf);
}

void clsDesiDocDB::Refuse(Refusal refusal, const QString& why) {
  if (!m_writes) {
    // Outside commands a file without the program's tables and a held file are said when they
    // were not since a file last opened well; a file out of reach is not said.
    if (refusal == Refusal::Foreign && !std::exchange(m_foreignSaid, true)) Commun::ShowMessage(why);
    if (refusal == Refusal::Busy && !std::exchange(m_busySaid, true)) {
      QString words = kBusy;
      words[0] = words[0].toUpper();
      Commun::ShowMessage(words);
    }
    return;
  }
  if (m_writes->m_refusal != Refusal::None) return;
  m_writes->m_refusal = refusal;
  if (refusal == Refusal::Gone)
    Commun::ShowMessage(u"%1 не записано в базу данных: %2."_s.arg(m_writes->m_what, why));
  if (refusal == Refusal::Foreign) {
    m_foreignSaid = true;
    Commun::ShowMessage(why);
  }
}

void clsDesiDocDB::Recorded(Record record) {
  if (m_writes) m_writes->m_recorded = record;
}

clsDesiDocDB::CommandWrites::CommandWrites(clsDesiDocDB& db, QString what)
    : m_db(db), m_what(std::move(what)), m_outermost(!db.m_writes) {
  if (!m_outermost) return;
  m_db.m_writes = this;
  m_wait = std::make_unique<platform::db::CommandWait>();
  // Another user's lock and a full disk refuse every later statement alike: the command says them
  // once, at its end, and opens the file no more.
  m_taken = std::make_unique<Commun::TakenFailures>([this](const std::exception& e) {
    const platform::db::Refused* refused = platform::db::refusedAsAWhole(e);
    if (!refused) return false;
    if (m_refusal == Refusal::None) m_refusal = refused->busy() ? Refusal::Busy : Refusal::DiskFull;
    return true;
  });
}

clsDesiDocDB::CommandWrites::~CommandWrites() {
  if (!m_outermost) return;
  m_taken.reset();
  m_db.m_writes = nullptr;
  const QString said = Said();
  if (said.isEmpty()) return;
  // The reads right after the command (a window shown again) do not say it again.
  if (m_refusal == Refusal::Busy) m_db.m_busySaid = true;
  try {
    Commun::ShowMessage(said);
  } catch (...) {
    // A message box that cannot be shown does not fail the command it ends.
  }
}

QString clsDesiDocDB::CommandWrites::Said() const {
  if (m_refusal == Refusal::Busy || m_refusal == Refusal::DiskFull) {
    const QString& why = m_refusal == Refusal::Busy ? kBusy : kDiskFull;
    if (m_recorded == Record::Part) return u"%1 записано в базу данных не полностью: %2"_s.arg(m_what, why);
    // What failed after the record was written whole only read.
    if (m_recorded == Record::Nothing)
      return m_kept.isEmpty() ? u"%1 не записано в базу данных: %2"_s.arg(m_what, why)
                              : u"%1; в базу данных изменения не записаны: %2"_s.arg(m_kept, why);
  }
  if (m_recorded == Record::Whole && !m_notKept.isEmpty())
    return u"%1 записано в базу данных; %2"_s.arg(m_what, m_notKept);
  return QString();
}

void clsDesiDocDB::CommandWrites::setKept(const QString& kept) { m_kept = kept; }

void clsDesiDocDB::CommandWrites::setNotKept(const QString& notKept) { m_notKept = notKept; }

bool clsDesiDocDB::ConnIsExist(bool& bConn, QString& fnMDB, QString& ffnMDB) {
  if (m_connection) {
    bConn = false;
    return true;
  }
  // Without a program folder there is nowhere to search; a command the file refused opens nothing
  // more, though one on a full disk still reads.
  bConn = !sThisAppPath.isEmpty() &&
          !(m_writes && m_writes->m_refusal != Refusal::None && m_writes->m_refusal != Refusal::DiskFull) &&
          ADODB_ConnectedODBC(sThisAppPath, fnMDB, ffnMDB);
  if (bConn && std::exchange(m_cachesToRead, false)) ReadCaches();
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
