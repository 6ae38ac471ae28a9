// The wanderer's judge fed pairs of pictures made by hand: for every invariant a pair that breaks
// it (a document's row gone or moved, a watched file written by no writer, a second
// «ОБОЗ.НАЧЕНИЯ.НЕТ», the window showing another sheet or its load texts, a database row holding
// another name than the window showed, a PDF that does not open, a box nobody knows, ...) and pairs
// that hold; and the ends of a walk's process. Every invariant is seen failing here.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/tests/wander/Judge.h"
#include "testsupport/QStringPrinting.h"

namespace {

using namespace wander;
using namespace Qt::StringLiterals;

const QString kBook = u"БП-24.xlsx"_s;
const QString kBookPath = u"/desk/Проекты/БП-24/БП-24.xlsx"_s;
const QString kOther = u"Щит ЩУ-1.xlsx"_s;
const QString kDatabase = u"/desk/программа/BAZA.sqlite"_s;
const QString kSpec = u"АБВГ.436234.001"_s;
const QString kUnnamed = u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s;

ListRow SpecRow() {
  return {{u"Лист"_s, kSpec},         {u"Обозначение"_s, kSpec}, {u"Наименование"_s, u"Блок питания"_s},
          {u"Разраб"_s, u"Иванов"_s}, {u"Пров"_s, u"Петров"_s},  {u"Нконтр"_s, u"Сидорова"_s},
          {u"Утв"_s, u"Кузнецов"_s}};
}

// A data-entry sheet: its headings in row 1, then its rows of cells by column.
SheetPicture EntrySheet(const QString& id, const QString& name, const QStringList& headings,
                        const QList<QMap<int, QString>>& rows) {
  SheetPicture sheet{id, name, SheetKind::Entry, {}, {}};
  for (int c = 0; c < headings.size(); ++c) sheet.cells[{1, c + 1}] = headings[c];
  sheet.cells[{1, int(headings.size()) + 1}] = u"список"_s;
  for (int r = 0; r < rows.size(); ++r)
    for (auto it = rows[r].begin(); it != rows[r].end(); ++it) sheet.cells[{r + 2, it.key()}] = it.value();
  for (const QString& t : sheet.cells) sheet.texts << t;
  return sheet;
}

const QStringList kSpecHeadings = {u"Формат"_s, u"Зона"_s, u"Поз."_s, u"Обозначение"_s, u"Наименование"_s};

// Sets a cell of a sheet (an empty text clears it), its texts following.
void Put(SheetPicture& sheet, int row, int column, const QString& text) {
  if (text.isEmpty())
    sheet.cells.remove({row, column});
  else
    sheet.cells[{row, column}] = text;
  sheet.texts.clear();
  for (const QString& t : sheet.cells) sheet.texts << t;
}

// A desk at rest: the sample workbook with its specification on screen, a typed row on it.
Picture Desk() {
  Picture p;
  BookPicture book;
  book.id = u"b1"_s;
  book.name = kBook;
  book.path = kBookPath;
  book.active = kSpec;
  book.sheets = {{u"s1"_s, u"список"_s, SheetKind::List, {}, {}},
                 {u"s2"_s, u"дерево"_s, SheetKind::Tree, {}, {}},
                 EntrySheet(u"s3"_s, kSpec, kSpecHeadings,
                            {{{5, u"Документация"_s}},
                             {{1, u"А4"_s}, {4, u"АБВГ.301262.001"_s}, {5, u"Плата питания"_s}},
                             {{5, u"передняя"_s}}}),
                 EntrySheet(u"s4"_s, kSpec + u"ПЭ3"_s, {u"Поз. обозна- чение"_s, u"Наименование"_s},
                            {{{1, u"R1"_s}, {2, u"Резистор"_s}}})};
  book.listRows = {SpecRow()};
  p.books = {book};
  p.activeBook = kBook;
  p.title.shown = true;
  p.title.book = kBook;
  p.title.sheet = kSpec;
  p.title.sheetId = u"s3"_s;
  for (const QString& f : JudgedFields()) p.title.fields[f] = SpecRow().value(f);
  p.files = {{kBookPath, {u"1:100:5000"_s, u"aa"_s}}, {kDatabase, {u"2:100:9000"_s, u"bb"_s}}};
  p.docus = {
      {u"1"_s, {{u"DOCU_ID"_s, u"1"_s}, {u"FILE"_s, kBookPath}, {u"SHEE"_s, kSpec}, {u"OBOZ"_s, kSpec}}}};
  return p;
}

// The steps since the last rest: the rows of the specification kept, the window judged on it.
Deed Steps() {
  Deed d;
  d.step = 7;
  d.line = u"click-tab \"список\""_s;
  d.elapsedMs = 800;
  d.limitMs = 30000;
  d.kept[u"s3"_s] = RowsOf(Desk().books.first().sheets[2], u"b1"_s);
  d.window = {true, u"s3"_s, kSpec, {}, {}, std::nullopt, {}};
  return d;
}

SheetPicture& Sheet(Picture& p, const QString& id) {
  for (SheetPicture& s : p.books.first().sheets)
    if (s.id == id) return s;
  throw std::logic_error("no sheet");
}

SheetPicture Unnamed(const QString& id) { return {id, kUnnamed, SheetKind::Entry, {}, {}}; }

// The sheet «ОБОЗ.НАЧЕНИЯ.НЕТ» of a new document saved before its input with the heading of a group
// specification (variant B), and the same sheet once a new document's blank of variant A is laid
// over it.
const QStringList kSpecBHeadings = kSpecHeadings + QStringList{u"Кол. на исполн."_s, u"Кол. на исполн."_s,
                                                               u"Кол. на исполн."_s, u"Приме- чание"_s};
SheetPicture UnnamedB(const QString& id) { return EntrySheet(id, kUnnamed, kSpecBHeadings, {}); }
SheetPicture UnnamedA(const QString& id) {
  return EntrySheet(id, kUnnamed, kSpecHeadings + QStringList{u"Кол."_s, u"Приме- чание"_s}, {});
}

QString RowsQuestion(const QString& sheet) {
  return u"На листе \"%1\" ниже шапки есть данные.\r\nУдалить эти строки? При ответе «Нет» они останутся под "
         u"шапкой документа."_s.arg(sheet);
}

// An input of the document shown.
void Input(Deed& d) {
  d.input = true;
  d.inputTaken = true;
  d.mayWriteDatabase = true;
  d.mayWriteBooks << kBookPath;
}

// The database row an input writes of what the window shows: every field of the window in its
// column.
DocusRow RowOfWindow(const Picture& p, const QString& id) {
  DocusRow row{{u"DOCU_ID"_s, id}, {u"FILE"_s, kBookPath}, {u"SHEE"_s, kSpec}};
  for (const TitleField& f : TitleFields())
    if (!p.title.fields.value(f.heading).isEmpty()) row[f.column] = p.title.fields.value(f.heading);
  return row;
}

// A developer's name typed into the window before an input, and the input's writes as they should
// be: the list row of the document as shown, a database row of what it showed, the workbook and
// the database written.
void Written(Picture& before, Picture& after, Deed& d) {
  Input(d);
  before.title.fields[u"Разраб"_s] = u"Орлова"_s;
  after.title.fields[u"Разраб"_s] = u"Орлова"_s;
  after.books.first().listRows.first()[u"Разраб"_s] = u"Орлова"_s;
  after.docus[u"2"_s] = RowOfWindow(before, u"2"_s);
  after.files[kBookPath].stat = u"1:200:5100"_s;
  after.files[kDatabase].stat = u"2:200:9100"_s;
  d.window.judged = false;  // the window is judged at the rest before the input
}

// A PDF a PDF command wrote as poppler reads it, and what the command expects of it.
std::function<void(Picture&, Picture&, Deed&)> Written(const PdfPicture& read,
                                                       std::optional<PdfExpected> expected) {
  return [=](Picture&, Picture& a, Deed& d) {
    d.mayWritePdf = true;
    d.pdf = expected;
    const QString pdf = u"/desk/Проекты/БП-24/ДУБЛИКАТЫ/x.pdf"_s;
    a.files[pdf] = {u"9:1:1"_s, u"cc"_s};
    a.pdfs[pdf] = read;
  };
}

// «Ввод + PDF» on the formed specification: its stamps count `before` sheets where the command
// began and `after` at the rest (the input switched the title page on or off and formed it anew),
// its PDF has `pages` pages.
std::function<void(Picture&, Picture&, Deed&)> StampsCounted(int before, int after, int pages) {
  return [=](Picture& b, Picture& a, Deed& d) {
    for (const auto& [p, count] : {std::pair{&b, before}, std::pair{&a, after}}) {
      SheetPicture& sheet = Sheet(*p, u"s3"_s);
      sheet.kind = SheetKind::Other;
      sheet.formed = true;
      Put(sheet, 40, 30, u"Листов"_s);
      Put(sheet, 41, 30, QString::number(count));
    }
    Written({true, pages, kSpec + u" Блок питания"_s},
            PdfExpected{kSpec, u"Блок питания"_s, true, before, u"s3"_s})(b, a, d);
  };
}

// The window on the sheet of a new document waiting for its input: the fields it shows, and what
// was typed for that document.
std::function<void(Picture&, Picture&, Deed&)> WaitingShown(const ListRow& shown, const ListRow& typed) {
  return [=](Picture& b, Picture& a, Deed& d) {
    b.books.first().sheets << Unnamed(u"s5"_s);
    a.books.first().sheets << Unnamed(u"s5"_s);
    a.title.sheetId = u"s5"_s;
    a.title.sheet = kUnnamed;
    for (const QString& f : JudgedFields()) a.title.fields[f] = shown.value(f);
    d.window = {true, u"s5"_s, kUnnamed, typed, {}, Waiting{}, {}};
  };
}

// The input as it should be, but its database row holding `text` in `column`.
std::function<void(Picture&, Picture&, Deed&)> DatabaseRow(const QString& column, const QString& text) {
  return [=](Picture& b, Picture& a, Deed& d) {
    Written(b, a, d);
    a.docus[u"2"_s][column] = text;
  };
}

// The workbook saved as «ДП-26.xlsx» by the step; its document's list row holds no designation,
// the window shows the one «БП-24.xlsx» gives, and it read the sheet while the workbook bore
// `readIn`.
std::function<void(Picture&, Picture&, Deed&)> SavedAsSinceReading(const QString& readIn) {
  return [=](Picture&, Picture& a, Deed& d) {
    const QString path = u"/desk/Проекты/БП-24/ДП-26.xlsx"_s;
    a.books.first().name = u"ДП-26.xlsx"_s;
    a.books.first().path = path;
    a.activeBook = a.title.book = u"ДП-26.xlsx"_s;
    a.files[path] = a.files.value(kBookPath);
    d.mayWriteBooks << path;
    a.books.first().listRows.first().remove(u"Обозначение"_s);
    a.title.fields[u"Обозначение"_s] = u"БП-24"_s;
    d.window.readIn = readIn;
  };
}

// A box shown, still open.
std::function<void(Picture&, Picture&, Deed&)> Asked(const QString& text) {
  return [=](Picture&, Picture& a, Deed& d) {
    d.asked << text;
    a.box = {true, 1, text, {u"OK"_s}};
  };
}

// The specification formed (no data-entry layout), a designation pasted under the merged cells
// of its row 110, and the box that refuses to disband it for that.
const QString kPastedUnder = u"АБВГ.741124.010"_s;
const QString kHiddenRefusal =
    u"Документ на листе \"АБВГ.436234.001\" не расформирован: значение «АБВГ.741124.010» в ячейке F110 "
    u"скрыто под объединёнными ячейками. Перенесите его в видимую ячейку или удалите."_s;

void FormedWithPasteUnder(Picture& p) {
  SheetPicture& sheet = Sheet(p, u"s3"_s);
  sheet = SheetPicture{u"s3"_s, kSpec, SheetKind::Other, {}, {}};
  Put(sheet, 1, 3, u"Формат"_s);
  Put(sheet, 1, 7, u"Обозначение"_s);
  Put(sheet, 5, 7, u"АБВГ.301262.001"_s);
  Put(sheet, 110, 6, kPastedUnder);
  sheet.hidden = {{110, 6}};
}

// F3 on that sheet refused with that box, answered; the walk keeps the pasted text for once the
// sheet is disbanded.
std::function<void(Picture&, Picture&, Deed&)> DisbandingRefused(
    const std::function<void(Picture&, Picture&)>& also) {
  return [=](Picture& b, Picture& a, Deed& d) {
    FormedWithPasteUnder(b);
    FormedWithPasteUnder(a);
    KeptSheet& kept = d.kept[u"s3"_s];
    kept.disbanded = true;
    kept.placing = Placing::Ordered;
    kept.loose << kPastedUnder;
    d.asked << kHiddenRefusal;
    also(b, a);
  };
}

// Forming anew asked on the formed sheet and refused for rows left of a sheet whose end was deleted;
// `cut`: the steps deleted rows of that sheet since its forming.
const QString kCutRefusal =
    u"Документ на листе \"АБВГ.436234.001\" не расформирован: строки 67–74 остались от оформления листа, у "
    u"которого удалена строка под рамкой и начало следующего листа. Удалите эти строки или отмените удаление."_s;
std::function<void(Picture&, Picture&, Deed&)> CutSheetRefused(bool cut) {
  return [=](Picture& b, Picture& a, Deed& d) {
    for (Picture* p : {&b, &a}) {
      FormedWithPasteUnder(*p);
      Sheet(*p, u"s3"_s).hidden.clear();
    }
    d.kept[u"s3"_s].cut = cut;
    Asked(kCutRefusal)(b, a, d);
  };
}

// F3 refused as above while a step typed «Кабель связи» into E6 of the sheet `typedOn` (a click
// and keys made while the command ran); `also` changes the pictures.
const QString kTypedMeanwhile = u"Кабель связи"_s;
std::function<void(Picture&, Picture&, Deed&)> TypedWhileRefused(
    const QString& typedOn, const std::function<void(Picture&, Picture&)>& also) {
  return [=](Picture& b, Picture& a, Deed& d) {
    DisbandingRefused(also)(b, a, d);
    d.cellsTyped[typedOn][{6, 5}] = kTypedMeanwhile;
  };
}

// The text the refusal names pasted by the steps of the command into its cell, under merged cells
// or not: where the command began the cell was empty.
std::function<void(Picture&, Picture&, Deed&)> PastedMeanwhile(bool underMerge) {
  return [=](Picture& b, Picture& a, Deed& d) {
    DisbandingRefused([](Picture& b, Picture&) {
      Put(Sheet(b, u"s3"_s), 110, 6, QString());
      Sheet(b, u"s3"_s).hidden.clear();
    })(b, a, d);
    d.cellsTyped[u"s3"_s][{110, 6}] = kPastedUnder;
    if (underMerge) d.cellsTypedUnderMerge[u"s3"_s] << CellAt{110, 6};
  };
}

// F3 on the formed sheet refused for two texts in row 120, in the columns `first` and `second`.
std::function<void(Picture&, Picture&, Deed&)> OneColumnRefused(int first, int second) {
  return [=](Picture& b, Picture& a, Deed& d) {
    for (Picture* p : {&b, &a}) {
      FormedWithPasteUnder(*p);
      Put(Sheet(*p, u"s3"_s), 120, first, u"АБВГ.745113.001"_s);
      Put(Sheet(*p, u"s3"_s), 120, second, u"Стойка"_s);
    }
    d.kept[u"s3"_s].disbanded = true;
    const auto letter = [](int column) { return QString(QChar(u'A' + column - 1)); };
    d.asked << u"Документ на листе \"АБВГ.436234.001\" не расформирован: в строке 120 одна графа получила бы "
               u"два значения, из ячеек "_s +
                   letter(first) + u"120 и "_s + letter(second) + u"120. Оставьте в ней одно значение."_s;
  };
}

// The refusal after an input (`input`) or after F3: the sheet's row 1 holds «список» in column 27, and
// afterwards its row 1 holds the document's designation in `column`.
std::function<void(Picture&, Picture&, Deed&)> InputRefused(int column, bool input) {
  return [=](Picture& b, Picture& a, Deed& d) {
    DisbandingRefused([&](Picture& b, Picture& a) {
      Put(Sheet(b, u"s3"_s), 1, 27, u"список"_s);
      Put(Sheet(a, u"s3"_s), 1, 27, u"список"_s);
      Put(Sheet(a, u"s3"_s), 1, column, u"АБВГ.436234.001"_s);
    })(b, a, d);
    d.input = input;
  };
}

// The refusal after an input (`input`) or after F3: the checker's stamp cell F31, a formula on the
// sheet's «список» row, showed «Петров» and afterwards shows 0 (the row's checker emptied), its
// formula then `after` (none: a text).
const QString kCheckerStamp = u"=список!R5C8"_s;
std::function<void(Picture&, Picture&, Deed&)> StampRefused(bool input, const QString& after) {
  return [=](Picture& b, Picture& a, Deed& d) {
    DisbandingRefused([&](Picture& b, Picture& a) {
      Put(Sheet(b, u"s3"_s), 31, 6, u"Петров"_s);
      Sheet(b, u"s3"_s).formulas[{31, 6}] = kCheckerStamp;
      Put(Sheet(a, u"s3"_s), 31, 6, u"0"_s);
      if (!after.isEmpty()) Sheet(a, u"s3"_s).formulas[{31, 6}] = after;
    })(b, a, d);
    d.input = input;
  };
}

// A text found afterwards in a cell of the refused sheet (none: row 0).
std::function<void(Picture&, Picture&)> Found(int row, int column, const QString& text) {
  return [=](Picture&, Picture& a) {
    if (row > 0) Put(Sheet(a, u"s3"_s), row, column, text);
  };
}

// A new document asked for in a workbook another run holds, refused.
const QString kHeldRefusal =
    u"Книга открыта только для чтения (её держит Иван Петров (ivan, компьютер ws-12, с 16.12.2026 10:15)): "
    u"создание нового документа не выполнено"_s;

// The picker's close refused in a workbook another run holds.
const QString kPickerHeldRefusal =
    u"Книга открыта только для чтения (её держит Иван Петров (ivan, компьютер ws-12, с 16.12.2026 10:15)): "
    u"занесение документов спецификации в базу данных не выполнено"_s;

// «Сохранить как...» of the workbook on screen under the name of another workbook open (its file
// at `otherPath`; none open when it is empty), refused with the box `refusal`; nothing else changes.
const QString kSavedAs = u"/desk/Проекты/БП-24/ДП-26.xlsx"_s;
const QString kElsewhere = u"/desk/Проекты/ДП-26/ДП-26.xlsx"_s;
const QString kNameOpen = u"Книга с именем \"ДП-26.xlsx\" уже открыта; сохраните под другим именем"_s;
const QString kFileOpen =
    u"Файл \"%1\" открыт как другая книга; сохранить поверх него нельзя"_s.arg(kSavedAs);
std::function<void(Picture&, Picture&, Deed&)> SavedAsAnOpenName(const QString& otherPath,
                                                                 const QString& refusal) {
  return [=](Picture& b, Picture& a, Deed& d) {
    if (!otherPath.isEmpty()) {
      BookPicture other;
      other.id = u"b2"_s;
      other.name = u"ДП-26.xlsx"_s;
      other.path = otherPath;
      other.active = u"список"_s;
      other.sheets = {{u"s9"_s, u"список"_s, SheetKind::List, {}, {}}};
      b.books << other;
      b.files[other.path] = {u"4:100:6000"_s, u"dd"_s};
      a.books = b.books;
      a.files = b.files;
    }
    d.mayWriteBooks << kSavedAs;
    Asked(refusal)(b, a, d);
  };
}

// An input whose save asked about the workbook's file, which another program changed (the question
// naming `questioned`), and, the question answered, told what the database took and the file
// lacks (`said`); the file stays as the other program made it, the workbook open holds the input.
const QString kLacks =
    u"Содержание основной надписи «%1» записано в базу данных; книга не сохранена: её файл «%2», названный в "
    u"базе данных, изменён другой программой и введённого не содержит"_s.arg(kSpec, kBook);
const QString kLacksSavedAs =
    u"Содержание основной надписи «%1» записано в базу данных; книга сохранена в файл «Копия.xlsx»: файл "
    u"«%2», названный в базе данных, изменён другой программой и введённого не содержит"_s.arg(kSpec, kBook);
// `judged` false: the input was taken before the program rested, its fields not judged.
std::function<void(Picture&, Picture&, Deed&)> SavedOverChanged(const QString& questioned, const QString& said,
                                                                bool input = true, bool judged = true) {
  return [=](Picture& b, Picture& a, Deed& d) {
    Written(b, a, d);
    d.input = input && judged;
    d.inputTaken = input;
    a.files[kBookPath] = b.files[kBookPath];
    if (!questioned.isEmpty())
      d.asked << u"Файл \"%1\" изменён другой программой после открытия"_s.arg(questioned);
    d.asked << said;
  };
}

// The list of elements, a sheet «список» does not list, on screen in a workbook opened read-only
// or not; the window bound to no sheet and showing the fields given.
std::function<void(Picture&, Picture&, Deed&)> ShownUnlistedWithoutDocument(bool readOnly, ListRow fields) {
  return [=](Picture&, Picture& a, Deed& d) {
    BookPicture& book = a.books.first();
    book.readOnly = readOnly;
    book.active = kSpec + u"ПЭ3"_s;
    a.title.sheetId.clear();
    a.title.sheet.clear();
    for (const QString& f : JudgedFields()) a.title.fields[f] = fields.value(f);
    d.window = {true, u"s4"_s, kSpec + u"ПЭ3"_s, {}, {}, std::nullopt, {}};
  };
}

struct Case {
  const char* what;
  std::function<void(Picture& before, Picture& after, Deed& d)> make;
  QString breaks;  // the invariant broken; empty: every invariant holds
};

const Case kCases[] = {
    {"nothing changed", [](Picture&, Picture&, Deed&) {}, {}},
    // ---- the documents' rows ----
    {"a typed name gone from its data-entry sheet",
     [](Picture&, Picture& a, Deed&) { Put(Sheet(a, u"s3"_s), 3, 5, QString()); }, u"rows-kept"_s},
    {"a row of the sheet one row down",
     [](Picture&, Picture& a, Deed&) {
       SheetPicture& sheet = Sheet(a, u"s3"_s);
       Put(sheet, 5, 1, u"А4"_s);
       Put(sheet, 5, 4, u"АБВГ.301262.001"_s);
       Put(sheet, 5, 5, u"Плата питания"_s);
       Put(sheet, 3, 1, QString());
       Put(sheet, 3, 4, QString());
       Put(sheet, 3, 5, QString());
     },
     u"rows-kept"_s},
    {"a name under another heading",
     [](Picture&, Picture& a, Deed&) {
       Put(Sheet(a, u"s3"_s), 3, 5, QString());
       Put(Sheet(a, u"s3"_s), 3, 3, u"Плата питания"_s);
     },
     u"rows-kept"_s},
    {"a position number the program writes anew", [](Picture&, Picture& a, Deed&) { Put(Sheet(a, u"s3"_s), 3, 3, u"7"_s); },
     {}},
    {"the rows of a disbanded sheet in their order, a row put in among them",
     [](Picture&, Picture& a, Deed& d) {
       SheetPicture& sheet = Sheet(a, u"s3"_s);
       Put(sheet, 6, 5, u"передняя"_s);
       Put(sheet, 4, 5, u"Плата управления"_s);
       Put(sheet, 3, 5, QString());
       Put(sheet, 5, 5, u"Плата питания"_s);
       Put(sheet, 3, 4, QString());
       Put(sheet, 5, 4, u"АБВГ.301262.001"_s);
       Put(sheet, 3, 1, QString());
       Put(sheet, 5, 1, u"А4"_s);
       Put(sheet, 4, 5, QString());
       d.kept[u"s3"_s].placing = Placing::Ordered;
     },
     {}},
    {"a line of a disbanded sheet gone (a stamp row deleted, then formed anew)",
     [](Picture&, Picture& a, Deed& d) {
       Put(Sheet(a, u"s3"_s), 4, 5, QString());
       d.kept[u"s3"_s].placing = Placing::Ordered;
     },
     u"rows-kept"_s},
    {"two lines of a disbanded sheet in the other order",
     [](Picture&, Picture& a, Deed& d) {
       Put(Sheet(a, u"s3"_s), 2, 5, u"передняя"_s);
       Put(Sheet(a, u"s3"_s), 4, 5, u"Документация"_s);
       d.kept[u"s3"_s].placing = Placing::Ordered;
     },
     u"rows-kept"_s},
    {"a disbanded sheet back with a column too many, its rows moved with it",
     [](Picture&, Picture& a, Deed& d) {
       SheetPicture moved{u"s3"_s, kSpec, SheetKind::Entry, {}, {}};
       const SheetPicture& sheet = Sheet(a, u"s3"_s);
       for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
         moved.cells[{it.key().row, it.key().column >= 4 ? it.key().column + 1 : it.key().column}] = it.value();
       Sheet(a, u"s3"_s) = moved;
       d.kept[u"s3"_s].placing = Placing::Ordered;
     },
     u"rows-kept"_s},
    {"a sheet laid out anew as another kind, its texts kept",
     [](Picture&, Picture& a, Deed& d) {
       Sheet(a, u"s3"_s) = EntrySheet(u"s3"_s, kSpec, {u"Поз. обозна- чение"_s, u"Наименование"_s},
                                       {{{2, u"Документация"_s}},
                                        {{1, u"АБВГ.301262.001"_s}, {2, u"Плата питания"_s}},
                                        {{2, u"А4"_s}},
                                        {{2, u"передняя"_s}}});
       d.kept[u"s3"_s].placing = Placing::Anywhere;
     },
     {}},
    {"a text pasted on the formed sheet gone once it is disbanded",
     [](Picture&, Picture&, Deed& d) { d.kept[u"s3"_s].loose << u"Стойка"_s; }, u"rows-kept"_s},
    {"a formed sheet's rows not judged while it is formed",
     [](Picture&, Picture& a, Deed&) {
       Sheet(a, u"s3"_s).kind = SheetKind::Other;
       Sheet(a, u"s3"_s).cells.clear();
       Sheet(a, u"s3"_s).texts.clear();
     },
     {}},
    {"the sheet of kept rows gone",
     [](Picture&, Picture& a, Deed& d) {
       a.books.first().sheets.removeAt(2);
       d.mayWriteDatabase = true;
     },
     u"rows-kept"_s},
    // ---- the writers ----
    {"the database written by no writer",
     [](Picture&, Picture& a, Deed&) { a.files[kDatabase].stat = u"2:300:9000"_s; }, u"writers-only"_s},
    {"the database written by Документ > Удалить",
     [](Picture&, Picture& a, Deed& d) {
       a.files[kDatabase].stat = u"2:300:9000"_s;
       d.mayWriteDatabase = true;
     },
     {}},
    {"a PDF written by no PDF command",
     [](Picture&, Picture& a, Deed&) {
       a.files[u"/desk/Проекты/БП-24/x.pdf"_s] = {u"9:1:1"_s, u"cc"_s};
     },
     u"writers-only"_s},
    {"the workbook rewritten as it was, by no save",
     [](Picture&, Picture& a, Deed&) { a.files[kBookPath].stat = u"7:300:5000"_s; }, u"writers-only"_s},
    {"the workbook written by Ctrl+S",
     [](Picture&, Picture& a, Deed& d) {
       a.files[kBookPath] = {u"7:300:5100"_s, u"ab"_s};
       d.mayWriteBooks << kBookPath;
     },
     {}},
    // ---- the new documents' sheets ----
    {"a second «ОБОЗ.НАЧЕНИЯ.НЕТ»",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << Unnamed(u"s5"_s);
       a.books.first().sheets << Unnamed(u"s5"_s) << Unnamed(u"s6"_s);
       d.newDocumentRequests = 1;
     },
     u"one-unnamed-sheet"_s},
    {"a document sheet added with no request",
     [](Picture&, Picture& a, Deed&) { a.books.first().sheets << Unnamed(u"s5"_s); }, u"document-sheets"_s},
    {"one document sheet for Ctrl+N",
     [](Picture&, Picture& a, Deed& d) {
       a.books.first().sheets << Unnamed(u"s5"_s);
       d.newDocumentRequests = 1;
     },
     {}},
    {"two document sheets for one Ctrl+N",
     [](Picture&, Picture& a, Deed& d) {
       a.books.first().sheets << Unnamed(u"s5"_s) << SheetPicture{u"s6"_s, u"Лист7"_s, SheetKind::Other, {}, {}};
       d.newDocumentRequests = 1;
     },
     u"document-sheets"_s},
    // Deleted, a document's sheet gives its place to the next one (the one before, when it was the
    // last): the ПЭ3 sheet «список» does not list, or the listed specification.
    {"a document deleted, the sheet in its place starting a new document",
     [](Picture&, Picture& a, Deed& d) {
       BookPicture& book = a.books.first();
       book.sheets.removeAt(2);
       book.listRows.clear();
       d.kept.clear();  // the rows there went with it
       book.sheets << Unnamed(u"s5"_s);
     },
     {}},
    {"a document deleted, the waiting new document's sheet in its place, a document sheet added",
     [](Picture&, Picture& a, Deed& d) {
       BookPicture& book = a.books.first();
       book.sheets.removeAt(2);
       book.listRows.clear();
       d.kept.clear();
       d.waitingSheets << u"s4"_s;
       book.sheets << Unnamed(u"s5"_s);
     },
     u"document-sheets"_s},
    {"a document deleted, a listed sheet in its place, a document sheet added",
     [](Picture&, Picture& a, Deed&) {
       BookPicture& book = a.books.first();
       book.sheets.removeLast();
       book.sheets << Unnamed(u"s5"_s);
     },
     u"document-sheets"_s},
    {"a workbook opened with a sheet its file does not hold",
     [](Picture& b, Picture& a, Deed&) {
       b.books.clear();
       b.fileSheets[kBookPath] = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s};
       a.books.first().sheets << Unnamed(u"s9"_s);
     },
     u"document-sheets"_s},
    {"a workbook opened as its file holds it",
     [](Picture& b, Picture&, Deed&) {
       b.books.clear();
       b.fileSheets[kBookPath] = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s};
     },
     {}},
    {"a workbook opened on a document sheet «список» does not list, which starts a new document",
     [](Picture& b, Picture& a, Deed&) {
       b.books.clear();
       b.fileSheets[kBookPath] = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s, u"Лист5"_s};
       b.fileActive[kBookPath] = u"Лист5"_s;
       a.books.first().sheets << SheetPicture{u"s5"_s, u"Лист5"_s, SheetKind::Other, {}, {}} << Unnamed(u"s6"_s);
     },
     {}},
    {"a workbook opened anew on its waiting new document's sheet, which lays another",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.clear();
       b.fileSheets[kBookPath] = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s, u"АБВГ.301261.001"_s};
       b.fileActive[kBookPath] = u"АБВГ.301261.001"_s;
       d.waitingSheets << kBookPath + u"|АБВГ.301261.001"_s;
       a.books.first().sheets << SheetPicture{u"s5"_s, u"АБВГ.301261.001"_s, SheetKind::Entry, {}, {}}
                              << Unnamed(u"s6"_s);
     },
     u"document-sheets"_s},
    {"a workbook saved under another name keeps its sheets",
     [](Picture&, Picture& a, Deed& d) {
       a.books.first().name = u"БП-24 копия.xlsx"_s;
       a.books.first().path = u"/desk/Проекты/БП-24/БП-24 копия.xlsx"_s;
       a.files[a.books.first().path] = {u"8:1:1"_s, u"dd"_s};
       d.mayWriteBooks << a.books.first().path;
       d.window.judged = false;
     },
     {}},
    // ---- the question on the rows ----
    {"a question offering to delete the rows of another document",
     [](Picture& b, Picture& a, Deed& d) {
       a.books.first().sheets << Unnamed(u"s5"_s);
       b.books.first().sheets << Unnamed(u"s5"_s);
       d.asked << RowsQuestion(kSpec + u"ПЭ3"_s);
       d.typingDesignationOf = u"s5"_s;
       d.designationTyped = u"АБВГ.301261.001"_s;
       a.box = {true, 1, RowsQuestion(kSpec + u"ПЭ3"_s), {u"Да"_s, u"Нет"_s}};
     },
     u"rows-question"_s},
    {"a question offering to delete rows while no designation is typed",
     [](Picture&, Picture& a, Deed& d) {
       d.asked << RowsQuestion(kSpec);
       a.box = {true, 1, RowsQuestion(kSpec), {u"Да"_s, u"Нет"_s}};
     },
     u"rows-question"_s},
    {"a new document's blank laid again over the rows of its sheet asks about them",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << Unnamed(u"s5"_s);
       a.books.first().sheets << Unnamed(u"s5"_s);
       d.asked << RowsQuestion(u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s);
       d.newDocumentRequests = 1;
       a.box = {true, 1, RowsQuestion(u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s), {u"Да"_s, u"Нет"_s}};
     },
     {}},
    {"a kind box clicked on a new document with no designation yet asks about the rows of its sheet",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << Unnamed(u"s5"_s);
       a.books.first().sheets << Unnamed(u"s5"_s);
       d.asked << RowsQuestion(u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s);
       d.typingDesignationOf = u"s5"_s;
       a.box = {true, 1, RowsQuestion(u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s), {u"Да"_s, u"Нет"_s}};
     },
     {}},
    {"a workbook opened on a sheet «список» does not list, its new document's blank asking about the rows of "
     "«ОБОЗ.НАЧЕНИЯ.НЕТ»",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.clear();
       b.fileSheets[kBookPath] = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s, kUnnamed};
       b.fileActive[kBookPath] = kUnnamed;
       a.books.first().sheets << Unnamed(u"s5"_s);
       d.asked << RowsQuestion(kUnnamed);
       a.box = {true, 1, RowsQuestion(kUnnamed), {u"Да"_s, u"Нет"_s}};
     },
     {}},
    {"a workbook opened on a document «список» lists, a question on the rows of «ОБОЗ.НАЧЕНИЯ.НЕТ»",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.clear();
       b.fileSheets[kBookPath] = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s, kUnnamed};
       b.fileActive[kBookPath] = kSpec;
       a.books.first().sheets << Unnamed(u"s5"_s);
       d.asked << RowsQuestion(kUnnamed);
       a.box = {true, 1, RowsQuestion(kUnnamed), {u"Да"_s, u"Нет"_s}};
     },
     u"rows-question"_s},
    {"a question on the rows of another sheet at a request for a new document",
     [](Picture&, Picture& a, Deed& d) {
       d.asked << RowsQuestion(kSpec);
       d.newDocumentRequests = 1;
       a.box = {true, 1, RowsQuestion(kSpec), {u"Да"_s, u"Нет"_s}};
     },
     u"rows-question"_s},
    {"the question on the rows of the document whose designation is typed",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << Unnamed(u"s5"_s);
       a.books.first().sheets << SheetPicture{u"s5"_s, u"АБВГ.3012"_s, SheetKind::Entry, {}};
       d.asked << RowsQuestion(u"АБВГ.3012"_s);
       d.typingDesignationOf = u"s5"_s;
       d.designationTyped = u"АБВГ.301261.001"_s;
       a.box = {true, 1, RowsQuestion(u"АБВГ.3012"_s), {u"Да"_s, u"Нет"_s}};
     },
     {}},
    {"the question on the rows of the sheet a designation typed ahead of its document names",
     [](Picture&, Picture& a, Deed& d) {
       a.books.first().sheets << SheetPicture{u"s5"_s, u"АБВГ.3012"_s, SheetKind::Entry, {}};
       d.asked << RowsQuestion(u"АБВГ.3012"_s);
       d.designationTyped = u"АБВГ.301261.001"_s;
       a.box = {true, 1, RowsQuestion(u"АБВГ.3012"_s), {u"Да"_s, u"Нет"_s}};
     },
     {}},
    {"a question on the rows of the document left, the designation typed ahead of the new one",
     [](Picture&, Picture& a, Deed& d) {
       d.asked << RowsQuestion(kSpec);
       d.designationTyped = u"АБВГ.301261.001"_s;
       a.box = {true, 1, RowsQuestion(kSpec), {u"Да"_s, u"Нет"_s}};
     },
     u"rows-question"_s},
    {"the question on the rows asked inside itself",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << Unnamed(u"s5"_s);
       a.books.first().sheets << SheetPicture{u"s5"_s, u"АБВГ.301261.001"_s, SheetKind::Entry, {}};
       d.asked << RowsQuestion(u"АБВГ.3"_s) << RowsQuestion(u"АБВГ.301261.001"_s);
       d.typingDesignationOf = u"s5"_s;
       d.designationTyped = u"АБВГ.301261.001"_s;
       a.box = {true, 2, RowsQuestion(u"АБВГ.301261.001"_s), {u"Да"_s, u"Нет"_s}};
     },
     u"rows-question"_s},
    // ---- looking ----
    {"closing asks to save a workbook the walk did not change",
     [](Picture&, Picture& a, Deed& d) {
       d.untouched[kBook] = a.files[kBookPath];
       d.asked << u"Сохранить изменения в книге \"БП-24.xlsx\"?"_s;
       a.box = {true, 1, d.asked.last(), {u"Да"_s, u"Нет"_s, u"Отмена"_s}};
     },
     u"looking"_s},
    {"closing asks to save a workbook the walk changed",
     [](Picture&, Picture& a, Deed& d) {
       d.asked << u"Сохранить изменения в книге \"БП-24.xlsx\"?"_s;
       a.box = {true, 1, d.asked.last(), {u"Да"_s, u"Нет"_s, u"Отмена"_s}};
     },
     {}},
    {"a workbook the walk did not change closed, its file not as it was",
     [](Picture&, Picture& a, Deed& d) {
       d.untouched[kBook] = a.files[kBookPath];
       a.books.clear();
       a.files[kBookPath] = {u"1:300:5200"_s, u"a2"_s};
       d.mayWriteBooks << kBookPath;
       d.window.judged = false;
     },
     u"looking"_s},
    {"a workbook only looked at, a cell of its document changed",
     [](Picture& b, Picture& a, Deed& d) {
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s}, false};
       Put(Sheet(a, u"s4"_s), 2, 2, u"Резистор С2-33"_s);
     },
     u"looking"_s},
    {"a workbook only looked at, its page marks drawn anew beside the document",
     [](Picture& b, Picture& a, Deed& d) {
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s}, false};
       Put(Sheet(a, u"s3"_s), 4, 6, u"Лист 1"_s);
     },
     {}},
    {"a workbook only looked at, a new document a reading started on a sheet of its own",
     [](Picture& b, Picture& a, Deed& d) {
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s}, true};
       a.books.first().sheets << Unnamed(u"s5"_s);
       d.newDocumentRequests = 1;
     },
     {}},
    {"a workbook only looked at, a reading's new document laying its blank on the file's «ОБОЗ.НАЧЕНИЯ.НЕТ»",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << UnnamedB(u"s5"_s);
       a.books.first().sheets << UnnamedA(u"s5"_s);
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s, kUnnamed}, true};
       d.newDocumentRequests = 1;
     },
     {}},
    {"a workbook only looked at, its «ОБОЗ.НАЧЕНИЯ.НЕТ» laid anew with no reading's new document",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << UnnamedB(u"s5"_s);
       a.books.first().sheets << UnnamedA(u"s5"_s);
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s, kUnnamed}, false};
     },
     u"looking"_s},
    {"a workbook only looked at, its «ОБОЗ.НАЧЕНИЯ.НЕТ» laid anew and a sheet of a new document added too",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << UnnamedB(u"s5"_s);
       a.books.first().sheets << UnnamedA(u"s5"_s) << SheetPicture{u"s6"_s, u"Лист6"_s, SheetKind::Entry, {}, {}};
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s, kUnnamed}, true};
       d.newDocumentRequests = 1;
     },
     u"looking"_s},
    {"a workbook only looked at, a sheet added with no reading's new document",
     [](Picture& b, Picture& a, Deed& d) {
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s}, false};
       a.books.first().sheets << Unnamed(u"s5"_s);
       d.newDocumentRequests = 1;
     },
     u"looking"_s},
    {"a workbook only looked at, a sheet the reading named after its list row",
     [](Picture& b, Picture& a, Deed& d) {
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, u"АБВГ.436234.00"_s, kSpec + u"ПЭ3"_s}, false};
     },
     {}},
    {"a workbook only looked at, its list row changed",
     [](Picture& b, Picture& a, Deed& d) {
       d.looked[u"b1"_s] = {b.books.first(), {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s}, false};
       a.books.first().listRows.first()[u"Утв"_s] = u"Петров"_s;
       d.window.judged = false;
     },
     u"looking"_s},
    // ---- the window ----
    {"the window showing its load texts",
     [](Picture&, Picture& a, Deed&) { a.title.fields[u"Наименование"_s] = u"\r\nОЖИДАЕМ...\r\n"_s; },
     u"window-shows-sheet"_s},
    {"the window showing another document's fields",
     [](Picture&, Picture& a, Deed&) { a.title.fields[u"Наименование"_s] = u"Щит управления"_s; },
     u"window-shows-sheet"_s},
    {"the window on another sheet than the one on screen",
     [](Picture&, Picture& a, Deed& d) {
       a.title.sheetId = u"s4"_s;
       a.title.sheet = kSpec + u"ПЭ3"_s;
       d.window.sheetId = u"s3"_s;
     },
     u"window-shows-sheet"_s},
    {"the window with no document on «список»",
     [](Picture&, Picture& a, Deed& d) {
       a.title.sheetId.clear();
       a.title.sheet.clear();
       d.window = {true, u"s1"_s, u"список"_s, {}, {}, std::nullopt, {}};
     },
     {}},
    {"a workbook opened read-only, the window with no document on a sheet «список» does not list",
     ShownUnlistedWithoutDocument(true, {}), {}},
    {"a workbook that may be written, the window with no document on a sheet «список» does not list",
     ShownUnlistedWithoutDocument(false, {}), u"window-shows-sheet"_s},
    {"a workbook opened read-only, the window with no document showing the row of another",
     ShownUnlistedWithoutDocument(true, SpecRow()), u"window-shows-sheet"_s},
    {"a signature typed and shown",
     [](Picture&, Picture& a, Deed& d) {
       a.title.fields[u"Утв"_s] = u"Петров"_s;
       d.window.typed[u"Утв"_s] = u"Петров"_s;
     },
     {}},
    {"a signature typed, the window showing the row's again",
     [](Picture&, Picture&, Deed& d) { d.window.typed[u"Утв"_s] = u"Петров"_s; }, u"window-shows-sheet"_s},
    {"a signature picked from the floating list, whichever it is",
     [](Picture&, Picture& a, Deed& d) {
       a.title.fields[u"Утв"_s] = u"Орлова"_s;
       d.window.unknown << u"Утв"_s;
     },
     {}},
    {"keys typed into the organisation's box landing in the designation",
     [](Picture&, Picture& a, Deed& d) {
       a.title.fields[u"Обозначение"_s] = u"ООО Гидромаш"_s + kSpec;
       d.window.typed[u"Фирма"_s] = u"ООО Гидромаш"_s;
     },
     u"window-shows-sheet"_s},
    {"the waiting new document shown with what was typed for it",
     WaitingShown({{u"Наименование"_s, u"Модуль связи"_s}}, {{u"Наименование"_s, u"Модуль связи"_s}}), {}},
    {"the waiting new document shown anew without what was typed for it",
     WaitingShown({}, {{u"Наименование"_s, u"Модуль связи"_s}}), u"window-shows-sheet"_s},
    {"a new document's name the register gives its designation",
     [](Picture& b, Picture& a, Deed& d) {
       WaitingShown({{u"Обозначение"_s, u"АБВГ.468332.001ПЭ3"_s}, {u"Наименование"_s, u"Модуль силовой"_s}},
                    {{u"Обозначение"_s, u"АБВГ.468332.001ПЭ3"_s}})(b, a, d);
       a.docus[u"4"_s] = {{u"DOCU_ID"_s, u"4"_s}, {u"OBOZ"_s, u"АБВГ.468332.001"_s}, {u"NAIM"_s, u"Модуль силовой"_s}};
     },
     {}},
    {"a new document's name neither typed nor the database's",
     WaitingShown({{u"Обозначение"_s, u"АБВГ.468332.001ПЭ3"_s}, {u"Наименование"_s, u"Блок питания"_s}},
                  {{u"Обозначение"_s, u"АБВГ.468332.001ПЭ3"_s}}),
     u"window-shows-sheet"_s},
    {"a list row without designation, the window showing the file's",
     [](Picture&, Picture& a, Deed&) {
       a.books.first().listRows.first().remove(u"Обозначение"_s);
       a.title.fields[u"Обозначение"_s] = u"БП-24"_s;
     },
     {}},
    {"a list row without designation, the window showing another",
     [](Picture&, Picture& a, Deed&) {
       a.books.first().listRows.first().remove(u"Обозначение"_s);
       a.title.fields[u"Обозначение"_s] = u"БП-25"_s;
     },
     u"window-shows-sheet"_s},
    {"a list row without designation, the window showing the file's it read the sheet in, saved as another since",
     SavedAsSinceReading(kBook), {}},
    {"a list row without designation, the window showing the file's before a save as another it read the sheet in",
     SavedAsSinceReading(u"ДП-26.xlsx"_s), u"window-shows-sheet"_s},
    {"the screen showing the fields of the document shown before, the fields right",
     [](Picture&, Picture& a, Deed&) { a.title.unlikeOnScreen = {u"Обозначение"_s, u"Наименование"_s}; },
     u"window-shows-sheet"_s},
    {"the screen unlike the fields while the walk cannot tell what they should hold",
     [](Picture&, Picture& a, Deed& d) {
       a.title.unlikeOnScreen = {u"Разраб"_s};
       d.window.judged = false;
     },
     u"window-shows-sheet"_s},
    // ---- the input's writes ----
    {"the input as it should be", [](Picture& b, Picture& a, Deed& d) { Written(b, a, d); }, {}},
    {"a list row holding another designation",
     [](Picture& b, Picture& a, Deed& d) {
       Written(b, a, d);
       a.books.first().listRows.first()[u"Обозначение"_s] = QString();
     },
     u"input-writes-shown"_s},
    {"a new document entered with a designation, its sheet not named after it",
     [](Picture& b, Picture& a, Deed& d) {
       Input(d);
       d.window.judged = false;
       for (Picture* p : {&b, &a}) p->books.first().sheets << Unnamed(u"s5"_s);
       b.title.sheetId = u"s5"_s;
       b.title.sheet = kUnnamed;
       b.title.fields[u"Обозначение"_s] = u"АБВГ.301261.001"_s;
       ListRow row = SpecRow();
       row[u"Лист"_s] = kUnnamed;
       for (const QString& f : JudgedFields()) row[f] = b.title.fields.value(f);
       a.books.first().listRows << row;
     },
     u"input-writes-shown"_s},
    {"a list row written into the workbook shown, saved as another file by the input",
     [](Picture& b, Picture& a, Deed& d) {
       Written(b, a, d);
       a.books.first().name = u"Копия.xlsx"_s;
       a.books.first().path = u"/desk/Проекты/БП-24/Копия.xlsx"_s;
       a.title.book = u"Копия.xlsx"_s;
       a.activeBook = u"Копия.xlsx"_s;
       d.mayWriteBooks << a.books.first().path;
     },
     {}},
    {"a list row written into the workbook not shown",
     [](Picture& b, Picture& a, Deed& d) {
       Written(b, a, d);
       BookPicture other = b.books.first();
       other.id = u"b2"_s;
       for (SheetPicture& sheet : other.sheets) sheet.id += u"b"_s;
       other.name = kOther;
       other.path = u"/desk/Проекты/ЩУ-1/Щит ЩУ-1.xlsx"_s;
       b.books << other;
       a.books.first().listRows = other.listRows;
       other.listRows.first()[u"Разраб"_s] = u"Орлова"_s;
       a.books << other;
     },
     u"input-writes-shown"_s},
    {"a database row naming another file",
     DatabaseRow(u"FILE"_s, u"/desk/Проекты/ЩУ-1/Щит ЩУ-1.xlsx"_s), u"database-as-shown"_s},
    {"a database row naming another sheet", DatabaseRow(u"SHEE"_s, kSpec + u"ПЭ3"_s), u"database-as-shown"_s},
    {"a database row holding another name than the window showed", DatabaseRow(u"NAIM"_s, u"Щит управления"_s),
     u"database-as-shown"_s},
    {"a database row holding an old signature", DatabaseRow(u"DESI"_s, u"Иванов"_s), u"database-as-shown"_s},
    {"a database row unlike the window, the database said to be busy",
     [](Picture& b, Picture& a, Deed& d) {
       Written(b, a, d);
       a.docus[u"2"_s][u"NAIM"_s] = u"Щит управления"_s;
       d.asked << u"Книга сохранена; в базу данных изменения не записаны: база данных занята"_s;
     },
     {}},
    {"database rows not read before the input, another program holding the database",
     [](Picture& b, Picture& a, Deed& d) {
       Written(b, a, d);
       b.docus.clear();
       b.docusRead = false;
       a.docus[u"2"_s][u"NAIM"_s] = u"Щит управления"_s;
     },
     {}},
    // ---- the PDFs ----
    {"a formed document's PDF as it should be",
     Written({true, 4, u"АБВГ.436234.001 Блок питания Лист 2"_s}, PdfExpected{kSpec, u"Блок питания"_s, true, 4}), {}},
    {"a PDF that does not open", Written({false, 0, {}}, std::nullopt), u"pdf-opens"_s},
    {"a formed document's PDF without its name",
     Written({true, 4, u"АБВГ.436234.001 Лист 2"_s}, PdfExpected{kSpec, u"Блок питания"_s, true, 4}),
     u"pdf-opens"_s},
    {"a formed document's PDF with a page fewer than its stamps count",
     Written({true, 3, u"АБВГ.436234.001 Блок питания"_s}, PdfExpected{kSpec, u"Блок питания"_s, true, 4}),
     u"pdf-opens"_s},
    {"a formed document's PDF with the title page its input laid, as the stamps count it at the rest",
     StampsCounted(1, 2, 2), {}},
    {"the same PDF with the title page its input took away", StampsCounted(2, 1, 1), {}},
    {"the same PDF taken before the title page was laid", StampsCounted(1, 2, 1), u"pdf-opens"_s},
    {"a data-entry sheet's PDF judged only to open",
     Written({true, 1, u"Поз."_s}, PdfExpected{kSpec, u"Блок питания"_s, false, 0}), {}},
    // ---- the boxes and the time ----
    {"a box the walk does not know", Asked(u"Ошибка в ячейке A1A3"_s), u"unknown-box"_s},
    {"a box the walk knows, in its state",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().path.clear();
       Asked(u"Для продолжения сохраните один раз файл для спецификаций"_s)(b, a, d);
     },
     {}},
    {"a box the walk knows, outside its state (the workbook saved once)",
     Asked(u"Для продолжения сохраните один раз файл для спецификаций"_s), u"unknown-box"_s},
    {"a delete on a waiting new document that finds no list row",
     [](Picture& b, Picture& a, Deed& d) {
       d.waitingSheets << u"s3"_s;
       Asked(u"Строка атрибутов в листе список не найдена"_s)(b, a, d);
     },
     u"unknown-box"_s},
    {"disbanding refused for a value merged cells hide, the sheet left as it was",
     DisbandingRefused([](Picture&, Picture&) {}), {}},
    {"the refusal naming a cell that merged cells do not hide",
     DisbandingRefused([](Picture& b, Picture&) { Sheet(b, u"s3"_s).hidden.clear(); }), u"unknown-box"_s},
    {"the refusal naming a value the cell does not hold",
     DisbandingRefused([](Picture& b, Picture& a) {
       Put(Sheet(b, u"s3"_s), 110, 6, u"АБВГ.741124.011"_s);
       Put(Sheet(a, u"s3"_s), 110, 6, u"АБВГ.741124.011"_s);
     }),
     u"unknown-box"_s},
    {"the refusal naming a value the steps pasted under merged cells in the same command",
     PastedMeanwhile(true), {}},
    {"the refusal naming a value the steps pasted into a cell merged cells do not hide",
     PastedMeanwhile(false), u"unknown-box"_s},
    {"the refusal naming the sheet by the designation the steps typed for its document",
     [](Picture& b, Picture& a, Deed& d) {
       DisbandingRefused([](Picture&, Picture&) {})(b, a, d);
       d.asked = {QString(kHiddenRefusal).replace(u"АБВГ.436234.001"_s, u"АБВГ.301261.001СБ"_s)};
       d.typingDesignationOf = u"s3"_s;
       d.designationTyped = u"АБВГ.301261.001СБ"_s;
     },
     {}},
    {"disbanding refused for two texts of a row under one heading",
     OneColumnRefused(7, 8), {}},
    {"the same refusal naming two cells under two headings", OneColumnRefused(3, 7), u"unknown-box"_s},
    {"forming, a paste under its merged cells and forming anew refused, in one command",
     [](Picture& b, Picture& a, Deed& d) {
       PastedMeanwhile(true)(b, a, d);
       Sheet(b, u"s3"_s) = Desk().books.first().sheets[2];
     },
     {}},
    {"an input whose forming anew was refused, its heading link cells written", InputRefused(28, true), {}},
    {"an input whose forming anew was refused, a cell of the sheet's data written", InputRefused(7, true),
     u"rows-kept"_s},
    {"disbanding refused, the heading link cells written by no input", InputRefused(28, false), u"rows-kept"_s},
    {"an input whose forming anew was refused, a stamp showing what it wrote into the list row",
     StampRefused(true, kCheckerStamp), {}},
    {"an input whose forming anew was refused, a stamp's formula written over",
     StampRefused(true, u"=список!R6C8"_s), u"rows-kept"_s},
    {"an input whose forming anew was refused, a stamp become a text", StampRefused(true, QString()),
     u"rows-kept"_s},
    {"disbanding refused, a stamp showing another value with no input", StampRefused(false, kCheckerStamp),
     u"rows-kept"_s},
    {"disbanding refused, the pasted text gone all the same",
     DisbandingRefused([](Picture&, Picture& a) { Put(Sheet(a, u"s3"_s), 110, 6, QString()); }),
     u"rows-kept"_s},
    {"disbanding refused, the sheet laid out in its data-entry layout all the same",
     DisbandingRefused([](Picture&, Picture& a) { Sheet(a, u"s3"_s) = Desk().books.first().sheets[2]; }),
     u"rows-kept"_s},
    {"disbanding refused, a text typed meanwhile into the cell clicked on the formed sheet",
     TypedWhileRefused(u"s3"_s, Found(6, 5, kTypedMeanwhile)), {}},
    {"disbanding refused, a text typed meanwhile that did not land", TypedWhileRefused(u"s3"_s, Found(0, 0, {})),
     u"rows-kept"_s},
    {"disbanding refused, a text typed meanwhile found in another cell than the one clicked",
     TypedWhileRefused(u"s3"_s, Found(5, 5, kTypedMeanwhile)), u"rows-kept"_s},
    {"disbanding refused, a text typed meanwhile, another text in its cell",
     TypedWhileRefused(u"s3"_s, Found(6, 5, u"Кабель"_s)), u"rows-kept"_s},
    {"disbanding refused, a text typed meanwhile on another sheet found on this one",
     TypedWhileRefused(u"s4"_s, Found(6, 5, kTypedMeanwhile)), u"rows-kept"_s},
    {"disbanding refused, a text typed meanwhile, a cell beside it changed too",
     TypedWhileRefused(u"s3"_s,
                       [](Picture& b, Picture& a) {
                         Found(6, 5, kTypedMeanwhile)(b, a);
                         Put(Sheet(a, u"s3"_s), 5, 7, QString());
                       }),
     u"rows-kept"_s},
    {"disbanding refused, the sheet laid out anew though the step typed into it",
     TypedWhileRefused(u"s3"_s,
                       [](Picture& b, Picture& a) {
                         Sheet(a, u"s3"_s) = Desk().books.first().sheets[2];
                         Found(6, 5, kTypedMeanwhile)(b, a);
                       }),
     u"rows-kept"_s},
    {"a new document refused in a workbook another run holds",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().readOnly = a.books.first().readOnly = true;
       Asked(kHeldRefusal)(b, a, d);
     },
     {}},
    {"a new document refused in a workbook another run holds, its sheet added all the same",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().readOnly = a.books.first().readOnly = true;
       Asked(kHeldRefusal)(b, a, d);
       a.box.open = false;  // answered
       a.books.first().sheets << Unnamed(u"s5"_s);
       d.newDocumentRequests = 1;
     },
     u"document-sheets"_s},
    {"the same refusal in a workbook opened for writing", Asked(kHeldRefusal), u"unknown-box"_s},
    {"an untick that finds none of its entry's rows says so",
     [](Picture& b, Picture& a, Deed& d) {
       d.untickFindsNothing = true;
       Asked(u"Запись для удаления не найдена!"_s)(b, a, d);
     },
     {}},
    {"the same said where the entry's rows are there", Asked(u"Запись для удаления не найдена!"_s),
     u"unknown-box"_s},
    {"forming or a PDF refused on a sheet that holds no document",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().sheets << SheetPicture{u"s5"_s, u"Лист5"_s, SheetKind::Other, {}, {}};
       a.books.first().sheets << SheetPicture{u"s5"_s, u"Лист5"_s, SheetKind::Other, {}, {}};
       Asked(u"Лист \"Лист5\" не является документом."_s)(b, a, d);
     },
     {}},
    {"the same refusal naming a data-entry document", Asked(u"Лист \"%1\" не является документом."_s.arg(kSpec)),
     u"unknown-box"_s},
    {"the same refusal naming a formed document",
     [](Picture& b, Picture& a, Deed& d) {
       for (Picture* p : {&b, &a}) {
         Sheet(*p, u"s3"_s).kind = SheetKind::Other;
         Sheet(*p, u"s3"_s).formed = true;
       }
       Asked(u"Лист \"%1\" не является документом."_s.arg(kSpec))(b, a, d);
     },
     u"unknown-box"_s},
    {"a new document refused on the designation of a document «список» lists",
     Asked(u"Документ «АБВГ.436234.001» уже есть в книге: новый документ на его листе не создаётся."_s), {}},
    {"the same refusal naming a sheet «список» does not list",
     Asked(u"Документ «АБВГ.436234.001ПЭ3» уже есть в книге: новый документ на его листе не создаётся."_s),
     u"unknown-box"_s},
    {"an input with its PDF refused in a workbook another run holds",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().readOnly = a.books.first().readOnly = true;
       Asked(u"Книга открыта только для чтения (её держит Иван Петров (ivan, компьютер ws-12, с 16.12.2026 "
             u"10:15)): занесение основной надписи и создание PDF не выполнено"_s)(b, a, d);
     },
     {}},
    {"the document's deletion refused in a workbook another run holds",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().readOnly = a.books.first().readOnly = true;
       Asked(u"Книга открыта только для чтения (её держит Иван Петров (ivan, компьютер ws-12, с 16.12.2026 "
             u"10:15)): удаление документа не выполнено"_s)(b, a, d);
     },
     {}},
    {"the picker's close refused, its workbook held while another workbook is on screen",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().readOnly = a.books.first().readOnly = true;
       b.pickerBook = a.pickerBook = b.books.first().name;
       b.activeBook = a.activeBook = u"ostrim1"_s;
       Asked(kPickerHeldRefusal)(b, a, d);
     },
     {}},
    {"the same refusal where the picker's workbook is open for writing",
     [](Picture& b, Picture& a, Deed& d) {
       b.pickerBook = a.pickerBook = b.books.first().name;
       Asked(kPickerHeldRefusal)(b, a, d);
     },
     u"unknown-box"_s},
    {"forming anew refused for rows left of a sheet the steps cut since its forming", CutSheetRefused(true), {}},
    {"the same refusal on a formed sheet nobody cut", CutSheetRefused(false), u"unknown-box"_s},
    {"forming refused in a workbook another run holds",
     [](Picture& b, Picture& a, Deed& d) {
       b.books.first().readOnly = a.books.first().readOnly = true;
       Asked(u"Книга открыта только для чтения (её держит Иван Петров (ivan, компьютер ws-12, с 16.12.2026 "
             u"10:15)): формирование документа не выполнено"_s)(b, a, d);
     },
     u"unknown-box"_s},
    {"a save under the name of another workbook open, refused", SavedAsAnOpenName(kElsewhere, kNameOpen), {}},
    {"the same refusal with no workbook of that name open", SavedAsAnOpenName({}, kNameOpen), u"unknown-box"_s},
    {"the same refusal where the workbook of that name has that very file", SavedAsAnOpenName(kSavedAs, kNameOpen),
     u"unknown-box"_s},
    {"a save over the file of another workbook open, refused", SavedAsAnOpenName(kSavedAs, kFileOpen), {}},
    {"the same refusal where the workbook of that name has another file", SavedAsAnOpenName(kElsewhere, kFileOpen),
     u"unknown-box"_s},
    {"a refused save, yet the file of that name written",
     [](Picture& b, Picture& a, Deed& d) {
       SavedAsAnOpenName(kElsewhere, kNameOpen)(b, a, d);
       a.files[kSavedAs] = {u"5:300:7000"_s, u"ee"_s};
     },
     u"unknown-box"_s},
    {"a refused save, yet the workbook saved takes the name",
     [](Picture& b, Picture& a, Deed& d) {
       SavedAsAnOpenName(kElsewhere, kNameOpen)(b, a, d);
       a.books.first().name = u"ДП-26.xlsx"_s;
       a.books.first().path = kSavedAs;
       a.activeBook = a.title.book = u"ДП-26.xlsx"_s;
     },
     u"unknown-box"_s},
    {"an input whose save over a file another program changed is called off", SavedOverChanged(kBookPath, kLacks),
     {}},
    {"the same save made as another file", SavedOverChanged(kBookPath, kLacksSavedAs), {}},
    {"the same save made as another file by an input taken in a hurry",
     SavedOverChanged(kBookPath, kLacksSavedAs, true, false), {}},
    {"what the file lacks told with no question about it", SavedOverChanged({}, kLacks), u"unknown-box"_s},
    {"what the file lacks told after a question about another file",
     SavedOverChanged(u"/desk/Проекты/ЩУ-1/Щит ЩУ-1.xlsx"_s, kLacks), u"unknown-box"_s},
    {"what the file lacks told with no input", SavedOverChanged(kBookPath, kLacks, false), u"unknown-box"_s},
    {"a step over its time", [](Picture&, Picture&, Deed& d) { d.elapsedMs = 30001; }, u"step-time"_s},
    {"a step waiting for a database another program holds",
     [](Picture&, Picture&, Deed& d) {
       d.elapsedMs = 45000;
       d.databaseHeld = true;
     },
     {}},
};

