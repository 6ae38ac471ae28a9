#include "frame/OutputFiles.h"

#include <QFile>
#include <QRegularExpression>

#include "frame/CatalogueServices.h"
#include "frame/CommunPath.h"
#include "frame/FileSearch.h"
#include "frame/Messages.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/pdf/Printing.h"
#include "platform/spreadsheet/xlsx/WriteErrors.h"
#include "platform/system/System.h"

namespace Commun {

namespace {

using vb::kCrLf;

const QString kCannotWrite = QStringLiteral("Не могу записать файл");

struct Parsed {
  QString oboz;  // designation
  QString code;  // document code within it
};

Parsed parseName(const QString& baseName) {
  Parsed p;
  const auto services = catalogueServices();
  if (!services) return p;
  ObozParts parts;
  p.oboz = services->ObozFromString(baseName, parts, false);
  p.code = parts.sCodeDoc;
  return p;
}

// Plain files of `folder` (no symbolic links) whose names begin with `key` and end with ".pdf",
// both compared literally and ignoring case, sorted by name ignoring case.
QStringList candidatesOf(const QString& folder, const QString& key) {
  QStringList found;
  if (key.isEmpty()) return found;
  const QStringList names =
      platform::system::listEntries(folder, QStringLiteral("*"), platform::system::EntryKind::Files);
  for (const QString& name : names) {
    if (!name.startsWith(key, Qt::CaseInsensitive) ||
        !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
      continue;
    const auto facts = platform::system::fileFacts(folder + u'/' + name);
    if (!facts.exists || facts.isFolder || facts.isSymLink) continue;
    found << name;
  }
  return found;
}

// A designation of a file name: what the parser finds, with a point between its firm part and
// its numbers («АБВГ.301261.005СБ»). A first word without one («список») is no designation,
// and neither is a word the parser takes only because a document code follows it.
bool isDesignation(const QString& oboz) { return !oboz.isEmpty() && oboz.contains(u'.'); }

bool isPlainFile(const QString& path) {
  const auto facts = platform::system::fileFacts(path);
  return facts.exists && !facts.isFolder && !facts.isSymLink;
}

}  // namespace

OutputFile PrepareOutputFile(const QString& path) {
  const QString target = frame::ToSlashes(path);
  const qsizetype slash = target.lastIndexOf(u'/');
  const QString folder =
      slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : target.left(slash));
  const QString fileName = target.mid(slash + 1);
  // The name is taken as it is, inside its folder: nothing that would name the folder itself or
  // its parent.
  if (fileName.isEmpty() || fileName == u"." || fileName == u"..") {
    ShowMessage(kCannotWrite + kCrLf + path);
    return {};
  }
  // A symbolic link, a folder or another kind of file under the target's name is not written
  // through: what a link points to lies outside the folder, and the others are no file to replace.
  if (const QString taken = xl::xlsx::placeTakenText(target); !taken.isEmpty()) {
    ShowMessage(kCannotWrite + kCrLf + path + kCrLf + taken);
    return {};
  }
  const QString folderSlash = folder.endsWith(u'/') ? folder : folder + u'/';

  for (;;) {
    // Only a designation tells a document's earlier PDFs: a name alone ("список") is any user's
    // file that begins with that word, and only the target itself is written over then.
    const Parsed own = parseName(SplitFileExt(fileName));
    const bool hasOboz = isDesignation(own.oboz);
    const QString key = hasOboz ? own.oboz : QString();

    // "АБВГ.301.001СБ" is also kept as "АБВГ.301.001 СБ".
    QStringList found = candidatesOf(folder, key);
    if (hasOboz && !own.code.isEmpty()) {
      const qsizetype at = own.oboz.lastIndexOf(own.code, -1, Qt::CaseInsensitive);
      if (at > 0)
        for (const QString& name : candidatesOf(folder, own.oboz.left(at) + u' ' + own.oboz.mid(at)))
          if (!found.contains(name)) found << name;
    }

    QStringList earlier;
    for (const QString& name : found) {
      const QString other = folderSlash + name;
      if (other == target) continue;  // written over
      const QString otherKey = parseName(SplitFileExt(name)).oboz;
      if (!otherKey.isEmpty() && otherKey.compare(key, Qt::CaseInsensitive) == 0) earlier << other;
    }
    const bool targetThere = isPlainFile(target);

    if (const int error = platform::system::folderWriteError(folder); error != 0) {
      ShowMessage(kCannotWrite + kCrLf + path + kCrLf + xl::xlsx::writeErrorText(error) +
                  (earlier.isEmpty() && !targetThere
                       ? QString()
                       : kCrLf + kCrLf + QStringLiteral("Проверьте свои права доступа на запись")));
      return {};
    }
    if (!targetThere || platform::system::fileRemovable(target)) return {target, earlier};
    const int answer = ShowMessage(kCannotWrite + kCrLf + path + kCrLf + kCrLf +
                                       QStringLiteral("Если файл открыт Вами или другим пользователем,") +
                                       kCrLf + QStringLiteral("сначала закройте его") + kCrLf + kCrLf +
                                       QStringLiteral("Или, при работе по системе Тарвид,") + kCrLf +
                                       QStringLiteral("снимите выделение в окне Тарвид"),
                                   platform::ui::kRetryCancel);
    if (answer != platform::ui::kAnswerRetry) return {};
  }
}

QStringList RemoveEarlierPdfs(const QStringList& earlierPdfs, const QString& written) {
  QStringList left;
  for (const QString& earlier : earlierPdfs) {
    if (!isPlainFile(earlier)) continue;  // gone already
    if (platform::system::fileRemovable(earlier) && QFile::remove(earlier) &&
        !platform::system::fileFacts(earlier).exists)
      continue;
    left << earlier;
  }
  if (!left.isEmpty())
    ShowMessage(QStringLiteral("Не могу удалить прежний PDF-файл документа:") + kCrLf + left.join(kCrLf) +
                kCrLf + kCrLf + QStringLiteral("Новый файл записан:") + kCrLf + written + kCrLf + kCrLf +
                QStringLiteral("Если прежний файл открыт, закройте его и удалите."));
  return left;
}

void TouchFile(const QString& path) {
  QFile file(frame::ToSlashes(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw platform::Error(QStringLiteral("Не могу создать файл ") + path + QStringLiteral(": ") +
                          file.errorString());
  file.close();
}

QString FindPdfPrinter(const QStringList& printerNames) {
  for (const QString& wanted : {QStringLiteral("Adobe PDF"), QStringLiteral("PDF Printer")}) {
    for (const QString& name : printerNames)
      if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
  }
  return QString();
}

QString FindPdfPrinter() { return FindPdfPrinter(xl::pdf::printerNames()); }

QString ProjectRootOfPath(const QString& path, QString& project) {
  project.clear();
  static const QRegularExpression marker(QStringLiteral("[\\\\/]РАЗРАБОТКА[\\\\/]"),
                                         QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = marker.match(path);
  if (!m.hasMatch()) return QString();
  const QString rest = path.mid(m.capturedEnd());
  static const QRegularExpression separator(QStringLiteral("[\\\\/]"));
  const QString name = rest.section(separator, 0, 0);
  if (name.isEmpty()) return QString();
  project = name;
  return path.left(m.capturedEnd()) + name;
}

}  // namespace Commun
