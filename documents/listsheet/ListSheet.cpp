// The list sheet "список" and the tree sheet "дерево" of a project workbook: making them, the
// column map of the list sheet, and the lookup (or insertion) of a document's row.

#include "documents/Ostrim.h"
#include "documents/listsheet/ListColumns.h"
#include "frame/AppInfo.h"
#include "frame/CatalogueServices.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeSearch.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

const QString kListSpis = u"список"_s;
const QString kListTree = u"дерево"_s;

// A list sheet made by the system gets the first 65 headings; the 66th comes with the first scan.
constexpr int kHeadingsAtCreation = 65;

bool SheetHoldsContent(const xl::Worksheet& ws) { return xl::holdsValue(ws.usedRange()); }

}  // namespace

QString clsOstrim::SpisRef(qint32 nRow, qint32 nCol) {
  return u"="_s + kListSpis + u"!R"_s + QString::number(nRow) + u"C"_s + QString::number(nCol);
}

QString clsOstrim::SpisFileName(const xl::Workbook& oWorkbook) {
  const QString name = oWorkbook.name();
  if (vb::Like(name, u"*.[xX][lL][sS][bBmMxX]"_s) || vb::Like(name, u"*.[xX][lL][sS]"_s)) return name;
  return name + u".xlsx"_s;
}

