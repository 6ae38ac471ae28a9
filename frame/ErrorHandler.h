#pragma once
// The one error handler of the program. A procedure of substance runs its body through
// Commun::Guard: a failure (any exception) shows the procedure's name, a colon, a separator
// and the description through Commun::ShowMessage with the OK button, and the procedure
// returns its failure value (false, -1, an empty text...). In developer mode the body is tried
// once more after the message. No exception leaves a guarded procedure. Under a
// Commun::MessageCollector a guarded procedure is a step (Commun::MessageStep): a text it repeats
// is said once, one another step repeats is said again. A failure a Commun::TakenFailures scope
// takes is said by that scope's owner instead.
//
//   bool clsThing::DoIt() {
//     return Commun::Guard(u"DoIt"_s, false, [&] { ...; return true; });
//   }

#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "frame/Messages.h"
#include "platform/core/Error.h"

namespace Commun {

// What stands between "Name:" and the description.
enum class ErrSep {
  CrLf,          // one line break
  TwoCrLf,       // an empty line between
  TwoCr,         // two carriage returns (what a repeat of the first character of CR LF gives)
  Blank,         // one blank
  BlankTwoCr,    // a blank, then two carriage returns
  BlankTwoCrLf,  // a blank, then an empty line
};

// "Name:" + separator + description.
QString ErrorText(const QString& procedure, const QString& description, ErrSep sep = ErrSep::CrLf);
// Shows ErrorText for a caught exception through ShowMessage (OK button).
void ReportError(const QString& procedure, const std::exception& e, ErrSep sep = ErrSep::CrLf);
// The same for a failure that is not an exception.
void ReportError(const QString& procedure, const QString& description, ErrSep sep = ErrSep::CrLf);
// How many failures were reported so far. A command whose steps report their own failures and
// go on compares it before and after, so that it does not answer true for work a step failed.
quint64 ReportedFailures();
// Counts a failure a handler reports in words of its own (GuardWith).
void NoteReportedFailure();

// A scope in which failures of some kind are not the guarded procedures' to say: a procedure that
// meets one that `takes` answers true for says nothing and returns its failure value, as after a
// said failure (it counts as reported), and the scope's owner says it its own way. The innermost
// scope open on the thread is asked; a failure it does not take is said as ever.
//   const Commun::TakenFailures taken([&](const std::exception& e) { return ...; });
class TakenFailures {
 public:
  explicit TakenFailures(std::function<bool(const std::exception&)> takes);
  ~TakenFailures();
  TakenFailures(const TakenFailures&) = delete;
  TakenFailures& operator=(const TakenFailures&) = delete;

  // Whether the innermost scope open on this thread takes the failure.
  static bool Taken(const std::exception& e);

 private:
  std::function<bool(const std::exception&)> m_takes;
  TakenFailures* m_outer;
};

template <typename R, typename F>
R Guard(const QString& procedure, R failure, F&& body, ErrSep sep = ErrSep::CrLf) {
  const MessageStep step;
  for (int attempt = 0;; ++attempt) {
    try {
      return body();
    } catch (const std::exception& e) {
      if (TakenFailures::Taken(e))
        NoteReportedFailure();
      else
        ReportError(procedure, e, sep);
    } catch (...) {
      ReportError(procedure, QStringLiteral("Неизвестная ошибка"), sep);
    }
    if (attempt > 0 || !IsDevMode()) return failure;
  }
}

// For the few handlers whose text or box differ from the usual one ("FfnFromArray", CR LF, CR LF
// and the description; or a plain box captioned with the title alone): `report` receives the
// failure's description and shows what the procedure shows. Otherwise as Guard.
template <typename R, typename F, typename Report>
R GuardWith(Report&& report, R failure, F&& body) {
  const MessageStep step;
  for (int attempt = 0;; ++attempt) {
    try {
      return body();
    } catch (const std::exception& e) {
      NoteReportedFailure();
      if (!TakenFailures::Taken(e)) report(platform::describe(e));
    } catch (...) {
      NoteReportedFailure();
      report(QStringLiteral("Неизвестная ошибка"));
    }
    if (attempt > 0 || !IsDevMode()) return failure;
  }
}

// For a body without a result: true when it ran through, false after a reported failure.
template <typename F>
bool GuardVoid(const QString& procedure, F&& body, ErrSep sep = ErrSep::CrLf) {
  return Guard(
      procedure, false,
      [&] {
        body();
        return true;
      },
      sep);
}

}  // namespace Commun
