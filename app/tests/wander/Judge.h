#pragma once
// The invariants a walk holds the program to, judged at every rest of the program from two
// pictures (Picture.h) and what the walk did between them (Deed): one table, one row per
// invariant, each a plain function of its inputs, so that the judge's table test can feed it
// pairs made by hand. `before` is the picture at the last rest with no box open (where the
// command now running began), `after` the picture now, the deed the steps taken since.
//
// What the judge expects is what a user sees and what the files hold: the window shows the sheet
// on screen as «список» holds it (plus what was typed and not yet entered), the documents' rows
// stay where the user left them, the database row an input writes is what the window showed, a
// PDF opens and names its document, a workbook only looked at is left as it was. It learns nothing
// of how the program gets there: a waiver of an invariant needs a step of the program's
// description that asks for the behaviour, or a user's reason (docs/testing.md).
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

// A data row of a document sheet that the sheet must go on holding: its cells by column. The rows
// of the workbooks as opened, and every row the walk typed or pasted.
struct KeptRow {
  int row = 0;
  QMap<int, QString> cells;  // column -> text
  // The picker's entry whose tick put the row in (its sheet, section and entry): the untick of
  // that entry takes it out. Empty for the rest.
  QString ticked;
};

// How the rows of a sheet are judged at the next rest: each at its row, or (after a command that
// may move rows about: the picker's tick, forming and disbanding, an undo) in their order, each
// cell in the column of its heading, or (after the sheet was laid out anew as another kind of
// document over its rows) each text anywhere on the sheet.
enum class Placing { Exact, Ordered, Anywhere };

struct KeptSheet {
  QString book;  // the workbook's id
  QString name;  // as last seen, for the messages
  // The headings of its data-entry layout (column -> heading); a disbanded sheet comes back with
  // them.
  QMap<int, QString> headings;
  QList<KeptRow> rows;  // in their order on the sheet
  Placing placing = Placing::Exact;
  // Texts put on the sheet while it was formed: somewhere on it once it is disbanded.
  QStringList loose;
  // Disbanded by the steps: back in its data-entry layout, whatever the sheet is taken for now.
  bool disbanded = false;
  // Formed, and rows of it deleted by the steps since its forming.
  bool cut = false;
};

// A new document waiting for its first input: what was typed into the window for it.
struct Waiting {
  ListRow typed;
  // A new specification of a selected designation shows the stamp it took from the selection
  // (as the window first showed it); a new document shows empty fields.
  ListRow stamp;
};

// What the title-block window must show at a rest (WindowExpected, filled by the walk's memory).
struct WindowExpected {
  bool judged = false;
  QString sheetId;  // the sheet the window must show: the active one
  QString sheetName;
  // Typed into the window for the document of that sheet and not yet entered; a field whose text
  // the walk cannot know (a floating list's choice) is left out, and named in `unknown`.
  ListRow typed;
  QSet<QString> unknown;
  // The document waiting for its first input on that sheet, if it is one.
  std::optional<Waiting> waiting;
  // The workbook's name when the window last read that sheet: a save under another name since
  // reads nothing, so the designation and name it filled in from that file name then stay.
  QString readIn;
};

// The document a PDF command wrote: the window's designation and name, and, when formed, the
// sheets its stamps count («Листов») where the command began, and its sheet (id).
struct PdfExpected {
  QString designation, name;
  bool formed = false;
  int sheets = 0;
  QString sheet;
};

// A workbook the walk only looked at since it opened or saved it: as it stood then.
struct LookedBook {
  BookPicture asOpened;
  QStringList fileSheets;  // the sheets its file held then
  // A reading started a new document on a sheet «список» does not list: its sheet is the one
  // change it may make.
  bool newDocument = false;
};

