/*
 * Answers questions about the account, folder entries and files directly through Qt and POSIX, but
 * routes work that reaches outside the program (opening, starting, picking, probing) through
 * function objects. Each group of these sits in a function-local static, built on first use and
 * returned by reference, so the whole process shares one set. The set functions swap in a
 * replacement and hand back the previous one, which the caller can later put back. An emptied
 * function object answers as a failure or as Cancel instead of throwing when called.
 */
#include "platform/system/System.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"
#include "platform/ui/ScreenCatchUp.h"
#include "platform/ui/WindowOwner.h"

namespace platform::system {

QString computerName() { return QSysInfo::machineHostName(); }

// An account without a database entry gives its number as text, such as "1000".
QString loginName() {
  if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
  return QString::number(geteuid());
}

bool matchesMask(const QString& name, const QString& mask) {
  // Greedy "*" with one backtrack point; "?" is any one character.
  qsizetype n = 0, m = 0, starM = -1, starN = 0;
  // For "a.x.xls" and "*.xls", "a" fails against ".", so the star takes it; ".x" then matches but
  // "." fails against "l", so the star takes "." and later "x" as well, and the final ".xls"
  // matches to the end.
  while (n < name.size()) {
    // Tested before the literal comparison: a "*" in the name would otherwise use up the mask's
    // star as an ordinary character.
    if (m < mask.size() && mask.at(m) == u'*') {
      starM = m++;
      starN = n;
    } else if (m < mask.size() &&
               (mask.at(m) == u'?' || mask.at(m).toCaseFolded() == name.at(n).toCaseFolded())) {
      ++m;
      ++n;
    } else if (starM >= 0) {
      // Only the latest star is retried, giving it one character more. Earlier stars already
      // stopped at their first fit, which leaves the most text for the rest. starN grows each
      // time, so the loop ends.
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask.at(m) == u'*') ++m;
  // Leftover stars may stand for nothing, but "?" needs a character: "a?" does not match "a". An
  // empty mask matches only an empty name.
  return m == mask.size();
}

QStringList listEntries(const QString& folder, const QString& mask, EntryKind kind) {
  QDir dir(folder);
  if (!dir.exists()) return {};
  QStringList out;
  // QDir::System is what brings in dangling links and special files on Unix.
  const QFileInfoList infos =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QFileInfo& fi : infos) {
    // isDir() follows links, so a link to a folder needs the second test; it is listed among the
    // files.
    const bool folderEntry = fi.isDir() && !fi.isSymLink();
    if (kind == EntryKind::Files && folderEntry) continue;
    if (kind == EntryKind::Folders && !folderEntry) continue;
    if (!matchesMask(fi.fileName(), mask)) continue;
    out << fi.fileName();
  }
  std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names differing only in case get a fixed order whatever order the folder yields: "A.txt"
    // before "a.txt".
    return c != 0 ? c < 0 : a < b;
  });
  return out;
}

FileFacts fileFacts(const QString& path) {
  FileFacts f;
  const QFileInfo fi(path);
  f.isSymLink = fi.isSymLink();
  // exists() follows a link and is false for a dangling one, which still occupies its name.
  f.exists = fi.exists() || f.isSymLink;
  if (!f.exists) return f;
  // Unlike in listEntries, a link to a folder counts as a folder here.
  f.isFolder = fi.isDir();
  f.writable = fi.isWritable();
  f.hidden = fi.fileName().startsWith(u'.');
  f.size = fi.size();
  f.created = fi.birthTime().isValid() ? fi.birthTime() : fi.metadataChangeTime();
  f.modified = fi.lastModified();
  f.accessed = fi.lastRead();
  return f;
}

namespace {

// The toolkit's messages while the desktop is asked to open a file, less its line that no
// program to open it was found: the opener answers false and its caller says so in its own words.
class NoLauncherLine {
 public:
  NoLauncherLine() { previous() = qInstallMessageHandler(&pass); }
  ~NoLauncherLine() { qInstallMessageHandler(previous()); }
  NoLauncherLine(const NoLauncherLine&) = delete;
  NoLauncherLine& operator=(const NoLauncherLine&) = delete;

 private:
  // Static because a message handler is a plain function without an object. Only one instance may
  // live at a time: a nested one would save pass as its own predecessor, and pass would call
  // itself endlessly.
  static QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
  }
  static void pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Unable to detect a launcher"))) return;
    if (previous()) previous()(type, context, text);
  }
};

Opener& opener() {
  static Opener o = [](const QString& path) {
    const bool web = path.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                     path.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    const NoLauncherLine quiet;
    // fromLocalFile keeps "#" and "%" as part of a file name; parsed as a URL, "report#2.pdf"
    // would lose "#2.pdf" to the fragment.
    return QDesktopServices::openUrl(web ? QUrl(path) : QUrl::fromLocalFile(path));
  };
  return o;
}

