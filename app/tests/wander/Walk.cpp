#include "app/tests/wander/Walk.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "app/tests/wander/Desk.h"
#include "app/tests/wander/Desktop.h"
#include "app/tests/wander/XHands.h"
#include "frame/Main.h"
#include "frame/RunObjects.h"
#include "platform/ui/ScreenCatchUp.h"
#include "windows/picker/PickerSheetOfRun.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTickMs = 40;
constexpr int kScreenWaits = 8;  // quiet spells a rest waits for the screen to show the window's fields
constexpr int kShots = 3;

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

// An event of a window itself, which the window manager takes part in.
bool OfWindow(const QObject* watched, QEvent::Type type) {
  switch (type) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::Expose:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
    case QEvent::PlatformSurface:
    case QEvent::ZOrderChange:
      break;
    default:
      return false;
  }
  if (watched->isWindowType()) return true;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return widget && widget->isWindow();
}

// Events that are no work of the program's: timers, painting, the pointer resting.
bool Idle(QEvent::Type type) {
  switch (type) {
    case QEvent::Timer:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
    case QEvent::ToolTip:
    case QEvent::CursorChange:
    case QEvent::StatusTip:
    case QEvent::WhatsThis:
      return true;
    default:
      return false;
  }
}

int ModalDepth() {
  int depth = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isModal()) ++depth;
  return depth;
}

// A request for a new document a box refused (its workbook opened read-only, or never saved, or the
// designation selected names a document's sheet).
bool RequestRefused(const Deed& deed) { return RefusedRequests(deed) > 0; }

// Where a sheet is found again once its workbook was closed and opened anew: its workbook's file
// and its name; empty for a workbook never saved.
QString PlaceOf(const BookPicture& book, const SheetPicture& sheet) {
  return book.path.isEmpty() ? QString() : book.path + u'|' + sheet.name;
}

// A step whose command runs a while: a PDF, forming, an input with its PDF.
bool Commanding(const Line& line) {
  return (line.name == u"menu" && line.arg(0) == u"title" && line.arg(1) == u"PDF") ||
         (line.name == u"click" && line.arg(1) == u"cmdInputAndPDF") ||
         (line.name == u"key" && line.arg(0) == u"title" && (line.arg(1) == u"F2" || line.arg(1) == u"F3"));
}

}  // namespace

QStringList Mutate(const QStringList& path, QRandomGenerator& random, QStringList* changes) {
  QStringList plan = path;
  const int count = 1 + random.bounded(3);
  for (int i = 0; i < count && plan.size() > 2; ++i) {
    const int at = 1 + random.bounded(int(plan.size()) - 1);
    switch (random.bounded(3)) {
      case 0:
        plan.insert(at, u"draw"_s);
        *changes << u"a drawn step inserted before line %1"_s.arg(at + 1);
        break;
      case 1:
        *changes << u"line %1 dropped: %2"_s.arg(at + 1).arg(plan[at]);
        plan.removeAt(at);
        break;
      default:
        if (at + 1 < plan.size()) {
          plan.swapItemsAt(at, at + 1);
          *changes << u"lines %1 and %2 swapped"_s.arg(at + 1).arg(at + 2);
        }
        break;
    }
  }
  return plan;
}

qint64 Walk::StepLimitMs() { return Sanitized() ? 120000 : 30000; }

Walk::Walk(Desk& desk, XHands& hands, WalkOptions options)
    : m_desk(desk),
      m_hands(hands),
      m_options(std::move(options)),
      m_reader(desk.project(), desk.database()),
      m_random(m_options.seed),
      m_steps(m_options.out + u"/steps.txt"_s),
      m_mark([this](quint64 count) {
        m_rest.MarkTaken(count);
        // The look the mark was waited for comes at once, or when the spell ends.
        if (m_ticks.isActive() && !m_quietAtLook) WakeAt(m_rest.SpellEnds());
      }) {
  m_forSteps = {&m_hands, &m_desk, &m_reader};
  m_clock.start();
  // A tick never waits for the program (it handles no events), so one timer serves every loop,
  // boxes' included.
  m_ticks.setInterval(kTickMs);
  connect(&m_ticks, &QTimer::timeout, this, [this] { Tick(); });
  m_wake.setSingleShot(true);
  connect(&m_wake, &QTimer::timeout, this, [this] { Tick(); });
  qApp->installEventFilter(this);
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
    connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_rest.Blocked(); });
}

Walk::~Walk() { qApp->removeEventFilter(this); }

bool Walk::eventFilter(QObject* watched, QEvent* event) {
  if (!Idle(event->type())) m_rest.Activity(m_clock.elapsed(), OfWindow(watched, event->type()));
  return QObject::eventFilter(watched, event);
}

void Walk::Write(const QString& text) {
  m_steps.write((text + u'\n').toUtf8());
  m_steps.flush();
}

void Walk::Run() {
  if (!m_steps.open(QIODevice::WriteOnly | QIODevice::Truncate))
    Stop(Breach{u"setup"_s, u"cannot write steps.txt"_s});
  m_deed.limitMs = StepLimitMs();
  StartChain(m_reader.TakeEnded());
  for (;;) {
    // The program does not run: the next step starts it.
    const Picture ended = m_chainStart;
    const Scene scene = See(ended, m_taken + 1);
    const std::optional<Line> line = NextLine(scene);
    if (!line) Stop(std::nullopt);
    Begin(*line, scene);
    const QStringList arguments = m_desk.BeginRun(line->arg(0));
    // The run's notice of keys and clicks it dropped, each time it is said.
    const platform::ui::InputDropNotice say = platform::ui::setInputDropNotice({});
    platform::ui::setInputDropNotice([this, say](const platform::ui::DroppedInput& dropped) {
      if (dropped.moved > 0) m_movedSaid << dropped.moved;
      if (say) say(dropped);
    });
    m_ticks.start();
    frame::RunArguments(arguments);
    m_ticks.stop();
    m_wake.stop();
    // The run has ended (the user closed the program): judged as any rest.
    const Picture after = m_reader.TakeEnded();
    if (m_line && m_tellPending) Tell(See(after, m_taken));
    m_line.reset();
    m_phases.clear();
    m_acting = false;
    m_deed.elapsedMs = m_stepClock.elapsed();
    Prepare(after);
    Remember(after, true);
    JudgeNow(after);
    StartChain(after);
    m_desk.EndRun();
    m_reader.Forget();
  }
}

