#include "app/tests/wander/Rest.h"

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
  m_activeSinceBlock = true;
}

void RestWatch::Input(qint64 now) {
  m_lastActivity = m_lastInput = now;
  m_activeSinceBlock = true;
}

bool RestWatch::Quiet(qint64 now) {
  const bool synced = m_synced && m_blockedSinceSync;
  m_synced = true;
  m_blockedSinceSync = false;
  // After the walker's input, or an event of a window, the longer spell.
  const bool windows = now - m_lastWindowActivity < kQuietMs || m_lastActivity <= m_lastInput;
  if (now - m_lastActivity < (windows ? kQuietMs : kBriefQuietMs)) return false;
  return synced && !m_activeSinceBlock;
}

}  // namespace wander
