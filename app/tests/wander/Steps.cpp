#include "app/tests/wander/Steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "app/tests/wander/Desk.h"
#include "app/tests/wander/Desktop.h"
#include "app/tests/wander/Reading.h"
#include "app/tests/wander/XHands.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WindowServices.h"
#include "platform/spreadsheet/CellValues.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "windows/binding/Binder.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

// ---- phases ----

Phase Activate(Hands& h, const QString& window) {
  return [&h, window] {
    const QWidget* w = WindowNamed(window);
    return w && h.x->Activate(*w);
  };
}

Phase Press(Hands& h, const QString& combination, bool us = false) {
  return [&h, combination, us] { return h.x->Press(combination, us); };
}

Phase Type(Hands& h, const QString& text) {
  return [&h, text] { return h.x->Type(text); };
}

// A click at a point of a widget, when the user can reach it there.
bool ClickAt(Hands& h, QWidget* w, QPoint local) {
  if (!Reachable(w, local)) return false;
  h.x->Click(w->mapToGlobal(local));
  return true;
}

Phase ClickWidget(Hands& h, std::function<QWidget*()> find) {
  return [&h, find] {
    QWidget* w = find();
    const std::optional<QPoint> at = ReachablePoint(w);
    return at && ClickAt(h, w, *at);
  };
}

// Goes to a cell of the active sheet through the address box, as a user does.
std::vector<Phase> GoTo(Hands& h, const QString& address) {
  return {Activate(h, u"sheet"_s),
          ClickWidget(h,
                      [] {
                        QWidget* window = SheetWindow();
                        return window ? window->findChild<QWidget*>(u"addressBox"_s) : nullptr;
                      }),
          Press(h, u"Home"_s), Press(h, u"shift+End"_s), Type(h, address + u'\n')};
}

// Selects the text of a field of the title-block window, after a click into it.
std::vector<Phase> SelectField(Hands& h, const QString& control) {
  const bool line = qobject_cast<QLineEdit*>(TitleControl(control)) != nullptr;
  return {Activate(h, u"title"_s),
          [&h, control] {
            // A click at the field's middle, where the user sees it, whatever lies over it there.
            QWidget* w = TitleFieldSeen(control);
            if (!w) return false;
            h.x->Click(w->mapToGlobal(w->rect().center()));
            return true;
          },
          Press(h, line ? u"Home"_s : u"ctrl+Home"_s), Press(h, line ? u"shift+End"_s : u"ctrl+shift+End"_s)};
}

// Two phases as one: the second right after the first, the program not waited for.
Phase Then(Phase first, Phase second) {
  return [first, second] { return first() && second(); };
}

