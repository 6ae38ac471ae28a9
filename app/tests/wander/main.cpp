// ostrim-wander: one walk against the real program on the X display it is given (scripts/xsession).
//
//   ostrim-wander --out DIR (--seed N | --replay FILE) [--length N] [--bin DIR]
//
// The process started so is the walk's parent: it runs the walk in a child process of its own
// (forked before anything of Qt's is made), so that a crash or a sanitizer's abort ends only the walk, and
// judges how the child ended (a signal, an exit code, a sanitizer's report in its output, no new
// step for longer than a step may take). A seed walks either a scenario's path (even seeds: one of
// app/tests/wander/paths, with one to three steps inserted, dropped or swapped) or steps drawn for
// the state (odd seeds); --replay takes the lines of a list and nothing more.
//
// DIR receives steps.txt (the steps taken, one a line), verdict.txt, output.txt (the program's
// output), plan.txt (a path walk's plan), and on a breach the last screens and the files.
// Exit code: 0 every step held, 1 a breach, 2 the walk could not be set up.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "app/tests/wander/Desk.h"
#include "app/tests/wander/Judge.h"
#include "app/tests/wander/Steps.h"
#include "app/tests/wander/Walk.h"
#include "app/tests/wander/XHands.h"
#include "platform/ui/ToolkitTexts.h"
#include "testsupport/TestSupport.h"

using namespace Qt::StringLiterals;
using namespace wander;

namespace {

struct Options {
  QString out;
  QString bin;
  QString replay;
  quint64 seed = 1;
  int length = 0;
};

std::optional<Options> Parse(const QStringList& args) {
  Options o;
  for (int i = 1; i < args.size(); ++i) {
    const QString a = args[i];
    const QString next = i + 1 < args.size() ? args[i + 1] : QString();
    if (a == u"--out")
      o.out = args.value(++i);
    else if (a == u"--bin")
      o.bin = args.value(++i);
    else if (a == u"--replay")
      o.replay = args.value(++i);
    else if (a == u"--seed")
      o.seed = args.value(++i).toULongLong();
    else if (a == u"--length")
      o.length = args.value(++i).toInt();
    else
      return std::nullopt;
  }
  if (o.out.isEmpty()) return std::nullopt;
  // The run's current folder is the desk's: every path is made absolute first.
  o.out = QFileInfo(o.out).absoluteFilePath();
  if (!o.replay.isEmpty()) o.replay = QFileInfo(o.replay).absoluteFilePath();
  if (!o.bin.isEmpty()) o.bin = QFileInfo(o.bin).absoluteFilePath();
  return o;
}

QStringList ReadLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(u'\n');
}

void WriteVerdict(const QString& out, const Breach& breach, const QString& last, int steps) {
  QFile f(out + u"/verdict.txt"_s);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  const QString text = u"verdict: breach\ninvariant: %1\nstep: %2\nline: %3\nwhat: %4\nsteps: %2\n"_s.arg(
      breach.invariant, QString::number(steps), last, QString(breach.what).replace(u'\n', u' '));
  f.write(text.toUtf8());
}

// The walk's child process, its output going to the walk's output.txt; -1 when it could not be
// made. Forked, not started afresh: a sanitized build's program takes seconds to load.
pid_t ForkChild(const Options& o) {
  QDir().mkpath(o.out);
  QFile::remove(o.out + u"/verdict.txt"_s);
  const QByteArray output = QFile::encodeName(o.out + u"/output.txt"_s);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
  }
  return pid;
}

// The parent: the walk's end judged.
int Parent(const Options& o, pid_t pid) {
  const QString steps = o.out + u"/steps.txt"_s;
  QElapsedTimer quiet;
  quiet.start();
  qint64 lastSize = -1;
  ProcessEnd end;
  // A step may take its time, and the start of the desk some more.
  const qint64 allowed = Walk::StepLimitMs() + 60000;
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    const qint64 size = QFileInfo(steps).size();
    if (size != lastSize) {
      lastSize = size;
      quiet.restart();
    }
    if (quiet.elapsed() > allowed) {
      end.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    QThread::msleep(20);
  }
  if (!end.timedOut) {
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  }
  QFile log(o.out + u"/output.txt"_s);
  if (log.open(QIODevice::ReadOnly)) end.output = QString::fromUtf8(log.readAll());
  QStringList taken;
  for (const QString& line : ReadLines(steps))
    if (!line.isEmpty() && line.front().isDigit()) taken << line;
  if (const std::optional<Breach> breach = EndBreach(end)) {
    WriteVerdict(o.out, *breach, taken.isEmpty() ? QString() : taken.last(), int(taken.size()));
    QProcess::execute(u"import"_s, {u"-window"_s, u"root"_s, o.out + u"/screen-end.png"_s});
  }
  // What the walk came to, for whoever started it (a test's output).
  const QStringList verdict = ReadLines(o.out + u"/verdict.txt"_s);
  std::printf("%s\nthe steps: %s\n", qPrintable(verdict.join(u'\n').trimmed()), qPrintable(steps));
  if (verdict.isEmpty()) return 2;
  if (verdict.first() == u"verdict: held") {
    QDir(o.out + u"/desk"_s).removeRecursively();
    QDir(o.out + u"/user"_s).removeRecursively();
    return 0;
  }
  return verdict.first() == u"verdict: breach" ? 1 : 2;
}

