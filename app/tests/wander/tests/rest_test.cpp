// When the walker takes the program to rest: a quiet spell, and the program's loop waiting for
// events since the last of them and since the round trip of the look before, in the order they
// came whatever the clock says.

#include <gtest/gtest.h>

#include "app/tests/wander/Rest.h"

namespace {

using wander::RestWatch;

// A look at every tick from `from` on, the loop waiting before each (the program idle): the first
// look that finds a rest.
qint64 RestFrom(RestWatch& rest, qint64 from) {
  for (qint64 now = from; now < from + 2000; now += 40) {
    rest.Blocked();
    if (rest.Quiet(now)) return now;
  }
  return -1;
}

TEST(RestWatch, IdleProgramRestsAfterTheQuietSpell) {
  RestWatch rest;
  rest.Input(1000);
  EXPECT_FALSE(rest.Quiet(1000));
  EXPECT_EQ(RestFrom(rest, 1040), 1280);
}

TEST(RestWatch, EventAfterTheWaitInTheSameMillisecondIsNoRest) {
  // The loop about to wait, and at once (within the same millisecond) a key the program held lands
  // by the event it posted for itself; the key's handling runs long (a slow machine), and the
  // landing of the next key is posted meanwhile. The look after it finds no wait since that key.
  RestWatch rest;
  rest.Quiet(4000);
  rest.Blocked();
  rest.Activity(5000);
  rest.Blocked();
  rest.Activity(5000);
  EXPECT_FALSE(rest.Quiet(5400));
  // Once the loop has waited with nothing to take, the program rests.
  rest.Blocked();
  EXPECT_TRUE(rest.Quiet(5440));
}

TEST(RestWatch, NoRestWithoutAWaitSinceTheLookBefore) {
  const struct {
    const char* what;
    bool lookBefore;
    bool waitedSinceLook;
    bool rests;
  } cases[] = {
      {"no look before: the events the server sent are not known to be taken", false, true, false},
      {"no wait since the look before", true, false, false},
      {"a wait since the look before", true, true, true},
  };
  for (const auto& c : cases) {
    RestWatch rest;
    rest.Activity(100);
    rest.Blocked();
    if (c.lookBefore) rest.Quiet(500);
    if (c.waitedSinceLook) rest.Blocked();
    EXPECT_EQ(rest.Quiet(540), c.rests) << c.what;
  }
}

}  // namespace