std::optional<xl::Worksheet> clsOstrim::WorksheetByName(const xl::Workbook& oWorkbook, const QString& sName) {
  try {
    const std::optional<xl::Worksheet> ws = oWorkbook.findSheet(sName);
    if (ws && ws->isWorksheet()) return ws;
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<xl::Worksheet> clsOstrim::SheetTreeGet(const xl::Workbook& oWorkbook) const {
  return WorksheetByName(oWorkbook, kListTree);
}

void clsOstrim::StatusPanelText(platform::ui::StatusPanel* sbPanel, const QString& sText) const {
  PanelText(sbPanel, sText);
}

std::optional<xl::Worksheet> clsOstrim::FindSPISOK(const xl::Workbook& oWorkbook, const QString& sFontName,
                                                   bool bFontItalic, bool& bDisableEvents) {
  std::optional<xl::Worksheet> spis;
  std::optional<xl::Worksheet> tree;
  const bool ok = Commun::GuardVoid(
      u"FindSPISOK"_s,
      [&] {
        // Both service sheets are found ignoring case, as the spreadsheet compares sheet names: a
        // list sheet renamed "Список" is still the list sheet, not a reason to add a second one.
        for (int i = 1; i <= oWorkbook.sheetsCount(); ++i) {
          const xl::Worksheet ws = oWorkbook.sheets(i);
          if (vb::TextEquals(ws.name(), kListSpis) && ws.isWorksheet()) spis = ws;
          if (vb::TextEquals(ws.name(), kListTree) && ws.isWorksheet()) tree = ws;
        }
        if (!spis) {
          std::optional<xl::Worksheet> made;
          // The only sheet of a workbook becomes the list sheet only while it is empty: a document
          // standing alone in its workbook keeps its content, and the list sheet is added.
          if (oWorkbook.sheetsCount() == 1 && oWorkbook.sheets(1).isWorksheet() &&
              !SheetHoldsContent(oWorkbook.sheets(1))) {
            made = oWorkbook.sheets(1);
          } else {
            // The sheet the user works on stays active: the list sheet is added in passing.
            const std::optional<xl::Worksheet> active = oWorkbook.activeSheet();
            bDisableEvents = true;
            try {
              made = oWorkbook.addWorksheet(oWorkbook.sheets(1));
              if (active) active->activate();
            } catch (...) {
              bDisableEvents = false;
              throw;
            }
            bDisableEvents = false;
          }
          made->setName(kListSpis);
          spis = made;
          const xl::Range all = made->cells();
          all.clear();
          all.setNumberFormat(u"@"_s);
          all.setHorizontalAlignment(xl::XlHAlign::Left);
          all.setVerticalAlignment(xl::XlVAlign::Center);

          platform::Array2D<xl::Value> heads(1, kHeadingsAtCreation);
          for (int c = 0; c < kHeadingsAtCreation; ++c) heads(1, c + 1) = SpisColumnNames()[c];
          const xl::Range headRange = made->range(made->cells(1, 1), made->cells(1, kHeadingsAtCreation));
          headRange.setValuesLiteral(heads);
          headRange.setHorizontalAlignment(xl::XlHAlign::Center);
          headRange.borders().setLineStyle(static_cast<xl::XlLineStyle>(LineStyleContinuous()));
          headRange.interior().setColorIndex(36);
          headRange.font().setBold(true);

          const QString font = sFontName.isEmpty() ? u"GOST type A"_s : sFontName;
          all.font().setName(font);
          all.font().setSize(FontSizeByFontName(font, 14, 12, 15, 14, 14));
          all.font().setItalic(bFontItalic);
          made->range(made->cells(1, 1), made->cells(1, kHeadingsAtCreation)).entireColumn().autoFit();
        }
        if (!tree) AddTree(oWorkbook, bDisableEvents);
      },
      Commun::ErrSep::BlankTwoCr);
  if (!ok) {
    // The failure is reported; nothing is saved here (a half-made list sheet must not reach the
    // file behind the user's back).
    bDisableEvents = false;
  }
  return spis;
}

std::optional<xl::Worksheet> clsOstrim::AddTree(const xl::Workbook& oWorkbook, bool& bDisableEvents) {
  std::optional<xl::Worksheet> tree;
  Commun::GuardWith(
      [&](const QString& description) {
        bDisableEvents = false;
        Commun::ShowMessage(u"AddTree:\r\r"_s + description);
      },
      false,
      [&] {
        const std::optional<xl::Worksheet> active = oWorkbook.activeSheet();
        if (active) {
          const std::shared_ptr<Commun::CatalogueServices> parser = Commun::catalogueServices();
          if (parser) {
            Commun::ObozParts parts;
            parser->ObozFromString(active->name(), parts, false);
            if (!parts.sCodeDoc.isEmpty()) return false;  // a list of elements: no tree sheet
          }
        }
        const std::optional<xl::Worksheet> spis = WorksheetByName(oWorkbook, kListSpis);
        bDisableEvents = true;
        tree = spis ? oWorkbook.addWorksheet(std::nullopt, spis) : oWorkbook.addWorksheet();
        tree->setName(kListTree);
        if (active) active->activate();
        bDisableEvents = false;
        return true;
      });
  return tree;
}

qint32 clsOstrim::ColumnsFromSPIS(const xl::Worksheet& oSpis) {
  m_spisColumns.fill(0);
  return Commun::Guard(
      u"ColumnsFromSPIS"_s, 0,
      [&]() -> qint32 {
        qint32 n = oSpis.usedRange().columnsCount();
        const xl::CellValues heads = oSpis.range(oSpis.cells(1, 1), oSpis.cells(1, n)).cellValues();
        for (qint32 i = 1; i <= n; ++i) {
          const int idx = SpisIndex(VarToText(heads(1, i), true));
          if (idx >= 0) m_spisColumns[idx] = i;
        }
        // The columns a scan appends when the sheet lacks them, in column order.
        for (const listsheet::ListColumn& column : listsheet::Columns()) {
          qint32& col = m_spisColumns[column.index];
          if (!column.facts.appendedByScan || col != 0) continue;
          ++n;
          oSpis.cells(1, n).setValueLiteral(column.heading);
          col = n;
        }
        return n;
      },
      Commun::ErrSep::TwoCr);
}

std::optional<xl::Range> clsOstrim::RowWithAttribs(std::optional<xl::Worksheet>& oWorksheet, bool bInsert,
                                                   bool& bExistOnly, qint32& nLastCol, bool& bDisableEvents) {
  if (!oWorksheet)
    oWorksheet = m_currentSheet;
  else
    m_currentSheet = oWorksheet;
  if (!oWorksheet) return std::nullopt;

  std::optional<xl::Worksheet> spis;
  try {
    const xl::Workbook book = oWorksheet->parent();
    spis = bExistOnly ? WorksheetByName(book, kListSpis) : FindSPISOK(book, QString(), false, bDisableEvents);
  } catch (...) {
    spis.reset();
  }
  bExistOnly = spis.has_value();
  if (!spis) return std::nullopt;

  std::optional<xl::Range> row;
  Commun::GuardWith(
      [](const QString& description) {
        Commun::ShowPlainMessage(u"RowWithAttribs: "_s + description, frame::appInfo().title);
      },
      false,
      [&] {
        nLastCol = ColumnsFromSPIS(*spis);
        const QString sheetName = oWorksheet->name();
        const QString fileName = SpisFileName(oWorksheet->parent());
        const xl::CellValues values = spis->usedRange().cellValues();
        const qint32 n = static_cast<qint32>(values.rows());
        const qint32 cList = SpisColumn(Attribute::Shee);
        const qint32 cFile = SpisColumn(Attribute::File);
        const auto cellText = [&](qint32 r, qint32 c) -> QString {
          if (c < 1) throw platform::Error(u"Нет столбца листа списка"_s, 1004);
          return c <= values.cols() ? VarToText(values(r, c), true) : QString();
        };
        for (qint32 r = 2; r <= n; ++r) {
          if (vb::TextEquals(cellText(r, cList), sheetName)) {
            row = spis->rows(r);
            return true;
          }
        }
        if (!bInsert) return true;

        // Rows of this file stay together, sorted by worksheet name, ahead of other files' rows.
        qint32 at = n + 1;
        for (qint32 r = 2; r <= n; ++r) {
          if (!vb::TextEquals(cellText(r, cFile), fileName) || cellText(r, cList).compare(sheetName) > 0) {
            at = r;
            break;
          }
        }
        const xl::Range fresh = spis->rows(at);
        fresh.insert();
        const xl::Range inserted = spis->rows(at);
        spis->rows(at + 1).copy();
        inserted.pasteSpecial(xl::XlPasteType::Formats);
        ApplicationOf(*spis).setCutCopyMode(xl::XlCutCopyMode::None);
        inserted.font().setBold(false);
        row = inserted;
        return true;
      });
  return row;
}