void Walk::Tick() {
  // Before the run's windows go on in its loop only a box of its start is answered.
  if (!frame::RunInWindows() && !QApplication::activeModalWidget()) return;
  if (m_inTick) return;
  m_inTick = true;
  const auto done = qScopeGuard([this] { m_inTick = false; });
  if (!AtRest()) {
    if (const qint64 end = m_rest.SpellEnds(); end > m_clock.elapsed()) WakeAt(end);
    // Another program holding the database makes a command wait for it.
    const bool held = m_memory.databaseHeldUntil > QDateTime::currentMSecsSinceEpoch() - 45000;
    if (m_line && m_stepClock.elapsed() > StepLimitMs() + (held ? 40000 : 0))
      Stop(Breach{u"step-time"_s, u"step %1 «%2» still not done after %3 s"_s.arg(m_taken)
                                      .arg(m_line->Text())
                                      .arg(m_stepClock.elapsed() / 1000)});
    return;
  }
  if (m_acting && m_phaseAt < m_phases.size()) {
    if (m_tellPending) {
      const Picture now = m_reader.Take();
      const Scene scene = See(now, m_taken);
      // A box (or a list) the step before brought up stands now: the user sees it before the step's
      // other inputs and answers it first, so they are not given.
      if (!m_beganInterrupted && (scene.modal || scene.popup)) {
        Write(u"# step %1: a box came up before its other inputs"_s.arg(m_taken));
        m_tellPending = false;
        m_phaseAt = m_phases.size();
        m_acting = false;
        return;
      }
      // Its other inputs are made for the program as it stands now, as they are told: a row's
      // cells are those of the sheet shown now, whose columns may not be the sheet's before. A
      // sheet that takes none of them now (laid anew without the columns the step types into) stops
      // the step, as a box does.
      std::vector<Phase> phases = FindStep(m_line->name)->act(m_forSteps, scene, *m_line);
      if (phases.empty()) {
        Write(u"# step %1: the sheet shown now takes none of its other inputs"_s.arg(m_taken));
        m_tellPending = false;
        m_phaseAt = m_phases.size();
        m_acting = false;
        return;
      }
      if (phases.size() == m_phases.size()) m_phases = std::move(phases);
      Tell(scene);
    } else if (m_phaseAt > 0 && !m_beganInterrupted && QApplication::activeModalWidget()) {
      // A box the step's inputs brought up stands before its others: the user answers it first,
      // and what the step would have typed after it is not there.
      Write(u"# step %1: a box came up before its other inputs"_s.arg(m_taken));
      m_phaseAt = m_phases.size();
      m_acting = false;
      CutShort(*m_line, m_memory, m_deed);
      return;
    }
    GivePhase();
    if (!m_acting) Hurry();
    return;
  }
  OnRest();
}

void Walk::GivePhase() {
  const bool given = m_phases[m_phaseAt++]();
  if (!given) {
    Write(u"# step %1: its input could not be given"_s.arg(m_taken));
    // Nothing of the step reached the program: it did nothing of what it was told to do. So too a
    // menu whose bar or item could not be clicked (a window the picker covers): its window
    // activated, or its menu left open, gave no command.
    if ((m_phaseAt == 1 || m_line->name == u"menu") && m_beforeTell)
      std::tie(m_memory, m_deed) = std::move(*m_beforeTell);
    else
      CutShort(*m_line, m_memory, m_deed);
    m_phaseAt = m_phases.size();
  }
  m_acting = m_phaseAt < m_phases.size();
  if (!m_acting) m_beforeTell.reset();
  m_rest.Input(m_clock.elapsed());
}

// The step after one that typed (or after Ctrl+N) may come at once: the plan's next line when it
// says so, else drawn so now and then.
void Walk::Hurry() {
  static const QStringList typing = {u"type-row"_s, u"paste"_s, u"field"_s, u"field-keys"_s};
  if (!m_line) return;
  const Scene scene = See(m_lastRest, m_taken + 1);
  std::optional<Line> next;
  if (m_planAt < m_options.plan.size()) {
    next = Line::Parse(m_options.plan[m_planAt]);
    if (!next || !next->hurried) return;
    ++m_planAt;
    const StepKind* kind = FindStep(next->name);
    if (!kind || !kind->can || !kind->can(scene, *next)) {
      Write(u"# skipped: "_s + next->Text());
      return;
    }
  } else if (!m_options.planOnly && m_taken < m_options.length &&
             (typing.contains(m_line->name) || (m_line->name == u"key" && m_line->arg(1) == u"ctrl+n")) &&
             m_random.generateDouble() < 0.3) {
    next = Draw(scene, m_memory, m_random);
    if (!next || next->name == u"box" || next->name == u"start") return;
    next->hurried = true;
  } else if (!m_options.planOnly && m_taken < m_options.length && Commanding(*m_line) &&
             m_random.generateDouble() < 0.3) {
    // A click on a cell, and keys after it, while the command runs.
    next = DrawClickDuringCommand(scene, m_random);
    if (!next) return;
    next->hurried = true;
  }
  if (!next) return;
  Begin(*next, scene);
  if (m_acting) GivePhase();
}

// A look sooner than the next tick: at `when` (at once when that has passed).
void Walk::WakeAt(qint64 when) {
  const qint64 wait = std::max<qint64>(1, when - m_clock.elapsed());
  if (wait >= kTickMs) return;
  if (!m_wake.isActive() || m_wake.remainingTime() > wait) m_wake.start(int(wait));
}

