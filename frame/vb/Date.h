#pragma once
// The runtime's text of a date and time (CStr of a Date, Now as text). The program follows
// Russian conventions whatever the system's locale says: the short date "dd.MM.yyyy", a blank,
// the long time "H:mm:ss" (hours without a leading zero, as the Russian long time format has
// them): 10.12.2024 22:15:03, 05.01.2025 9:04:00.

#include <QDateTime>
#include <QString>

namespace vb {

QString GeneralDate(const QDateTime& moment);
// GeneralDate of the current local time.
QString Now();

}  // namespace vb
