#pragma once
// The runtime's text of a date and time (CStr of a Date, Now as text). The program follows
// Russian conventions whatever the system's locale says: the short date "dd.MM.yyyy", a blank,
// the long time "H:mm:ss" (hours without a leading zero, as the Russian long time format has
// them): 10.12.2024 22:15:03, 05.01.2025 9:04:00.
//
// "Today" comes from one replaceable clock: the system's, unless SetClock gave another (tests
// set a fixed day with it).

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vb {

QString GeneralDate(const QDateTime& moment);
// GeneralDate of the current local time.
QString Now();

// The clock's current moment and day.
QDateTime ClockNow();
QDate Today();
// Replaces the clock; an empty function gives the system's clock back.
void SetClock(std::function<QDateTime()> clock);

// A date written day.month.year: one or two digits for day and month, two or four for the year
// (two digits: 20yy), blanks around ignored; only real calendar dates. None otherwise.
std::optional<QDate> DateFromText(const QString& text);

}  // namespace vb
