// Users, administrators and project letters against a temporary database: whether the
// administrators' list was read, writing it, the project's letter, the letter of a designation,
// logins and surnames, messages to programs and the backup copy of the file.

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"

using namespace Qt::StringLiterals;
using dbtest::DesiDocDBTest;

namespace {

// No rows are added in set-up: each test calls addUsers itself, because some of them need an empty
// USERS table first.
class Users : public DesiDocDBTest {
 protected:
  // The rows are chosen for the checks below: logins out of alphabetical order, a department
  // padded with spaces, a flag of -1, and petrov, who administers PELNA but not OSTRIM.
  void addUsers() {
    exec(
        u"INSERT INTO USERS (LOGIN, LAST_NAME, DEPARTMENT, OSTRIM_ADMIN, PELNA_ADMIN) VALUES "
        u"('sidorov', 'Сидоров', ' 12 ', 1, 0), ('ivanov', 'Иванов', '7', -1, 1), "
        u"('petrov', 'Петров', '7', 0, 1), ('kuznetsov', 'Кузнецов', '9', 1, 0)"_s);
  }
};

TEST_F(Users, AdministratorsAreReadOrReportedAsNotRead) {
  bool read = true;
  // Nobody flagged gives a list holding one empty string, the same answer as a failed read, so
  // only the second argument tells the two apart.
  EXPECT_EQ(db.AdminsFromDB(u"OSTRIM_ADMIN"_s, read), QStringList{QString()});
  EXPECT_TRUE(read) << "an empty list read successfully";

  addUsers();
  // ivanov's flag is -1, so a value other than 1 counts too; the answer is sorted by login, not in
  // the order of insertion.
  EXPECT_EQ(db.AdminsFromDB(u"OSTRIM_ADMIN"_s, read),
            (QStringList{u"ivanov"_s, u"kuznetsov"_s, u"sidorov"_s}));
  EXPECT_TRUE(read);
  EXPECT_EQ(db.AdminsFromDB(u"pelna_admin"_s, read), (QStringList{u"ivanov"_s, u"petrov"_s}));
  EXPECT_TRUE(read);
  EXPECT_TRUE(messages.texts().isEmpty());

  // No program column named: not read, no message.
  EXPECT_EQ(db.AdminsFromDB(QString(), read), QStringList{QString()});
  EXPECT_FALSE(read);
  EXPECT_TRUE(messages.texts().isEmpty());

  // Columns that are no program's administrator flag: not read, with the message.
  for (const QString& bad : {u"NOSUCH_ADMIN"_s, u"LOGIN"_s, u"OSTRIM_ADMIN=1 OR 1"_s}) {
    SCOPED_TRACE(bad.toStdString());
    messages.clear();
    // LOGIN is a real column of the table and is refused all the same, so being a column is not
    // enough. The third text would hold for every row if it were taken as a condition.
    EXPECT_EQ(db.AdminsFromDB(bad, read), QStringList{QString()});
    EXPECT_FALSE(read);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().at(0).startsWith(u"AdminsFromDB:\r\n"_s));
  }

  // A read that fails: the file lacks the column, or the table.
  exec(u"ALTER TABLE USERS DROP COLUMN FARVEL_ADMIN"_s);
  messages.clear();
  EXPECT_EQ(db.AdminsFromDB(u"FARVEL_ADMIN"_s, read), QStringList{QString()});
  EXPECT_FALSE(read);
  EXPECT_EQ(messages.texts().size(), 1);
  exec(u"DROP TABLE USERS"_s);
  messages.clear();
  EXPECT_EQ(db.AdminsFromDB(u"OSTRIM_ADMIN"_s, read), QStringList{QString()});
  EXPECT_FALSE(read);
  EXPECT_EQ(messages.texts().size(), 1);
}

