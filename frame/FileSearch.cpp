#include "frame/FileSearch.h"

#include <QFileInfo>

#include "platform/system/System.h"

namespace frame {

namespace {

bool hasMask(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

bool isHidden(const QString& name) { return name.startsWith(u'.'); }

bool kindMatches(const QFileInfo& fi, SearchFor what) {
  return what == SearchFor::Folders ? fi.isDir() : fi.isFile();
}

}  // namespace

QString ToSlashes(const QString& path) {
  QString p = path;
  p.replace(u'\\', u'/');
  return p;
}

QString FindFirstEntry(const QString& path, SearchFor what) {
  try {
    QString p = ToSlashes(path);
    if (p.isEmpty()) return QString();
    if (what == SearchFor::Folders) {
      while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    }
    const qsizetype cut = p.lastIndexOf(u'/');
    const QString folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : p.left(cut));
    const QString name = cut < 0 ? p : p.mid(cut + 1);
    if (name.isEmpty()) {
      // Only the root folder itself ends here.
      return what == SearchFor::Folders && QFileInfo(p).isDir() ? p : QString();
    }

    if (!hasMask(name)) {
      const QFileInfo fi(p);
      if (!fi.exists() || !kindMatches(fi, what)) return QString();
      if (isHidden(name) && what != SearchFor::AnyFiles) return QString();
      return name;
    }

    const QStringList names = platform::system::listEntries(folder, name, platform::system::EntryKind::Both);
    QString hiddenHit;
    for (const QString& n : names) {
      if (!kindMatches(QFileInfo(folder + u'/' + n), what)) continue;
      if (!isHidden(n)) return n;
      if (what == SearchFor::AnyFiles && hiddenHit.isEmpty()) hiddenHit = n;
    }
    return hiddenHit;
  } catch (...) {
    return QString();
  }
}

}  // namespace frame
