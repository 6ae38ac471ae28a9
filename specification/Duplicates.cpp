#include "specification/Duplicates.h"

#include <QFileInfo>
#include <QStringList>

#include "frame/DrivePath.h"
#include "frame/vb/Number.h"
#include "platform/system/System.h"
#include "specification/InventoryBook.h"

namespace CommunOstrimAndMcad {

namespace {

namespace sys = platform::system;

const QString kCentralFolder = QStringLiteral("X:\\УКД\\ДУБЛИКАТЫ");

// The duplicates of `folder`, then those of its subfolders in name order, depth first.
void FindDuplicates(const QString& folder, const QString& needle, QStringList& found) {
  for (const QString& name : sys::listEntries(folder, QStringLiteral("*"), sys::EntryKind::Files)) {
    if (name.startsWith(QStringLiteral("~$")) || !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ||
        !name.contains(needle, Qt::CaseInsensitive))
      continue;
    const sys::FileFacts facts = sys::fileFacts(folder + u'/' + name);
    if (facts.exists && !facts.isFolder && !facts.isSymLink) found << name;
  }
  for (const QString& sub : sys::listEntries(folder, QStringLiteral("*"), sys::EntryKind::Folders))
    FindDuplicates(folder + u'/' + sub, needle, found);
}

}  // namespace

QString DuplicatesInfo(const QString& sOboz) {
  const QString central = frame::LocalPath(kCentralFolder);
  const QFileInfo info(central);
  if (!info.isDir()) return QString();

  QStringList found;
  FindDuplicates(info.absoluteFilePath(), QStringLiteral("_") + sOboz, found);

  QString entry;
  QString second, fourth;
  const QString number = Commun::InventoryLookup(sOboz, second, fourth);
  if (!number.isEmpty()) {
    const QString shown =
        vb::IsNumeric(number) ? vb::Format(vb::CDbl(number), QStringLiteral("00000")) : number;
    entry = shown + u'_' + sOboz + u' ' + fourth + QStringLiteral(" [Инв. кн.]") + QStringLiteral("•");
  }
  if (found.isEmpty()) return entry.isEmpty() ? QStringLiteral(" ") : entry;
  return entry + found.join(QStringLiteral("•"));
}

}  // namespace CommunOstrimAndMcad