std::vector<Phase> operator+(std::vector<Phase> a, const std::vector<Phase>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A cell gone to, its row or column selected (`select`), then `keys` pressed on the selection.
std::vector<Phase> Selected(Hands& h, const QString& address, const QString& select, const QString& keys) {
  return GoTo(h, address) + std::vector<Phase>{Press(h, select), Press(h, keys)};
}

QString ColumnName(int column) {
  QString name;
  for (int c = column; c > 0; c = (c - 1) / 26) name.prepend(QChar(u'A' + (c - 1) % 26));
  return name;
}

int ColumnNumber(const QString& name) {
  int n = 0;
  for (const QChar c : name.toUpper()) n = n * 26 + (c.unicode() - u'A' + 1);
  return n;
}

// The cell of «список», the active sheet, under a heading in the row of a document's sheet: its
// address, empty when the sheet has no such row or heading.
QString ListCellAddress(const QString& sheet, const QString& heading) {
  const std::optional<xl::Workbook> book = frame::gExcel ? frame::gExcel->activeWorkbook() : std::nullopt;
  const std::optional<xl::Worksheet> list = book ? book->activeSheet() : std::nullopt;
  if (!list) return QString();
  const xl::CellValues values = list->usedRange().cellValues();
  int named = 0, sheetColumn = 0;
  for (const xl::CellValues::Entry& e : values.entries())
    if (e.row == 1 && e.value.isText()) {
      if (e.value.text().simplified() == heading) named = e.column;
      if (e.value.text().simplified() == u"Лист") sheetColumn = e.column;
    }
  if (!named || !sheetColumn) return QString();
  for (const xl::CellValues::Entry& e : values.entries())
    if (e.row > 1 && e.column == sheetColumn && e.value.isText() &&
        e.value.text().trimmed().compare(sheet, Qt::CaseInsensitive) == 0)
      return ColumnName(named) + QString::number(e.row);
  return QString();
}

// ---- conditions ----

bool NoInterruption(const Scene& s) { return s.running && !s.modal && !s.popup; }
bool SheetShown(const Scene& s) { return NoInterruption(s) && s.sheetWindow; }
bool EntryShown(const Scene& s) {
  return SheetShown(s) && s.activeKind == SheetKind::Entry && s.designationColumn > 0;
}
bool TitleShown(const Scene& s) { return NoInterruption(s) && s.titleWindow; }
// A document's sheet on screen, formed or in its data-entry layout.
bool DocumentShown(const Scene& s) {
  return SheetShown(s) && (s.activeKind == SheetKind::Entry || s.activeKind == SheetKind::Other) &&
         IsDocumentName(s.activeSheet);
}

// The spreadsheet window's view of the sheet, and the place of a cell in it when the user can click
// it there.
xl::view::SheetView* View() {
  QWidget* window = SheetWindow();
  return window ? window->findChild<xl::view::SheetView*>() : nullptr;
}
std::optional<QPoint> CellPoint(int row, int column) {
  xl::view::SheetView* view = View();
  if (!view || row < 1 || column < 1) return std::nullopt;
  const QRect r = view->cellRect(row, column);
  if (r.isEmpty() || !view->viewport()->rect().contains(r.center())) return std::nullopt;
  if (!Reachable(view->viewport(), r.center())) return std::nullopt;
  return r.center();
}
bool CellShown(int row, int column) { return CellPoint(row, column).has_value(); }
bool ClickCell(Hands& h, int row, int column) {
  const std::optional<QPoint> at = CellPoint(row, column);
  if (!at) return false;
  h.x->Click(View()->viewport()->mapToGlobal(*at));
  return true;
}

// ---- what steps tell ----

QString PathOf(const Scene& s, const QString& book) {
  const BookPicture* b = s.picture ? s.picture->book(book) : nullptr;
  return b ? b->path : QString();
}

// The walk changes a workbook: closing it may ask to save, and it is no longer only looked at.
void BookChanges(const Scene& s, Memory& m, const QString& book) {
  if (book.isEmpty()) return;
  m.changed << book;
  if (const BookPicture* b = s.picture ? s.picture->book(book) : nullptr) m.looked.remove(b->id);
}

void Changes(const Scene& s, Memory& m) { BookChanges(s, m, s.activeBook); }

void TitleBookChanges(const Scene& s, Memory& m) {
  if (s.picture) BookChanges(s, m, s.picture->title.book);
}

// The id of the sheet the title-block window shows.
QString ShownSheet(const Scene& s) { return s.picture ? ShownSheetId(*s.picture) : QString(); }

// The rows the active sheet must hold.
KeptSheet& KeptOf(const Scene& s, Memory& m) {
  KeptSheet& kept = m.kept[s.activeSheetId];
  kept.book = s.activeBookId;
  kept.name = s.activeSheet;
  return kept;
}

const SheetPicture* ActiveSheet(const Scene& s) {
  const BookPicture* b = s.book();
  return b ? b->sheet(s.activeSheetId) : nullptr;
}

// A cell of the active data-entry sheet given a text by the walk (empty: cleared): the sheet must
// hold it there. The position numbers are the program's.
void SetCell(KeptSheet& kept, int row, int column, const QString& text) {
  if (kept.headings.value(column) == u"Поз.") return;
  qsizetype at = 0;
  while (at < kept.rows.size() && kept.rows[at].row < row) ++at;
  if (at == kept.rows.size() || kept.rows[at].row != row) {
    if (text.trimmed().isEmpty()) return;
    kept.rows.insert(at, KeptRow{row, {}, {}});
  }
  KeptRow& kr = kept.rows[at];
  if (text.trimmed().isEmpty())
    kr.cells.remove(column);
  else
    kr.cells[column] = text.simplified();
  if (kr.cells.isEmpty()) kept.rows.removeAt(at);
}

// The texts a row of a sheet shows.
QSet<QString> TextsOfRow(const SheetPicture& sheet, int row) {
  QSet<QString> texts;
  for (auto it = sheet.cells.lowerBound({row, 0}); it != sheet.cells.end() && it.key().row == row; ++it)
    texts << it.value();
  return texts;
}

// A text put on a formed sheet over the cell (row, column): the text must be on the sheet once it
// is disbanded, and what the cell held before is the user's to replace.
void SetFormedCell(const Scene& s, KeptSheet& kept, int row, int column, const QString& text) {
  const SheetPicture* sheet = ActiveSheet(s);
  if (!sheet) return;
  // Under a heading of the document's data, in a row of its lines or right below the last: the
  // text is the document's. Elsewhere (the margin's fields, the stamps) forming owns the cells.
  if (!QStringList(kept.headings.values()).contains(sheet->headingOf(column))) return;
  // A row of its lines shows a text of a remembered row; a bare number (a count) also stands in
  // the stamps (the sheet's number), which forming owns.
  static const QRegularExpression number(u"^\\d+$"_s);
  int lastLine = 0;
  bool line = false;
  for (auto it = sheet->cells.begin(); it != sheet->cells.end(); ++it)
    for (const KeptRow& kr : kept.rows)
      for (const QString& t : kr.cells)
        if (t == it.value() && !number.match(t).hasMatch()) {
          lastLine = std::max(lastLine, it.key().row);
          line = line || it.key().row == row;
        }
  if (!line && row != lastLine + 1) return;
  const QString old = sheet->at(row, column);
  if (!old.isEmpty()) FormedTextReplaced(kept, *sheet, row, old);
  if (!text.trimmed().isEmpty()) kept.loose << text.simplified();
}

// Cells of the active sheet given texts by the walk (a row typed, a block pasted, a cell typed):
// kept where they stand on a data-entry sheet, somewhere on a formed one once it is disbanded. The
// edit is the workbook's last, which an undo takes back. The deed holds each cell with its text.
void CellsTyped(const Scene& s, Memory& m, Deed& d, int row, int column, const QStringList& lines) {
  Changes(s, m);
  // One text typed into a cell of a merged area goes to the area's first cell.
  if (lines.size() == 1 && !lines[0].contains(u'\t') && s.mergeStart) {
    const CellAt start = s.mergeStart(s.activeSheetId, {row, column});
    row = start.row;
    column = start.column;
  }
  KeptSheet& kept = KeptOf(s, m);
  Memory::Edit edit{s.activeBookId, s.activeSheetId, {}};
  for (int r = 0; r < lines.size(); ++r) {
    const QStringList cells = lines[r].split(u'\t');
    for (int c = 0; c < cells.size(); ++c) {
      if (s.activeKind == SheetKind::Entry)
        SetCell(kept, row + r, column + c, cells[c]);
      else
        SetFormedCell(s, kept, row + r, column + c, cells[c]);
      if (s.activeKind != SheetKind::Entry && !cells[c].trimmed().isEmpty())
        edit.loose << cells[c].simplified();
      edit.cells << CellAt{row + r, column + c};
      d.cellsTyped[s.activeSheetId][{row + r, column + c}] = cells[c].trimmed();
      if (s.mergeStart && s.mergeStart(s.activeSheetId, {row + r, column + c}) != CellAt{row + r, column + c})
        d.cellsTypedUnderMerge[s.activeSheetId] << CellAt{row + r, column + c};
    }
  }
  m.edits << edit;
  m.lastRowsStep = s.step;
}

// Rows deleted (`by` -1) or inserted (`by` 1) at `row` of the active sheet. On a formed sheet the
// document's lines a deleted row showed go with it.
void RowsMoved(const Scene& s, Memory& m, int row, int by) {
  Changes(s, m);
  KeptSheet& kept = KeptOf(s, m);
  if (s.activeKind != SheetKind::Entry) {
    const SheetPicture* sheet = ActiveSheet(s);
    if (by > 0 || !sheet) return;
    kept.cut = true;
    const QSet<QString> shown = TextsOfRow(*sheet, row);
    kept.rows.removeIf([&](const KeptRow& kr) {
      for (const QString& text : kr.cells)
        if (!shown.contains(text)) return false;
      return true;
    });
    return;
  }
  if (by < 0) kept.rows.removeIf([&](const KeptRow& kr) { return kr.row == row; });
  for (KeptRow& kr : kept.rows)
    if (kr.row > row || (by > 0 && kr.row == row)) kr.row += by;
  m.edits << Memory::Edit{s.activeBookId, s.activeSheetId, {}};
}

// A deleted column put back by its undo: the columns from it on move right, its heading and its
// cells return to the rows that hold them (a row the deletion left empty comes back).
void ColumnBack(KeptSheet& kept, const Memory::Edit& edit) {
  const auto shifted = [&](const QMap<int, QString>& cells) {
    QMap<int, QString> moved;
    for (auto it = cells.begin(); it != cells.end(); ++it)
      moved[it.key() >= edit.column ? it.key() + 1 : it.key()] = it.value();
    return moved;
  };
  kept.headings = shifted(kept.headings);
  if (!edit.heading.isEmpty()) kept.headings[edit.column] = edit.heading;
  QSet<int> back;
  for (KeptRow& kr : kept.rows) {
    kr.cells = shifted(kr.cells);
    if (edit.columnCells.contains(kr.row)) {
      kr.cells[edit.column] = edit.columnCells.value(kr.row);
      back << kr.row;
    }
  }
  for (auto it = edit.columnCells.begin(); it != edit.columnCells.end(); ++it)
    if (!back.contains(it.key())) kept.rows << KeptRow{it.key(), {{edit.column, it.value()}}, {}};
  std::stable_sort(kept.rows.begin(), kept.rows.end(),
                   [](const KeptRow& a, const KeptRow& b) { return a.row < b.row; });
}

}  // namespace

// Another program replaced the file at `path`. A new document waiting in it while its workbook is
// closed is found there no more: the program tells the file from the one it left and gives the
// document up with what was typed for it; once its sheet is shown again, a new document starts
// there as on any sheet «список» does not list. (While the workbook is open its documents stay on
// their own sheets.)
void DropWaitingInReplaced(const Picture& picture, Memory& m, const QString& path) {
  if (path.isEmpty()) return;
  for (const BookPicture& b : picture.books)
    if (b.path == path) return;
  for (auto it = m.waitingPlace.begin(); it != m.waitingPlace.end();) {
    if (!it.value().startsWith(path + u'|') || picture.sheet(it.key())) {
      ++it;
      continue;
    }
    m.waiting.remove(it.key());
    m.typed.remove(it.key());
    m.unknown.remove(it.key());
    it = m.waitingPlace.erase(it);
  }
}

