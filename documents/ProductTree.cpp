// The product tree sheet "дерево": UpdateTree walks the specifications of the workbook from the
// top specification down and lays the structure out as an indented list of links, one column
// deeper per level, each entry linked to its worksheet and, beside it, to its list-sheet row.
//
// The walk has no fixed bounds of rows or depth. A specification that lists one of its own
// ancestors (a cycle: «А» lists «Б», «Б» lists «А») is shown once more as an entry but not walked
// again, and the rebuild reports the cycle when it is done.

#include <QCoreApplication>

#include <vector>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/Refusals.h"
#include "frame/vb/Like.h"
#include "platform/system/System.h"

namespace {

// The cell's text in the table of a sheet's values (the list sheet's whole, a specification's held
// values).
template <typename Table>
QString TableCellText(const Table& a, qsizetype r, qsizetype c) {
  // Rows and columns count from 1. A column number of 0, which the heading scans leave for a
  // heading they did not find, reads as empty text here, so callers need no check of their own.
  if (r < 1 || c < 1 || r > a.rows() || c > a.cols()) return QString();
  const xl::Value& v = a(r, c);
  if (v.isText()) return v.text();
  // Fifteen significant digits keep a numeric designation or name readable: 12.0 gives "12", and
  // 0.1 + 0.2 gives "0.3". A value that is neither text nor number falls through to the empty
  // text.
  if (v.isNumber()) return QString::number(v.number(), 'g', 15);
  return QString();
}

// The used range of a worksheet from A1, as one array.
platform::Array2D<xl::Value> SheetArray(const xl::Worksheet& ws) {
  // The used range may start below or to the right of A1. Reading from A1 keeps array indexes
  // equal to sheet rows and columns: a used range B3:D10 ends at row 3 + 8 - 1 = 10 and column 2 +
  // 3 - 1 = 4. TopSpecObozNaim and UpdateTree depend on this when they turn an array row back into
  // a cell.
  const xl::Range used = ws.usedRange();
  const int lastRow = used.row() + used.rowsCount() - 1;
  const int lastCol = used.column() + used.columnsCount() - 1;
  return ws.range(ws.cells(1, 1), ws.cells(lastRow, lastCol)).values();
}

// A bare workbook file name: no folder part, a spreadsheet extension.
bool IsBookFileName(const QString& s) {
  return vb::Like(s, QStringLiteral("*.[xX][lL][sS][bBmMxX]")) ||
         vb::Like(s, QStringLiteral("*.[xX][lL][sS]"));
}
// Names with a slash, a backslash or a leading dot are refused, because OtherBookAddress builds a
// folder name from the text. Such an entry still counts as another workbook, but it gets no link.
bool IsBareBookFileName(const QString& s) {
  return IsBookFileName(s) && !s.contains(u'/') && !s.contains(u'\\') && !s.startsWith(u'.');
}

// The link address of a document in another workbook: the sibling folder named after the file.
QString OtherBookAddress(const QString& fileName) {
  // «Узел.xlsx» gives "../Узел/Узел.xlsx". The name must hold a dot, which IsBareBookFileName has
  // established at each call.
  return QStringLiteral("../") + fileName.left(fileName.lastIndexOf(u'.')) + u'/' + fileName;
}

}  // namespace

// One collected entry of the tree.
struct clsOstrim::TreeEntry {
  qint32 col = 1;  // the entry's column (the top specification: 1)
  QString sheet;   // worksheet name, or the file name of another workbook
  // Kept apart from the text because UpdateTree finds the entry's list row by it.
  QString oboz;
  QString text;  // designation, a blank and the name
};

// Line breaks become blanks before "- " is shortened, so a word split after its hyphen closes up
// again: "Вал-\nшестерня" gives "Вал-шестерня". Other runs of blanks shrink to one at the end.
QString clsOstrim::SingleStringAndOneSpace(const QString& sStr) {
  QString s = sStr.trimmed();
  if (s.isEmpty()) return QString();
  s.replace(u'\r', u' ').replace(u'\n', u' ').replace(QStringLiteral("- "), QStringLiteral("-"));
  return s.simplified();
}

// Makes a key for comparing workbook names regardless of the exact Excel format: «Узел.xlsm» and
// «Узел.xlsx» both give «Узел.xls». The last ".xls" counts, in either case. A name without it is
// cut to its first three characters.
QString clsOstrim::PathUpToXls(const QString& fn) {
  const qsizetype i = fn.lastIndexOf(QStringLiteral(".xls"), -1, Qt::CaseInsensitive);
  return i >= 0 ? fn.left(i + 4) : fn.left(3);
}

