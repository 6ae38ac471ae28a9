/*
 * Works out what ticking or unticking a list entry changes, both in the table of documents and in
 * the worksheet. The table functions leave their input alone and return a new table; CheckEntry
 * stores the result in arrDoku and carries out the rest through the sheet and window interfaces.
 * Document rows are ordered by column 12, with an approval row directly behind its document, and
 * the insert and remove functions rely on both. RemoveItemRow is the exception that edits its
 * arguments in place.
 */
#include "windows/picker/PickerPick.h"

#include "windows/picker/PickerSections.h"

namespace picker {

namespace {

using namespace Qt::StringLiterals;

// CopyRow reads and writes this many columns, so a table given to it needs at least 14.
constexpr int kColumns = 14;
// The column that orders the document rows and, together with the variant in column 1, identifies
// one.
constexpr int kKey = 12;

// Includes the kits, since CheckEntry moves a document with a kit code into that section and then
// handles it as a designation.
const QStringList kDesignationPickSections = {u"Комплексы"_s, u"Сборочные единицы"_s, u"Детали"_s, kKits};
const QStringList kItemSections = {u"Стандартные изделия"_s, u"Прочие изделия"_s};
const QString kMaterials = u"Материалы"_s;

void CopyRow(const CacheTable& from, int r, CacheTable& to, int t) {
  for (int c = 0; c < kColumns; ++c) to(c, t) = from(c, r);
}

// The rows of `doku` in order, with `extra` put in at position `at` (none when at < 0) and the
// rows of `skip` left out.
CacheTable Rebuilt(const CacheTable& doku, const QList<int>& skip, int at = -1,
                   const CacheTable* extra = nullptr) {
  CacheTable out(kColumns, 0);
  const auto append = [&](const CacheTable& from, int r) {
    out.resizeRows(out.rows() + 1);
    CopyRow(from, r, out, out.rows() - 1);
  };
  for (int r = 0; r < doku.rows(); ++r) {
    // `at` counts rows of the source table, so skipped rows do not shift the place of the new one.
    if (r == at && extra) append(*extra, 0);
    if (!skip.contains(r)) append(doku, r);
  }
  // A position at or past the end is not reached by the loop, so the row is appended here.
  if (at >= doku.rows() && extra) append(*extra, 0);
  // The result has at least one row: a single empty one is the form HasDocuments takes for no
  // documents.
  if (out.rows() == 0) out.resizeRows(1);
  return out;
}

}  // namespace

// Latin and Cyrillic "A" look alike but compare as different. Latin "a4" becomes "А4" with the
// Cyrillic letter, the spelling Formats() uses.
QString CyrillicFormat(const QString& format) {
  QString cyrillic = format;
  for (QChar& ch : cyrillic)
    if (ch == u'A' || ch == u'a' || ch == u'\u0430') ch = u'\u0410';
  return cyrillic;
}

QStringList Formats() { return {u"А4"_s, u"А3"_s, u"А2"_s, u"А1"_s, u"А0"_s, u"А4, А3"_s, u"БЧ"_s, u"*)"_s}; }

QString A4() { return u"А4"_s; }

bool IsKitCode(const QString& code) {
  if (code == u"ВЭ") return true;
  // Just the third character is tested: "ВЭ1" and "ВЭ12" pass, "ВЭД" does not.
  return code.size() >= 3 && code.startsWith(u"ВЭ") && code[2] >= u'0' && code[2] <= u'9';
}

Approval ApprovalOf(const QString& code) {
  const bool certifying =
      code.startsWith(u"ДН") || code == u"1М" || code == u"СБ1М" || code.startsWith(u"GBR");
  if (certifying) return {u"-УД"_s, u"Удостоверяющий лист"_s};
  return {u"-ЛУ"_s, u"Лист утверждения"_s};
}

// The suffixes are 3 characters long, a length IsApprovalRowOf counts on, and the first one is the
// default CheckEntry uses when the worksheet has none of them.
const QStringList& ApprovalSuffixes() {
  static const QStringList suffixes = {u"-ЛУ"_s, u"-УД"_s, u"-УЛ"_s};
  return suffixes;
}

bool HasDocuments(const CacheTable& doku) { return doku.rows() > 0 && !doku(4, 0).isEmpty(); }

// Callers pass the row after a document, which may lie past the end, so the bounds come first. For
// the code "СБ" a row "СБ-ЛУ" matches: 5 characters are 2 + 3 and the rest is a known suffix.
bool IsApprovalRowOf(const CacheTable& doku, int r, const QString& code, const QString& variant) {
  if (r < 0 || r >= doku.rows() || doku(1, r) != variant || code.isEmpty()) return false;
  const QString own = doku(4, r);
  return own.size() == code.size() + 3 && own.startsWith(code) &&
         ApprovalSuffixes().contains(own.mid(code.size()));
}

QString DocObozNaimText(const CacheTable& doku, int row) {
  if (row < 0 || row >= doku.rows()) return QString();
  const QString execution = doku(3, row);
  QString base = doku(2, row);
  // Execution "00" stands for the base itself and adds nothing; "АБВ" with execution "01" reads
  // "АБВ-01".
  if (!execution.isEmpty() && execution != u"00") base += u'-' + execution;
  return base + u' ' + doku(4, row) + u' ' + doku(6, row);
}

DokuChange DokuOnCheck(const CacheTable& doku, const CacheTable& types, int type, const QString& variant,
                       const QString& execution) {
  CacheTable row(kColumns, 1);
  // The types may have fewer columns than a document row; the remaining cells keep their initial
  // state.
  for (int c = 0; c < kColumns && c < types.columns(); ++c) row(c, 0) = types(c, type);
  row(1, 0) = variant;
  row(3, 0) = execution;
  // The new row replaces the empty placeholder row instead of joining it.
  if (!HasDocuments(doku)) return {row, -1, false};

  const QString key = row(kKey, 0);
  for (int r = 0; r < doku.rows(); ++r)
    if (doku(kKey, r) == key && doku(1, r) == variant) {
      // The document is already there for this variant: its execution is updated and no second row
      // is made.
      DokuChange same{doku, -1, false};
      same.doku(3, r) = execution;
      return same;
    }
  // The row goes before the first larger key, compared as text. With keys "1", "3" and a new "2"
  // the place is 1; an equal key of another variant stays ahead of the new row.
  int at = doku.rows();
  for (int r = 0; r < doku.rows(); ++r)
    if (doku(kKey, r) > key) {
      at = r;
      break;
    }
  // The second value is the new row's place, or -1 when it was appended last; CheckEntry reports a
  // status just for a place of 0 or more.
  return {Rebuilt(doku, {}, at, &row), at < doku.rows() ? at : -1, false};
}

DokuChange DokuOnUncheck(const CacheTable& doku, const QString& key, const QString& variant) {
  if (doku.rows() <= 1) return {CacheTable(kColumns, 1), -1, HasDocuments(doku)};
  for (int r = 0; r < doku.rows(); ++r) {
    if (doku(1, r) != variant || doku(kKey, r) != key) continue;
    QList<int> skip{r};
    // The approval row shares its document's key and would be left orphaned, so both go together.
    if (IsApprovalRowOf(doku, r + 1, doku(4, r), variant)) skip << r + 1;
    return {Rebuilt(doku, skip), -1, true};
  }
  // Nothing matched, so the table comes back unchanged and CheckEntry skips the status and the
  // repick.
  return {doku, -1, false};
}

CacheTable DokuWithApproval(const CacheTable& doku, const QString& code, const QString& execution,
                            const QString& variant, const QString& note) {
  for (int r = 0; r < doku.rows(); ++r) {
    if (doku(4, r) != code || doku(3, r) != execution || doku(1, r) != variant) continue;
    // An approval row already stands behind the document, so a repeated call adds no second one.
    if (IsApprovalRowOf(doku, r + 1, code, variant)) return doku;
    const Approval approval = ApprovalOf(code);
    CacheTable row(kColumns, 1);
    // Starting from a copy keeps the document's key in column 12, so later inserts by key keep the
    // pair together. A document "СБ" in row 2 gets "СБ-ЛУ" in row 3.
    CopyRow(doku, r, row, 0);
    row(1, 0) = variant;
    row(3, 0) = execution;
    row(4, 0) = code + approval.suffix;
    row(5, 0) = QString();
    row(6, 0) = doku(6, r) + u' ' + approval.sheet;
    row(7, 0) = doku(7, r) + u' ' + approval.sheet;
    row(8, 0) = A4();
    row(9, 0) = note;
    return Rebuilt(doku, {}, r + 1, &row);
  }
  return doku;
}

CacheTable DokuWithoutApproval(const CacheTable& doku, const QString& code, const QString& execution,
                               const QString& variant) {
  for (int r = 0; r < doku.rows(); ++r) {
    const QString own = doku(4, r);
    // The length test comes first, so both at() calls stay inside the string.
    const bool approval = own.size() == code.size() + 3 && own.startsWith(code + u'-') &&
                          u"ЛУ"_s.contains(own.at(code.size() + 1)) &&
                          u"ДУЛ"_s.contains(own.at(code.size() + 2));
    if (approval && doku(3, r) == execution && doku(1, r) == variant) return Rebuilt(doku, {r});
  }
  return doku;
}

// Closes the gap and returns the new row count. With 4 rows and row 1 removed, rows 2 and 3 move
// to 1 and 2 and the result is 3. Entry r is given row r, which fits a list of one entry per row
// from which the removed entry is already gone.
int RemoveItemRow(CacheTable& items, int row, QList<Entry>& entries) {
  const int last = items.rows() - 1;
  if (row < 0 || row > last) return items.rows();
  for (int r = row; r < last; ++r) {
    for (int c = 0; c < items.columns(); ++c) items(c, r) = items(c, r + 1);
    if (r < entries.size()) entries[r].itemData = r;
  }
  // An array of one row keeps it.
  if (last > 0) items.resizeRows(last);
  return items.rows();
}

CheckOutcome CheckEntry(const Check& check, PickerSheet& sheet, PickWindow& window, PickerLists& lists,
                        const CacheTable& types) {
  CheckOutcome out{check.checked, false, false};
  // The tick stays as the user set it, with `count` false and no worksheet call.
  if (!sheet.TakesEntries()) return out;
  out.count = true;
  const QString execution = window.IspText().isEmpty() ? u"00"_s : window.IspText();
  const int row = check.row;
  QString section = check.section;

  // A variant statement goes in as a kit.
  QString designation, name, qty;
  const bool inDocs = section == kDocs && row >= 0;
  // Such a document changes section here, so the documents branch below is passed over and arrDoku
  // stays as it is; it is added or deleted as a kit with quantity 1.
  if (inDocs && IsKitCode(types(4, row))) {
    section = kKits;
    designation = types(2, row) + types(4, row);
    name = types(7, row);
    qty = u"1"_s;
  } else if (row >= 0 && kDesignationPickSections.contains(section)) {
    designation = lists.arrKomsSborDeta(1, row);
    name = lists.arrKomsSborDeta(3, row);
  } else if (row >= 0 && (kItemSections.contains(section) || section == kMaterials)) {
    name = lists.arrStanPrchMate(3, row);
  }

  if (section == kDocs) {
    // No entry stands behind the tick, so there is no type row to read.
    if (row < 0) return {check.checked, false, false};
    const QString code = types(4, row);
    // The type's size goes to the window first, because DocumentAdd below takes its size from the
    // window.
    window.ShowSize(types(8, row));
    DokuChange change;
    if (check.checked) {
      change = DokuOnCheck(lists.arrDoku, types, row, check.variant, execution);
      if (change.shown >= 0) window.Status(change.doku, change.shown);
    } else {
      change = DokuOnUncheck(lists.arrDoku, types(kKey, row), check.variant);
      if (change.leftOut) window.Status(change.doku, change.doku.rows());
    }
    // Stored before Repick, so whatever that call reads from the lists is already the new table.
    lists.arrDoku = change.doku;
    if (change.leftOut) window.Repick();
    if (check.checked) {
      // A failed add takes the tick back and is passed on through addFailed.
      if (!sheet.DocumentAdd(window.SizeText(), types, row, QString(), true)) {
        out.checked = false;
        out.addFailed = true;
      }
      return out;
    }
    // The approval sheet goes with its document, whatever suffix the worksheet gives it.
    QString luUd;
    if (window.ApprovalTicked()) {
      // The default suffix gives way to the first one the worksheet really holds for this code;
      // with the approval box unticked the text stays empty.
      luUd = ApprovalSuffixes().first();
      for (const QString& suffix : ApprovalSuffixes())
        if (sheet.LuExist(code + suffix)) {
          luUd = suffix;
          break;
        }
    }
    sheet.DocumentDel(kDocs, sheet.ObozBySheetName() + u' ' + code, luUd);
    return out;
  }

  if (kDesignationPickSections.contains(section)) {
    // Without an entry a blank line is added to the section, whatever the tick says.
    if (row < 0)
      sheet.KomsSborDetaAdd(section, window.SizeText(), u" "_s, QString());
    else if (check.checked)
      sheet.KomsSborDetaAdd(section, window.SizeText(), designation + u' ' + name, qty);
    else
      sheet.DocumentDel(section, designation.trimmed(), QString());
    return out;
  }

  const bool material = section == kMaterials;
  if (kItemSections.contains(section) || material) {
    // Item names lose their outer blanks while material names go in as the catalogue has them; the
    // unit is taken from the window for materials alone.
    const QString text = material ? name : name.trimmed();
    const QString unit = material ? window.UnitText() : QString();
    // A deletion goes through LinesInSheet, which reads the same `row` of arrStanPrchMate, so that
    // array must still be the one the entry was listed from.
    if (row < 0)
      sheet.StanPrchMateAdd(section, u" "_s, window.QtyText(), unit);
    else if (check.checked)
      sheet.StanPrchMateAdd(section, text, window.QtyText(), unit);
    else
      // An item the worksheet lacks stays unchecked: nothing was there to remove.
      sheet.StanPrchMateDelete(lists.LinesInSheet(section, row, text));
    return out;
  }
  // The software section and any other: only the check mark.
  return out;
}

}  // namespace picker
