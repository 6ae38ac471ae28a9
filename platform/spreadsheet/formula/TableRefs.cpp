/*
 * Reads, prints and resolves structured references, and can turn those of a formula into plain
 * cell references. TableRefReader walks the bracket text with one cursor and swaps column names
 * for ids. printTableRef goes the other way and looks the ids up again, so it prints the names the
 * directory gives at that moment. resolveTableRef makes a rectangle of the ids for a host cell,
 * and Formula::withTablesAsRanges builds on it, copying the formula only when a reference has to
 * change.
 */
#include "platform/spreadsheet/formula/TableRefs.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/formula/Tree.h"

namespace xl::formula {

namespace {

struct TableKeyword {
  const char16_t* text;  // between "[#" and "]"
  std::uint8_t area;
};

// Serves both directions: keyword() looks an entry up by text, ignoring case, and keywordText() by
// the exact mask. Texts and masks must therefore both stay unique.
constexpr TableKeyword kTableKeywords[] = {
    {u"All", kTableAll},       {u"Data", kTableData},        {u"Headers", kTableHeaders},
    {u"Totals", kTableTotals}, {u"This Row", kTableThisRow},
};

// The sets of parts one reference may name (the file format allows no other).
constexpr std::uint8_t kTableAreaSets[] = {
    kTableAll,
    kTableData,
    kTableHeaders,
    kTableTotals,
    kTableThisRow,
    kTableHeaders | kTableData,
    kTableData | kTableTotals,
};

// Only the plain space counts: a tab or line break between brackets makes the reading fail.
bool structuredBlank(QChar c) { return c == u' '; }

// Whether a column name is written in double brackets: it holds a character other than letters,
// digits, "_" and blanks between them.
bool needsOuterBrackets(const QString& name) {
  // "Кол 2" passes and prints in single brackets; "Кол-во" has a hyphen and needs double ones.
  if (name.isEmpty() || name.front() == u' ' || name.back() == u' ') return true;
  return std::any_of(name.begin(), name.end(),
                     [](QChar c) { return !(c.isLetterOrNumber() || c == u'_' || c == u' '); });
}

// The reverse of the "'" handling in columnName(): "a]b" becomes "a']b", which reads back as
// "a]b".
QString escapedColumnName(const QString& name) {
  QString out;
  for (QChar c : name) {
    if (c == u'[' || c == u']' || c == u'#' || c == u'\'') out += u'\'';
    out += c;
  }
  return out;
}

// Reads one reference per object, since m_i and m_ref build up as it goes. A helper that succeeds
// leaves m_i just past what it read, except columnName(), which stops on the "]". One that fails
// has set m_why and returns false, and the caller's *out is written only in finish().
class TableRefReader {
 public:
  TableRefReader(QStringView text, const TableShape& table, const SheetDirectory& sheets)
      : m_text(text), m_table(table), m_sheets(sheets) {}

  // The characters read, 0 when the text is no reference (m_why says why).
  int run(TableRef* out) {
    m_ref.table = m_table.id;
    // Cleared because TableRef starts out as kTableData, which would otherwise be added to every
    // keyword read. finish() puts the data rows back when no part was named.
    m_ref.areas = 0;
    if (at(1) == u'#') {  // a keyword alone: Детали[#All]
      if (!keyword()) return 0;
      return finish(out);
    }
    ++m_i;
    blanks();
    if (at(m_i) == u']') {  // Детали[]
      ++m_i;
      m_ref.form = TableRef::Form::Empty;
      return finish(out);
    }
    if (at(m_i) == u'@') {
      ++m_i;
      m_ref.areas = kTableThisRow;
      if (at(m_i) == u']') {  // [@]: the host's row of every column
        ++m_i;
        return finish(out);
      }
      if (at(m_i) != u'[') {  // [@Кол]
        if (!simpleColumn()) return 0;
        return finish(out);
      }
      // Keywords in the list are added to kTableThisRow, so "[@[#Data],[Кол]]" gets through here
      // but is refused in finish() as a set not allowed.
      if (!list()) return 0;
      return finish(out);
    }
    if (at(m_i) == u'[') {
      if (!list()) return 0;
      return finish(out);
    }
    if (!simpleColumn()) return 0;  // Детали[Кол]
    return finish(out);
  }

  const QString& why() const { return m_why; }

 private:
  // Gives a null character past the end, so the look-ahead elsewhere needs no bounds checks and an
  // unclosed bracket shows up as null.
  QChar at(int i) const { return i < m_text.size() ? m_text[i] : QChar(); }
  void blanks() {
    while (structuredBlank(at(m_i))) ++m_i;
  }
  bool fail(const QString& why) {
    m_why = why;
    return false;
  }

