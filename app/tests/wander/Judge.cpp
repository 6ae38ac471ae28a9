#include "app/tests/wander/Judge.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace wander {

using namespace Qt::StringLiterals;

namespace {

const QString kUnnamed = u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s;
const QString kDesignation = u"Обозначение"_s;
const QString kName = u"Наименование"_s;
// The window's load texts, before an activation fills it.
const QString kLoadText = u"ОЖИДАЕМ"_s;

bool IsDocumentSheet(const SheetPicture& s) {
  return s.kind == SheetKind::Entry || s.kind == SheetKind::Other;
}

// A text as the judge compares it: the line breaks and runs of blanks of a field or a cell are one
// blank.
QString Plain(const QString& text) { return text.simplified(); }

QString Quoted(const QStringList& items) {
  QStringList quoted;
  for (const QString& item : items) quoted << u'«' + item + u'»';
  return quoted.join(u", "_s);
}

// A kept row as a message names it: its texts, left to right.
QString RowText(const KeptRow& row) { return QStringList(row.cells.values()).join(u" | "_s); }

enum class When { Always, AtRest };  // AtRest: only once the command has ended, no box open

using Rule = std::function<std::optional<QString>(const Picture&, const Picture&, const Deed&)>;

struct Row {
  Invariant invariant;
  When when;
  Rule rule;
};

// A database held by another program makes a command wait for it (30 s) before it says so.
constexpr qint64 kDatabaseWaitMs = 40000;

std::optional<QString> StepTime(const Picture&, const Picture&, const Deed& deed) {
  const qint64 limit = deed.limitMs + (deed.databaseHeld ? kDatabaseWaitMs : 0);
  if (deed.elapsedMs <= limit) return std::nullopt;
  return u"step %1 took %2 s, more than %3 s"_s.arg(deed.step).arg(deed.elapsedMs / 1000).arg(limit / 1000);
}

// What changed between two pictures in the workbooks open (their names, files and whether they are
// saved) and in the files on disk; none when nothing did.
std::optional<QString> ChangedSince(const Picture& before, const Picture& after) {
  QSet<QString> paths;
  for (auto it = before.files.begin(); it != before.files.end(); ++it) paths << it.key();
  for (auto it = after.files.begin(); it != after.files.end(); ++it) paths << it.key();
  QStringList written;
  for (const QString& path : paths)
    if (before.files.value(path) != after.files.value(path)) written << path.section(u'/', -1);
  if (!written.isEmpty()) return u"written: %1"_s.arg(Quoted(written));
  const auto books = [](const Picture& p) {
    QStringList list;
    for (const BookPicture& b : p.books)
      list << u"%1 %2%3"_s.arg(b.name, b.path.isEmpty() ? u"(no file)"_s : b.path,
                               b.saved ? QString() : u" *"_s);
    return list;
  };
  if (books(before) != books(after))
    return u"the workbooks open were %1 and are %2"_s.arg(Quoted(books(before)), Quoted(books(after)));
  return std::nullopt;
}

std::optional<QString> UnknownBox(const Picture& before, const Picture& after, const Deed& deed) {
  for (const QString& text : deed.asked) {
    const KnownBox* box = KnownBoxOf(text);
    if (!box) return u"a box the walk does not know: «%1»"_s.arg(Plain(text));
    if (box->inState && !box->inState(before, deed, text))
      return u"the box «%1» outside its state (%2)"_s.arg(Plain(text), QString::fromUtf8(box->state));
    if (box->refuses)
      if (const std::optional<QString> changed = ChangedSince(before, after))
        return u"the box «%1» refused, yet %2"_s.arg(Plain(text), *changed);
  }
  return std::nullopt;
}

// The states of the known boxes.
bool NeverSaved(const Picture& before, const Deed&, const QString&) {
  const BookPicture* book = before.book(before.activeBook);
  return !book || book->path.isEmpty();
}
bool NoWaitingDocumentShown(const Picture& before, const Deed& deed, const QString&) {
  return !deed.waitingSheets.contains(ShownSheetId(before));
}

// Disbanding (or forming anew, which disbands first) refused on a formed sheet for a value that
// merged cells hide: the sheet, the value and its cell.
const char* const kHiddenValueRefusal =
    "^Документ на листе \"([^\"]*)\" не расформирован: значение «(.*)» в ячейке ([A-Z]+)(\\d+) скрыто под "
    "объединёнными ячейками";

// The column of its letters ("F" 6, "AA" 27).
int ColumnOf(const QString& letters) {
  int column = 0;
  for (const QChar c : letters) column = column * 26 + (c.unicode() - u'A' + 1);
  return column;
}

// Disbanding (or forming anew) refused on a formed sheet for rows left of a sheet whose end the
// user deleted.
const char* const kCutRefusal =
    "^Документ на листе \"([^\"]*)\" не расформирован: строк(а \\d+ осталась|и \\d+–\\d+ остались) от "
    "оформления листа, у которого удалена строка под рамкой";

// The sheet the box names is a formed one the steps deleted rows of since its forming.
// The sheet a box names by the name it bears now: the name it had where the command began, or the
// designation the steps typed for its document, which the sheet takes as it is typed.
bool NamedSo(const SheetPicture& sheet, const Deed& deed, const QString& name) {
  return sheet.name == name ||
         (sheet.id == deed.typingDesignationOf && !deed.designationTyped.isEmpty() && name == deed.designationTyped);
}

bool CutSinceForming(const Picture& before, const Deed& deed, const QString& text) {
  const QRegularExpressionMatch m = QRegularExpression(QString::fromUtf8(kCutRefusal)).match(text);
  if (!m.hasMatch()) return false;
  for (const BookPicture& book : before.books)
    for (const SheetPicture& sheet : book.sheets)
      if (NamedSo(sheet, deed, m.captured(1)) && sheet.kind == SheetKind::Other && deed.kept.value(sheet.id).cut)
        return true;
  return false;
}

// The sheet the box names is a formed one that held, where the command began, the value it names
// in the cell it names, under merged cells; or the steps put it there since, under the merged cells
// of the sheet as they found it (formed by then, also when a step of the command formed it).
bool HidesTheValueNamed(const Picture& before, const Deed& deed, const QString& text) {
  const QRegularExpressionMatch m = QRegularExpression(QString::fromUtf8(kHiddenValueRefusal)).match(text);
  if (!m.hasMatch()) return false;
  const CellAt cell{m.captured(4).toInt(), ColumnOf(m.captured(3))};
  const QString value = Plain(m.captured(2));
  for (const BookPicture& book : before.books)
    for (const SheetPicture& sheet : book.sheets) {
      if (!NamedSo(sheet, deed, m.captured(1))) continue;
      if (sheet.kind == SheetKind::Other && sheet.hidden.contains(cell) &&
          Plain(sheet.at(cell.row, cell.column)) == value)
        return true;
      if (deed.cellsTypedUnderMerge.value(sheet.id).contains(cell) &&
          Plain(deed.cellsTyped.value(sheet.id).value(cell)) == value)
        return true;
    }
  return false;
}
// Disbanding (or forming anew) refused on a formed sheet where two cells of one row would give one
// column of the document two values: the sheet, the row and the two cells.
const char* const kOneColumnRefusal =
    "^Документ на листе \"([^\"]*)\" не расформирован: в строке (\\d+) одна графа получила бы два значения, "
    "из ячеек ([A-Z]+)(\\d+) и ([A-Z]+)(\\d+)\\.";

// The sheet the box names is a formed one whose two cells it names hold texts (there where the
// command began, or put there by its steps) under one heading of the document's columns.
bool TwoValuesForOneColumn(const Picture& before, const Deed& deed, const QString& text) {
  const QRegularExpressionMatch m = QRegularExpression(QString::fromUtf8(kOneColumnRefusal)).match(text);
  if (!m.hasMatch()) return false;
  const CellAt first{m.captured(4).toInt(), ColumnOf(m.captured(3))};
  const CellAt second{m.captured(6).toInt(), ColumnOf(m.captured(5))};
  for (const BookPicture& book : before.books)
    for (const SheetPicture& sheet : book.sheets) {
      if (!NamedSo(sheet, deed, m.captured(1))) continue;
      const auto holds = [&](CellAt cell) {
        const QMap<CellAt, QString> typed = deed.cellsTyped.value(sheet.id);
        return !Plain(typed.contains(cell) ? typed.value(cell) : sheet.at(cell.row, cell.column)).isEmpty();
      };
      const QString heading = sheet.headingOf(first.column);
      if (first.row == m.captured(2).toInt() && second.row == first.row && first.column != second.column &&
          !heading.isEmpty() && sheet.headingOf(second.column) == heading && holds(first) && holds(second))
        return true;
    }
  return false;
}

// A workbook saved under a file whose name another workbook open bears (another than the one on
// screen, which is the one saved): that file its own, or (`sameFile` false) its file elsewhere or
// none yet.
bool SavedAsAnotherOpen(const Picture& before, const Deed& deed, bool sameFile) {
  for (const QString& path : deed.mayWriteBooks)
    for (const BookPicture& b : before.books)
      if (b.name != before.activeBook && (b.path == path) == sameFile &&
          b.name.compare(path.section(u'/', -1), Qt::CaseInsensitive) == 0)
        return true;
  return false;
}
bool SavedUnderAnOpenName(const Picture& before, const Deed& deed, const QString&) {
  return SavedAsAnotherOpen(before, deed, false);
}
bool SavedOverAnOpenFile(const Picture& before, const Deed& deed, const QString&) {
  return SavedAsAnotherOpen(before, deed, true);
}

// An input whose save asked about its workbook's file, changed by another program, before it
// told what the database took and that file lacks: the question named that file (by its path).
const char* const kFileLacksTheInput =
    "^.* записано в базу данных; книга (не сохранена: её файл|сохранена в файл «[^»]*»: файл) «([^»]*)», "
    "названный в базе данных, изменён другой программой и введённого не содержит$";
bool SavedOverAChangedFile(const Picture&, const Deed& deed, const QString& text) {
  static const QRegularExpression question(u"^Файл \"([^\"]*)\" изменён другой программой после открытия"_s);
  const QString file = QRegularExpression(QString::fromUtf8(kFileLacksTheInput)).match(text).captured(2);
  if (!deed.inputTaken || file.isEmpty()) return false;
  for (const QString& asked : deed.asked) {
    if (asked == text) break;
    const QRegularExpressionMatch m = question.match(asked);
    if (m.hasMatch() && m.captured(1).section(u'/', -1) == file) return true;
  }
  return false;
}

// Forming or a PDF refused on a sheet that holds no document: the sheet it names, in the workbook
// on screen where the command began, is in neither a data-entry nor a formed layout (one the
// command's steps made or renamed is not known there yet).
const char* const kNotADocument = "^Лист \"([^\"]*)\" не является документом";
bool NamesNoDocument(const Picture& before, const Deed&, const QString& text) {
  const QString name = QRegularExpression(QString::fromUtf8(kNotADocument)).match(text).captured(1);
  const BookPicture* book = before.book(before.activeBook);
  if (name.isEmpty() || !book) return !name.isEmpty();
  for (const SheetPicture& sheet : book->sheets)
    if (sheet.name == name) return sheet.kind != SheetKind::Entry && !sheet.formed;
  return true;
}

bool UntickFindsNothing(const Picture&, const Deed& deed, const QString&) { return deed.untickFindsNothing; }

// The workbook on screen was opened read-only (another run holds it) where the command began.
bool ShownBookReadOnly(const Picture& before, const Deed&, const QString&) {
  for (const BookPicture& b : before.books)
    if (b.name == before.activeBook) return b.readOnly;
  return false;
}

// A new document refused on the designation selected: a document of the workbook on screen has
// the sheet of that name (its row in «список»).
const char* const kListedSheetRefusal =
    "^Документ «([^»]*)» уже есть в книге: новый документ на его листе не создаётся\\.$";

bool NamesListedSheet(const Picture& before, const Deed&, const QString& text) {
  const QRegularExpressionMatch m = QRegularExpression(QString::fromUtf8(kListedSheetRefusal)).match(text);
  const BookPicture* book = before.book(before.activeBook);
  return m.hasMatch() && book && book->count(m.captured(1)) > 0 && book->listRowOf(m.captured(1));
}

// The workbook of the picker's worksheet is open read-only, whichever workbook is on screen.
bool PickerBookReadOnly(const Picture& before, const Deed&, const QString&) {
  const BookPicture* book = before.book(before.pickerBook);
  return book && book->readOnly;
}

// The sheet of a waiting new document found again by its workbook's file and its name, once the
// workbook was opened anew.
bool WaitsAt(const Deed& deed, const BookPicture& book, const QString& sheet) {
  for (const SheetPicture& s : book.sheets)
    if (s.name.compare(sheet, Qt::CaseInsensitive) == 0 && deed.waitingSheets.contains(s.id)) return true;
  return deed.waitingSheets.contains(book.path + u'|' + sheet);
}

std::optional<QString> DocumentSheets(const Picture& before, const Picture& after, const Deed& deed) {
  static const QRegularExpression blank(u"^Лист\\d+$"_s);
  QStringList added;
  for (const BookPicture& book : after.books) {
    const BookPicture* was = before.bookById(book.id);
    // A workbook opened meanwhile is compared with its file; a new one with the blank sheets a new
    // workbook has.
    const QStringList inFile = was ? QStringList() : before.fileSheets.value(book.path);
    for (const SheetPicture& sheet : book.sheets) {
      if (!IsDocumentSheet(sheet) || before.sheet(sheet.id)) continue;
      const bool old = was                   ? false
                       : book.path.isEmpty() ? blank.match(sheet.name).hasMatch()
                                             : inFile.contains(sheet.name, Qt::CaseInsensitive);
      if (!old) added << book.name + u'/' + sheet.name;
    }
  }
  // Opening a workbook on a document sheet that «список» does not list starts a new document there,
  // unless it is the sheet of a new document waiting for its input.
  // A request a box refused adds none.
  int requests = std::max(0, deed.newDocumentRequests - RefusedRequests(deed));
  for (const BookPicture& book : after.books)
    if (OpenedOnUnlisted(before, book, deed)) ++requests;
  // A document deleted: the spreadsheet shows the sheet that took its place, and a document sheet
  // «список» does not list starts a new document there.
  for (const BookPicture& book : after.books)
    if (const BookPicture* was = before.bookById(book.id))
      for (const QString& shown : ShownInPlaceOfDeleted(*was, book))
        if (IsDocumentName(shown) && !was->listRowOf(shown) && !WaitsAt(deed, *was, shown)) ++requests;
  if (added.size() <= requests) return std::nullopt;
  if (requests == 0)
    return u"document sheets added with no request for a new document: %1"_s.arg(Quoted(added));
  return u"%1 document sheets added for %2 request(s): %3"_s.arg(added.size())
      .arg(requests)
      .arg(Quoted(added));
}

std::optional<QString> OneUnnamedSheet(const Picture&, const Picture& after, const Deed&) {
  for (const BookPicture& book : after.books)
    if (const int n = book.count(kUnnamed); n > 1)
      return u"%1 sheets «%2» in %3"_s.arg(n).arg(kUnnamed, book.name);
  return std::nullopt;
}

// A box of the command said the sheet was not disbanded.
bool RefusedToDisband(const Deed& deed, const SheetPicture& sheet) {
  for (const QString& text : deed.asked)
    if (const QString named = SheetNotDisbanded(text); !named.isEmpty() && NamedSo(sheet, deed, named)) return true;
  return false;
}

// The heading link cells an input writes on its document's sheet before it forms the sheet anew:
// beside the «дерево» cell (or the «список» cell) of the first four rows, the tree link and the
// designation, name and change cells, over two rows where the link cell is merged.
QList<CellAt> HeadingLinkCells(const SheetPicture& sheet) {
  QList<CellAt> cells;
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
    const CellAt at = it.key();
    if (at.row > 4 || (Plain(it.value()) != u"дерево" && Plain(it.value()) != u"список")) continue;
    for (int row : {at.row, at.row + 1})
      for (int column = at.column + 1; column <= at.column + 4; ++column) cells.append({row, column});
  }
  return cells;
}