TEST(UsersWithoutDatabase, AdministratorsNotRead) {
  // Declared before the database object and so destroyed after it.
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  bool read = true;
  EXPECT_EQ(db.AdminsFromDB(u"OSTRIM_ADMIN"_s, read), QStringList{QString()});
  EXPECT_FALSE(read);
  // A refused write answers a list with no elements, unlike the single empty string that stands
  // for a successful write of nobody.
  EXPECT_EQ(db.AdminsToDB({u"a"_s}, u"OSTRIM_ADMIN"_s, u"PC"_s, u"a"_s), QStringList());
  clsAttDoc record;
  // A letter set beforehand shows that the record is left alone here; with a database open, a
  // project without a current letter clears it.
  record.LiteProj = u"О1"_s;
  db.LiteFromDB(record, u"ПР"_s);
  EXPECT_EQ(record.LiteProj, u"О1"_s) << "kept without a database";
  EXPECT_EQ(db.LoginAndSurname(), CacheTable(3, 0));
  // A letters cache never filled knows no letter, and says nothing.
  EXPECT_EQ(db.LastLiteDB(u"АБВГ.1"_s, true), QString());
  EXPECT_EQ(db.LastLiteDB(QString(), false), QString());
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Users, AnAdministratorWritesTheListInOneGo) {
  addUsers();
  // Five entries become three logins: PETROV is lowered, the two spellings of o'neil merge into
  // one, the empty entry is dropped. The apostrophe must reach the table as part of the login.
  const QStringList wanted{u"PETROV"_s, u"o'neil"_s, u""_s, u"O'Neil"_s, u"ivanov"_s};
  const QStringList before = wanted;
  // Sidorov is matched to the stored sidorov regardless of case. He is missing from the new list,
  // so his right has to be judged by the flags as they stood before the write.
  EXPECT_EQ(db.AdminsToDB(wanted, u"OSTRIM_ADMIN"_s, u"PC-1"_s, u"Sidorov"_s),
            (QStringList{u"ivanov"_s, u"o'neil"_s, u"petrov"_s}));
  EXPECT_EQ(wanted, before) << "the caller's list is not changed";
  // Flags end as 1 or 0 (ivanov's -1 becomes 1), PELNA_ADMIN stays as it was, and the rows whose
  // flag was cleared are stamped as well. The new o'neil has no surname, hence coalesce: joining a
  // NULL with || would make the whole line NULL. Only the length of NOW is compared, since its
  // value changes with the clock.
  EXPECT_EQ(
      column(u"SELECT LOGIN || '|' || OSTRIM_ADMIN || '|' || PELNA_ADMIN || '|' || coalesce(LAST_NAME, '') "
             u"|| '|' || CMPU || '|' || USR || '|' || length(NOW) FROM USERS ORDER BY LOGIN"_s),
      (QStringList{u"ivanov|1|1|Иванов|PC-1|Sidorov|14"_s, u"kuznetsov|0|0|Кузнецов|PC-1|Sidorov|14"_s,
                   u"o'neil|1|0||PC-1|Sidorov|14"_s, u"petrov|1|1|Петров|PC-1|Sidorov|14"_s,
                   u"sidorov|0|0|Сидоров|PC-1|Sidorov|14"_s}));
  EXPECT_TRUE(messages.texts().isEmpty());

  // An empty list clears every flag: then every user is an administrator.
  EXPECT_EQ(db.AdminsToDB({QString()}, u"OSTRIM_ADMIN"_s, u"PC-1"_s, u"ivanov"_s), QStringList{QString()});
  EXPECT_EQ(scalar(u"SELECT count(*) FROM USERS WHERE OSTRIM_ADMIN <> 0"_s).toInt(), 0);
  // The login anybody has no row in USERS at all, yet is accepted while no flag is set.
  EXPECT_EQ(db.AdminsToDB({u"kuznetsov"_s}, u"OSTRIM_ADMIN"_s, u"PC-2"_s, u"anybody"_s),
            QStringList{u"kuznetsov"_s});
}

TEST_F(Users, OnlyAnAdministratorWritesTheList) {
  addUsers();
  // petrov's PELNA_ADMIN flag gives him no right over the list of OSTRIM: the right is judged by
  // the column being written.
  EXPECT_EQ(db.AdminsToDB({u"petrov"_s}, u"OSTRIM_ADMIN"_s, u"PC-1"_s, u"petrov"_s), QStringList());
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"AdminsToDB: "_s));
  EXPECT_EQ(db.AdminsFromDB(u"OSTRIM_ADMIN"_s), (QStringList{u"ivanov"_s, u"kuznetsov"_s, u"sidorov"_s}));
  EXPECT_TRUE(scalar(u"SELECT CMPU FROM USERS WHERE LOGIN = 'petrov'"_s).isNull()) << "nothing written";

  // A failure halfway leaves every row as it was.
  messages.clear();
  // The trigger lets petrov's existing row be updated and stops only the insertion of newcomer, so
  // the write breaks partway through.
  exec(u"CREATE TRIGGER no_new_user BEFORE INSERT ON USERS BEGIN SELECT RAISE(ABORT, 'запрещено'); END"_s);
  EXPECT_EQ(db.AdminsToDB({u"petrov"_s, u"newcomer"_s}, u"OSTRIM_ADMIN"_s, u"PC-1"_s, u"IVANOV"_s),
            QStringList());
  EXPECT_EQ(messages.texts(), QStringList{u"AdminsToDB: Изменение не принято: оно нарушает ограничение таблицы базы данных (запрещено)"_s});
  EXPECT_EQ(db.AdminsFromDB(u"OSTRIM_ADMIN"_s), (QStringList{u"ivanov"_s, u"kuznetsov"_s, u"sidorov"_s}));
}