  // "[#...]" at m_i.
  bool keyword() {
    const int close = static_cast<int>(m_text.indexOf(u']', m_i));
    if (close < 0) return fail(QStringLiteral("не закрыта квадратная скобка"));
    // Skips "[#" and stops before "]": for "[#All]" at 0, close is 5 and the word is the 3
    // characters from 2.
    const QStringView word = m_text.mid(m_i + 2, close - m_i - 2);
    for (const TableKeyword& k : kTableKeywords)
      if (word.compare(QStringView(k.text), Qt::CaseInsensitive) == 0) {
        // Parts add up as bits, so naming the same part twice changes nothing.
        m_ref.areas |= k.area;
        m_i = close + 1;
        return true;
      }
    return fail(QStringLiteral("неизвестная часть таблицы «[#%1]»").arg(word));
  }

  // A column name up to the "]" that ends it (not one after "'"), blanks at its ends left out.
  bool columnName(QString* name) {
    // Built character by character, since the "'" marks have to be dropped. Both callers step over
    // the closing "]" themselves.
    QString text;
    for (;;) {
      const QChar c = at(m_i);
      if (c.isNull()) return fail(QStringLiteral("не закрыта квадратная скобка"));
      if (c == u']') break;
      if (c == u'[' || c == u'#') return fail(QStringLiteral("знак «%1» в имени столбца без «'»").arg(c));
      // Steps over the "'" and lets the line below take the next character unchecked, so "']" does
      // not end the name. A "'" with nothing after it is an unclosed bracket.
      if (c == u'\'') {
        ++m_i;
        if (at(m_i).isNull()) return fail(QStringLiteral("не закрыта квадратная скобка"));
      }
      text += at(m_i++);
    }
    *name = text.trimmed();
    if (name->isEmpty()) return fail(QStringLiteral("пустое имя столбца"));
    return true;
  }

  // The id of the column named so.
  bool columnId(const QString& name, int* id) {
    // Names come from the directory, the same source printTableRef uses, and not straight from the
    // columns, so a printed name is found again. When two names differ only in case, the leftmost
    // column wins.
    for (int k = 0; k < static_cast<int>(m_table.columns.size()); ++k)
      if (m_sheets.tableColumnName(m_table, k).compare(name, Qt::CaseInsensitive) == 0) {
        *id = m_table.columns[static_cast<size_t>(k)].id;
        return true;
      }
    return fail(QStringLiteral("в таблице «%1» нет столбца «%2»").arg(m_table.name, name));
  }

  // Детали[Кол], [@Кол]: the name to the closing bracket of the reference.
  bool simpleColumn() {
    QString name;
    if (!columnName(&name) || !columnId(name, &m_ref.firstColumn)) return false;
    // A single column is stored as a range of one, so printing and resolving need no separate
    // case.
    m_ref.lastColumn = m_ref.firstColumn;
    ++m_i;
    return true;
  }

  // "[Кол]" at m_i.
  bool bracketedColumn(int* id) {
    ++m_i;
    blanks();
    QString name;
    if (!columnName(&name)) return false;
    ++m_i;
    return columnId(name, id);
  }

  // The outer brackets' list from its first inner "[" to the closing "]".
  bool list() {
    // Set once a column or column range has been read. After that neither a keyword nor another
    // column may follow: "[#Headers],[Кол]" is taken, "[Кол],[Цена]" is refused.
    bool columns = false;
    for (;;) {
      if (at(m_i) != u'[') return fail(QStringLiteral("ожидается «[»"));
      if (at(m_i + 1) == u'#') {
        if (columns) return fail(QStringLiteral("часть таблицы после столбцов"));
        if (!keyword()) return false;
      } else {
        if (columns) return fail(QStringLiteral("больше одного диапазона столбцов"));
        columns = true;
        if (!bracketedColumn(&m_ref.firstColumn)) return false;
        m_ref.lastColumn = m_ref.firstColumn;
        if (at(m_i) == u':') {
          ++m_i;
          if (!bracketedColumn(&m_ref.lastColumn)) return false;
        }
      }
      // Blanks are allowed here before "," or the closing "]", but not between a column and its
      // ":", which is tested before this.
      blanks();
      if (at(m_i) != u',') break;
      ++m_i;
      blanks();
    }
    if (at(m_i) != u']') return fail(QStringLiteral("ожидается «]»"));
    ++m_i;
    return true;
  }

