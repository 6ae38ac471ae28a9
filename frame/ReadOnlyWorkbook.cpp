#include "frame/ReadOnlyWorkbook.h"

#include <QFile>

#include "frame/Messages.h"
#include "platform/system/WorkbookLock.h"

namespace frame {

namespace {

// Who holds a workbook opened read-only, from its lock file; empty when nobody holds it (a file
// the user may not write).
QString Holder(const xl::Workbook& book) {
  try {
    if (book.heldBy().isEmpty()) return QString();
    QFile lock(platform::system::WorkbookLock::lockFileOf(book.fullName()));
    if (lock.open(QIODevice::ReadOnly))
      if (const auto who = platform::system::WorkbookLock::parseLockLine(lock.readAll())) {
        platform::system::LockHolder named;
        named.who = *who;
        if (const QString described = named.describe(); !described.isEmpty()) return described;
      }
    return QStringLiteral("другой пользователь");
  } catch (const std::exception&) {
    return QString();
  }
}

}  // namespace

bool WorkbookReadOnly(const xl::Workbook& book) {
  try {
    return book.readOnly();
  } catch (const std::exception&) {
    return true;
  }
}

bool RefusedAsReadOnly(const xl::Workbook& book, const QString& action) {
  if (!WorkbookReadOnly(book)) return false;
  const QString holder = Holder(book);
  Commun::ShowMessage(
      QStringLiteral("Книга открыта только для чтения%1: %2 не выполнено")
          .arg(holder.isEmpty() ? QString() : QStringLiteral(" (её держит %1)").arg(holder), action));
  return true;
}

}  // namespace frame
