#include "platform/spreadsheet/Names.h"

#include <QRegularExpression>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"

namespace xl {

namespace {

using store::DefinedName;
using store::WorkbookStore;

[[noreturn]] void noSuchName(const QString& name) {
  throw platform::Error(QStringLiteral("Имя \"%1\" не найдено").arg(name), 1004);
}

// Names start with a letter, "_" or "\", go on with letters, digits, "_", "." and "\", and must
// not read as a cell ("A1", "R1C1").
bool validName(const QString& name) {
  if (name.isEmpty() || name.size() > 255) return false;
  if (!(name[0].isLetter() || name[0] == u'_' || name[0] == u'\\')) return false;
  for (QChar ch : name)
    if (!(ch.isLetterOrNumber() || ch == u'_' || ch == u'.' || ch == u'\\' || ch == u'?')) return false;
  if (tryParseA1Areas(name)) return false;
  static const QRegularExpression r1c1(QStringLiteral("^(R\\d*C\\d*|R\\d*|C\\d*)$"),
                                       QRegularExpression::CaseInsensitiveOption);
  return !r1c1.match(name).hasMatch();
}

// "Лист1!DocName" -> sheet and name; a plain name -> empty sheet.
std::pair<QString, QString> splitQualified(const QString& text) {
  const qsizetype bang = text.lastIndexOf(u'!');
  if (bang < 0) return {QString(), text};
  QString sheet = text.left(bang);
  if (sheet.size() >= 2 && sheet.startsWith(u'\'') && sheet.endsWith(u'\''))
    sheet = sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
  return {sheet, text.mid(bang + 1)};
}

void setTarget(WorkbookStore& book, DefinedName& n, const QString& refersTo, formula::Notation notation) {
  if (refersTo.startsWith(u'=')) {
    const store::SheetId host = n.scope ? *n.scope : std::max(0, book.activeSheet);
    n.formula = formula::Formula::parse(refersTo, notation, host, {1, 1}, book);
    n.hostSheet = host;
    n.textConstant.reset();
  } else {
    n.formula = formula::Formula();
    n.textConstant = refersTo;
  }
}

}  // namespace

DefinedName& Name::entry(WorkbookStore& book) const {
  const int i = book.findName(m_name, m_scope);
  if (i < 0) noSuchName(m_name);
  return book.names[static_cast<size_t>(i)];
}

QString Name::shortName() const {
  auto book = detail::lockBook(m_book);
  return entry(*book).name;
}

QString Name::name() const {
  auto book = detail::lockBook(m_book);
  const DefinedName& n = entry(*book);
  if (!n.scope) return n.name;
  return quoteSheetName(book->sheetName(*n.scope)) + u'!' + n.name;
}

QString Name::refersTo() const {
  auto book = detail::lockBook(m_book);
  const DefinedName& n = entry(*book);
  if (n.textConstant)
    return QStringLiteral("=\"") + QString(*n.textConstant).replace(u'"', QStringLiteral("\"\"")) + u'"';
  return n.formula.toA1(n.hostSheet, {1, 1}, *book);
}

QString Name::refersToR1C1() const {
  auto book = detail::lockBook(m_book);
  const DefinedName& n = entry(*book);
  if (n.textConstant) return refersTo();
  return n.formula.toR1C1(n.hostSheet, {1, 1}, *book);
}

void Name::setRefersTo(const QString& refersTo) const {
  auto book = detail::lockBook(m_book);
  book->undo.keepNames();
  setTarget(*book, entry(*book), refersTo, formula::Notation::Auto);
  book->touch();
}

bool Name::visible() const {
  auto book = detail::lockBook(m_book);
  return entry(*book).visible;
}

void Name::setVisible(bool on) const {
  auto book = detail::lockBook(m_book);
  book->undo.keepNames();
  entry(*book).visible = on;
  book->touchLayout();
}

std::optional<Worksheet> Name::scope() const {
  auto book = detail::lockBook(m_book);
  const DefinedName& n = entry(*book);
  if (!n.scope) return std::nullopt;
  return Worksheet(m_book, *n.scope);
}

Range Name::refersToRange() const {
  auto book = detail::lockBook(m_book);
  const DefinedName& n = entry(*book);
  if (n.textConstant || n.formula.isNull())
    throw platform::Error(QStringLiteral("Имя \"%1\" не ссылается на ячейки").arg(n.name), 1004);
  const QString text = n.formula.toA1(n.hostSheet, {1, 1}, *book).mid(1);
  auto q = tryParseQualifiedA1(text);
  if (!q) throw platform::Error(QStringLiteral("Имя \"%1\" не ссылается на ячейки").arg(n.name), 1004);
  store::SheetId sheet = n.hostSheet;
  if (!q->sheet.isEmpty()) {
    auto id = book->findSheet(q->sheet);
    if (!id)
      throw platform::Error(QStringLiteral("Имя \"%1\" ссылается на отсутствующий лист").arg(n.name), 1004);
    sheet = *id;
  }
  book->requireSheet(sheet);
  return Range(m_book, sheet, Range::Areas(q->areas.begin(), q->areas.end()));
}

void Name::deleteName() const {
  auto book = detail::lockBook(m_book);
  const int i = book->findName(m_name, m_scope);
  if (i < 0) noSuchName(m_name);
  book->undo.keepNames();
  book->names.erase(book->names.begin() + i);
  book->touch();
}

namespace {
std::vector<int> namesIn(const WorkbookStore& book, std::optional<store::SheetId> sheet) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(book.names.size()); ++i)
    if (!sheet || book.names[static_cast<size_t>(i)].scope == sheet) out.push_back(i);
  return out;
}
}  // namespace

