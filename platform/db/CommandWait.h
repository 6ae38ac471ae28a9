#pragma once
// The waits of one command of the user (a button of a window, the close of a window) for other
// users' locks on the database file, taken as one wait.
//
// A statement that finds the file locked by another user waits for it to be let go, up to the
// busy timeout (setBusyTimeout). A command runs many statements, and each waiting its own time
// would keep the user waiting many times that long. While a CommandWait scope is open on a
// thread, the command's first wait starts its time: from then on every statement of the command
// on that thread waits at most until the busy timeout has passed since that moment, and once it
// has, a locked file fails a statement at once. Scopes nest; the outermost one is the command.
//
//   platform::db::CommandWait wait;   // around the command's database work
//   ... statements ...

#include <chrono>

namespace platform::db {

class CommandWait {
 public:
  using Clock = std::chrono::steady_clock;

  CommandWait();
  ~CommandWait();
  CommandWait(const CommandWait&) = delete;
  CommandWait& operator=(const CommandWait&) = delete;

  // When a wait that would last until `statementEnd` must end: that time, or the end of the
  // command's wait when a command is under way on this thread (its time starting now if this is
  // its first wait).
  static Clock::time_point waitEnd(Clock::time_point statementEnd);
};

}  // namespace platform::db