namespace {

// The sheet what is typed into the window belongs to: the one whose document it shows, or, while it
// shows none (a workbook opened read-only), the sheet on screen.
QString TypedSheet(const Scene& s) {
  const QString shown = ShownSheet(s);
  return shown.isEmpty() && s.picture && s.picture->title.shown ? s.activeSheetId : shown;
}

// A text typed into a field of the title-block window (none: a text the walk cannot know, a
// floating list's choice): the document the window shows holds it until its input, or the new
// document a request in this command asked for.
void TypedInto(const Scene& s, Memory& m, const Deed& d, const QString& field, std::optional<QString> text) {
  if (field.isEmpty()) return;
  ListRow& typed = d.newDocumentInWindow ? m.typedAfterRequest : m.typed[TypedSheet(s)];
  QSet<QString>& unknown = d.newDocumentInWindow ? m.unknownAfterRequest : m.unknown[TypedSheet(s)];
  if (text) {
    if (field == u"Обозначение"_s) m.designationsTyped << *text;
    typed[field] = *text;
    unknown.remove(field);
  } else {
    typed.remove(field);
    unknown << field;
  }
}

}  // namespace

bool ShowsSheet(const Scene& s, Memory& m, Deed& d, const QString& bookName, const QString& sheetName) {
  const BookPicture* b = s.picture ? s.picture->book(bookName) : nullptr;
  if (!b || sheetName.isEmpty() || !IsDocumentName(sheetName) || b->listRowOf(sheetName)) return false;
  // The sheet of a new document waiting for its input shows that document again.
  for (const SheetPicture& sheet : b->sheets)
    if (sheet.name == sheetName && m.waiting.contains(sheet.id)) return false;
  if (m.waitingPlace.values().contains(b->path + u'|' + sheetName)) return false;
  // A new document is laid on the workbook: closing it may ask to save, and that one sheet is the
  // change it may show. It takes the workbook's sheet «ОБОЗ.НАЧЕНИЯ.НЕТ» again, as a request does.
  ++d.newDocumentRequests;
  m.changed << bookName;
  for (auto it = m.kept.begin(); it != m.kept.end(); ++it)
    if (it->book == b->id && TakenAgainByNewDocument(it->name, b)) it->placing = Placing::Anywhere;
  if (m.looked.contains(b->id)) m.looked[b->id].newDocument = true;
  return true;
}

