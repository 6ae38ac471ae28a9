#pragma once
// The waits of one command of the user (a button of a window, the close of a window) for other
// users' locks on the database file, taken as one wait.
//
// A statement that finds the file locked by another user waits for it to be let go, up to the
// busy timeout (setBusyTimeout). A command runs many statements, and each waiting its own time
// would keep the user waiting many times that long. While a CommandWait scope is open on a
// thread, the command has one deadline, the busy timeout from the moment its scope was opened:
// every statement of the command on that thread waits at most until then, and once it has passed,
// a locked file fails a statement at once. So a command that meets a held file ends, and says so,
// the busy timeout after it began, however its time went. Scopes nest; the outermost one is the
// command.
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

  // When a wait that would last until `statementEnd` must end: that time, or the command's
  // deadline when a command is under way on this thread.
  static Clock::time_point waitEnd(Clock::time_point statementEnd);
};

}  // namespace platform::db
