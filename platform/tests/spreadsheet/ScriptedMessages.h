#pragma once
// Message boxes scripted for as long as a test lives: what they would show is kept, answers come
// from a queue; the service in use before is back when it ends.

#include <memory>
#include <utility>

#include "platform/ui/MessageService.h"

namespace xltest {

class ScriptedMessages {
 public:
  ScriptedMessages() {
    auto scripted = std::make_unique<platform::ui::ScriptedMessageService>();
    m_service = scripted.get();
    m_previous = platform::ui::setMessageService(std::move(scripted));
  }
  ~ScriptedMessages() { platform::ui::setMessageService(std::move(m_previous)); }
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  platform::ui::ScriptedMessageService* operator->() const { return m_service; }
  platform::ui::ScriptedMessageService* get() const { return m_service; }

 private:
  platform::ui::ScriptedMessageService* m_service = nullptr;
  std::unique_ptr<platform::ui::MessageService> m_previous;
};

}  // namespace xltest