// The cells that hold the same formula in both pictures of a sheet: a formed document's stamps,
// side fields and sheet numbers, formulas on its «список» row (or on such a cell), show what an
// input wrote into that row, the sheet itself unchanged.
QList<CellAt> SameFormulas(const SheetPicture& was, const SheetPicture& now) {
  QList<CellAt> cells;
  for (auto it = was.formulas.begin(); it != was.formulas.end(); ++it)
    if (now.formulas.value(it.key()) == it.value()) cells.append(it.key());
  return cells;
}

// The first cell two pictures of a sheet differ in, as a message names it; a cell the steps typed
// into must hold what they typed (their keys land where they were aimed), and does not count as a
// difference then, nor does a cell the command writes `written`. Empty when they do not differ.
QString FirstDifference(const SheetPicture& was, const SheetPicture& now, const QMap<CellAt, QString>& typed,
                        const QList<CellAt>& written = {}) {
  if (was.kind != now.kind) return u"it is laid out anew"_s;
  QMap<CellAt, QString> all = was.cells;
  all.insert(now.cells);
  all.insert(typed);
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (written.contains(it.key())) continue;
    const QString held = was.at(it.key().row, it.key().column), holds = now.at(it.key().row, it.key().column);
    if (typed.contains(it.key()) ? typed.value(it.key()) == holds : held == holds) continue;
    return u"row %1, column %2 held «%3», holds «%4»"_s.arg(it.key().row)
        .arg(it.key().column)
        .arg(held, holds);
  }
  return QString();
}