bool Walk::AtRest() {
  const bool quiet = m_rest.Quiet(m_clock.elapsed());
  m_quietAtLook = quiet;
  if (m_rest.WantsMark()) {
    m_rest.MarkSent();
    m_mark.Send();
  }
  if (!quiet) return false;
  // A loop of the program's own below the main one is a box's or a dialog's, shown.
  return QThread::currentThread()->loopLevel() <= 1 + ModalDepth();
}

void Walk::OnRest() {
  const Picture picture = m_reader.Take();
  // A field whose pixels on the screen are not yet what the window paints (a list closed over it,
  // its area not drawn again yet): the screen is given a while to catch up before the rest counts.
  if (!picture.title.unlikeOnScreen.isEmpty() && m_screenWaits < kScreenWaits) {
    ++m_screenWaits;
    m_rest.Activity(m_clock.elapsed());
    return;
  }
  m_screenWaits = 0;
  m_lastRest = picture;
  // The oldest picture kept is taken over by the newest.
  m_shots << m_screen.Take(m_shots.size() >= kShots ? m_shots.takeFirst() : QImage());
  // Every rest's screen, when asked for (to follow a walk by eye).
  if (qEnvironmentVariableIsSet("OSTRIM_WANDER_SCREENS"))
    m_shots.last().save(m_options.out + u"/rest-%1.png"_s.arg(m_taken, 3, 10, QChar(u'0')));
  QWidget* box = QApplication::activeModalWidget();
  if (picture.box.open && box != m_lastBox) m_deed.asked << picture.box.text;
  m_lastBox = box;
  const bool judged = m_line.has_value();
  const QStringList said = StatusTexts();
  if (m_line) {
    // A step whose inputs ended before a rest within it (one could not be given).
    if (m_tellPending) Tell(See(picture, m_taken));
    NotTaken(said);
    m_deed.elapsedMs = m_stepClock.elapsed();
    Prepare(picture);
  }
  Remember(picture, !picture.box.open);
  if (qEnvironmentVariableIsSet("OSTRIM_WANDER_MEMORY")) WriteMemory(picture);
  if (judged) JudgeNow(picture);
  if (!picture.box.open) StartChain(picture);
  m_line.reset();
  m_said = said;
  m_movedSaid.clear();
  TakeNext(picture);
}

// A click on a cell made while a command ran, and the keys after it, that the program says it did
// not take (a status panel says so since the rest before, with their number: the click, the keys
// of the text and Enter; a notice said again with the text the panel showed already counts): the
// sheet the click was made on was laid anew by the command, the cell clicked is no longer where it
// was, and the step is cut short, as it says.
void Walk::NotTaken(const QStringList& said) {
  if (!m_line || !m_line->hurried || m_line->name != u"click-cell") return;
  // The notice of clicks on a sheet the command laid anew, counting the click and the keys after it
  // (the text and Enter); the program's other notices of input not taken are not about a click.
  const int made = m_line->arg(2).size() + 2;
  const QString count = u"не приняты: %1"_s.arg(made);
  for (const QString& text : said) {
    if (m_said.contains(text) && !m_movedSaid.contains(made)) continue;
    for (const QString& part : text.split(u"; "_s))
      if (part.startsWith(u"Щелчки по листу, перестроенному командой"_s) && part.endsWith(count)) {
        Write(u"# step %1: the program says it took neither the click nor the keys after it"_s.arg(m_taken));
        CutShort(*m_line, m_memory, m_deed);
        return;
      }
  }
}

Scene Walk::See(const Picture& picture, int step) {
  Scene scene = Look(picture, m_reader, step);
  scene.pathFor = [this](const QString& name) { return m_desk.PathFor(name); };
  scene.mergeStart = [this](const QString& sheetId, CellAt cell) {
    const std::optional<xl::Worksheet> sheet = m_reader.SheetOf(sheetId);
    if (!sheet) return cell;
    const xl::Range area = sheet->cells(cell.row, cell.column).mergeArea();
    return CellAt{area.row(), area.column()};
  };
  return scene;
}

// What the deed holds of the walk's memory for the judge, before the memory takes the rest in:
// the rows the sheets must hold (a formed sheet disbanded since the last rest judged by the order
// of its rows), the waiting new documents, the workbooks only looked at.
void Walk::Prepare(const Picture& picture) {
  m_deed.kept = m_memory.kept;
  for (auto it = m_deed.kept.begin(); it != m_deed.kept.end(); ++it)
    if (const SheetPicture* sheet = picture.sheet(it.key());
        sheet && sheet->kind == SheetKind::Entry && m_memory.kinds.value(it.key()) == SheetKind::Other &&
        it->placing == Placing::Exact)
      it->placing = Placing::Ordered;
  // A formed sheet the command disbanded is judged as back in its data-entry layout.
  if (!picture.box.open && m_deed.kept.contains(m_memory.disbanding)) {
    KeptSheet& kept = m_deed.kept[m_memory.disbanding];
    kept.disbanded = true;
    if (kept.placing == Placing::Exact) kept.placing = Placing::Ordered;
  }
  m_deed.waitingSheets.clear();
  for (auto it = m_memory.waiting.begin(); it != m_memory.waiting.end(); ++it)
    m_deed.waitingSheets << it.key();
  for (const QString& place : m_memory.waitingPlace) m_deed.waitingSheets << place;
  m_deed.looked = m_memory.looked;
  m_deed.databaseHeld = m_memory.databaseHeldUntil > QDateTime::currentMSecsSinceEpoch() - 45000;
}

