// The wanderer's judge fed pairs of pictures made by hand: for every invariant a pair that breaks
// it (a typed name gone, a watched file written by no writer, a second «ОБОЗ.НАЧЕНИЯ.НЕТ», a list
// row holding another designation, a database row naming another file, ...) and pairs that hold;
// and the ends of a walk's process. Every invariant is seen failing here.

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

// A desk at rest: the sample workbook with its specification on screen, a typed row on it.
Picture Desk() {
  Picture p;
  BookPicture book;
  book.id = u"b1"_s;
  book.name = kBook;
  book.path = kBookPath;
  book.sheets = {{u"s1"_s, u"список"_s, SheetKind::List, {}},
                 {u"s2"_s, u"дерево"_s, SheetKind::Tree, {}},
                 {u"s3"_s, kSpec, SheetKind::Entry, {u"АБВГ.301262.001"_s, u"Плата питания"_s}},
                 {u"s4"_s, kSpec + u"ПЭ3"_s, SheetKind::Entry, {u"R1"_s}}};
  book.listRows = {SpecRow()};
  p.books = {book};
  p.activeBook = kBook;
  p.title.shown = true;
  p.title.book = kBook;
  p.title.sheet = kSpec;
  for (const QString& f : JudgedFields()) p.title.fields[f] = SpecRow().value(f);
  p.files = {{kBookPath, {u"1:100:5000"_s, u"aa"_s}}, {kDatabase, {u"2:100:9000"_s, u"bb"_s}}};
  p.docus = {
      {u"1"_s, {{u"DOCU_ID"_s, u"1"_s}, {u"FILE"_s, kBookPath}, {u"SHEE"_s, kSpec}, {u"OBOZ"_s, kSpec}}}};
  return p;
}

Deed Steps() {
  Deed d;
  d.step = 7;
  d.line = u"click-tab \"список\""_s;
  d.elapsedMs = 800;
  d.limitMs = 30000;
  d.kept = {{u"b1"_s, u"s3"_s, kSpec, u"Плата питания"_s, {}}};
  return d;
}

SheetPicture& Sheet(Picture& p, const QString& id) {
  for (SheetPicture& s : p.books.first().sheets)
    if (s.id == id) return s;
  throw std::logic_error("no sheet");
}

SheetPicture Unnamed(const QString& id) { return {id, kUnnamed, SheetKind::Entry, {}}; }

QString RowsQuestion(const QString& sheet) {
  return u"На листе \"%1\" ниже шапки есть данные.\r\nУдалить эти строки? При ответе «Нет» они останутся под "
         u"шапкой документа."_s.arg(sheet);
}

// An input of the document shown: the window's fields before it are the list row as read.
void Input(Deed& d) {
  d.input = true;
  d.mayWriteDatabase = true;
  d.mayWriteBooks << kBookPath;
  for (const QString& f : JudgedFields()) d.expectedFields[f] = SpecRow().value(f);
}

// A developer's name typed into the window before an input, and the input's writes as they should
// be: the list row of the document as shown, a database row naming its file and sheet, the
// workbook and the database written.
void Written(Picture& before, Picture& after, Deed& d) {
  Input(d);
  d.expectedFields[u"Разраб"_s] = before.title.fields[u"Разраб"_s] = u"Орлова"_s;
  after.title.fields[u"Разраб"_s] = u"Орлова"_s;
  after.books.first().listRows.first()[u"Разраб"_s] = u"Орлова"_s;
  after.docus[u"2"_s] = {
      {u"DOCU_ID"_s, u"2"_s}, {u"FILE"_s, kBookPath}, {u"SHEE"_s, kSpec}, {u"OBOZ"_s, kSpec}};
  after.files[kBookPath].stat = u"1:200:5100"_s;
  after.files[kDatabase].stat = u"2:200:9100"_s;
}

struct Case {
  const char* what;
  std::function<void(Picture& before, Picture& after, Deed& d)> make;
  QString breaks;  // the invariant broken; empty: every invariant holds
};