namespace {

void Input(const Scene& s, Memory& m, Deed& d) {
  d.input = true;
  d.inputTaken = true;
  // The window's workbook; a window that showed no document and was just asked for a new one makes
  // it in the workbook on screen (a hurried input is told from the picture before that request).
  const TitlePicture& title = s.picture->title;
  QString written = title.book;
  if (written.isEmpty() && m.lastNewDocumentStep == s.step - 1) written = s.activeBook;
  TitleBookChanges(s, m);
  // In a workbook opened read-only (another run holds it) an input writes nothing.
  if (const BookPicture* b = s.picture->book(written); b && b->readOnly) return;
  d.mayWriteDatabase = true;
  if (const QString path = PathOf(s, written); !path.isEmpty()) d.mayWriteBooks << path;
}

// What a PDF command's file must hold: a formed document's stamps are formulas on its «список» row,
// so they show that row (an input before the export writes the window's texts there first; a
// document never entered has none), with the sheets they count.
void Pdf(const Scene& s, Memory& m, Deed& d, bool entered = false) {
  if (!s.picture) return;
  const BookPicture* book = s.picture->book(s.picture->title.book);
  if (book && book->readOnly) return;
  d.mayWritePdf = true;
  // The export puts today's date into the document's list row where the settings ask for it.
  TitleBookChanges(s, m);
  const TitlePicture& title = s.picture->title;
  const SheetPicture* sheet = s.picture->sheet(ShownSheet(s));
  const ListRow* row = book && sheet ? book->listRowOf(sheet->name) : nullptr;
  const ListRow stamped = entered ? title.fields : row ? *row : ListRow();
  PdfExpected pdf{stamped.value(u"Обозначение"_s), stamped.value(u"Наименование"_s), false, 0,
                  sheet ? sheet->id : QString()};
  // A sheet in no data-entry layout that is not formed either (text typed on a sheet with no
  // blank) prints as it stands, without stamps.
  if (sheet && sheet->formed) {
    pdf.formed = true;
    pdf.sheets = StampsSheets(*sheet);
  }
  d.pdf = pdf;
}

// A row typed into the active sheet (`row`, its designation and its name).
void RowTyped(const Scene& s, const Line& l, Memory& m) {
  QStringList cells(std::max(s.designationColumn, s.nameColumn) - s.designationColumn + 1);
  cells[0] = l.arg(1);
  cells[s.nameColumn - s.designationColumn] = l.arg(2);
  // Only the two cells are typed: the others of the row stay as they are.
  KeptSheet& kept = KeptOf(s, m);
  const int row = l.arg(0).toInt();
  const bool newRow = std::none_of(kept.rows.begin(), kept.rows.end(),
                                   [&](const KeptRow& kr) { return kr.row == row && !kr.cells.isEmpty(); });
  Changes(s, m);
  if (s.activeKind == SheetKind::Entry) {
    if (!l.arg(1).isEmpty()) SetCell(kept, l.arg(0).toInt(), s.designationColumn, l.arg(1));
    if (!l.arg(2).isEmpty()) SetCell(kept, l.arg(0).toInt(), s.nameColumn, l.arg(2));
  } else if (!l.arg(2).isEmpty()) {
    SetFormedCell(s, kept, l.arg(0).toInt(), s.nameColumn, l.arg(2));
  }
  // Each cell entered (its Enter or Tab) is an edit of its own: an undo takes back the name first,
  // the designation with the next one. A formed sheet is typed its name alone.
  for (const auto& [column, text] :
       {std::pair{s.designationColumn, l.arg(1)}, std::pair{s.nameColumn, l.arg(2)}})
    if (!text.isEmpty() && (s.activeKind == SheetKind::Entry || column == s.nameColumn))
      m.edits << Memory::Edit{s.activeBookId, s.activeSheetId, {{row, column}}, {},
                              newRow && s.activeKind == SheetKind::Entry && column == s.designationColumn};
  m.lastRowsStep = s.step;
}

// A request for a new document: what is typed after it goes into the new document; the documents
// waiting before keep what was typed for them.
void AsksNewDocument(const Scene& s, Memory& m, Deed& d, bool stamped) {
  // Another request came in this command: what was typed since the one before is that one's new
  // document's, which keeps waiting.
  if (d.newDocumentInWindow && (!m.typedAfterRequest.isEmpty() || !m.unknownAfterRequest.isEmpty()))
    m.typedForEarlierRequests << Memory::TypedForRequest{m.typedAfterRequest, m.unknownAfterRequest};
  ++d.newDocumentRequests;
  d.newDocumentInWindow = true;
  m.lastNewDocumentStep = s.step;
  m.lastNewDocumentStamped = stamped;
  m.typedAfterRequest.clear();
  m.unknownAfterRequest.clear();
  m.stampComing = stamped;
  TitleBookChanges(s, m);
  // A window that shows no document makes the new one in the workbook on screen.
  if (s.picture && s.picture->title.book.isEmpty()) Changes(s, m);
  // A new document's sheet «ОБОЗ.НАЧЕНИЯ.НЕТ» is taken again for the new one, its blank laid anew
  // over what its rows hold; one «список» lists is a document's and is never taken.
  for (auto it = m.kept.begin(); it != m.kept.end(); ++it)
    if (TakenAgainByNewDocument(it->name, s.picture ? s.picture->bookById(it->book) : nullptr))
      it->placing = Placing::Anywhere;
}

void DesignationChanges(const Scene& s, Memory& m, Deed& d, const QString& designation);

// A designation typed into the window's field: the sheet of the document the window shows takes
// it as its name, key by key, which changes the workbook; a new document's sheet takes the blank of
// its kind anew, over the rows it holds.
void TypesDesignation(const Scene& s, Memory& m, Deed& d, const QString& text) {
  TypedInto(s, m, d, u"Обозначение"_s, text);
  m.lastField = u"txtOboz"_s;
  DesignationChanges(s, m, d, text);
}

// The designation of the document the window shows becomes `designation`: its sheet takes it as its
// name, key by key, and a new document's sheet the blank of the kind it names, over its rows.
void DesignationChanges(const Scene& s, Memory& m, Deed& d, const QString& designation) {
  d.typingDesignationOf = ShownSheet(s);
  d.designationTyped = designation;
  TitleBookChanges(s, m);
  const QString sheet = ShownSheet(s);
  const SheetPicture* shown = s.picture ? s.picture->sheet(sheet) : nullptr;
  const BookPicture* book = s.picture ? s.picture->book(s.picture->title.book) : nullptr;
  // A document is new until its first Ввод: also one whose sheet a request for a new document took
  // again with its «список» row (left there by a Ввод the database refused).
  if (shown && book && (!book->listRowOf(shown->name) || m.waiting.contains(sheet)) && m.kept.contains(sheet))
    m.kept[sheet].placing = Placing::Anywhere;
}

void TellMenu(const Scene& s, const Line& l, Memory& m, Deed& d);

// The window's document disbanded: a formed sheet comes back in its data-entry layout. After a
// request for a new document in the same command (a hurried key) the window shows the new document
// by the time it takes the command, and a new document has nothing to disband.
void Disbands(const Scene& s, Memory& m, const Deed& d) {
  if (d.newDocumentInWindow) return;
  const QString sheet = ShownSheet(s);
  if (const SheetPicture* shown = s.picture ? s.picture->sheet(sheet) : nullptr;
      shown && shown->kind == SheetKind::Other)
    m.disbanding = sheet;
}

// The keys of the title-block window and the spreadsheet window that do something the judge
// needs to know of.
void TellKey(const Scene& s, const Line& l, Memory& m, Deed& d) {
  const QString window = l.arg(0);
  const QString keys = l.arg(1).toLower();
  if (window == u"title") {
    if (keys == u"ctrl+n") {
      AsksNewDocument(s, m, d, false);
    } else if (keys == u"ctrl+i") {
      Input(s, m, d);
    } else if (keys == u"ctrl+d") {
      d.mayWriteDatabase = true;
      TitleBookChanges(s, m);
    } else if (keys == u"ctrl+p") {
      Pdf(s, m, d);
    } else if (keys == u"f2" || keys == u"f3" || keys == u"f6" || keys == u"f7" || keys == u"f8") {
      TitleBookChanges(s, m);
      if (keys == u"f3") Disbands(s, m, d);
    } else if (keys == u"f11") {
      m.pickerOpening = true;
    }
  } else if (window == u"popup") {
    if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      // Return on a menu takes its highlighted item, as a click on it does.
      if (const QStringList item = MenuItemReturnTakes(); !item.isEmpty() && keys == u"return")
        TellMenu(s, Line{u"menu"_s, item}, m, d);
      return;
    }
    // A floating list answered or closed: the field holds the list's entry, or what was typed
    // before it, whichever it is.
    TypedInto(s, m, d, HeadingOf(m.lastField), std::nullopt);
  } else if (window == u"picker") {
    // «Сверить» and «Сбросить» mark the sheet's entries by their fonts: the picker's workbook changes.
    if (keys == u"f2" || keys == u"f3") Changes(s, m);
  } else if (window == u"sheet") {
    if (keys == u"ctrl+page_up" || keys == u"ctrl+page_down") {
      const int by = keys == u"ctrl+page_up" ? -1 : 1;
      const auto beside = [by](const QStringList& tabs, const QString& sheet) {
        const qsizetype at = tabs.indexOf(sheet) + by;
        return at >= 0 && at < tabs.size() ? tabs.at(at) : QString();
      };
      QStringList shown = {beside(s.tabs, s.activeSheet)};
      // Taken before the program rested after a designation was typed into the window, the key may
      // find that designation's sheet renamed and moved to its sorted place: either order may hold.
      const SheetPicture* typing = s.book() ? s.book()->sheet(d.typingDesignationOf) : nullptr;
      if (l.hurried && typing && !d.designationTyped.isEmpty()) {
        const QString to = NameAsTyped(s.tabs, typing->name, d.designationTyped);
        const QString active = s.activeSheet == typing->name ? to : s.activeSheet;
        shown << beside(RenamedTabs(s.tabs, typing->name, to), active);
      }
      for (const QString& sheet : shown)
        if (ShowsSheet(s, m, d, s.activeBook, sheet)) break;
    }
    if (keys == u"ctrl+s") {
      if (const QString path = PathOf(s, s.activeBook); !path.isEmpty()) d.mayWriteBooks << path;
    } else if (keys == u"ctrl+z") {
      Changes(s, m);
      // The workbook's last edit goes back, on whichever sheet it was: its cells are the user's
      // again, and the rows may move back (judged by their order).
      for (qsizetype i = m.edits.size() - 1; i >= 0; --i)
        if (m.edits[i].book == s.activeBookId) {
          const Memory::Edit edit = m.edits.takeAt(i);
          for (const CellAt& c : edit.cells) d.cellsTyped[edit.sheet].remove(c);
          if (edit.column > 0 && m.kept.contains(edit.sheet)) ColumnBack(m.kept[edit.sheet], edit);
          if (m.kept.contains(edit.sheet)) {
            for (KeptRow& kr : m.kept[edit.sheet].rows)
              for (const CellAt& c : edit.cells)
                if (kr.row == c.row) {
                  if (edit.newRow)
                    kr.cells.clear();
                  else
                    kr.cells.remove(c.column);
                }
            for (const QString& text : edit.loose) m.kept[edit.sheet].loose.removeOne(text);
          }
          break;
        }
      for (auto it = m.kept.begin(); it != m.kept.end(); ++it)
        if (it->book == s.activeBookId) {
          it->rows.removeIf([](const KeptRow& kr) { return kr.cells.isEmpty(); });
          if (it->placing == Placing::Exact) it->placing = Placing::Ordered;
        }
    } else if (keys == u"ctrl+y" || keys == u"ctrl+v" || keys == u"delete") {
      // An edit the walk does not follow cell by cell: the sheet's rows are taken anew once it rests.
      Changes(s, m);
      if (!s.activeSheetId.isEmpty()) KeptOf(s, m).placing = Placing::Anywhere;
      if (keys == u"ctrl+v" || keys == u"delete") KeptOf(s, m).rows.clear();
    }
  }
}

