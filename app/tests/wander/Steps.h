#pragma once
// The user's steps a walk takes, one table (Steps.cpp): each step's name, the condition under
// which a user can take it (from the program's state: which windows are shown, which sheet is
// active, what is pending, which box is open), what it does through the X server (its phases,
// each taken once the program rests after the one before), and what it tells the judge (the
// writers it brings, a request for a new document, the texts it types). Drawing a step weighs the
// steps by the state: with a box open only its buttons; after Ctrl+N the steps that leave the
// document and come back.
//
// A step is one line (Line.h), so that a list of lines replays the walk.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "app/tests/wander/Judge.h"
#include "app/tests/wander/Line.h"
#include "app/tests/wander/Picture.h"

namespace wander {

class XHands;
class Reader;
class Desk;

// What the walk remembers between steps, beyond the pictures.
struct Memory {
  // The rows each document sheet must hold (sheet id -> its rows), and the kind each sheet had at
  // the last rest (a formed sheet disbanded since is judged by the order of its rows).
  QMap<QString, KeptSheet> kept;
  QMap<QString, SheetKind> kinds;
  // The rows of each workbook's sheets as it was last saved (its file -> sheet name -> rows), to
  // judge it by once opened anew; a save answered in a box, committed once the file is written.
  QMap<QString, QMap<QString, KeptSheet>> saved, saving;
  // The walk's edits of each workbook, newest last: an undo takes back the last one's cells.
  struct Edit {
    QString book;   // the workbook's id
    QString sheet;  // the sheet's id
    QList<CellAt> cells;
    QStringList loose;  // texts it put on a formed sheet
    // Its row held nothing before: what the program wrote into the row's other cells in answer (a
    // designation's format) goes back with it.
    bool newRow = false;
    // A column deleted (its number, 0 for none): its heading and its cells (row -> text), which its
    // undo puts back.
    int column = 0;
    QString heading;
    QMap<int, QString> columnCells;
  };
  QList<Edit> edits;

  // What was typed into the title-block window for the document of each sheet and not yet entered
  // (sheet id -> fields); the fields whose text the walk cannot know (a floating list's choice).
  QMap<QString, ListRow> typed;
  QMap<QString, QSet<QString>> unknown;
  // Typed after a request for a new document made in this command: the new document's.
  ListRow typedAfterRequest;
  QSet<QString> unknownAfterRequest;
  // Typed after an earlier request of this command, before the next one came: each the new document
  // of its request's, which waits on its own sheet once the command ends.
  struct TypedForRequest {
    ListRow typed;
    QSet<QString> unknown;
  };
  QList<TypedForRequest> typedForEarlierRequests;
  // The designations typed into the window since the last rest: the name the window offers for
  // any of them may stand in its empty name field, also once another one was typed over it.
  QStringList designationsTyped;
  // The new documents waiting for their first input (sheet id -> what was typed for each), and
  // where each is found again once its workbook was closed and opened anew (its file and name).
  QMap<QString, Waiting> waiting;
  QMap<QString, QString> waitingPlace;
  // The files another program replaced while their workbook was open (file -> the step that did),
  // not written by the walk since: once the workbook is closed, its new documents waiting for their
  // input are found there no more.
  QMap<QString, int> replacedWhileOpen;
  bool stampComing = false;  // the new document asked for is a specification of a selected designation
  // The sheet the window showed at the last rest (empty while hidden), and whether the picker hid
  // it since (the window comes back to its document unread); the name its workbook bore when the
  // window began to show it (a save under another name since reads nothing).
  QString shownSheet;
  QString shownIn;
  bool hiddenByPicker = false;
  bool pickerOpening = false;  // a step of the command opens the picker, which hides the window
  QString disbanding;          // the sheet (id) a step of the command disbands

  QSet<QString> changed;  // workbooks (names) the walk changed since it opened or saved them
  // The workbooks the walk only looked at since it opened or saved them (id -> as they stood).
  QMap<QString, LookedBook> looked;
  QString lastField;  // the title-block field typed into last
  int lastNewDocumentStep = -1;
  bool lastNewDocumentStamped = false;  // that request was for a specification (stampComing)
  int lastRowsStep = -1;
  // Another program holds the database until this time (the walk's clock, ms); 0: nobody does.
  qint64 databaseHeldUntil = 0;
};

// The program's state as a step's condition and the drawing of a step see it.
struct Scene {
  const Picture* picture = nullptr;
  bool running = false;
  QPointer<QWidget> modal;  // the innermost modal window shown
  bool fileDialog = false;
  bool popup = false;  // a menu or a floating list open
  QPointer<QWidget> sheetWindow, titleWindow, pickerWindow;
  QString activeBook, activeBookId, activeSheet, activeSheetId;
  SheetKind activeKind = SheetKind::Other;
  QStringList tabs;
  int lastRow = 1;            // the last used row of the active sheet
  int designationColumn = 0;  // of the active document sheet's headings, in either layout; 0 when it has none
  int nameColumn = 0;
  QStringList pickerSections;  // the picker's tree, its visible nodes
  int pickerEntries = 0;
  int step = 0;                                    // the number of the step to take
  std::function<QString(const QString&)> pathFor;  // a file's name on the desk -> its path
  // The first cell of the merged area a cell of a sheet (by id) lies in; the cell itself outside one.
  std::function<CellAt(const QString&, CellAt)> mergeStart;

  const BookPicture* book() const { return picture ? picture->book(activeBook) : nullptr; }
};

// The walk's desk as the steps use it.
struct Hands {
  XHands* x = nullptr;
  Desk* desk = nullptr;
  Reader* reader = nullptr;
};

// A part of a step's input; false when it could not be given (the window or field went away).
using Phase = std::function<bool()>;

struct StepKind {
  const char* name;
  const char* does;  // one line, for the docs
  std::function<bool(const Scene&, const Line&)> can;
  std::function<std::vector<Phase>(Hands&, const Scene&, const Line&)> act;
  // What the step tells the judge and the walk's memory, when it is taken.
  std::function<void(const Scene&, const Line&, Memory&, Deed&)> tells;
};

const std::vector<StepKind>& StepKinds();
const StepKind* FindStep(const QString& name);

// A step drawn for the state: weights set by the state (Draw.cpp).
std::optional<Line> Draw(const Scene& scene, const Memory& memory, QRandomGenerator& random);
// A click on a cell of the sheet shown and a text typed into it, drawn to come while a command runs.
std::optional<Line> DrawClickDuringCommand(const Scene& scene, QRandomGenerator& random);

// A step that shows a sheet: a document sheet that «список» does not list (a waiting new
// document's own excepted) makes the title-block window start a new document there, which changes
// its workbook: true when it does.
bool ShowsSheet(const Scene& s, Memory& m, Deed& d, const QString& book, const QString& sheet);

// Another program replaced the file at `path`: the new documents waiting in it while its workbook
// is closed wait no more.
void DropWaitingInReplaced(const Picture& picture, Memory& m, const QString& path);

// A step whose inputs were not all given (a box came up, a field went away): what it told of the
// texts it types is unknown now (the window's field), or not there (the cells of its edit, the
// deed's too).
void CutShort(const Line& line, Memory& m, Deed& d);

// The state of the program as it stands now, for the steps.
Scene Look(const Picture& picture, Reader& reader, int step);

}  // namespace wander
