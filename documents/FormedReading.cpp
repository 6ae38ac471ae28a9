// Reading a formed sheet back, for disbanding (this is the one place that decides which rows
// forming laid, where a value beside its heading's first column goes and what stops disbanding).
//
// Rows. Forming laid its sheets at fixed places, but users edit formed sheets: rows deleted or
// inserted in a stamp, under a heading, across two sheets. So the sheets are found by their
// boundaries and each laid block by what its rows are, never by counting rows:
//
//   - A content row is 26 pt high (a hidden row is not), or carries the merged column groups
//     that forming gives every content row (a content row the user made taller, shorter or
//     hidden keeps them). Every row forming laid is neither: title blocks, stamps and heads have
//     their own heights and merges.
//   - A sheet ends in the row under its frame ("Копировал", "Copied" with English captions);
//     a further content sheet begins with a head that repeats the heading. Either one bounds a
//     sheet: the rows that are no content rows right above an end, or right above a head whose
//     sheet lost its end, are the stamp (title block) of the sheet before; the end and the head
//     are laid too. Rows between an end and the next head that are no content rows (inserted
//     under the frame) are laid.
//   - A sheet after an end that does not begin with a head is a content sheet whose head the
//     user deleted when its rows carry the content groups and it is no change-registration sheet;
//     otherwise it is the change-registration sheet or the title page, which forming puts last:
//     from there every row up to the last end is laid.
//   - Between a head and a stamp (the content region of a sheet) every content row stays. Rows
//     that are no content rows at the top of a region are rows the user inserted under the
//     heading (they take its height): they stay. Further down, such a row that shows nothing is
//     laid (a row inserted in a stamp that no longer has one around it); one that shows something
//     is what is left of a stamp whose end and the next head were deleted, or a row nobody can
//     tell: disbanding refuses and names the rows.
//   - Rows below the last end are the user's: they stay when they are content rows or show
//     something (the group specification's change-registration sheet there, 39 rows under its
//     title, is laid).
//   - A sheet without any end (a layout forming of this program did not lay, or whose captions
//     are gone) is read row by row: a row off the content height that shows nothing is laid.
//
// Columns. A value of a content row stands in the column of a heading's merged group: in its
// first column it stays; in another one (hidden under the row's merged cells by a paste, or
// shown in a row the user inserted) it moves into the first column when that is empty there, and
// a second value in one group stops disbanding. A value hidden under merged cells of a laid row
// (the change-registration sheet's too) or of the side columns cannot stand anywhere: it stops
// disbanding too. The hidden cells of a further sheet's head and of the title page are not read:
// the program writes there itself (forming the heading's captions into every cell of a merged
// caption, the renumbering of positions its numbers into 26-pt rows). What shows in a laid row
// or in the side columns goes with them: forming lays them again from the list row. The groups
// are those of the kind's former, read only when the content rows carry them (the sheet is in
// this program's arrangement and its columns where forming put them).

#include "documents/FormedReading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "platform/spreadsheet/Address.h"

using namespace Qt::StringLiterals;