// What the walk holds at a rest, for whoever follows a walk by hand (OSTRIM_WANDER_MEMORY).
void Walk::WriteMemory(const Picture& picture) {
  QFile file(m_options.out + u"/memory.txt"_s);
  if (!file.open(QIODevice::Append)) return;
  const auto name = [&](const QString& id) {
    const SheetPicture* s = picture.sheet(id);
    return id + u'(' + (s ? s->name : u"-"_s) + u')';
  };
  QStringList lines{u"== step %1, the window on %2, active %3, box %4"_s.arg(m_taken).arg(
      name(picture.title.sheetId), name(ActiveSheetId(picture)), picture.box.text)};
  for (auto it = m_memory.typed.begin(); it != m_memory.typed.end(); ++it) {
    QStringList fields;
    for (auto f = it->begin(); f != it->end(); ++f) fields << f.key() + u'=' + f.value();
    lines << u"typed %1: %2"_s.arg(name(it.key()), fields.join(u", "_s));
  }
  for (auto it = m_memory.unknown.begin(); it != m_memory.unknown.end(); ++it)
    if (!it->isEmpty())
      lines << u"unknown %1: %2"_s.arg(name(it.key()), QStringList(it->values()).join(u", "_s));
  for (auto it = m_memory.waiting.begin(); it != m_memory.waiting.end(); ++it)
    lines << u"waiting %1 at %2"_s.arg(name(it.key()), m_memory.waitingPlace.value(it.key()));
  for (auto it = m_memory.kept.begin(); it != m_memory.kept.end(); ++it)
    lines << u"kept %1: %2 rows, placing %3, %4 loose"_s.arg(name(it.key()))
                 .arg(it->rows.size())
                 .arg(int(it->placing))
                 .arg(it->loose.size());
  lines << u"shown %1, changed %2"_s.arg(name(m_memory.shownSheet),
                                         QStringList(m_memory.changed.values()).join(u", "_s));
  file.write((lines.join(u'\n') + u'\n').toUtf8());
}

void Walk::JudgeNow(const Picture& picture) {
  m_deed.window = Expected(picture);
  for (const QString& book : m_memory.changed) m_deed.untouched.remove(book);
  const std::vector<Breach> breaches = Judge(m_chainStart, picture, m_deed);
  if (!breaches.empty()) Stop(breaches.front());
}

// What the title-block window must show at this rest: the sheet on screen, with what was typed for
// its document and not yet entered, or the new document waiting there.
WindowExpected Walk::Expected(const Picture& picture) const {
  WindowExpected w;
  if (!picture.running || !picture.title.shown || picture.box.open || picture.popup) return w;
  w.sheetId = ActiveSheetId(picture);
  if (w.sheetId.isEmpty()) return w;
  w.judged = true;
  if (const SheetPicture* sheet = picture.sheet(w.sheetId)) w.sheetName = sheet->name;
  w.typed = m_memory.typed.value(w.sheetId);
  w.unknown = m_memory.unknown.value(w.sheetId);
  if (m_memory.waiting.contains(w.sheetId)) w.waiting = m_memory.waiting.value(w.sheetId);
  if (m_memory.shownSheet == w.sheetId) w.readIn = m_memory.shownIn;
  return w;
}

void Walk::StartChain(const Picture& picture) {
  // A workbook opened since on a document sheet «список» does not list (no new document waiting
  // there, nor one given up there): its reading started a new document, whose sheet is the one
  // change it may show, and closing it may ask to save. That document waits for its input as any
  // other new document (not in a workbook opened read-only, which gets none).
  for (const BookPicture& b : picture.books) {
    const QString active = m_chainStart.fileActive.value(b.path);
    if (m_chainStart.bookById(b.id) || active.isEmpty() || !IsDocumentName(active) || b.listRowOf(active) ||
        m_memory.waitingPlace.values().contains(b.path + u'|' + active))
      continue;
    if (!b.readOnly) WaitsFromReading(picture, b);
    if (m_memory.looked.contains(b.id)) continue;
    m_memory.looked[b.id] = {b, picture.fileSheets.value(b.path), true};
    m_memory.changed << b.name;
  }
  m_chainStart = picture;
  Deed fresh;
  fresh.limitMs = StepLimitMs();
  for (const BookPicture& b : picture.books)
    if (!m_memory.changed.contains(b.name) && !b.path.isEmpty() && picture.files.contains(b.path)) {
      fresh.untouched[b.name] = picture.files.value(b.path);
      if (!m_memory.looked.contains(b.id))
        m_memory.looked[b.id] = {b, picture.fileSheets.value(b.path), false};
    }
  m_deed = fresh;
  m_tickedSheets.clear();
  m_unticked.clear();
}

// What the walk keeps from a rest: the rows the sheets hold, the workbooks it changed or only looked
// at, the new documents waiting for their input and what was typed into the window for each document.
void Walk::Remember(const Picture& picture, bool commandEnded) {
  RememberRows(picture, commandEnded);
  if (!picture.running) {
    // The run has ended: nothing typed into its window and no new document of it waits any longer.
    m_memory.typed.clear();
    m_memory.unknown.clear();
    m_memory.waiting.clear();
    m_memory.waitingPlace.clear();
    m_memory.replacedWhileOpen.clear();
    m_memory.typedForEarlierRequests.clear();
    m_memory.shownSheet.clear();
    m_memory.shownIn.clear();
    m_memory.hiddenByPicker = false;
    m_memory.looked.clear();
  }
  if (commandEnded) {
    for (auto it = m_memory.changed.begin(); it != m_memory.changed.end();) {
      const BookPicture* b = picture.book(*it);
      const bool written = b && m_deed.mayWriteBooks.contains(b->path) && b->saved;
      if (written) m_memory.looked[b->id] = {*b, picture.fileSheets.value(b->path), false};
      it = !b || written ? m_memory.changed.erase(it) : std::next(it);
    }
  }
  // A workbook only looked at that a reading changed (a sheet named after its list row, a new
  // document's sheet) may ask to save once closed.
  for (auto it = m_memory.looked.begin(); it != m_memory.looked.end();) {
    const BookPicture* b = picture.bookById(it.key());
    if (!b) {
      it = m_memory.looked.erase(it);
      continue;
    }
    if (it->newDocument || DiffersFromFile(*b, it->fileSheets)) m_memory.changed << b->name;
    ++it;
  }
  const QStringList designations = std::exchange(m_memory.designationsTyped, {});
  if (!picture.running) return;
  // A file replaced under its open workbook: written by the walk since, it is the run's again;
  // its workbook closed first, the documents waiting in it wait no more.
  for (auto it = m_memory.replacedWhileOpen.begin(); it != m_memory.replacedWhileOpen.end();) {
    const QString path = it.key();
    const bool open = std::any_of(picture.books.begin(), picture.books.end(),
                                  [&](const BookPicture& b) { return b.path == path; });
    if (m_deed.step > it.value() && m_deed.mayWriteBooks.contains(path) &&
        m_chainStart.files.value(path) != picture.files.value(path)) {
      it = m_memory.replacedWhileOpen.erase(it);
    } else if (!open) {
      DropWaitingInReplaced(picture, m_memory, path);
      it = m_memory.replacedWhileOpen.erase(it);
    } else {
      ++it;
    }
  }
  RememberWaiting(picture, commandEnded);
  RememberTyped(picture, commandEnded, designations);
}

