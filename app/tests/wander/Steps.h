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
  struct Entry {
    Typed typed;
    int row = 0;
    int column = 0;
    int step = 0;  // the step that typed it
  };
  QList<Entry> kept;    // typed texts the sheets must go on holding
  ListRow typedFields;  // what was typed into the window's fields since it read its document
  // A new document reads no list row: its window shows nothing but what is typed, and a new
  // specification the stamp it takes from the designation selected (as the window first shows it).
  ListRow pendingStamp;
  bool stampComing = false;  // the new document asked for is a specification of a selected designation
  // What was typed before a request for a new document, and the document shown then: a request the
  // program refuses leaves the window on that document with those fields.
  ListRow typedBeforeRequest, pendingTypedBeforeRequest;
  QString shownAtRequest;
  QString shownKey;       // the document the window shows (ShownDocument)
  QSet<QString> changed;  // workbooks the walk changed since it opened or saved them
  QString pendingSheet;   // the sheet id of the new document before its first input
  QString pendingPlace;   // its workbook's file and its sheet's name, as the window last showed it
  QString pendingLeft;    // that sheet, once a request for another new document in this command left it
  ListRow pendingTyped;   // what was typed into that document, while another one is shown
  QString lastField;      // the title-block field typed into last
  int lastNewDocumentStep = -1;
  bool lastNewDocumentStamped = false;  // that request was for a specification (stampComing)
  int lastRowsStep = -1;
  QStringList tsvPool;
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
  int designationColumn = 0;  // of the active data-entry sheet's layout; 0 when it has none
  int nameColumn = 0;
  QStringList pickerSections;  // the picker's tree, its visible nodes
  int pickerEntries = 0;
  int step = 0;                                    // the number of the step to take
  std::function<QString(const QString&)> pathFor;  // a file's name on the desk -> its path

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

// A step drawn for the state: weights set by the state (Steps.cpp, Draw).
std::optional<Line> Draw(const Scene& scene, const Memory& memory, QRandomGenerator& random);

// Whether the window's fields still show what was typed into them (a floating list's choice, whose
// text the walk does not know, aside).
bool StillShown(const ListRow& typed, const ListRow& fields);

// A step that shows a sheet: a document sheet that «список» does not list (the pending new
// document's own excepted) makes the title-block window start a new document there, which changes
// its workbook: true when it does.
bool ShowsSheet(const Scene& s, Memory& m, Deed& d, const QString& book, const QString& sheet);

// The state of the program as it stands now, for the steps.
Scene Look(const Picture& picture, Reader& reader, int step);

}  // namespace wander
