#include "app/tests/wander/Walk.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "app/tests/wander/Desk.h"
#include "app/tests/wander/Desktop.h"
#include "app/tests/wander/XHands.h"
#include "frame/Main.h"
#include "frame/RunObjects.h"
#include "windows/picker/PickerSheetOfRun.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTickMs = 40;
constexpr qint64 kQuietMs = 250;  // nothing but timers and painting for this long: at rest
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

// A round trip to the X server on the program's own connection: every event the server sent
// before its answer is then in the connection's queue. libxcb is the one the toolkit loaded.
void RoundTrip() {
  struct Cookie {
    unsigned int sequence;
  };
  using Ask = Cookie (*)(xcb_connection_t*);
  using Answer = void* (*)(xcb_connection_t*, Cookie, void**);
  static void* lib = dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
  static const auto ask = lib ? reinterpret_cast<Ask>(dlsym(lib, "xcb_get_input_focus")) : nullptr;
  static const auto answer =
      lib ? reinterpret_cast<Answer>(dlsym(lib, "xcb_get_input_focus_reply")) : nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !ask || !answer) return;
  free(answer(c, ask(c), nullptr));
}

int ModalDepth() {
  int depth = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isModal()) ++depth;
  return depth;
}

QList<Typed> KeptTexts(const Memory& m) {
  QList<Typed> kept;
  for (const Memory::Entry& e : m.kept) kept << e.typed;
  return kept;
}

// The sheet the window shows, by its workbook's file and its own name; empty for a workbook never
// saved.
QString PlaceOfShown(const Picture& picture) {
  const BookPicture* book = picture.book(picture.title.book);
  if (!book || book->path.isEmpty() || picture.title.sheet.isEmpty()) return QString();
  return book->path + u'|' + picture.title.sheet;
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
      m_steps(m_options.out + u"/steps.txt"_s) {
  m_forSteps = {&m_hands, &m_desk, &m_reader};
  m_clock.start();
  // A tick never waits for the program (it handles no events), so one timer serves every loop,
  // boxes' included.
  m_ticks.setInterval(kTickMs);
  connect(&m_ticks, &QTimer::timeout, this, [this] { Tick(); });
  qApp->installEventFilter(this);
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
    connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_lastBlock = m_clock.elapsed(); });
}

Walk::~Walk() { qApp->removeEventFilter(this); }

bool Walk::eventFilter(QObject* watched, QEvent* event) {
  if (!Idle(event->type())) m_lastActivity = m_clock.elapsed();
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
    const Scene scene = Look(ended, m_reader, m_taken + 1);
    const std::optional<Line> line = NextLine(scene);
    if (!line) Stop(std::nullopt);
    Begin(*line, scene);
    const QStringList arguments = m_desk.BeginRun(line->arg(0));
    m_ticks.start();
    frame::RunArguments(arguments);
    m_ticks.stop();
    // The run has ended (the user closed the program): judged as any rest.
    const Picture after = m_reader.TakeEnded();
    if (m_line && m_tellPending) Tell(Look(after, m_reader, m_taken));
    m_line.reset();
    m_phases.clear();
    m_acting = false;
    m_deed.elapsedMs = m_stepClock.elapsed();
    JudgeNow(after);
    Remember(after, true);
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
    if (m_line && m_stepClock.elapsed() > StepLimitMs())
      Stop(Breach{u"step-time"_s, u"step %1 «%2» still not done after %3 s"_s.arg(m_taken)
                                      .arg(m_line->Text())
                                      .arg(m_stepClock.elapsed() / 1000)});
    return;
  }
  if (m_acting && m_phaseAt < m_phases.size()) {
    if (m_tellPending) {
      const Picture now = m_reader.Take();
      const Scene scene = Look(now, m_reader, m_taken);
      // A box (or a list) the step before brought up stands now: the user sees it before the step's
      // other inputs and answers it first, so they are not given.
      if (!m_beganInterrupted && (scene.modal || scene.popup)) {
        Write(u"# step %1: a box came up before its other inputs"_s.arg(m_taken));
        m_tellPending = false;
        m_phaseAt = m_phases.size();
        m_acting = false;
        return;
      }
      Tell(scene);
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
    m_phaseAt = m_phases.size();
  }
  m_acting = m_phaseAt < m_phases.size();
  m_lastActivity = m_clock.elapsed();
}

