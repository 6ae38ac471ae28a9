#include "app/tests/wander/Reading.h"

#include "app/tests/wander/Desktop.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <functional>

#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WindowServices.h"
#include "platform/spreadsheet/CellValues.h"
#include "platform/spreadsheet/xlsx/Package.h"
#include "windows/picker/PickerSheetOfRun.h"
#include "windows/title/frmTitle1.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

const QString kList = u"список"_s;
constexpr double kContentRowHeight = 26;
const QString kTree = u"дерево"_s;

// A cell's value as the judge compares it: a text trimmed, a number in its shortest digits.
QString Text(const xl::Value& value) {
  if (value.isText()) return value.text().simplified();
  if (value.isNumber()) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value.number()).ptr;
    return QString::fromLatin1(digits, end - digits);
  }
  return QString();
}

QList<ListRow> ListRows(const xl::Worksheet& list) {
  const xl::CellValues values = list.usedRange().cellValues();
  QMap<int, QString> headings;
  QMap<int, ListRow> rows;
  for (const xl::CellValues::Entry& e : values.entries()) {
    if (e.row == 1)
      headings[e.column] = Text(e.value);
    else
      rows[e.row][QString::number(e.column)] = Text(e.value);
  }
  QList<ListRow> named;
  for (const ListRow& row : rows) {
    ListRow byHeading;
    for (auto it = row.begin(); it != row.end(); ++it) {
      const QString heading = headings.value(it.key().toInt());
      if (!heading.isEmpty() && !it.value().isEmpty()) byHeading[heading] = it.value();
    }
    if (!byHeading.isEmpty()) named << byHeading;
  }
  return named;
}

// The cells of a sheet that hold a text or a number, by their places on the sheet.
QMap<CellAt, QString> Cells(const xl::Worksheet& sheet) {
  QMap<CellAt, QString> cells;
  const xl::Range used = sheet.usedRange();
  const xl::CellValues values = used.cellValues();
  for (const xl::CellValues::Entry& e : values.entries())
    if (const QString t = Text(e.value); !t.isEmpty())
      cells.insert({used.row() + e.row - 1, used.column() + e.column - 1}, t);
  return cells;
}

// The cells of a sheet that hold a formula, by its text.
QMap<CellAt, QString> Formulas(const xl::Worksheet& sheet) {
  QMap<CellAt, QString> formulas;
  const xl::Range used = sheet.usedRange();
  const xl::CellValues values = used.cellValues();
  for (const xl::CellValues::Entry& e : values.entries()) {
    const int row = used.row() + e.row - 1, column = used.column() + e.column - 1;
    if (const xl::Range cell = sheet.cells(row, column); cell.hasFormula())
      formulas.insert({row, column}, cell.formula());
  }
  return formulas;
}

// The sheet names a workbook file holds, from its workbook part, and the one active in it.
QStringList SheetsInFile(const QString& path, QString* active) {
  static const QRegularExpression sheet(u"<(?:\\w+:)?sheet\\b[^>]*\\bname=\"([^\"]*)\""_s);
  static const QRegularExpression tab(u"<(?:\\w+:)?workbookView\\b[^>]*\\bactiveTab=\"(\\d+)\""_s);
  QStringList names;
  try {
    xl::xlsx::PackageReader package(path);
    const QString xml = QString::fromUtf8(package.read(u"xl/workbook.xml"_s));
    for (QRegularExpressionMatchIterator it = sheet.globalMatch(xml); it.hasNext();) {
      QString name = it.next().captured(1);
      name.replace(u"&quot;"_s, u"\""_s).replace(u"&apos;"_s, u"'"_s).replace(u"&lt;"_s, u"<"_s);
      name.replace(u"&gt;"_s, u">"_s).replace(u"&amp;"_s, u"&"_s);
      names << name;
    }
    const int at = tab.match(xml).captured(1).toInt();
    *active = at < names.size() ? names.at(at) : QString();
  } catch (const std::exception&) {
    // A file being written or not a workbook: no sheets known.
  }
  return names;
}

QString StatOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
  return u"%1:%2.%3:%4"_s.arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec).arg(st.st_size);
}

QString DigestOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(&f);
  return QString::fromLatin1(hash.result().toHex());
}

bool Watched(const QString& path) {
  const QString lower = path.toLower();
  return lower.endsWith(u".xlsx"_s) || lower.endsWith(u".xlsm"_s) || lower.endsWith(u".pdf"_s);
}

BoxPicture Box() {
  BoxPicture box;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isModal()) ++box.depth;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return box;
  box.open = true;
  if (auto* message = qobject_cast<QMessageBox*>(modal)) {
    box.text = message->text();
    for (QAbstractButton* b : message->buttons()) box.buttons << b->text();
  } else {
    box.text = modal->windowTitle();
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->isVisible()) box.buttons << b->text();
  }
  return box;
}