std::set<QString> Broken(const std::vector<Breach>& breaches) {
  std::set<QString> names;
  for (const Breach& b : breaches) names.insert(b.invariant);
  return names;
}

TEST(Judge, EachPairBreaksOnlyItsInvariantOrNone) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Picture before = Desk(), after = Desk();
    Deed deed = Steps();
    c.make(before, after, deed);
    const std::vector<Breach> breaches = Judge(before, after, deed);
    const std::set<QString> expected = c.breaks.isEmpty() ? std::set<QString>{} : std::set<QString>{c.breaks};
    EXPECT_EQ(Broken(breaches), expected)
        << (breaches.empty() ? std::string() : breaches.front().what.toStdString());
    for (const Breach& b : breaches) EXPECT_FALSE(b.what.isEmpty()) << b.invariant.toStdString();
  }
}

// With a box open the command has not ended: what it leaves is judged once it has.
TEST(Judge, WhatACommandLeavesIsJudgedOnceItsBoxesAreAnswered) {
  Picture before = Desk(), after = Desk();
  Put(Sheet(after, u"s3"_s), 3, 5, QString());
  after.box = {true,
               1,
               u"Вы действительно хотите\r\n\r\nбезвозвратно удалить документ\r\n\r\nX?"_s,
               {u"OK"_s, u"Отмена"_s}};
  EXPECT_TRUE(Judge(before, after, Steps()).empty());
  after.box = {};
  EXPECT_EQ(Broken(Judge(before, after, Steps())), std::set<QString>{u"rows-kept"_s});
}