std::optional<QString> RowsKept(const Picture& before, const Picture& after, const Deed& deed) {
  QStringList wrong;
  for (auto it = deed.kept.begin(); it != deed.kept.end(); ++it) {
    const KeptSheet& kept = it.value();
    const BookPicture* book = after.bookById(kept.book);
    if (!book) continue;  // closed: its file is judged by the writers and once opened anew
    const SheetPicture* sheet = book->sheet(it.key());
    if (!sheet) {
      if (!kept.rows.isEmpty())
        wrong << u"the sheet «%1» of %2 is gone with its rows"_s.arg(kept.name, book->name);
      continue;
    }
    // Its disbanding refused: as it was where the command began, nothing disbanded, nothing lost; a
    // cell the steps typed into meanwhile holds what they typed (the user's keys, in the cell he
    // aimed them at, once the box is answered), and an input, which writes its document's heading
    // link cells before it forms the sheet anew, may have written those; its stamps, formulas on the
    // list row the input wrote, show what it wrote there. Formed by a step of the command itself,
    // it stays formed, judged once disbanded as any formed sheet.
    if (const SheetPicture* was = before.sheet(it.key()); was && RefusedToDisband(deed, *was)) {
      if (was->kind == SheetKind::Other) {
        const QList<CellAt> written = deed.input || deed.inputTaken
                                          ? HeadingLinkCells(*was) + SameFormulas(*was, *sheet)
                                          : QList<CellAt>();
        if (const QString difference = FirstDifference(*was, *sheet, deed.cellsTyped.value(it.key()), written);
            !difference.isEmpty())
          wrong << u"the sheet «%1» is not as it was, though its disbanding was refused: %2"_s.arg(sheet->name,
                                                                                                   difference);
        continue;
      }
      if (sheet->kind == SheetKind::Other) continue;
    }
    // Formed: judged once disbanded (and when the steps disbanded it, whatever it looks like now).
    if (sheet->kind != SheetKind::Entry && !(kept.disbanded && !kept.headings.isEmpty())) continue;
    if (kept.placing != Placing::Anywhere)
      for (auto h = kept.headings.begin(); h != kept.headings.end(); ++h)
        if (Plain(sheet->at(1, h.key())) != h.value())
          wrong << u"the heading «%1» of «%2» is «%3» in column %4"_s
                       .arg(h.value(), sheet->name, sheet->at(1, h.key()))
                       .arg(h.key());
    switch (kept.placing) {
      case Placing::Exact:
        for (const KeptRow& row : kept.rows)
          for (auto c = row.cells.begin(); c != row.cells.end(); ++c)
            if (sheet->at(row.row, c.key()) != c.value())
              wrong << u"«%1» of row %2 of «%3» is «%4» in column %5"_s.arg(c.value())
                           .arg(row.row)
                           .arg(sheet->name, sheet->at(row.row, c.key()))
                           .arg(c.key());
        break;
      case Placing::Ordered: {
        const QList<int> found = FindInOrder(kept, *sheet);
        for (qsizetype i = 0; i < found.size(); ++i)
          if (found[i] < 0)
            wrong << u"the row «%1» of «%2» is gone from its place among the others"_s.arg(
                RowText(kept.rows[i]), sheet->name);
        break;
      }
      case Placing::Anywhere:
        for (const KeptRow& row : kept.rows)
          for (const QString& text : row.cells)
            if (!sheet->texts.contains(text)) wrong << u"«%1» is gone from «%2»"_s.arg(text, sheet->name);
        break;
    }
    for (const QString& text : kept.loose)
      if (!sheet->texts.contains(text)) wrong << u"«%1» is gone from «%2»"_s.arg(text, sheet->name);
  }
  if (wrong.isEmpty()) return std::nullopt;
  if (wrong.size() > 4) wrong = wrong.mid(0, 4) << u"%1 more"_s.arg(wrong.size() - 4);
  return wrong.join(u"; "_s);
}