  // The one exit for a successful reading: fills in the default part, checks the combination and
  // puts the columns in order. The count returned is above 0, which leaves 0 free to mean failure.
  int finish(TableRef* out) {
    if (m_ref.areas == 0) m_ref.areas = kTableData;
    // "[#Headers],[#Totals]" gives 1 | 4 = 5, which is not in the list: the two rows need not
    // touch, so one rectangle could not hold just them.
    if (std::find(std::begin(kTableAreaSets), std::end(kTableAreaSets), m_ref.areas) ==
        std::end(kTableAreaSets)) {
      fail(QStringLiteral("такого сочетания частей таблицы нет"));
      return 0;
    }
    // A range given right to left names the same columns.
    if (m_table.columnIndex(m_ref.firstColumn) > m_table.columnIndex(m_ref.lastColumn))
      std::swap(m_ref.firstColumn, m_ref.lastColumn);
    *out = m_ref;
    return m_i;
  }

  // The text, table and directory are borrowed, so they must outlive the reader.
  QStringView m_text;
  const TableShape& m_table;
  const SheetDirectory& m_sheets;
  int m_i = 0;
  TableRef m_ref;
  QString m_why;
};

// Matches a whole mask, so kTableAll gives "[#All]", but Headers | Data gives an empty string. The
// caller has to split such pairs itself.
QString keywordText(std::uint8_t area) {
  for (const TableKeyword& k : kTableKeywords)
    if (k.area == area) return QStringLiteral("[#") + QString::fromUtf16(k.text) + u']';
  return QString();
}

}  // namespace

// The result depends on the current column order, so it must not be kept across edits of the
// table; the id may be.
int TableShape::columnIndex(int columnId) const {
  for (size_t k = 0; k < columns.size(); ++k)
    if (columns[k].id == columnId) return static_cast<int>(k);
  return -1;
}

// The index is not checked: callers pass a position within the columns, as from columnIndex().
QString SheetDirectory::tableColumnName(const TableShape& table, int index) const {
  return table.columns[static_cast<size_t>(index)].name;
}

// On failure only *why is written; on success only *out.
int readTableRef(QStringView text, const TableShape& table, const SheetDirectory& sheets, TableRef* out,
                 QString* why) {
  TableRefReader reader(text, table, sheets);
  const int n = reader.run(out);
  if (n == 0) *why = reader.why();
  return n;
}

void printTableRef(const TableRef& ref, const SheetDirectory& sheets, QString* out) {
  const TableShape* table = sheets.table(ref.table);
  // Id 0 stands for the whole table and maps to 0, so a negative position can only mean that the
  // table or the column has gone.
  const int first = ref.firstColumn ? (table ? table->columnIndex(ref.firstColumn) : -1) : 0;
  const int last = ref.lastColumn ? (table ? table->columnIndex(ref.lastColumn) : -1) : 0;
  if (!table || first < 0 || last < 0) {
    *out += QStringLiteral("#REF!");
    return;
  }
  *out += table->name;
  if (ref.form == TableRef::Form::Empty) {
    *out += QStringLiteral("[]");
    return;
  }
  // The data rows go without a keyword when columns are named, as they are the default. Without
  // columns "[#Data]" is written out, so the list is never empty in the next branch.
  QStringList parts;
  if (ref.areas == (kTableHeaders | kTableData)) {
    parts << keywordText(kTableHeaders) << keywordText(kTableData);
  } else if (ref.areas == (kTableData | kTableTotals)) {
    parts << keywordText(kTableData) << keywordText(kTableTotals);
  } else if (ref.areas != kTableData || !ref.firstColumn) {
    parts << keywordText(ref.areas);
  }
  if (!ref.firstColumn) {
    *out += u'[' + parts.join(u',') + u']';
    return;
  }
  const QString firstName = sheets.tableColumnName(*table, first);
  // One column of the data rows takes the short form, "[Кол]" or "[[Кол-во]]".
  if (parts.isEmpty() && first == last) {
    const QString name = escapedColumnName(firstName);
    *out += needsOuterBrackets(firstName) ? QStringLiteral("[[") + name + QStringLiteral("]]")
                                          : u'[' + name + u']';
    return;
  }
  // Here each name already stands in its own brackets inside the outer ones, so
  // needsOuterBrackets() plays no part: "[[#This Row],[Кол]:[Цена]]".
  QString columns = u'[' + escapedColumnName(firstName) + u']';
  if (last != first)
    columns += QStringLiteral(":[") + escapedColumnName(sheets.tableColumnName(*table, last)) + u']';
  parts << columns;
  *out += u'[' + parts.join(u',') + u']';
}

bool resolveTableRef(const TableRef& ref, const TableShape& table, SheetId hostSheet, CellPos host,
                     RangeRect* out, ErrorValue* error) {
  // A table in rows 3 to 10 with a header and a totals row has data in 4 to 9. With no data rows,
  // firstData is greater than lastData.
  const int firstData = table.firstDataRow(), lastData = table.lastDataRow();
  RangeRect r = table.range;
  if (ref.areas == kTableThisRow) {
    // The host must be on the table's own sheet, but its column does not matter: it may stand
    // beside the table.
    if (hostSheet != table.sheet || host.row < firstData || host.row > lastData) {
      *error = ErrorValue::Value;
      return false;
    }
    r.top = r.bottom = host.row;
  } else {
    // The rows of the parts named that the table has; a part named alone that it lacks is #REF!.
    const bool headers = (ref.areas & kTableHeaders) && table.headerRows > 0;
    const bool data = (ref.areas & kTableData) && firstData <= lastData;
    const bool totals = (ref.areas & kTableTotals) && table.totalsRows > 0;
    if (!headers && !data && !totals) {
      *error = ErrorValue::Ref;
      return false;
    }
    // The top comes from the uppermost part present and the bottom from the lowest. With rows 3 to
    // 10, "[#Data],[#Totals]" gives 4 to 10 and "[#Headers]" gives 3 to 3.
    r.top = headers ? table.range.top : data ? firstData : table.range.bottom;
    r.bottom = totals ? table.range.bottom : data ? lastData : table.range.top;
  }
  // Without columns r keeps the full width of the table. Otherwise positions count from the left
  // edge: position 2 in a table starting at column 2 is column 4.
  if (ref.firstColumn) {
    const int first = table.columnIndex(ref.firstColumn), last = table.columnIndex(ref.lastColumn);
    if (first < 0 || last < 0) {
      *error = ErrorValue::Ref;
      return false;
    }
    r.left = table.range.left + first;
    r.right = table.range.left + last;
  }
  *out = r;
  return true;
}

// ---- the formula's structured references -----------------------------------------------------

bool Formula::refersToTable(int table) const {
  // A null root is a formula without a tree. The list in the body is enough, so the expressions
  // need not be walked.
  if (!m_root) return false;
  const std::vector<TableRef>& refs = m_root->body->tables;
  return std::any_of(refs.begin(), refs.end(), [table](const TableRef& r) { return r.table == table; });
}

bool Formula::refersToTables() const { return m_root && !m_root->body->tables.empty(); }

Formula Formula::withTablesAsRanges(const std::function<bool(int)>& asRange, SheetId hostSheet, CellPos host,
                                    const SheetDirectory& sheets) const {
  if (!m_root) return *this;
  const Body& body = *m_root->body;
  // Both copies are made at the first reference that changes. Until then the tree stays shared,
  // and a formula with nothing to change is returned as it is.
  std::shared_ptr<Node> copy;
  std::shared_ptr<Body> changed;
  for (size_t i = 0; i < body.exprs.size(); ++i) {
    const Expr& e = body.exprs[i];
    if (e.kind != ExprKind::Table) continue;
    const TableRef& ref = body.tables[static_cast<size_t>(e.index)];
    if (!asRange(ref.table)) continue;
    if (!copy) {
      copy = std::make_shared<Node>(*m_root);
      // Other formulas may share the body, so it is copied before any expression in it is altered.
      changed = std::make_shared<Body>(body);
    }
    // Rewritten in place at the same index, so parents' child lists and the white space kept in
    // the expression stay valid.
    Expr& out = changed->exprs[i];
    const TableShape* table = sheets.table(ref.table);
    RangeRect cells;
    // Used as it stands when the table is gone, because resolveTableRef is then not called.
    ErrorValue error = ErrorValue::Ref;
    if (!table || !resolveTableRef(ref, *table, hostSheet, host, &cells, &error)) {
      out.kind = ExprKind::Error;
      out.op = static_cast<std::uint8_t>(error);
      continue;
    }
    // Columns absolute; rows absolute too, but "[#This Row]" follows the host's row.
    const bool thisRow = ref.areas == kTableThisRow;
    RefItem item;
    if (table->sheet != hostSheet) item.sheet = SheetRef{SheetRef::Kind::Sheet, table->sheet, QString()};
    item.address.shape = cells.rows() == 1 && cells.columns() == 1 ? RefShape::Cell : RefShape::Area;
    // From host row 5, "[#This Row]" is stored as offset 0 and so follows the formula to other
    // rows; any other part keeps its row number.
    item.address.row1 = RefCoord::at(cells.top, host.row, !thisRow);
    item.address.row2 = RefCoord::at(cells.bottom, host.row, !thisRow);
    item.address.col1 = RefCoord::at(cells.left, host.col, true);
    item.address.col2 = RefCoord::at(cells.right, host.col, true);
    out.kind = ExprKind::Ref;
    // The size before the push is the index the new reference will get.
    out.index = static_cast<int>(copy->refs.size());
    copy->refs.push_back(item);
  }
  if (!copy) return *this;
  copy->body = std::move(changed);
  // Must come after the last reference is added: the node's copy starts without hostRows, and they
  // are worked out from the final list.
  copy->settle();
  return Formula(std::move(copy));
}

}  // namespace xl::formula
