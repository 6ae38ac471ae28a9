#pragma once
// What the lock tests leave behind them on purpose: a process id that has ended, and a file whose
// change time lies in the past (a lock file left by a run that was killed).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrim_test {

// A process id that has ended: a child that exits at once, waited for.
inline pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// A file of `bytes` whose change time lies `secondsBack` in the past.
inline void Put(const QString& path, const QByteArray& bytes, int secondsBack = 0) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
  f.close();
  timeval now{};
  ::gettimeofday(&now, nullptr);
  now.tv_sec -= secondsBack;
  const timeval times[2] = {now, now};
  ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

}  // namespace ostrim_test
