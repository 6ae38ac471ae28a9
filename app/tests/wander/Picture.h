#pragma once
// What the judge reads after a step of a walk, as plain values: the open workbooks from the
// program's own model (their sheets, the texts of their document sheets, the rows of «список»),
// the title-block window's fields, the box that is open, the watched files on disk and the
// database's document rows and register of designations. The walk takes a picture at every rest
// of the program (Reading.h); the judge's table test makes them by hand.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace wander {

enum class SheetKind {
  List,   // «список», the documents' list
  Tree,   // «дерево»
  Entry,  // a document in its data-entry layout (its headings in row 1)
  Other,  // any other sheet: a formed document, a sheet of the user's own
};

// A cell of a sheet by its row and column (1-based).
struct CellAt {
  int row = 0;
  int column = 0;
  auto operator<=>(const CellAt&) const = default;
};

struct SheetPicture {
  QString id;  // the same sheet keeps its id across renames for as long as the walk runs
  QString name;
  SheetKind kind = SheetKind::Other;
  QSet<QString> texts;  // every cell text of a document sheet, trimmed
  // The cells of a document sheet that hold a text or a number, as the judge compares them
  // (trimmed, a number in its shortest digits); the headings are those of row 1.
  QMap<CellAt, QString> cells;
  // The rows of a data-entry sheet below its first that are no content rows (a content row is 26
  // points high; a heading's second row, a page's layout rows are not).
  QSet<int> layoutRows;
  // The cells of a sheet in no data-entry layout (a formed document) that hold a text under a
  // merged area begun in another cell: the sheet does not show them.
  QList<CellAt> hidden;
  // The cells of a sheet in no data-entry layout that hold a formula, by its text: a formed
  // document's stamps, side fields and sheet numbers, which show what the document's «список» row
  // (or another cell) holds now.
  QMap<CellAt, QString> formulas;
  bool formed = false;  // a document in its formed layout (kind Other)

  QString at(int row, int column) const { return cells.value({row, column}); }
  // The heading over a column: the text of row 1 in it or, for a column inside a merged heading,
  // in the nearest headed column to its left (none left of the first heading, nor right of the
  // helper columns «список» and «дерево» that close the headings).
  QString headingOf(int column) const;
  // The columns of the headings, from the first to the one before «список».
  QList<int> headedColumns() const;
};

// A row of «список», by its headings ("Лист", "Обозначение", "Разраб", ...).
using ListRow = QMap<QString, QString>;

struct BookPicture {
  QString id;  // the same workbook keeps its id across a "Сохранить как" for as long as it is open
  QString name;  // "БП-24.xlsx"
  QString path;  // its file; empty for a workbook never saved
  bool saved = true;
  bool readOnly = false;  // opened read-only (another run holds it, or the file may not be written)
  QString active;         // its active sheet
  QList<SheetPicture> sheets;
  QList<ListRow> listRows;

  const SheetPicture* sheet(const QString& id) const;
  const ListRow* listRowOf(const QString& sheetName) const;
  int count(const QString& sheetName) const;  // sheets of that name, case ignored
};

// The title-block window: which document it shows and its fields by the list sheet's headings.
struct TitlePicture {
  bool shown = false;
  QString book;             // the workbook's name
  QString sheet;            // the sheet it shows
  QString sheetId;          // that sheet, by its id (the window's own binding, read through its session)
  bool pendingNew = false;  // a new document before its first input, as the window's session says
  ListRow fields;           // every field of TitleFields(), by heading
  // The fields (by heading) whose pixels on the screen are not what the window paints for them now:
  // the user sees other than the window holds there.
  QStringList unlikeOnScreen;
};

// The box or dialog the program waits on (the innermost when several are open).
struct BoxPicture {
  bool open = false;
  int depth = 0;  // modal windows open, one inside another
  QString text;   // a message box's text; a dialog's title
  QStringList buttons;
};

// A watched file: how it stands on disk (changes with every write) and its bytes' digest.
struct FileState {
  QString stat;  // inode, modification time and size; empty when there is no file
  QString digest;
  bool operator==(const FileState&) const = default;
};

// A PDF as poppler reads it: whether it opens, its pages and its text on one line.
struct PdfPicture {
  bool opens = false;
  int pages = 0;
  QString text;
};

// A row of the database's documents (DOCUS) by its columns' names.
using DocusRow = QMap<QString, QString>;

struct Picture {
  QList<BookPicture> books;
  QString activeBook;
  TitlePicture title;
  QString pickerBook;  // the workbook of the picker's worksheet, while the picker holds one
  BoxPicture box;
  bool popup = false;              // a menu or a floating list is open
  QMap<QString, FileState> files;  // path -> state
  // The sheet names each watched workbook file holds and the one active in it, as read from the file.
  QMap<QString, QStringList> fileSheets;
  QMap<QString, QString> fileActive;
  QMap<QString, PdfPicture> pdfs;  // path -> the PDF as poppler reads it
  QMap<QString, DocusRow> docus;   // DOCU_ID -> row
  // The documents' rows were read to their end (another program's exclusive hold on the database
  // keeps a reader out: the rows then say nothing).
  bool docusRead = true;
  QMultiMap<QString, QString> registered;  // the register of designations: designation -> name
  bool running = true;                     // the program's run goes on (false once it has ended)

  const BookPicture* book(const QString& name) const;
  const BookPicture* bookById(const QString& id) const;
  // A sheet by its id, in whichever workbook holds it.
  const SheetPicture* sheet(const QString& id) const;
};

// The title-block fields the judge reads: the list sheet's heading of each, the window's control
// that shows it, the column of the database's document row that takes it, and whether the window
// must show it as the list row holds it (the others the window may fill by rules of its own: the
// project from the workbook, the dates by their boxes).
struct TitleField {
  QString heading;
  QString control;
  QString column;
  bool asListed = false;
};
const QList<TitleField>& TitleFields();
// The headings of the fields the window shows as listed, and the heading of a control (empty for a
// field the judge does not read).
const QStringList& JudgedFields();
QString HeadingOf(const QString& control);

}  // namespace wander
