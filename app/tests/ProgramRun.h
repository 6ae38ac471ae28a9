#pragma once
// The fixture of the tests that run the real program as a separate process: the built `ostrim`
// copied into a program folder of its own inside a temporary folder, started there headless (no
// display, no Qt platform named), its exit code and output taken back. A question is answered on
// the terminal: the answers a test gives are typed ahead into a pseudo-terminal that the program
// has as its stdin.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <QFileInfo>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

#include "testsupport/QStringPrinting.h"
#include "testsupport/TestSupport.h"

namespace ostrim_test {

// How a run ended: its exit code (-1: it did not end in time, -2: it crashed) and its output.
struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

// The master side of a pseudo-terminal; the child opens the slave side as its stdin.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
      if (const char* name = ptsname(m_master)) m_slave = QByteArray(name);
  }
  ~PseudoTerminal() {
    if (m_master >= 0) ::close(m_master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool isValid() const { return m_master >= 0 && !m_slave.isEmpty(); }
  const QByteArray& slave() const { return m_slave; }
  // Typed ahead: the line waits in the terminal until the program reads it.
  bool type(const QByteArray& line) {
    return ::write(m_master, line.constData(), line.size()) == line.size();
  }

 private:
  int m_master = -1;
  QByteArray m_slave;
};

// What the program reads on stdin when the test types no answers.
enum class Stdin {
  Inherited,  // the test process's own
  Null,       // the null device: nothing to read
};

class ProgramRun : public testing::Test {
 protected:
  // `rootName` names the temporary folder ("<sandbox>/<rootName>-XXXXXX"); a run that has not
  // ended after `timeoutMs` is killed.
  explicit ProgramRun(const QString& rootName, Stdin input = Stdin::Inherited, int timeoutMs = 120000)
      : m_root(testsupport::sandboxDir() + QLatin1Char('/') + rootName + QStringLiteral("-XXXXXX")),
        m_input(input),
        m_timeoutMs(timeoutMs) {}

  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    m_folder = m_root.path() + QStringLiteral("/Острим программа");
    ASSERT_TRUE(QDir().mkpath(m_folder));
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + QStringLiteral("/ostrim"), Program()));
  }

  QString Program() const { return m_folder + QStringLiteral("/ostrim"); }

  // The sample database and the workbook template beside the program, as the demo runs it.
  void CopySampleDatabaseAndTemplate() {
    for (const QString& file : {QStringLiteral("BAZA.sqlite"), QStringLiteral("ostrim.xltx")})
      ASSERT_TRUE(
          QFile::copy(testsupport::binDir() + QLatin1Char('/') + file, m_folder + QLatin1Char('/') + file))
          << file.toStdString();
  }

  // Runs the program in the temporary folder; `answers`, when given, are typed on its terminal.
  Outcome Run(const QStringList& arguments, const std::optional<QByteArray>& answers = std::nullopt) {
    std::optional<PseudoTerminal> terminal;  // open until the run ends
    if (answers) {
      terminal.emplace();
      EXPECT_TRUE(terminal->isValid());
      EXPECT_TRUE(terminal->type(*answers));
    }
    const std::unique_ptr<QProcess> process = Start(arguments, terminal ? &*terminal : nullptr);
    return Wait(*process);
  }
  // Starts the program without waiting for it; with a terminal, that is its stdin (what the test
  // types there later is read when the program asks).
  std::unique_ptr<QProcess> Start(const QStringList& arguments, PseudoTerminal* terminal = nullptr) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!m_locale.isEmpty()) {
      env.insert(QStringLiteral("LANG"), m_locale);
      env.insert(QStringLiteral("LC_ALL"), m_locale);
    }
    if (!m_userFolders.isEmpty())
      for (const auto& [variable, sub] : kUserFolders)
        env.insert(QLatin1String(variable), m_userFolders + u'/' + QLatin1String(sub));
    for (const auto& [variable, value] : m_variables) env.insert(variable, value);
    for (const QString& variable : m_unset) env.remove(variable);
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(m_root.path());
    const std::function<void()> setup = m_childSetup;
    if (terminal) {
      const QByteArray slave = terminal->slave();
      process->setChildProcessModifier([slave, setup] {
        const int fd = ::open(slave.constData(), O_RDWR);
        if (fd >= 0) ::dup2(fd, STDIN_FILENO);
        if (setup) setup();
      });
    } else {
      if (m_input == Stdin::Null) process->setStandardInputFile(QProcess::nullDevice());
      if (setup) process->setChildProcessModifier(setup);
    }
    if (m_userFolders.isEmpty())
      process->start(Program(), arguments);
    else
      process->start(m_setpriv, QStringList{QStringLiteral("--reuid=%1").arg(kNobody),
                                            QStringLiteral("--regid=%1").arg(kNobody),
                                            QStringLiteral("--clear-groups"), Program()} +
                                    arguments);
    return process;
  }
  // Waits for a started run to end (killed after the time limit).
  Outcome Wait(QProcess& process) {
    Outcome o;
    if (!process.waitForFinished(m_timeoutMs)) {
      process.kill();
      process.waitForFinished();
      o.err = QStringLiteral("<timeout>");
      return o;
    }
    o.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    o.out = QString::fromUtf8(process.readAllStandardOutput());
    o.err = QString::fromUtf8(process.readAllStandardError());
    return o;
  }
  // Runs the switch on a worksheet of a workbook file, with `more` arguments after those.
  Outcome RunOn(const QString& sw, const QString& workbook, const QString& sheet,
                const QStringList& more = {}, const std::optional<QByteArray>& answers = std::nullopt) {
    return Run(
        QStringList{sw, QStringLiteral("--workbook"), workbook, QStringLiteral("--sheet"), sheet} + more,
        answers);
  }

  // The text of the program's log file `name`, or `missing` when the run wrote none.
  QString Log(const QString& name, const QString& missing = QString()) const {
    QFile f(m_folder + QStringLiteral("/Log/ostrim/") + name);
    if (!f.open(QIODevice::ReadOnly)) return missing;
    return QString::fromUtf8(f.readAll());
  }
  QString CommonLog() const { return Log(QStringLiteral("ostrim.log")); }

  // Makes the programs started from now on run as another user of this computer, nobody (uid and
  // gid 65534, through setpriv), with a home and folders of the desktop of their own: the folders
  // down to the program folder become passable, the program folder and its files theirs to use.
  // Only root can do that: otherwise (or without setpriv) the reason why not, and nothing changes.
  QString AsAnotherUser() {
    if (::geteuid() != 0) return QStringLiteral("only root runs a program as another user");
    m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (m_setpriv.isEmpty()) return QStringLiteral("setpriv (util-linux) is missing");
    for (const QString& folder : {testsupport::sandboxDir(), m_root.path()})
      ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(QFile::encodeName(m_folder).constData(), 0777);
    for (const QFileInfo& file : QDir(m_folder).entryInfoList(QDir::Files))
      ::chmod(QFile::encodeName(file.filePath()).constData(), file.isExecutable() ? 0755 : 0666);
    const QString user = m_root.path() + QStringLiteral("/пользователь");
    QStringList folders{user};
    for (const auto& [variable, sub] : kUserFolders) folders << user + u'/' + QLatin1String(sub);
    for (const QString& folder : folders) {
      const QByteArray path = QFile::encodeName(folder);
      if (!QDir().mkpath(folder) || ::chown(path.constData(), kNobody, kNobody) != 0 ||
          ::chmod(path.constData(), 0700) != 0)
        return QStringLiteral("the folders of another user cannot be made");
    }
    m_userFolders = user;
    return QString();
  }
  // The programs started from now on run as this process's user again.
  void AsThisUser() { m_userFolders.clear(); }
  static constexpr uid_t kNobody = 65534;
  // The variables of the user's folders, and their folders in AsAnotherUser's home.
  static constexpr std::pair<const char*, const char*> kUserFolders[] = {{"HOME", "home"},
                                                                         {"XDG_CONFIG_HOME", "config"},
                                                                         {"XDG_DATA_HOME", "data"},
                                                                         {"XDG_STATE_HOME", "state"},
                                                                         {"XDG_CACHE_HOME", "cache"},
                                                                         {"XDG_RUNTIME_DIR", "runtime"}};

  QTemporaryDir m_root;
  QString m_folder;
  // Run in each started program before it executes (after the fork): limits of the process.
  std::function<void()> m_childSetup;
  // The locale the program runs in (LANG and LC_ALL), "C.UTF-8" or "ru_RU.UTF-8"; empty: the
  // test's own.
  QString m_locale;
  // Variables of the environment of the programs started from now on, over all others (also over
  // AsAnotherUser's folders).
  std::map<QString, QString> m_variables;
  // Variables the programs started from now on run without (over all the others).
  QStringList m_unset;

 private:
  QString m_setpriv;      // the tool that runs the program as another user
  QString m_userFolders;  // that user's folders; empty: the program runs as this process's user
  Stdin m_input;
  int m_timeoutMs;
};

}  // namespace ostrim_test