std::optional<QString> RowsQuestion(const Picture& before, const Picture& after, const Deed& deed) {
  QStringList sheets;
  for (const QString& text : deed.asked)
    if (AsksToDeleteRows(text)) sheets << SheetOfRowsQuestion(text);
  if (sheets.isEmpty()) return std::nullopt;
  // The names the sheet of the typed designation bears meanwhile: its own before and after, and
  // each beginning of the designation as the keys rename it.
  // (Typed ahead of its document, the designation's sheet is not known: its beginnings alone.)
  // A workbook opened on a document sheet «список» does not list makes a request of its reading.
  const bool requested = deed.newDocumentRequests > 0 ||
                         std::any_of(after.books.begin(), after.books.end(),
                                     [&](const BookPicture& b) { return OpenedOnUnlisted(before, b, deed); });
  const auto typed = [&](const QString& name) {
    // A request for a new document lays its blank on the sheet «ОБОЗ.НАЧЕНИЯ.НЕТ», found again when
    // one is left from an earlier request (or from a run before): the rows typed there are asked about.
    if (requested && name.compare(kUnnamed, Qt::CaseInsensitive) == 0) return true;
    // A kind box clicked on a new document lays its blank again as its designation does, also with
    // the designation field still empty.
    for (const Picture* p : {&before, &after})
      if (const SheetPicture* s = p->sheet(deed.typingDesignationOf);
          s && !deed.typingDesignationOf.isEmpty() && s->name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    return !name.isEmpty() && !deed.designationTyped.isEmpty() &&
           deed.designationTyped.startsWith(name, Qt::CaseInsensitive);
  };
  for (const QString& sheet : sheets)
    if (!typed(sheet))
      return u"a question offers to delete the rows of «%1»%2"_s.arg(
          sheet, deed.designationTyped.isEmpty()
                     ? u", and no designation is being typed"_s
                     : u", while the designation «%1» is typed"_s.arg(deed.designationTyped));
  if (sheets.size() > 1 || after.box.depth > 1)
    return u"the question on the rows of «%1» asked %2 times, %3 boxes open at once"_s.arg(sheets.last())
        .arg(sheets.size())
        .arg(after.box.depth);
  return std::nullopt;
}

// The document data of a sheet: the cells of its headed columns (the page marks beside them are
// drawn and taken away as the sheet is shown and left).
QMap<CellAt, QString> DataOf(const SheetPicture& sheet) {
  const QList<int> headed = sheet.headedColumns();
  if (headed.isEmpty()) return sheet.cells;
  QMap<CellAt, QString> data;
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
    if (it.key().column <= headed.last()) data.insert(it.key(), it.value());
  return data;
}

// What changed in a workbook the walk only looked at, since it stood as `looked.asOpened` (its
// file holding the sheets `looked.fileSheets`): its sheets' names and data and its list rows; a
// reading's renames of sheets after their list rows and the one sheet of a new document a reading
// started (a sheet of its own, or the file's «ОБОЗ.НАЧЕНИЯ.НЕТ» laid anew) aside.
QStringList LookedChanges(const LookedBook& looked, const BookPicture& now) {
  const BookPicture& was = looked.asOpened;
  QStringList changes;
  QStringList renamed;
  // The new document a reading started takes again the file's sheet «ОБОЗ.НАЧЕНИЯ.НЕТ» that
  // «список» does not list, its blank laid over it, when there is one; else a sheet of its own.
  QString takenAgain;
  if (looked.newDocument)
    for (const SheetPicture& sheet : now.sheets)
      if (looked.fileSheets.contains(sheet.name, Qt::CaseInsensitive) && TakenAgainByNewDocument(sheet.name, &now))
        takenAgain = sheet.id;
  int newSheets = takenAgain.isEmpty() ? 0 : 1;
  for (const SheetPicture& sheet : now.sheets) {
    if (looked.fileSheets.contains(sheet.name, Qt::CaseInsensitive)) continue;
    const ListRow* row = now.listRowOf(sheet.name);
    const QString designation = row ? row->value(kDesignation).trimmed() : QString();
    if (!designation.isEmpty() && sheet.name.startsWith(designation) && IsDocumentName(sheet.name)) {
      renamed << sheet.name;
      continue;
    }
    if (looked.newDocument && newSheets == 0 && IsDocumentName(sheet.name) && !row) {
      ++newSheets;
      continue;
    }
    changes << u"a sheet «%1» its file does not hold"_s.arg(sheet.name);
  }
  int gone = 0;
  for (const QString& name : looked.fileSheets)
    if (!now.count(name)) ++gone;
  if (gone > renamed.size()) changes << u"%1 sheet(s) of its file gone"_s.arg(gone - renamed.size());
  for (const SheetPicture& sheet : now.sheets) {
    const SheetPicture* old = was.sheet(sheet.id);
    if (!old || sheet.id == takenAgain) continue;
    const QMap<CellAt, QString> before = DataOf(*old), after = DataOf(sheet);
    if (before == after) continue;
    // The first cell that differs, for the message.
    QString cell;
    for (auto it = after.begin(); it != after.end() && cell.isEmpty(); ++it)
      if (before.value(it.key()) != it.value())
        cell = u"R%1C%2 «%3» (was «%4»)"_s.arg(it.key().row)
                   .arg(it.key().column)
                   .arg(it.value(), before.value(it.key()));
    for (auto it = before.begin(); it != before.end() && cell.isEmpty(); ++it)
      if (!after.contains(it.key()))
        cell = u"R%1C%2 emptied (was «%3»)"_s.arg(it.key().row).arg(it.key().column).arg(it.value());
    changes << u"the cells of «%1» changed: %2"_s.arg(sheet.name, cell);
  }
  // The list rows, their «Лист» cells aside where the reading renamed sheets.
  const auto rows = [&](const BookPicture& book) {
    QList<ListRow> list = book.listRows;
    if (!renamed.isEmpty())
      for (ListRow& row : list) row.remove(u"Лист"_s);
    return list;
  };
  if (rows(was) != rows(now)) changes << u"the rows of «список» changed"_s;
  return changes;
}

std::optional<QString> Looking(const Picture&, const Picture& after, const Deed& deed) {
  for (const QString& text : deed.asked) {
    const QString book = BookOfSaveQuestion(text);
    if (!book.isEmpty() && deed.untouched.contains(book))
      return u"closing asks to save «%1», which the walk did not change"_s.arg(book);
  }
  if (after.box.open) return std::nullopt;
  for (auto it = deed.looked.begin(); it != deed.looked.end(); ++it)
    if (const BookPicture* now = after.bookById(it.key()))
      if (const QStringList changes = LookedChanges(it.value(), *now); !changes.isEmpty())
        return u"«%1», which the walk only looked at, changed: %2"_s.arg(now->name, changes.join(u"; "_s));
  for (auto it = deed.untouched.begin(); it != deed.untouched.end(); ++it) {
    if (after.book(it.key())) continue;
    for (auto file = after.files.begin(); file != after.files.end(); ++file)
      if (file.key().endsWith(u'/' + it.key()) && file.value().digest != it.value().digest)
        return u"«%1», which the walk did not change, is not as it was once closed"_s.arg(it.key());
  }
  return std::nullopt;
}

std::optional<QString> WritersOnly(const Picture& before, const Picture& after, const Deed& deed) {
  QSet<QString> paths;
  for (auto it = before.files.begin(); it != before.files.end(); ++it) paths << it.key();
  for (auto it = after.files.begin(); it != after.files.end(); ++it) paths << it.key();
  QStringList written;
  for (const QString& path : paths) {
    if (before.files.value(path) == after.files.value(path)) continue;
    const QString lower = path.toLower();
    bool allowed = false;
    if (lower.endsWith(u".sqlite"_s))
      allowed = deed.mayWriteDatabase;
    else if (lower.endsWith(u".pdf"_s))
      allowed = deed.mayWritePdf;
    else
      allowed = deed.mayWriteBooks.contains(path);
    if (!allowed) written << path.section(u'/', -1);
  }
  if (written.isEmpty()) return std::nullopt;
  return u"written by no writer: %1"_s.arg(Quoted(written));
}

// A name the window shows that it may have filled by a rule of its own: the database's name of the
// designation shown into an empty name, or the workbook's file name into an empty designation or
// name: its name now, or the one it bore when the window read the sheet (`readIn`; a save under
// another name since reads nothing).
bool FilledByTheWindow(const Picture& picture, const QString& field, const QString& shown, bool waiting,
                       const QString& readIn) {
  if (Plain(shown).isEmpty()) return false;
  if (field == kName && NamesOf(picture, picture.title.fields.value(kDesignation)).contains(Plain(shown)))
    return true;
  if (waiting || (field != kName && field != kDesignation)) return false;
  // The workbook's file name without its extension ("АБВГ.301261.001 Корпус"): its designation
  // begins it, its name ends it.
  const auto gives = [&](const QString& book) {
    const QString file = Plain(book.section(u'.', 0, -2));
    return field == kDesignation ? file.startsWith(Plain(shown)) : file.endsWith(Plain(shown));
  };
  return gives(picture.title.book) || gives(readIn);
}

// A workbook opened read-only gets no new document, also not from a reading. On such a document
// sheet «список» does not list, no new document waiting there, the window shows none, and its
// fields hold nothing but what the walk typed into them.
std::optional<QString> NoDocumentOnUnlistedReadOnly(const Picture& after, const WindowExpected& expected) {
  const BookPicture* book = nullptr;
  for (const BookPicture& b : after.books)
    if (b.sheet(expected.sheetId)) book = &b;
  if (!book || !book->readOnly || book->listRowOf(expected.sheetName) ||
      expected.waiting)
    return u"the window shows «» while «%1» is on screen"_s.arg(expected.sheetName);
  QStringList differ;
  for (const QString& field : JudgedFields()) {
    if (expected.unknown.contains(field)) continue;
    const QString shown = Plain(after.title.fields.value(field));
    if (shown != Plain(expected.typed.value(field))) differ << u"%1 «%2»"_s.arg(field, shown);
  }
  if (differ.isEmpty()) return std::nullopt;
  return u"the window with no document on «%1» (read-only) shows %2"_s.arg(expected.sheetName,
                                                                          differ.join(u", "_s));
}

std::optional<QString> WindowShowsSheet(const Picture&, const Picture& after, const Deed& deed) {
  const TitlePicture& title = after.title;
  if (!title.shown) return std::nullopt;
  // What the screen shows is what the user reads, whatever the fields hold.
  if (!title.unlikeOnScreen.isEmpty())
    return u"the window on «%1» shows on the screen other than its fields hold: %2"_s.arg(
        title.sheet, title.unlikeOnScreen.join(u", "_s));
  if (!deed.window.judged) return std::nullopt;
  for (const QString& field : JudgedFields())
    if (title.fields.value(field).contains(kLoadText))
      return u"the window shows its load texts («%1» %2)"_s.arg(field, Plain(title.fields.value(field)));
  const WindowExpected& expected = deed.window;
  // On «список» or «дерево» the window shows no document; anywhere else the one on screen.
  const bool document = IsDocumentName(expected.sheetName);
  if (title.sheetId.isEmpty() && document) return NoDocumentOnUnlistedReadOnly(after, expected);
  if (title.sheetId != expected.sheetId && (document || !title.sheetId.isEmpty()))
    return u"the window shows «%1» while «%2» is on screen"_s.arg(title.sheet, expected.sheetName);
  if (!document) return std::nullopt;
  const BookPicture* book = after.bookById(after.books.isEmpty() ? QString() : [&] {
    for (const BookPicture& b : after.books)
      if (b.sheet(title.sheetId)) return b.id;
    return QString();
  }());
  const SheetPicture* sheet = book ? book->sheet(title.sheetId) : nullptr;
  if (!sheet) return std::nullopt;
  const ListRow* row = book->listRowOf(sheet->name);
  QStringList differ;
  for (const QString& field : JudgedFields()) {
    if (expected.unknown.contains(field)) continue;
    const QString shown = title.fields.value(field);
    QString want;
    QString whose;
    if (expected.typed.contains(field)) {
      want = expected.typed.value(field);
      whose = u"typed"_s;
    } else if (expected.waiting) {
      want = expected.waiting->stamp.value(field);
      whose = u"the new document's"_s;
    } else if (row) {
      want = row->value(field);
      whose = u"«список»"_s;
    } else {
      whose = u"a new document's"_s;
    }
    if (Plain(shown) == Plain(want)) continue;
    if (!expected.typed.contains(field) && Plain(want).isEmpty() &&
        FilledByTheWindow(after, field, shown, !row || expected.waiting, expected.readIn))
      continue;
    differ << u"%1 «%2» (%3 «%4»)"_s.arg(field, Plain(shown), whose, Plain(want));
  }
  if (differ.isEmpty()) return std::nullopt;
  return u"the window on «%1» shows %2"_s.arg(sheet->name, differ.join(u", "_s));
}

std::optional<QString> InputWritesShown(const Picture& before, const Picture& after, const Deed& deed) {
  if (!deed.input || !before.title.shown) return std::nullopt;
  const TitlePicture& shown = before.title;
  // The window's workbook, by identity: its save as another file renames it.
  const BookPicture* shownBook = before.book(shown.book);
  // The list rows the input changed or added, in every workbook.
  QStringList problems;
  for (const BookPicture& book : after.books) {
    const BookPicture* was = before.bookById(book.id);
    for (const ListRow& row : book.listRows) {
      if (was && was->listRows.contains(row)) continue;
      if (shownBook ? book.id != shownBook->id : book.name != shown.book) {
        problems << u"a row of «%1» written in %2, the window showing %3"_s.arg(row.value(kDesignation),
                                                                                book.name, shown.book);
        continue;
      }
      QStringList differ;
      for (const QString& field : JudgedFields())
        if (Plain(row.value(field)) != Plain(shown.fields.value(field)))
          differ << u"%1 «%2» (shown «%3»)"_s.arg(field, Plain(row.value(field)),
                                                  Plain(shown.fields.value(field)));
      if (!differ.isEmpty()) problems << u"the list row written holds "_s + differ.join(u", "_s);
      // The document's tab bears the designation entered, where a sheet may bear that name.
      const QString designation = Plain(row.value(kDesignation));
      const SheetPicture* sheet = book.sheet(ShownSheetId(before));
      static const QRegularExpression unfit(u"[\\[\\]:*?/\\\\]"_s);
      if (sheet && !designation.isEmpty() && designation.size() <= 31 &&
          !unfit.match(designation).hasMatch() && !sheet->name.startsWith(designation, Qt::CaseInsensitive) &&
          !book.count(designation))
        problems << u"the sheet of the document entered as «%1» is named «%2»"_s.arg(designation,
                                                                                     sheet->name);
    }
  }
  if (problems.isEmpty()) return std::nullopt;
  return problems.join(u"; "_s);
}

std::optional<QString> DatabaseAsShown(const Picture& before, const Picture& after, const Deed& deed) {
  if (!deed.input || !before.title.shown) return std::nullopt;
  // Rows the walk could not read (another program held the database) show no change.
  if (!before.docusRead || !after.docusRead) return std::nullopt;
  for (const QString& text : deed.asked)
    if (DatabaseRefused(text)) return std::nullopt;
  const TitlePicture& shown = before.title;
  QStringList problems;
  for (auto it = after.docus.begin(); it != after.docus.end(); ++it) {
    if (before.docus.value(it.key()) == it.value()) continue;
    const DocusRow& row = it.value();
    const QString file = row.value(u"FILE"_s).section(u'/', -1).section(u'\\', -1);
    if (file.compare(shown.book, Qt::CaseInsensitive) != 0) {
      problems << u"the database row %1 names the file «%2», the window showing %3"_s.arg(it.key(), file,
                                                                                          shown.book);
      continue;
    }
    const QString designation = Plain(shown.fields.value(kDesignation));
    if (const QString sheet = row.value(u"SHEE"_s); !sheet.isEmpty() &&
                                                    sheet.compare(designation, Qt::CaseInsensitive) != 0 &&
                                                    sheet.compare(shown.sheet, Qt::CaseInsensitive) != 0)
      problems << u"the database row %1 names the sheet «%2», the window showing «%3»"_s.arg(it.key(), sheet,
                                                                                             shown.sheet);
    QStringList differ;
    for (const TitleField& field : TitleFields())
      if (Plain(row.value(field.column)) != Plain(shown.fields.value(field.heading)))
        differ << u"%1 «%2» (shown «%3»)"_s.arg(field.column, Plain(row.value(field.column)),
                                                Plain(shown.fields.value(field.heading)));
    if (!differ.isEmpty()) problems << u"the database row %1 holds "_s.arg(it.key()) + differ.join(u", "_s);
  }
  if (problems.isEmpty()) return std::nullopt;
  return problems.join(u"; "_s);
}

std::optional<QString> PdfOpens(const Picture& before, const Picture& after, const Deed& deed) {
  QStringList problems;
  for (auto it = after.pdfs.begin(); it != after.pdfs.end(); ++it) {
    if (before.files.value(it.key()) == after.files.value(it.key())) continue;
    const QString name = it.key().section(u'/', -1);
    const PdfPicture& pdf = it.value();
    if (!pdf.opens) {
      problems << u"«%1» does not open"_s.arg(name);
      continue;
    }
    if (!deed.pdf || !deed.pdf->formed) continue;
    const PdfExpected& expected = *deed.pdf;
    for (const QString& text : {Plain(expected.designation), Plain(expected.name)})
      if (!text.isEmpty() && !pdf.text.contains(text))
        problems << u"«%1» does not hold «%2»"_s.arg(name, text);
    // The export takes the sheet as the command left it: an input before it (Ввод + PDF) that
    // switched the title page on or off forms the document anew, its stamps counting one sheet
    // more or fewer, so the stamps are those at the rest; the count where the command began
    // stands for a sheet no longer there.
    int sheets = expected.sheets;
    if (const SheetPicture* now = after.sheet(expected.sheet); now && now->formed)
      if (const int counted = StampsSheets(*now); counted > 0) sheets = counted;
    if (sheets > 0 && pdf.pages != sheets)
      problems << u"«%1» has %2 pages, its stamps count %3 sheets"_s.arg(name).arg(pdf.pages).arg(sheets);
  }
  if (problems.isEmpty()) return std::nullopt;
  return problems.join(u"; "_s);
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {{"step-time",
        "each step ends within its time (30 s Release, 120 s sanitized; 40 s more while another "
        "program holds the database)"},
       When::Always,
       StepTime},
      {{"unknown-box", "every box the program shows is one the walk knows, in the state it belongs to"},
       When::Always,
       UnknownBox},
      {{"rows-question",
        "a question offering to delete rows names only the sheet of the document whose designation is "
        "typed, and comes once"},
       When::Always,
       RowsQuestion},
      {{"looking",
        "a workbook the walk only looked at is left as it was, asks nothing when closed and its file is as "
        "before (a new document a reading starts on a sheet of its own aside)"},
       When::Always,
       Looking},
      {{"document-sheets",
        "each request for a new document adds at most one document sheet, none without one"},
       When::AtRest,
       DocumentSheets},
      {{"one-unnamed-sheet", "never more than one sheet «ОБОЗ.НАЧЕНИЯ.НЕТ» in a workbook"},
       When::AtRest,
       OneUnnamedSheet},
      {{"rows-kept",
        "every data row of the documents stays at its place, each cell under its heading, until the walk "
        "deletes it"},
       When::AtRest,
       RowsKept},
      {{"writers-only",
        "the workbooks, the database and the PDFs change only through a save, an input, a PDF command, "
        "Документ > Удалить or the picker's close"},
       When::Always,
       WritersOnly},
      {{"window-shows-sheet",
        "the window shows the sheet on screen: its «список» row plus what was typed and not yet entered, or "
        "the waiting new document's texts; the screen shows what its fields hold"},
       When::AtRest,
       WindowShowsSheet},
      {{"input-writes-shown",
        "an input writes the list row of the document shown, as shown, in its workbook"},
       When::AtRest,
       InputWritesShown},
      {{"database-as-shown",
        "the database row an input writes holds what the window showed, in every column the window has"},
       When::AtRest,
       DatabaseAsShown},
      {{"pdf-opens",
        "a PDF a step writes opens; a formed document's holds its designation and name and as many pages as "
        "its stamps count"},
       When::AtRest,
       PdfOpens},
  };
  return rows;
}

}  // namespace

