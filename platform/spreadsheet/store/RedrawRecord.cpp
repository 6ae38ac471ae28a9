#include "platform/spreadsheet/store/RedrawRecord.h"

#include <algorithm>

namespace xl::store {

namespace {

// Merged areas in place order, not in the order they were made.
std::vector<RangeRect> sortedAreas(const MergeSet& merges) {
  std::vector<RangeRect> areas = merges.areas();
  std::sort(areas.begin(), areas.end(), [](const RangeRect& a, const RangeRect& b) {
    return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
  });
  return areas;
}

bool sameNames(const std::vector<DefinedName>& a, const std::vector<DefinedName>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DefinedName& x, const DefinedName& y) {
    return x.name == y.name && x.scope == y.scope && x.visible == y.visible &&
           x.formula.isSameAs(y.formula) && x.textConstant == y.textConstant;
  });
}

// The colour a text or a line shows: the automatic colour is black.
quint32 shownRgb(const Color& c) { return resolveRgb(c, 0x000000); }
long shownColour(const Color& c) { return toVb(shownRgb(c)); }

}  // namespace

RedrawRecord::RedrawRecord(WorkbookStore& book) : m_book(book) {}
RedrawRecord::~RedrawRecord() = default;

void RedrawRecord::overlay(SheetId sheet, const Overlay& overlay) { m_overlays.try_emplace(sheet, overlay); }

bool RedrawRecord::KeptSheet::keptRow(int r) const {
  if (rows.count(r)) return true;
  return std::any_of(absent.begin(), absent.end(),
                     [r](const auto& s) { return r >= s.first && r <= s.second; });
}

RedrawRecord::KeptSheet* RedrawRecord::sheetFor(const SheetStore& sheet) {
  return m_unjudged ? nullptr : &m_sheets[sheet.id];
}

std::optional<RedrawRecord::KeptRow> RedrawRecord::rowOf(const SheetStore& s, int r) {
  const Row* row = s.grid.row(r);
  if (!row) return std::nullopt;
  KeptRow kept{row->height, row->hidden, row->hasStyle, row->style, {}};
  for (size_t i = 0; i < row->cells.size(); ++i) {
    const Cell& c = row->cells[i];
    if (c.isVoid() && !c.hasRuns()) continue;
    KeptCell cell{
        row->firstCol + static_cast<int>(i), c.kind, c.hasStyle(), c.style, Value(), {}, QString(), {}};
    if (c.kind == CellKind::Formula) {
      const FormulaSlot& f = s.grid.formula(c.slot);
      cell.formula = f.formula;
      if (f.rawText != FormulaSlot::kNoText) cell.rawText = s.grid.text(f.rawText).toString();
      if (f.fileValueOnly || f.formula.isNull()) cell.value = f.cached;
    } else if (c.kind != CellKind::Empty) {
      cell.value = s.grid.constantValue(c);
    }
    if (c.hasRuns() && row->runs)
      if (const auto it = row->runs->find(cell.col); it != row->runs->end()) cell.runs = it->second;
    kept.cells.push_back(std::move(cell));
  }
  return kept;
}

void RedrawRecord::keepRows(const SheetStore& s, int first, int last) {
  KeptSheet* kept = sheetFor(s);
  if (!kept) return;
  first = std::max(first, 1);
  last = std::min(last, kMaxRows);
  const int limit = s.grid.rowLimit();
  for (int r = first; r <= std::min(last, limit); ++r)
    if (!kept->keptRow(r)) kept->rows.emplace(r, rowOf(s, r));
  if (last <= limit) return;
  // Rows past the last record had none: kept as spans, where no row of them is kept yet.
  int from = std::max(first, limit + 1);
  std::vector<std::pair<int, int>> missing;
  for (const auto& [a, b] : kept->absent) {
    if (b < from) continue;
    if (a > last) break;
    if (a > from) missing.emplace_back(from, a - 1);
    from = std::max(from, b + 1);
  }
  if (from <= last) missing.emplace_back(from, last);
  for (const auto& [a, b] : missing) {
    // Rows kept one by one inside the span keep their own records.
    int start = a;
    for (auto it = kept->rows.lower_bound(a); it != kept->rows.end() && it->first <= b; ++it) {
      if (it->first > start) kept->absent.emplace_back(start, it->first - 1);
      start = it->first + 1;
    }
    if (start <= b) kept->absent.emplace_back(start, b);
  }
  std::sort(kept->absent.begin(), kept->absent.end());
}

void RedrawRecord::keepColumns(const SheetStore& s) {
  KeptSheet* kept = sheetFor(s);
  if (kept && !kept->columns)
    kept->columns = KeptColumns{s.grid.columnRecords(), s.standardWidth, s.customDefaultRowHeight};
}