Starter& starter() {
  static Starter s = [](const QString& program, const QStringList& arguments, const QString& workingFolder) {
    // True means only that the program started; its exit code is not seen.
    return QProcess::startDetached(program, arguments, workingFolder);
  };
  return s;
}

// A system's dialog over the owner of boxes (platform/ui/WindowOwner.h), only where a screen shows
// it; without one Cancel.
QString pickOwned(const std::function<QString(QWidget* owner)>& dialog) {
  if (!platform::ui::hasDisplay()) return QString();
  QWidget* owner = platform::ui::ownerWindow();
  // Named so that it lasts until the dialog has returned; a temporary would end before it opens.
  const platform::ui::StaysOnTopPause pause(owner);
  return dialog(owner);
}

Pickers& pickers() {
  static Pickers p{
      [](const QString& title, const QString& start) {
        return pickOwned([&](QWidget* owner) { return QFileDialog::getExistingDirectory(owner, title, start); });
      },
      [](const QString& title, const QString& start, const QString& filter) {
        return pickOwned(
            [&](QWidget* owner) { return QFileDialog::getOpenFileName(owner, title, start, filter); });
      },
      [](const QString& title, const QString& suggested, const QString& filter) {
        return pickOwned([&](QWidget* owner) {
          platform::ui::SaveFileDialog dialog(owner, title, suggested, filter);
          return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
        });
      },
  };
  return p;
}

}  // namespace

bool openWithAssociatedProgram(const QString& path) { return opener() ? opener()(path) : false; }

Opener setOpener(Opener o) {
  Opener previous = std::move(opener());
  opener() = std::move(o);
  return previous;
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  return starter() ? starter()(program, arguments, workingFolder) : false;
}

Starter setStarter(Starter s) {
  Starter previous = std::move(starter());
  starter() = std::move(s);
  return previous;
}

QString pickFolder(const QString& title, const QString& startFolder) {
  // Each picker is checked separately, so a replacement set may fill in only some of them.
  if (!pickers().folder) return QString();
  return pickers().folder(title, startFolder);
}

QString pickOpenFile(const QString& title, const QString& startFolder, const QString& filter) {
  if (!pickers().openFile) return QString();
  return pickers().openFile(title, startFolder, filter);
}

QString pickSaveFile(const QString& title, const QString& suggestedPath, const QString& filter) {
  if (!pickers().saveFile) return QString();
  return pickers().saveFile(title, suggestedPath, filter);
}

Pickers setPickers(Pickers p) {
  Pickers previous = std::move(pickers());
  pickers() = std::move(p);
  return previous;
}

namespace {

FileProbes& fileProbes() {
  static FileProbes p{
      [](const QString& folder) {
        const QFileInfo info(folder);
        // A dangling link ends up as ENOENT, since both tests follow it.
        if (!info.isDir()) return info.exists() ? ENOTDIR : ENOENT;
        // A hidden name of our own, unique, removed at once: no user file is touched.
        QByteArray probe =
            QFile::encodeName(info.absoluteFilePath() + QStringLiteral("/.ostrim-probe-XXXXXX"));
        // mkostemp writes the chosen name into the buffer, which unlink then uses. Really creating
        // a file also reveals refusals that permission bits do not show, such as an exhausted
        // quota.
        const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
        if (fd < 0) return errno;
        ::close(fd);
        ::unlink(probe.constData());
        return 0;
      },
      [](const QString& path) {
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile()) return false;
        const QByteArray folder = QFile::encodeName(info.absolutePath());
        // Removing a file takes rights on its folder, not on the file, so a read-only file can
        // pass.
        if (::access(folder.constData(), W_OK | X_OK) != 0) return false;
        // In a sticky folder (like /tmp) only the owner of the file or of the folder removes it.
        struct stat folderStat {};
        struct stat fileStat {};
        if (::stat(folder.constData(), &folderStat) != 0) return false;
        if (!(folderStat.st_mode & S_ISVTX)) return true;
        if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &fileStat) != 0) return false;
        const uid_t me = ::geteuid();
        // In a root-owned /tmp with the sticky bit, a file of user 1000 is removable for 1000 and
        // root, but not for 1001.
        return me == 0 || fileStat.st_uid == me || folderStat.st_uid == me;
      }};
  return p;
}

}  // namespace

int folderWriteError(const QString& folder) {
  // Without a probe the answer is an error, so folderWritable says no.
  return fileProbes().folderWriteError ? fileProbes().folderWriteError(folder) : EACCES;
}

bool folderWritable(const QString& folder) { return folderWriteError(folder) == 0; }

bool fileRemovable(const QString& path) {
  return fileProbes().fileRemovable ? fileProbes().fileRemovable(path) : false;
}

FileProbes setFileProbes(FileProbes probes) {
  FileProbes previous = std::move(fileProbes());
  fileProbes() = std::move(probes);
  return previous;
}

void pause(int milliseconds) {
  const platform::ui::HoldInput hold;
  QEventLoop loop;
  // The quit is delivered only by a running event loop, so even 0 milliseconds cannot end the loop
  // before exec() starts.
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace platform::system
