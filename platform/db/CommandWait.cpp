#include "platform/db/CommandWait.h"

#include <algorithm>
#include <chrono>

#include "platform/db/Connection.h"

namespace platform::db {

namespace {

// The command under way on this thread: how deep its scopes are, and its deadline.
struct Command {
  int depth = 0;
  CommandWait::Clock::time_point end;
};
thread_local Command tCommand;

}  // namespace

CommandWait::CommandWait() {
  if (tCommand.depth++ == 0) tCommand.end = Clock::now() + std::chrono::milliseconds(busyTimeout());
}

CommandWait::~CommandWait() { --tCommand.depth; }

CommandWait::Clock::time_point CommandWait::waitEnd(Clock::time_point statementEnd) {
  if (tCommand.depth == 0) return statementEnd;
  return std::min(statementEnd, tCommand.end);
}

}  // namespace platform::db
