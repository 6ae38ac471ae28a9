#include "platform/db/CommandWait.h"

#include <algorithm>
#include <optional>

namespace platform::db {

namespace {

// The command under way on this thread: how deep its scopes are, and the end of its wait once
// it has begun to wait.
struct Command {
  int depth = 0;
  std::optional<CommandWait::Clock::time_point> end;
};
thread_local Command tCommand;

}  // namespace

CommandWait::CommandWait() {
  if (tCommand.depth++ == 0) tCommand.end.reset();
}

CommandWait::~CommandWait() {
  if (--tCommand.depth == 0) tCommand.end.reset();
}

CommandWait::Clock::time_point CommandWait::waitEnd(Clock::time_point statementEnd) {
  if (tCommand.depth == 0) return statementEnd;
  if (!tCommand.end) tCommand.end = statementEnd;
  return std::min(statementEnd, *tCommand.end);
}

}  // namespace platform::db