void TellMenu(const Scene& s, const Line& l, Memory& m, Deed& d) {
  const QString window = l.arg(0), bar = l.arg(1), item = l.arg(2);
  if (window == u"title") {
    if (bar == u"PDF") Pdf(s, m, d);
    if (item == u"Новый" || item.startsWith(u"Новая спецификация"))
      AsksNewDocument(s, m, d, item != u"Новый");
    // A new specification keeps a copy of its record in the database for the pickers.
    if (item.startsWith(u"Новая спецификация")) d.mayWriteDatabase = true;
    if (item == u"Ввод") Input(s, m, d);
    if (item == u"Удалить") d.mayWriteDatabase = true;
    if (bar == u"Документ" && item != u"База данных") TitleBookChanges(s, m);
    if (item == u"Расформировать") Disbands(s, m, d);
    if (item == u"База данных") m.pickerOpening = true;
  } else if (window == u"picker" && bar == u"База данных") {
    // «Сверить» and «Сбросить» mark the sheet's entries by their fonts.
    Changes(s, m);
  } else if (window == u"sheet" && bar == u"Окно") {
    const QString name = item.section(u' ', 1);
    if (const BookPicture* b = s.picture->book(name)) ShowsSheet(s, m, d, name, b->active);
  } else if (window == u"sheet" && item == u"Закрыть книгу") {
    // Another workbook comes on screen, on its active sheet.
    for (const BookPicture& b : s.picture->books)
      if (b.name != s.activeBook) ShowsSheet(s, m, d, b.name, b.active);
  } else if (window == u"sheet" && bar == u"Острим") {
    if (item == u"Основная надпись") ShowsSheet(s, m, d, s.activeBook, s.activeSheet);
    if (item == u"PDF") Pdf(s, m, d);
    if (item == u"Сформировать" || item == u"Расформировать") Changes(s, m);
    if (item == u"Расформировать" && s.activeKind == SheetKind::Other) m.disbanding = s.activeSheetId;
  }
}

void TellBox(const Scene& s, const Line& l, Memory& m, Deed& d) {
  const QString button = l.arg(0);
  const QString text = s.picture ? s.picture->box.text : QString();
  // A setting changed in the options dialog: forming and the PDFs follow it.
  if (s.modal && s.modal->windowTitle().contains(u"Параметры"_s) && button != u"OK" && button != u"Отмена" &&
      button != u"Закрыть")
    return;
  if (button != u"Да" && button != u"OK" && button != u"Yes" && button != u"Перезаписать") return;
  // A close answered "Да" (or a save over a file another program replaced): that workbook is
  // written, with its rows as they stand. A new document's sheet whose blank the designation typed
  // in this command laid anew, before the box came up (no rest ended the command since), stands
  // as it is shown behind the box: the blank of the designation's kind, the rows this rest judged
  // anywhere on it where the blank put them.
  if (const QString book = BookOfSaveQuestion(text); !book.isEmpty()) {
    if (const QString path = PathOf(s, book); !path.isEmpty()) {
      d.mayWriteBooks << path;
      if (const BookPicture* b = s.picture->book(book)) {
        QMap<QString, KeptSheet>& saving = m.saving[path];
        saving.clear();
        for (const SheetPicture& sheet : b->sheets) {
          if (!m.kept.contains(sheet.id)) continue;
          const KeptSheet& kept = m.kept[sheet.id];
          if (sheet.id == d.typingDesignationOf && kept.placing == Placing::Anywhere &&
              sheet.kind == SheetKind::Entry) {
            KeptSheet laid = RowsOf(sheet, b->id);
            for (KeptRow& row : laid.rows)
              for (const KeptRow& old : kept.rows)
                if (!old.ticked.isEmpty() && old.cells == row.cells) row.ticked = old.ticked;
            laid.loose = kept.loose;
            saving[sheet.name] = laid;
          } else {
            saving[sheet.name] = kept;
          }
        }
      }
    }
  }
  if (button == u"Перезаписать" && s.picture)
    for (const BookPicture& b : s.picture->books) d.mayWriteBooks << b.path;
  // The rows of a sheet deleted at the user's word.
  if (AsksToDeleteRows(text)) {
    const QString sheet = SheetOfRowsQuestion(text);
    for (auto it = m.kept.begin(); it != m.kept.end(); ++it) {
      const SheetPicture* now = s.picture ? s.picture->sheet(it.key()) : nullptr;
      if (it->name.compare(sheet, Qt::CaseInsensitive) == 0 ||
          (now && now->name.compare(sheet, Qt::CaseInsensitive) == 0) || it.key() == d.typingDesignationOf) {
        it->rows.clear();
        it->placing = Placing::Anywhere;
      }
    }
  }
  // The document deleted (Документ > Удалить): its rows go with it.
  if (text.contains(u"удалить документ"_s, Qt::CaseInsensitive) && s.picture) {
    m.kept.remove(ShownSheet(s));
    d.mayWriteDatabase = true;
  }
}

// ---- the table ----

