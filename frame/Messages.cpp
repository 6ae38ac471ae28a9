#include "frame/Messages.h"

#include <QFileInfo>

#include "frame/AppInfo.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScreenCatchUp.h"

namespace Commun {

int ShowMessage(const QString& text, int buttons) {
  return ShowPlainMessage(text, TitleVersion(), buttons, platform::ui::Icon::Exclamation);
}

int ShowPlainMessage(const QString& text, const QString& caption, int buttons, platform::ui::Icon icon) {
  return platform::ui::messageService().show({text, caption, buttons, icon});
}

QString TitleVersion() {
  const auto& a = frame::appInfo();
  return TitleVersionShort() + u'.' + QString::number(a.revision);
}

QString TitleVersionShort() {
  const auto& a = frame::appInfo();
  const QString minor =
      a.minor < 10 && a.minor >= 0 ? u'0' + QString::number(a.minor) : QString::number(a.minor);
  return a.title + u' ' + QString::number(a.major) + u'.' + minor;
}

QString CaptionWithTitle(const QString& text) { return TitleVersion() + QStringLiteral("   ") + text; }

QString SheetFileText(const QString& aShee, const QString& aFile) {
  return QStringLiteral("(лист: ") + aShee + QStringLiteral(" файл: ") + aFile + u')';
}

void SetStatusText(platform::ui::StatusPanel* panel, const QString& text) {
  if (!panel) return;
  panel->setText(text);
  platform::ui::catchUpScreen();
}

bool IsDevMode() {
  const auto& a = frame::appInfo();
  if (a.folder.isEmpty() || a.exeName.isEmpty()) return false;
  return QFileInfo(a.folder + u'/' + a.exeName + QStringLiteral(".pro")).isFile();
}

}  // namespace Commun

namespace CommunOstrimAndMcad {

bool IsDevMode() { return Commun::IsDevMode(); }

QString StringRepeat(int count, const QString& text) { return vb::StringOf(count, text); }

}  // namespace CommunOstrimAndMcad
