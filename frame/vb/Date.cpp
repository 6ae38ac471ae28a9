#include "frame/vb/Date.h"

#include <QRegularExpression>

namespace vb {

namespace {

std::function<QDateTime()>& Clock() {
  static std::function<QDateTime()> clock;
  return clock;
}

}  // namespace

QString GeneralDate(const QDateTime& moment) { return moment.toString(QStringLiteral("dd.MM.yyyy H:mm:ss")); }

QString Now() { return GeneralDate(QDateTime::currentDateTime()); }

QDateTime ClockNow() { return Clock() ? Clock()() : QDateTime::currentDateTime(); }

QDate Today() { return ClockNow().date(); }

void SetClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

std::optional<QDate> DateFromText(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
  const QRegularExpressionMatch match = form.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  int year = match.captured(3).toInt();
  if (match.captured(3).size() == 2) year += 2000;
  const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace vb
