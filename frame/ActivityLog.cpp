#include "frame/ActivityLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

#include "frame/EditionProfiles.h"
#include "frame/RunObjects.h"
#include "frame/vb/Date.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

namespace frame {

namespace {

const QString kOpened = QStringLiteral("открыто");
const QString kClosed = QStringLiteral("закрыто");

// The folder and its parents exist and a file can be made in it.
bool Writable(const QString& folder) {
  if (!QDir().mkpath(folder)) return false;
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

LogFault& Fault() {
  static LogFault fault;
  return fault;
}

// Takes back the `written` bytes of a line the disk took only in part. The file is open for
// appending, so its offset is the end of what this write put there, wherever other processes'
// lines went before it.
void TakeBack(QFile& file, qint64 written) {
  if (written <= 0) return;
  const off_t end = ::lseek(file.handle(), 0, SEEK_CUR);
  if (end >= written) (void)::ftruncate(file.handle(), end - written);
}

// Appends the bytes in one write; a file that cannot be opened loses its line.
void Append(const QString& path, const QString& lines) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
  const QByteArray bytes = lines.toUtf8();
  const std::unique_ptr<QIODevice> faulty = Fault() ? Fault()(file) : nullptr;
  const qint64 written = (faulty ? *faulty : static_cast<QIODevice&>(file)).write(bytes);
  if (written != bytes.size()) TakeBack(file, written);
  file.close();
}

}  // namespace

LogLines BuildLogLines(const QString& text, const QDateTime& moment, const QString& login) {
  const bool opened = vb::Like(text, kOpened + u'*');
  const bool closed = vb::Like(text, kClosed + u'*');
  QString line = vb::Replace(vb::GeneralDate(moment), QStringLiteral(" "), QStringLiteral("  ")) +
                 QStringLiteral("  Пользователем ") + login + QStringLiteral("  ") + text;
  if (!opened && !closed) line = vb::kTab + line;
  const QString ending = closed ? vb::kCrLf + vb::kCrLf : vb::kCrLf;
  LogLines lines;
  lines.user = line + ending;
  lines.common = vb::Trim(vb::Replace(line, vb::kTab, QString())) + ending;
  return lines;
}

QString ChosenLogRoot() {
  if (gEditionTelbisd || gEditionSulma || gEditionQuend) {
    const qsizetype cut = std::max(gDbFullName.lastIndexOf(u'/'), gDbFullName.lastIndexOf(u'\\'));
    return gDbFullName.left(cut + 1) + QStringLiteral("Log");
  }
  return gAppPath + QStringLiteral("/Log");
}

QString UserStateLogRoot() {
  const QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (!state.isEmpty() && QDir::isAbsolutePath(state))
    return state + u'/' + gExeName + QStringLiteral("/Log");
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Log");
}

LogFault SetLogFault(LogFault fault) {
  LogFault previous = std::move(Fault());
  Fault() = std::move(fault);
  return previous;
}

QString LogFolder() {
  const QString chosen = ChosenLogRoot() + u'/' + gExeName;
  if (Writable(chosen)) return chosen;
  const QString fallback = UserStateLogRoot() + u'/' + gExeName;
  Writable(fallback);
  return fallback;
}

}  // namespace frame

namespace Commun {

void WriteLog(const QString& text) {
  try {
    const frame::LogLines lines = frame::BuildLogLines(text, QDateTime::currentDateTime(), frame::gUserName);
    const QString folder = frame::LogFolder();
    frame::Append(folder + u'/' + frame::gExeName + QStringLiteral(".log"), lines.common);
    frame::Append(folder + u'/' + frame::gExeName + u'_' + frame::gUserName + QStringLiteral(".log"),
                  lines.user);
  } catch (...) {
    // The log never interrupts the user.
  }
}

}  // namespace Commun