// The rows each document sheet must hold: taken from a sheet first seen in its data-entry layout (or
// from what its workbook's file held as last saved), followed through the steps' edits, and taken
// anew where they may have moved (judged by their order or anywhere at this rest).
void Walk::RememberRows(const Picture& picture, bool commandEnded) {
  if (commandEnded) m_memory.disbanding.clear();
  // A save's rows are what its file holds once it is written.
  for (auto it = m_memory.saving.begin(); it != m_memory.saving.end();) {
    if (m_chainStart.files.value(it.key()) != picture.files.value(it.key())) {
      m_memory.saved[it.key()] = it.value();
      it = m_memory.saving.erase(it);
    } else {
      ++it;
    }
  }
  QSet<QString> seen;
  for (const BookPicture& b : picture.books) {
    // Saved meanwhile: its file holds the rows as they stand.
    const bool written = commandEnded && m_deed.mayWriteBooks.contains(b.path) && b.saved &&
                         m_chainStart.files.value(b.path) != picture.files.value(b.path);
    // Opened meanwhile: its sheets are those of its file. A sheet first seen in a workbook open
    // before is one the program added now, whatever name a sheet of its file bore.
    const bool opened = !m_chainStart.bookById(b.id);
    // Opened on a document sheet «список» does not list: the new document its reading starts takes
    // the sheet «ОБОЗ.НАЧЕНИЯ.НЕТ» «список» does not list again, its blank laid over what the file held.
    const bool readingStartsNew = opened && !b.readOnly && OpenedOnUnlisted(m_chainStart, b, m_deed);
    QMap<QString, KeptSheet> snapshot;
    for (const SheetPicture& sheet : b.sheets) {
      seen << sheet.id;
      if (sheet.kind == SheetKind::Entry) {
        if (!m_memory.kept.contains(sheet.id) || m_memory.kept[sheet.id].headings.isEmpty()) {
          // First seen: as its workbook's file held it when the walk last saved it, else as it is,
          // judged as the steps told of it while their command goes on.
          const KeptSheet* saved = nullptr;
          if (opened && !m_memory.kept.contains(sheet.id) && m_memory.saved.contains(b.path) &&
              m_memory.saved[b.path].contains(sheet.name))
            saved = &m_memory.saved[b.path][sheet.name];
          const KeptSheet* told = m_memory.kept.contains(sheet.id) ? &m_memory.kept[sheet.id] : nullptr;
          KeptSheet kept = saved ? *saved : FirstSeenRows(sheet, b.id, told, commandEnded);
          kept.book = b.id;
          if (saved) kept.placing = Placing::Exact;
          if (readingStartsNew && TakenAgainByNewDocument(sheet.name, &b)) kept.placing = Placing::Anywhere;
          const QStringList loose = m_memory.kept.value(sheet.id).loose;
          kept.loose << loose;
          m_memory.kept[sheet.id] = kept;
        } else if (KeptSheet& kept = m_memory.kept[sheet.id];
                   commandEnded && (kept.placing != Placing::Exact || !kept.loose.isEmpty() ||
                                    m_memory.kinds.value(sheet.id) == SheetKind::Other)) {
          // Judged by their order or anywhere at this rest: taken anew as they stand now, the picker's
          // rows keeping their entries.
          KeptSheet now = RowsOf(sheet, b.id);
          for (KeptRow& row : now.rows)
            for (const KeptRow& old : kept.rows)
              if (!old.ticked.isEmpty() && old.cells == row.cells) row.ticked = old.ticked;
          m_memory.kept[sheet.id] = now;
        }
        m_memory.kept[sheet.id].name = sheet.name;
      } else if (IsDocumentName(sheet.name) && !m_memory.kept.contains(sheet.id)) {
        // Formed when first seen: its rows are known once it is disbanded. Cut as its workbook's
        // file held it when the walk last saved it.
        m_memory.kept[sheet.id] = KeptSheet{b.id, sheet.name, {}, {}, Placing::Exact, {}};
        m_memory.kept[sheet.id].cut = opened && m_memory.saved.value(b.path).value(sheet.name).cut;
      }
      // Formed anew or disbanded: a whole layout again.
      if (m_memory.kinds.contains(sheet.id) && m_memory.kinds[sheet.id] != sheet.kind &&
          m_memory.kept.contains(sheet.id))
        m_memory.kept[sheet.id].cut = false;
      m_memory.kinds[sheet.id] = sheet.kind;
      if (written && m_memory.kept.contains(sheet.id)) snapshot[sheet.name] = m_memory.kept[sheet.id];
    }
    if (written) m_memory.saved[b.path] = snapshot;
  }
  // The rows the picker put in count as the user's, until the untick of the entry that put them in:
  // the rows of the sheet the walk does not hold yet, once the tick's command ends.
  for (auto [id, entry] : m_tickedSheets.asKeyValueRange()) {
    if (!m_memory.kept.contains(id)) continue;
    KeptSheet& kept = m_memory.kept[id];
    kept.rows.removeIf(
        [&](const KeptRow& row) { return !row.ticked.isEmpty() && m_unticked.contains(row.ticked); });
    const SheetPicture* before = m_chainStart.sheet(id);
    if (!before || !picture.sheet(id) || picture.sheet(id)->kind != SheetKind::Entry) continue;
    const KeptSheet was = RowsOf(*before, kept.book);
    for (KeptRow& row : kept.rows) {
      bool old = false;
      for (const KeptRow& w : was.rows) old = old || w.cells == row.cells;
      if (!old && row.ticked.isEmpty()) row.ticked = entry;
    }
  }
  // The sheets gone (deleted, or their workbook closed) take their rows with them; a closed
  // workbook's file holds them as last saved.
  for (auto it = m_memory.kept.begin(); it != m_memory.kept.end();)
    it = seen.contains(it.key()) ? std::next(it) : m_memory.kept.erase(it);
  m_memory.edits.removeIf([&](const Memory::Edit& e) { return !seen.contains(e.sheet); });
}