namespace formed {

namespace {

constexpr float kHeightTolerance = 0.4f;

// The rows and columns of a former's sheets, as formed.
struct SheetLayout {
  qint32 headingRow, headingRows;  // the heading a further sheet's head repeats
  qint32 firstContent;             // the first content row of the first sheet
  qint32 headRows, headAt;         // a further sheet's head, and the row in it where the heading repeats
  qint32 firstColumn, lastColumn;  // the table's columns
  qint32 sideColumns;              // the side fields' columns left of the table
  // The first sheet's stamp begins with this many rows of the data-entry heading moved there.
  qint32 movedHeadingRows;
  // After the last sheet: laid when one of its first trailingRows rows holds trailingTitle.
  qint32 trailingRows;
  const char16_t* trailingTitle;
};
// A4: the side columns A:B, the table C:Z, one head row. A3: the table C:AT under two heading
// rows. The group specification: side fields in rows 1 and 2 of every sheet, the heading in rows
// 3 and 4 (its second row shows the executions of the sheet, so only the first is repeated), the
// grid A:AE, the change-registration sheet after the last sheet.
constexpr SheetLayout kA4{1, 1, 2, 1, 0, 3, 26, 2, 0, 0, nullptr};
constexpr SheetLayout kA3{1, 2, 3, 2, 0, 3, 46, 2, 0, 0, nullptr};
constexpr SheetLayout kGroup{3, 1, 5, 4, 2, 1, 31, 0, 4, 39, u"Лист регистрации изменений"};

const QString kRegistration = u"Лист регистрации изменений"_s;

bool IsContentHeight(double h) {
  return h > 0 && std::abs(h - clsOstrim::kContentRowHeight) <= kHeightTolerance;
}

bool IsEmpty(const xl::Value& v) { return v.isEmpty() || (v.isText() && v.text().isEmpty()); }

QString Address(qint32 row, qint32 col) { return xl::formatA1({row, col, row, col}, false, false); }

// The first and last column of a group of the table of kinds ("E:F", "W"), shifted.
std::pair<qint32, qint32> Columns(const char16_t* group, qint32 offset) {
  const QString text = QString::fromUtf16(group);
  const qsizetype colon = text.indexOf(u':');
  const qint32 first = xl::columnNumber(colon < 0 ? text : text.left(colon));
  const qint32 last = colon < 0 ? first : xl::columnNumber(text.mid(colon + 1));
  return {first + offset, last + offset};
}

// The worksheet's cells rows 1..bottom, columns 1..lastColumn, read once, with the heights and
// merges of the rows asked about.
class Snapshot {
 public:
  Snapshot(const xl::Worksheet& ws, qint32 bottom, qint32 lastColumn)
      : m_ws(ws),
        m_values(ws.range(ws.cells(1, 1), ws.cells(bottom, lastColumn)).cellValues()),
        m_bottom(bottom),
        m_rowStart(size_t(bottom) + 2, 0),
        m_content(size_t(bottom) + 1, 0) {
    const auto& entries = m_values.entries();
    size_t i = 0;
    for (qint32 r = 1; r <= bottom + 1; ++r) {
      while (i < entries.size() && entries[i].row < r) ++i;
      m_rowStart[size_t(r)] = i;
    }
  }

  qint32 bottom() const { return m_bottom; }
  const xl::Worksheet& sheet() const { return m_ws; }

  // The cells of row r that hold something, left to right.
  template <typename F>
  void eachValue(qint32 r, F f) const {
    const auto& entries = m_values.entries();
    for (size_t i = m_rowStart[size_t(r)]; i < m_rowStart[size_t(r) + 1]; ++i)
      if (!IsEmpty(entries[i].value)) f(entries[i].column, entries[i].value);
  }
  bool shows(qint32 r, qint32 fromColumn = 1) const {
    bool any = false;
    eachValue(r, [&](qint32 c, const xl::Value&) { any = any || c >= fromColumn; });
    return any;
  }
  const xl::Value& value(qint32 r, qint32 c) const {
    static const xl::Value kNone;
    return c <= m_values.cols() ? m_values(r, c) : kNone;
  }
  bool holdsText(qint32 r, const QString& a, const QString& b = QString()) const {
    bool found = false;
    eachValue(r, [&](qint32, const xl::Value& v) {
      found = found || (v.isText() && (v.text() == a || (!b.isEmpty() && v.text() == b)));
    });
    return found;
  }
  double height(qint32 r) const { return m_ws.rows(r).rowHeight(); }
  // Whether each group ("E:F", shifted by `offset` columns) is one merged area of row r.
  bool carries(qint32 r, const std::vector<const char16_t*>& groups, qint32 offset) const {
    if (groups.empty()) return false;
    for (const char16_t* group : groups) {
      const auto [first, last] = Columns(group, offset);
      const xl::Range area = m_ws.cells(r, first).mergeArea();
      if (area.row() != r || area.rowsCount() != 1 || area.column() != first ||
          area.columnsCount() != last - first + 1)
        return false;
    }
    return true;
  }
  // Whether the cell lies in a merged area other than as its first cell.
  bool hidden(qint32 r, qint32 c) const {
    const xl::Range area = m_ws.cells(r, c).mergeArea();
    return area.row() != r || area.column() != c;
  }

