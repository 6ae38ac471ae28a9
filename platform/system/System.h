#pragma once
// Operating-system services: who and where we run, file facts, file searches with the classic
// masks, opening files with their associated program, starting helper programs (never through a
// shell), folder and file pickers, and a pause that keeps events flowing. The single-instance
// lock is in platform/system/InstanceLock.h.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform::system {

// The longest name of one file the file systems take, in bytes (a path's every part).
inline constexpr qsizetype kMaxNameBytes = 255;

// The computer's host name.
QString computerName();
// The login of the effective user, from the account database (never from the environment).
QString loginName();

// True when `name` matches a file mask of "*" and "?" only, ignoring case; every other
// character (also "#" and "[") is itself.
bool matchesMask(const QString& name, const QString& mask);

enum class EntryKind { Files, Folders, Both };
// Names (not paths) of the entries of `folder` matching `mask`, sorted by name ignoring case.
// Symbolic links are neither listed as folders nor followed; "." and ".." never appear.
// A folder that cannot be listed gives an empty list.
QStringList listEntries(const QString& folder, const QString& mask, EntryKind kind);

struct FileFacts {
  bool exists = false;
  bool isFolder = false;
  bool isSymLink = false;
  bool writable = false;
  bool hidden = false;  // name starts with "."
  qint64 size = 0;
  QDateTime created;  // birth time where the file system keeps one, else the change time
  QDateTime modified;
  QDateTime accessed;
};
FileFacts fileFacts(const QString& path);

// Opens a file, or a web address ("http://", "https://"), with the desktop's associated
// program. The opener can be replaced: tests install a recorder, batch runs without a display
// install one that does nothing.
using Opener = std::function<bool(const QString& path)>;
bool openWithAssociatedProgram(const QString& path);
Opener setOpener(Opener opener);

// Starts a helper program with an argument list, detached, never through a shell.
// Returns false when it could not be started. Replaceable for tests like the opener.
using Starter =
    std::function<bool(const QString& program, const QStringList& arguments, const QString& workingFolder)>;
bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder = QString());
Starter setStarter(Starter starter);

// Folder and file pickers. Cancel gives an empty text. The system's dialogs, over the owner of
// boxes (platform/ui/WindowOwner.h), where a screen shows them; without one they answer Cancel.
// Replaceable for tests and batch runs.
struct Pickers {
  std::function<QString(const QString& title, const QString& startFolder)> folder;
  std::function<QString(const QString& title, const QString& startFolder, const QString& filter)> openFile;
  std::function<QString(const QString& title, const QString& suggestedPath, const QString& filter)> saveFile;
};
QString pickFolder(const QString& title, const QString& startFolder = QString());
QString pickOpenFile(const QString& title, const QString& startFolder, const QString& filter);
QString pickSaveFile(const QString& title, const QString& suggestedPath, const QString& filter);
Pickers setPickers(Pickers pickers);

// Write and removal tests made before a file is written over or an earlier copy is replaced.
// Neither changes anything on disk that was not created by the test itself. Replaceable for
// tests (a read-only folder stays writable for root; a file held open cannot be staged).
struct FileProbes {
  // 0 when a file can be created in `folder`: a temporary file of our own with a unique name is
  // created and removed again; else the system's error (errno) that refused it (ENOTDIR for a
  // path that is no folder).
  std::function<int(const QString& folder)> folderWriteError;
  // True when the plain file `path` could be removed now: it is no symbolic link and its folder
  // lets us remove entries.
  std::function<bool(const QString& path)> fileRemovable;
};
int folderWriteError(const QString& folder);
bool folderWritable(const QString& folder);  // folderWriteError is 0
bool fileRemovable(const QString& path);
FileProbes setFileProbes(FileProbes probes);

// Waits `milliseconds` while window and timer events keep being processed; the user's keys and
// clicks wait until the caller returns (it pauses inside a command).
void pause(int milliseconds);

}  // namespace platform::system
