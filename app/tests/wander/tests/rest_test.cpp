// When the walker takes the program to rest: a quiet spell, a mark sent through the X server after
// the program's last event and taken by its loop, and the loop waiting for events since, in the
// order they came whatever the clock says.

#include <gtest/gtest.h>

#include "app/tests/wander/Rest.h"

namespace {

using wander::RestWatch;

// The walker's side: a look sends a mark when the watch wants one; the program's loop takes the
// marks in the order they were sent.
struct Looks {
  RestWatch rest;
  quint64 sent = 0;

  bool Look(qint64 now) {
    const bool quiet = rest.Quiet(now);
    if (rest.WantsMark()) {
      rest.MarkSent();
      ++sent;
    }
    return quiet;
  }
  void TakeMark() { rest.MarkTaken(sent); }

  // A look at every tick from `from` on, the loop taking the last mark and waiting before each (the
  // program idle): the first look that finds a rest.
  qint64 RestFrom(qint64 from) {
    for (qint64 now = from; now < from + 2000; now += 40) {
      TakeMark();
      rest.Blocked();
      if (Look(now)) return now;
    }
    return -1;
  }
};

TEST(RestWatch, IdleProgramRestsAfterTheQuietSpell) {
  Looks looks;
  looks.rest.Input(1000);
  EXPECT_FALSE(looks.Look(1000));
  EXPECT_EQ(looks.RestFrom(1040), 1280);
}

TEST(RestWatch, EventAfterTheWaitInTheSameMillisecondIsNoRest) {
  // The loop about to wait, and at once (within the same millisecond) a key the program held lands
  // by the event it posted for itself; the key's handling runs long (a slow machine), and the
  // landing of the next key is posted meanwhile. The look after it finds an event since its mark.
  Looks looks;
  looks.Look(4000);
  looks.TakeMark();
  looks.rest.Blocked();
  looks.rest.Activity(5000);
  looks.rest.Blocked();
  looks.rest.Activity(5000);
  EXPECT_FALSE(looks.Look(5400));
  // Its mark taken and the loop waiting with nothing to take, the program rests.
  looks.TakeMark();
  looks.rest.Blocked();
  EXPECT_TRUE(looks.Look(5440));
}

TEST(RestWatch, KeysTheToolkitStillHoldsAreNoRestHoweverLongTheyTake) {
  // Keys typed, the server has sent them, but a loaded machine's toolkit reader has not handed them
  // to the loop yet: the loop waits with nothing to take, the clock passes the spell, the mark sent
  // after the keys is behind them.
  Looks looks;
  looks.Look(900);
  looks.TakeMark();
  looks.rest.Input(1000);
  for (qint64 now = 1040; now <= 3000; now += 40) {
    looks.rest.Blocked();
    EXPECT_FALSE(looks.Look(now)) << now;
  }
  // The keys land, then the mark: a rest once the spell after the keys has passed again.
  looks.rest.Activity(3010);
  looks.TakeMark();
  EXPECT_EQ(looks.RestFrom(3040), 3160);
}

TEST(RestWatch, NoRestWithoutTheMarkTakenAfterTheLastEventAndAWaitSince) {
  const struct {
    const char* what;
    bool taken;
    bool eventAfterSending;
    bool waitedSinceTaken;
    bool rests;
  } cases[] = {
      {"the mark not taken yet", false, false, true, false},
      {"an event after the mark was sent: it tells nothing of what came after", true, true, true, false},
      {"no wait since the mark was taken", true, false, false, false},
      {"the mark taken after the last event, a wait since", true, false, true, true},
  };
  for (const auto& c : cases) {
    Looks looks;
    looks.rest.Activity(100);
    looks.Look(500);
    if (c.eventAfterSending) looks.rest.Activity(501);
    if (c.taken) looks.TakeMark();
    if (c.waitedSinceTaken) looks.rest.Blocked();
    EXPECT_EQ(looks.Look(700), c.rests) << c.what;
  }
}

TEST(RestWatch, AnOlderMarkTakenLateCountsForNothing) {
  // A mark made stale by an event is followed by another; the stale one, taken after, is not the
  // one the watch waits for.
  Looks looks;
  looks.Look(500);
  looks.rest.Activity(510);
  looks.Look(540);
  looks.rest.MarkTaken(looks.sent - 1);
  looks.rest.Blocked();
  EXPECT_FALSE(looks.Look(800));
  looks.TakeMark();
  looks.rest.Blocked();
  EXPECT_TRUE(looks.Look(840));
}

TEST(RestWatch, TheSpellEndsWhereTheFirstLookCanFindIt) {
  const struct {
    const char* what;
    qint64 input, event, windowEvent;  // 0: none
    qint64 ends;
  } cases[] = {
      {"the walker's input not answered yet", 1000, 0, 0, 1250},
      {"the input answered by an event of the program", 1000, 1010, 0, 1130},
      {"a window's own event, then the program's", 1000, 1060, 1020, 1270},
      {"a window's event long before the program's last", 1000, 1300, 1020, 1420},
  };
  for (const auto& c : cases) {
    RestWatch rest;
    rest.Input(c.input);
    if (c.windowEvent) rest.Activity(c.windowEvent, true);
    if (c.event) rest.Activity(c.event);
    EXPECT_EQ(rest.SpellEnds(), c.ends) << c.what;
    // Its own looks agree: no quiet spell a millisecond before, one at it (the mark aside).
    Looks looks;
    looks.rest = rest;
    looks.Look(c.ends - 2);
    looks.TakeMark();
    looks.rest.Blocked();
    EXPECT_FALSE(looks.Look(c.ends - 1)) << c.what;
    looks.TakeMark();
    looks.rest.Blocked();
    EXPECT_TRUE(looks.Look(c.ends)) << c.what;
  }
}

}  // namespace
