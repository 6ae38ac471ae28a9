#pragma once
// The invariants a walk holds the program to, judged at every rest of the program from two
// pictures (Picture.h) and what the walk did between them (Deed): one table, one row per
// invariant, each a plain function of its inputs, so that the judge's table test can feed it
// pairs made by hand. `before` is the picture at the last rest with no box open (where the
// command now running began), `after` the picture now, the deed the steps taken since.
//
// The end of a walk's process (a signal, an exit code, a sanitizer's report) is judged apart
// (EndBreach), by the process that started it.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "app/tests/wander/Picture.h"

namespace wander {

// A text the walk typed into a sheet, which the sheet must go on holding.
struct Typed {
  QString book;  // the workbook's id
  QString sheetId;
  QString sheetName;  // as it was named when typed, for the message
  QString text;
  // The picker's entry whose tick put the text in (its sheet, section and entry); empty when the
  // walk typed it.
  QString ticked;
};

struct Deed {
  int step = 0;  // the step just taken
  QString line;
  qint64 elapsedMs = 0;  // from the step's first input to the rest
  qint64 limitMs = 30000;
  // The writers among the steps: the workbook files a save, an input or a close answered "Да" may
  // write; the database (an input, Документ > Удалить, the picker's close); the PDFs (a PDF
  // command, "Ввод + PDF").
  QSet<QString> mayWriteBooks;
  bool mayWriteDatabase = false;
  bool mayWritePdf = false;
  // Requests for a new document: Ctrl+N, a new specification, a start without a workbook, a reading
  // of a document sheet «список» does not list.
  int newDocumentRequests = 0;
  // One of them made in the title-block window (its keys, its menu): what the steps type after it
  // goes into the new document. A reading that starts a new document shows it empty.
  bool newDocumentInWindow = false;
  // The sheet (its id) of the document whose designation the steps type, and the designation
  // typed; empty when they type none. The sheet takes the designation's name as it is typed.
  QString typingDesignationOf;
  QString designationTyped;
  // The texts of every box shown since the command began, in order.
  QStringList asked;
  // What the walk typed into data-entry sheets and has not taken back.
  QList<Typed> kept;
  // The picker's entries unticked: what their ticks put in is taken out with them.
  QStringList unticked;
  // The steps hold an input ("Ввод", "Ввод + PDF"): the fields the window must show before it,
  // the document's list row as read plus what the walk typed into them.
  bool input = false;
  ListRow expectedFields;
  QSet<QString> typedFields;  // those of the expected fields the walk typed
  // The workbooks the walk has not changed since it opened or last saved them (name -> their
  // file as it was then).
  QMap<QString, FileState> untouched;
};

struct Breach {
  QString invariant;
  QString what;
};

struct Invariant {
  const char* name;
  const char* says;  // one line, for the summary and the docs
};

// Every invariant, in the order the judge tries them (the end of the process's first).
const std::vector<Invariant>& Invariants();

// The breaches of the invariants between two pictures; none when all hold.
std::vector<Breach> Judge(const Picture& before, const Picture& after, const Deed& deed);

// How a walk's process ended, judged: killed by a signal, an exit code other than the walk's own,
// a sanitizer's report in its output, or no end within its time.
struct ProcessEnd {
  int exitCode = 0;
  int signal = 0;  // 0: it exited
  bool timedOut = false;
  QString output;  // its standard error
};
// The exit codes of a walk's process: it walked and every step held, or it stopped at a breach
// it wrote down, or it could not set its desk up.
constexpr int kWalkHeld = 0;
constexpr int kWalkBreached = 10;
constexpr int kWalkSetupFailed = 11;
std::optional<Breach> EndBreach(const ProcessEnd& end);

// A sheet's name that may be a document's (neither «список» nor «дерево»).
bool IsDocumentName(const QString& sheet);

// The sheets the spreadsheet shows in place of the ones deleted between two pictures of a workbook.
QStringList ShownInPlaceOfDeleted(const BookPicture& before, const BookPicture& after);

// The name a sheet takes as a designation is typed into the window a key at a time: each beginning
// of it renames the sheet unless another of `tabs` bears that name, so the longest such beginning;
// the sheet's own name (`from`) when there is none.
QString NameAsTyped(const QStringList& tabs, const QString& from, const QString& designation);
// The tabs once the sheet `from` is named `to` and moved to its sorted place among the document
// sheets, as the program moves a sheet it renames: after the last one that sorts before it when the
// next sorts after it, else before the first that sorts after it («список» and «дерево» stay put).
QStringList RenamedTabs(QStringList tabs, const QString& from, const QString& to);

// Whether the program's own reading left an open workbook other than its file (`sheetsInFile`, the
// sheet names the file holds), so that closing it rightly asks to save: it named a document's sheet
// after its list row, or, on a sheet «список» does not list, started a new document on a sheet of
// its own.
bool ReadingChanged(const BookPicture& book, const QStringList& sheetsInFile);

// The id of the sheet the title-block window shows; empty when it shows none.
QString ShownSheetId(const Picture& picture);
// The document the title-block window shows, as a key: its workbook and sheet and whether it is a
// new document before its first input; empty while the window is hidden. A key that changes means
// the window read its fields anew; a rename or a save under another name keeps it.
QString ShownDocument(const Picture& picture);
// What the window's fields hold of what was typed, once it shows another document: they are read
// anew; they keep it (the new document `pendingSheet` asked for in the window, since the last rest,
// holds what was typed after the request); or the new document `pendingBefore` left is shown again
// with what was typed into it.
enum class TypedOnShow { Read, Kept, Restored };
TypedOnShow TypedWhenShown(const Picture& picture, const Deed& deed, const QString& pendingSheet,
                           const QString& pendingBefore);
// The name the window shows for a designation the walk typed (`typed`, what the walk typed into the
// fields) when the walk typed no name and the database gives that designation this name: the window
// put it into its empty name field, and it stays there when another designation is typed after.
// Empty otherwise.
QString OfferedName(const Picture& picture, const ListRow& typed);

// The box texts the judge recognises.
bool AsksToDeleteRows(const QString& text);
QString SheetOfRowsQuestion(const QString& text);  // the sheet a rows question names
QString BookOfSaveQuestion(const QString& text);   // the workbook a closing question names

}  // namespace wander