const std::vector<StepKind>& Table() {
  static const std::vector<StepKind> table = {
      {"start", "the program started, on a workbook of the desk or on none",
       [](const Scene& s, const Line&) { return !s.running; }, nullptr,
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         if (l.args.isEmpty()) ++d.newDocumentRequests;
       }},
      {"click-tab", "a click on a sheet's tab",
       [](const Scene& s, const Line& l) { return SheetShown(s) && s.tabs.contains(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) -> std::vector<Phase> {
         return {Activate(h, u"sheet"_s), [&h, name = l.arg(0)] {
                   QWidget* window = SheetWindow();
                   auto* tabs = window ? window->findChild<QTabBar*>(u"sheetTabs"_s) : nullptr;
                   if (!tabs) return false;
                   for (int i = 0; i < tabs->count(); ++i)
                     if (tabs->tabText(i) == name) {
                       const QRect r = tabs->tabRect(i);
                       if (!tabs->rect().contains(r.center())) return false;
                       return ClickAt(h, tabs, r.center());
                     }
                   return false;
                 }};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         if (l.arg(0) != s.activeSheet) ShowsSheet(s, m, d, s.activeBook, l.arg(0));
       }},
      {"key",
       "a key combination pressed in a window (sheet, title, picker, box, popup), in the ru group or `us`",
       [](const Scene& s, const Line& l) {
         const QString w = l.arg(0);
         if (w == u"box") return s.running && s.modal;
         if (w == u"popup") return s.running && s.popup && !s.modal;
         if (w == u"sheet") return SheetShown(s);
         if (w == u"title") return TitleShown(s);
         if (w == u"picker") return NoInterruption(s) && s.pickerWindow;
         return false;
       },
       [](Hands& h, const Scene&, const Line& l) -> std::vector<Phase> {
         const bool us = l.arg(2) == u"us";
         if (l.arg(0) == u"box" || l.arg(0) == u"popup") return {Press(h, l.arg(1), us)};
         // The user presses the keys as soon as the window is active, not once it has settled.
         return {Then(Activate(h, l.arg(0)), Press(h, l.arg(1), us))};
       },
       TellKey},
      {"type-row",
       "a row's designation and name typed into the active data-entry sheet, each cell in one run of keys",
       [](const Scene& s, const Line&) { return EntryShown(s); },
       [](Hands& h, const Scene& s, const Line& l) {
         const QString row = l.arg(0);
         std::vector<Phase> phases;
         // A sheet without the columns it types into (laid anew since the step was drawn) takes none.
         if ((!l.arg(1).isEmpty() && s.designationColumn == 0) || (!l.arg(2).isEmpty() && s.nameColumn == 0))
           return phases;
         if (!l.arg(1).isEmpty())
           phases = phases + GoTo(h, ColumnName(s.designationColumn) + row) +
                    std::vector<Phase>{Type(h, l.arg(1) + u'\n')};
         if (!l.arg(2).isEmpty())
           phases = phases + GoTo(h, ColumnName(s.nameColumn) + row) +
                    std::vector<Phase>{Type(h, l.arg(2) + u'\n')};
         return phases;
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) { RowTyped(s, l, m); }},
      {"row-then-new",
       "a row typed into the active data-entry sheet in one run of keys (its designation, Tab to its name, "
       "Enter), then the title-block window activated, Ctrl+N and a new designation, all sent before the "
       "program takes the first",
       [](const Scene& s, const Line&) {
         // (Ctrl+N shows the window's fields, also from its compact panel.)
         return DocumentShown(s) && s.nameColumn > s.designationColumn && s.designationColumn > 0 &&
                s.titleWindow;
       },
       [](Hands& h, const Scene& s, const Line& l) {
         // The title-block window's focus stays where it was: right after Ctrl+N the designation
         // field must have it. On a formed sheet (its columns merged) the row's name alone; a sheet
         // without those columns (laid anew since the step was drawn) takes none.
         if (s.designationColumn == 0 || s.nameColumn == 0) return std::vector<Phase>();
         if (s.activeKind != SheetKind::Entry)
           return GoTo(h, ColumnName(s.nameColumn) + l.arg(0)) +
                  std::vector<Phase>{Then(Then(Type(h, l.arg(2) + u'\n'), Activate(h, u"title"_s)),
                                          Then(Press(h, u"ctrl+n"_s), Type(h, l.arg(3))))};
         const QString cells =
             l.arg(1) + QString(s.nameColumn - s.designationColumn, u'\t') + l.arg(2) + u'\n';
         return GoTo(h, ColumnName(s.designationColumn) + l.arg(0)) +
                std::vector<Phase>{Then(Then(Type(h, cells), Activate(h, u"title"_s)),
                                        Then(Press(h, u"ctrl+n"_s), Type(h, l.arg(3))))};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         RowTyped(s, l, m);
         AsksNewDocument(s, m, d, false);
         // The designation goes to the new document's field, whose sheet is not there yet.
         TypedInto(s, m, d, u"Обозначение"_s, l.arg(3));
         m.lastField = u"txtOboz"_s;
         d.designationTyped = l.arg(3);
       }},
      {"paste",
       "a block of tab-separated rows put on the clipboard by another program, pasted at a row of a document "
       "sheet, formed or not (at column A, or at the column given)",
       [](const Scene& s, const Line&) { return DocumentShown(s); },
       [](Hands& h, const Scene&, const Line& l) {
         const QString column = l.arg(2).isEmpty() ? u"A"_s : l.arg(2);
         return std::vector<Phase>{[&h, text = l.arg(1)] { return h.x->Copy(text); }} +
                GoTo(h, column + l.arg(0)) + std::vector<Phase>{Press(h, u"ctrl+v"_s)};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         CellsTyped(s, m, d, l.arg(0).toInt(), l.arg(2).isEmpty() ? 1 : ColumnNumber(l.arg(2)),
                    l.arg(1).split(u'\n', Qt::SkipEmptyParts));
       }},
      {"type-cell", "a cell of a document sheet, formed or not, reached through the address box and typed",
       [](const Scene& s, const Line&) { return DocumentShown(s); },
       [](Hands& h, const Scene&, const Line& l) {
         return GoTo(h, l.arg(1) + l.arg(0)) + std::vector<Phase>{Type(h, l.arg(2) + u'\n')};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         CellsTyped(s, m, d, l.arg(0).toInt(), ColumnNumber(l.arg(1)), {l.arg(2)});
       }},
      {"list-cell",
       "a document's name or project typed over in its row of «список» (reached through the address box)",
       [](const Scene& s, const Line& l) {
         const BookPicture* book = s.book();
         return SheetShown(s) && s.activeKind == SheetKind::List && book && book->listRowOf(l.arg(0));
       },
       [](Hands& h, const Scene&, const Line& l) {
         const QString address = ListCellAddress(l.arg(0), l.arg(1));
         if (address.isEmpty()) return std::vector<Phase>{[] { return false; }};
         return GoTo(h, address) + std::vector<Phase>{Type(h, l.arg(2) + u'\n')};
       },
       [](const Scene& s, const Line&, Memory& m, Deed&) {
         Changes(s, m);
         m.edits << Memory::Edit{s.activeBookId, s.activeSheetId, {}};
       }},
      {"address",
       "a click into the spreadsheet window's address box, a cell's address typed with Enter (the box's text "
       "not selected first), then a text typed into that cell",
       [](const Scene& s, const Line&) { return DocumentShown(s); },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, u"sheet"_s),
                                   ClickWidget(h,
                                               [] {
                                                 QWidget* window = SheetWindow();
                                                 return window ? window->findChild<QWidget*>(u"addressBox"_s)
                                                               : nullptr;
                                               }),
                                   Type(h, l.arg(1) + l.arg(0) + u'\n'), Type(h, l.arg(2) + u'\n')};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         CellsTyped(s, m, d, l.arg(0).toInt(), ColumnNumber(l.arg(1)), {l.arg(2)});
       }},
      {"click-cell",
       "a click on a cell of the sheet shown, and a text typed into it with Enter at once (taken in a hurry, "
       "while a command runs)",
       [](const Scene& s, const Line& l) {
         return DocumentShown(s) && CellShown(l.arg(0).toInt(), ColumnNumber(l.arg(1)));
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{
             Then(Activate(h, u"sheet"_s),
                  Then([&h, row = l.arg(0).toInt(),
                        column = ColumnNumber(l.arg(1))] { return ClickCell(h, row, column); },
                       Type(h, l.arg(2) + u'\n')))};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         CellsTyped(s, m, d, l.arg(0).toInt(), ColumnNumber(l.arg(1)), {l.arg(2)});
       }},
      {"delete-rows", "a row of a document sheet, formed or not, selected (Shift+Space) and deleted (Ctrl+-)",
       [](const Scene& s, const Line&) { return DocumentShown(s); },
       [](Hands& h, const Scene&, const Line& l) {
         return Selected(h, u"A"_s + l.arg(0), u"shift+space"_s, u"ctrl+minus"_s);
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) { RowsMoved(s, m, l.arg(0).toInt(), -1); }},
      {"insert-rows",
       "a row of a document sheet, formed or not, selected (Shift+Space) and a row inserted before it "
       "(Ctrl++ "
       "on the main keys)",
       [](const Scene& s, const Line&) { return DocumentShown(s); },
       [](Hands& h, const Scene&, const Line& l) {
         return Selected(h, u"A"_s + l.arg(0), u"shift+space"_s, u"ctrl+shift+equal"_s);
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) { RowsMoved(s, m, l.arg(0).toInt(), 1); }},
      {"delete-column", "a column of a data-entry sheet selected (Ctrl+Space) and deleted (Ctrl+-)",
       [](const Scene& s, const Line&) { return SheetShown(s) && s.activeKind == SheetKind::Entry; },
       [](Hands& h, const Scene&, const Line& l) {
         return GoTo(h, l.arg(0) + u'1') +
                std::vector<Phase>{Press(h, u"ctrl+space"_s), Press(h, u"ctrl+minus"_s)};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed&) {
         Changes(s, m);
         const int column = ColumnNumber(l.arg(0));
         KeptSheet& kept = KeptOf(s, m);
         // One edit: Ctrl+Z brings the column back.
         Memory::Edit deleted{s.activeBookId, s.activeSheetId, {}};
         deleted.column = column;
         deleted.heading = kept.headings.value(column);
         for (const KeptRow& kr : kept.rows)
           if (kr.cells.contains(column)) deleted.columnCells[kr.row] = kr.cells.value(column);
         m.edits << deleted;
         QMap<int, QString> headings;
         for (auto it = kept.headings.begin(); it != kept.headings.end(); ++it)
           if (it.key() != column) headings[it.key() > column ? it.key() - 1 : it.key()] = it.value();
         kept.headings = headings;
         for (KeptRow& kr : kept.rows) {
           QMap<int, QString> cells;
           for (auto it = kr.cells.begin(); it != kr.cells.end(); ++it)
             if (it.key() != column) cells[it.key() > column ? it.key() - 1 : it.key()] = it.value();
           kr.cells = cells;
         }
         kept.rows.removeIf([](const KeptRow& kr) { return kr.cells.isEmpty(); });
       }},
      {"field",
       "a field of the title-block window: a click into it, its text selected and the text typed in one run "
       "of keys",
       [](const Scene& s, const Line& l) { return TitleShown(s) && TitleFieldSeen(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) {
         // The click, then the selection and the text in one go, as a user types.
         const std::vector<Phase> phases = SelectField(h, l.arg(0));
         return std::vector<Phase>{Then(phases[0], phases[1]),
                                   Then(Then(phases[2], phases[3]), Type(h, l.arg(1)))};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         if (l.arg(0) == u"txtOboz") return TypesDesignation(s, m, d, l.arg(1));
         TypedInto(s, m, d, HeadingOf(l.arg(0)), l.arg(1));
         m.lastField = l.arg(0);
       }},
      {"field-keys", "the same, each key taken by the program before the next is pressed", nullptr, nullptr,
       nullptr},
      {"type",
       "a text typed into the window where its focus is, no click before (a designation right after Ctrl+N, "
       "or into the designation field empty)",
       [](const Scene& s, const Line& l) { return TitleShown(s) && l.arg(0) == u"title"; },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Then(Activate(h, l.arg(0)), Type(h, l.arg(1)))};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         // Right after Ctrl+N the designation field has the focus, empty: the keys are the
         // designation, as they are whenever they go into that field empty. A new specification's
         // field holds the designation selected for it, and the keys go in where its cursor is. Else
         // they go where the focus is: either way into a text the walk does not know (a designation
         // so changed still names its sheet anew).
         const QString field = TitleFocusField();
         const bool intoEmptyDesignation =
             field == u"txtOboz" && s.picture && s.picture->title.fields.value(HeadingOf(field)).isEmpty();
         const bool blankJustAsked = m.lastNewDocumentStep == s.step - 1 && !m.lastNewDocumentStamped;
         if (!blankJustAsked && !intoEmptyDesignation) {
           TypedInto(s, m, d, HeadingOf(field), std::nullopt);
           // Keys into a designation: it changes (the keys most likely go in at its end), and with it
           // the sheet's name and a new document's blank.
           if (field == u"txtOboz")
             DesignationChanges(
                 s, m, d,
                 (s.picture ? s.picture->title.fields.value(HeadingOf(field)) : QString()) + l.arg(1));
           return;
         }
         TypesDesignation(s, m, d, l.arg(1));
       }},
      {"tab-date", "a click into a signature's field, Tab to its date, the date typed",
       [](const Scene& s, const Line& l) { return TitleShown(s) && TitleFieldSeen(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, u"title"_s),
                                   ClickWidget(h, [c = l.arg(0)] { return TitleControl(c); }),
                                   Press(h, u"Tab"_s), Type(h, l.arg(1))};
       },
       nullptr},
      {"pick-name",
       "a name's first letters typed into a signature's field, a row of its floating list clicked",
       [](const Scene& s, const Line& l) { return TitleShown(s) && TitleFieldSeen(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) {
         return SelectField(h, l.arg(0)) +
                std::vector<Phase>{Type(h, l.arg(1)), [&h, row = l.arg(2).toInt()] {
                                     QComboBox* list = FloatList();
                                     if (!list || row >= list->count()) return false;
                                     QAbstractItemView* view = list->view();
                                     const QRect r = view->visualRect(list->model()->index(row, 0));
                                     if (r.isEmpty()) return false;
                                     return ClickAt(h, view->viewport(), r.center());
                                   }};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         // The name chosen is the list's, whichever it is.
         TypedInto(s, m, d, HeadingOf(l.arg(0)), std::nullopt);
         m.lastField = l.arg(0);
       }},
      {"click", "a click on a button of the title-block window or of the picker, by its control's name",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && (l.arg(0) == u"picker" ? s.pickerWindow : s.titleWindow) &&
                ControlOf(l.arg(0), l.arg(1)) && ControlOf(l.arg(0), l.arg(1))->isEnabled();
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, l.arg(0)),
                                   ClickWidget(h, [w = l.arg(0), c = l.arg(1)] { return ControlOf(w, c); })};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         const QString c = l.arg(1);
         if (c == u"cmdInput" || c == u"cmdInputAndPDF") Input(s, m, d);
         if (c == u"cmdInputAndPDF") Pdf(s, m, d, true);
         // The picker's close enters its sheet's documents and shows the title-block window again,
         // which reads the sheet on screen.
         if (l.arg(0) == u"picker" && c == u"cmdClose") {
           d.mayWriteDatabase = true;
           ShowsSheet(s, m, d, s.activeBook, s.activeSheet);
         }
         // The kind boxes of a new document lay its blank anew over the rows of its sheet; the title
         // page's box changes the document's sheets. Either box runs the designation's own handler,
         // which may ask about the rows below the sheet's heading, as typing the designation does.
         // A document already entered has them switched off: a click there changes nothing.
         if ((c == u"chkOD" || c == u"chkSpB") && (m.waiting.contains(ShownSheet(s)) || d.newDocumentInWindow)) {
           TitleBookChanges(s, m);
           d.typingDesignationOf = ShownSheet(s);
           if (s.picture) d.designationTyped = s.picture->title.fields.value(u"Обозначение"_s);
           if (m.kept.contains(ShownSheet(s))) m.kept[ShownSheet(s)].placing = Placing::Anywhere;
         }
       }},
      {"menu",
       "a menu of a window's bar opened by a click and its item clicked (a bar command: the click alone)",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && BarAction(WindowNamed(l.arg(0)), l.arg(1));
       },
       [](Hands& h, const Scene&, const Line& l) {
         std::vector<Phase> phases{Activate(h, l.arg(0)), [&h, window = l.arg(0), bar = l.arg(1)] {
                                     QWidget* w = WindowNamed(window);
                                     QAction* a = BarAction(w, bar);
                                     if (!a) return false;
                                     QMenuBar* menuBar = w->findChild<QMenuBar*>();
                                     return ClickAt(h, menuBar, menuBar->actionGeometry(a).center());
                                   }};
         if (!l.arg(2).isEmpty())
           phases.push_back([&h, item = l.arg(2)] {
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             if (!menu) return false;
             for (QAction* a : menu->actions())
               if (a->isVisible() && !a->isSeparator() && Plain(a->text()).section(u'\t', 0, 0) == item) {
                 return ClickAt(h, menu, menu->actionGeometry(a).center());
               }
             return false;
           });
         return phases;
       },
       TellMenu},
      {"box", "a button of the box or dialog that is open, by its text",
       [](const Scene& s, const Line& l) { return s.running && s.modal && BoxButton(l.arg(0)); },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{ClickWidget(h, [t = l.arg(0)] { return BoxButton(t); })};
       },
       TellBox},
      {"file-dialog", "a file's name typed into the file dialog that is open, with Enter",
       [](const Scene& s, const Line&) { return s.running && s.fileDialog; },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Type(h, h.desk->PathFor(l.arg(0)) + u'\n')};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         // A save dialog writes the file chosen.
         auto* dialog = qobject_cast<QFileDialog*>(s.modal.data());
         if (dialog && dialog->acceptMode() == QFileDialog::AcceptSave && s.pathFor)
           d.mayWriteBooks << s.pathFor(l.arg(0));
         // A workbook open already comes on screen on its active sheet, as through «Окно».
         if (dialog && dialog->acceptMode() == QFileDialog::AcceptOpen && s.picture)
           if (const BookPicture* b = s.picture->book(l.arg(0)); b && b->name != s.activeBook)
             ShowsSheet(s, m, d, b->name, b->active);
       }},
      {"picker-section", "a click on a section of the picker's tree",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && s.pickerWindow && PickerNode(l.arg(0));
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, u"picker"_s), [&h, text = l.arg(0)] {
                                     QTreeWidgetItem* item = PickerNode(text);
                                     if (!item) return false;
                                     QTreeWidget& tree = PickerForm().form()->tree();
                                     return ClickAt(h, tree.viewport(), tree.visualItemRect(item).center());
                                   }};
       },
       nullptr},
      {"picker-tick", "a click on the check box of an entry of the picker's list",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && s.pickerWindow && l.arg(0).toInt() < s.pickerEntries;
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{Activate(h, u"picker"_s), [&h, n = l.arg(0).toInt()] {
                                     if (!PickerWindow()) return false;
                                     QListView& list = PickerForm().form()->list();
                                     if (!list.model() || n >= list.model()->rowCount()) return false;
                                     const QRect r = list.visualRect(list.model()->index(n, 0));
                                     if (r.isEmpty()) return false;
                                     return ClickAt(h, list.viewport(),
                                                    QPoint(r.left() + r.height() / 2 + 2, r.center().y()));
                                   }};
       },
       [](const Scene& s, const Line&, Memory& m, Deed&) { TitleBookChanges(s, m); }},
      {"hold-database",
       "another program holds the database's write lock for 40 s: `immediate` (BEGIN IMMEDIATE) or "
       "`exclusive` (BEGIN EXCLUSIVE, readers kept out too)",
       [](const Scene& s, const Line&) { return NoInterruption(s); },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{[&h, mode = l.arg(0)] { return h.desk->HoldDatabase(mode, 40); }};
       },
       [](const Scene&, const Line&, Memory& m, Deed& d) {
         m.databaseHeldUntil = QDateTime::currentMSecsSinceEpoch() + 41000;
         d.databaseHeld = true;
       }},
      {"replace-file",
       "another program puts a new file in place of a workbook of the desk (its bytes as they are)",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && s.pathFor && QFileInfo::exists(s.pathFor(l.arg(0)));
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{[&h, book = l.arg(0)] { return h.desk->ReplaceFile(book); }};
       },
       [](const Scene& s, const Line& l, Memory& m, Deed& d) {
         if (!s.pathFor) return;
         const QString path = s.pathFor(l.arg(0));
         d.mayWriteBooks << path;
         // Replaced under an open workbook, the file is not the one the run left: it is judged so
         // once the workbook is closed, unless the run writes it again before.
         if (s.picture && std::any_of(s.picture->books.begin(), s.picture->books.end(),
                                      [&](const BookPicture& b) { return b.path == path; }))
           m.replacedWhileOpen[path] = s.step;
         else if (s.picture)
           DropWaitingInReplaced(*s.picture, m, path);
       }},
      {"hold-workbook",
       "another user's run on another computer holds a workbook of the desk that is not open (its lock file "
       "beside it): the program opens it read-only",
       [](const Scene& s, const Line& l) {
         return NoInterruption(s) && s.picture && !s.picture->book(l.arg(0)) && s.pathFor &&
                QFileInfo::exists(s.pathFor(l.arg(0)));
       },
       [](Hands& h, const Scene&, const Line& l) {
         return std::vector<Phase>{[&h, book = l.arg(0)] { return h.desk->HoldWorkbook(book); }};
       },
       nullptr},
      {"close-program", "the spreadsheet window closed through the window manager (Alt+F4)",
       [](const Scene& s, const Line&) { return SheetShown(s); },
       [](Hands& h, const Scene&, const Line&) {
         return std::vector<Phase>{Activate(h, u"sheet"_s), Press(h, u"alt+F4"_s)};
       },
       // The picker closed with the program enters its sheet's documents into the database, as
       // its «Закрыть» does.
       [](const Scene& s, const Line&, Memory&, Deed& d) {
         if (s.pickerWindow) d.mayWriteDatabase = true;
       }},
  };
  return table;
}

}  // namespace