const QList<TitleField>& TitleFields() {
  static const QList<TitleField> fields = {
      {kDesignation, u"txtOboz"_s, u"OBOZ"_s, true},     {kName, u"txtNaim"_s, u"NAIM"_s, true},
      {u"Разраб"_s, u"txtDesi"_s, u"DESI"_s, true},      {u"Пров"_s, u"txtChec"_s, u"CHEC"_s, true},
      {u"Нконтр"_s, u"txtNcon"_s, u"NCON"_s, true},      {u"Утв"_s, u"txtAppr"_s, u"APPR"_s, true},
      {u"Фирма"_s, u"txtFirm"_s, u"FIRM"_s, true},       {u"Проект"_s, u"txtProj"_s, u"PROJ"_s, false},
      {u"ПервПримен"_s, u"txtPerv"_s, u"PERV"_s, false}, {u"ДатаР"_s, u"txtDesd"_s, u"DESD"_s, false},
      {u"ДатаП"_s, u"txtChed"_s, u"CHED"_s, false},      {u"ДатаН"_s, u"txtNcod"_s, u"NCOD"_s, false},
      {u"ДатаУ"_s, u"txtAppd"_s, u"APPD"_s, false},
  };
  return fields;
}

const QStringList& JudgedFields() {
  static const QStringList headings = [] {
    QStringList list;
    for (const TitleField& f : TitleFields())
      if (f.asListed) list << f.heading;
    return list;
  }();
  return headings;
}