  // Content rows, decided once per row: 1 no, 2 yes.
  std::vector<quint8>& contentCache() { return m_content; }

 private:
  xl::Worksheet m_ws;
  xl::CellValues m_values;
  qint32 m_bottom;
  std::vector<size_t> m_rowStart;
  std::vector<quint8> m_content;
};

const SheetLayout* LayoutOf(const kinds::DocumentKind* kind) {
  if (!kind) return nullptr;
  switch (kind->former) {
    case kinds::Former::A4:
      return &kA4;
    case kinds::Former::A3:
      return &kA3;
    case kinds::Former::GroupSpecification:
      return &kGroup;
    default:
      return nullptr;
  }
}

const std::vector<const char16_t*>& GroupsOf(const kinds::DocumentKind& kind) {
  switch (kind.former) {
    case kinds::Former::A3:
      return kind.a3.spread.merges;
    case kinds::Former::GroupSpecification:
      return kind.groupFrame.spread.merges;
    default:
      return kind.a4.merges;
  }
}

QString RowsText(qint32 first, qint32 last) {
  return first == last ? u"строка %1 осталась"_s.arg(first) : u"строки %1–%2 остались"_s.arg(first).arg(last);
}

// One reading: the walk over the sheets and their regions, then the cells of every row.
class Reader {
 public:
  Reader(Snapshot& s, const SheetLayout& layout, const kinds::DocumentKind& kind, Reading& out)
      : m_s(s), m_layout(layout), m_out(out) {
    // The change-registration sheet of a group specification inserts a column A before the grid.
    if (kind.former == kinds::Former::GroupSpecification) {
      bool shows = false;
      for (qint32 r = 1; r <= std::min(27, s.bottom()) && !shows; ++r)
        s.eachValue(r, [&](qint32 c, const xl::Value&) { shows = shows || c == 1; });
      m_offset = shows ? 0 : 1;
    }
    // The groups count only when the content rows carry them; the two lists of elements share
    // their formed state, each with its own groups.
    const qint32 last = std::min(s.bottom(), layout.firstContent + 60);
    for (const kinds::DocumentKind& other : kinds::Kinds()) {
      if (other.formedCode != kind.formedCode || m_groups) continue;
      for (qint32 r = layout.firstContent; r <= last && !m_groups; ++r)
        if (s.carries(r, GroupsOf(other), m_offset)) m_groups = &GroupsOf(other);
    }
  }