void RedrawRecord::keepPart(const SheetStore& s, SheetPart part) {
  KeptSheet* kept = sheetFor(s);
  if (!kept) return;
  switch (part) {
    case SheetPart::Merges:
      if (!kept->merges) kept->merges = sortedAreas(s.merges);
      break;
    case SheetPart::Links:
      if (!kept->links) kept->links = s.hyperlinks;
      break;
    case SheetPart::Pictures:
      if (!kept->pictures) kept->pictures = s.pictures;
      break;
    case SheetPart::PageSetup:
      if (!kept->pageSetup) kept->pageSetup = s.pageSetup;
      break;
    case SheetPart::Breaks:
      if (!kept->breaks) kept->breaks = s.breaks;
      break;
    case SheetPart::Tables:
      if (!kept->tables) kept->tables = s.tables;
      break;
  }
}

void RedrawRecord::keepNames() {
  if (!m_unjudged && !m_names) m_names = m_book.names;
}

void RedrawRecord::beforeStructuralEdit(const SheetStore& s, const formula::StructuralEdit& edit) {
  // Rows deleted: every place from the first of them down gets what stood below it, so each is
  // kept as it stands. Anything else moves content or columns: a change.
  if (edit.kind == formula::StructuralEdit::DeleteRows)
    keepRows(s, edit.first, std::max(edit.first, s.grid.rowLimit()));
  else
    cannotJudge();
}

// ---- the judgement ------------------------------------------------------------------------

// Judges the kept rows of one sheet against what stands in their places now.
class RedrawRecord::Judge {
 public:
  Judge(const SheetStore& sheet, const KeptSheet& kept, const Overlay* overlay)
      : m_sheet(sheet),
        m_kept(kept),
        m_overlay(overlay),
        m_pool(sheet.book.styles),
        m_nowColumns(sheet.grid.columnRecords()) {
    m_now.columns = &m_nowColumns;
    m_now.defaultHeight = sheet.defaultRowHeight();
    m_before.columns = kept.columns ? &kept.columns->records : m_now.columns;
    m_before.defaultHeight =
        kept.columns ? kept.columns->defaultRowHeight.value_or(sheet.book.metrics.defaultRowHeightPt)
                     : m_now.defaultHeight;
  }

  bool rowsSame() {
    for (const auto& [r, before] : m_kept.rows) {
      const std::optional<KeptRow> now = rowOf(m_sheet, r);
      if (!sameRow(r, before ? &*before : nullptr, now ? &*now : nullptr)) return false;
    }
    for (const auto& [a, b] : m_kept.absent)
      for (int r = a; r <= std::min(b, m_sheet.grid.rowLimit()); ++r) {
        const std::optional<KeptRow> now = rowOf(m_sheet, r);
        if (now && !sameRow(r, nullptr, &*now)) return false;
      }
    return true;
  }

 private:
  struct Side {
    const SheetGrid::ColumnRecords* columns = nullptr;
    double defaultHeight = 0;
  };
  // A cell as it is judged.
  struct Judged {
    bool nothing = true;  // holds nothing and shows what is around it
    bool empty = true;
    const KeptCell* cell = nullptr;
    CellFormat format;
  };

  static StyleId columnStyle(const SheetGrid::ColumnRecords& records, int c) {
    if (c >= 1 && c <= static_cast<int>(records.columns.size())) {
      const ColumnInfo& ci = records.columns[static_cast<size_t>(c - 1)];
      if (ci.hasStyle) return ci.style;
    }
    return records.sheetStyle;
  }

  Judged judge(int r, int c, const Side& side, const KeptRow* row, const KeptCell* cell) const {
    const StyleId around = row && row->hasStyle ? row->style : columnStyle(*side.columns, c);
    const StyleId shown = cell && cell->hasStyle ? cell->style : around;
    Judged j;
    j.cell = cell;
    j.format = m_pool.get(shown);
    const CellKind kind = cell ? cell->kind : CellKind::Empty;
    const bool overlaid = kind == CellKind::Text && m_overlay && m_overlay->cell &&
                          m_overlay->cell({r, c}, cell->value.text(), shownColour(j.format.font.color));
    j.empty = kind == CellKind::Empty || overlaid;
    bool judgedAway = false;
    if (m_overlay && m_overlay->line)
      for (int e = 0; e < kEdgeCount; ++e) {
        BorderLine& l = j.format.borders[static_cast<size_t>(e)];
        if (!l.isNone() &&
            m_overlay->line({r, c}, static_cast<Edge>(e), l.style, l.weight, shownColour(l.color))) {
          l = BorderLine();
          judgedAway = true;
        }
      }
    if (j.empty && m_overlay && m_overlay->emptyCell) {
      j.format = m_overlay->emptyCell({r, c}, std::move(j.format), m_pool.get(around));
      judgedAway = true;
    }
    j.nothing = j.empty && (judgedAway ? j.format == m_pool.get(around) : shown == around);
    return j;
  }

  // Two formats that show alike: a font colour compares as the colour it shows, so giving a black
  // text the automatic colour changes nothing.
  static bool sameShown(CellFormat a, CellFormat b) {
    a.font.color = Color::fromRgb(shownRgb(a.font.color));
    b.font.color = Color::fromRgb(shownRgb(b.font.color));
    return a == b;
  }

