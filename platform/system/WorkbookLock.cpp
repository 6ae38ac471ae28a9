#include "platform/system/WorkbookLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>
#include <QUrl>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/system/System.h"

namespace platform::system {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The account's full name (the first part of its comment field), else the login.
QString accountFullName() {
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_gecos) {
    const QString gecos = QString::fromLocal8Bit(pw->pw_gecos).section(u',', 0, 0).trimmed();
    if (!gecos.isEmpty()) return gecos;
  }
  return loginName();
}

// The last segment of a profile URL: the program's name in ours ("…/.config/ostrim"), "4" in
// LibreOffice's ("…/libreoffice/4").
QString programOf(const QString& profileUrl) {
  const QString path = QUrl(profileUrl).path();
  return path.section(u'/', -1, -1, QString::SectionSkipEmpty);
}

QString escapeField(const QString& field) {
  QString out;
  for (const QChar c : field) {
    if (c == u',' || c == u';' || c == u'\\') out += u'\\';
    // A line break would end the line early for other readers.
    out += (c == u'\n' || c == u'\r') ? QChar(u' ') : c;
  }
  return out;
}

QByteArray readAll(int fd) {
  QByteArray data;
  char buffer[512];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    data.append(buffer, n);
    at += n;
    if (data.size() > 64 * 1024) break;  // no lock line is that long
  }
  return data;
}

bool writeAllAt0(int fd, const QByteArray& data) {
  if (::ftruncate(fd, 0) != 0) return false;
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = ::pwrite(fd, data.constData() + done, static_cast<size_t>(data.size() - done), done);
    if (n <= 0) return false;
    done += n;
  }
  ::fsync(fd);
  return true;
}

// True when the open file is still the one at `path` (not removed or replaced meanwhile).
bool lockIsAt(int fd, const QByteArray& path) {
  struct stat open {
  }, there{};
  if (::fstat(fd, &open) != 0 || ::stat(path.constData(), &there) != 0) return false;
  return open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

// Excel's owner file: the first byte is the length of the user's name, the name follows in the
// system's code page; later versions repeat it as UTF-16 from byte 54, after its length.
std::optional<LockHolder> excelOwner(const QString& ownerFile) {
  QFile f(ownerFile);
  if (!f.exists()) return std::nullopt;
  LockHolder h;
  h.kind = LockHolder::Kind::Excel;
  h.file = ownerFile;
  if (f.open(QIODevice::ReadOnly)) {
    const QByteArray data = f.read(512);
    if (data.size() >= 56) {
      const int n = static_cast<uchar>(data[54]) | (static_cast<uchar>(data[55]) << 8);
      if (n > 0 && 56 + 2 * n <= data.size()) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        h.who.author = QString(utf16(data.mid(56, 2 * n))).trimmed();
      }
    }
    if (h.who.author.isEmpty() && !data.isEmpty()) {
      const int n = static_cast<uchar>(data[0]);
      const QByteArray name = data.mid(1, n);
      QStringDecoder cp1251("windows-1251");
      h.who.author = (cp1251.isValid() ? QString(cp1251(name)) : QString::fromLatin1(name)).trimmed();
    }
  }
  if (h.who.author.isEmpty()) h.who.author = QStringLiteral("Excel");
  return h;
}

enum class Made { Created, Exists, Impossible, NameTooLong };
enum class Replaced { Yes, No, Changed };

// The file system's limit on a name: a lock file named after a long workbook may pass it.
bool tooLong(int error) { return error == ENAMETOOLONG; }

}  // namespace

LockIdentity LockIdentity::ofThisRun() {
  LockIdentity me;
  me.author = accountFullName();
  me.user = loginName();
  me.host = computerName();
  me.time = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
  QString program = QCoreApplication::applicationName();
  if (program.isEmpty()) program = QStringLiteral("ostrim");
  me.profileUrl =
      QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
                          program)
          .toString();
  return me;
}

