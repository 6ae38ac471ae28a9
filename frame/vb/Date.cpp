#include "frame/vb/Date.h"

namespace vb {

QString GeneralDate(const QDateTime& moment) { return moment.toString(QStringLiteral("dd.MM.yyyy H:mm:ss")); }

QString Now() { return GeneralDate(QDateTime::currentDateTime()); }

}  // namespace vb
