// Recognition of a worksheet's document kind and layout from its heading texts.

#include <QHash>

#include <algorithm>
#include <cmath>

#include "documents/Ostrim.h"
#include "documents/kinds/Signatures.h"
#include "frame/Messages.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"

using namespace Qt::StringLiterals;

namespace {

// A data-entry content row is 26 pt; a row within this much of it still counts as one.
constexpr double kContentRowTolerance = 0.6;

// The displayed texts of a worksheet's heading cells, each read once per recognition.
class HeadingTexts {
 public:
  explicit HeadingTexts(const xl::Worksheet& sheet) : m_sheet(sheet) {}
  const QString& at(const xl::CellPos& p) {
    const quint64 key = (quint64(quint32(p.row)) << 32) | quint32(p.col);
    auto it = m_texts.find(key);
    if (it == m_texts.end()) it = m_texts.insert(key, m_sheet.cells(p.row, p.col).text().value_or(QString()));
    return *it;
  }

 private:
  xl::Worksheet m_sheet;
  QHash<quint64, QString> m_texts;
};

bool Matches(const HeadingCellTest& test, HeadingTexts& texts) {
  for (const xl::CellPos& p : test.cells) {
    const QString shown = test.trimmed ? vb::Trim(texts.at(p)) : texts.at(p);
    for (const QString& t : test.texts)
      if (shown == t) return true;
  }
  return false;
}

bool Matches(const HeadingSignature& sig, HeadingTexts& texts) {
  for (const HeadingCellTest& test : sig.cells)
    if (!Matches(test, texts)) return false;
  return true;
}

// The rectangle a signature's cells span in their first row (the inventory-book heading A1:I1).
xl::RangeRect HeadingRect(const HeadingSignature& sig) {
  xl::RangeRect r{sig.cells.front().cells.front().row, sig.cells.front().cells.front().col,
                  sig.cells.front().cells.front().row, sig.cells.front().cells.front().col};
  for (const HeadingCellTest& t : sig.cells)
    for (const xl::CellPos& p : t.cells) {
      r.top = std::min(r.top, p.row);
      r.bottom = std::max(r.bottom, p.row);
      r.left = std::min(r.left, p.col);
      r.right = std::max(r.right, p.col);
    }
  return r;
}

}  // namespace

qint32 clsOstrim::StateOfDocument(std::optional<xl::Worksheet>& oWorksheet, qint32& nHeadRowsCount,
                                  qint32& cFr, qint32& cPr, qint32& nContentRows1,
                                  const std::optional<xl::Application>& goExcel,
                                  const std::optional<xl::Application>& goApp) {
  nHeadRowsCount = 1;
  qint32 result = DocumentState::READ_FAILED;
  try {
    if (!oWorksheet) oWorksheet = m_currentSheet;
    if (!oWorksheet) {
      const xl::Application* app = goExcel ? &*goExcel : (goApp ? &*goApp : nullptr);
      if (!app) return DocumentState::NONE;
      std::optional<xl::Worksheet> active = app->activeSheet();
      // No workbook open: nothing to recognise, and nothing failed.
      if (!active) return DocumentState::NONE;
      if (!active->isWorksheet())
        throw platform::Error(u"Активный лист \"%1\" не является рабочим листом"_s.arg(active->name()), 13);
      m_currentSheet = active;
      oWorksheet = active;
    }
    const xl::Worksheet sheet = *oWorksheet;
    if (!sheet.isWorksheet())
      throw platform::Error(u"Лист \"%1\" не является рабочим листом"_s.arg(sheet.name()), 13);
    const int usedRows = sheet.usedRange().rowsCount();

    HeadingTexts texts(sheet);
    const HeadingSignature* found = nullptr;
    for (const HeadingSignature& sig : HeadingSignatures())
      if (Matches(sig, texts)) {
        found = &sig;
        break;
      }
    if (!found) return result = DocumentState::NONE;

    result = found->code;
    if (found->bordersDecide) {
      const xl::RangeRect r = HeadingRect(*found);
      const auto style =
          sheet.range(sheet.cells(r.top, r.left), sheet.cells(r.bottom, r.right)).borders().lineStyle();
      result = style == xl::XlLineStyle::None ? DocumentState::INV_BOOK : DocumentState::INV_BOOK_LINED;
    }
    if (found->cFr > 0) cFr = found->cFr;
    if (found->cPr > 0) cPr = found->cPr;
    nHeadRowsCount = found->headRows;

    if (result == DocumentState::SPA_FORM) {
      nContentRows1 = 0;
      for (int r = 2; r <= usedRows; ++r) {
        if (std::abs(sheet.rows(r).rowHeight() - clsOstrim::kContentRowHeight) > kContentRowTolerance + 1e-9)
          break;
        ++nContentRows1;
      }
    }
    return result;
  } catch (const std::exception& e) {
    Commun::ShowMessage(u"StateOfDocument\r\n\r\n"_s + platform::describe(e));
  } catch (...) {
    Commun::ShowMessage(u"StateOfDocument\r\n\r\nНеизвестная ошибка"_s);
  }
  return result;
}