  static bool sameCell(const Judged& a, const Judged& b) {
    if (a.nothing || b.nothing) return a.nothing == b.nothing;
    if (a.empty != b.empty || !sameShown(a.format, b.format)) return false;
    if (a.empty) return true;
    const KeptCell& x = *a.cell;
    const KeptCell& y = *b.cell;
    return x.kind == y.kind && x.value == y.value && x.formula.isSameAs(y.formula) &&
           x.rawText == y.rawText && x.runs == y.runs;
  }

  // The last row of the sheet as it stands that holds a cell judged to be one.
  int lastCellRow() {
    if (m_lastCell) return *m_lastCell;
    m_lastCell = 0;
    for (int r = m_sheet.grid.rowLimit(); r >= 1; --r) {
      ++m_sheet.book.work.rowsJudged;
      const std::optional<KeptRow> row = rowOf(m_sheet, r);
      if (!row) continue;
      const bool any = std::any_of(row->cells.begin(), row->cells.end(), [&](const KeptCell& c) {
        return !judge(r, c.col, m_now, &*row, &c).nothing;
      });
      if (any) {
        m_lastCell = r;
        break;
      }
    }
    return *m_lastCell;
  }

  // A row's own format as it is judged: none for an empty row below the last cell whose format
  // the overlay says shows nothing.
  std::optional<StyleId> rowFormat(int r, const KeptRow* row, bool holdsCells) {
    if (!row || !row->hasStyle) return std::nullopt;
    if (!holdsCells && m_overlay && m_overlay->emptyRow && m_overlay->emptyRow(m_pool.get(row->style)) &&
        r > lastCellRow())
      return std::nullopt;
    return row->style;
  }

  bool sameRow(int r, const KeptRow* before, const KeptRow* now) {
    ++m_sheet.book.work.rowsJudged;
    // A row taken off below the last cell (nothing of its own left in its place) took its empty
    // cells with it: one whose format the overlay says shows nothing in an empty row showed nothing.
    const bool takenOff = before && (!now || now->cells.empty()) && m_overlay && m_overlay->emptyRow &&
                          r > lastCellRow();
    // Cells, column by column over both rows.
    bool beforeHolds = false, nowHolds = false;
    const auto cellsOf = [](const KeptRow* row) { return row ? row->cells.data() : nullptr; };
    const KeptCell* a = cellsOf(before);
    const KeptCell* aEnd = a ? a + before->cells.size() : nullptr;
    const KeptCell* b = cellsOf(now);
    const KeptCell* bEnd = b ? b + now->cells.size() : nullptr;
    while (a != aEnd || b != bEnd) {
      const int col = std::min(a != aEnd ? a->col : kMaxColumns + 1, b != bEnd ? b->col : kMaxColumns + 1);
      const KeptCell* x = a != aEnd && a->col == col ? a++ : nullptr;
      const KeptCell* y = b != bEnd && b->col == col ? b++ : nullptr;
      Judged jx = judge(r, col, m_before, before, x);
      if (takenOff && jx.empty && !jx.nothing) jx.nothing = m_overlay->emptyRow(jx.format);
      const Judged jy = judge(r, col, m_now, now, y);
      if (!sameCell(jx, jy)) return false;
      beforeHolds = beforeHolds || !jx.nothing;
      nowHolds = nowHolds || !jy.nothing;
    }
    // The row: its height as shown, hidden, its own format.
    const auto height = [](const KeptRow* row, const Side& side) {
      return row && row->height >= 0 ? row->height : side.defaultHeight;
    };
    const auto hidden = [](const KeptRow* row) { return row && row->hidden; };
    return height(before, m_before) == height(now, m_now) && hidden(before) == hidden(now) &&
           rowFormat(r, before, beforeHolds) == rowFormat(r, now, nowHolds);
  }

  const SheetStore& m_sheet;
  const KeptSheet& m_kept;
  const Overlay* m_overlay;
  const StylePool& m_pool;
  SheetGrid::ColumnRecords m_nowColumns;
  Side m_before, m_now;
  std::optional<int> m_lastCell;
};

bool RedrawRecord::changed() const {
  if (m_unjudged) return true;
  if (m_names && !sameNames(*m_names, m_book.names)) return true;
  for (const auto& [id, kept] : m_sheets) {
    const SheetStore* s = m_book.sheet(id);
    if (!s) return true;
    if (kept.columns && !(kept.columns->records == s->grid.columnRecords() &&
                          kept.columns->standardWidth == s->standardWidth &&
                          kept.columns->defaultRowHeight == s->customDefaultRowHeight))
      return true;
    if ((kept.merges && *kept.merges != sortedAreas(s->merges)) ||
        (kept.links && *kept.links != s->hyperlinks) || (kept.pictures && *kept.pictures != s->pictures) ||
        (kept.pageSetup && !(*kept.pageSetup == s->pageSetup)) ||
        (kept.breaks && !(*kept.breaks == s->breaks)) || (kept.tables && *kept.tables != s->tables))
      return true;
    const auto overlay = m_overlays.find(id);
    Judge judge(*s, kept, overlay != m_overlays.end() ? &overlay->second : nullptr);
    if (!judge.rowsSame()) return true;
  }
  return false;
}

}  // namespace xl::store