// The child: the desk, the plan, the walk.
int Child(const Options& o) {
  Desk desk(o.out, o.bin);
  QString error;
  if (!desk.Make(&error)) {
    std::fprintf(stderr, "ostrim-wander: %s\n", qPrintable(error));
    QFile f(o.out + u"/verdict.txt"_s);
    if (f.open(QIODevice::WriteOnly)) f.write(("verdict: setup\nwhat: " + error + u'\n').toUtf8());
    return kWalkSetupFailed;
  }
  XHands hands;
  if (!hands.Open(&error)) {
    std::fprintf(stderr, "ostrim-wander: %s\n", qPrintable(error));
    return kWalkSetupFailed;
  }
  QRandomGenerator random(o.seed);
  WalkOptions w;
  w.out = o.out;
  w.seed = o.seed;
  w.length = o.length > 0 ? o.length : 30 + random.bounded(31);
  if (!o.replay.isEmpty()) {
    w.plan = ReadLines(o.replay);
    w.planOnly = true;
  } else if (o.seed % 2 == 0) {
    const QDir paths(testsupport::sourceDir() + u"/app/tests/wander/paths"_s);
    const QStringList files = paths.entryList({u"*.walk"_s}, QDir::Files, QDir::Name);
    if (!files.isEmpty()) {
      const QString file = files.at(random.bounded(int(files.size())));
      QStringList changes;
      QStringList path;
      for (const QString& line : ReadLines(paths.filePath(file)))
        if (Line::Parse(line)) path << line;
      w.plan = Mutate(path, random, &changes);
      w.length = std::max<int>(w.length, int(w.plan.size()));
      QFile plan(o.out + u"/plan.txt"_s);
      if (plan.open(QIODevice::WriteOnly)) {
        QStringList head{u"# the path "_s + file};
        for (const QString& c : changes) head << u"# "_s + c;
        plan.write((head + w.plan).join(u'\n').toUtf8() + '\n');
      }
    }
  }
  Walk walk(desk, hands, w);
  walk.Run();
}

// The user's folders of the walk's process, inside its folder: nothing touches the real ones.
void SandboxUserFolders(const QString& out) {
  const QString user = out + u"/user"_s;
  for (const char* sub : {"home", "config", "data", "state", "cache", "runtime"}) {
    QDir().mkpath(user + u'/' + QString::fromLatin1(sub));
  }
  QFile::setPermissions(user + u"/runtime"_s,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray root = QFile::encodeName(user);
  qputenv("HOME", root + "/home");
  qputenv("XDG_CONFIG_HOME", root + "/config");
  qputenv("XDG_DATA_HOME", root + "/data");
  qputenv("XDG_STATE_HOME", root + "/state");
  qputenv("XDG_CACHE_HOME", root + "/cache");
  qputenv("XDG_RUNTIME_DIR", root + "/runtime");
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const std::optional<Options> o = Parse(args);
  if (!o) {
    std::fprintf(stderr,
                 "usage: ostrim-wander --out DIR (--seed N | --replay FILE) [--length N] [--bin DIR]\n");
    return 2;
  }
  const pid_t pid = ForkChild(*o);
  if (pid < 0) return 2;
  if (pid > 0) {
    QCoreApplication app(argc, argv);
    const int code = Parent(*o, pid);
    // Ended at once: a sanitized build's leak check of this process alone took a tenth of a second
    // of every walk.
    std::fflush(stdout);
    std::_Exit(code);
  }
  SandboxUserFolders(QFileInfo(o->out).absoluteFilePath());
  QApplication app(argc, argv);
  platform::ui::installRussianToolkitTexts();
  app.setQuitOnLastWindowClosed(false);
  // A caret that does not blink: the screen and a field's own painting show it alike.
  QApplication::setCursorFlashTime(0);
  if (QGuiApplication::platformName() != u"xcb") {
    std::fprintf(stderr, "ostrim-wander: run it on an X display (scripts/xsession)\n");
    return kWalkSetupFailed;
  }
  Options child = *o;
  if (child.bin.isEmpty()) child.bin = QCoreApplication::applicationDirPath();
  return Child(child);
}