struct Deed {
  int step = 0;  // the step just taken
  QString line;
  qint64 elapsedMs = 0;  // from the step's first input to the rest
  qint64 limitMs = 30000;
  // The writers among the steps: the workbook files a save, an input or a close answered "Да" may
  // write; the database (an input, Документ > Удалить, the picker's close); the PDFs (a PDF
  // command, "Ввод + PDF"). Another program's write (the workbook replaced on disk) counts as a
  // writer too.
  QSet<QString> mayWriteBooks;
  bool mayWriteDatabase = false;
  bool mayWritePdf = false;
  // Requests for a new document: Ctrl+N, a new specification, a start without a workbook, a reading
  // of a document sheet «список» does not list.
  int newDocumentRequests = 0;
  // One of them made in the title-block window (its keys, its menu): what the steps type after it
  // goes into the new document.
  bool newDocumentInWindow = false;
  // The sheet (its id) of the document whose designation the steps type, and the designation
  // typed; empty when they type none. The sheet takes the designation's name as it is typed.
  QString typingDesignationOf;
  QString designationTyped;
  // The sheets of the new documents waiting for their first input (ids): a reading of one of them
  // starts no new document.
  QSet<QString> waitingSheets;
  // The texts of every box shown since the command began, in order.
  QStringList asked;
  // The rows the document sheets must hold (sheet id -> its rows).
  QMap<QString, KeptSheet> kept;
  // The cells the steps typed or pasted a text into, each as they aimed it (sheet id -> cell -> the
  // text, trimmed; empty when cleared).
  QMap<QString, QMap<CellAt, QString>> cellsTyped;
  // Those of them that lie under a merged area begun in another cell (sheet id -> cells): a formed
  // sheet does not show what they hold.
  QMap<QString, QList<CellAt>> cellsTypedUnderMerge;
  // The steps hold an input ("Ввод", "Ввод + PDF"): the list row and the database row it writes
  // hold what the window showed at the rest before it.
  bool input = false;
  // The steps hold an input, also one taken before the program rested, whose fields are not
  // judged (`input` false): the boxes of its save are known.
  bool inputTaken = false;
  // A picker's entry unticked whose rows the sheet's kept rows do not hold: the untick finds none
  // to take out.
  bool untickFindsNothing = false;
  // What the window must show now.
  WindowExpected window;
  // The PDF commands among the steps: what their PDFs must hold.
  std::optional<PdfExpected> pdf;
  // The workbooks the walk has not changed since it opened or last saved them (name -> their
  // file as it was then), and those it only looked at (id -> as it stood then).
  QMap<QString, FileState> untouched;
  QMap<QString, LookedBook> looked;
  // Another program holds the database (its writes may wait and be refused) or has replaced a
  // workbook's file.
  bool databaseHeld = false;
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

// A workbook opened since `before` on a document sheet «список» does not list, no new document
// waiting there: its reading starts a new document.
bool OpenedOnUnlisted(const Picture& before, const BookPicture& book, const Deed& deed);
// The sheet a new document takes again, whatever it holds, when a request or a reading starts one
// in `book` (none: not known): «ОБОЗ.НАЧЕНИЯ.НЕТ», unless «список» lists it. Its blank is laid
// over what the sheet holds (the rows judged anywhere on it).
bool TakenAgainByNewDocument(const QString& sheet, const BookPicture* book);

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

// Whether an open workbook differs from its file (`sheetsInFile`, the sheet names the file holds)
// by a sheet the file does not hold: a reading names a document's sheet after its list row, or
// starts a new document on a sheet of its own. Closing it may ask to save then.
bool DiffersFromFile(const BookPicture& book, const QStringList& sheetsInFile);

// The sheets a formed document's stamps count: the first number under a «Листов»; 0 when none.
int StampsSheets(const SheetPicture& sheet);

// The id of the sheet the title-block window shows; empty when it shows none.
QString ShownSheetId(const Picture& picture);
// The sheet on screen: the active sheet of the active workbook (its id), empty when there is none.
QString ActiveSheetId(const Picture& picture);

// While the title-block window is hidden, whether what was typed into it for the document it last
// showed (`shownSheet`) and did not enter stays, to show again when that document is shown: the
// picker hid the window (opened by the step on that document on screen, or standing since it hid
// it) and stands still; the window comes back to the document unread, whatever sheets were shown
// while the picker stood. Hidden otherwise, or the picker closed, the window reads anew.
bool TypedStaysWhileHidden(const Picture& picture, const QString& shownSheet, bool pickerUp,
                           bool pickerOpened, bool hiddenByPicker);

// The names the database gives a designation: those of its documents' rows whose designation it
// begins with, and the register's name of it or of the designation it is an execution of.
QStringList NamesOf(const Picture& picture, const QString& designation);

// The rows a data-entry sheet holds, as the judge keeps them: every row below the headings with a
// text in a headed column (the position numbers left out: the program numbers them), and the
// headings.
KeptSheet RowsOf(const SheetPicture& sheet, const QString& book);
// The rows of a data-entry sheet a rest sees for the first time, as it stands. `told` is what the
// steps told of it before (a row typed in a hurry onto the sheet the step before added; none when
// they told nothing). While their command goes on (a box open) the sheet may yet be laid anew over
// its rows, as they told (judged by their order or anywhere): so it is judged once the command ends.
KeptSheet FirstSeenRows(const SheetPicture& sheet, const QString& book, const KeptSheet* told,
                        bool commandEnded);
// Where each kept row stands on the sheet, in their order (each cell in its column), for rows
// judged in their order; -1 for a row not found.
QList<int> FindInOrder(const KeptSheet& kept, const SheetPicture& sheet);
// Takes out of a sheet's kept rows those the untick of a picker's entry (its sheet, section and
// text) takes out of the sheet: the rows its tick put in, or, for an entry the sheet held already,
// its rows: a document's (the designation under its heading ending in the document's code, with
// the name lines under it), an item's (the name lines that make its text). The number of rows taken.
int UntickedRows(KeptSheet& kept, const QString& entry);
// A text `old` of a formed sheet's line `row` typed over: it goes from the remembered row that line
// shows. That is the one holding it with most of its other texts standing in the line (a format or
// a count alone stands in many lines); of those, the one with fewest other texts missing from the
// line (a row of the name alone, not a row whose designation stands in another line).
void FormedTextReplaced(KeptSheet& kept, const SheetPicture& sheet, int row, const QString& old);

// The box texts the judge recognises.
bool AsksToDeleteRows(const QString& text);
QString SheetOfRowsQuestion(const QString& text);  // the sheet a rows question names
QString BookOfSaveQuestion(const QString& text);   // the workbook a closing question names
// A message that says the database did not take the input (busy, gone, read-only, foreign, or
// refused for the document).
bool DatabaseRefused(const QString& text);
// The sheet a message says was not disbanded (the sheet left formed); empty for another text.
// The requests for a new document the command's boxes refused (a workbook opened read-only or never
// saved, the designation of a document «список» lists).
int RefusedRequests(const Deed& deed);
QString SheetNotDisbanded(const QString& text);
// The boxes the program may show and the state each belongs to; a box the judge does not know is
// a failure to look at. Empty for a known text, else what is unknown about it.
struct KnownBox {
  const char* pattern;  // a regular expression the box's text matches
  const char* state;    // when it shows
  // Whether the program stood in that state where the command began (the box's text, which may
  // name what it is about); none: in any.
  bool (*inState)(const Picture& before, const Deed& deed, const QString& text) = nullptr;
  // A box that refuses the command: the workbooks open (their names and files, saved or not) and
  // the files on disk stay as they were where it began.
  bool refuses = false;
};
const std::vector<KnownBox>& KnownBoxes();
// The known box a text is, none when the walk does not know it.
const KnownBox* KnownBoxOf(const QString& text);
bool IsKnownBox(const QString& text);

}  // namespace wander