TEST(Judge, TheEndOfAWalksProcess) {
  const struct {
    ProcessEnd end;
    QString breaks;
  } cases[] = {
      {{kWalkHeld, 0, false, {}}, {}},
      {{kWalkBreached, 0, false, {}}, {}},
      {{kWalkSetupFailed, 0, false, {}}, {}},
      {{0, 11, false, {}}, u"process-crash"_s},
      {{0, 6, false, u"frame #0 in Binder::~Binder()"_s}, u"process-crash"_s},
      {{1, 0, false, {}}, u"process-crash"_s},
      {{1, 0, false, u"==1==ERROR: AddressSanitizer: heap-use-after-free on address"_s},
       u"sanitizer-report"_s},
      {{1, 0, false, u"Walk.cpp:12:3: runtime error: signed integer overflow"_s}, u"sanitizer-report"_s},
      {{0, 9, true, {}}, u"step-time"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end.output.toStdString() + " exit " + std::to_string(c.end.exitCode));
    const std::optional<Breach> b = EndBreach(c.end);
    EXPECT_EQ(b ? b->invariant : QString(), c.breaks);
  }
}

// Every invariant of the table is broken by some pair above (or by a process's end).
TEST(Judge, EveryInvariantIsSeenFailing) {
  std::set<QString> seen{u"process-crash"_s, u"sanitizer-report"_s};
  for (const Case& c : kCases) seen.insert(c.breaks);
  for (const Invariant& i : Invariants()) EXPECT_TRUE(seen.contains(QString::fromLatin1(i.name))) << i.name;
}

