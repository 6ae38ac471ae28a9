// Structural edits: rows or columns inserted or deleted on one sheet, applied to every reference
// of a formula wherever the formula lives.
//
// A reference is first resolved to the cells it means (relative parts from the host's old
// place), those cells are moved by the edit, and the result is written back relative to the
// host's new place. So a reference into the edited sheet follows its cells, and a relative
// reference from a moved host into an untouched sheet keeps pointing at the same cells.
//
// Spans follow the spreadsheet: rows inserted at or above a span's first row move it; inserted
// inside it (below the first row, up to the last) make it grow; below it leave it. Deleted rows
// inside a span shrink it; a span wholly deleted, or a cell deleted, becomes #REF!. A span of the
// whole sheet (A:A under row edits) never changes; a span pushed past the last row is cut there,
// a cell pushed past it becomes #REF!.

#include <algorithm>

#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/formula/Tree.h"

namespace xl::formula {

namespace {

bool isRowEdit(const StructuralEdit& e) {
  return e.kind == StructuralEdit::InsertRows || e.kind == StructuralEdit::DeleteRows;
}

bool isInsert(const StructuralEdit& e) {
  return e.kind == StructuralEdit::InsertRows || e.kind == StructuralEdit::InsertColumns;
}

// Moves the span [a, b] of lines by the edit; false when the edit deletes it.
bool moveSpan(int& a, int& b, const StructuralEdit& e, int max) {
  if (a == 1 && b == max) return true;
  if (isInsert(e)) {
    if (a >= e.first) a += e.count;
    if (b >= e.first) b += e.count;
    if (a > max) return false;
    if (b > max) b = max;
    return true;
  }
  const int last = e.first + e.count - 1;
  if (a >= e.first && b <= last) return false;
  a = a < e.first ? a : (a > last ? a - e.count : e.first);
  b = b < e.first ? b : (b > last ? b - e.count : e.first - 1);
  return true;
}

// One axis (rows or columns) of an address: the coordinates c1..c2 (c1 alone when `single`),
// moved when `edited` and rewritten for the host's new line. False when the edit deletes them.
bool moveAxis(RefCoord& c1, RefCoord& c2, bool single, int hostBefore, int hostAfter, bool edited,
              const StructuralEdit& e, int max) {
  int a = c1.resolve(hostBefore);
  int b = single ? a : c2.resolve(hostBefore);
  if (a < 1 || a > max || b < 1 || b > max) return true;  // already off the sheet: left as it is
  if (edited && !moveSpan(a, b, e, max)) return false;
  c1 = RefCoord::at(a, hostAfter, c1.absolute);
  if (!single) c2 = RefCoord::at(b, hostAfter, c2.absolute);
  return true;
}

// The reference after the edit in *out and *deleted; true when anything changed.
bool adjustRef(const RefItem& r, const StructuralEdit& e, SheetId hostSheet, CellPos hostBefore,
               CellPos hostAfter, Address* out, bool* deleted) {
  if (r.deleted) return false;
  SheetId target;
  if (r.sheet.kind == SheetRef::Kind::Host) {
    target = hostSheet;
  } else if (r.sheet.kind == SheetRef::Kind::Sheet) {
    target = r.sheet.id;
  } else {
    return false;
  }
  const bool targetEdited = target == e.sheet;
  if (!targetEdited && hostAfter == hostBefore) return false;

  const bool rows = isRowEdit(e);
  Address a = r.address;
  bool ok = true;
  const bool hasRows = a.shape != RefShape::Columns;
  const bool hasCols = a.shape != RefShape::Rows;
  const bool single = a.shape == RefShape::Cell;
  if (hasRows)
    ok = moveAxis(a.row1, a.row2, single, hostBefore.row, hostAfter.row, targetEdited && rows, e, kMaxRows);
  if (ok && hasCols)
    ok = moveAxis(a.col1, a.col2, single, hostBefore.col, hostAfter.col, targetEdited && !rows, e,
                  kMaxColumns);
  if (!ok) {
    *deleted = true;
    return true;
  }
  if (a == r.address) return false;
  *out = a;
  *deleted = false;
  return true;
}

}  // namespace

std::optional<CellPos> StructuralEdit::apply(CellPos p) const {
  const bool rows = kind == InsertRows || kind == DeleteRows;
  int& v = rows ? p.row : p.col;
  const int max = rows ? kMaxRows : kMaxColumns;
  if (kind == InsertRows || kind == InsertColumns) {
    if (v >= first) v += count;
    if (v > max) return std::nullopt;
    return p;
  }
  const int last = first + count - 1;
  if (v >= first && v <= last) return std::nullopt;
  if (v > last) v -= count;
  return p;
}

Formula Formula::adjusted(const StructuralEdit& edit, SheetId hostSheet, CellPos hostBefore) const {
  if (!m_root || edit.count <= 0) return *this;
  CellPos hostAfter = hostBefore;
  if (hostSheet == edit.sheet) {
    const auto moved = edit.apply(hostBefore);
    if (!moved) return *this;  // the host itself is deleted; its owner drops the formula
    hostAfter = *moved;
  }
  const std::vector<RefItem>& refs = m_root->refs;
  std::shared_ptr<Node> copy;
  for (size_t i = 0; i < refs.size(); ++i) {
    Address address;
    bool deleted = false;
    if (!adjustRef(refs[i], edit, hostSheet, hostBefore, hostAfter, &address, &deleted)) continue;
    if (!copy) copy = std::make_shared<Node>(*m_root);
    if (deleted) {
      copy->refs[i].deleted = true;
    } else {
      copy->refs[i].address = address;
    }
  }
  if (!copy) return *this;
  copy->settle();
  return Formula(std::move(copy));
}

HostRows hostRowsOf(const std::vector<RefItem>& refs) {
  HostRows h;
  h.relative = true;
  const auto note = [&](const RefCoord& c) {
    if (c.absolute) h.relative = false;
    h.lowest = h.any ? std::min(h.lowest, c.value) : c.value;
    h.highest = h.any ? std::max(h.highest, c.value) : c.value;
    h.any = true;
  };
  for (const RefItem& r : refs) {
    if (r.deleted || r.sheet.kind == SheetRef::Kind::Unknown || r.sheet.kind == SheetRef::Kind::External ||
        r.sheet.kind == SheetRef::Kind::Deleted || r.address.shape == RefShape::Columns)
      continue;
    // A reference naming a sheet follows its cells, not the host.
    if (r.sheet.kind != SheetRef::Kind::Host) h.relative = false;
    note(r.address.row1);
    if (r.address.shape != RefShape::Cell) note(r.address.row2);
  }
  return h;
}

HostRows Formula::hostRows() const {
  if (!m_root) return {};
  return m_root->hostRows ? *m_root->hostRows : hostRowsOf(m_root->refs);
}

bool Formula::movesWithHost(const StructuralEdit& edit, SheetId hostSheet, CellPos host, int* lastRow) const {
  return m_root && movesWithHost(hostRows(), edit, hostSheet, host, lastRow);
}

bool Formula::movesWithHost(const HostRows& h, const StructuralEdit& edit, SheetId hostSheet, CellPos host,
                            int* lastRow) {
  if (!h.relative || !isRowEdit(edit) || hostSheet != edit.sheet || edit.count <= 0) return false;
  // Rows at or after `from` move by `shift`: the host and every row the references name must.
  const int from = isInsert(edit) ? edit.first : edit.first + edit.count;
  const int shift = isInsert(edit) ? edit.count : -edit.count;
  const auto moves = [&](int low, int high) {
    return low >= from && low + shift >= 1 && high + shift <= kMaxRows;
  };
  if (!moves(host.row, host.row)) return false;
  if (h.any && !moves(host.row + h.lowest, host.row + h.highest)) return false;
  *lastRow = h.any ? host.row + shift + h.highest : 0;
  return true;
}

namespace {

bool inside(const RangeRect& outer, const RangeRect& r) {
  return r.top >= outer.top && r.bottom <= outer.bottom && r.left >= outer.left && r.right <= outer.right;
}

bool overlap(const RangeRect& a, const RangeRect& b) {
  return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

// The coordinates of an address put at rows and columns moved by (dr, dc), written for the host's
// new place.
Address shifted(const Address& a, CellPos hostBefore, CellPos hostAfter, int dr, int dc) {
  Address out = a;
  auto put = [](RefCoord& c, int from, int to, int by) {
    c = RefCoord::at(c.resolve(from) + by, to, c.absolute);
  };
  if (a.shape != RefShape::Columns) {
    put(out.row1, hostBefore.row, hostAfter.row, dr);
    if (a.shape != RefShape::Cell) put(out.row2, hostBefore.row, hostAfter.row, dr);
  }
  if (a.shape != RefShape::Rows) {
    put(out.col1, hostBefore.col, hostAfter.col, dc);
    if (a.shape != RefShape::Cell) put(out.col2, hostBefore.col, hostAfter.col, dc);
  }
  return out;
}

}  // namespace

Formula Formula::moved(const CellMove& move, SheetId hostSheet, CellPos hostBefore, SheetId hostSheetAfter,
                       CellPos hostAfter) const {
  if (!m_root) return *this;
  const RangeRect target = move.target();
  const int dr = move.to.row - move.from.top, dc = move.to.col - move.from.left;
  std::shared_ptr<Node> copy;
  for (size_t i = 0; i < m_root->refs.size(); ++i) {
    const RefItem& r = m_root->refs[i];
    if (r.deleted) continue;
    SheetId sheet;
    if (r.sheet.kind == SheetRef::Kind::Host)
      sheet = hostSheet;
    else if (r.sheet.kind == SheetRef::Kind::Sheet)
      sheet = r.sheet.id;
    else
      continue;
    RangeRect cells;
    if (!resolveAddress(r.address, hostBefore, &cells)) continue;  // off the sheet: left as it is
    RefItem out = r;
    if (sheet == move.sheet && inside(move.from, cells)) {
      out.address = shifted(r.address, hostBefore, hostAfter, dr, dc);
      sheet = move.toSheet;
    } else if (sheet == move.toSheet && inside(target, cells) &&
               !(sheet == move.sheet && overlap(move.from, cells))) {
      out.deleted = true;
    } else {
      out.address = shifted(r.address, hostBefore, hostAfter, 0, 0);
    }
    if (r.sheet.kind == SheetRef::Kind::Sheet)
      out.sheet.id = sheet;
    else if (sheet != hostSheetAfter)
      out.sheet = SheetRef{SheetRef::Kind::Sheet, sheet, {}};
    if (out == r) continue;
    if (!copy) copy = std::make_shared<Node>(*m_root);
    copy->refs[i] = out;
  }
  if (!copy) return *this;
  copy->settle();
  return Formula(std::move(copy));
}

Formula Formula::withoutSheet(SheetId deleted) const {
  if (!m_root) return *this;
  auto named = [deleted](const SheetRef& s) { return s.kind == SheetRef::Kind::Sheet && s.id == deleted; };
  std::shared_ptr<Node> copy;
  for (size_t i = 0; i < m_root->refs.size(); ++i) {
    if (!named(m_root->refs[i].sheet)) continue;
    if (!copy) copy = std::make_shared<Node>(*m_root);
    copy->refs[i].sheet = SheetRef{SheetRef::Kind::Deleted, kHostSheet, {}};
  }
  const std::vector<SheetRef>& nameSheets = m_root->body->nameSheets;
  if (std::any_of(nameSheets.begin(), nameSheets.end(), named)) {
    if (!copy) copy = std::make_shared<Node>(*m_root);
    auto body = std::make_shared<Body>(*m_root->body);
    for (SheetRef& s : body->nameSheets)
      if (named(s)) s = SheetRef{SheetRef::Kind::Deleted, kHostSheet, {}};
    copy->body = std::move(body);
  }
  if (!copy) return *this;
  copy->settle();
  return Formula(std::move(copy));
}

bool Formula::refersToSheet(SheetId sheet) const {
  if (!m_root) return false;
  auto names = [sheet](const SheetRef& s) {
    return s.kind == SheetRef::Kind::Sheet && (sheet == kHostSheet || s.id == sheet);
  };
  for (const RefItem& r : m_root->refs)
    if (names(r.sheet)) return true;
  const std::vector<SheetRef>& nameSheets = m_root->body->nameSheets;
  return std::any_of(nameSheets.begin(), nameSheets.end(), names);
}

int Formula::lastRowOn(SheetId sheet, SheetId hostSheet, CellPos host) const {
  if (!m_root) return 0;
  int last = 0;
  for (const RefItem& r : m_root->refs) {
    if (r.deleted || r.address.shape == RefShape::Columns) continue;
    const bool onSheet = r.sheet.kind == SheetRef::Kind::Host
                             ? hostSheet == sheet
                             : r.sheet.kind == SheetRef::Kind::Sheet && r.sheet.id == sheet;
    if (!onSheet) continue;
    const int a = r.address.row1.resolve(host.row);
    const int b = r.address.shape == RefShape::Cell ? a : r.address.row2.resolve(host.row);
    last = std::max({last, a, b});
  }
  return last;
}

bool Formula::isEvaluable() const { return m_root && m_root->body->evaluable; }

}  // namespace xl::formula
