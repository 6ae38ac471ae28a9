// clsFunc: the elapsed-time text, copying to the clipboard and reading it.

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include "frame/Func.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "frame/vb/Timer.h"
#include "platform/ui/ScreenCatchUp.h"

QString clsFunc::TimeExecute(float snStartTime) const {
  float elapsed = vb::Timer() - snStartTime;
  // The timer starts again at midnight: a start before it is a day earlier.
  if (elapsed < 0) elapsed += 86400.0f;
  qint64 s = vb::CLng(static_cast<double>(elapsed));
  qint64 m = s / 60;
  if (m > 0) s %= 60;
  const qint64 h = m / 60;
  if (h > 0) m %= 60;
  QString text;
  if (h > 0) text += QString::number(h) + QStringLiteral(" ч ");
  if (m > 0) text += QString::number(m) + QStringLiteral(" мин ");
  text += QString::number(s) + QStringLiteral(" с");
  return vb::Trim(text);
}

void clsFunc::ListViewCopy(const Commun::ListViewRows& lv) const {
  // Every column but the last, in the header line and in each item line.
  const qsizetype copied = lv.columnCount() - 1;
  QStringList lines;
  QStringList cells;
  for (qsizetype c = 1; c <= copied; ++c) cells << lv.headerText(c);
  lines << cells.join(vb::kTab);
  for (qsizetype item = 1; item <= lv.itemCount(); ++item) {
    cells.clear();
    for (qsizetype c = 1; c <= copied; ++c) cells << lv.cellText(item, c);
    lines << cells.join(vb::kTab);
  }
  ClipboardSetText(lines.join(vb::kCrLf));
}

bool clsFunc::ClipboardSetText(const QString& sText) const {
  try {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->clear();
    clipboard->setText(sText);
    platform::ui::catchUpScreen();
    return clipboard->text() == sText;
  } catch (...) {
    return false;
  }
}

std::optional<QString> clsFunc::ClipboardText() const {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data || !data->hasText()) return std::nullopt;
  return data->text();
}