// A workbook differs from its file by a sheet the file does not hold: a sheet a reading named
// after its list row, a new document's sheet.
TEST(Judge, AWorkbookDiffersFromItsFileByTheSheetsItDoesNotHold) {
  const BookPicture book = Desk().books.first();
  const QStringList inFile = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s};
  EXPECT_FALSE(DiffersFromFile(book, inFile));
  EXPECT_TRUE(DiffersFromFile(book, {u"список"_s, u"дерево"_s, kSpec.chopped(1), kSpec + u"ПЭ3"_s}));
  BookPicture added = book;
  added.sheets << Unnamed(u"s5"_s);
  EXPECT_TRUE(DiffersFromFile(added, inFile));
  EXPECT_FALSE(DiffersFromFile(added, inFile + QStringList{kUnnamed}));
}

// The rows a data-entry sheet holds as the judge keeps them, and where they stand once moved about.
TEST(Judge, TheRowsOfASheetAndTheirOrder) {
  const SheetPicture sheet = Desk().books.first().sheets[2];
  const KeptSheet kept = RowsOf(sheet, u"b1"_s);
  ASSERT_EQ(kept.rows.size(), 3);
  EXPECT_EQ(kept.rows[1].row, 3);
  EXPECT_EQ(kept.rows[1].cells.value(4), u"АБВГ.301262.001"_s);
  EXPECT_EQ(kept.headings.value(3), u"Поз."_s);
  // The position numbers are not kept: the program writes them.
  SheetPicture numbered = sheet;
  Put(numbered, 3, 3, u"5"_s);
  EXPECT_FALSE(RowsOf(numbered, u"b1"_s).rows[1].cells.contains(3));
  // Moved down by rows put in among them, each found in order.
  SheetPicture moved = sheet;
  for (int column : {1, 4, 5}) {
    Put(moved, 6, column, sheet.at(3, column));
    Put(moved, 3, column, QString());
  }
  Put(moved, 4, 5, u"Плата управления"_s);
  Put(moved, 7, 5, u"передняя"_s);
  Put(moved, 4 + 0, 5, u"Плата управления"_s);
  EXPECT_EQ(FindInOrder(kept, moved), (QList<int>{2, 6, 7}));
  // A row gone.
  SheetPicture gone = sheet;
  Put(gone, 4, 5, QString());
  EXPECT_EQ(FindInOrder(kept, gone), (QList<int>{2, 3, -1}));
}

