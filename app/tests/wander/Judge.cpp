#include "app/tests/wander/Judge.h"

#include <QRegularExpression>

#include <functional>

namespace wander {

using namespace Qt::StringLiterals;

namespace {

const QString kUnnamed = u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s;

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

enum class When { Always, AtRest };  // AtRest: only once the command has ended, no box open

using Rule = std::function<std::optional<QString>(const Picture&, const Picture&, const Deed&)>;

struct Row {
  Invariant invariant;
  When when;
  Rule rule;
};

std::optional<QString> StepTime(const Picture&, const Picture&, const Deed& deed) {
  if (deed.elapsedMs <= deed.limitMs) return std::nullopt;
  return u"step %1 took %2 s, more than %3 s"_s.arg(deed.step)
      .arg(deed.elapsedMs / 1000)
      .arg(deed.limitMs / 1000);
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
  // Opening a workbook on a document sheet that «список» does not list starts a new document there.
  int requests = deed.newDocumentRequests;
  for (const BookPicture& book : after.books) {
    const QString active = before.fileActive.value(book.path);
    if (!before.bookById(book.id) && !active.isEmpty() && IsDocumentName(active) && !book.listRowOf(active))
      ++requests;
  }
  // A document deleted: the spreadsheet shows the sheet that took its place, and a document sheet
  // «список» does not list starts a new document there.
  for (const BookPicture& book : after.books)
    if (const BookPicture* was = before.bookById(book.id))
      for (const QString& shown : ShownInPlaceOfDeleted(*was, book))
        if (IsDocumentName(shown) && !was->listRowOf(shown)) ++requests;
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

std::optional<QString> TypedKept(const Picture&, const Picture& after, const Deed& deed) {
  QStringList gone;
  for (const Typed& t : deed.kept) {
    if (!t.ticked.isEmpty() && deed.unticked.contains(t.ticked)) continue;
    const BookPicture* book = after.bookById(t.book);
    if (!book) continue;  // closed: its file is judged by the writers
    const SheetPicture* sheet = book->sheet(t.sheetId);
    if (!sheet) {
      gone << u"the sheet «%1» of %2, with «%3»"_s.arg(t.sheetName, book->name, t.text);
      continue;
    }
    if (sheet->kind != SheetKind::Entry) continue;  // formed: its texts are judged once disbanded
    if (!sheet->texts.contains(Plain(t.text))) gone << u"«%1» on «%2»"_s.arg(t.text, sheet->name);
  }
  if (gone.isEmpty()) return std::nullopt;
  return u"typed and gone: "_s + gone.join(u"; "_s);
}

std::optional<QString> RowsQuestion(const Picture& before, const Picture& after, const Deed& deed) {
  QStringList sheets;
  for (const QString& text : deed.asked)
    if (AsksToDeleteRows(text)) sheets << SheetOfRowsQuestion(text);
  if (sheets.isEmpty()) return std::nullopt;
  // The names the sheet of the typed designation bears meanwhile: its own before and after, and
  // each beginning of the designation as the keys rename it.
  // (Typed ahead of its document, the designation's sheet is not known: its beginnings alone.)
  const auto typed = [&](const QString& name) {
    // A request for a new document lays its blank on the sheet «ОБОЗ.НАЧЕНИЯ.НЕТ», found again when
    // one is left from an earlier request: the rows typed there since are asked about.
    if (deed.newDocumentRequests > 0 && name.compare(kUnnamed, Qt::CaseInsensitive) == 0) return true;
    if (deed.designationTyped.isEmpty()) return false;
    for (const Picture* p : {&before, &after})
      if (const SheetPicture* s = p->sheet(deed.typingDesignationOf);
          s && !deed.typingDesignationOf.isEmpty() && s->name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    return !name.isEmpty() && deed.designationTyped.startsWith(name, Qt::CaseInsensitive);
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

std::optional<QString> QuietClose(const Picture&, const Picture& after, const Deed& deed) {
  for (const QString& text : deed.asked) {
    const QString book = BookOfSaveQuestion(text);
    if (!book.isEmpty() && deed.untouched.contains(book))
      return u"closing asks to save «%1», which the walk did not change"_s.arg(book);
  }
  if (after.box.open) return std::nullopt;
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

// The names the database gives a designation: those of its documents' and products' rows whose
// designation it begins with (the designation field offers the product's name for a document of it),
// and the register's name of it or of the designation it is an execution of, which the register
// keeps whatever name an input gives its document.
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

std::optional<QString> InputShowsDocument(const Picture& before, const Picture&, const Deed& deed) {
  if (!deed.input || !before.title.shown) return std::nullopt;
  QStringList differ;
  const QString designation = u"Обозначение"_s, name = u"Наименование"_s;
  // The workbook's file name without its extension ("АБВГ.301261.001 Корпус").
  const QString file = Plain(before.title.book.section(u'.', 0, -2));
  for (auto it = deed.expectedFields.begin(); it != deed.expectedFields.end(); ++it) {
    const QString shown = before.title.fields.value(it.key());
    // A name the walk did not type may be the one the database gives the designation shown.
    if (it.key() == name && !deed.typedFields.contains(name) &&
        NamesOf(before, before.title.fields.value(designation)).contains(Plain(shown)))
      continue;
    // A designation or a name the list row read does not hold is shown from the file name: its
    // designation begins it, its name ends it. (A new document shows only what was typed.)
    if (!before.title.pendingNew && (it.key() == designation || it.key() == name) &&
        !deed.typedFields.contains(it.key()) && Plain(it.value()).isEmpty() && !Plain(shown).isEmpty() &&
        (it.key() == designation ? file.startsWith(Plain(shown)) : file.endsWith(Plain(shown))))
      continue;
    if (Plain(shown) != Plain(it.value()))
      differ << u"%1 «%2» (the document's «%3»)"_s.arg(it.key(), Plain(shown), Plain(it.value()));
  }
  if (differ.isEmpty()) return std::nullopt;
  return u"at the input the window shows %1"_s.arg(differ.join(u", "_s));
}

std::optional<QString> InputWritesShown(const Picture& before, const Picture& after, const Deed& deed) {
  if (!deed.input || !before.title.shown) return std::nullopt;
  const TitlePicture& shown = before.title;
  // The list rows the input changed or added, in every workbook.
  QStringList problems;
  for (const BookPicture& book : after.books) {
    const BookPicture* was = before.book(book.name);
    for (const ListRow& row : book.listRows) {
      if (was && was->listRows.contains(row)) continue;
      if (book.name != shown.book) {
        problems << u"a row of «%1» written in %2, the window showing %3"_s.arg(row.value(u"Обозначение"_s),
                                                                                book.name, shown.book);
        continue;
      }
      QStringList differ;
      for (const QString& field : JudgedFields())
        if (Plain(row.value(field)) != Plain(shown.fields.value(field)))
          differ << u"%1 «%2» (shown «%3»)"_s.arg(field, Plain(row.value(field)),
                                                  Plain(shown.fields.value(field)));
      if (!differ.isEmpty()) problems << u"the list row written holds "_s + differ.join(u", "_s);
    }
  }
  for (auto it = after.docus.begin(); it != after.docus.end(); ++it) {
    if (before.docus.value(it.key()) == it.value()) continue;
    const DocusRow& row = it.value();
    const QString file = row.value(u"FILE"_s).section(u'/', -1).section(u'\\', -1);
    const QString designation = Plain(shown.fields.value(u"Обозначение"_s));
    if (file.compare(shown.book, Qt::CaseInsensitive) != 0)
      problems << u"the database row %1 names the file «%2», the window showing %3"_s.arg(it.key(), file,
                                                                                          shown.book);
    else if (Plain(row.value(u"OBOZ"_s)) != designation)
      problems << u"the database row %1 holds «%2», the window showing «%3»"_s.arg(
          it.key(), row.value(u"OBOZ"_s), designation);
    else if (const QString sheet = row.value(u"SHEE"_s);
             !sheet.isEmpty() && sheet.compare(designation, Qt::CaseInsensitive) != 0 &&
             sheet.compare(shown.sheet, Qt::CaseInsensitive) != 0)
      problems << u"the database row %1 names the sheet «%2», the window showing «%3»"_s.arg(it.key(), sheet,
                                                                                             shown.sheet);
  }
  if (problems.isEmpty()) return std::nullopt;
  return problems.join(u"; "_s);
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {{"step-time", "each step ends within its time (30 s Release, 120 s sanitized)"},
       When::Always,
       StepTime},
      {{"rows-question",
        "a question offering to delete rows names only the sheet of the document whose designation is "
        "typed, and comes once"},
       When::Always,
       RowsQuestion},
      {{"quiet-close", "a workbook the walk did not change closes without a question, its file as before"},
       When::Always,
       QuietClose},
      {{"document-sheets",
        "each request for a new document adds at most one document sheet, none without one"},
       When::AtRest,
       DocumentSheets},
      {{"one-unnamed-sheet", "never more than one sheet «ОБОЗ.НАЧЕНИЯ.НЕТ» in a workbook"},
       When::AtRest,
       OneUnnamedSheet},
      {{"typed-kept", "every designation and name typed on a data-entry sheet stays there"},
       When::AtRest,
       TypedKept},
      {{"writers-only",
        "the workbooks, the database and the PDFs change only through a save, an input, a PDF command, "
        "Документ > Удалить or the picker's close"},
       When::Always,
       WritersOnly},
      {{"input-shows-document",
        "at an input the window's fields are the document's list row as read plus what was typed into them"},
       When::Always,
       InputShowsDocument},
      {{"input-writes-shown",
        "an input writes the list row and the database row of the document shown, as shown, in its workbook"},
       When::AtRest,
       InputWritesShown},
  };
  return rows;
}

}  // namespace

const QList<TitleField>& TitleFields() {
  static const QList<TitleField> fields = {
      {u"Обозначение"_s, u"txtOboz"_s}, {u"Наименование"_s, u"txtNaim"_s}, {u"Разраб"_s, u"txtDesi"_s},
      {u"Пров"_s, u"txtChec"_s},        {u"Нконтр"_s, u"txtNcon"_s},       {u"Утв"_s, u"txtAppr"_s},
  };
  return fields;
}

const QStringList& JudgedFields() {
  static const QStringList headings = [] {
    QStringList list;
    for (const TitleField& f : TitleFields()) list << f.heading;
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

bool ReadingChanged(const BookPicture& book, const QStringList& sheetsInFile) {
  for (const SheetPicture& sheet : book.sheets) {
    if (sheetsInFile.contains(sheet.name) || !IsDocumentName(sheet.name)) continue;
    const ListRow* row = book.listRowOf(sheet.name);
    // A new document's sheet: no row names it yet.
    if (!row) return true;
    const QString designation = row->value(u"Обозначение"_s).trimmed();
    // The reading names the sheet after its row in either layout, formed too.
    if (!designation.isEmpty() && sheet.name.startsWith(designation)) return true;
  }
  return false;
}

QString ShownSheetId(const Picture& picture) {
  if (const BookPicture* b = picture.book(picture.title.book))
    for (const SheetPicture& s : b->sheets)
      if (s.name == picture.title.sheet) return s.id;
  return QString();
}

QString ShownDocument(const Picture& picture) {
  const TitlePicture& title = picture.title;
  if (!title.shown) return QString();
  // The workbook by its id, which its name is not: a save under another name keeps the workbook.
  const BookPicture* book = picture.book(title.book);
  return u"%1|%2|%3"_s.arg(book ? book->id : title.book, ShownSheetId(picture)).arg(title.pendingNew);
}

TypedOnShow TypedWhenShown(const Picture& picture, const Deed& deed, const QString& pendingSheet,
                           const QString& pendingBefore) {
  const QString sheet = ShownSheetId(picture);
  if (!picture.title.pendingNew || sheet.isEmpty() || sheet != pendingSheet) return TypedOnShow::Read;
  if (deed.newDocumentInWindow) return TypedOnShow::Kept;
  // Shown again, by a tab or by a reading whose new document is the one waiting there.
  if (sheet == pendingBefore) return TypedOnShow::Restored;
  return TypedOnShow::Read;
}

QString OfferedName(const Picture& picture, const ListRow& typed) {
  const QString designation = u"Обозначение"_s, name = u"Наименование"_s;
  if (!picture.title.shown || !typed.contains(designation) || typed.contains(name)) return QString();
  const QString shown = picture.title.fields.value(name);
  if (Plain(shown).isEmpty() ||
      !NamesOf(picture, picture.title.fields.value(designation)).contains(Plain(shown)))
    return QString();
  return shown;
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

}  // namespace wander
