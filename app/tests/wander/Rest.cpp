#include "app/tests/wander/Rest.h"

#include <algorithm>

namespace wander {

namespace {

// Nothing but timers and painting for this long: at rest. The window manager answers a window
// shown, hidden, moved or activated (and holds a click it handles first) on its own time, so the
// spell is long while such a conversation may go on: a window's own event seen, or the walker's
// last input not yet answered by any event of the program. The program's own work between inputs
// has no such gaps (its only timers are of 30 ms or of seconds).
constexpr qint64 kQuietMs = 250;
constexpr qint64 kBriefQuietMs = 120;

}  // namespace

void RestWatch::Activity(qint64 now, bool ofWindow) {
  m_lastActivity = now;
  if (ofWindow) m_lastWindowActivity = now;
  ++m_events;
}

void RestWatch::Input(qint64 now) {
  m_lastActivity = m_lastInput = now;
  ++m_events;
}

void RestWatch::MarkTaken(quint64 count) {
  // One sent before the last is on its way no more: a newer one is.
  if (count != m_marksSent) return;
  m_marksTaken = count;
  m_eventsAtTaken = m_eventsAtSent;
  m_takenAny = true;
  m_blockedSinceTaken = false;
}

bool RestWatch::Quiet(qint64 now) {
  // After the walker's input, or an event of a window, the longer spell.
  const bool windows = now - m_lastWindowActivity < kQuietMs || m_lastActivity <= m_lastInput;
  if (now - m_lastActivity < (windows ? kQuietMs : kBriefQuietMs)) return false;
  // The mark sent at a look before was taken, none is on its way, it was sent after the last event
  // (none came since, so none between its sending and its taking either), and the loop has waited
  // since it took it.
  return m_takenAny && m_marksTaken == m_marksSent && m_eventsAtTaken == m_events && m_blockedSinceTaken;
}

qint64 RestWatch::SpellEnds() const {
  if (m_lastActivity <= m_lastInput) return m_lastActivity + kQuietMs;
  return std::max(m_lastActivity + kBriefQuietMs, m_lastWindowActivity + kQuietMs);
}

bool RestWatch::WantsMark() const {
  // Each look sends one, so the next look knows what the server had sent by this one; one on its
  // way that an event since has made stale is followed by another at once.
  const bool onItsWay = m_marksTaken != m_marksSent;
  return !onItsWay || m_eventsAtSent != m_events;
}

void RestWatch::MarkSent() {
  ++m_marksSent;
  m_eventsAtSent = m_events;
}

}  // namespace wander