// A data-entry sheet a rest sees first while the command that typed a row onto it goes on (a box
// open): its rows as it stands, judged as the steps told of it once the command ends. Ctrl+N, at once
// a row typed on the new document's sheet, Ctrl+N again and the designation of a register of
// purchased items: the question of its rows stands; «Нет» keeps the row, under the register's
// heading laid over it, one row lower.
TEST(Judge, TheRowsOfASheetFirstSeenWhileItsCommandGoesOn) {
  const QMap<int, QString> row = {{1, u"А4"_s}, {4, u"АБВГ.301269.002"_s}, {5, u"Плата индикации"_s}};
  const SheetPicture typed = EntrySheet(u"s5"_s, kUnnamed, kSpecHeadings, {row});
  // The row typed, and the sheet taken again by the request for a new document.
  KeptSheet told;
  told.rows = {KeptRow{2, row, {}}};
  told.placing = Placing::Anywhere;
  const struct {
    const char* what;
    const KeptSheet* told;
    bool commandEnded;
    Placing placing;
  } cases[] = {
      {"told laid anew, a box open", &told, false, Placing::Anywhere},
      {"told laid anew, the command ended", &told, true, Placing::Exact},
      {"told nothing, a box open", nullptr, false, Placing::Exact},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const KeptSheet kept = FirstSeenRows(typed, u"b1"_s, c.told, c.commandEnded);
    EXPECT_EQ(int(kept.placing), int(c.placing));
    ASSERT_EQ(kept.rows.size(), 1);
    EXPECT_EQ(kept.rows[0].cells, row);
    EXPECT_EQ(kept.headings.value(4), u"Обозначение"_s);
  }
  SheetPicture laid = EntrySheet(u"s5"_s, u"АБВГ.436234.002ВП"_s,
                                 {u"№ строки"_s, u"Наименование"_s, u"Код продукции"_s,
                                  u"Обозначение документа на поставку"_s, u"Поставщик"_s},
                                 {{}, row});
  laid.layoutRows = {2};
  Picture before = Desk(), after = Desk();
  before.books.first().sheets << typed;
  after.books.first().sheets << laid;
  Deed deed = Steps();
  deed.kept[u"s5"_s] = FirstSeenRows(typed, u"b1"_s, &told, false);
  EXPECT_TRUE(Judge(before, after, deed).empty());
  // Taken as it stood behind the box, the row is judged in its place under the specification's
  // headings.
  deed.kept[u"s5"_s] = RowsOf(typed, u"b1"_s);
  EXPECT_EQ(Broken(Judge(before, after, deed)), std::set<QString>{u"rows-kept"_s});
}