  // False when the sheet has no end to read it by.
  bool readRows() {
    std::vector<qint32> ends, heads;
    for (qint32 r = m_layout.firstContent; r <= m_s.bottom(); ++r) {
      if (isEnd(r)) ends.push_back(r);
      if (repeatsHeading(r)) heads.push_back(r);
    }
    if (ends.empty()) return false;
    size_t e = 0, h = 0;
    qint32 start = m_layout.firstContent;  // the content region of the sheet being read
    while (e < ends.size()) {
      while (h < heads.size() && heads[h] < start) ++h;
      if (h < heads.size() && heads[h] < ends[e]) {
        // A head with no end before it: the sheet above lost the row under its frame.
        region(start, stampAbove(heads[h] - 1, start) - 1);
        layUnread(heads[h], heads[h] + m_layout.headRows - 1);
        start = heads[h] + m_layout.headRows;
        continue;
      }
      const qint32 end = ends[e++];
      region(start, stampAbove(end - 1, start) - 1);
      lay(end, end);
      while (h < heads.size() && heads[h] <= end) ++h;
      const qint32 nextEnd = e < ends.size() ? ends[e] : m_s.bottom() + 1;
      if (h < heads.size() && heads[h] < nextEnd) {
        // Rows inserted under the frame, before the next sheet's head.
        for (qint32 r = end + 1; r < heads[h]; ++r)
          if (content(r)) {
            region(r, r, false);
          } else {
            lay(r, r);
          }
        layUnread(heads[h], heads[h] + m_layout.headRows - 1);
        start = heads[h] + m_layout.headRows;
        continue;
      }
      if (e < ends.size() && !isTrailing(end + 1, nextEnd)) {
        start = end + 1;  // a content sheet whose head was deleted
        continue;
      }
      // The change-registration sheet, the title page: laid to the last end, or to the end of the
      // group specification's turned change-registration sheet, whose line under the frame
      // stands at its side.
      start = std::max(ends.back(), registrationEnd(end)) + 1;
      layTrailing(end + 1, start - 1);
      break;
    }
    // Below the last sheet.
    start = std::max(start, registrationEnd(start - 1) + 1);
    layTrailing(ends.back() + 1, start - 1);
    for (qint32 r = start; r <= m_s.bottom(); ++r)
      if (!content(r) && !m_s.shows(r)) lay(r, r);
    return true;
  }

  // The cells of every row below the heading: a value of a row that stays goes under its
  // heading; a value that cannot stand anywhere is refused.
  void readCells() {
    for (qint32 r = m_layout.firstContent; r <= m_s.bottom() && m_out.refusal.isEmpty(); ++r) {
      const bool stays = !m_out.laid[size_t(r)];
      const bool unread = r < qint32(m_unread.size()) && m_unread[size_t(r)];
      // The column of each group's first value in this row.
      std::vector<qint32> held(m_groups ? m_groups->size() : 0, 0);
      m_s.eachValue(r, [&](qint32 c, const xl::Value&) {
        if (!m_out.refusal.isEmpty()) return;
        // A value hidden under merged cells (a paste over them) was never seen where it stands:
        // in a stamp or the side fields it would go unseen, in a content row it would come out
        // under a heading nobody saw it under.
        if (!unread && m_s.hidden(r, c)) {
          refuse(
              u"значение «%1» в ячейке %2 скрыто под объединёнными ячейками. Перенесите его в видимую "
              u"ячейку или удалите."_s.arg(shownText(r, c), Address(r, c)));
          return;
        }
        if (!stays || !m_groups) return;
        for (size_t g = 0; g < m_groups->size(); ++g) {
          const auto [first, last] = Columns((*m_groups)[g], m_offset);
          if (c < first || c > last) continue;
          if (held[g] == 0) {
            held[g] = c;
            if (c != first) m_out.moves.push_back({r, c, first});
          } else {
            refuse(
                u"в строке %1 одна графа получила бы два значения, из ячеек %2 и %3. Оставьте в ней "
                u"одно значение."_s.arg(r)
                    .arg(Address(r, held[g]), Address(r, c)));
          }
          return;
        }
      });
    }
  }

  void refuse(const QString& why) {
    if (m_out.refusal.isEmpty()) m_out.refusal = why;
  }

 private:
  QString shownText(qint32 r, qint32 c) const {
    return m_s.sheet().cells(r, c).text().value_or(QString()).simplified();
  }

  // The row under a sheet's frame.
  bool isEnd(qint32 r) const { return m_s.holdsText(r, u"Копировал"_s, u"Copied"_s); }

  bool content(qint32 r) {
    quint8& known = m_s.contentCache()[size_t(r)];
    if (known == 0)
      known = IsContentHeight(m_s.height(r)) || (m_groups && m_s.carries(r, *m_groups, m_offset)) ? 2 : 1;
    return known == 2;
  }

