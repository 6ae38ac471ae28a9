/*
 * Records what a command is about to change and puts it back for undo and redo. beginEdit() opens
 * a step, the keep functions append entries to it, and the outermost endEdit() moves it to the
 * undo stack. A replay walks a step's entries backwards; putting them back calls the same keep
 * functions, so a new step fills with the way back and finishReplay() puts it on the other stack.
 * Marks stop rows, columns, parts and names from being kept twice. A change that cannot be kept
 * empties both stacks.
 */
#include "platform/spreadsheet/store/UndoStack.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <variant>

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/RedrawRecord.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::store {

namespace {

// A row's record as it stood; null when the row had none. Its text cells hold their texts for
// the step; its formula cells point into `formulas` by index.
struct KeptRow {
  SheetId sheet;
  int row;
  std::unique_ptr<Row> record;
  std::vector<FormulaSlot> formulas;
};
// Rows first..last had no records.
struct KeptAbsentRows {
  SheetId sheet;
  int first;
  int last;
};
// The widths and the default row height are put back as one with the column records.
struct KeptColumns {
  SheetId sheet;
  SheetGrid::ColumnRecords records;
  double standardWidth;
  std::optional<double> defaultRowHeight;
};
struct KeptPictures {
  std::vector<Picture> pictures;
  int nextId;
};
// One part of a sheet; the alternatives in the order of SheetPart.
struct KeptPart {
  SheetId sheet;
  std::variant<MergeSet, std::vector<Hyperlink>, KeptPictures, PageSetupData, ManualBreaks,
               std::vector<Table>>
      part;
};
struct KeptNames {
  std::vector<DefinedName> names;
};
// A formula a structural edit rewrote, at its place before the edit.
struct KeptFormula {
  SheetId sheet;
  CellPos pos;
  formula::Formula formula;
};
// Only the edit itself: it is undone by running the opposite one, and the other entries bring back
// the contents.
struct KeptEdit {
  formula::StructuralEdit edit;
};

using Entry = std::variant<KeptRow, KeptAbsentRows, KeptColumns, KeptPart, KeptNames, KeptFormula, KeptEdit>;

// What a step has kept of one sheet: the rows since the sheet's last structural edit, the
// column records and the parts since the step began.
struct Marks {
  // Indexed by row number and grown on demand; a row past the end is not marked.
  std::vector<bool> rows;
  std::vector<std::pair<int, int>> absent;  // spans kept as rows without records, in order
  bool columns = false;
  unsigned parts = 0;  // a bit per SheetPart

  bool keptRow(int r) const {
    if (static_cast<size_t>(r) < rows.size() && rows[static_cast<size_t>(r)]) return true;
    return std::any_of(absent.begin(), absent.end(),
                       [r](const auto& s) { return r >= s.first && r <= s.second; });
  }
  void markRow(int r) {
    if (static_cast<size_t>(r) >= rows.size()) rows.resize(static_cast<size_t>(r) + 1, false);
    rows[static_cast<size_t>(r)] = true;
  }
  // The parts of first..last no span covers yet, now covered.
  std::vector<std::pair<int, int>> coverAbsent(int first, int last) {
    std::vector<std::pair<int, int>> missing;
    // With spans 10..20 and 30..40 kept, asking for 15..35 moves from to 21, reports 21..29, then
    // moves from to 41, past last, so nothing more is missing.
    int from = first;
    for (const auto& [a, b] : absent) {
      if (b < from) continue;
      if (a > last) break;
      if (a > from) missing.emplace_back(from, a - 1);
      from = std::max(from, b + 1);
    }
    if (from <= last) missing.emplace_back(from, last);
    for (const auto& span : missing) absent.push_back(span);
    // The loop above relies on this order: it stops at the first span that begins after last.
    std::sort(absent.begin(), absent.end());
    return missing;
  }
};

formula::StructuralEdit::Kind oppositeKind(formula::StructuralEdit::Kind kind) {
  using K = formula::StructuralEdit;
  switch (kind) {
    case K::InsertRows:
      return K::DeleteRows;
    case K::DeleteRows:
      return K::InsertRows;
    case K::InsertColumns:
      return K::DeleteColumns;
    case K::DeleteColumns:
      return K::InsertColumns;
  }
  return kind;
}

}  // namespace

// One step of the history. It holds the texts its kept rows refer to, so the pool must outlive it.
class UndoStep {
 public:
  UndoStep(TextPool& pool, QString name) : texts(pool), label(std::move(name)) {}
  ~UndoStep() {
    // The texts of the rows never put back.
    for (Entry& e : entries)
      if (auto* k = std::get_if<KeptRow>(&e)) {
        if (k->record)
          for (const Cell& c : k->record->cells)
            if (c.kind == CellKind::Text) texts.release(c.slot);
        for (const FormulaSlot& f : k->formulas)
          if (f.rawText != FormulaSlot::kNoText) texts.release(f.rawText);
      }
  }
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

  // Puts back what the step kept, last first, into the workbook as the step left it.
  void putBack(WorkbookStore& book);

  TextPool& texts;
  QString label;
  // In the order they were recorded, which putBack() reverses.
  std::vector<Entry> entries;
  std::vector<ChangedCells> changed;
  // Cleared by cannotKeep(); such a step never reaches a stack and takes the whole history with
  // it.
  bool complete = true;
  // While recording.
  std::unordered_map<SheetId, Marks> marks;
  bool namesKept = false;

 private:
  void put(WorkbookStore& book, KeptRow& k);
  void put(WorkbookStore& book, KeptAbsentRows& k);
  void put(WorkbookStore& book, KeptColumns& k);
  void put(WorkbookStore& book, KeptPart& k);
  void put(WorkbookStore& book, KeptNames& k);
  void put(WorkbookStore& book, KeptFormula& k);
  void put(WorkbookStore& book, KeptEdit& k);
};

// The order matters because entries use the row numbers of their own moment. A deletion of rows 5
// and 6 is recorded as rows, rewritten formulas, then the edit; backwards, the edit first opens
// two rows at 5, the formulas then find their old places, and the rows get their contents last.
void UndoStep::putBack(WorkbookStore& book) {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    std::visit([&](auto& kept) { put(book, kept); }, *it);
}

void UndoStep::put(WorkbookStore& book, KeptRow& k) {
  SheetStore& s = book.requireSheet(k.sheet);
  // The replay has a step of its own open, so the row as it stands now must be kept before it is
  // replaced.
  s.keepRows(k.row, k.row);
  s.putRowRecord(k.row, std::move(k.record), std::move(k.formulas));
  // A moved-from vector need not be empty; what was handed over with the row must not be released
  // by the destructor.
  k.formulas.clear();
}

void UndoStep::put(WorkbookStore& book, KeptAbsentRows& k) {
  SheetStore& s = book.requireSheet(k.sheet);
  s.keepRows(k.first, k.last);
  // Rows past the grid's limit have no records to remove: a span 201..900 with a limit of 250
  // visits 201..250.
  for (int r = k.first; r <= std::min(k.last, s.grid.rowLimit()); ++r)
    if (s.grid.row(r)) s.putRowRecord(r, nullptr, {});
}

void UndoStep::put(WorkbookStore& book, KeptColumns& k) {
  SheetStore& s = book.requireSheet(k.sheet);
  s.keepColumns();
  s.grid.setColumnRecords(std::move(k.records));
  s.standardWidth = k.standardWidth;
  s.customDefaultRowHeight = k.defaultRowHeight;
  s.noteAllRowsChanged();
  book.touchLayout();
}

void UndoStep::put(WorkbookStore& book, KeptPart& k) {
  SheetStore& s = book.requireSheet(k.sheet);
  // The variant's index is read as the SheetPart, so a new part must be added at the same position
  // in both.
  s.keepPart(static_cast<SheetPart>(k.part.index()));
  if (auto* merges = std::get_if<MergeSet>(&k.part)) {
    s.merges = std::move(*merges);
  } else if (auto* links = std::get_if<std::vector<Hyperlink>>(&k.part)) {
    s.hyperlinks = std::move(*links);
  } else if (auto* pictures = std::get_if<KeptPictures>(&k.part)) {
    s.pictures = std::move(pictures->pictures);
    s.nextPictureId = pictures->nextId;
  } else if (auto* setup = std::get_if<PageSetupData>(&k.part)) {
    s.pageSetup = std::move(*setup);
  } else if (auto* breaks = std::get_if<ManualBreaks>(&k.part)) {
    s.breaks = std::move(*breaks);
  } else if (auto* tables = std::get_if<std::vector<Table>>(&k.part)) {
    // Structured references read the tables: their values change with them.
    s.tables = std::move(*tables);
    book.touch();
    return;
  }
  book.touchLayout();
}

void UndoStep::put(WorkbookStore& book, KeptNames& k) {
  book.undo.keepNames();
  book.names = std::move(k.names);
  book.touch();
}

// The opposite edit alone cannot restore a formula whose reference was deleted, so the old one is
// put back whole. By now that edit has run, and the cell stands at pos again.
void UndoStep::put(WorkbookStore& book, KeptFormula& k) {
  SheetStore& s = book.requireSheet(k.sheet);
  Cell* c = s.grid.cell(k.pos.row, k.pos.col);
  if (!c || c->kind != CellKind::Formula)
    throw platform::Error(QStringLiteral("Отмена невозможна: книга изменилась"), 1004);
  s.keepRows(k.pos.row, k.pos.row);
  const quint32 slot = c->slot;
  // Taken out of the index while the slot still has the formula it was registered with, and
  // entered again below with the one put back.
  book.unregisterFormula(s.id, slot);
  FormulaSlot& f = s.grid.formula(slot);
  f.formula = k.formula;
  // adjustFormulas() passes over formulas above a row edit by this value, so it must match the
  // formula just put back.
  s.grid.setRowReach(slot, f.formula.isNull() ? 0 : f.formula.lastRowOn(s.id, s.id, k.pos));
  book.registerFormula(s.id, slot);
  book.touch();
}

void UndoStep::put(WorkbookStore& book, KeptEdit& k) {
  formula::StructuralEdit back = k.edit;
  back.kind = oppositeKind(k.edit.kind);
  book.applyStructuralEdit(back);
}

// --- UndoStack ------------------------------------------------------------------------

UndoStack::UndoStack(WorkbookStore& book) : m_book(book) {}
// Defined here because the unique_ptr members need UndoStep to be a complete type.
UndoStack::~UndoStack() = default;

void UndoStack::beginEdit(const QString& label) {
  // Nested edits join the outer step. During a replay m_step is already set, so edits made then
  // are recorded into the replay's step.
  if (m_depth++ == 0 && !m_step) m_step = std::make_unique<UndoStep>(m_book.texts, label);
}

void UndoStack::endEdit() {
  // While replaying, the step is left for finishReplay() to close.
  if (m_depth == 0 || --m_depth > 0 || m_replaying) return;
  std::unique_ptr<UndoStep> step = std::move(m_step);
  if (!step) return;
  if (!step->complete) return end();
  if (step->entries.empty()) return;
  // The redo steps fit the workbook as it was before this change. A step without entries has
  // returned above and leaves them alone.
  m_redo.clear();
  push(m_undo, std::move(step));
}

void UndoStack::keepRows(SheetStore& s, int first, int last) {
  // The redraw record is told whether or not a step is open.
  if (m_redraw) m_redraw->keepRows(s, first, last);
  if (!m_step) return;
  first = std::max(first, 1);
  last = std::min(last, kMaxRows);
  if (first > last) return;
  Marks& m = m_step->marks[s.id];
  // Rows up to the limit are kept one by one, the rest as spans: keeping 1..1000 with a limit of
  // 200 makes at most 200 row entries and a span for 201..1000.
  const int limit = s.grid.rowLimit();
  for (int r = first; r <= std::min(last, limit); ++r) {
    if (m.keptRow(r)) continue;
    m.markRow(r);
    KeptRow k{s.id, r, nullptr, {}};
    if (const Row* row = s.grid.row(r)) {
      k.record = std::make_unique<Row>(row->clone());
      for (Cell& c : k.record->cells) {
        if (c.kind == CellKind::Text) {
          // The copy needs its own hold, or the text could be freed and its id reused once the
          // cell is overwritten.
          s.grid.holdText(c.slot);
        } else if (c.kind == CellKind::Formula) {
          FormulaSlot f = s.grid.formula(c.slot);
          if (f.rawText != FormulaSlot::kNoText) s.grid.holdText(f.rawText);
          f.computing = false;
          // The copy's cell now points into the entry's own list, since the grid's slot may be
          // released after this.
          c.slot = static_cast<quint32>(k.formulas.size());
          k.formulas.push_back(std::move(f));
        }
      }
    }
    m_step->entries.emplace_back(std::move(k));
  }
  if (last > limit)
    for (const auto& [a, b] : m.coverAbsent(std::max(first, limit + 1), last))
      m_step->entries.emplace_back(KeptAbsentRows{s.id, a, b});
}

void UndoStack::keepColumns(SheetStore& s) {
  if (m_redraw) m_redraw->keepColumns(s);
  if (!m_step) return;
  Marks& m = m_step->marks[s.id];
  if (m.columns) return;
  m.columns = true;
  m_step->entries.emplace_back(
      KeptColumns{s.id, s.grid.columnRecords(), s.standardWidth, s.customDefaultRowHeight});
}

void UndoStack::keepPart(SheetStore& s, SheetPart part) {
  if (m_redraw) m_redraw->keepPart(s, part);
  if (!m_step) return;
  Marks& m = m_step->marks[s.id];
  const unsigned bit = 1u << static_cast<unsigned>(part);
  // One copy serves the whole step, even across structural edits: the replay runs backwards, so
  // this copy overwrites whatever later changes left.
  if (m.parts & bit) return;
  m.parts |= bit;
  KeptPart k{s.id, {}};
  switch (part) {
    case SheetPart::Merges:
      k.part = s.merges;
      break;
    case SheetPart::Links:
      k.part = s.hyperlinks;
      break;
    case SheetPart::Pictures:
      k.part = KeptPictures{s.pictures, s.nextPictureId};
      break;
    case SheetPart::PageSetup:
      k.part = s.pageSetup;
      break;
    case SheetPart::Breaks:
      k.part = s.breaks;
      break;
    case SheetPart::Tables:
      k.part = s.tables;
      break;
  }
  m_step->entries.emplace_back(std::move(k));
}

void UndoStack::keepNames() {
  if (m_redraw) m_redraw->keepNames();
  if (!m_step || m_step->namesKept) return;
  m_step->namesKept = true;
  m_step->entries.emplace_back(KeptNames{m_book.names});
}

void UndoStack::keepFormula(SheetId sheet, CellPos pos, const formula::Formula& before) {
  if (m_redraw) m_redraw->cannotJudge();
  // Not marked as kept: a formula rewritten by two edits of one step needs both entries, each at
  // its place before that edit.
  if (m_step) m_step->entries.emplace_back(KeptFormula{sheet, pos, before});
}

void UndoStack::beforeStructuralEdit(SheetStore& sheet, const formula::StructuralEdit& edit) {
  if (m_redraw) m_redraw->beforeStructuralEdit(sheet, edit);
}

void UndoStack::keepStructuralEdit(const formula::StructuralEdit& edit) {
  if (!m_step) return;
  // Recorded after the edit's rows and formulas, so that a replay undoes the edit before it puts
  // those back.
  m_step->entries.emplace_back(KeptEdit{edit});
  // Its rows are numbered anew: what they hold from now on is kept again.
  Marks& m = m_step->marks[edit.sheet];
  // If row 10 was kept and rows 3 and 4 are then deleted, row 10 is the former row 12, which has
  // not been kept.
  m.rows.clear();
  m.absent.clear();
}

void UndoStack::cannotKeep() {
  if (m_redraw) m_redraw->cannotJudge();
  if (m_step)
    m_step->complete = false;
  else
    changedOutside();
}

void UndoStack::noteChange(SheetId sheet, const std::vector<RangeRect>& cells) {
  if (m_step && m_raising == 0 && !cells.empty()) m_step->changed.push_back({sheet, cells});
}

void UndoStack::changedOutside() {
  // An open step records its changes itself, so only changes made without one end the history.
  if (m_step) return;
  if (m_redraw) {
    // Only noted for now; endRedraw() decides, once it is told whether the redraw changed
    // anything.
    m_changedInRedraw = true;
    return;
  }
  if (!m_undo.empty() || !m_redo.empty()) end();
}

void UndoStack::beginRedraw() {
  if (m_redrawDepth++ == 0) {
    m_redraw = std::make_unique<RedrawRecord>(m_book);
    m_changedInRedraw = false;
  }
}

void UndoStack::endRedraw(bool changed) {
  if (m_redrawDepth == 0 || --m_redrawDepth > 0) return;
  // Dropped before changedOutside() is called, which would otherwise just set the flag again.
  m_redraw.reset();
  if (changed && m_changedInRedraw) changedOutside();
}

void UndoStack::end() {
  m_undo.clear();
  m_redo.clear();
  m_endedByCommand = true;
}

QString UndoStack::undoLabel() const { return m_undo.empty() ? QString() : m_undo.back()->label; }
QString UndoStack::redoLabel() const { return m_redo.empty() ? QString() : m_redo.back()->label; }

std::optional<std::vector<ChangedCells>> UndoStack::startReplay(Direction direction) {
  std::deque<std::unique_ptr<UndoStep>>& from = direction == Direction::Undo ? m_undo : m_redo;
  // Also refused while a step is open, as the replay needs m_step for the way back.
  if (from.empty() || m_step) return std::nullopt;
  std::unique_ptr<UndoStep> step = std::move(from.back());
  from.pop_back();
  m_step = std::make_unique<UndoStep>(m_book.texts, step->label);
  m_replaying = true;
  m_direction = direction;
  try {
    step->putBack(m_book);
  } catch (...) {
    // The workbook may be half put back, and no other step fits it, so the whole history is
    // dropped.
    finishReplay(false);
    throw;
  }
  // The new step stays open: the caller must call finishReplay() to close it.
  return std::move(step->changed);
}

void UndoStack::finishReplay(bool completed) {
  std::unique_ptr<UndoStep> step = std::move(m_step);
  m_replaying = false;
  if (!step) return;
  if (!completed || !step->complete) return end();
  // An undone step becomes a redo step and a redone one an undo step; unlike endEdit(), this
  // leaves the remaining redo steps in place.
  push(m_direction == Direction::Undo ? m_redo : m_undo, std::move(step));
}

void UndoStack::push(std::deque<std::unique_ptr<UndoStep>>& stack, std::unique_ptr<UndoStep> step) {
  // The newest step is at the back, so steps over the limit are dropped from the front, oldest
  // first.
  stack.push_back(std::move(step));
  while (stack.size() > kMaxSteps) stack.pop_front();
}

}  // namespace xl::store