// A new document a request or a reading starts takes again the workbook's sheet «ОБОЗ.НАЧЕНИЯ.НЕТ»
// «список» does not list, and lays its blank over it. A new document of variant B saved before its
// input, the program started again on its sheet: the reading's new document lays the blank of
// variant A there, and the sheet, first seen as the file held it, is judged by its rows anywhere on
// it, not by the headings the file held.
TEST(Judge, TheSheetANewDocumentTakesAgain) {
  BookPicture book = Desk().books.first();
  book.sheets << UnnamedA(u"s5"_s);
  BookPicture listed = book;
  listed.listRows << ListRow{{u"Лист"_s, kUnnamed}};
  EXPECT_TRUE(TakenAgainByNewDocument(kUnnamed, &book));
  EXPECT_TRUE(TakenAgainByNewDocument(kUnnamed, nullptr));
  EXPECT_FALSE(TakenAgainByNewDocument(kUnnamed, &listed));
  EXPECT_FALSE(TakenAgainByNewDocument(kSpec, &book));

  const QStringList inFile = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s, kUnnamed};
  const struct {
    const char* what;
    QString fileActive;
    bool openBefore;
    QString waiting;
    bool starts;
  } cases[] = {
      {"opened on a sheet «список» does not list", kUnnamed, false, {}, true},
      {"opened on a document «список» lists", kSpec, false, {}, false},
      {"opened on «список»", u"список"_s, false, {}, false},
      {"open before", kUnnamed, true, {}, false},
      {"opened on its waiting new document's sheet", kUnnamed, false, kBookPath + u'|' + kUnnamed, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picture before = Desk();
    if (!c.openBefore) before.books.clear();
    before.fileSheets[kBookPath] = inFile;
    before.fileActive[kBookPath] = c.fileActive;
    Deed deed = Steps();
    if (!c.waiting.isEmpty()) deed.waitingSheets << c.waiting;
    EXPECT_EQ(OpenedOnUnlisted(before, book, deed), c.starts);
  }

  Picture before = Desk(), after = Desk();
  before.books.clear();
  before.fileSheets[kBookPath] = inFile;
  before.fileActive[kBookPath] = kUnnamed;
  after.books.first() = book;
  Deed deed = Steps();
  deed.kept[u"s5"_s] = RowsOf(UnnamedB(u"s5"_s), u"b1"_s);
  EXPECT_EQ(Broken(Judge(before, after, deed)), std::set<QString>{u"rows-kept"_s});
  deed.kept[u"s5"_s].placing = Placing::Anywhere;
  EXPECT_TRUE(Judge(before, after, deed).empty());
}