  // Rows laid whose hidden cells are not read: a further sheet's head (forming writes the
  // heading's captions into every cell of a merged caption) and the title page (the renumbering
  // of positions writes into the rows of its 26-pt height).
  void layUnread(qint32 from, qint32 to) {
    lay(from, to);
    if (to < from) return;
    if (m_unread.size() <= size_t(to)) m_unread.resize(size_t(to) + 1, false);
    for (qint32 r = from; r <= to; ++r) m_unread[size_t(r)] = true;
  }

  // The sheets forming puts after the content, rows from..to, each up to its row under the frame:
  // the change-registration sheet is laid and read like a stamp (nothing of the program's stands
  // under its merged cells: a value there is the user's, and stops disbanding); any other (the
  // title page) is laid unread.
  void layTrailing(qint32 from, qint32 to) {
    for (qint32 first = from; first <= to;) {
      // The group specification's turned change-registration sheet has its line under the frame
      // at its side: it ends where its rows do.
      qint32 last = registrationEnd(first - 1);
      const bool turned = last >= first;
      if (!turned)
        for (last = first; last < to && !isEnd(last);) ++last;
      last = std::min(last, to);
      bool registration = turned;
      for (qint32 r = first; r <= last && !registration; ++r) registration = m_s.holdsText(r, kRegistration);
      if (registration) {
        lay(first, last);
      } else {
        layUnread(first, last);
      }
      first = last + 1;
    }
  }

  void lay(qint32 from, qint32 to) {
    for (qint32 r = std::max(from, m_layout.firstContent); r <= std::min(to, m_s.bottom()); ++r)
      m_out.laid[size_t(r)] = true;
  }

  // The rows up to `last` that are no content rows, not above `floor`: the stamp of a sheet; laid.
  // The first of them (last + 1 when there is none).
  qint32 stampAbove(qint32 last, qint32 floor) {
    qint32 top = last + 1;
    while (top - 1 >= floor && !content(top - 1)) --top;
    lay(top, last);
    if (!m_firstStampRead && m_layout.movedHeadingRows > 0) {
      // The heading rows moved below the first sheet's table begin with the executions' letters
      // ("Лит."); a stamp that does not has lost them with rows the user deleted.
      m_out.movedHeading = m_s.holdsText(top, u"Лит."_s) ? top : 0;
    }
    m_firstStampRead = true;
    return top;
  }

  // A content region: the rows the user inserted at its top (no content rows) and every content
  // row stay; below them a row that is no content row is laid when it shows nothing, else it is
  // what nobody can tell (refused).
  void region(qint32 from, qint32 to, bool top = true) {
    qint32 r = from;
    if (top)
      while (r <= to && !content(r)) ++r;
    for (; r <= to; ++r) {
      if (content(r)) continue;
      if (!m_s.shows(r, m_layout.sideColumns + 1)) {
        lay(r, r);
        continue;
      }
      // The run of rows that are no content rows around it.
      qint32 first = r, last = r;
      while (first - 1 >= from && !content(first - 1)) --first;
      while (last + 1 <= to && !content(last + 1)) ++last;
      refuse(RowsText(first, last) +
             u" от оформления листа, у которого удалена строка под рамкой и начало следующего листа. "
             u"Удалите эти строки или отмените удаление."_s);
      return;
    }
  }

  // The last row of a change-registration sheet of trailingRows rows that follows the row
  // `end` and shows its title; `end` when there is none.
  qint32 registrationEnd(qint32 end) const {
    if (!m_layout.trailingTitle) return end;
    const QString title = QString::fromUtf16(m_layout.trailingTitle);
    for (qint32 r = end + 1; r <= end + m_layout.trailingRows && r <= m_s.bottom(); ++r)
      if (m_s.holdsText(r, title)) return end + m_layout.trailingRows;
    return end;
  }

