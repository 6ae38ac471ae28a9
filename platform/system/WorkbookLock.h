#pragma once
// The lock a run holds on a workbook file it may write back, in the form LibreOffice uses, so that
// a designer who has the workbook open in LibreOffice Calc or in another run of this program is
// seen, and sees us:
//
//   ".~lock.<name>#" beside the workbook, one line
//   "<author name>,<system user>,<host>,<date and time>,<profile URL>;"
//
// (a "," ";" or "\" inside a field is written with a "\" before it, as LibreOffice does). Excel's
// owner file "~$<name>" beside the workbook is honoured as well: a workbook open in Excel is held.
//
// The line holds no process id, so the holder also keeps an operating-system lock (flock) on the
// lock file for as long as it holds it. A lock file that a run of this program wrote (its profile
// URL names this program's folder of settings) on this host, with nobody holding the
// operating-system lock, was left by a run that ended without releasing it (killed): it is stale,
// whoever's run it was, and taken over by putting a new lock file in its place (a rename, so a
// stale lock of another user of the computer goes as well, wherever the folder lets us replace
// it). So is whatever stands under the lock file's name and is no file (a link, dangling or not,
// or a folder, where the folder allows replacing it). A lock written by LibreOffice or any other
// program, a lock of another host, a lock file we may not read and Excel's owner file are never
// taken over: the message names the holder, or the file, and says to close the workbook there, or
// to delete the lock file once that program has ended. Where a stale lock cannot be replaced, the
// message says so and names the file to delete.
//
// A new lock file appears whole: it is written under a short private name, locked, and linked (or
// renamed) into place, so a reader never sees an empty line. A folder where no lock file can be
// made (read-only, or a medium that refuses it) leaves the workbook unlocked: nothing can be saved
// there either. A workbook whose name leaves no room for the lock file's (the file system's 255
// bytes) is refused with a message that says so: it cannot be held against a second writer.
//
// The lock is released when the object goes: its file is removed (when it is still the one this
// object made) and the operating-system lock dropped; a run that is killed leaves only the file,
// which the next run takes over.

#include <QString>

#include <memory>
#include <optional>

namespace platform::system {

// Who a lock line names.
struct LockIdentity {
  QString author;      // the person (the account's full name, else the login)
  QString user;        // the login
  QString host;        // the computer
  QString time;        // "dd.MM.yyyy HH:mm", when the lock was taken
  QString profileUrl;  // "file:///home/ivan/.config/<program>"

  // This run: the account's full name and login, the host, now, and the program's own folder of
  // settings as the profile URL (the program being the application's name).
  static LockIdentity ofThisRun();
};

struct LockHolder {
  enum class Kind {
    Run,           // a run of this program (alive, of another host, or stale where it stays)
    OtherProgram,  // LibreOffice Calc, or whoever else wrote a lock line
    Excel,         // Excel's owner file
    Unreadable,    // a lock file this user may not read: who holds it is unknown
    NotAFile,      // something that is no file stands under the lock file's name, not replaceable
    NameTooLong,   // the workbook's name leaves no room for the lock file's name
  };
  Kind kind = Kind::Run;
  LockIdentity who;
  QString file;  // the lock (or owner) file that names the holder
  bool otherHost = false;
  bool stale = false;  // a run that ended without releasing its lock, whose file cannot be replaced

  // "Иван Петров (ivan, компьютер ws-12, с 05.03.2025 10:15)"
  QString describe() const;
};

// The message for a workbook someone else holds: who holds it, where, and what to do.
QString heldMessage(const QString& workbookPath, const LockHolder& holder);

class WorkbookLock {
 public:
  explicit WorkbookLock(const QString& workbookPath, LockIdentity me = LockIdentity::ofThisRun());
  ~WorkbookLock();
  WorkbookLock(const WorkbookLock&) = delete;
  WorkbookLock& operator=(const WorkbookLock&) = delete;

  // Takes the lock: true when nobody else holds the workbook (this object holds its lock file
  // now, or the folder takes none); false when someone else does, who is then in holder().
  bool tryAcquire();
  // Gives the lock up (also done when the object goes).
  void release();
  // True while this object holds a lock file.
  bool isHeld() const;
  // Who held the workbook at the last tryAcquire that failed.
  const std::optional<LockHolder>& holder() const;

  QString workbookPath() const;
  static QString lockFileOf(const QString& workbookPath);   // ".~lock.<name>#" beside it
  static QString ownerFileOf(const QString& workbookPath);  // Excel's "~$<name>" beside it

  // The lock line of an identity, and an identity read from a line (none when it is no lock line).
  static QByteArray lockLine(const LockIdentity& who);
  static std::optional<LockIdentity> parseLockLine(const QByteArray& line);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace platform::system