QString LockHolder::describe() const {
  QString place;
  if (!who.user.isEmpty()) place = who.user;
  if (!who.host.isEmpty())
    place += (place.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("компьютер ") + who.host;
  if (!who.time.isEmpty())
    place += (place.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("с ") + who.time;
  const QString name = who.author.isEmpty() ? who.user : who.author;
  if (name.isEmpty() && place.isEmpty()) return QStringLiteral("пользователь неизвестен");
  if (place.isEmpty() || place == name) return name;
  return QStringLiteral("%1 (%2)").arg(name, place);
}

QString heldMessage(const QString& workbookPath, const LockHolder& holder) {
  const QString book = shown(workbookPath);
  const QString who = holder.describe();
  const QString lockFile = shown(holder.file);
  switch (holder.kind) {
    case LockHolder::Kind::Run:
      if (holder.stale)
        return QStringLiteral(
                   "Книга \"%1\" заблокирована запуском программы, который завершился, не сняв "
                   "блокировку: %2.\nЗаменить файл блокировки нельзя: нет прав на него или на папку "
                   "книги. Если программа уже завершена, удалите файл блокировки \"%3\".")
            .arg(book, who, lockFile);
      if (holder.otherHost)
        return QStringLiteral(
                   "Книга \"%1\" открыта для изменения программой на другом компьютере: %2.\n"
                   "Если программа там уже завершена, удалите файл блокировки \"%3\".")
            .arg(book, who, lockFile);
      return QStringLiteral("Книга \"%1\" открыта для изменения в другом запуске программы: %2.")
          .arg(book, who);
    case LockHolder::Kind::OtherProgram:
      return QStringLiteral(
                 "Книга \"%1\" открыта в другой программе (LibreOffice Calc или другой): %2.\n"
                 "Закройте книгу в той программе; если та программа уже завершена, удалите "
                 "файл блокировки \"%3\".")
          .arg(book, who, lockFile);
    case LockHolder::Kind::Excel:
      return QStringLiteral(
                 "Книга \"%1\" открыта в Excel: %2.\n"
                 "Закройте книгу в Excel; если Excel уже завершён, удалите файл \"%3\".")
          .arg(book, who, lockFile);
    case LockHolder::Kind::Unreadable:
      return QStringLiteral(
                 "Книга \"%1\" открыта в другой программе: её файл блокировки \"%2\" нельзя "
                 "прочитать, кто открыл книгу, неизвестно.\nЕсли программа уже завершена, удалите "
                 "файл блокировки \"%2\".")
          .arg(book, lockFile);
    case LockHolder::Kind::NotAFile:
      return QStringLiteral(
                 "Книгу \"%1\" нельзя заблокировать: на месте её файла блокировки \"%2\" "
                 "находится не файл (например, папка), и заменить его нельзя.\nЕсли книгу никто "
                 "не открывает, удалите \"%2\".")
          .arg(book, lockFile);
    case LockHolder::Kind::NameTooLong:
      return QStringLiteral(
                 "Книгу \"%1\" нельзя заблокировать: имя её файла слишком длинное (%2 байт), "
                 "а имя файла блокировки \".~lock.<имя книги>#\" не может быть длиннее %3 байт.\n"
                 "Сократите имя файла книги.")
          .arg(book)
          .arg(QFile::encodeName(QFileInfo(workbookPath).fileName()).size())
          .arg(kMaxNameBytes);
  }
  return QString();
}

struct WorkbookLock::Impl {
  QString workbook;
  QString lockFile;
  QByteArray lockPath;    // encoded
  QByteArray folderPath;  // encoded, the workbook's folder
  LockIdentity me;
  int fd = -1;
  std::optional<LockHolder> holder;

  // A lock file of ours under a short private name beside the lock file's place (so that a long
  // workbook name does not make it too long), filled and locked; -1 when the folder takes none.
  int makePrivate(const QByteArray& line, QByteArray& name) const {
    static std::atomic<int> count{0};
    for (int attempt = 0; attempt < 4; ++attempt) {
      name = folderPath + "/.~ostrim-lock-" + QByteArray::number(static_cast<qint64>(::getpid())) + '-' +
             QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '-' + QByteArray::number(++count);
      const int f = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (f < 0) {
        if (errno == EEXIST) continue;  // left by a killed run of the same number
        return -1;
      }
      // Readable by every user whatever the umask: another user's run must see who holds it.
      ::fchmod(f, 0644);
      if (::flock(f, LOCK_EX | LOCK_NB) == 0 && writeAllAt0(f, line)) return f;
      ::unlink(name.constData());
      ::close(f);
      return -1;
    }
    return -1;
  }

  // A new lock file, filled and locked before it appears under its name.
  Made create(const QByteArray& line) {
    QByteArray temp;
    const int f = makePrivate(line, temp);
    if (f < 0) return Made::Impossible;
    if (::link(temp.constData(), lockPath.constData()) == 0) {
      ::unlink(temp.constData());
      fd = f;
      return Made::Created;
    }
    const int linkError = errno;
    ::unlink(temp.constData());
    ::close(f);
    if (linkError == EEXIST) return Made::Exists;
    if (tooLong(linkError)) return Made::NameTooLong;
    // A medium without hard links: the lock file made in place (its line follows at once).
    const int g = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (g < 0) return errno == EEXIST ? Made::Exists : tooLong(errno) ? Made::NameTooLong : Made::Impossible;
    if (::flock(g, LOCK_EX | LOCK_NB) != 0 || !writeAllAt0(g, line)) {
      ::unlink(lockPath.constData());
      ::close(g);
      return Made::Impossible;
    }
    fd = g;
    return Made::Created;
  }

  // A new lock file of ours put in place of what stands under the lock file's name (a rename
  // replaces a file whoever owns it, and a link, wherever the folder lets us); false when the
  // folder does not allow it, or it is a folder.
  bool replace(const QByteArray& line) {
    QByteArray temp;
    const int f = makePrivate(line, temp);
    if (f < 0) return false;
    if (::rename(temp.constData(), lockPath.constData()) != 0) {
      ::unlink(temp.constData());
      ::close(f);
      return false;
    }
    fd = f;
    return true;
  }

  // What stands under the lock file's name and is no file, replaced by a lock file of ours. The
  // folder's operating-system lock keeps two runs from both replacing it: the second one finds the
  // first one's lock file there and looks again (Changed).
  Replaced replaceNonFile(const QByteArray& line) {
    const int folder = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
      for (int wait = 0; wait < 100 && ::flock(folder, LOCK_EX | LOCK_NB) != 0; ++wait) ::usleep(10000);
    Replaced result = Replaced::Changed;
    struct stat there {};
    if (::lstat(lockPath.constData(), &there) == 0 && !S_ISREG(there.st_mode))
      result = replace(line) ? Replaced::Yes : Replaced::No;
    if (folder >= 0) ::close(folder);
    return result;
  }

  LockHolder holderFrom(const std::optional<LockIdentity>& line, LockHolder::Kind kind) const {
    LockHolder h;
    h.kind = kind;
    h.file = lockFile;
    if (line) h.who = *line;
    h.otherHost = line && !line->host.isEmpty() && line->host != me.host;
    return h;
  }

  bool ours(const std::optional<LockIdentity>& line) const {
    return line && !line->profileUrl.isEmpty() && programOf(line->profileUrl) == programOf(me.profileUrl);
  }
};

WorkbookLock::WorkbookLock(const QString& workbookPath, LockIdentity me) : d(std::make_unique<Impl>()) {
  d->workbook = QFileInfo(workbookPath).absoluteFilePath();
  d->lockFile = lockFileOf(d->workbook);
  d->lockPath = encoded(d->lockFile);
  d->folderPath = encoded(QFileInfo(d->workbook).absolutePath());
  d->me = std::move(me);
}

WorkbookLock::~WorkbookLock() { release(); }

bool WorkbookLock::tryAcquire() {
  if (d->fd >= 0) return true;
  d->holder.reset();
  if (std::optional<LockHolder> excel = excelOwner(ownerFileOf(d->workbook))) {
    d->holder = std::move(excel);
    return false;
  }
  const QByteArray line = lockLine(d->me);
  // A few rounds: a lock file may be removed or replaced between the looks.
  for (int round = 0; round < 8; ++round) {
    switch (d->create(line)) {
      case Made::Created:
        return true;
      case Made::Impossible:
        return true;  // nothing can be locked (or saved) in that folder
      case Made::NameTooLong:
        d->holder = d->holderFrom(std::nullopt, LockHolder::Kind::NameTooLong);
        return false;
      case Made::Exists:
        break;
    }
    struct stat there {};
    if (::lstat(d->lockPath.constData(), &there) != 0) continue;  // removed meanwhile: try again
    if (!S_ISREG(there.st_mode)) {
      // No lock file but a link (dangling or not) or a folder: nobody holds it.
      switch (d->replaceNonFile(line)) {
        case Replaced::Yes:
          return true;
        case Replaced::Changed:
          continue;
        case Replaced::No:
          d->holder = d->holderFrom(std::nullopt, LockHolder::Kind::NotAFile);
          return false;
      }
    }
    int f = ::open(d->lockPath.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (f < 0 && errno == EACCES) f = ::open(d->lockPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (f < 0) {
      if (errno != EACCES) continue;  // removed or replaced meanwhile: try again
      d->holder = d->holderFrom(std::nullopt, LockHolder::Kind::Unreadable);
      return false;
    }
    const std::optional<LockIdentity> found = parseLockLine(readAll(f));
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
      // A live run holds it.
      ::close(f);
      d->holder = d->holderFrom(found, LockHolder::Kind::Run);
      return false;
    }
    if (!lockIsAt(f, d->lockPath)) {
      ::close(f);
      continue;
    }
    // Only a line of this program, written on this host, is known to be stale here: it is
    // replaced while its operating-system lock is ours, so no other run takes it over meanwhile.
    const bool stale = d->ours(found) && found->host == d->me.host;
    const bool replaced = stale && d->replace(line);
    ::close(f);
    if (replaced) return true;
    d->holder = d->holderFrom(found, d->ours(found) ? LockHolder::Kind::Run : LockHolder::Kind::OtherProgram);
    d->holder->stale = stale;
    return false;
  }
  d->holder = d->holderFrom(std::nullopt, LockHolder::Kind::Run);
  return false;
}

void WorkbookLock::release() {
  if (d->fd < 0) return;
  if (lockIsAt(d->fd, d->lockPath)) ::unlink(d->lockPath.constData());
  ::close(d->fd);
  d->fd = -1;
}

bool WorkbookLock::isHeld() const { return d->fd >= 0; }
const std::optional<LockHolder>& WorkbookLock::holder() const { return d->holder; }
QString WorkbookLock::workbookPath() const { return d->workbook; }

QString WorkbookLock::lockFileOf(const QString& workbookPath) {
  const QFileInfo info(workbookPath);
  return QDir(info.absolutePath()).filePath(QStringLiteral(".~lock.") + info.fileName() + u'#');
}

QString WorkbookLock::ownerFileOf(const QString& workbookPath) {
  const QFileInfo info(workbookPath);
  return QDir(info.absolutePath()).filePath(QStringLiteral("~$") + info.fileName());
}

QByteArray WorkbookLock::lockLine(const LockIdentity& who) {
  const QStringList fields{escapeField(who.author), escapeField(who.user), escapeField(who.host),
                           escapeField(who.time), escapeField(who.profileUrl)};
  return fields.join(u',').toUtf8() + ';';
}

std::optional<LockIdentity> WorkbookLock::parseLockLine(const QByteArray& line) {
  const QString text = QString::fromUtf8(line);
  QStringList fields{QString()};
  bool escaped = false, ended = false;
  for (const QChar c : text) {
    if (escaped) {
      fields.last() += c;
      escaped = false;
    } else if (c == u'\\') {
      escaped = true;
    } else if (c == u',') {
      fields.append(QString());
    } else if (c == u';') {
      ended = true;
      break;
    } else {
      fields.last() += c;
    }
  }
  if (!ended || fields.size() < 5) return std::nullopt;
  LockIdentity who;
  who.author = fields[0];
  who.user = fields[1];
  who.host = fields[2];
  who.time = fields[3];
  who.profileUrl = fields[4];
  return who;
}

}  // namespace platform::system