void CutShort(const Line& line, Memory& m, Deed& d) {
  static const QStringList window = {u"field"_s, u"field-keys"_s, u"type"_s, u"pick-name"_s,
                                     u"row-then-new"_s};
  static const QStringList sheet = {u"type-row"_s,   u"type-cell"_s,    u"paste"_s,    u"address"_s,
                                    u"click-cell"_s, u"row-then-new"_s, u"list-cell"_s};
  if (window.contains(line.name)) {
    const QString field =
        line.name == u"type" || line.name == u"row-then-new" ? u"Обозначение"_s : HeadingOf(line.arg(0));
    for (auto it = m.typed.begin(); it != m.typed.end(); ++it)
      if (it->contains(field)) {
        it->remove(field);
        m.unknown[it.key()] << field;
      }
    if (m.typedAfterRequest.remove(field)) m.unknownAfterRequest << field;
  }
  if (sheet.contains(line.name) && !m.edits.isEmpty()) {
    const Memory::Edit edit = m.edits.takeLast();
    for (const CellAt& c : edit.cells) d.cellsTyped[edit.sheet].remove(c);
    if (m.kept.contains(edit.sheet)) {
      KeptSheet& kept = m.kept[edit.sheet];
      for (KeptRow& kr : kept.rows)
        for (const CellAt& c : edit.cells)
          if (kr.row == c.row) kr.cells.remove(c.column);
      kept.rows.removeIf([](const KeptRow& kr) { return kr.cells.isEmpty(); });
      for (const QString& text : edit.loose) kept.loose.removeOne(text);
    }
  }
}

const std::vector<StepKind>& StepKinds() {
  static const std::vector<StepKind> kinds = [] {
    std::vector<StepKind> all = Table();
    // Key by key: the field's phases with one phase a character.
    for (StepKind& k : all)
      if (QByteArrayView(k.name) == "field-keys") {
        const StepKind& field = *std::find_if(
            all.begin(), all.end(), [](const StepKind& f) { return QByteArrayView(f.name) == "field"; });
        k.can = field.can;
        k.tells = field.tells;
        k.act = [](Hands& h, const Scene&, const Line& l) {
          std::vector<Phase> phases = SelectField(h, l.arg(0));
          for (const QChar c : l.arg(1)) phases.push_back(Type(h, QString(c)));
          return phases;
        };
      }
    return all;
  }();
  return kinds;
}

const StepKind* FindStep(const QString& name) {
  for (const StepKind& k : StepKinds())
    if (name == QLatin1StringView(k.name)) return &k;
  return nullptr;
}

}  // namespace wander