// The step after one that typed (or after Ctrl+N) may come at once: the plan's next line when it
// says so, else drawn so now and then.
void Walk::Hurry() {
  static const QStringList typing = {u"type-row"_s, u"paste"_s, u"field"_s, u"field-keys"_s};
  if (!m_line) return;
  const Scene scene = Look(m_lastRest, m_reader, m_taken + 1);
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
  }
  if (!next) return;
  Begin(*next, scene);
  if (m_acting) GivePhase();
}

bool Walk::AtRest() {
  const qint64 now = m_clock.elapsed();
  m_lastSync = m_syncBefore;
  m_syncBefore = now;
  RoundTrip();
  if (now - m_lastActivity < kQuietMs) return false;
  if (m_lastBlock < m_lastActivity || m_lastBlock < m_lastSync || m_lastSync < 0) return false;
  // A loop of the program's own below the main one is a box's or a dialog's, shown.
  return QThread::currentThread()->loopLevel() <= 1 + ModalDepth();
}

void Walk::OnRest() {
  const Picture picture = m_reader.Take();
  m_lastRest = picture;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    m_shots << screen->grabWindow(0);
    while (m_shots.size() > kShots) m_shots.removeFirst();
    // Every rest's screen, when asked for (to follow a walk by eye).
    if (qEnvironmentVariableIsSet("OSTRIM_WANDER_SCREENS"))
      m_shots.last().save(m_options.out + u"/rest-%1.png"_s.arg(m_taken, 3, 10, QChar(u'0')));
  }
  QWidget* box = QApplication::activeModalWidget();
  if (picture.box.open && box != m_lastBox) m_deed.asked << picture.box.text;
  m_lastBox = box;
  if (m_line) {
    // A step whose inputs ended before a rest within it (one could not be given).
    if (m_tellPending) Tell(Look(picture, m_reader, m_taken));
    m_deed.elapsedMs = m_stepClock.elapsed();
    JudgeNow(picture);
  }
  Remember(picture, !picture.box.open);
  if (!picture.box.open) StartChain(picture);
  m_line.reset();
  TakeNext(picture);
}

void Walk::JudgeNow(const Picture& picture) {
  m_deed.kept = KeptTexts(m_memory);
  const std::vector<Breach> breaches = Judge(m_chainStart, picture, m_deed);
  if (!breaches.empty()) Stop(breaches.front());
}

void Walk::StartChain(const Picture& picture) {
  m_chainStart = picture;
  Deed fresh;
  fresh.limitMs = StepLimitMs();
  for (const BookPicture& b : picture.books)
    if (!m_memory.changed.contains(b.name) && !b.path.isEmpty() && picture.files.contains(b.path))
      fresh.untouched[b.name] = picture.files.value(b.path);
  m_deed = fresh;
  // The window may show the active sheet anew at any step (a dialog closed, the picker closed).
  if (picture.running) {
    const Scene scene = Look(picture, m_reader, m_taken + 1);
    ShowsSheet(scene, m_memory, m_deed, scene.activeBook, scene.activeSheet);
  }
  m_tickedSheets.clear();
}

