#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

#include "platform/core/Error.h"

namespace platform::settings {

namespace {

QString& folderOverride() {
  static QString f;
  return f;
}

// One "key=value" line per setting inside "[section]" blocks. Backslash escapes keep line
// breaks and backslashes of values; nothing else is interpreted, so commas stay commas.
QString escape(const QString& s) {
  QString out;
  for (const QChar c : s) {
    if (c == u'\\')
      out += QStringLiteral("\\\\");
    else if (c == u'\n')
      out += QStringLiteral("\\n");
    else if (c == u'\r')
      out += QStringLiteral("\\r");
    else
      out += c;
  }
  return out;
}

QString unescape(const QString& s) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i) == u'\\' && i + 1 < s.size()) {
      const QChar n = s.at(++i);
      out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
    } else {
      out += s.at(i);
    }
  }
  return out;
}

bool readFile(QIODevice& device, QSettings::SettingsMap& map) {
  QString section;
  const QStringList lines = QString::fromUtf8(device.readAll()).split(u'\n');
  for (QString line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      section = unescape(line.mid(1, line.size() - 2));
      continue;
    }
    // Keys never hold "=" unescaped; the first "=" ends the key.
    qsizetype eq = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
      if (line.at(i) == u'\\') {
        ++i;
        continue;
      }
      if (line.at(i) == u'=') {
        eq = i;
        break;
      }
    }
    if (eq < 0) continue;
    const QString key = unescape(line.left(eq));
    map.insert(section.isEmpty() ? key : section + u'/' + key, unescape(line.mid(eq + 1)));
  }
  return true;
}

bool writeFile(QIODevice& device, const QSettings::SettingsMap& map) {
  QString out;
  QString section = QStringLiteral("\x01");
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const qsizetype slash = it.key().indexOf(u'/');
    const QString sec = slash < 0 ? QString() : it.key().left(slash);
    const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
    if (sec != section) {
      section = sec;
      if (!sec.isEmpty()) out += u'[' + escape(sec) + QStringLiteral("]\n");
    }
    out += QString(escape(key)).replace(u'=', QStringLiteral("\\=")) + u'=' + escape(it.value().toString()) +
           u'\n';
  }
  return device.write(out.toUtf8()) >= 0;
}

QSettings::Format format() {
  static const QSettings::Format f = QSettings::registerFormat(QStringLiteral("ini"), readFile, writeFile);
  return f;
}

QString fullKey(const QString& section, const QString& key) { return section + u'/' + key; }

WriteFault& writeFault() {
  static WriteFault f;
  return f;
}

[[noreturn]] void WriteFailed(const QString& key) {
  throw platform::Error(QStringLiteral("Не удалось сохранить настройку «%1»").arg(key));
}

}  // namespace

QString folder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void setFolder(const QString& f) { folderOverride() = f; }

QString filePath(const QString& application) {
  return folder() + u'/' + application + QStringLiteral(".ini");
}

QString read(const QString& application, const QString& section, const QString& key,
             const QString& defaultValue) {
  if (!QFile::exists(filePath(application))) return defaultValue;
  QSettings s(filePath(application), format());
  const QVariant v = s.value(fullKey(section, key));
  return v.isValid() ? v.toString() : defaultValue;
}

WriteFault setWriteFault(WriteFault fault) { return std::exchange(writeFault(), std::move(fault)); }

void write(const QString& application, const QString& section, const QString& key, const QString& value) {
  if (writeFault() && writeFault()(key)) WriteFailed(key);
  QDir().mkpath(folder());
  QSettings s(filePath(application), format());
  s.setValue(fullKey(section, key), value);
  s.sync();
  if (s.status() != QSettings::NoError) WriteFailed(key);
}

void remove(const QString& application, const QString& section, const QString& key) {
  if (!QFile::exists(filePath(application))) return;
  QSettings s(filePath(application), format());
  s.remove(fullKey(section, key));
  s.sync();
}

bool contains(const QString& application, const QString& section, const QString& key) {
  if (!QFile::exists(filePath(application))) return false;
  QSettings s(filePath(application), format());
  return s.contains(fullKey(section, key));
}

}  // namespace platform::settings
