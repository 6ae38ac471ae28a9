#pragma once
// One running instance per user and executable: the lock file "<program>-<login>.lock" in a folder
// of the user's own and nowhere else: in a folder that others may write, another user could put a
// file or a folder under that name and keep the user out. The folder is the user's runtime folder,
// $XDG_RUNTIME_DIR when it is set (when it is refused, no other is tried); else the one the
// system makes at login, /run/user/<uid>, when it is there; else (a run from cron, su, ssh or a
// container) "<program>/run" in the user's folder of state ($XDG_STATE_HOME, else ~/.local/state),
// made 0700 where missing. Never the shared temporary folder. A folder that is not there, is a
// link, is another user's or others may write in is refused, as is one where we may not make
// files; none is ever changed to pass. The folder of our own must be 0700, and every folder above
// it this user's or root's and closed to others' writing or sticky (as /tmp): else another user
// could move it away and start a second run beside the first.
//
// The file holds the holder's process id, program and host, one a line, and the holder keeps an
// operating-system lock (flock) on it while it runs. A new lock file appears whole and locked: it
// is written under a private name, locked, and linked into place. Only a run holding that lock
// keeps another out: a lock file whose operating-system lock nobody holds was left by a run that
// ended without removing it (killed), or is no run's at all (empty, garbage), and is taken over (a
// new file renamed into its place), however young it is.
//
// The lock is released when the object goes: its file is removed (when it is still the one this
// object made) and the operating-system lock dropped.

#include <QString>

#include <memory>
#include <optional>

namespace platform::system {

class SingleInstanceLock {
 public:
  // Why a lock could not be made when no running instance holds it.
  struct Problem {
    enum class Kind {
      NoRuntimeFolder,      // the folder is not there (or cannot be made), or is no folder (`error`)
      FolderIsLink,         // a link stands in the folder's place
      FolderOfAnotherUser,  // the runtime folder belongs to another user
      FolderOpenToOthers,   // others may write in the runtime folder
      FolderNotPrivate,     // the folder of our own is open to others (not 0700)
      FolderAboveOpen,      // a folder above the folder of our own (`path`) is another user's, or
                            // others may write in it and it is not sticky
      FolderRefused,        // we may not make files in the runtime folder (`error`)
      PlaceTaken,           // a folder, a link or another kind of file stands under the lock's name
      FileNotMade,          // the lock file cannot be made, read or put in place (`error`)
    };
    Kind kind = Kind::FileNotMade;
    QString path;   // the runtime folder (its kinds) or the lock file
    int error = 0;  // the system's error (errno) of the call that failed, where one did
  };

  explicit SingleInstanceLock(const QString& executableName);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this object holds the lock (now, or since an earlier call). False while another
  // run holds it (problem() is none then) or when the lock cannot be made (problem() says why).
  bool tryAcquire();
  const std::optional<Problem>& problem() const;
  // The lock file, and its folder (as found when the lock was made or last tried).
  QString lockFilePath() const;
  QString runtimeFolder() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace platform::system
