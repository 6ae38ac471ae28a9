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

// The collector of the steps now running (the program's boxes are shown on the main thread only).
thread_local MessageCollector* tCollecting = nullptr;

}  // namespace

int ShowMessage(const QString& text, int buttons, int defaultAnswer) {
  return ShowPlainMessage(text, TitleVersion(), buttons, platform::ui::Icon::Exclamation, defaultAnswer);
}

int ShowPlainMessage(const QString& text, const QString& caption, int buttons, platform::ui::Icon icon,
                     int defaultAnswer) {
  MessageCollector* const collector = MessageCollector::collecting();
  if (collector && buttons == platform::ui::kOK) {
    collector->add({text, caption, buttons, icon});
    return platform::ui::kAnswerOK;
  }
  if (collector) collector->show();
  return platform::ui::messageService().show({text, caption, buttons, icon, defaultAnswer});
}

void MessageCollector::collect(const std::function<void()>& steps) {
  if (tCollecting) {
    steps();
    return;
  }
  tCollecting = this;
  try {
    steps();
  } catch (...) {
    tCollecting = nullptr;
    show();
    throw;
  }
  tCollecting = nullptr;
  show();
}

void MessageCollector::add(const platform::ui::Message& message) {
  const int step = m_depth > 0 ? m_steps : 0;
  const bool said = std::any_of(m_said.cbegin(), m_said.cend(), [&](const Said& s) {
    return s.step == step && s.message.text == message.text;
  });
  if (!said) m_said.append({message, step});
}

void MessageCollector::show() {
  const QList<Said> said = std::exchange(m_said, {});
  QList<platform::ui::Icon> icons;  // in the order they first came
  for (const Said& s : said)
    if (!icons.contains(s.message.icon)) icons << s.message.icon;
  for (const platform::ui::Icon icon : icons) {
    QList<platform::ui::Message> messages;
    for (const Said& s : said)
      if (s.message.icon == icon) messages << s.message;
    if (messages.size() == 1) {
      platform::ui::messageService().show(messages.first());
      continue;
    }
    QStringList texts;
    for (const platform::ui::Message& m : messages) texts << m.text;
    platform::ui::messageService().show(
        {texts.join(QStringLiteral("\r\n\r\n")), TitleVersion(), platform::ui::kOK, icon});
  }
}

MessageCollector* MessageCollector::collecting() { return tCollecting; }

MessageStep::MessageStep() : m_collector(MessageCollector::collecting()) {
  if (m_collector && m_collector->m_depth++ == 0) ++m_collector->m_steps;
}

MessageStep::~MessageStep() {
  if (m_collector) --m_collector->m_depth;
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