TEST_F(Users, TheProjectsCurrentLetter) {
  exec(
      u"INSERT INTO PROJS (PROJ, LITE, ALIT, STATUS) VALUES ('ПР-1', 'О', 'старое', ''), "
      u"('ПР-1', 'О1', 'Решение 5', 'rev'), ('ПР-2', 'А', 'x', '')"_s);
  clsAttDoc record;
  // The name is found in lower case although it is Cyrillic, which SQLite's own case folding,
  // limited to ASCII, would not do. Of the project's two rows the one with STATUS rev is taken.
  db.LiteFromDB(record, u"пр-1"_s);
  EXPECT_EQ(record.LiteProj, u"О1"_s);
  EXPECT_EQ(record.AlitProj, u"Решение 5"_s);
  // The record still holds О1 from the call above, so the empty results show that both fields are
  // overwritten.
  db.LiteFromDB(record, u"ПР-2"_s);
  EXPECT_EQ(record.LiteProj, QString()) << "no row marked rev";
  EXPECT_EQ(record.AlitProj, QString());
  db.LiteFromDB(record, u"x' OR '1'='1"_s);
  EXPECT_EQ(record.LiteProj, QString());
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Users, TheLetterADesignationLastReceived) {
  exec(
      u"INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME, LITE) VALUES (1, 'АБВГ.301.001 СБ', 1, '\"О\"'), "
      u"(2, 'АБВГ.301.001 СБ', 2, 'литера \"О1\"'), (3, 'АБВГ.302', 1, '\"\"'), (4, 'абвг.303', 1, '\"А\"')"_s);
  DesiDocDBSettings quend;
  quend.editionQuend015 = true;
  // The fixture's own db lacks this edition setting, so a second object is opened on the same
  // folder, after the rows are in place.
  clsDesiDocDB loaded(quend);
  loaded.ThisAppPath(program);
  struct Case {
    QString oboz;
    // When true the letter comes back in quotation marks, О1 as "О1", but an empty letter stays
    // empty. The stored text may hold more than the letter: only the part between its quotes is
    // returned.
    bool quote;
    QString letter;
  } cases[] = {
      {u"АБВГ.301.001 СБ"_s, false, u"О1"_s},  // the later entry wins
      {u"АБВГ.301.001СБ"_s, true, u"\"О1\""_s},
      {u" АБВГ. 301.001  СБ"_s, false, u"О1"_s},
      {u"АБВГ.302"_s, true, u""_s},   // an empty letter, no quotes
      {u"АБВГ.303"_s, false, u""_s},  // letter case counts here
      {u"абвг.303"_s, false, u"А"_s},
      {u"АБВГ.999"_s, false, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oboz.toStdString());
    EXPECT_EQ(loaded.LastLiteDB(c.oboz, c.quote), c.letter);
    EXPECT_EQ(db.LastLiteDB(c.oboz, c.quote), QString()) << "an edition that loads no letters";
  }
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Users, LoginsAndSurnames) {
  addUsers();
  exec(u"INSERT INTO USERS (LOGIN, LAST_NAME) VALUES (NULL, 'Безлогинов')"_s);
  const CacheTable users = db.LoginAndSurname();
  // Five rows are stored, but the one with a NULL login is left out.
  ASSERT_EQ(users.rows(), 4);
  EXPECT_EQ(users(0, 0), u"ivanov"_s);
  // The first index is the column (0 login, 1 surname), the second the row; sorted by login,
  // sidorov comes fourth, at row 3.
  EXPECT_EQ(users(1, 3), u"Сидоров"_s);
  QString group = u"до"_s;
  // The search ignores case and outer spaces, yet the spaces return around the surname; the
  // department comes back trimmed, ' 12 ' as 12.
  EXPECT_EQ(db.LoginToSurname(u" SIDOROV "_s, group), u" Сидоров "_s);
  EXPECT_EQ(group, u"12"_s);
  group = u"до"_s;
  // An unknown login is answered with itself and leaves the group argument untouched, which is why
  // it is set again first.
  EXPECT_EQ(db.LoginToSurname(u"nobody"_s, group), u"nobody"_s);
  EXPECT_EQ(group, u"до"_s);
  EXPECT_EQ(db.SurnameToLogin(u"петров"_s), u"petrov"_s);
  EXPECT_EQ(db.SurnameToLogin(u"Никто"_s), u"Никто"_s);

  exec(u"DELETE FROM USERS"_s);
  // The names read earlier are not reused: once the rows are gone, the list is empty and a surname
  // is no longer translated.
  EXPECT_EQ(db.LoginAndSurname(), CacheTable(3, 0));
  EXPECT_EQ(db.SurnameToLogin(u"Петров"_s), u"Петров"_s);
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Users, MessagesToPrograms) {
  EXPECT_EQ(db.AppMessageToDB(u"ostrim"_s, u"Обновите программу's"_s, u"PC-1"_s, u"ivanov"_s), 1);
  EXPECT_EQ(db.AppMessageToDB(u"ostrim"_s, u"второе"_s, u"PC-2"_s, u"petrov"_s), 1);
  EXPECT_EQ(column(u"SELECT MESS || '|' || CMPU || '|' || length(NOW) FROM APP_MESS WHERE USR = 'ivanov'"_s),
            QStringList{u"Обновите программу's|PC-1|14"_s});
  // The computer name differs from the PC-1 that wrote the message, and the row still goes:
  // program and user decide, and petrov's message stays.
  EXPECT_EQ(db.AppMessageDelDB(u"ostrim"_s, u"PC-9"_s, u"ivanov"_s), 1);
  EXPECT_EQ(column(u"SELECT USR FROM APP_MESS"_s), QStringList{u"petrov"_s});
  exec(u"DROP TABLE APP_MESS"_s);
  EXPECT_EQ(db.AppMessageToDB(u"ostrim"_s, u"x"_s, u"PC"_s, u"u"_s), 0);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"AppMessageToDB: "_s));
}