// The new documents waiting for their first input: the one each request for a new document made
// (the sheet it added, or the sheet the window shows it on), found again once its workbook was
// closed and opened anew, and done with once its sheet has a «список» row (it is entered; a request
// that took a listed sheet, once an input writes its row anew).
void Walk::RememberWaiting(const Picture& picture, bool commandEnded) {
  const TitlePicture& title = picture.title;
  const QString shown = title.shown ? title.sheetId : QString();
  // Found again where its workbook's file held it.
  for (const BookPicture& b : picture.books)
    for (const SheetPicture& sheet : b.sheets) {
      const QString place = PlaceOf(b, sheet);
      if (place.isEmpty() || m_memory.waiting.contains(sheet.id) || b.listRowOf(sheet.name)) continue;
      for (auto it = m_memory.waitingPlace.begin(); it != m_memory.waitingPlace.end(); ++it)
        if (it.value() == place && !picture.sheet(it.key())) {
          const QString old = it.key();
          m_memory.waiting[sheet.id] = m_memory.waiting.take(old);
          if (m_memory.typed.contains(old)) m_memory.typed[sheet.id] = m_memory.typed.take(old);
          if (m_memory.unknown.contains(old)) m_memory.unknown[sheet.id] = m_memory.unknown.take(old);
          m_memory.waitingPlace.erase(it);
          break;
        }
    }
  if (commandEnded && m_deed.newDocumentRequests > 0) {
    // The sheet of the new document: one the command added that «список» does not list (the one the
    // window shows among them), else the sheet the window shows, when «список» does not list it.
    QString added;
    QList<const SheetPicture*> addedAll;
    for (const BookPicture& b : picture.books)
      for (const SheetPicture& sheet : b.sheets)
        if (IsDocumentName(sheet.name) && !m_chainStart.sheet(sheet.id) && !b.listRowOf(sheet.name)) {
          addedAll << &sheet;
          if (added.isEmpty() || sheet.id == shown) added = sheet.id;
        }
    QString sheetOfNew = added;
    if (sheetOfNew.isEmpty() && !shown.isEmpty())
      if (const BookPicture* b = picture.book(title.book);
          b && b->sheet(shown) && IsDocumentName(title.sheet) && !b->listRowOf(title.sheet))
        sheetOfNew = shown;
    if (!sheetOfNew.isEmpty()) {
      Waiting& waiting = m_memory.waiting[sheetOfNew];
      if (m_memory.stampComing && shown == sheetOfNew && waiting.stamp.isEmpty())
        waiting.stamp = title.fields;
    }
    // A request the window took left the document it showed for the new one (a sheet added, or,
    // with no box seen, the waiting one's taken again): what was typed for a listed document goes, as
    // the window reads its sheet anew, also when a hurried step has brought it back by now.
    const QString left = m_memory.shownSheet;
    const bool took = !sheetOfNew.isEmpty() || m_deed.asked.isEmpty();
    if (m_deed.newDocumentInWindow && took && !RequestRefused(m_deed) && !left.isEmpty() &&
        left != sheetOfNew && !m_memory.waiting.contains(left)) {
      m_memory.typed.remove(left);
      m_memory.unknown.remove(left);
    }
    // What was typed after a request made in the window goes to its new document; a request the
    // program refused with its box leaves the window as it was (what was typed for it goes nowhere),
    // else it stays with the document the window still shows.
    const QString target = !sheetOfNew.isEmpty() ? sheetOfNew : shown;
    if (m_deed.newDocumentInWindow && !target.isEmpty() &&
        (!sheetOfNew.isEmpty() || !RequestRefused(m_deed))) {
      for (auto it = m_memory.typedAfterRequest.begin(); it != m_memory.typedAfterRequest.end(); ++it) {
        m_memory.typed[target][it.key()] = it.value();
        m_memory.unknown[target].remove(it.key());
      }
      for (const QString& field : m_memory.unknownAfterRequest) {
        m_memory.typed[target].remove(field);
        m_memory.unknown[target] << field;
      }
    }
    // An earlier request of the command made a new document of its own, which waits on the sheet
    // it added with what was typed for it: the sheet its designation typed names, else the one
    // other sheet the command added.
    addedAll.removeIf([&](const SheetPicture* sheet) { return sheet->id == sheetOfNew; });
    for (const Memory::TypedForRequest& earlier : m_memory.typedForEarlierRequests) {
      const QString designation = earlier.typed.value(u"Обозначение"_s).simplified();
      qsizetype at = -1;
      for (qsizetype i = 0; i < addedAll.size() && at < 0; ++i)
        if (!designation.isEmpty() && designation.startsWith(addedAll[i]->name, Qt::CaseInsensitive)) at = i;
      if (at < 0 && addedAll.size() == 1) at = 0;
      if (at < 0) continue;
      const QString id = addedAll.takeAt(at)->id;
      m_memory.waiting[id] = Waiting{};
      m_memory.typed[id] = earlier.typed;
      m_memory.unknown[id] = earlier.unknown;
    }
    m_memory.typedForEarlierRequests.clear();
    m_memory.typedAfterRequest.clear();
    m_memory.unknownAfterRequest.clear();
    m_memory.stampComing = false;
  }
  // Entered (its sheet has a «список» row now), or its sheet deleted: no longer waiting. Its
  // workbook closed: found again where its file holds it.
  for (auto it = m_memory.waiting.begin(); it != m_memory.waiting.end();) {
    const SheetPicture* sheet = picture.sheet(it.key());
    const BookPicture* book = nullptr;
    for (const BookPicture& b : picture.books)
      if (b.sheet(it.key())) book = &b;
    if (sheet && book && book->listRowOf(sheet->name)) {
      m_memory.waitingPlace.remove(it.key());
      it = m_memory.waiting.erase(it);
      continue;
    }
    if (sheet && book) {
      if (const QString place = PlaceOf(*book, *sheet); !place.isEmpty())
        m_memory.waitingPlace[it.key()] = place;
    } else if (!m_memory.waitingPlace.contains(it.key())) {
      it = m_memory.waiting.erase(it);
      continue;
    }
    ++it;
  }
}

