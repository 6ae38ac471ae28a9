#pragma once
// One running instance per user and executable: the lock file "<program>-<login>.lock" in a folder
// of the user's own and nowhere else: in a folder that others may write, another user could put a
// file or a folder under that name and keep the user out. The folder is the user's runtime folder,
// $XDG_RUNTIME_DIR when it is set (refused there, refused: no other is tried); else the one the
// system makes at login, /run/user/<uid>, when it is there; else (a run from cron, su, ssh or a
// container) "<program>/run" in the user's folder of state ($XDG_STATE_HOME, else ~/.local/state),
// made 0700 where missing. Never the shared temporary folder. A folder that is not there, is a
// link, is another user's or others may write in is refused, as is one where we may not make
// files; none is ever changed to pass.
//
// The file holds the holder's process id, program and host, one a line, and the holder keeps an
// operating-system lock (flock) on it while it runs. A new lock file appears whole and locked: it
// is written under a private name, locked, and linked into place. A lock file whose
// operating-system lock nobody holds was left by a run that ended without removing it (killed):
// it is taken over (a new file renamed into its place), unless it cannot be read (empty or
// garbage) and is younger than a second: it may be a run of another build that is still writing
// it. Where the operating-system lock is not to be had on the folder's medium, the file's process
// decides: one that is gone, or an unreadable file older than a second, is taken over.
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