QString HeadingOf(const QString& control) {
  for (const TitleField& f : TitleFields())
    if (f.control == control) return f.heading;
  return QString();
}

namespace {

// The first item of a list that answers `is`, none when no item does.
template <typename T, typename Is>
const T* FindIn(const QList<T>& list, Is is) {
  for (const T& item : list)
    if (is(item)) return &item;
  return nullptr;
}

}  // namespace

const SheetPicture* BookPicture::sheet(const QString& id) const {
  return FindIn(sheets, [&](const SheetPicture& s) { return s.id == id; });
}

const ListRow* BookPicture::listRowOf(const QString& sheetName) const {
  return FindIn(listRows, [&](const ListRow& r) {
    return r.value(u"Лист"_s).compare(sheetName, Qt::CaseInsensitive) == 0;
  });
}

int BookPicture::count(const QString& sheetName) const {
  int n = 0;
  for (const SheetPicture& s : sheets) n += s.name.compare(sheetName, Qt::CaseInsensitive) == 0;
  return n;
}

QList<int> SheetPicture::headedColumns() const {
  QList<int> columns;
  for (auto it = cells.lowerBound({1, 0}); it != cells.end() && it.key().row == 1; ++it) {
    if (!IsDocumentName(it.value())) break;
    columns << it.key().column;
  }
  return columns;
}

QString SheetPicture::headingOf(int column) const {
  QString heading;
  for (int c : headedColumns())
    if (c <= column) heading = at(1, c);
  return heading;
}

const BookPicture* Picture::book(const QString& name) const {
  return FindIn(books, [&](const BookPicture& b) { return b.name == name; });
}

const BookPicture* Picture::bookById(const QString& id) const {
  return FindIn(books, [&](const BookPicture& b) { return b.id == id; });
}

const SheetPicture* Picture::sheet(const QString& id) const {
  for (const BookPicture& b : books)
    if (const SheetPicture* s = b.sheet(id)) return s;
  return nullptr;
}

const std::vector<Invariant>& Invariants() {
  static const std::vector<Invariant> all = [] {
    std::vector<Invariant> list = {
        {"process-crash", "the program ends by no signal and with the walk's own exit code"},
        {"sanitizer-report", "no sanitizer reports anything"},
    };
    for (const Row& row : Rows()) list.push_back(row.invariant);
    return list;
  }();
  return all;
}

std::vector<Breach> Judge(const Picture& before, const Picture& after, const Deed& deed) {
  std::vector<Breach> breaches;
  for (const Row& row : Rows()) {
    if (row.when == When::AtRest && after.box.open) continue;
    if (std::optional<QString> what = row.rule(before, after, deed))
      breaches.push_back({QString::fromLatin1(row.invariant.name), *what});
  }
  return breaches;
}

std::optional<Breach> EndBreach(const ProcessEnd& end) {
  static const QRegularExpression report(
      u"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer"_s);
  if (const QRegularExpressionMatch m = report.match(end.output); m.hasMatch()) {
    const qsizetype line = end.output.lastIndexOf(u'\n', m.capturedStart()) + 1;
    return Breach{u"sanitizer-report"_s, end.output.mid(line, 300).section(u'\n', 0, 2)};
  }
  if (end.timedOut) return Breach{u"step-time"_s, u"the walk's process did not end within its time"_s};
  if (end.signal != 0) return Breach{u"process-crash"_s, u"killed by signal %1"_s.arg(end.signal)};
  if (end.exitCode != kWalkHeld && end.exitCode != kWalkBreached && end.exitCode != kWalkSetupFailed)
    return Breach{u"process-crash"_s, u"exit code %1"_s.arg(end.exitCode)};
  return std::nullopt;
}

bool IsDocumentName(const QString& sheet) {
  return sheet.compare(u"список"_s, Qt::CaseInsensitive) != 0 &&
         sheet.compare(u"дерево"_s, Qt::CaseInsensitive) != 0;
}