  // Whether the rows from r on repeat the heading, as the head of a further sheet does: every
  // caption of the heading but one in a few (what a user typed there, a number the renumbering
  // wrote into the item's caption) stands there.
  bool repeatsHeading(qint32 r) const {
    const qint32 at = r + m_layout.headAt;
    if (at + m_layout.headingRows - 1 > m_s.bottom()) return false;
    qint32 captions = 0, repeated = 0;
    for (qint32 i = 0; i < m_layout.headingRows; ++i)
      for (qint32 c = m_layout.firstColumn + m_offset; c <= m_layout.lastColumn + m_offset; ++c) {
        const xl::Value& heading = m_s.value(m_layout.headingRow + i, c);
        if (IsEmpty(heading)) continue;
        ++captions;
        if (m_s.value(at + i, c) == heading) ++repeated;
        // A content row shows none of them: most rows end the test at their first caption.
        if (repeated == 0 && captions > 2) return false;
      }
    return repeated >= 2 && captions - repeated <= std::max(1, captions / 4);
  }

  // Whether the sheet of rows from..to (after an end) is the change-registration sheet or the
  // title page: it holds the registration sheet's title, or none of its rows carries the content
  // groups (a sheet of another arrangement has no head to tell it by: laid, as it always was).
  bool isTrailing(qint32 from, qint32 to) {
    for (qint32 r = from; r < to && r <= m_s.bottom(); ++r)
      if (m_s.holdsText(r, kRegistration)) return true;
    if (!m_groups) return true;
    for (qint32 r = from; r < to && r <= m_s.bottom(); ++r)
      if (m_s.carries(r, *m_groups, m_offset)) return false;
    return true;
  }

  Snapshot& m_s;
  const SheetLayout& m_layout;
  Reading& m_out;
  qint32 m_offset = 0;
  std::vector<bool> m_unread;
  bool m_firstStampRead = false;
  // The content rows' merged groups ("E:F"); none when the sheet is not in the arrangement this
  // program forms (its columns moved, or formed by another program).
  const std::vector<const char16_t*>* m_groups = nullptr;
};

}  // namespace

std::vector<bool> LaidByHeights(const xl::Worksheet& ws, qint32 firstRow, qint32 firstColumn) {
  const xl::Range used = ws.usedRange();
  const qint32 bottom = std::max(used.row() + used.rowsCount() - 1, ws.lastCell().row());
  std::vector<bool> laid(size_t(std::max(bottom, 0)) + 1, false);
  if (bottom < firstRow) return laid;
  const Snapshot s(ws, bottom, std::max(1, used.column() + used.columnsCount() - 1));
  for (qint32 r = firstRow; r <= bottom; ++r) {
    const double h = s.height(r);
    laid[size_t(r)] = h > 0 && !IsContentHeight(h) && !s.shows(r, firstColumn);
  }
  return laid;
}

Reading ReadFormed(const xl::Worksheet& ws, const kinds::DocumentKind* kind) {
  Reading out;
  const SheetLayout* layout = LayoutOf(kind);
  const xl::Range used = ws.usedRange();
  const qint32 bottom = std::max(used.row() + used.rowsCount() - 1, ws.lastCell().row());
  if (layout && bottom >= layout->firstContent) {
    out.laid.assign(size_t(bottom) + 1, false);
    Snapshot s(ws, bottom, std::max(1, used.column() + used.columnsCount() - 1));
    Reader reader(s, *layout, *kind, out);
    if (reader.readRows()) {
      reader.readCells();
      if (!out.refusal.isEmpty())
        out.refusal = u"Документ на листе \"%1\" не расформирован: "_s.arg(ws.name()) + out.refusal;
      return out;
    }
  }
  out = Reading();
  out.laid = LaidByHeights(ws, layout ? layout->firstContent : 2, layout ? layout->sideColumns + 1 : 1);
  return out;
}

}  // namespace formed
