// The two passes over the data-entry register of purchased items that forming runs before it
// lays the A3 sheets: the quantity totals of repeated items (VP_Summing) and the sheet numbers
// of the sections in the contents list at the top (VP_SectPageNumbers). Both change only cells
// of the data-entry layout; their results stay after forming and disbanding and are written anew
// by the next forming.
//
// Columns of the data-entry layout: B name (a section heading has a blank before and after its
// name), D the supply document (a contents row's "Лист..." mark), F where used, G to J the
// quantities per product, in kits, for adjustment and in all.
//
// A quantity row has J and one of G, H, I; a total row has J alone, under a quantity row. The
// quantities of the run above a total row become numbers with a format that keeps their decimals
// ("2,5" and "2.5" alike: 2.5 shown as "0.0"; the text "2,50": "0.00"); one that is no number
// stays text, marked yellow, out of the total. The run is sorted by F (columns F:J only), and the
// total row shows an underline over the sum of the run's J, by relative references, so that the
// sum stays right after the sort.

#include <vector>

#include "documents/Ostrim.h"
#include "documents/SheetGeometry.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Number.h"
#include "platform/spreadsheet/RangeFormat.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kName = 2, kSupply = 4, kWhereUsed = 6, kTotalsFirstQuantity = 7, kTotal = 10;
constexpr long kYellow = 65535;

// A cell's value as text, a number with the locale's decimal comma.
QString TotalsCellText(const xl::Value& v) {
  switch (v.type()) {
    case xl::Value::Type::Empty:
      return QString();
    case xl::Value::Type::Text:
      return v.text();
    case xl::Value::Type::Number:
      return vb::CStrDbl(v.number());
    case xl::Value::Type::Boolean:
      return v.boolean() ? u"True"_s : u"False"_s;
    case xl::Value::Type::Error:
      return xl::errorText(v.error());
  }
  return QString();
}

bool Filled(const xl::Worksheet& ws, int row, int column) {
  return !TotalsCellText(ws.cells(row, column).value()).isEmpty();
}

bool QuantityRow(const xl::Worksheet& ws, int row) {
  return Filled(ws, row, kTotal) &&
         (Filled(ws, row, kTotalsFirstQuantity) || Filled(ws, row, kTotalsFirstQuantity + 1) ||
          Filled(ws, row, kTotalsFirstQuantity + 2));
}

bool TotalRow(const xl::Worksheet& ws, int row) {
  return Filled(ws, row, kTotal) && !Filled(ws, row, kTotalsFirstQuantity) &&
         !Filled(ws, row, kTotalsFirstQuantity + 1) && !Filled(ws, row, kTotalsFirstQuantity + 2) &&
         QuantityRow(ws, row - 1);
}

// A quantity as a number: a decimal comma or point, by the locale's rules otherwise.
std::optional<double> Quantity(const QString& text) {
  try {
    return vb::CDbl(QString(text).replace(u'.', u','));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The number format that keeps the decimals of the typed quantity: "0", "0.0", "0.00", ...
QString FormatKeeping(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'.')) return u"0"_s;
  const QStringList pieces = text.split(text.contains(u'.') ? u'.' : u',');
  return u"0."_s + QString(pieces.value(1).size(), u'0');
}

// A section heading: a name between a blank before and a blank after.
bool IsSectionHeading(const QString& b) { return b.size() >= 3 && b.startsWith(u' ') && b.endsWith(u' '); }

bool IsContentsMark(const QString& d) { return d.startsWith(u"Лист"_s); }

}  // namespace