// The result has two meanings: a worksheet name when the list row belongs to this workbook,
// otherwise the row's file name as it stands. Callers tell them apart with IsBookFileName. It is
// empty when no row matches, and also when the matching row names no file.
QString clsOstrim::SheetNameFromSpis(const QString& sBook, const QString& sOboz,
                                     const platform::Array2D<xl::Value>& vSpis, qint32 cFl, qint32 cSh,
                                     qint32 cOb) const {
  return Commun::Guard(
      QStringLiteral("SheetNameFromSpis"), QString(),
      [&] {
        const QString book = PathUpToXls(sBook);
        QString sBase, sIsp, sCode;
        const QString base = BaseOboz(sOboz, sBase, sIsp, sCode);
        // The full designation is tried over the whole list before its base, so a row of its own
        // wins over the base row even when it stands lower. Within one pass the first matching row
        // decides.
        for (const QString& key : {sOboz, base}) {
          for (qsizetype r = 2; r <= vSpis.rows(); ++r) {
            if (TableCellText(vSpis, r, cOb) != key) continue;
            const QString file = TableCellText(vSpis, r, cFl);
            if (QString::compare(PathUpToXls(file), book, Qt::CaseInsensitive) == 0)
              return TableCellText(vSpis, r, cSh);
            return file;
          }
          if (base == sOboz) break;
        }
        return QString();
      },
      Commun::ErrSep::TwoCr);
}