const Case kCases[] = {
    {"nothing changed", [](Picture&, Picture&, Deed&) {}, {}},
    {"a typed name gone from its data-entry sheet",
     [](Picture&, Picture& a, Deed&) { Sheet(a, u"s3"_s).texts.remove(u"Плата питания"_s); },
     u"typed-kept"_s},
    {"the rows a picker's tick put in, taken out by the untick of that entry",
     [](Picture& b, Picture&, Deed& d) {
       Sheet(b, u"s3"_s).texts << u"АБВГ.436234.001СБ"_s;
       d.kept << Typed{u"b1"_s, u"s3"_s, kSpec, u"АБВГ.436234.001СБ"_s, u"s3|Документация|СБ"_s};
       d.unticked << u"s3|Документация|СБ"_s;
     },
     {}},
    {"the rows of a picker's tick and a typed name gone with the untick of that entry",
     [](Picture&, Picture& a, Deed& d) {
       d.kept << Typed{u"b1"_s, u"s3"_s, kSpec, u"АБВГ.436234.001СБ"_s, u"s3|Документация|СБ"_s};
       d.unticked << u"s3|Документация|СБ"_s;
       Sheet(a, u"s3"_s).texts.remove(u"Плата питания"_s);
     },
     u"typed-kept"_s},
    {"the rows of a picker's tick gone with the untick of another entry",
     [](Picture&, Picture&, Deed& d) {
       d.kept << Typed{u"b1"_s, u"s3"_s, kSpec, u"АБВГ.436234.001СБ"_s, u"s3|Документация|СБ"_s};
       d.unticked << u"s3|Документация|Э3"_s;
     },
     u"typed-kept"_s},
    {"a typed name off its sheet while it is formed",
     [](Picture&, Picture& a, Deed&) {
       Sheet(a, u"s3"_s).kind = SheetKind::Other;
       Sheet(a, u"s3"_s).texts.clear();
     },
     {}},
    {"the sheet of a typed name gone",
     [](Picture&, Picture& a, Deed& d) {
       a.books.first().sheets.removeAt(2);
       d.mayWriteDatabase = true;
     },
     u"typed-kept"_s},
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
       a.books.first().sheets << Unnamed(u"s5"_s) << SheetPicture{u"s6"_s, u"Лист7"_s, SheetKind::Other, {}};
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
       d.kept.clear();  // the rows typed there went with it
       book.sheets << Unnamed(u"s5"_s);
     },
     {}},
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
       a.books.first().sheets << SheetPicture{u"s5"_s, u"Лист5"_s, SheetKind::Other, {}} << Unnamed(u"s6"_s);
     },
     {}},
    {"a workbook saved under another name keeps its sheets",
     [](Picture&, Picture& a, Deed& d) {
       a.books.first().name = u"БП-24 копия.xlsx"_s;
       a.books.first().path = u"/desk/Проекты/БП-24/БП-24 копия.xlsx"_s;
       a.files[a.books.first().path] = {u"8:1:1"_s, u"dd"_s};
       d.mayWriteBooks << a.books.first().path;
       d.kept.first().book = u"b1"_s;
     },
     {}},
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
    {"closing asks to save a workbook the walk did not change",
     [](Picture&, Picture& a, Deed& d) {
       d.untouched[kBook] = a.files[kBookPath];
       d.asked << u"Сохранить изменения в книге \"БП-24.xlsx\"?"_s;
       a.box = {true, 1, d.asked.last(), {u"Да"_s, u"Нет"_s, u"Отмена"_s}};
     },
     u"quiet-close"_s},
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
     },
     u"quiet-close"_s},
    {"the input with the window showing its load texts",
     [](Picture& b, Picture&, Deed& d) {
       Input(d);
       b.title.fields[u"Обозначение"_s] = u"\r\nОЖИДАЕМ...\r\n"_s;
     },
     u"input-shows-document"_s},
    {"the input with the window showing another document's fields",
     [](Picture& b, Picture&, Deed& d) {
       Input(d);
       b.title.fields[u"Наименование"_s] = u"Щит управления"_s;
     },
     u"input-shows-document"_s},
    {"the input as it should be", [](Picture& b, Picture& a, Deed& d) { Written(b, a, d); }, {}},
    {"the input of a new document whose name the database gave its designation",
     [](Picture& b, Picture&, Deed& d) {
       Input(d);
       d.expectedFields = {{u"Обозначение"_s, u"АБВГ.468332.001ПЭ3"_s}, {u"Наименование"_s, QString()}};
       d.typedFields = {u"Обозначение"_s};
       b.title.fields[u"Обозначение"_s] = u"АБВГ.468332.001ПЭ3"_s;
       b.title.fields[u"Наименование"_s] = u"Модуль силовой"_s;
       b.docus[u"4"_s] = {
           {u"DOCU_ID"_s, u"4"_s}, {u"OBOZ"_s, u"АБВГ.468332.001"_s}, {u"NAIM"_s, u"Модуль силовой"_s}};
     },
     {}},
    {"the input of a new document showing a name neither typed nor the database's",
     [](Picture& b, Picture&, Deed& d) {
       Input(d);
       d.expectedFields = {{u"Обозначение"_s, u"АБВГ.468332.001ПЭ3"_s}, {u"Наименование"_s, QString()}};
       d.typedFields = {u"Обозначение"_s};
       b.title.fields[u"Обозначение"_s] = u"АБВГ.468332.001ПЭ3"_s;
       b.title.fields[u"Наименование"_s] = u"Блок питания"_s;
     },
     u"input-shows-document"_s},
    {"the input of a document whose list row holds no designation, the window showing the file's",
     [](Picture& b, Picture&, Deed& d) {
       Input(d);
       d.expectedFields[u"Обозначение"_s] = QString();
       b.title.fields[u"Обозначение"_s] = u"БП-24"_s;
     },
     {}},
    {"the input of a document whose list row holds no designation, the window showing another",
     [](Picture& b, Picture&, Deed& d) {
       Input(d);
       d.expectedFields[u"Обозначение"_s] = QString();
       b.title.fields[u"Обозначение"_s] = u"БП-25"_s;
     },
     u"input-shows-document"_s},
    {"a list row holding another designation",
     [](Picture& b, Picture& a, Deed& d) {
       Written(b, a, d);
       a.books.first().listRows.first()[u"Обозначение"_s] = QString();
     },
     u"input-writes-shown"_s},
    {"a database row naming another file",
     [](Picture& b, Picture& a, Deed& d) {
       Written(b, a, d);
       a.docus[u"2"_s][u"FILE"_s] = u"/desk/Проекты/ЩУ-1/Щит ЩУ-1.xlsx"_s;
     },
     u"input-writes-shown"_s},
    {"a database row naming another sheet",
     [](Picture& b, Picture& a, Deed& d) {
       Written(b, a, d);
       a.docus[u"2"_s][u"SHEE"_s] = kSpec + u"ПЭ3"_s;
     },
     u"input-writes-shown"_s},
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
    {"a step over its time", [](Picture&, Picture&, Deed& d) { d.elapsedMs = 30001; }, u"step-time"_s},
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
  Sheet(after, u"s3"_s).texts.clear();
  after.box = {true, 1, u"Удалить документ?"_s, {u"OK"_s, u"Отмена"_s}};
  EXPECT_TRUE(Judge(before, after, Steps()).empty());
  after.box = {};
  EXPECT_EQ(Broken(Judge(before, after, Steps())), std::set<QString>{u"typed-kept"_s});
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

