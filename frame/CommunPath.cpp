#include "frame/CommunPath.h"

#include <QStringList>

#include "frame/FileSearch.h"
#include "frame/vb/Text.h"

namespace Commun {

namespace {

const QStringList& pictureExtensions() {
  static const QStringList list = {
      QStringLiteral(".emf"),  QStringLiteral(".wmf"),  QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
      QStringLiteral(".jfif"), QStringLiteral(".jpe"),  QStringLiteral(".png"), QStringLiteral(".bmp"),
      QStringLiteral(".dib"),  QStringLiteral(".rle"),  QStringLiteral(".bmz"), QStringLiteral(".gif"),
      QStringLiteral(".gfa"),  QStringLiteral(".emz"),  QStringLiteral(".wmz"), QStringLiteral(".pcz"),
      QStringLiteral(".tif"),  QStringLiteral(".tiff"), QStringLiteral(".cgm"), QStringLiteral(".epc"),
      QStringLiteral(".pct"),  QStringLiteral(".pict"), QStringLiteral(".wpg"),
  };
  return list;
}

}  // namespace

QString PathJoin(const QString& folder, const QString& file) {
  if (folder.isEmpty() || file.isEmpty()) return QString();
  QString f = frame::ToSlashes(folder);
  while (f.endsWith(u'/')) f.chop(1);
  if (f.isEmpty()) return QString();
  QString n = frame::ToSlashes(file);
  while (n.startsWith(u'/')) n.remove(0, 1);
  if (n.isEmpty()) return QString();
  return f + u'/' + n;
}

QString SplitPath(const QString& path, QString* folder, QString* extension) {
  if (folder) folder->clear();
  if (path.isEmpty()) return QString();
  const QString p = frame::ToSlashes(path);
  const qsizetype cut = p.lastIndexOf(u'/');
  if (cut >= 0) {
    if (folder) *folder = p.left(cut);
    const qsizetype point = p.lastIndexOf(u'.');
    if (point >= 0 && extension) *extension = p.mid(point);
    return p.mid(cut + 1);
  }
  const qsizetype arrow = p.lastIndexOf(QStringLiteral("=>"));
  return arrow >= 0 ? p.mid(arrow + 2) : p;
}

QString SplitFileExt(const QString& path, QString* extension) {
  if (extension) extension->clear();
  if (path.isEmpty()) return QString();
  const QString name = SplitPath(path);
  const qsizetype point = name.lastIndexOf(u'.');
  if (point < 0) return name;
  if (extension) *extension = name.mid(point + 1);
  return name.left(point);
}

QString FileNameOfPath(const QString& path) {
  const QString p = frame::ToSlashes(path);
  const qsizetype cut = p.lastIndexOf(u'/');
  if (cut < 0 || cut == p.size() - 1) return QString();
  const QString name = p.mid(cut + 1);
  const qsizetype point = name.lastIndexOf(u'.');
  if (point < 0 || point == name.size() - 1) return QString();
  if (point > 0 && name.at(point - 1) == u'.') return QString();
  return name;
}

QString ParentFolder(const QString& path) {
  const QString p = frame::ToSlashes(vb::Trim(path));
  if (p.isEmpty()) return QString();
  if (!p.contains(u'/')) return p;
  const qsizetype from = p.endsWith(u'/') ? p.size() - 2 : p.size() - 1;
  const qsizetype cut = from >= 0 ? p.lastIndexOf(u'/', from) : -1;
  return cut < 0 ? QString() : p.left(cut);
}

bool FolderExists(const QString& path, QString* found) {
  if (found) found->clear();
  if (path.isEmpty()) return false;
  const QString name = frame::FindFirstEntry(path, frame::SearchFor::Folders);
  if (found) *found = name;
  return !name.isEmpty();
}

int PathExistsCode(const QString& path) {
  if (path.isEmpty()) return 255;
  if (!frame::FindFirstEntry(path, frame::SearchFor::Folders).isEmpty()) return 0;
  if (!frame::FindFirstEntry(path, frame::SearchFor::PlainFiles).isEmpty()) return 0;
  return 255;
}

bool IsPictureFile(const QString& path) {
  if (path.isEmpty()) return false;
  const QString name = frame::FindFirstEntry(path, frame::SearchFor::PlainFiles);
  const qsizetype point = name.lastIndexOf(u'.');
  if (point < 0) return false;
  return pictureExtensions().contains(name.mid(point), Qt::CaseInsensitive);
}

}  // namespace Commun