// The sheet the window's fields belong to and whether they are a new document's, as its session
// says; a program older than the session answers from the run's worksheet being worked on and no
// new document (the walk's own tell decides then).
template <typename Window>
std::optional<xl::Worksheet> BoundSheet(Window& window) {
  if constexpr (requires { window.session().sheet(); }) {
    if (std::optional<xl::Worksheet> sheet = window.session().sheet()) return sheet;
  }
  if (frame::gActiveSheet && frame::gActiveSheet->isValid()) return *frame::gActiveSheet;
  return std::nullopt;
}
template <typename Window>
bool NewDocumentShown(Window& window) {
  if constexpr (requires { window.DocNew(); })
    return window.DocNew();
  else
    return false;
}

TitlePicture TitleOf(const std::function<QString(const xl::Worksheet&)>& ids) {
  TitlePicture title;
  auto& window = static_cast<frmTitle1&>(frame::Title());
  QWidget* w = window.Window();
  if (!window.IsLoaded() || !w || !w->isVisible()) return title;
  title.shown = true;
  title.pendingNew = NewDocumentShown(window);
  if (const std::optional<xl::Worksheet> bound = BoundSheet(window); bound && bound->isValid()) {
    title.sheet = bound->name();
    title.book = bound->parent().name();
    title.sheetId = ids(*bound);
  }
  for (const TitleField& field : TitleFields()) {
    title.fields[field.heading] = window.Controls(field.control).text();
    // A field a stray pixel or two apart (a caret's edge) is not one that shows another text.
    if (const std::optional<double> unlike = UnlikeOnScreen(TitleControl(field.control));
        unlike && *unlike > 0.005)
      title.unlikeOnScreen << field.heading;
  }
  return title;
}

// A PDF as poppler reads it (pdfinfo for its pages, pdftotext for its text).
PdfPicture PdfOf(const QString& path) {
  PdfPicture pdf;
  QProcess info;
  info.start(u"pdfinfo"_s, {path});
  if (!info.waitForFinished(30000) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0)
    return pdf;
  static const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
  pdf.pages = pages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
  pdf.opens = pdf.pages > 0;
  // Read twice: as laid out (a row's cells side by side) and in reading order (a stamp cell's
  // text wrapped over two lines comes back as one run), so a text is found in either form.
  QStringList texts;
  for (const QStringList& how : {QStringList{u"-layout"_s}, QStringList{}}) {
    QProcess text;
    text.start(u"pdftotext"_s, how + QStringList{path, u"-"_s});
    if (text.waitForFinished(30000) && text.exitCode() == 0)
      texts << QString::fromUtf8(text.readAllStandardOutput()).simplified();
  }
  pdf.text = texts.join(u'\n');
  return pdf;
}

}  // namespace

SheetKind KindOf(const xl::Worksheet& sheet) {
  if (sheet.name().compare(kList, Qt::CaseInsensitive) == 0) return SheetKind::List;
  if (sheet.name().compare(kTree, Qt::CaseInsensitive) == 0) return SheetKind::Tree;
  if (!sheet.isWorksheet()) return SheetKind::Other;
  clsOstrim recognition;
  return DocumentState::IsEdit(recognition.StateOfDocument(sheet)) ? SheetKind::Entry : SheetKind::Other;
}

Reader::Reader(QString projectFolder, QString database)
    : m_project(std::move(projectFolder)), m_database(std::move(database)) {}

namespace {

// The id a handle is known by, a new one (`prefix` and the next number) the first time.
template <typename Handle>
QString IdIn(std::vector<std::pair<Handle, QString>>& known, const Handle& handle, QChar prefix, int& next) {
  for (const auto& [h, id] : known)
    if (h == handle) return id;
  known.emplace_back(handle, prefix + QString::number(++next));
  return known.back().second;
}

}  // namespace

QString Reader::IdOf(const xl::Worksheet& sheet) { return IdIn(m_ids, sheet, u's', m_next); }

QString Reader::IdOf(const xl::Workbook& book) { return IdIn(m_books, book, u'b', m_next); }

std::optional<xl::Worksheet> Reader::SheetOf(const QString& id) {
  for (const auto& [known, knownId] : m_ids)
    if (knownId == id && known.isValid()) return known;
  return std::nullopt;
}

QMultiHash<QString, Reader::Cell> Reader::CellTexts(const QString& sheetId) {
  QMultiHash<QString, Cell> cells;
  const std::optional<xl::Worksheet> sheet = SheetOf(sheetId);
  if (!sheet) return cells;
  const xl::Range used = sheet->usedRange();
  const xl::CellValues values = used.cellValues();
  for (const xl::CellValues::Entry& e : values.entries())
    if (const QString t = Text(e.value); !t.isEmpty())
      cells.insert(t, {used.row() + e.row - 1, used.column() + e.column - 1});
  return cells;
}