// The new document a reading started in workbook `b`, opened on a document sheet «список» does not
// list: on the sheet the window shows it on, else on the one sheet of the workbook its file does not
// hold.
void Walk::WaitsFromReading(const Picture& picture, const BookPicture& b) {
  const auto unlisted = [&](const SheetPicture& sheet) {
    return IsDocumentName(sheet.name) && !b.listRowOf(sheet.name);
  };
  const SheetPicture* sheet = nullptr;
  if (const SheetPicture* shown = picture.title.shown ? b.sheet(picture.title.sheetId) : nullptr;
      shown && unlisted(*shown))
    sheet = shown;
  const QStringList inFile = m_chainStart.fileSheets.value(b.path);
  for (const SheetPicture& s : b.sheets)
    if (!sheet && unlisted(s) && !inFile.contains(s.name, Qt::CaseInsensitive)) sheet = &s;
  if (!sheet || m_memory.waiting.contains(sheet->id)) return;
  m_memory.waiting[sheet->id] = Waiting{};
  if (const QString place = PlaceOf(b, *sheet); !place.isEmpty()) m_memory.waitingPlace[sheet->id] = place;
}

// What was typed into the window for each document: a listed document's typed texts go once the
// window reads its sheet anew (it shows another sheet, or is shown anew other than back from the
// picker or a dialog); a waiting new document keeps its own until its input. An input takes what
// it entered.
void Walk::RememberTyped(const Picture& picture, bool commandEnded, const QStringList& designations) {
  const TitlePicture& title = picture.title;
  const bool picker = PickerWindow() != nullptr;
  // A window that shows no document keeps what was typed into it for the sheet on screen.
  QString shown = title.shown ? title.sheetId : QString();
  if (title.shown && shown.isEmpty()) shown = ActiveSheetId(picture);
  const auto forget = [&](const QString& sheetId) {
    if (sheetId.isEmpty() || m_memory.waiting.contains(sheetId)) return;
    m_memory.typed.remove(sheetId);
    m_memory.unknown.remove(sheetId);
  };
  if (commandEnded && m_deed.input) {
    // The fields the input wrote into the row are the document's now; those whose text the walk does
    // not know too, once the input has written the row (a refused input, its row as it was, leaves
    // them as they were).
    const QString entered = ShownSheetId(m_chainStart);
    if (const BookPicture* b = picture.book(m_chainStart.title.book))
      if (const SheetPicture* sheet = b->sheet(entered))
        if (const ListRow* row = b->listRowOf(sheet->name)) {
          ListRow& typed = m_memory.typed[entered];
          for (auto it = typed.begin(); it != typed.end();)
            it = row->value(it.key()).simplified() == it.value().simplified() ? typed.erase(it)
                                                                              : std::next(it);
          const BookPicture* was = m_chainStart.book(m_chainStart.title.book);
          const SheetPicture* wasSheet = was ? was->sheet(entered) : nullptr;
          const ListRow* before = wasSheet ? was->listRowOf(wasSheet->name) : nullptr;
          if (!before || *before != *row) m_memory.unknown.remove(entered);
        }
  }
  const bool pickerOpened = std::exchange(m_memory.pickerOpening, false);
  if (!title.shown) {
    // Hidden by the picker, the window comes back to its document unread, also when other sheets were
    // shown while the picker stood; hidden otherwise, it reads anew.
    if (TypedStaysWhileHidden(picture, m_memory.shownSheet, picker, pickerOpened, m_memory.hiddenByPicker)) {
      m_memory.hiddenByPicker = true;
    } else if (!picture.box.open) {
      forget(m_memory.shownSheet);
      m_memory.shownSheet.clear();
      m_memory.shownIn.clear();
      m_memory.hiddenByPicker = false;
    }
    return;
  }
  if (shown != m_memory.shownSheet) {
    forget(m_memory.shownSheet);
    m_memory.shownSheet = shown;
    m_memory.shownIn = title.book;
  }
  m_memory.hiddenByPicker = false;
  // The name the window put into its empty name field for a designation typed stays when another
  // designation is typed after it: it is the field's text now. It may have been offered for one
  // typed over before this rest.
  if (!picture.box.open && !shown.isEmpty()) {
    ListRow& typed = m_memory.typed[shown];
    const QString designation = u"Обозначение"_s, name = u"Наименование"_s;
    if (typed.contains(designation) && !typed.contains(name) && !m_memory.unknown[shown].contains(name)) {
      const QString offered = title.fields.value(name).simplified();
      const auto offeredFor = [&](const QString& typedDesignation) {
        return NamesOf(picture, typedDesignation).contains(offered);
      };
      if (!offered.isEmpty() && (offeredFor(title.fields.value(designation)) ||
                                 std::any_of(designations.begin(), designations.end(), offeredFor)))
        typed[name] = title.fields.value(name);
    }
  }
}