// Makes four attempts in a fixed order, each run only if the one before gave no designation with a
// name. The list's values and the three column numbers are results too: ObNaToTree and the link
// writing in UpdateTree reuse them instead of reading the list sheet again.
void clsOstrim::TopSpecObozNaim(const xl::Worksheet& oSh, QString& obTopSP, QString& naTopSP,
                                const QString& fn, QString& shTopSP, platform::Array2D<xl::Value>& vSpis,
                                qint32& cFl, qint32& cSh, qint32& cOb) {
  obTopSP.clear();
  naTopSP.clear();
  shTopSP.clear();
  Commun::GuardVoid(
      QStringLiteral("TopSpecObozNaim"),
      [&] {
        const QString book = PathUpToXls(fn);
        vSpis = SheetArray(oSh);
        qint32 cNa = 0, cPerv = 0;
        // Zero stands for a heading not found. In the scan below the first column with a given
        // heading wins, and later duplicates are ignored.
        cFl = cSh = cOb = 0;
        for (qsizetype c = 1; c <= vSpis.cols(); ++c) {
          const QString h = TableCellText(vSpis, 1, c).trimmed();
          if (h == u"Файл" && !cFl)
            cFl = qint32(c);
          else if (h == u"Лист" && !cSh)
            cSh = qint32(c);
          else if (h == u"Обозначение" && !cOb)
            cOb = qint32(c);
          else if (h == u"Наименование" && !cNa)
            cNa = qint32(c);
          else if (h.startsWith(u"Перв") && !cPerv)
            cPerv = qint32(c);
        }
        const std::pair<qint32, const char*> needed[] = {{cFl, "'Файл'"},
                                                         {cSh, "'Лист'"},
                                                         {cOb, "'Обозначение'"},
                                                         {cNa, "'Наименование'"},
                                                         {cPerv, "'ПервПримен'"}};
        // The first missing column is reported and ends the search with the three texts empty,
        // while columns already located keep their numbers.
        for (const auto& [col, name] : needed) {
          if (!col) {
            Commun::ShowMessage(QStringLiteral("Не найден столбец ") + QString::fromUtf8(name));
            return;
          }
        }
        const auto ours = [&](qsizetype r) {
          return QString::compare(PathUpToXls(TableCellText(vSpis, r, cFl)), book, Qt::CaseInsensitive) == 0;
        };
        const auto take = [&](qsizetype r) {
          shTopSP = TableCellText(vSpis, r, cSh);
          obTopSP = TableCellText(vSpis, r, cOb);
          naTopSP = TableCellText(vSpis, r, cNa);
        };
        const auto clear = [&] { obTopSP.clear(), naTopSP.clear(), shTopSP.clear(); };
        // The sheet name is not asked for. A row without one can still supply the top entry, but
        // UpdateTree then does not walk below it.
        const auto found = [&] { return !obTopSP.isEmpty() && !naTopSP.isEmpty(); };

        // 1: a first use that no designation of the list names; exactly one such row.
        bool seen = false;
        // The first use is compared with the part of each designation before its first blank, so
        // «АБВ.100 СБ» answers for «АБВ.100». A second row that qualifies makes the choice
        // ambiguous: the result is cleared and the next attempt follows.
        for (qsizetype r = vSpis.rows(); r >= 2; --r) {
          const QString perv = TableCellText(vSpis, r, cPerv);
          if (!ours(r) || perv.isEmpty()) continue;
          bool named = false;
          for (qsizetype k = 2; k <= vSpis.rows() && !named; ++k)
            named = QString::compare(TableCellText(vSpis, k, cOb).section(u' ', 0, 0), perv,
                                     Qt::CaseInsensitive) == 0;
          if (named) continue;
          if (seen) {
            clear();
            break;
          }
          seen = true;
          take(r);
          naTopSP = clsAttDoc::SingleLine(naTopSP);
        }
        if (found()) return;
        clear();
        // 2: no first use, and a designation without document code or of a specification.
        seen = false;
        for (qsizetype r = vSpis.rows(); r >= 2; --r) {
          const QString ob = TableCellText(vSpis, r, cOb);
          if (!ours(r) || !TableCellText(vSpis, r, cPerv).isEmpty() || ob.isEmpty()) continue;
          // A designation containing a blank is passed over unless it holds П followed by О, with
          // look-alike Latin and Cyrillic letters both accepted. One without a blank needs no such
          // test.
          if (ob.contains(u' ') && !vb::Like(ob, QStringLiteral("*П[OО]*")) &&
              !vb::Like(ob, QStringLiteral("*[CС]П[OО]*")) && !vb::Like(ob, QStringLiteral("*[BВ]П[OО]*")))
            continue;
          if (seen) {
            clear();
            break;
          }
          seen = true;
          take(r);
        }
        if (found()) return;
        clear();
        // 3: the name holds the workbook's name.
        const qsizetype dot = fn.lastIndexOf(u'.');
        // A name with no dot after its first character ends the whole search here, so the fourth
        // attempt is not made either.
        if (dot < 1) return;
        QString key = fn.left(dot);
        const qsizetype dunder = key.lastIndexOf(QStringLiteral("__"));
        // The part from the last double underscore on is dropped: «Насос__2.xlsx» gives the key
        // «Насос». A name that starts with its only double underscore is kept whole, since an
        // empty key would be contained in every name.
        if (dunder >= 1) key = key.left(dunder);
        // Unlike the two attempts above, this one does not ask for a single match: it goes from
        // the bottom and takes the lowest row that fits.
        for (qsizetype r = vSpis.rows(); r >= 2; --r) {
          const QString ob = TableCellText(vSpis, r, cOb);
          if (!ours(r) || ob.isEmpty() || ob.contains(u' ')) continue;
          if (!TableCellText(vSpis, r, cNa).contains(key, Qt::CaseInsensitive)) continue;
          take(r);
          break;
        }
        if (found()) return;
        clear();
        // 4: the first bold designation.
        for (qsizetype r = 2; r <= vSpis.rows(); ++r) {
          const QString ob = TableCellText(vSpis, r, cOb);
          if (!ours(r) || ob.isEmpty() || ob.contains(u' ')) continue;
          // Boldness is read from the sheet itself because the array holds values only. The test
          // comes last, so cells are touched only for rows that pass the others.
          if (!oSh.cells(qint32(r), cOb).font().bold()) continue;
          take(r);
          break;
        }
        // A bold row without a name is dropped whole, so the caller does not get a designation
        // alone.
        if (!found()) clear();
      },
      Commun::ErrSep::Blank);
}