bool OpenedOnUnlisted(const Picture& before, const BookPicture& book, const Deed& deed) {
  const QString active = before.fileActive.value(book.path);
  return !before.bookById(book.id) && !active.isEmpty() && IsDocumentName(active) && !book.listRowOf(active) &&
         !WaitsAt(deed, book, active);
}

bool TakenAgainByNewDocument(const QString& sheet, const BookPicture* book) {
  return sheet.compare(kUnnamed, Qt::CaseInsensitive) == 0 && !(book && book->listRowOf(sheet));
}

QStringList ShownInPlaceOfDeleted(const BookPicture& before, const BookPicture& after) {
  QStringList shown;
  for (qsizetype i = 0; i < before.sheets.size(); ++i) {
    if (after.sheet(before.sheets[i].id)) continue;
    // The next sheet, or the one before when the last goes.
    for (qsizetype j : {i + 1, i - 1})
      if (j >= 0 && j < before.sheets.size() && after.sheet(before.sheets[j].id)) {
        shown << before.sheets[j].name;
        break;
      }
  }
  return shown;
}

QString NameAsTyped(const QStringList& tabs, const QString& from, const QString& designation) {
  for (qsizetype n = designation.size(); n > 0; --n) {
    const QString name = designation.left(n);
    if (name.compare(from, Qt::CaseInsensitive) == 0 || !tabs.contains(name, Qt::CaseInsensitive))
      return name;
  }
  return from;
}

QStringList RenamedTabs(QStringList tabs, const QString& from, const QString& to) {
  const qsizetype at = tabs.indexOf(from);
  if (at < 0) return tabs;
  tabs.removeAt(at);
  QList<qsizetype> documents;
  for (qsizetype i = 0; i < tabs.size(); ++i)
    if (IsDocumentName(tabs[i])) documents << i;
  const auto place = [&] {
    for (qsizetype i = 0; i < documents.size(); ++i)
      if (tabs[documents[i]] < to && (i + 1 == documents.size() || tabs[documents[i + 1]] > to))
        return documents[i] + 1;
    for (qsizetype i : documents)
      if (tabs[i] > to) return i;
    return at;
  };
  tabs.insert(place(), to);
  return tabs;
}

bool DiffersFromFile(const BookPicture& book, const QStringList& sheetsInFile) {
  for (const SheetPicture& sheet : book.sheets)
    if (!sheetsInFile.contains(sheet.name, Qt::CaseInsensitive)) return true;
  return false;
}

int StampsSheets(const SheetPicture& sheet) {
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
    if (it.value() == u"Листов")
      if (const int count = sheet.at(it.key().row + 1, it.key().column).toInt(); count > 0) return count;
  return 0;
}

QString ShownSheetId(const Picture& picture) {
  if (!picture.title.sheetId.isEmpty()) return picture.title.sheetId;
  if (const BookPicture* b = picture.book(picture.title.book))
    for (const SheetPicture& s : b->sheets)
      if (s.name == picture.title.sheet) return s.id;
  return QString();
}

QString ActiveSheetId(const Picture& picture) {
  if (const BookPicture* b = picture.book(picture.activeBook))
    for (const SheetPicture& s : b->sheets)
      if (s.name == b->active) return s.id;
  return QString();
}

bool TypedStaysWhileHidden(const Picture& picture, const QString& shownSheet, bool pickerUp,
                           bool pickerOpened, bool hiddenByPicker) {
  if (!pickerUp || shownSheet.isEmpty()) return false;
  return hiddenByPicker || (pickerOpened && ActiveSheetId(picture) == shownSheet);
}

QStringList NamesOf(const Picture& picture, const QString& designation) {
  QStringList names;
  for (const DocusRow& row : picture.docus) {
    const QString oboz = row.value(u"OBOZ"_s);
    if (!oboz.isEmpty() && designation.startsWith(oboz, Qt::CaseInsensitive))
      names << Plain(row.value(u"NAIM"_s));
  }
  for (auto it = picture.registered.begin(); it != picture.registered.end(); ++it)
    if (designation.compare(it.key(), Qt::CaseInsensitive) == 0 ||
        designation.startsWith(it.key() + u'-', Qt::CaseInsensitive))
      names << Plain(it.value());
  return names;
}

KeptSheet RowsOf(const SheetPicture& sheet, const QString& book) {
  KeptSheet kept;
  kept.book = book;
  kept.name = sheet.name;
  QList<int> judged;
  for (int column : sheet.headedColumns()) {
    const QString heading = Plain(sheet.at(1, column));
    kept.headings[column] = heading;
    // The position numbers are the program's to write (it numbers them anew).
    if (heading != u"Поз.") judged << column;
  }
  QMap<int, KeptRow> rows;
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
    if (it.key().row > 1 && judged.contains(it.key().column) && !sheet.layoutRows.contains(it.key().row)) {
      KeptRow& row = rows[it.key().row];
      row.row = it.key().row;
      row.cells[it.key().column] = it.value();
    }
  kept.rows = rows.values();
  return kept;
}

KeptSheet FirstSeenRows(const SheetPicture& sheet, const QString& book, const KeptSheet* told,
                        bool commandEnded) {
  KeptSheet kept = RowsOf(sheet, book);
  if (told && !commandEnded) kept.placing = told->placing;
  return kept;
}

QList<int> FindInOrder(const KeptSheet& kept, const SheetPicture& sheet) {
  QList<int> found;
  int last = 0;
  int lastRow = 0;
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
    lastRow = std::max(lastRow, it.key().row);
  for (const KeptRow& row : kept.rows) {
    int at = -1;
    for (int r = last + 1; r <= lastRow && at < 0; ++r) {
      bool all = true;
      for (auto c = row.cells.begin(); c != row.cells.end() && all; ++c)
        all = sheet.at(r, c.key()) == c.value();
      if (all) at = r;
    }
    found << at;
    if (at > 0) last = at;
  }
  return found;
}

void FormedTextReplaced(KeptSheet& kept, const SheetPicture& sheet, int row, const QString& old) {
  QSet<QString> shown;
  for (auto it = sheet.cells.lowerBound({row, 0}); it != sheet.cells.end() && it.key().row == row; ++it)
    shown << it.value();
  KeptRow* from = nullptr;
  qsizetype most = -1, fewest = 0;
  for (KeptRow& kr : kept.rows) {
    if (std::find(kr.cells.begin(), kr.cells.end(), old) == kr.cells.end()) continue;
    qsizetype here = 0, missing = 0;
    for (const QString& t : kr.cells)
      if (t != old) (shown.contains(t) ? here : missing) += 1;
    if (here > most || (here == most && missing < fewest)) {
      most = here;
      fewest = missing;
      from = &kr;
    }
  }
  if (from)
    for (auto c = from->cells.begin(); c != from->cells.end(); ++c)
      if (c.value() == old) {
        from->cells.erase(c);
        break;
      }
  kept.rows.removeIf([](const KeptRow& kr) { return kr.cells.isEmpty(); });
  kept.loose.removeOne(old);
}

