// Users and administrators (USERS), the project's current letter (PROJS), the letter a
// designation last received (the letters cache), messages to the maker's programs (APP_MESS) and
// the backup copy of the database file.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using platform::db::Transaction;

namespace {

// The administrator column of a program in USERS: one of the table's columns named "..._ADMIN".
// Any other name is refused, so the flag that is read or written is always one of them.
QString adminColumn(const QString& sAdminField) {
  const QString column = database::SchemaCatalog::instance().column(u"USERS"_s, sAdminField);
  if (!column.endsWith(u"_ADMIN"_s))
    throw platform::Error(u"Столбец %1 не является признаком администратора"_s.arg(column));
  return column;
}

bool containsLoginIgnoringCase(const QStringList& list, const QString& text) {
  for (const QString& item : list) {
    if (!item.isEmpty() && item.compare(text, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The rule of the start-up: a list of one empty text makes every user an administrator.
bool isAdministrator(const QStringList& admins, const QString& login) {
  if (admins.size() == 1 && admins.at(0).isEmpty()) return true;
  return containsLoginIgnoringCase(admins, login);
}

// A part of a file name taken from outside: path separators and the characters no file name may
// hold become "_", so the part can never lead out of the backup folder.
QString fileNamePart(const QString& text) {
  QString part = text;
  for (QChar& c : part) {
    if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
        c == u'>' || c == u'|' || c.unicode() < 0x20)
      c = u'_';
  }
  return part;
}

}  // namespace

void clsDesiDocDB::LiteFromDB(clsAttDoc& oAD, const QString& sPj) {
  ConnBracket bracket(*this);
  if (!bracket) return;
  Commun::GuardVoid(
      u"LiteFromDB"_s,
      [&] {
        oAD.LiteProj.clear();
        oAD.AlitProj.clear();
        auto rs = bracket.connection().openRecordset(
            u"SELECT LITE, ALIT FROM PROJS WHERE PROJ = :proj AND STATUS = 'rev'"_s,
            {{u":proj"_s, sPj.toUpper()}});
        if (rs.eof()) return;
        oAD.LiteProj = StrFromField(rs.field(0));
        oAD.AlitProj = StrFromField(rs.field(1));
      },
      Commun::ErrSep::TwoCr);
}

QString clsDesiDocDB::LastLiteDB(const QString& obd, bool bWithQuote) const {
  return Commun::Guard(
      u"LastLiteDB"_s, QString(),
      [&] {
        const CacheTable& letters = m_caches.arrObozLite;
        // A cache that start-up never filled (no database then) has no entry at all: no letter is
        // known, which is no failure to show each time the letter field is filled.
        if (letters.rows() == 0 || letters.columns() < 2) return QString();
        const QString wanted = QString(obd).remove(u' ');
        // From the last entry down: the letter of the highest change number wins.
        for (int n = letters.rows() - 1; n >= 0; --n) {
          if (QString(letters(0, n)).remove(u' ') != wanted) continue;
          const QString letter = letters(1, n);
          if (letter.isEmpty()) return QString();
          return bWithQuote ? u'"' + letter + u'"' : letter;
        }
        return QString();
      },
      Commun::ErrSep::TwoCrLf);
}

QStringList clsDesiDocDB::AdminsFromDB(const QString& sAdminField) {
  bool bRead = false;
  return AdminsFromDB(sAdminField, bRead);
}

QStringList clsDesiDocDB::AdminsFromDB(const QString& sAdminField, bool& bRead) {
  bRead = false;
  QStringList admins{QString()};
  if (sAdminField.isEmpty()) return admins;
  ConnBracket bracket(*this);
  if (!bracket) return admins;
  Commun::GuardVoid(
      u"AdminsFromDB"_s,
      [&] {
        admins = QStringList{QString()};
        const QString column = adminColumn(sAdminField);
        // Yes/No columns hold 1 or -1 for yes: any value but 0 is set.
        auto rs = bracket.connection().openRecordset(
            u"SELECT LOGIN FROM USERS WHERE %1 <> 0 ORDER BY LOGIN"_s.arg(column));
        for (qsizetype n = 0; !rs.eof(); ++n, rs.moveNext()) {
          const QString login = StrFromField(rs.field(0));
          if (n == 0)
            admins[0] = login;
          else
            admins.append(login);
        }
        bRead = true;
      },
      Commun::ErrSep::CrLf);
  return admins;
}

QStringList clsDesiDocDB::AdminsToDB(const QStringList& arrAdmins, const QString& sAdminField,
                                     const QString& sCmpu, const QString& sUser) {
  ConnBracket bracket(*this);
  if (!bracket) return {};
  const bool written = Commun::GuardVoid(
      u"AdminsToDB"_s,
      [&] {
        const QString column = adminColumn(sAdminField);
        platform::db::Connection& conn = bracket.connection();
        // All rows or none, and nobody changes the list between the check and the writing.
        Transaction tx(conn);
        bool read = false;
        const QStringList current = AdminsFromDB(column, read);
        if (!read || !isAdministrator(current, sUser))
          throw platform::Error(u"Список администраторов может изменить только администратор"_s);

        const QStringList logins = ExtractFromField(u"USERS"_s, u"LOGIN"_s);
        const QString update =
            u"UPDATE USERS SET %1 = :flag, CMPU = :cmpu, USR = :usr, NOW = :now "
            u"WHERE LOGIN = :login"_s.arg(column);
        for (const QString& login : logins) {
          if (login.isEmpty()) continue;
          conn.execute(update, {{u":flag"_s, containsLoginIgnoringCase(arrAdmins, login) ? 1 : 0},
                                {u":cmpu"_s, sCmpu},
                                {u":usr"_s, sUser},
                                {u":now"_s, TimeStamp()},
                                {u":login"_s, login}});
        }
        // Listed logins that USERS lacks are added with the flag set; a login listed twice (in
        // any letter case) once.
        QStringList added;
        const QString insert =
            u"INSERT INTO USERS (LOGIN, %1, CMPU, USR, NOW) "
            u"VALUES (:login, 1, :cmpu, :usr, :now)"_s.arg(column);
        for (const QString& admin : arrAdmins) {
          if (admin.isEmpty() || containsLoginIgnoringCase(logins, admin) ||
              containsLoginIgnoringCase(added, admin))
            continue;
          conn.execute(
              insert,
              {{u":login"_s, admin}, {u":cmpu"_s, sCmpu}, {u":usr"_s, sUser}, {u":now"_s, TimeStamp()}});
          added << admin;
        }
        tx.commit();
      },
      Commun::ErrSep::Blank);
  if (!written) return {};
  return AdminsFromDB(sAdminField);
}

void clsDesiDocDB::BackupDB(const QString& sAction, const QString& fnDB, const QString& sUserLastName,
                            const QString& sCmpu) {
  if (flDB.isEmpty() || sDBFolder.isEmpty()) return;  // no database found yet: no folder known
  const QString folder = QDir::cleanPath(sDBFolder);
  // Only a file of the database folder itself is copied.
  if (fnDB.isEmpty() || fnDB != QFileInfo(fnDB).fileName() || fnDB == u".."_s || fnDB == u"."_s) return;
  const QString backupFolder = folder + u"/333"_s;
  if (!QDir().mkpath(backupFolder)) {
    Commun::ShowMessage(u"Папка для создания резервной копии БД недоступна"_s);
    return;
  }
  QString base = fnDB;
  if (base.endsWith(u".sqlite"_s, Qt::CaseInsensitive)) base.chop(7);
  const QDateTime now = QDateTime::currentDateTime();
  QString name = base + u'_' + now.toString(u"yyyy.MM.dd"_s) + u'_' + now.toString(u"HH.mm.ss"_s);
  if (!sUserLastName.isEmpty() && !sCmpu.isEmpty())
    name += u'_' + fileNamePart(sUserLastName) + u'_' + fileNamePart(sCmpu.toUpper());
  name += u'_' + fileNamePart(sAction) + u".sqlite"_s;
  try {
    platform::db::Connection source;
    source.open(folder + u'/' + fnDB);
    source.backupTo(backupFolder + u'/' + name);
  } catch (const platform::Error&) {
    // A backup that cannot be made is passed over; the database itself is untouched.
  }
}

qint64 clsDesiDocDB::AppMessageToDB(const QString& sAppName, const QString& sAppMess, const QString& sCmpu,
                                    const QString& sUser) {
  ConnBracket bracket(*this);
  if (!bracket) return 0;
  return Commun::Guard(
      u"AppMessageToDB"_s, qint64(0),
      [&] {
        return bracket.connection().execute(
            u"INSERT INTO APP_MESS (APP, MESS, CMPU, USR, NOW) VALUES (:app, :mess, :cmpu, :usr, :now)"_s,
            {{u":app"_s, sAppName},
             {u":mess"_s, sAppMess},
             {u":cmpu"_s, sCmpu},
             {u":usr"_s, sUser},
             {u":now"_s, TimeStamp()}});
      },
      Commun::ErrSep::Blank);
}

qint64 clsDesiDocDB::AppMessageDelDB(const QString& sAppName, const QString& /*sCmpu*/,
                                     const QString& sUser) {
  ConnBracket bracket(*this);
  if (!bracket) return 0;
  return Commun::Guard(
      u"AppMessageDelDB"_s, qint64(0),
      [&] {
        return bracket.connection().execute(u"DELETE FROM APP_MESS WHERE APP = :app AND USR = :usr"_s,
                                            {{u":app"_s, sAppName}, {u":usr"_s, sUser}});
      },
      Commun::ErrSep::Blank);
}

CacheTable clsDesiDocDB::LoginAndSurname() {
  m_caches.arrUsers = CacheTable(3, 1);
  ConnBracket bracket(*this);
  if (!bracket) return CacheTable(3, 0);
  CacheTable read(3, 0);
  Commun::GuardVoid(
      u"LoginAndSurname"_s,
      [&] {
        read = CacheTable(3, 0);
        auto rs = bracket.connection().openRecordset(
            u"SELECT DISTINCT LOGIN, LAST_NAME, DEPARTMENT FROM USERS WHERE LOGIN IS NOT NULL ORDER BY LOGIN"_s);
        for (int n = 0; !rs.eof(); ++n, rs.moveNext()) {
          read.resizeRows(n + 1);
          for (int c = 0; c < 3; ++c) read(c, n) = StrFromField(rs.field(c));
        }
      },
      Commun::ErrSep::Blank);
  if (read.rows() > 0) m_caches.arrUsers = read;
  return read;
}

QString clsDesiDocDB::LoginToSurname(const QString& sLogin, QString& sGroupName) const {
  const CacheTable& users = m_caches.arrUsers;
  const QString wanted = vb::Trim(sLogin);
  if (wanted.isEmpty()) return sLogin;
  for (int n = 0; n < users.rows(); ++n) {
    if (users(0, n).compare(wanted, Qt::CaseInsensitive) != 0) continue;
    sGroupName = vb::Trim(users(2, n));
    return vb::Replace(sLogin, users(0, n), users(1, n), vb::Compare::Text);
  }
  return sLogin;
}

QString clsDesiDocDB::SurnameToLogin(const QString& sSurname) const {
  const CacheTable& users = m_caches.arrUsers;
  const QString wanted = vb::Trim(sSurname);
  if (wanted.isEmpty()) return sSurname;
  for (int n = 0; n < users.rows(); ++n) {
    if (users(1, n).compare(wanted, Qt::CaseInsensitive) != 0) continue;
    return vb::Replace(sSurname, users(1, n), users(0, n), vb::Compare::Text);
  }
  return sSurname;
}
