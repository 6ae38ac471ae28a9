#pragma once
// When the program rests between the walker's inputs: none of its events (but the idle ones) for a
// quiet spell, and its own loop has taken a mark sent through the X server after the last of them,
// then waited for events.
//
// The mark is a change the walker makes on the X server (LoopMark.h); the server tells the program
// of it after every event it sent before, and the program's loop takes it in that order. So once
// the loop has taken the mark, it has taken every key, click and window event the server had for
// it when the mark was sent, however long the toolkit's reader or a loaded machine held them.
//
// Events and the loop's waits are ordered as they came, not by the clock: the loop about to wait
// and an event it then takes at once (a key the program held while a command ran, landed by an
// event it posted for itself) may fall within one millisecond, and the program is not at rest after
// that event until its loop has waited again.

#include <QtGlobal>

namespace wander {

class RestWatch {
 public:
  // An event of the program that is not idle (`ofWindow`: of a window itself) at `now`.
  void Activity(qint64 now, bool ofWindow = false);
  // The walker's input given at `now`: activity, after which the longer spell is waited for.
  void Input(qint64 now);
  // The program's event loop about to wait for events.
  void Blocked() { m_blockedSinceTaken = true; }
  // The program's loop took the mark sent `count`-th (marks come back in the order they were sent).
  void MarkTaken(quint64 count);

  // A look at `now`: whether the program rests.
  bool Quiet(qint64 now);
  // The earliest time a look may find the quiet spell over, as things stand.
  qint64 SpellEnds() const;
  // After a look: whether the caller sends a mark now (none is on its way that could still count).
  bool WantsMark() const;
  // The caller sent its next mark.
  void MarkSent();

 private:
  qint64 m_lastActivity = 0;
  qint64 m_lastWindowActivity = 0;
  qint64 m_lastInput = 0;
  quint64 m_events = 0;  // the program's events and the walker's inputs, counted

  quint64 m_marksSent = 0;
  quint64 m_eventsAtSent = 0;   // the count of events when the last mark was sent
  quint64 m_marksTaken = 0;
  quint64 m_eventsAtTaken = 0;  // the count when the mark last taken was sent
  bool m_takenAny = false;
  bool m_blockedSinceTaken = false;
};

}  // namespace wander
