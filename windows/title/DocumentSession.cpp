#include "windows/title/DocumentSession.h"

#include <algorithm>

#include "documents/Ostrim.h"
#include "windows/title/TitleShared.h"

namespace windows::title {

namespace {

// What names a new document: its designation, else its sheet's name.
QString NameOf(const DocumentSession::NewDocument& doc) {
  return doc.designation.trimmed().isEmpty() ? doc.sheetName : doc.designation.trimmed();
}

// The file and name of a worksheet; empty when they cannot be read.
std::pair<QString, QString> PlaceOf(const xl::Worksheet& sheet) {
  try {
    return {sheet.parent().fullName(), sheet.name()};
  } catch (const std::exception&) {
    return {};
  }
}

// The file as this run read it when it opened it, of a worksheet's workbook; none when it cannot
// be read.
std::optional<platform::system::FileStamp> ReadStampOf(const xl::Worksheet& sheet) {
  try {
    return sheet.parent().readStamp();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

DocumentSession::~DocumentSession() {
  if (m_app && m_token >= 0) IgnoreFailure([this] { m_app->unsubscribeWorkbooks(m_token); });
}

std::optional<xl::Worksheet> DocumentSession::sheet() const {
  if (m_sheet && m_sheet->isValid()) return m_sheet;
  return std::nullopt;
}

void DocumentSession::bind(const std::optional<xl::Worksheet>& sheet, Fields fields) {
  m_sheet = sheet;
  m_fields = sheet ? fields : Fields::NotRead;
  if (m_fields != Fields::New) m_shown = nullptr;
}

void DocumentSession::read(const xl::Worksheet& sheet) { bind(sheet, Fields::Read); }

void DocumentSession::startNew(const xl::Worksheet& sheet) {
  forgetDeleted();
  if (const auto own = ownOn(sheet); own != m_waiting.end()) erase(own);
  NewDocument doc;
  doc.sheet = sheet;
  IgnoreFailure([&] { doc.book = sheet.parent(); });
  m_waiting.push_back(std::move(doc));
  bind(sheet, Fields::New);
  m_shown = &m_waiting.back();
  notePlace();
  IgnoreFailure([&] { watch(ApplicationOf(sheet)); });
}

void DocumentSession::resumeNew(NewDocument& doc) {
  bind(doc.sheet, Fields::New);
  m_shown = &doc;
}

void DocumentSession::unread() { bind(std::nullopt, Fields::NotRead); }

void DocumentSession::entered() {
  if (!isNew()) return;
  m_waiting.remove_if([this](const NewDocument& doc) { return &doc == m_shown; });
  m_shown = nullptr;
  m_fields = Fields::Read;
}

DocumentSession::NewDocument* DocumentSession::waiting() { return isNew() ? m_shown : nullptr; }

void DocumentSession::erase(std::list<NewDocument>::iterator doc) {
  if (&*doc == m_shown) {
    m_shown = nullptr;
    if (isNew()) m_fields = Fields::Read;
  }
  m_waiting.erase(doc);
}

std::list<DocumentSession::NewDocument>::iterator DocumentSession::ownOn(const xl::Worksheet& sheet) {
  for (auto doc = m_waiting.begin(); doc != m_waiting.end(); ++doc)
    if (doc->sheet.isValid() && doc->sheet == sheet) return doc;
  return m_waiting.end();
}

void DocumentSession::forgetDeleted() {
  for (auto doc = m_waiting.begin(); doc != m_waiting.end();)
    if (!doc->sheet.isValid() && doc->book.isOpen())
      erase(doc++);
    else
      ++doc;
}

DocumentSession::NewDocument* DocumentSession::waitingOn(const xl::Worksheet& sheet) {
  forgetDeleted();
  const auto own = ownOn(sheet);
  return own != m_waiting.end() ? &*own : nullptr;
}

DocumentSession::NewDocument* DocumentSession::pendingOn(const xl::Worksheet& sheet) {
  if (NewDocument* own = waitingOn(sheet)) return own;
  // Its workbook was closed: the sheet of its name in the workbook of its file, opened anew.
  const auto [file, name] = PlaceOf(sheet);
  if (file.isEmpty()) return nullptr;
  for (auto doc = m_waiting.begin(); doc != m_waiting.end(); ++doc) {
    if (doc->sheet.isValid() || doc->bookFile != file || doc->sheetName != name) continue;
    // Judged by the file as the workbook was read: what this run saved since is its own.
    if (!doc->stamp || ReadStampOf(sheet) != doc->stamp) {
      drop(doc, file, name);
      return nullptr;
    }
    doc->sheet = sheet;
    doc->book = sheet.parent();
    return &*doc;
  }
  return nullptr;
}

QString DocumentSession::listed(const xl::Worksheet& sheet) {
  forgetDeleted();
  auto doc = ownOn(sheet);
  const auto [file, name] = PlaceOf(sheet);
  if (doc == m_waiting.end())
    doc = std::find_if(
        m_waiting.begin(), m_waiting.end(), [&, &file = file, &name = name](const NewDocument& d) {
          return !d.sheet.isValid() && !file.isEmpty() && d.bookFile == file && d.sheetName == name;
        });
  if (doc == m_waiting.end()) return QString();
  const QString named = NameOf(*doc);
  erase(doc);
  return named;
}

void DocumentSession::drop(std::list<NewDocument>::iterator doc, const QString& bookFile,
                           const QString& sheetName) {
  m_dropped.push_back({bookFile, sheetName, NameOf(*doc)});
  erase(doc);
}

QString DocumentSession::takeDropped(const xl::Worksheet& sheet) {
  const auto [file, name] = PlaceOf(sheet);
  if (file.isEmpty()) return QString();
  const auto d = std::find_if(m_dropped.begin(), m_dropped.end(), [&, &file = file, &name = name](const Dropped& d) {
    return d.bookFile == file && d.sheetName == name;
  });
  if (d == m_dropped.end()) return QString();
  const QString named = d->name;
  m_dropped.erase(d);
  return named;
}

void DocumentSession::notePlace() {
  NewDocument* doc = waiting();
  if (!doc || !doc->sheet.isValid()) return;
  // A sheet always has a name: none read, the place noted before stays.
  auto [file, name] = PlaceOf(doc->sheet);
  if (name.isEmpty()) return;
  doc->bookFile = std::move(file);
  doc->sheetName = std::move(name);
}

void DocumentSession::watch(const xl::Application& app) {
  if (m_app == app) return;
  if (m_app && m_token >= 0) IgnoreFailure([this] { m_app->unsubscribeWorkbooks(m_token); });
  m_app = app;
  m_token = app.subscribeWorkbooks([this](const xl::WorkbookEvent& event) {
    if (event.kind == xl::WorkbookEventKind::Close && event.book) closing(*event.book);
  });
}

void DocumentSession::closing(const xl::Workbook& book) {
  // Told once the workbook has left the application: its file as this run read it and as this run
  // last read or wrote it are all it still tells (where it was is noted already). A document not
  // yet found again in it follows this run's saves when the workbook was read from the file as the
  // document left it.
  const auto read = book.readStamp(), last = book.fileStamp();
  for (NewDocument& doc : m_waiting)
    if (doc.book == book || (!doc.sheet.isValid() && !doc.book.isOpen() && doc.stamp && doc.stamp == read))
      doc.stamp = last;
}

void DocumentSession::keepTyped(const xl::Worksheet& sheet, clsAttDoc typed) {
  m_typed.emplace(sheet, std::move(typed));
}

std::optional<clsAttDoc> DocumentSession::takeTyped(const xl::Worksheet& sheet) {
  std::optional<std::pair<xl::Worksheet, clsAttDoc>> kept = std::exchange(m_typed, std::nullopt);
  if (!kept || !kept->first.isValid() || !(kept->first == sheet)) return std::nullopt;
  return std::move(kept->second);
}

QString DocumentSession::newDesignation(const xl::Worksheet& sheet) const {
  for (const NewDocument& doc : m_waiting)
    if (doc.sheet.isValid() && doc.sheet == sheet) return doc.designation;
  return QString();
}

DocumentSession::Refusal DocumentSession::mayWrite() const {
  if (m_fields == Fields::NotRead) return Refusal::NotRead;
  const std::optional<xl::Worksheet> bound = sheet();
  if (!bound || bound != ActiveWorksheet()) return Refusal::Changed;
  return Refusal::None;
}

}  // namespace windows::title
