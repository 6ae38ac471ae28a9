#include "frame/Refusals.h"

namespace Commun {

namespace {

constexpr int kFormed = 1;
constexpr int kDataEntry = 0;
constexpr int kNoDocument = -1;

}  // namespace

QString NoWorksheetText() { return QStringLiteral("Нет активного рабочего листа"); }

QString NotADocument(const QString& sheetName) {
  return QStringLiteral("Лист \"%1\" не является документом.").arg(sheetName);
}

QString DataEntryRefusal(int form, const QString& sheetName) {
  if (form == kFormed)
    return QStringLiteral("Документ на листе \"%1\" сформирован: сначала расформируйте его.").arg(sheetName);
  if (form == kNoDocument) return NotADocument(sheetName);
  return QString();
}

QString FormedRefusal(int form, const QString& sheetName) {
  if (form == kDataEntry) return QStringLiteral("Документ на листе \"%1\" не сформирован.").arg(sheetName);
  if (form == kNoDocument) return NotADocument(sheetName);
  return QString();
}

}  // namespace Commun