Picture Reader::Take() {
  Picture picture;
  std::erase_if(m_ids, [](const auto& entry) { return !entry.first.isValid(); });
  std::erase_if(m_books, [](const auto& entry) { return !entry.first.isOpen(); });
  if (frame::gExcel) {
    const xl::Application& app = *frame::gExcel;
    for (int i = 1; i <= app.workbooksCount(); ++i) {
      const xl::Workbook book = app.workbooks(i);
      BookPicture b;
      b.id = IdOf(book);
      b.name = book.name();
      b.path = book.path().isEmpty() ? QString() : book.fullName();
      b.saved = book.saved();
      try {
        b.readOnly = book.readOnly();
      } catch (const std::exception&) {
        b.readOnly = true;
      }
      if (const std::optional<xl::Worksheet> active = book.activeSheet()) b.active = active->name();
      for (int s = 1; s <= book.sheetsCount(); ++s) {
        const xl::Worksheet sheet = book.sheets(s);
        SheetPicture p;
        p.id = IdOf(sheet);
        p.name = sheet.name();
        p.kind = KindOf(sheet);
        p.formed = p.kind == SheetKind::Other && sheet.isWorksheet() &&
                   DocumentState::IsFormed(clsOstrim().StateOfDocument(sheet));
        if (p.kind == SheetKind::List) b.listRows = ListRows(sheet);
        if (p.kind == SheetKind::Entry || p.kind == SheetKind::Other) {
          p.cells = Cells(sheet);
          for (const QString& t : p.cells) p.texts << t;
        }
        if (p.kind == SheetKind::Other) p.formulas = Formulas(sheet);
        if (p.kind == SheetKind::Other)
          for (auto it = p.cells.begin(); it != p.cells.end(); ++it) {
            const xl::Range area = sheet.cells(it.key().row, it.key().column).mergeArea();
            if (area.row() != it.key().row || area.column() != it.key().column) p.hidden << it.key();
          }
        if (p.kind == SheetKind::Entry) {
          QSet<int> rows;
          for (auto it = p.cells.begin(); it != p.cells.end(); ++it)
            if (it.key().row > 1) rows << it.key().row;
          for (int r : rows)
            if (std::abs(sheet.rows(r).rowHeight() - kContentRowHeight) > 0.01) p.layoutRows << r;
        }
        b.sheets << p;
      }
      picture.books << b;
    }
    if (const std::optional<xl::Workbook> active = app.activeWorkbook()) picture.activeBook = active->name();
    picture.title = TitleOf([this](const xl::Worksheet& sheet) { return IdOf(sheet); });
    if (const std::optional<xl::Worksheet> sheet = picker::Worksheet()) picture.pickerBook = sheet->parent().name();
  }
  picture.box = Box();
  picture.popup = QApplication::activePopupWidget() != nullptr;
  TakeFiles(picture);
  TakeDatabase(picture);
  return picture;
}

Picture Reader::TakeEnded() {
  Picture picture;
  picture.running = false;
  TakeFiles(picture);
  TakeDatabase(picture);
  return picture;
}

void Reader::TakeFiles(Picture& picture) {
  QStringList paths{m_database};
  for (QDirIterator it(m_project, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    if (const QString path = it.next(); Watched(path)) paths << path;
  for (const QString& path : paths) {
    const QString stat = StatOf(path);
    if (stat.isEmpty()) continue;
    Known& known = m_files[path];
    if (known.state.stat != stat) {
      known.state = {stat, DigestOf(path)};
      const QString lower = path.toLower();
      known.sheets.clear();
      known.active.clear();
      known.pdf.reset();
      if (lower.endsWith(u".pdf"_s)) known.pdf = PdfOf(path);
      if (lower.endsWith(u".xlsx"_s) || lower.endsWith(u".xlsm"_s))
        known.sheets = SheetsInFile(path, &known.active);
    }
    picture.files[path] = known.state;
    if (known.pdf) picture.pdfs[path] = *known.pdf;
    if (!known.sheets.isEmpty()) picture.fileSheets[path] = known.sheets;
    if (!known.active.isEmpty()) picture.fileActive[path] = known.active;
  }
}

void Reader::TakeDatabase(Picture& picture) const {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(m_database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    picture.docusRead = false;
    return;
  }
  sqlite3_busy_timeout(db, 5000);
  // Each row of a query as its columns' texts by name (empty ones left out); whether it was read to
  // its end.
  const auto rows = [db](const char* query, const std::function<void(const DocusRow&)>& take) {
    sqlite3_stmt* statement = nullptr;
    int step = SQLITE_ERROR;
    if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK) {
      const int columns = sqlite3_column_count(statement);
      while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        DocusRow row;
        for (int c = 0; c < columns; ++c) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          if (text && *text)
            row[QString::fromUtf8(sqlite3_column_name(statement, c))] = QString::fromUtf8(text);
        }
        take(row);
      }
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
  };
  picture.docusRead =
      rows("SELECT * FROM DOCUS", [&](const DocusRow& row) { picture.docus[row.value(u"DOCU_ID"_s)] = row; });
  rows("SELECT FIRM || '.' || CODE || '.' || NUMB AS OBOZ, NAIM FROM REGISTRY",
       [&](const DocusRow& row) { picture.registered.insert(row.value(u"OBOZ"_s), row.value(u"NAIM"_s)); });
  sqlite3_close(db);
}

}  // namespace wander
