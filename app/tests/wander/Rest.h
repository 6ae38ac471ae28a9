#pragma once
// When the program rests between the walker's inputs: none of its events (but the idle ones) for a
// quiet spell, and its event loop has waited for events since the last of them and since the round
// trip to the X server of the look before (every event the server had sent then has been taken).
//
// An event and a wait are ordered as they came, not by the clock: the loop about to wait and an
// event it then takes at once (a key the program held while a command ran, landed by an event it
// posted for itself) may fall within one millisecond, and the program is not at rest after that
// event until its loop has waited again.

#include <QtGlobal>

namespace wander {

class RestWatch {
 public:
  // An event of the program that is not idle (`ofWindow`: of a window itself) at `now`.
  void Activity(qint64 now, bool ofWindow = false);
  // The walker's input given at `now`: activity, after which the longer spell is waited for.
  void Input(qint64 now);
  // The program's event loop about to wait for events.
  void Blocked() {
    m_activeSinceBlock = false;
    m_blockedSinceSync = true;
  }
  // A look at `now`, right before the round trip to the X server the caller makes.
  bool Quiet(qint64 now);

 private:
  qint64 m_lastActivity = 0;
  qint64 m_lastWindowActivity = 0;
  qint64 m_lastInput = 0;
  bool m_activeSinceBlock = false;  // an event after the loop's last wait
  bool m_blockedSinceSync = false;  // a wait since the round trip of the look before
  bool m_synced = false;            // a look (and its round trip) made before
};

}  // namespace wander