void clsOstrim::VP_Summing(const std::optional<xl::Worksheet>& oWorksheet) {
  Commun::GuardVoid(
      u"VP_Summing"_s,
      [&] {
        if (oWorksheet) m_currentSheet = oWorksheet;
        if (!m_currentSheet) throw platform::Error(u"Нет листа документа"_s, 91);
        const xl::Worksheet ws = *m_currentSheet;
        const xl::Range used = ws.usedRange();
        const int n = used.row() + used.rowsCount() - 1;
        for (int i = 4; i <= n; ++i) {
          if (!TotalRow(ws, i)) continue;
          int first = i - 1;
          while (first - 1 >= 3 && QuantityRow(ws, first - 1)) --first;

          double total = 0;
          QStringList references;
          for (int k = i - 1; k >= first; --k) {
            const xl::Range j = ws.cells(k, kTotal);
            const QString s = TotalsCellText(j.value());
            j.setNumberFormat(FormatKeeping(s));
            // Read with a point whatever the locale, so a decimal entry becomes a number. An entry
            // the spreadsheet refuses as a formula is the user's to mend: it is said and ends the
            // pass, the entries before it stay changed, and forming goes on as a success.
            try {
              j.setFormulaR1C1(QString(s).replace(u',', u'.'));
            } catch (const std::exception& e) {
              Commun::ShowMessage(
                  Commun::ErrorText(u"VP_Summing"_s, platform::describe(e), Commun::ErrSep::Blank),
                  platform::ui::kOK);
              return;
            }
            const std::optional<double> quantity = Quantity(s);
            try {
              if (quantity) {
                j.interior().setPattern(xl::XlPattern::None);
              } else {
                j.interior().setPattern(xl::XlPattern::Solid);
                j.interior().setPatternColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
                j.interior().setColor(kYellow);
              }
            } catch (...) {
              // The mark is only a hint.
            }
            if (quantity) total += *quantity;
            references << u"R[%1]C"_s.arg(k - i);
          }

          ws.range(ws.cells(first, kWhereUsed), ws.cells(i - 1, kTotal))
              .sort(ws.cells(first, kWhereUsed), xl::XlSortOrder::Ascending, xl::XlYesNoGuess::No, false,
                    xl::XlSortOrientation::TopToBottom);

          // Nothing to add up: the total row keeps its entry.
          if (total <= 0) continue;
          const QString t = vb::CStrDbl(total);
          const bool decimals = t.contains(u',') || t.contains(u'.');
          const QString underline(t.size() + (decimals ? 0 : 1), u'_');
          try {
            const xl::Range j = ws.cells(i, kTotal);
            j.setNumberFormat(u"General"_s);
            j.setFormulaR1C1(u"=CONCATENATE(\""_s + underline + u"\n\",SUM("_s + references.join(u',') +
                             u"))"_s);
            j.setVerticalAlignment(xl::XlVAlign::Bottom);
            j.setWrapText(true);
          } catch (...) {
            // The total is shown where it can be; the quantities are normalised already.
          }
        }
      },
      Commun::ErrSep::Blank);
}

void clsOstrim::VP_SectPageNumbers(const SheetGeometry& sheets) {
  Commun::GuardVoid(
      u"VP_SectPageNumbers"_s,
      [&] {
        if (!m_currentSheet) throw platform::Error(u"Нет листа документа"_s, 91);
        const xl::Worksheet ws = *m_currentSheet;
        const xl::Range used = ws.usedRange();
        // Counted from A1, so that v(r, c) is the cell in row r, column c.
        const xl::CellValues v =
            ws.range(ws.cells(1, 1), ws.cells(used.row() + used.rowsCount() - 1,
                                              std::max(kTotal, used.column() + used.columnsCount() - 1)))
                .cellValues();
        const int up = static_cast<int>(v.rows());
        const auto text = [&](int r, int c) { return TotalsCellText(v(r, c)); };
        const auto sheetOf = [&](int r) {
          return PagesCountByRows(r - sheets.firstRow + 1, sheets.lastRow1 - sheets.firstRow + 1,
                                  sheets.rowsNext);
        };
        const auto heading = [&](int r) { return IsSectionHeading(text(r, kName)); };

        int r = sheets.firstRow;
        while (r <= up && text(r, kSupply).isEmpty()) ++r;
        if (r > up || !IsContentsMark(text(r, kSupply))) return;

        // The rows of the contents list, found once in the values read above (the sheet numbers
        // written below go to the sheet, not to them).
        std::vector<int> contents;
        for (int j = sheets.firstRow; j <= up; ++j)
          if (IsContentsMark(text(j, kSupply))) contents.push_back(j);

        for (int i = r; i <= up; ++i) {
          if (!heading(i)) continue;
          const QString name = text(i, kName).trimmed();
          const qint32 p1 = sheetOf(i);
          qint32 p2 = 0;
          for (int j = i + 1; j <= up; ++j) {
            if (ArrRowIsEmpty(v, j)) {
              if (p2 == 0) p2 = sheetOf(j);
            } else if (heading(j)) {
              if (p2 == 0) p2 = sheetOf(j);
              break;
            } else {
              p2 = 0;
            }
          }
          for (int j : contents) {
            if (text(j, kName) != name) continue;
            if (p2 == 0) p2 = sheetOf(up);
            const QString sheetsText =
                p1 == p2 ? u"Лист "_s + QString::number(p1) : u"Листы %1—%2"_s.arg(p1).arg(p2);
            ws.cells(j, kSupply).setValueLiteral(sheetsText);
          }
        }
      },
      Commun::ErrSep::Blank);
}

qint32 clsOstrim::PagesCountByRows(qint32 n, qint32 a, qint32 b) {
  if (n <= a) return 1;
  return 1 + (n - a + b - 1) / b;
}

bool clsOstrim::ArrRowIsEmpty(const xl::CellValues& v, qint32 r) {
  for (qsizetype c = 1; c <= v.cols(); ++c)
    if (!TotalsCellText(v(r, c)).isEmpty()) return false;
  return true;
}
