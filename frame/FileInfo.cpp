#include "frame/FileInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <fcntl.h>
#include <sys/stat.h>

#include "frame/DrivePath.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "platform/system/System.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint32 kReadOnly = 1;
constexpr qint32 kHidden = 2;
constexpr qint32 kFolder = 16;

QDateTime WholeSeconds(const QDateTime& t) {
  if (!t.isValid()) return t;
  const QDateTime local = t.toLocalTime();
  return QDateTime::fromSecsSinceEpoch(local.toSecsSinceEpoch());
}

// The icon provider needs the widgets' application object.
bool HaveIconProvider() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

bool NotWritable(const QFileInfo& fi) {
  constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return !fi.isWritable() || (fi.permissions() & anyWrite) == 0;
}

}  // namespace

void CFileInfo::FullPathName(const QString& path) {
  if (path.isEmpty()) return;
  const QString local = frame::LocalPath(path);
  const QString absolute = QDir::cleanPath(QFileInfo(local).absoluteFilePath());
  if (absolute.isEmpty()) return;
  m_fullPathName = absolute;
  Refresh();
}

void CFileInfo::Refresh() {
  const platform::system::FileFacts facts = platform::system::fileFacts(m_fullPathName);
  if (m_fullPathName.isEmpty() || !facts.exists) {
    m_fileExists = false;
    return;
  }
  const QFileInfo fi(m_fullPathName);
  m_size = facts.size;
  m_attributes =
      (facts.isFolder ? kFolder : 0) | (NotWritable(fi) ? kReadOnly : 0) | (facts.hidden ? kHidden : 0);
  m_fileExists = true;
  m_pathExists = true;
  m_creationTime = WholeSeconds(facts.created);
  m_lastAccessTime = WholeSeconds(facts.accessed);
  m_modifyTime = WholeSeconds(facts.modified);

  m_filename = fi.fileName();
  m_filePath = fi.absolutePath();
  if (!m_filePath.endsWith(u'/')) m_filePath += u'/';
  m_fullPathName = m_filePath + m_filename;
  const qsizetype point = m_filename.lastIndexOf(u'.');
  m_fileExtension = point < 0 ? QString() : m_filename.mid(point + 1);

  m_shortName = m_filename;
  m_shortPathName = m_fullPathName;
  m_shortPath = m_filePath;

  struct stat st {};
  if (::stat(QFile::encodeName(m_fullPathName).constData(), &st) == 0) {
    m_compressedSize = static_cast<qint64>(st.st_blocks) * 512;
  }

  m_icon = QIcon();
  m_displayName = m_filename;
  m_typeName = QMimeDatabase().mimeTypeForFile(fi).comment();
  if (HaveIconProvider()) m_icon = QFileIconProvider().icon(fi);
  if (vb::Trim(m_typeName).isEmpty()) m_typeName = vb::Trim(m_fileExtension.toUpper() + u" File"_s);
}

bool CFileInfo::SetFileTime(TimeKind kind, const QDateTime& value) const {
  if (!m_fileExists || !value.isValid()) return false;
  timespec times[2];
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_nsec = UTIME_OMIT;
  timespec& t = times[kind == TimeKind::Access ? 0 : 1];
  t.tv_sec = static_cast<time_t>(value.toSecsSinceEpoch());
  t.tv_nsec = 0;
  return ::utimensat(AT_FDCWD, QFile::encodeName(m_fullPathName).constData(), times, 0) == 0;
}

void CFileInfo::CreationTime(const QDateTime&) {}

void CFileInfo::LastAccessTime(const QDateTime& value) {
  if (SetFileTime(TimeKind::Access, value)) Refresh();
}

void CFileInfo::ModifyTime(const QDateTime& value) {
  if (SetFileTime(TimeKind::Modify, value)) Refresh();
}

bool CFileInfo::SetFileAttributes(qint32 value) const {
  if (!m_fileExists) return false;
  if ((value ^ m_attributes) & ~kReadOnly) return false;
  QFile file(m_fullPathName);
  QFileDevice::Permissions p = file.permissions();
  constexpr auto allWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  if (value & kReadOnly)
    p &= ~allWrite;
  else
    p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
  return file.setPermissions(p);
}

void CFileInfo::Attributes(qint32 value) {
  if (value == m_attributes) return;
  if (SetFileAttributes(value)) Refresh();
}

QString CFileInfo::FormatFileDate(const QDateTime& dt, bool bLong) const {
  if (bLong) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The long date and time of the Russian conventions: "5 марта 2024 г. 7:08:09".
    return russian.toString(dt.date(), u"d MMMM yyyy 'г.'"_s) + u' ' + dt.time().toString(u"H:mm:ss"_s);
  }
  return dt.toString(u"yyyy.MM.dd  HH:mm:ss"_s);
}

QString CFileInfo::FormatFileSize(qint64 Size) const {
  const QString bytes = vb::Format(static_cast<double>(Size), u"#,##0"_s) + u" bytes"_s;
  if (Size < 1024) return bytes;
  const qint64 k = Size / 1024;
  const double kb = static_cast<double>(Size) / 1024.0;
  const double mb = static_cast<double>(Size) / 1048576.0;
  QString text;
  if (k < 10)
    text = vb::Format(kb, u"0.00"_s) + u"KB"_s;
  else if (k < 100)
    text = vb::Format(kb, u"0.0"_s) + u"KB"_s;
  else if (k < 1000)
    text = vb::Format(kb, u"0"_s) + u"KB"_s;
  else if (k < 10240)
    text = vb::Format(mb, u"0.00"_s) + u"MB"_s;
  else if (k < 102400)
    text = vb::Format(mb, u"0.0"_s) + u"MB"_s;
  else if (k < 1000000)
    text = vb::Format(mb, u"0"_s) + u"MB"_s;
  else
    text = vb::Format(mb / 1024.0, u"0.00"_s) + u"GB"_s;
  return text + u" ("_s + bytes + u')';
}

QPixmap CFileInfo::GetIcon(const QString& ffn, int icon_size) const {
  if (!HaveIconProvider() || ffn.isEmpty()) return QPixmap();
  const QIcon icon = QFileIconProvider().icon(QFileInfo(frame::LocalPath(ffn)));
  if (icon.isNull()) return QPixmap();
  const int side = icon_size == 1 ? 16 : 32;
  return icon.pixmap(side, side);
}
