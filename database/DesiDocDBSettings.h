#pragma once
// What the database class takes from the program's settings. The frame fills it from the
// edition profile (marker files beside the program) and the settings store; the class reads
// nothing else from outside.

#include <QString>
#include <QStringList>

#include "platform/system/System.h"

struct DesiDocDBSettings {
  // Edition profiles that have a database file of their own, in the order in which they are
  // tested when that file is looked for; the first one set names the file.
  bool editionTelbisd = false;
  bool editionMorvad = false;
  bool editionQuend015 = false;
  bool editionQuend045 = false;
  bool editionSulma = false;

  // Passwords tried, in this order, after the attempt without a password. They apply only to
  // database back ends that have passwords; an SQLite file has none, so they are never used
  // with it. They are never shown or written to a log.
  QStringList passwords = DefaultPasswords();

  // The computer's name and the user's login of the run (the shared gComputerName and
  // gUserName): the stamps of the materials written with a document. Start-up gives the values
  // it took once; until then they are this machine's and this user's.
  QString computerName = platform::system::computerName();
  QString userName = platform::system::loginName();

  // Either of the two Quend profiles: the letters of change notices are cached at start-up.
  bool editionQuend() const { return editionQuend015 || editionQuend045; }

  // The file name of the edition's own database ("DATABASE_TELBISD.sqlite"), empty when no
  // such edition is set.
  QString editionFileName() const;

  // The default of the password setting: a 3-character and a 6-character password.
  static QStringList DefaultPasswords();
};
