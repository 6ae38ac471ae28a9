/*
 * Keeps the sheets of one workbook under two views, an owning table indexed by sheet id and a list
 * of pointers in tab order, and answers the formula engine's questions about sheets and tables
 * from them. Operations on sheets check their arguments first, then tell the undo history that the
 * change cannot be kept, then alter the workbook, and finish with one of the touch methods. Those
 * mark it unsaved, notify the screen and, for content, advance the generation that makes cached
 * formula values stale. An index from each sheet to the formulas elsewhere that refer to it lets a
 * deletion rewrite just those formulas.
 */
#include "platform/spreadsheet/store/WorkbookStore.h"

#include <QDir>

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/EditFaults.h"
#include "platform/spreadsheet/store/ApplicationStore.h"
#include "platform/spreadsheet/store/Evaluator.h"
#include "platform/system/WorkbookLock.h"

namespace xl::store {

namespace {
CellFormat defaultFormat(const FontFormat& font) {
  CellFormat f;
  f.font = font;
  return f;
}
// One counter serves the whole process, so edits of different workbooks add up in it.
struct EditFault {
  qint64 counted = 0;
  qint64 failing = 0;  // the count at which an edit fails; 0: none
};

EditFault& editFault() {
  static EditFault fault;
  return fault;
}

// Every edit ends here, once it is made (EditFaults.h).
void countEdit() {
  // The count goes up before the comparison, so a `failing` of 0 never matches. After failEdit(3)
  // two edits pass, the third throws and clears `failing`, and the fourth passes again.
  EditFault& f = editFault();
  if (++f.counted != f.failing) return;
  f.failing = 0;
  throw platform::Error(QStringLiteral("Книга не приняла изменение (сбой правки %1)").arg(f.counted));
}

}  // namespace

WorkbookStore::WorkbookStore(QString bookName, FontFormat standardFont)
    : name(std::move(bookName)),
      styles(defaultFormat(standardFont)),
      metrics(standardFontMetrics(standardFont.name, standardFont.size)) {}

// Defined here because destroying `fileLock` needs the complete WorkbookLock type, which the
// header only declares.
WorkbookStore::~WorkbookStore() = default;

void WorkbookStore::touch() {
  ++contentEpoch;
  touchFollowed();
}

void WorkbookStore::touchFollowed() {
  ++generation;
  saved = false;
  if (!undo.recording()) undo.changedOutside();
  if (app) app->screenChanged(ScreenChange::Content);
  // Last, because it may throw: by then the change is made and the flags, history and screen
  // already reflect it.
  countEdit();
}

// Leaves `generation` alone, so cached formula values stay valid after a change of format or tab
// order.
void WorkbookStore::touchLayout() {
  saved = false;
  if (!undo.recording()) undo.changedOutside();
  if (app) app->screenChanged(ScreenChange::Content);
  countEdit();
}

void WorkbookStore::setStandardFont(const FontFormat& font) {
  undo.cannotKeep();
  // Starts from a copy of the present default format, so its settings other than the font are
  // kept.
  CellFormat f = styles.get(kDefaultStyle);
  f.font = font;
  styles.replaceDefault(f);
  metrics = standardFontMetrics(font.name, font.size);
  touchLayout();
}

QString WorkbookStore::fullName() const { return path.isEmpty() ? name : QDir(path).filePath(name); }

SheetStore* WorkbookStore::sheet(SheetId id) const {
  // Ids below zero, such as the initial `activeSheet` of -1, give null just as deleted sheets do.
  if (id < 0 || id >= static_cast<SheetId>(m_byId.size())) return nullptr;
  return m_byId[static_cast<size_t>(id)].get();
}

SheetStore& WorkbookStore::requireSheet(SheetId id) const {
  SheetStore* s = sheet(id);
  if (!s) throw platform::Error(QStringLiteral("Лист удалён: обращение к нему невозможно"), 1004);
  return *s;
}

SheetStore* WorkbookStore::sheetByName(const QString& sheetName) const {
  for (SheetStore* s : m_order)
    if (s->name.compare(sheetName, Qt::CaseInsensitive) == 0) return s;
  return nullptr;
}

int WorkbookStore::tabIndex(SheetId id) const {
  for (int i = 0; i < static_cast<int>(m_order.size()); ++i)
    if (m_order[static_cast<size_t>(i)]->id == id) return i;
  return -1;
}

QString WorkbookStore::invalidSheetName(const QString& sheetName) {
  if (sheetName.isEmpty() || sheetName.size() > 31)
    return QStringLiteral("Имя листа должно содержать от 1 до 31 знака: \"%1\"").arg(sheetName);
  static const QString kForbidden = QStringLiteral(":\\/?*[]");
  for (QChar ch : sheetName)
    if (kForbidden.contains(ch))
      return QStringLiteral("Имя листа не может содержать знаки : \\ / ? * [ ]: \"%1\"").arg(sheetName);
  if (sheetName.startsWith(u'\'') || sheetName.endsWith(u'\''))
    return QStringLiteral("Имя листа не может начинаться или заканчиваться апострофом: \"%1\"")
        .arg(sheetName);
  return QString();
}

// `except` lets a sheet change just the case of its own name: the search ignores case and finds
// the sheet itself. The default of -1 matches no sheet, since ids start at 0.
QString WorkbookStore::sheetNameProblem(const QString& sheetName, SheetId except) const {
  if (QString problem = invalidSheetName(sheetName); !problem.isEmpty()) return problem;
  if (SheetStore* other = sheetByName(sheetName); other && other->id != except)
    return QStringLiteral("Имя листа \"%1\" уже занято другим листом этой книги").arg(sheetName);
  return QString();
}

SheetStore& WorkbookStore::addSheet(const QString& sheetName, int position, SheetKind kind) {
  const QString problem = sheetNameProblem(sheetName);
  if (!problem.isEmpty()) throw platform::Error(problem, 1004);
  // Comes after the name check, so a refused name leaves the undo history as it was.
  undo.cannotKeep();
  // The id is the next index of `m_byId`. Deleted sheets leave a null entry there, so an id is
  // never given twice and an old one cannot reach a newer sheet.
  const auto id = static_cast<SheetId>(m_byId.size());
  m_byId.push_back(std::make_unique<SheetStore>(*this, id, sheetName, kind));
  // A position out of range goes to the nearest end: 99 in a workbook of three tabs becomes 3,
  // which appends.
  position = std::clamp(position, 0, static_cast<int>(m_order.size()));
  m_order.insert(m_order.begin() + position, m_byId.back().get());
  if (activeSheet < 0) activeSheet = id;
  touchLayout();
  return *m_byId.back();
}

QString WorkbookStore::nextSheetName() const {
  for (int n = 1;; ++n) {
    const QString candidate = QStringLiteral("Лист%1").arg(n);
    if (!sheetByName(candidate)) return candidate;
  }
}

void WorkbookStore::deleteSheet(SheetId id) {
  SheetStore& s = requireSheet(id);
  if (m_order.size() == 1)
    throw platform::Error(QStringLiteral("Книга должна содержать хотя бы один видимый лист"), 1004);
  undo.cannotKeep();
  // Formulas of this sheet leave the index; formulas elsewhere that refer to it lose the sheet.
  for (int i = 0; i < s.grid.formulaSlotCount(); ++i)
    if (s.grid.formula(static_cast<quint32>(i)).live) unregisterFormula(id, static_cast<quint32>(i));
  // A sorted copy of the keys, needed because the index entry is erased next and the loop changes
  // the index as it goes.
  const std::vector<quint64> deps = dependentsOf(id);
  m_dependents.erase(id);
  for (quint64 key : deps) {
    SheetStore* host = sheet(keySheet(key));
    if (!host) continue;
    FormulaSlot& fs = host->grid.formula(keySlot(key));
    // The formula is taken out of the index, rewritten in its slot and entered again, so that it
    // stays listed under the other sheets it still refers to.
    unregisterFormula(host->id, keySlot(key));
    fs.formula = fs.formula.withoutSheet(id);
    registerFormula(host->id, keySlot(key));
  }
  for (DefinedName& n : names)
    if (!n.formula.isNull()) n.formula = n.formula.withoutSheet(id);
  names.erase(std::remove_if(names.begin(), names.end(), [&](const DefinedName& n) { return n.scope == id; }),
              names.end());
  const int index = tabIndex(id);
  m_order.erase(m_order.begin() + index);
  // The active tab passes to the sheet that moved into the freed place, or to the new last one.
  // With three tabs, deleting index 2 activates index 1, while deleting index 0 activates the
  // former second tab.
  if (activeSheet == id)
    activeSheet = m_order[static_cast<size_t>(std::min(index, static_cast<int>(m_order.size()) - 1))]->id;
  // The texts belong to the workbook's pool, so they are released while the grid that refers to
  // them still exists; `s` dangles after the reset below.
  s.grid.releaseTexts();
  m_byId[static_cast<size_t>(id)].reset();
  touch();
}

void WorkbookStore::moveSheet(SheetId id, int position) {
  const int from = tabIndex(id);
  // A sheet absent from the tab order has been deleted or never existed, so this call throws and
  // `from` is not negative below.
  if (from < 0) requireSheet(id);
  undo.cannotKeep();
  SheetStore* s = m_order[static_cast<size_t>(from)];
  m_order.erase(m_order.begin() + from);
  // The position counts the tabs left after the removal: moving A to 2 in A, B, C, D gives B, C,
  // A, D.
  position = std::clamp(position, 0, static_cast<int>(m_order.size()));
  m_order.insert(m_order.begin() + position, s);
  touchLayout();
}

void WorkbookStore::renameSheet(SheetId id, const QString& newName) {
  SheetStore& s = requireSheet(id);
  // An identical name returns before the history is ended or the workbook marked unsaved.
  if (s.name == newName) return;
  const QString problem = sheetNameProblem(newName, id);
  if (!problem.isEmpty()) throw platform::Error(problem, 1004);
  undo.cannotKeep();
  s.name = newName;
  touchLayout();
}

// The pointer returned leads into the sheet's own table list, so it must not be held across a
// change to that list.
const formula::TableShape* WorkbookStore::findTable(const QString& tableName) const {
  for (const SheetStore* s : m_order)
    for (const Table& t : s->tables)
      if (t.shape.name.compare(tableName, Qt::CaseInsensitive) == 0) return &t.shape;
  return nullptr;
}

const formula::TableShape* WorkbookStore::table(int id) const {
  for (const SheetStore* s : m_order)
    for (const Table& t : s->tables)
      if (t.shape.id == id) return &t.shape;
  return nullptr;
}

const formula::TableShape* WorkbookStore::tableAt(SheetId sheetId, CellPos cell) const {
  if (const SheetStore* s = sheet(sheetId))
    for (const Table& t : s->tables)
      if (t.shape.range.contains(cell)) return &t.shape;
  return nullptr;
}

QString WorkbookStore::tableColumnName(const formula::TableShape& t, int index) const {
  if (t.headerRows > 0)
    if (const SheetStore* s = sheet(t.sheet))
      if (const Cell* c = s->grid.cell(t.range.top, t.range.left + index); c && c->kind == CellKind::Text) {
        const Value v = s->grid.constantValue(*c);
        if (!v.text().isEmpty()) return v.text();
      }
  return SheetDirectory::tableColumnName(t, index);
}

// One above the highest id in use, not the first gap: ids 2 and 5 give 6, and a workbook without
// tables gives 1.
int WorkbookStore::freeTableId() const {
  int id = 0;
  for (const SheetStore* s : m_order)
    for (const Table& t : s->tables) id = std::max(id, t.shape.id);
  return id + 1;
}

std::optional<SheetId> WorkbookStore::findSheet(const QString& sheetName) const {
  if (SheetStore* s = sheetByName(sheetName)) return s->id;
  return std::nullopt;
}

QString WorkbookStore::sheetName(SheetId id) const {
  SheetStore* s = sheet(id);
  return s ? s->name : QString();
}

void WorkbookStore::Dependents::insert(quint64 key) {
  // `place` records the index the key is about to take; a key already present changes neither
  // container.
  if (place.emplace(key, keys.size()).second) keys.push_back(key);
}

void WorkbookStore::Dependents::erase(quint64 key) {
  auto it = place.find(key);
  if (it == place.end()) return;
  const size_t i = it->second;
  place.erase(it);
  // The last key fills the hole, so removal needs no shifting: erasing A from A, B, C leaves C, B.
  // When the erased key is itself last this must be skipped, or the assignment to `place` would
  // enter it again.
  if (i + 1 != keys.size()) {
    keys[i] = keys.back();
    place[keys[i]] = i;
  }
  keys.pop_back();
}

// Reads the formula from its slot, so the slot must be filled first. It only adds entries: a
// formula about to be replaced has to be unregistered, or its old references stay in the index.
void WorkbookStore::registerFormula(SheetId host, quint32 slot) {
  SheetStore* h = sheet(host);
  if (!h) return;
  const formula::Formula& f = h->grid.formula(slot).formula;
  if (f.isNull() || !f.refersToSheet(formula::kHostSheet)) return;  // names no sheet at all
  for (SheetStore* other : m_order)
    if (other->id != host && f.refersToSheet(other->id))
      m_dependents[other->id].insert(formulaKey(host, slot));
}

void WorkbookStore::unregisterFormula(SheetId host, quint32 slot) {
  const quint64 key = formulaKey(host, slot);
  // Searches every sheet's set instead of reading the formula, so it works whether the slot still
  // holds the old formula or already a new one.
  for (auto& [sheetId, set] : m_dependents) set.erase(key);
}

std::vector<quint64> WorkbookStore::dependentsOf(SheetId id) const {
  auto it = m_dependents.find(id);
  if (it == m_dependents.end()) return {};
  std::vector<quint64> keys = it->second.keys;
  // Removal disturbs the order of the keys. Sorting groups them by host sheet, which is the high
  // half of a key, and then by slot.
  std::sort(keys.begin(), keys.end());
  return keys;
}

Value WorkbookStore::formulaValue(SheetStore& s, quint32 slot) {
  const FormulaSlot& fs = s.grid.formula(slot);
  // The cached value is returned when it came from the file alone, when there is no formula to
  // compute, or when it was computed in the present generation.
  if (fs.fileValueOnly || fs.formula.isNull() || fs.generation == generation) return fs.cached;
  Evaluator ev(*this);
  return ev.valueOf(s, slot);
}

int WorkbookStore::findName(const QString& nameText, std::optional<SheetId> scope) const {
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const DefinedName& n = names[static_cast<size_t>(i)];
    // Scopes must match exactly: an empty scope finds workbook-level names and does not fall back
    // to those of a sheet, nor the reverse.
    if (n.scope == scope && n.name.compare(nameText, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

}  // namespace xl::store

namespace xl {

// Also restarts the count, so `nth` is counted from this call; zero or a negative number switches
// the failure off.
void failEdit(qint64 nth) { store::editFault() = {0, nth > 0 ? nth : 0}; }

qint64 editsCounted() { return store::editFault().counted; }

}  // namespace xl