void Walk::TakeNext(const Picture& picture) {
  const Scene scene = See(picture, m_taken + 1);
  const std::optional<Line> line = NextLine(scene);
  if (!line) Stop(std::nullopt);
  Begin(*line, scene);
  // The program is at rest and the step is told from this rest: its first input is given now, as
  // a user who has seen the screen acts on it (a step drawn to come at once keeps its own timing).
  if (m_acting && !m_tellPending && !line->hurried) {
    GivePhase();
    if (!m_acting) Hurry();
  }
}

void Walk::Begin(const Line& line, const Scene& scene) {
  ++m_taken;
  Write(u"%1 %2"_s.arg(m_taken).arg(line.Text()));
  const StepKind* kind = FindStep(line.name);
  m_line = line;
  m_deed.step = m_taken;
  m_deed.line = line.Text();
  m_stepClock.start();
  m_phases = kind->act ? kind->act(m_forSteps, scene, line) : std::vector<Phase>();
  m_phaseAt = 0;
  m_acting = !m_phases.empty();
  m_rest.Activity(m_clock.elapsed());
  // A hurried step gives its first input at once and the others once the program rests, as it then
  // stands (the step before may have shown another sheet): what they do is told from that rest.
  m_tellPending = line.hurried && m_phases.size() > 1;
  m_beganInterrupted = scene.running && (scene.modal || scene.popup);
  m_beforeTell.reset();
  if (!m_tellPending) {
    m_beforeTell.emplace(m_memory, m_deed);
    Tell(scene);
  }
}

// What the step being taken does, told to the walk's memory and the deed of the command.
void Walk::Tell(const Scene& scene) {
  m_tellPending = false;
  const StepKind* kind = FindStep(m_line->name);
  const Scene& told = scene;
  const bool inputBefore = m_deed.input;
  if (kind->tells) kind->tells(told, *m_line, m_memory, m_deed);
  // An input taken before the program rested after the step before: what the window showed then is
  // not known, so its fields are not judged (what it wrote, where, still is by the writers).
  if (m_line->hurried && m_deed.input && !inputBefore) m_deed.input = false;
  // The picker puts its rows into the sheet it was opened on, whichever the window shows since; the
  // untick of an entry takes out the rows its tick put in.
  if (const std::optional<xl::Worksheet> picked = picker::Worksheet();
      m_line->name == u"picker-tick" && picked) {
    const QString sheet = m_reader.IdOf(*picked);
    const QString entry = PickerEntry(sheet, m_line->arg(0).toInt());
    // The untick of an entry takes out of the sheet the rows its tick put in.
    if (!entry.isEmpty() && PickerEntryTicked(m_line->arg(0).toInt())) {
      m_unticked << entry;
      if (m_memory.kept.contains(sheet) && UntickedRows(m_memory.kept[sheet], entry) == 0)
        m_deed.untickFindsNothing = true;
    }
    m_tickedSheets[sheet] = entry;
    m_memory.changed << picked->parent().name();
    m_memory.looked.remove(m_reader.IdOf(picked->parent()));
    // The picker puts its rows in among the sheet's, which move down: judged by their order.
    if (m_memory.kept.contains(sheet) && m_memory.kept[sheet].placing == Placing::Exact)
      m_memory.kept[sheet].placing = Placing::Ordered;
  }
  for (const QString& book : m_memory.changed) m_deed.untouched.remove(book);
}

std::optional<Line> Walk::NextLine(const Scene& scene) {
  const bool interrupted = scene.running && (scene.modal || scene.popup);
  const auto answers = [](const Line& l) {
    return l.name == u"box" || l.name == u"file-dialog" ||
           (l.name == u"key" && (l.arg(0) == u"box" || l.arg(0) == u"popup"));
  };
  while (m_planAt < m_options.plan.size()) {
    const QString raw = m_options.plan[m_planAt];
    if (raw.trimmed() == u"draw") {
      ++m_planAt;
      return Draw(scene, m_memory, m_random);
    }
    const std::optional<Line> line = Line::Parse(raw);
    if (!line) {
      ++m_planAt;
      continue;
    }
    // A box or a list the plan does not answer is answered as drawn, and the plan goes on after it.
    if (interrupted && !answers(*line)) return Draw(scene, m_memory, m_random);
    ++m_planAt;
    const StepKind* kind = FindStep(line->name);
    if (kind && kind->can && kind->can(scene, *line)) return line;
    Write(u"# skipped: "_s + line->Text());
  }
  if (m_options.planOnly && !interrupted) return std::nullopt;
  if (m_taken >= m_options.length && !interrupted) return std::nullopt;
  if (m_taken >= m_options.length + 20) return std::nullopt;
  return Draw(scene, m_memory, m_random);
}

void Walk::Stop(const std::optional<Breach>& breach) {
  QFile verdict(m_options.out + u"/verdict.txt"_s);
  if (verdict.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    QStringList lines;
    if (breach) {
      lines << u"verdict: breach"_s << u"invariant: "_s + breach->invariant << u"step: %1"_s.arg(m_taken)
            << u"line: "_s + (m_line ? m_line->Text() : QString())
            << u"what: "_s + QString(breach->what).replace(u'\n', u' ');
    } else {
      lines << u"verdict: held"_s;
    }
    lines << u"steps: %1"_s.arg(m_taken) << u"seconds: %1"_s.arg(m_clock.elapsed() / 1000);
    verdict.write((lines.join(u'\n') + u'\n').toUtf8());
    verdict.close();
  }
  if (breach) {
    for (int i = 0; i < m_shots.size(); ++i) m_shots[i].save(m_options.out + u"/screen-%1.png"_s.arg(i + 1));
    m_desk.CopyFiles(m_options.out + u"/files"_s);
  }
  m_steps.close();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(breach ? kWalkBreached : kWalkHeld);
}

}  // namespace wander