int UntickedRows(KeptSheet& kept, const QString& entry) {
  const qsizetype before = kept.rows.size();
  kept.rows.removeIf([&](const KeptRow& row) { return row.ticked == entry; });
  if (kept.rows.size() != before) return int(before - kept.rows.size());
  const QString text = entry.section(u'|', 2);
  const bool document = text.startsWith(u' ') && text.contains(u'\t');
  const QString code = text.trimmed().section(u'\t', 0, 0);
  const QString item = text.simplified();
  const int nameColumn = kept.headings.key(u"Наименование"_s);
  // A designation stands under its heading: the position designators of a list of elements
  // («C4...C7») are none.
  const int designationColumn = kept.headings.key(u"Обозначение"_s);
  const auto designation = [designationColumn](const KeptRow& row) {
    const QString cell = designationColumn > 0 ? row.cells.value(designationColumn) : QString();
    return cell.count(u'.') >= 2 && !cell.contains(u' ');
  };
  QSet<int> taken;
  for (qsizetype i = 0; i < kept.rows.size(); ++i) {
    const KeptRow& row = kept.rows[i];
    const bool hasDesignation = designation(row);
    // The code follows the designation's number: «…001Э3» is no «…001ПЭ3».
    const QString cell = row.cells.value(designationColumn);
    const bool match = document && hasDesignation && cell.endsWith(code) && cell.size() > code.size() &&
                       cell[cell.size() - code.size() - 1].isDigit();
    const QString name = row.cells.value(nameColumn);
    if (!document && !hasDesignation && !name.isEmpty() && item.startsWith(name)) {
      // An item's name lines, joined, make its text.
      QString joined = name;
      QList<int> lines{row.row};
      for (qsizetype j = i + 1; j < kept.rows.size() && joined != item; ++j) {
        const KeptRow& next = kept.rows[j];
        const QString more = next.cells.value(nameColumn);
        if (next.row != lines.last() + 1 || next.cells.size() != 1 || more.isEmpty()) break;
        const QString longer = joined.endsWith(u'-') ? joined + more : joined + u' ' + more;
        if (!item.startsWith(longer)) break;
        joined = longer;
        lines << next.row;
      }
      if (joined == item)
        for (int r : lines) taken << r;
    }
    if (match) {
      // The document's name lines under its row go with it.
      taken << row.row;
      for (qsizetype j = i + 1; j < kept.rows.size(); ++j) {
        if (kept.rows[j].row != kept.rows[j - 1].row + 1 || designation(kept.rows[j])) break;
        taken << kept.rows[j].row;
      }
    }
  }
  kept.rows.removeIf([&](const KeptRow& row) { return taken.contains(row.row); });
  return int(before - kept.rows.size());
}

int RefusedRequests(const Deed& deed) {
  static const QRegularExpression refused(
      u"создание нового документа не выполнено|сохраните один раз|новый документ на его листе не создаётся"_s);
  return int(std::count_if(deed.asked.begin(), deed.asked.end(),
                           [](const QString& text) { return refused.match(text).hasMatch(); }));
}

QString SheetNotDisbanded(const QString& text) {
  static const QRegularExpression refused(u"^Документ на листе \"([^\"]*)\" не расформирован:"_s);
  return refused.match(text).captured(1);
}

bool AsksToDeleteRows(const QString& text) { return text.contains(u"ниже шапки есть данные"_s); }

QString SheetOfRowsQuestion(const QString& text) {
  static const QRegularExpression sheet(u"На листе \"([^\"]*)\""_s);
  return sheet.match(text).captured(1);
}

QString BookOfSaveQuestion(const QString& text) {
  static const QRegularExpression book(u"^(?:Сохранить изменения в книге|Книга) \"([^\"]*)\""_s);
  if (!text.contains(u"сохранить изменения"_s, Qt::CaseInsensitive)) return QString();
  return book.match(text).captured(1);
}

bool DatabaseRefused(const QString& text) {
  static const QRegularExpression refused(
      u"в базу данных (изменения )?не (записан|добавлен)|[Бб]аза данных занята|базы данных .*не найден|"
      u"только для чтения|[Нн]ет прав"_s);
  return refused.match(text).hasMatch();
}

const std::vector<KnownBox>& KnownBoxes() {
  static const std::vector<KnownBox> boxes = {
      {"ниже шапки есть данные", "a new document's blank laid over rows typed below its heading"},
      {"^(Сохранить изменения в книге|Книга) \"", "a changed workbook closed, or the program closed"},
      {"Для продолжения сохраните один раз файл для спецификаций",
       "a new document or specification asked for in a workbook never saved", NeverSaved},
      {kListedSheetRefusal,
       "a new document asked for with the designation of a document «список» lists selected: its sheet is "
       "not taken, nothing written",
       NamesListedSheet},
      {"безвозвратно удалить документ", "Документ > Удалить on a document «список» lists"},
      {"^Строка атрибутов в листе список не найдена",
       "Документ > Удалить on a sheet «список» does not list, no new document waiting on it",
       NoWaitingDocumentShown},
      {"^Файл книги не найден", "Файл > Открыть... of a file that is not there"},
      {"Документ в базу данных не добавлен", "an input of a document with no designation"},
      {"^Запись для удаления не найдена!$",
       "a picker's entry unticked whose rows the sheet no longer holds (an undo took them, or they were "
       "deleted): its tick stays",
       UntickFindsNothing},
      {kNotADocument,
       "forming or a PDF asked on a sheet that holds no document (a new document's sheet before its "
       "blank)",
       NamesNoDocument},
      {"изменён другой программой после открытия", "a save over a workbook's file another program replaced"},
      {kFileLacksTheInput,
       "an input whose save met its workbook's file changed by another program and was answered «Отмена» "
       "(or «Сохранить как» another file): the database took the input, the file it names does not hold "
       "it, the workbook open does",
       SavedOverAChangedFile},
      {"в базу данных изменения не записаны|[Бб]аза данных занята",
       "an input or the picker's close while another program holds the database"},
      {"Отсутствуют обозначение и наименование документа",
       "a PDF of a document with no designation and no name"},
      {"Выделите обозначение изделия, для которого создаётся спецификация",
       "a new specification asked for with no designation selected"},
      {"^Содержимое ниже пропуска из \\d+ и более пустых строк начинается в ячейке",
       "a document formed with rows below a run of empty rows"},
      {"^Не могу открыть PDF-файл для просмотра", "a PDF written: the desk has no program to show it"},
      {"^Открыть книгу$", "Файл > Открыть...: the file dialog"},
      {"уже существует\\.\\s*Заменить его\\?",
       "Сохранить как... onto a file that is there: the file dialog's question"},
      {"^Книга с именем \"[^\"]*\" уже открыта; сохраните под другим именем",
       "Сохранить как... under the name of another workbook open, its file elsewhere: nothing saved",
       SavedUnderAnOpenName, true},
      {"^Файл \"[^\"]*\" открыт как другая книга; сохранить поверх него нельзя",
       "Сохранить как... over the file of another workbook open: nothing saved", SavedOverAnOpenFile, true},
      {"^Сохранить книгу$",
       "Файл > Сохранить как... (or the first save of a workbook never saved): the file dialog"},
      {"Параметры$", "the options dialog (Ctrl+O)"},
      {"^Книга открыта только для чтения \\(её держит .*\\): (создание нового документа|создание спецификации|"
       "занесение основной надписи|занесение основной надписи и создание PDF|создание PDF|удаление документа|"
       "обновление базы данных|обновление ведомости) не выполнено$",
       "a command of the title-block window that writes (a new document or specification, an input, a PDF or "
       "both, the document's deletion, the database's or the register's update) asked in a workbook opened "
       "read-only (another run holds it): nothing written (writers-only judges the files; the step may have "
       "typed into the copy in memory before it)",
       ShownBookReadOnly},
      {"^Книга открыта только для чтения \\(её держит .*\\): занесение документов спецификации в базу данных "
       "не выполнено$",
       "the picker's close with its worksheet in a workbook opened read-only (another run holds it), whichever "
       "workbook is on screen: nothing written",
       PickerBookReadOnly},
      {kHiddenValueRefusal,
       "forming or disbanding asked on a formed sheet that holds a value under merged cells (the "
       "value and the cell the box names)",
       HidesTheValueNamed},
      {kOneColumnRefusal,
       "forming or disbanding asked on a formed sheet where two cells of one row hold texts under one heading "
       "of the document's columns (the cells the box names): nothing changes",
       TwoValuesForOneColumn},
      {kCutRefusal,
       "forming or disbanding asked on a formed sheet the steps deleted rows of since its forming: the rows "
       "left of a sheet's end are named, nothing changes",
       CutSinceForming},
  };
  return boxes;
}

const KnownBox* KnownBoxOf(const QString& text) {
  for (const KnownBox& box : KnownBoxes())
    if (QRegularExpression(QString::fromUtf8(box.pattern)).match(text).hasMatch()) return &box;
  return nullptr;
}

bool IsKnownBox(const QString& text) { return KnownBoxOf(text) != nullptr; }

}  // namespace wander