// Works depth first: each entry is added before its own specification is walked, so the vector's
// order is the row order of the finished tree. The parent stands in column d and the entries found
// here in column d + 1. The chain holds the sheets from the top down to this one.
void clsOstrim::ObNaToTree(const xl::Workbook& oWorkbook, const QString& sSheet, std::vector<TreeEntry>& tree,
                           qint32 d, const platform::Array2D<xl::Value>& vSpis, qint32 cFl, qint32 cSh,
                           qint32 cOb, QStringList& chain, QStringList& cycles) {
  const qint32 e = d + 1;
  const std::optional<xl::Worksheet> ws = WorksheetByName(oWorkbook, sSheet);
  // An entry whose worksheet does not exist stays a leaf. This return comes before the chain
  // grows, so nothing has to be taken back.
  if (!ws) return;
  chain.push_back(sSheet);
  Commun::GuardVoid(
      QStringLiteral("ObNaToTree"),
      [&] {
        const xl::Range used = ws->usedRange();
        const xl::CellValues a =
            ws->range(ws->cells(1, 1),
                      ws->cells(used.row() + used.rowsCount() - 1, used.column() + used.columnsCount() - 1))
                .cellValues();
        qint32 cOboz = 0, cNaim = 0, cKol = 0;
        const auto scan = [&](qsizetype row, const QString& kol) {
          for (qsizetype c = 1; c <= a.cols() && !(cOboz && cNaim && cKol); ++c) {
            const QString h = TableCellText(a, row, c).trimmed();
            if (h == u"Обозначение" && !cOboz)
              cOboz = qint32(c);
            else if (h == u"Наименование" && !cNaim)
              cNaim = qint32(c);
            else if (h == kol && !cKol)
              cKol = qint32(c);
          }
        };
        scan(1, QStringLiteral("Кол."));
        // Row 3 is tried only when row 1 has neither the designation nor the name heading. A
        // quantity column already found in row 1 is kept.
        if (!cOboz && !cNaim) scan(3, QStringLiteral("Кол. на исполн."));
        if (!cOboz || !cNaim || !cKol) return;

        const qsizetype last = a.rows();
        // The walk starts at row 2 for both layouts. Rows above or at a heading in row 3 go
        // through the same list lookup and are skipped when the list does not name them.
        qsizetype r = 2;
        while (r <= last) {
          const QString oboz = TableCellText(a, r, cOboz).trimmed();
          // An empty designation is not looked up, because it would match a list row whose
          // designation cell is blank.
          const QString sheet =
              oboz.isEmpty() ? QString() : SheetNameFromSpis(oWorkbook.name(), oboz, vSpis, cFl, cSh, cOb);
          bool standing = sheet.isEmpty();
          // The check covers the whole tree collected so far, not just this parent's entries. A
          // sheet used by two parents of the same level is therefore listed once, under the parent
          // walked first, but may appear again at another depth.
          for (const TreeEntry& t : tree)
            if (!standing && t.col == e && QString::compare(t.sheet, sheet, Qt::CaseInsensitive) == 0)
              standing = true;
          if (standing) {
            ++r;
            continue;
          }
          const bool other = IsBookFileName(sheet);
          if (other) {
            if (IsBareBookFileName(sheet))
              SetHyperlinkOboz(ws->cells(qint32(r), cOboz), OtherBookAddress(sheet),
                               QStringLiteral("'список'!A1"), oboz);
          } else {
            SetHyperlinkOboz(ws->cells(qint32(r), cOboz), QString(), u'\'' + sheet + QStringLiteral("'!A1"),
                             oboz);
          }
          QString name = TableCellText(a, r, cNaim).trimmed();
          qsizetype k = r + 1;
          // Rows with a name but no quantity continue the name above. With «Вал» and a quantity in
          // row 5, «приводной» alone in row 6 and a quantity in row 7, both lines are joined and k
          // stops at 7.
          while (k <= last && !TableCellText(a, k, cNaim).trimmed().isEmpty() &&
                 TableCellText(a, k, cKol).trimmed().isEmpty()) {
            name = Commun::JoinNameLine(name, TableCellText(a, k, cNaim).trimmed());
            ++k;
          }
          // When the continuation reaches the last row, the walk goes on from r + 1 and looks at
          // those rows one by one. In both cases next is greater than r, so the loop ends.
          const qsizetype next = k > last ? r + 1 : k;
          tree.push_back({e, sheet, oboz, oboz + u' ' + SingleStringAndOneSpace(name)});
          // The chain already includes the current sheet, so a specification listing itself is
          // caught too. Since no sheet is entered while it is on the chain, the depth cannot
          // exceed the number of worksheets. A cycle is recorded as its path, such as «А → Б → А».
          bool inChain = false;
          for (const QString& s : chain)
            inChain = inChain || QString::compare(s, sheet, Qt::CaseInsensitive) == 0;
          if (inChain)
            cycles.push_back(chain.join(QStringLiteral(" → ")) + QStringLiteral(" → ") + sheet);
          else if (!other)
            ObNaToTree(oWorkbook, sheet, tree, e, vSpis, cFl, cSh, cOb, chain, cycles);
          r = next;
        }
      },
      Commun::ErrSep::TwoCr);
  // Stands outside the guarded body so that the early return for missing columns also passes here.
  // Without it the sheet would look like an ancestor of its later siblings.
  chain.pop_back();
}