qint32 clsOstrim::StateOfDocument(const xl::Worksheet& oWorksheet) {
  std::optional<xl::Worksheet> ws = oWorksheet;
  qint32 headRows = 1, cFr = 0, cPr = 0, contentRows = 0;
  return StateOfDocument(ws, headRows, cFr, cPr, contentRows);
}

QString clsOstrim::FormedHeadingMoved(const xl::Worksheet& ws) {
  const xl::CellValues values = ws.usedRange().cellValues();
  if (std::none_of(values.entries().begin(), values.entries().end(), [](const xl::CellValues::Entry& e) {
        return e.value.isText() && (e.value.text() == u"Копировал"_s || e.value.text() == u"Copied"_s);
      }))
    return QString();
  // A formed heading whose captions left of some column stand where forming put them and whose
  // captions from there on stand `shift` columns further: that many columns inserted (deleted,
  // for a negative shift) there.
  HeadingTexts texts(ws);
  const auto at = [&](const HeadingCellTest& test, qint32 shift) {
    HeadingCellTest moved = test;
    for (xl::CellPos& p : moved.cells) p.col += shift;
    return moved.cells.front().col >= 1 && Matches(moved, texts);
  };
  for (const HeadingSignature& sig : HeadingSignatures()) {
    if (!DocumentState::IsFormed(sig.code)) continue;
    for (qint32 shift : {-1, 1, -2, 2, -3, 3})
      for (const HeadingCellTest& pivot : sig.cells) {
        const qint32 from = pivot.cells.front().col;
        const HeadingCellTest* moved = nullptr;
        bool fits = true;
        for (const HeadingCellTest& test : sig.cells) {
          const qint32 col = test.cells.front().col;
          fits = fits && at(test, col < from ? 0 : shift);
          if (col >= from && (!moved || col < moved->cells.front().col)) moved = &test;
        }
        if (!fits || !moved) continue;
        const xl::CellPos p = moved->cells.front();
        return u"заголовок «%1» стоит в ячейке %2, а не в %3, где его поставило формирование: в "
               u"сформированном листе вставлен или удалён столбец. Верните столбцы на место."_s.arg(
                   QString(moved->texts.front()).replace(u'\n', u' '),
                   xl::formatA1({p.row, p.col + shift, p.row, p.col + shift}, false, false),
                   xl::formatA1({p.row, p.col, p.row, p.col}, false, false));
      }
  }
  return QString();
}

qint32 clsOstrim::DocumIsForm(std::optional<xl::Worksheet>& oWorksheet, qint32& sod, bool& IsSPB, bool& bIsOD,
                              const std::optional<xl::Application>& oApp) {
  if (!oWorksheet) {
    if (!oApp) return -1;
    std::optional<xl::Worksheet> active = oApp->activeSheet();
    if (active && !active->isWorksheet())
      throw platform::Error(u"Активный лист \"%1\" не является рабочим листом"_s.arg(active->name()), 13);
    oWorksheet = active;
  }
  if (!oWorksheet) return -1;

  qint32 headRows = 1, cFr = 0, cPr = 0, contentRows = 0;
  const qint32 code = StateOfDocument(oWorksheet, headRows, cFr, cPr, contentRows);
  sod = code;
  bIsOD = code == DocumentState::OD_EDIT || code == DocumentState::OD_OFRM;
  IsSPB = code == DocumentState::SPB_EDIT || code == DocumentState::SPB_FORM;
  if (code == DocumentState::READ_FAILED) return kDocumIsFormFailed;
  if (DocumentState::IsFormed(code)) return 1;
  if (DocumentState::IsEdit(code)) return 0;
  return -1;
}
