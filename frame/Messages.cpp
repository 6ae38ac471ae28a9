#include "frame/Messages.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <utility>

#include "frame/AppInfo.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScreenCatchUp.h"

namespace Commun {

namespace {

// The messages gathered by the open JoinedMessages scopes (the program's boxes are shown on the
// main thread only).
struct Gathering {
  int scopes = 0;
  QList<platform::ui::Message> messages;
};

Gathering& Gathered() {
  static Gathering gathering;
  return gathering;
}

// Shows what was gathered, as one box, and forgets it.
void ShowGathered() {
  const QList<platform::ui::Message> messages = std::exchange(Gathered().messages, {});
  if (messages.isEmpty()) return;
  if (messages.size() == 1) {
    platform::ui::messageService().show(messages.first());
    return;
  }
  QStringList texts;
  for (const platform::ui::Message& m : messages) texts << m.text;
  platform::ui::messageService().show(
      {texts.join(QStringLiteral("\r\n\r\n")), TitleVersion(), platform::ui::kOK, platform::ui::Icon::Exclamation});
}

}  // namespace

int ShowMessage(const QString& text, int buttons, int defaultAnswer) {
  return ShowPlainMessage(text, TitleVersion(), buttons, platform::ui::Icon::Exclamation, defaultAnswer);
}

int ShowPlainMessage(const QString& text, const QString& caption, int buttons, platform::ui::Icon icon,
                     int defaultAnswer) {
  Gathering& gathering = Gathered();
  if (gathering.scopes > 0 && buttons == platform::ui::kOK) {
    const bool said = std::any_of(gathering.messages.cbegin(), gathering.messages.cend(),
                                  [&](const platform::ui::Message& m) { return m.text == text; });
    if (!said) gathering.messages.append({text, caption, buttons, icon});
    return platform::ui::kAnswerOK;
  }
  ShowGathered();
  return platform::ui::messageService().show({text, caption, buttons, icon, defaultAnswer});
}

JoinedMessages::JoinedMessages() { ++Gathered().scopes; }

JoinedMessages::~JoinedMessages() {
  if (--Gathered().scopes > 0) return;
  try {
    ShowGathered();
  } catch (...) {
  }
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