// Without a list row there is no source, and the target is left as it is, borders included.
void clsOstrim::FormatCopy(const std::optional<xl::Range>& oSource, const std::optional<xl::Range>& oTarget) {
  if (!oSource || !oTarget) return;
  Commun::GuardVoid(
      QStringLiteral("FormatCopy"),
      [&] {
        const xl::Font from = oSource->font(), to = oTarget->font();
        to.setUnderline(from.underline());
        to.setBold(from.bold());
        to.setColor(from.color());
        to.setSize(from.size());
        const xl::Interior fi = oSource->interior(), ti = oTarget->interior();
        // A source without a fill leaves the target's fill alone; UpdateTree has cleared the tree
        // sheet beforehand.
        if (fi.pattern() != xl::XlPattern::None) {
          ti.setColor(fi.color());
          ti.setPattern(fi.pattern());
          ti.setPatternColorIndex(fi.patternColorIndex());
          ti.setTintAndShade(fi.tintAndShade());
        }
        const xl::Borders b = oTarget->borders();
        // The borders do not come from the source: each formatted entry gets the same thin frame.
        b.setLineStyle(xl::XlLineStyle::Continuous);
        b.setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));  // the automatic colour
        b.setWeight(xl::XlBorderWeight::Thin);
      },
      Commun::ErrSep::TwoCr);
}