// The rows an untick of a picker's entry takes out: those its tick put in; else, on a list of
// elements, the row of the item's name whatever its position designator («C4...C7» is no
// designation), and on a specification a document's row (its designation ending in the code)
// with its name lines, or an item's name lines joined.
TEST(Judge, TheRowsAnUntickTakesOut) {
  const SheetPicture list =
      EntrySheet(u"s4"_s, kSpec + u"ПЭ3"_s, {u"Поз. обозна- чение"_s, u"Наименование"_s, u"Кол."_s},
                 {{{1, u"C3"_s}, {2, u"К73-17-630 В-0,1 мкФ±10% ОЖ0.461.104 ТУ"_s}, {3, u"1"_s}},
                  {{1, u"C4...C7"_s}, {2, u"К10-17б-Н90-0,1 мкФ ОЖ0.460.107 ТУ"_s}, {3, u"4"_s}},
                  {{1, u"C8"_s}, {2, u"К50-35-35 В-470 мкФ±20%"_s}, {3, u"1"_s}},
                  {{1, u"R1...R4"_s}, {2, u"Резистор С2-33Н"_s}},
                  {{2, u"ОЖ0.467.093 ТУ"_s}}});
  const SheetPicture spec =
      EntrySheet(u"s3"_s, kSpec, kSpecHeadings,
                 {{{5, u"Документация"_s}},
                  {{1, u"А2"_s}, {4, u"АБВГ.436234.001СБ"_s}, {5, u"Сборочный чертеж"_s}},
                  {{1, u"А3"_s}, {4, u"АБВГ.436234.001Э3"_s}, {5, u"Схема электрическая"_s}},
                  {{5, u"принципиальная"_s}},
                  {{1, u"А4"_s}, {4, u"АБВГ.436234.001ПЭ3"_s}, {5, u"Перечень элементов"_s}},
                  {{5, u"Прочие изделия"_s}},
                  {{5, u"Вилка 2РМ18Б4Ш1В1"_s}},
                  {{5, u"ГЕО.364.126 ТУ"_s}}});
  const struct {
    const SheetPicture& sheet;
    QString entry;
    QList<int> left;  // the rows kept after the untick
  } cases[] = {
      {list, u"s4|Прочие изделия|К10-17б-Н90-0,1 мкФ ОЖ0.460.107 ТУ"_s, {2, 4, 5, 6}},
      {list, u"s4|Прочие изделия|Резистор С2-33Н ОЖ0.467.093 ТУ"_s, {2, 3, 4}},
      {list, u"s4|Прочие изделия|Тумблер МТ1 ОЮ0.360.016 ТУ"_s, {2, 3, 4, 5, 6}},
      {spec, u"s3|Документация| Э3\tСхема электрическая принципиальная"_s, {2, 3, 6, 7, 8, 9}},
      {spec, u"s3|Документация| СБ\tСборочный чертеж"_s, {2, 4, 5, 6, 7, 8, 9}},
      {spec, u"s3|Прочие изделия|Вилка 2РМ18Б4Ш1В1 ГЕО.364.126 ТУ"_s, {2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    KeptSheet kept = RowsOf(c.sheet, u"b1"_s);
    const qsizetype before = kept.rows.size();
    const int taken = UntickedRows(kept, c.entry);
    QList<int> left;
    for (const KeptRow& row : kept.rows) left << row.row;
    EXPECT_EQ(left, c.left) << c.entry.toStdString();
    EXPECT_EQ(taken, before - left.size()) << c.entry.toStdString();
  }
  // A row the tick put in goes with its untick, and the rows of the same name the sheet held stay.
  KeptSheet kept = RowsOf(list, u"b1"_s);
  KeptRow ticked{
      9, {{2, u"К50-35-35 В-470 мкФ±20%"_s}, {3, u"1"_s}}, u"s4|Прочие изделия|К50-35-35 В-470 мкФ±20%"_s};
  kept.rows << ticked;
  UntickedRows(kept, ticked.ticked);
  ASSERT_EQ(kept.rows.size(), 5);
  EXPECT_EQ(kept.rows[2].cells.value(1), u"C8"_s);
}

// A text typed over a line of a formed specification goes from the remembered row that line shows.
// Two rows hold the same name, one with its designation (formed into line 74), one the name alone
// (line 78): the name typed over in line 78 is the second's, though the first holds it too; in line
// 74, the first's. A text typed over stays somewhere on the sheet until it is typed over.
TEST(Judge, TheRowATextTypedOverOnAFormedSheetShows) {
  const QString name = u"Плата индикации"_s, designation = u"АБВГ.301265.006"_s;
  KeptSheet kept;
  kept.headings = {{4, u"Обозначение"_s}, {5, u"Наименование"_s}};
  kept.rows = {KeptRow{54, {{4, designation}, {5, name}}, {}}, KeptRow{58, {{5, name}}, {}}};
  kept.loose = {u"Кабель"_s};
  SheetPicture formed{u"s3"_s, u"АБВГ.436244.001"_s, SheetKind::Other, {}, {}};
  Put(formed, 72, 7, u"Обозначение"_s);
  Put(formed, 72, 16, u"Наименование"_s);
  Put(formed, 74, 7, designation);
  Put(formed, 74, 16, name);
  Put(formed, 76, 16, u"Кабель"_s);
  Put(formed, 78, 16, name);
  const struct {
    int line;
    QString old;
    QList<QMap<int, QString>> left;  // the remembered rows' cells after
    QStringList loose;
  } cases[] = {
      {78, name, {{{4, designation}, {5, name}}}, {u"Кабель"_s}},
      {74, name, {{{4, designation}}, {{5, name}}}, {u"Кабель"_s}},
      {74, designation, {{{5, name}}, {{5, name}}}, {u"Кабель"_s}},
      {76, u"Кабель"_s, {{{4, designation}, {5, name}}, {{5, name}}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    KeptSheet after = kept;
    FormedTextReplaced(after, formed, c.line, c.old);
    QList<QMap<int, QString>> left;
    for (const KeptRow& row : after.rows) left << row.cells;
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(after.loose, c.loose);
  }
}

// The names the database gives a designation: its documents' rows (a product's name for its
// documents) and the register's, of it or of the designation it is an execution of.
TEST(Judge, TheNamesTheDatabaseGivesADesignation) {
  Picture p = Desk();
  p.docus[u"4"_s] = {
      {u"DOCU_ID"_s, u"4"_s}, {u"OBOZ"_s, u"АБВГ.468332.001"_s}, {u"NAIM"_s, u"Модуль силовой"_s}};
  p.registered.insert(u"АБВГ.301261.001"_s, u"Плата связи"_s);
  EXPECT_TRUE(NamesOf(p, u"АБВГ.468332.001ПЭ3"_s).contains(u"Модуль силовой"_s));
  EXPECT_TRUE(NamesOf(p, u"АБВГ.301261.001"_s).contains(u"Плата связи"_s));
  EXPECT_TRUE(NamesOf(p, u"АБВГ.301261.001-01"_s).contains(u"Плата связи"_s));
  EXPECT_TRUE(NamesOf(p, u"АБВГ.301261.002"_s).isEmpty());
}

// What was typed into the hidden window for the specification and not entered: it stays while the
// picker that hid the window stands, whichever sheet is shown meanwhile; otherwise it goes.
TEST(Judge, WhatWasTypedStaysWhileThePickerHidesTheWindow) {
  const struct {
    const char* what;
    QString active;  // the sheet on screen
    bool pickerUp, pickerOpened, hiddenByPicker;
    bool stays;
  } cases[] = {
      {"the picker opened on the specification", kSpec, true, true, false, true},
      {"the picker standing, «дерево» shown meanwhile", u"дерево"_s, true, false, true, true},
      {"the picker standing, the list of elements shown meanwhile", kSpec + u"ПЭ3"_s, true, false, true,
       true},
      {"the picker opened while another sheet is on screen", u"дерево"_s, true, true, false, false},
      {"the picker closed on «дерево»", u"дерево"_s, false, false, true, false},
      {"the window hidden with no picker", kSpec, false, false, false, false},
      {"a picker the window was not hidden by", kSpec, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picture picture = Desk();
    picture.title.shown = false;
    picture.books.first().active = c.active;
    EXPECT_EQ(TypedStaysWhileHidden(picture, u"s3"_s, c.pickerUp, c.pickerOpened, c.hiddenByPicker), c.stays);
  }
}

// The tabs as a designation is typed into the window: its sheet takes the longest beginning of it
// that no other sheet bears and moves to its sorted place among the document sheets.
TEST(Judge, TheTabsAsADesignationIsTyped) {
  const QString assembly = u"АБВГ.301261.001СБ"_s, taken = u"АБВГ.436244.002"_s;
  const QStringList tabs = {u"список"_s, u"дерево"_s, assembly, kSpec, taken, kUnnamed};
  const struct {
    const char* what;
    QString from, typed, name;
    QStringList after;
  } cases[] = {
      {"before the first that sorts after it",
       kUnnamed,
       u"АБВГ.301261.001"_s,
       u"АБВГ.301261.001"_s,
       {u"список"_s, u"дерево"_s, u"АБВГ.301261.001"_s, assembly, kSpec, taken}},
      {"a name taken: the beginning before it, between its neighbours",
       kUnnamed,
       taken,
       u"АБВГ.436244.00"_s,
       {u"список"_s, u"дерево"_s, assembly, kSpec, u"АБВГ.436244.00"_s, taken}},
      {"after the last that sorts before it",
       assembly,
       u"АБВГ.500000.001"_s,
       u"АБВГ.500000.001"_s,
       {u"список"_s, u"дерево"_s, kSpec, taken, u"АБВГ.500000.001"_s, kUnnamed}},
      {"its own name: in place", kSpec, kSpec, kSpec, tabs},
      {"nothing typed", kUnnamed, QString(), kUnnamed, tabs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = NameAsTyped(tabs, c.from, c.typed);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(RenamedTabs(tabs, c.from, name), c.after);
  }
}

TEST(Judge, BoxTexts) {
  EXPECT_EQ(SheetOfRowsQuestion(RowsQuestion(kUnnamed)), kUnnamed);
  EXPECT_TRUE(AsksToDeleteRows(RowsQuestion(kSpec)));
  EXPECT_FALSE(AsksToDeleteRows(u"Удалить документ?"_s));
  EXPECT_EQ(BookOfSaveQuestion(u"Сохранить изменения в книге \"Щит ЩУ-1.xlsx\"?"_s), kOther);
  EXPECT_EQ(BookOfSaveQuestion(u"Книга \"БП-24.xlsx\" открыта только для чтения: сохранить изменения в ней "
                               u"в другом файле?"_s),
            kBook);
  EXPECT_EQ(BookOfSaveQuestion(u"Документ сохранён"_s), QString());
  EXPECT_TRUE(DatabaseRefused(u"Документ в базу данных не добавлен"_s));
  EXPECT_TRUE(
      DatabaseRefused(u"Книга сохранена; в базу данных изменения не записаны: база данных занята …"_s));
  EXPECT_FALSE(DatabaseRefused(u"Документ сохранён"_s));
  // The database took the input; only the workbook's file lacks it.
  EXPECT_FALSE(DatabaseRefused(kLacks));
  EXPECT_FALSE(DatabaseRefused(kLacksSavedAs));
  EXPECT_TRUE(IsKnownBox(RowsQuestion(kSpec)));
  EXPECT_TRUE(IsKnownBox(u"Острим 2.05.31 Параметры"_s));
  EXPECT_FALSE(IsKnownBox(u"Ошибка в ячейке A1A3"_s));
  EXPECT_TRUE(IsKnownBox(kHiddenRefusal));
  EXPECT_EQ(SheetNotDisbanded(kHiddenRefusal), kSpec);
  EXPECT_EQ(SheetNotDisbanded(u"Документ на листе \"%1\" не расформирован: в строке 7 одна графа получила бы "
                              u"два значения"_s.arg(kSpec)),
            kSpec);
  EXPECT_EQ(SheetNotDisbanded(u"Документ сохранён"_s), QString());
}

}  // namespace