// What the program's own reading may leave other than the workbook's file: the sheet of a document
// named after its list row, the sheet of a new document started on a sheet «список» does not list.
TEST(Judge, AReadingChangesAWorkbookOnlyByTheSheetsItNamesOrAdds) {
  const QStringList inFile = {u"список"_s, u"дерево"_s, kSpec, kSpec + u"ПЭ3"_s};
  const struct {
    const char* what;
    std::function<void(BookPicture&, QStringList&)> make;
    bool changed;
  } cases[] = {
      {"the workbook as its file", [](BookPicture&, QStringList&) {}, false},
      {"a new document started on a sheet of its own",
       [](BookPicture& b, QStringList&) {
         b.sheets << SheetPicture{u"s5"_s, kUnnamed, SheetKind::Other, {}};
       },
       true},
      {"a new document on the sheet of that name the file holds",
       [](BookPicture& b, QStringList& f) {
         b.sheets << Unnamed(u"s5"_s);
         f << kUnnamed;
       },
       false},
      {"a sheet named after its list row", [](BookPicture&, QStringList& f) { f[2] = kSpec.chopped(1); },
       true},
      {"a formed sheet named after its list row",
       [](BookPicture& b, QStringList& f) {
         f[2] = kSpec.chopped(1);
         b.sheets[2].kind = SheetKind::Other;
       },
       true},
      {"a sheet the file names otherwise, its list row holding another designation",
       [](BookPicture& b, QStringList& f) {
         f[2] = kSpec.chopped(1);
         b.listRows.first()[u"Обозначение"_s] = u"АБВГ.468332.001"_s;
       },
       false},
      {"the list sheet itself not in the file", [](BookPicture&, QStringList& f) { f.removeFirst(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BookPicture book = Desk().books.first();
    QStringList file = inFile;
    c.make(book, file);
    EXPECT_EQ(ReadingChanged(book, file), c.changed);
  }
}

// Which document the title-block window shows, across the steps a user takes: the window's fields
// are read anew only when it shows another one (or shows its own anew).
TEST(Judge, TheDocumentTheWindowShows) {
  const struct {
    const char* what;
    std::function<void(Picture&)> make;
    bool same;
  } cases[] = {
      {"nothing changed", [](Picture&) {}, true},
      {"the workbook saved under another name",
       [](Picture& p) {
         p.books.first().name = p.title.book = p.activeBook = u"ДП-26.xlsx"_s;
         p.books.first().path = u"/desk/Проекты/БП-24/ДП-26.xlsx"_s;
       },
       true},
      {"the sheet renamed", [](Picture& p) { Sheet(p, u"s3"_s).name = p.title.sheet = u"АБВГ.301261.001"_s; },
       true},
      {"another sheet of the workbook", [](Picture& p) { p.title.sheet = kSpec + u"ПЭ3"_s; }, false},
      {"the workbook closed and opened again",
       [](Picture& p) {
         p.books.first().id = u"b2"_s;
         for (SheetPicture& sheet : p.books.first().sheets) sheet.id += u"b"_s;
       },
       false},
      {"the sheet's new document before its first input", [](Picture& p) { p.title.pendingNew = true; },
       false},
  };
  const Picture before = Desk();
  ASSERT_FALSE(ShownDocument(before).isEmpty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picture after = Desk();
    c.make(after);
    EXPECT_EQ(ShownDocument(after) == ShownDocument(before), c.same);
  }
  Picture hidden = Desk();
  hidden.title = {};
  EXPECT_EQ(ShownDocument(hidden), QString());
}

// What the window's fields hold of what was typed once it shows another document: only a new
// document asked for in the window keeps what was typed after the request; a new document that a
// reading starts (a tab without a list row clicked) shows empty, whatever the new document left
// behind held.
TEST(Judge, WhatTheFieldsKeepWhenTheWindowShowsAnotherDocument) {
  const struct {
    const char* what;
    bool pendingNew;
    bool inWindow;
    int requests;
    QString pendingBefore;
    TypedOnShow typed;
  } cases[] = {
      {"Ctrl+N and a designation typed at once", true, true, 1, QString(), TypedOnShow::Kept},
      {"Ctrl+N back on the new document left before", true, true, 1, u"s4"_s, TypedOnShow::Kept},
      {"a tab click back to the new document left before", true, false, 0, u"s4"_s, TypedOnShow::Restored},
      {"a reading that starts another new document than the one left", true, false, 1, u"s9"_s,
       TypedOnShow::Read},
      {"a reading whose new document is the one left before, on its sheet", true, false, 1, u"s4"_s,
       TypedOnShow::Restored},
      {"an entered document", false, true, 1, u"s4"_s, TypedOnShow::Read},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picture p = Desk();
    p.title.sheet = kSpec + u"ПЭ3"_s;
    p.title.pendingNew = c.pendingNew;
    Deed d = Steps();
    d.newDocumentRequests = c.requests;
    d.newDocumentInWindow = c.inWindow;
    EXPECT_EQ(TypedWhenShown(p, d, u"s4"_s, c.pendingBefore), c.typed);
  }
}

// The name the window put into its empty name field for a designation typed: the database's name
// of that designation (its documents' rows or the register's), the walk having typed none; it stays
// when another designation is typed.
TEST(Judge, TheNameTheWindowOfferedForADesignationTyped) {
  const QString designation = u"Обозначение"_s, name = u"Наименование"_s, offered = u"Модуль силовой"_s;
  // A designation shown and typed, the register naming `entry` with the name offered and the
  // documents' rows giving another.
  const auto registered = [=](const QString& shown, const QString& entry) {
    return [=](Picture& p, ListRow& t) {
      p.title.fields[designation] = t[designation] = shown;
      p.docus[u"4"_s][u"NAIM"_s] = u"Плата индикации"_s;
      p.registered.insert(entry, offered);
    };
  };
  const struct {
    const char* what;
    std::function<void(Picture&, ListRow&)> make;
    QString name;
  } cases[] = {
      {"the database's name of the designation typed", [](Picture&, ListRow&) {}, offered},
      {"a name typed", [&](Picture&, ListRow& t) { t[name] = offered; }, {}},
      {"no designation typed", [&](Picture&, ListRow& t) { t.remove(designation); }, {}},
      {"a name the database does not give the designation",
       [&](Picture& p, ListRow&) { p.title.fields[name] = u"Блок питания"_s; },
       {}},
      {"another designation shown", [&](Picture& p, ListRow&) { p.title.fields[designation] = kSpec; }, {}},
      {"the window hidden", [](Picture& p, ListRow&) { p.title = {}; }, {}},
      {"the register's name, its document renamed since",
       registered(u"АБВГ.468332.001"_s, u"АБВГ.468332.001"_s), offered},
      {"the register's name of an execution's designation",
       registered(u"АБВГ.468332.001-01"_s, u"АБВГ.468332.001"_s), offered},
      {"the register's name of another designation",
       registered(u"АБВГ.468332.001"_s, u"АБВГ.468332.002"_s),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picture p = Desk();
    p.title.fields[designation] = u"АБВГ.468332.001ПЭ3"_s;
    p.title.fields[name] = offered;
    p.docus[u"4"_s] = {{u"DOCU_ID"_s, u"4"_s}, {u"OBOZ"_s, u"АБВГ.468332.001"_s}, {u"NAIM"_s, offered}};
    ListRow typed = {{designation, u"АБВГ.468332.001ПЭ3"_s}};
    c.make(p, typed);
    EXPECT_EQ(OfferedName(p, typed), c.name);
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
}

}  // namespace