bool clsOstrim::UpdateTree(bool& bDisableEvents, const QString& sFontName, platform::ui::StatusPanel* sbPanel,
                           const std::optional<xl::Worksheet>& oActiveSheet,
                           const std::function<void()>& imgTreeYellow) {
  const QString kept = sbPanel ? sbPanel->text() : QString();
  // The active sheet is taken only when no current sheet is held yet, and it then stays in the
  // member for later calls.
  if (!m_currentSheet) m_currentSheet = oActiveSheet;
  if (!m_currentSheet || !m_currentSheet->isValid()) {
    Commun::ShowMessage(Commun::NoWorksheetText());
    return false;
  }
  const xl::Worksheet current = *m_currentSheet;
  const xl::Workbook book = current.parent();
  const std::optional<xl::Worksheet> spis = FindSPISOK(book, QString(), false, bDisableEvents);
  std::optional<xl::Worksheet> treeSheet = SheetTreeGet(book);
  if (!treeSheet) treeSheet = AddTree(book, bDisableEvents);
  if (!spis || !treeSheet) {
    Commun::ShowMessage(QStringLiteral("Лист 'дерево' не доступен"));
    return false;
  }
  QStringList cycles;
  const bool ok = Commun::GuardVoid(QStringLiteral("UpdateTree"), [&] {
    ExcelOptimizeScope bulk(ApplicationOf(current));
    StatusPanelText(sbPanel, QStringLiteral("Поиск верхней спецификации"));
    QString ob, na, sh;
    platform::Array2D<xl::Value> vSpis;
    qint32 cFl = 0, cSh = 0, cOb = 0;
    TopSpecObozNaim(*spis, ob, na, book.name(), sh, vSpis, cFl, cSh, cOb);
    std::vector<TreeEntry> tree;
    // This entry is added even when no top was found, so the table and the range written below
    // have at least one row.
    tree.push_back({1, sh, ob, (ob + u' ' + SingleStringAndOneSpace(na)).trimmed()});  // "" with no top found
    StatusPanelText(sbPanel, QStringLiteral("Сбор данных..."));
    QStringList chain;
    if (cFl && cSh && cOb && !sh.isEmpty())
      ObNaToTree(book, sh, tree, 1, vSpis, cFl, cSh, cOb, chain, cycles);
    if (imgTreeYellow) imgTreeYellow();

    StatusPanelText(sbPanel, QStringLiteral("Обновление..."));
    // Set before the tree sheet is cleared and filled, and taken back only after the current sheet
    // has been activated again at the end.
    bDisableEvents = true;
    const xl::Worksheet t = *treeSheet;
    t.cells().clear();
    // One column beyond the deepest entry is needed for the link beside it: entries down to column
    // 4 need 5 columns.
    qint32 cols = 2;
    for (const TreeEntry& e : tree) cols = qMax(cols, e.col + 1);
    platform::Array2D<xl::Value> table(qsizetype(tree.size()), cols);
    for (qsizetype i = 0; i < qsizetype(tree.size()); ++i)
      table(i + 1, tree[size_t(i)].col) = tree[size_t(i)].text;
    t.rows().setRowHeight(20);
    // Entries that get no link below, such as a top without a sheet or a file name with a folder
    // part, show only the text written here.
    t.range(t.cells(1, 1), t.cells(qint32(tree.size()), cols)).setValuesLiteral(table);

    // The list row of a designation (else of its base), by the key rule of the list sheet.
    const auto listCell = [&](const QString& oboz) -> std::optional<xl::Range> {
      if (!cOb) return std::nullopt;
      QString sBase, sIsp, sCode;
      const QString base = BaseOboz(oboz, sBase, sIsp, sCode);
      // Unlike SheetNameFromSpis, this comparison ignores case and outer blanks and accepts rows
      // of any workbook.
      for (const QString& key : {oboz, base})
        for (qsizetype r = 2; r <= vSpis.rows(); ++r)
          if (QString::compare(TableCellText(vSpis, r, cOb).trimmed(), key.trimmed(), Qt::CaseInsensitive) ==
              0)
            return spis->cells(qint32(r), cOb);
      return std::nullopt;
    };
    QString bars;
    for (qsizetype i = 0; i < qsizetype(tree.size()); ++i) {
      const TreeEntry& e = tree[size_t(i)];
      const xl::Range cell = t.cells(qint32(i + 1), e.col);
      const std::optional<xl::Range> found = listCell(e.oboz);
      if (i > 0) {
        bars += u'|';
        StatusPanelText(sbPanel, QStringLiteral("Обновление... ") + bars);
      }
      if (IsBookFileName(e.sheet)) {
        if (IsBareBookFileName(e.sheet)) {
          HyperlinkAdd(cell, m_docFontName, OtherBookAddress(e.sheet), QStringLiteral("'список'!A1"), e.text);
          HyperlinkAdd(cell.offset(0, 1), m_docFontName, OtherBookAddress(e.sheet),
                       QStringLiteral("'список'!A1"), e.sheet);
        }
      } else {
        if (!e.sheet.isEmpty())
          HyperlinkAdd(cell, m_docFontName, QString(), u'\'' + e.sheet + QStringLiteral("'!A1"), e.text);
        if (found)
          HyperlinkAdd(cell.offset(0, 1), m_docFontName, QString(),
                       QStringLiteral("список!") + found->address(), QStringLiteral("список"));
      }
      // Comes after the links, so the list row's underline, colour and size are what the entry
      // finally shows.
      FormatCopy(found, cell);
    }
    // Fitting has to wait for the texts and the copied font sizes, on which widths and heights
    // depend.
    t.columns().autoFit();
    t.rows().autoFit();
    t.activate();
    const xl::Window win = t.view();
    win.setDisplayGridlines(false);
    // An earlier freeze is lifted before the split is set anew. One split row keeps the top
    // specification in view while the tree scrolls.
    win.setFreezePanes(false);
    win.setSplitColumn(0);
    win.setSplitRow(1);
    win.setFreezePanes(true);
    t.range(QStringLiteral("A1")).select();
  });
  current.activate();
  // A caller that passes the callback gets neither the closing text nor the pause.
  if (ok && !imgTreeYellow) {
    StatusPanelText(sbPanel, QStringLiteral("Дерево обновлено."));
    // The text stays a second in the window's panel before the previous text comes back.
    if (sbPanel) platform::system::pause(1000);
  }
  if (sbPanel) sbPanel->setText(kept);
  bDisableEvents = false;
  // Cycles do not count as failure: they are reported after a successful rebuild, and the result
  // stays true.
  if (ok && !cycles.isEmpty())
    Commun::ShowMessage(QStringLiteral("Спецификации входят сами в себя:") + QStringLiteral("\r\n") +
                        cycles.join(QStringLiteral("\r\n")));
  return ok;
}