TEST_F(Users, BackupCopiesTheFileIntoItsFolder) {
  exec(u"INSERT INTO PROJS (PROJ) VALUES ('ПР-1')"_s);
  db.BackupDB(u"перед/обновлением"_s, u"BAZA.sqlite"_s, u"Иванов"_s, u"pc-1"_s);
  const QStringList copies = QDir(program + u"/333"_s).entryList(QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(copies.at(0).startsWith(u"BAZA_"_s));
  // The slash in the remark would split the file name into folders, so it becomes an underscore;
  // the computer name is put in upper case.
  EXPECT_TRUE(copies.at(0).endsWith(u"_Иванов_PC-1_перед_обновлением.sqlite"_s))
      << copies.at(0).toStdString();
  // The time in the name varies, so only the length is compared, against a sample name of the same
  // pattern.
  EXPECT_EQ(copies.at(0).size(),
            QString(u"BAZA_2024.01.31_12.00.00_Иванов_PC-1_перед_обновлением.sqlite"_s).size());
  platform::db::Connection copy;
  copy.open(program + u"/333/"_s + copies.at(0));
  EXPECT_EQ(copy.scalar(u"SELECT PROJ FROM PROJS"_s).toString(), u"ПР-1"_s);
  copy.close();

  // Only a file of the database folder; nothing outside is copied or made.
  for (const QString& bad : {u"../BAZA.sqlite"_s, u"sub/BAZA.sqlite"_s, u"NOSUCH.sqlite"_s, u""_s}) {
    SCOPED_TRACE(bad.toStdString());
    db.BackupDB(u"x"_s, bad, QString(), QString());
  }
  // The one file is the copy made above, so none of the four calls added another, and they showed
  // no message either.
  EXPECT_EQ(QDir(program + u"/333"_s).entryList(QDir::Files).size(), 1);
  EXPECT_TRUE(messages.texts().isEmpty());

  // The subfolder cannot be made.
  QDir(program + u"/333"_s).removeRecursively();
  // A plain file under the subfolder's name keeps the folder from being created.
  dbtest::writeFile(program + u"/333"_s, "not a folder");
  db.BackupDB(u"x"_s, u"BAZA.sqlite"_s, QString(), QString());
  EXPECT_EQ(messages.texts(), QStringList{u"Папка для создания резервной копии БД недоступна"_s});
}

TEST(UsersWithoutDatabase, BackupWithoutAFolderKnownDoesNothing) {
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  // ThisAppPath was not called on this object, so it has no folder to copy from, and it stays
  // silent, unlike the case of a subfolder that cannot be made.
  db.BackupDB(u"x"_s, u"BAZA.sqlite"_s, QString(), QString());
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