int Names::count() const {
  auto book = detail::lockBook(m_book);
  return static_cast<int>(namesIn(*book, m_sheet).size());
}

Name Names::item(int index) const {
  auto book = detail::lockBook(m_book);
  const auto list = namesIn(*book, m_sheet);
  if (index < 1 || index > static_cast<int>(list.size()))
    throw platform::Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
  const DefinedName& n = book->names[static_cast<size_t>(list[static_cast<size_t>(index - 1)])];
  return Name(m_book, n.scope, n.name);
}

std::optional<Name> Names::find(const QString& name) const {
  auto book = detail::lockBook(m_book);
  auto [sheetName, shortName] = splitQualified(name);
  std::optional<store::SheetId> scope = m_sheet;
  if (!sheetName.isEmpty()) {
    auto id = book->findSheet(sheetName);
    if (!id || (m_sheet && *m_sheet != *id)) return std::nullopt;
    scope = id;
  }
  if (scope) {
    if (book->findName(shortName, scope) >= 0)
      return Name(m_book, scope, book->names[static_cast<size_t>(book->findName(shortName, scope))].name);
    if (m_sheet || !sheetName.isEmpty()) return std::nullopt;
  }
  const int i = book->findName(shortName, std::nullopt);
  if (i < 0) return std::nullopt;
  return Name(m_book, std::nullopt, book->names[static_cast<size_t>(i)].name);
}

Name Names::item(const QString& name) const {
  auto n = find(name);
  if (!n) noSuchName(name);
  return *n;
}

Name Names::add(const QString& name, const QString& refersTo, bool visible) const {
  auto book = detail::lockBook(m_book);
  auto [sheetName, shortName] = splitQualified(name);
  std::optional<store::SheetId> scope = m_sheet;
  if (!sheetName.isEmpty()) {
    auto id = book->findSheet(sheetName);
    if (!id) throw platform::Error(QStringLiteral("Лист \"%1\" не найден").arg(sheetName), 1004);
    scope = id;
  }
  if (scope) book->requireSheet(*scope);
  if (!validName(shortName))
    throw platform::Error(QStringLiteral("Недопустимое имя: \"%1\"").arg(shortName), 1004);
  DefinedName entry;
  entry.name = shortName;
  entry.scope = scope;
  entry.visible = visible;
  setTarget(*book, entry, refersTo, formula::Notation::Auto);
  const int existing = book->findName(shortName, scope);
  book->undo.keepNames();
  if (existing >= 0)
    book->names[static_cast<size_t>(existing)] = std::move(entry);
  else
    book->names.push_back(std::move(entry));
  book->touch();
  return Name(m_book, scope, shortName);
}

}  // namespace xl
