#pragma once
// A mark sent through the X server to the program's own loop: a property changed on a window of
// the walker's own (never shown) over the program's connection. The server tells the connection of
// the change after every event it had sent before, and the toolkit hands the program's loop its
// events in the order they came, so when the loop takes the mark (`taken` is called, in the loop's
// thread, with the count of marks taken) it has taken every one of them.

#include <QAbstractNativeEventFilter>

#include <functional>

namespace wander {

class LoopMark : public QAbstractNativeEventFilter {
 public:
  explicit LoopMark(std::function<void(quint64)> taken);
  ~LoopMark() override;
  LoopMark(const LoopMark&) = delete;
  LoopMark& operator=(const LoopMark&) = delete;

  // False where the program has no X connection: the mark is taken at once then.
  bool Send();

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  std::function<void(quint64)> m_taken;
  void* m_connection = nullptr;
  quint32 m_window = 0;
  quint32 m_property = 0;
  quint64 m_sent = 0;
  quint64 m_counted = 0;
};

}  // namespace wander
