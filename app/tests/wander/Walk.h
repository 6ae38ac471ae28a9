#pragma once
// One walk: the program run in this process with its real windows (Desk.h) while the walk takes
// its steps through the X server, one at a time, each once the program rests after the last, and
// judges every rest (Judge.h). The steps come from a plan (a kept list replayed, or a scenario's
// path with a few steps inserted, dropped or swapped) and, past it, are drawn for the state.
//
// The program rests when its loop has taken a mark sent through the X server after its last event
// (so every event the server sent before it), has had nothing but timers and painting to handle for
// a while, and either no loop of its own runs below the main one or the loop that runs is a box's
// or a dialog's (the box shown).
//
// The walk writes into its folder: steps.txt, each step's line written and flushed before the step
// is taken (comments for the plan's lines it skipped: the user could not take them then); on a
// breach verdict.txt, the last screens and the files. It ends the process itself: with kWalkHeld
// once every step held, kWalkBreached at the first breach.

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

#include "app/tests/wander/Judge.h"
#include "app/tests/wander/Reading.h"
#include "app/tests/wander/LoopMark.h"
#include "app/tests/wander/Rest.h"
#include "app/tests/wander/ScreenShot.h"
#include "app/tests/wander/Steps.h"

namespace wander {

class Desk;
class XHands;

struct WalkOptions {
  QString out;            // the walk's folder
  quint64 seed = 0;       // draws the plan's changes and the drawn steps
  QStringList plan;       // lines to take first; a line "draw" stands for a step drawn then
  bool planOnly = false;  // a replay: the plan and nothing more
  int length = 40;        // steps in all, the plan's included
};

class Walk : public QObject {
 public:
  Walk(Desk& desk, XHands& hands, WalkOptions options);
  ~Walk() override;

  // Walks until the steps are done or a breach; ends the process (kWalkHeld, kWalkBreached).
  [[noreturn]] void Run();

  // The time a step may take in this build.
  static qint64 StepLimitMs();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tick();
  bool AtRest();
  void WakeAt(qint64 when);
  void OnRest();
  void TakeNext(const Picture& picture);
  std::optional<Line> NextLine(const Scene& scene);
  void Hurry();
  void GivePhase();
  void Begin(const Line& line, const Scene& scene);
  void Tell(const Scene& scene);
  void NotTaken(const QStringList& said);
  Scene See(const Picture& picture, int step);
  void Prepare(const Picture& picture);
  void Remember(const Picture& picture, bool commandEnded);
  void RememberRows(const Picture& picture, bool commandEnded);
  void RememberWaiting(const Picture& picture, bool commandEnded);
  void WaitsFromReading(const Picture& picture, const BookPicture& b);
  void RememberTyped(const Picture& picture, bool commandEnded, const QStringList& designations);
  WindowExpected Expected(const Picture& picture) const;
  void StartChain(const Picture& picture);
  void JudgeNow(const Picture& picture);
  void WriteMemory(const Picture& picture);
  void Write(const QString& text);
  [[noreturn]] void Stop(const std::optional<Breach>& breach);

  Desk& m_desk;
  XHands& m_hands;
  WalkOptions m_options;
  Reader m_reader;
  QRandomGenerator m_random;
  QFile m_steps;
  Hands m_forSteps;

  int m_planAt = 0;
  int m_taken = 0;  // steps taken
  Memory m_memory;
  Picture m_chainStart;  // the last rest with no box open
  Picture m_lastRest;    // the last rest
  Deed m_deed;           // the steps since then
  QPointer<QWidget> m_lastBox;
  // The picker's sheets where an entry was ticked or unticked in the command, and that entry.
  QMap<QString, QString> m_tickedSheets;
  QStringList m_unticked;  // the picker's entries unticked in the command

  // The step being taken.
  std::optional<Line> m_line;
  std::vector<Phase> m_phases;
  size_t m_phaseAt = 0;
  bool m_acting = false;            // a phase is due once the program rests
  bool m_tellPending = false;       // what the step does is told at the next rest
  QStringList m_said;               // what the status panels said at the last rest
  bool m_beganInterrupted = false;  // a box or a list stood when it began
  // The counts of the notices of clicks on a sheet laid anew (and keys after them) the program said
  // since the last rest: one said again shows the text already there.
  QList<int> m_movedSaid;
  // The memory and the deed as they were before the step was told, taken back when none of its
  // inputs could be given (the program got nothing of it).
  std::optional<std::pair<Memory, Deed>> m_beforeTell;
  QElapsedTimer m_stepClock;
  bool m_inTick = false;
  QTimer m_ticks;
  // A look between ticks: when the quiet spell ends, or the mark a look waits for is taken (not
  // after a look that found the spell over and the program still not at rest: the ticks go on).
  QTimer m_wake;
  bool m_quietAtLook = false;

  // The rest.
  QElapsedTimer m_clock;
  RestWatch m_rest;
  LoopMark m_mark;  // sent at each look, taken by the program's loop (after m_rest, which it tells)
  int m_screenWaits = 0;  // quiet spells this rest waited for the screen

  ScreenShot m_screen;
  QList<QImage> m_shots;  // the last screens, newest last
};

// A scenario's path with 1 to 3 of its steps changed: a step drawn at the time inserted, a step
// dropped, or two neighbours swapped (the first line, the start, stays).
QStringList Mutate(const QStringList& path, QRandomGenerator& random, QStringList* changes);

}  // namespace wander