// What the walk keeps from a rest: the workbooks it changed, the document the window shows and
// what was typed into its fields, the rows the picker put in.
void Walk::Remember(const Picture& picture, bool commandEnded) {
  // The new document waiting for its input, once its workbook was closed and opened anew: the
  // program finds it again on the sheet of its name in its workbook's file.
  if (picture.title.pendingNew && !m_memory.pendingSheet.isEmpty() && !picture.sheet(m_memory.pendingSheet) &&
      !m_memory.pendingPlace.isEmpty() && PlaceOfShown(picture) == m_memory.pendingPlace)
    m_memory.pendingSheet = ShownSheetId(picture);
  const QString pendingBefore = m_memory.pendingSheet;
  if (commandEnded) {
    for (auto it = m_memory.changed.begin(); it != m_memory.changed.end();) {
      const BookPicture* b = picture.book(*it);
      const bool written = b && m_deed.mayWriteBooks.contains(b->path) && b->saved;
      it = !b || written ? m_memory.changed.erase(it) : std::next(it);
    }
    if (m_deed.newDocumentRequests > 0 && picture.title.pendingNew)
      m_memory.pendingSheet = ShownSheetId(picture);
    // A new document the window left before the program rested (a step taken in a hurry): the
    // sheet the request added, which «список» does not list.
    else if (m_deed.newDocumentRequests > 0)
      for (const BookPicture& b : picture.books)
        for (const SheetPicture& sheet : b.sheets)
          if (IsDocumentName(sheet.name) && !m_chainStart.sheet(sheet.id) && !b.listRowOf(sheet.name))
            m_memory.pendingSheet = sheet.id;
    if (m_deed.input) {
      m_memory.typedFields.clear();
      // An input on another document leaves the new one waiting for its own.
      if (ShownSheetId(m_chainStart) == m_memory.pendingSheet || m_memory.pendingSheet.isEmpty()) {
        m_memory.pendingStamp.clear();
        m_memory.pendingSheet.clear();
        m_memory.pendingTyped.clear();
      }
    }
    // Rows the program puts in or takes out above a typed row (the picker's section, its entries)
    // move it: it is followed to the nearest row of its column that holds its text, on a sheet in
    // its data-entry layout.
    QHash<QString, QMultiHash<QString, Reader::Cell>> cellsOf;
    const auto cells = [&](const QString& sheetId) -> const QMultiHash<QString, Reader::Cell>& {
      if (!cellsOf.contains(sheetId)) cellsOf.insert(sheetId, m_reader.CellTexts(sheetId));
      return cellsOf[sheetId];
    };
    for (Memory::Entry& e : m_memory.kept) {
      const SheetPicture* sheet = picture.sheet(e.typed.sheetId);
      if (e.row <= 0 || e.column <= 0 || !sheet || sheet->kind != SheetKind::Entry) continue;
      int nearest = 0;
      for (const Reader::Cell& at : cells(e.typed.sheetId).values(e.typed.text.simplified()))
        if (at.column == e.column && (nearest == 0 || std::abs(at.row - e.row) < std::abs(nearest - e.row)))
          nearest = at.row;
      if (nearest > 0) e.row = nearest;
    }
    // The rows the picker put in count as typed, until the untick of the entry that put them in:
    // their texts, not the numbers and page marks ("Лист 4") the program lays out anew. Each is
    // kept at the cells it stands in, so a row of them the user deletes takes its texts with it.
    m_memory.kept.removeIf([&](const Memory::Entry& e) {
      return !e.typed.ticked.isEmpty() && m_deed.unticked.contains(e.typed.ticked);
    });
    static const QRegularExpression laidOut(u"^(Лист \\d+|[\\d.,]+)$"_s);
    for (auto [id, entry] : m_tickedSheets.asKeyValueRange())
      for (const BookPicture& b : picture.books)
        if (const SheetPicture* sheet = b.sheet(id); sheet && sheet->kind == SheetKind::Entry) {
          const BookPicture* was = m_chainStart.book(b.name);
          const SheetPicture* before = was ? was->sheet(id) : nullptr;
          for (const QString& text : sheet->texts)
            if ((!before || !before->texts.contains(text)) && !laidOut.match(text).hasMatch())
              for (const Reader::Cell& at : cells(id).values(text))
                m_memory.kept << Memory::Entry{{b.id, id, sheet->name, text, entry}, at.row, at.column, m_taken};
        }
  }
  // A reading that names a document's sheet after its list row, or starts a new document in a
  // workbook opened on a sheet «список» does not list, leaves the workbook other than its file.
  for (const BookPicture& b : picture.books)
    if (!m_memory.changed.contains(b.name) && picture.fileSheets.contains(b.path) &&
        ReadingChanged(b, picture.fileSheets[b.path]))
      m_memory.changed << b.name;
  // The document the window shows: another one (or the window shown anew on an entered one) reads
  // its fields anew; a new document before its first input keeps what was typed into it.
  const TitlePicture& title = picture.title;
  const QString sheetId = ShownSheetId(picture);
  const QString key = ShownDocument(picture);
  // A request for a new document refused: the window stays on its document (an entered one, or the
  // new one waiting for its input), with what was typed into it.
  if (commandEnded && m_deed.newDocumentRequests > 0 && title.shown && key == m_memory.shownKey &&
      key == m_memory.shownAtRequest && StillShown(m_memory.typedBeforeRequest, title.fields)) {
    // (What was typed since the request, into the same document, stays.)
    for (auto it = m_memory.typedBeforeRequest.begin(); it != m_memory.typedBeforeRequest.end(); ++it)
      if (!m_memory.typedFields.contains(it.key())) m_memory.typedFields.insert(it.key(), it.value());
    m_memory.pendingTyped = m_memory.pendingTypedBeforeRequest;
    m_memory.stampComing = false;
  }
  // What a request kept serves only the command that made it: a later one that would only show a
  // sheet no list row names (a workbook's close, cancelled) has nothing to take back.
  if (commandEnded) {
    m_memory.shownAtRequest.clear();
    m_memory.pendingLeft.clear();
  }
  if (key != m_memory.shownKey && !picture.box.open) {
    const bool samePending = title.pendingNew && sheetId == m_memory.pendingSheet && !sheetId.isEmpty();
    // The new document waiting for its input keeps what was typed into it while another sheet is
    // shown, and shows it again on its sheet.
    const QStringList was = m_memory.shownKey.split(u'|');
    if (was.size() == 3 && was[2] == u"1"_s && was[1] == m_memory.pendingSheet)
      m_memory.pendingTyped = m_memory.typedFields;
    switch (TypedWhenShown(picture, m_deed, m_memory.pendingSheet, pendingBefore)) {
      case TypedOnShow::Read:
        m_memory.typedFields.clear();
        break;
      case TypedOnShow::Kept:
        break;
      case TypedOnShow::Restored:
        m_memory.typedFields = m_memory.pendingTyped;
        break;
    }
    if (title.shown && title.pendingNew && !samePending) {
      m_memory.pendingSheet = sheetId;
      m_memory.pendingStamp = m_memory.stampComing ? title.fields : ListRow();
      m_memory.stampComing = false;
    }
    m_memory.shownKey = key;
  }
  // Where the program looks for that sheet again: where the window last showed it.
  if (!m_memory.pendingSheet.isEmpty() && sheetId == m_memory.pendingSheet)
    m_memory.pendingPlace = PlaceOfShown(picture);
  // The name the window put in for a designation typed stays when another designation is typed.
  if (!picture.box.open)
    if (const QString offered = OfferedName(picture, m_memory.typedFields); !offered.isEmpty())
      m_memory.typedFields[u"Наименование"_s] = offered;
}

void Walk::TakeNext(const Picture& picture) {
  const Scene scene = Look(picture, m_reader, m_taken + 1);
  const std::optional<Line> line = NextLine(scene);
  if (!line) Stop(std::nullopt);
  Begin(*line, scene);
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
  m_lastActivity = m_clock.elapsed();
  // A hurried step gives its first input at once and the others once the program rests, as it then
  // stands (the step before may have shown another sheet): what they do is told from that rest.
  m_tellPending = line.hurried && m_phases.size() > 1;
  m_beganInterrupted = scene.running && (scene.modal || scene.popup);
  if (!m_tellPending) Tell(scene);
}

// What the step being taken does, told to the walk's memory and the deed of the command.
void Walk::Tell(const Scene& scene) {
  m_tellPending = false;
  const StepKind* kind = FindStep(m_line->name);
  Scene told = scene;
  told.pathFor = [this](const QString& name) { return m_desk.PathFor(name); };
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
    if (!entry.isEmpty() && PickerEntryTicked(m_line->arg(0).toInt())) m_deed.unticked << entry;
    m_tickedSheets[sheet] = entry;
    m_memory.changed << picked->parent().name();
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
