// How clsSpecification sees a document worksheet: its columns, its section headings and their
// order, a missing heading inserted in its place, content rows inserted with their formats, the
// rows of a multi-line name, and the document's designation from the list sheet (a new document's
// before its first input: the one typed for it in the title-block window).

#include <array>

#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ErrorHandler.h"
#include "frame/RunAssembly.h"
#include "frame/WindowServices.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "specification/SheetCells.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;
using namespace spec_cells;

namespace {

const std::array<QString, 8> kSections = {
    u"Документация"_s,        u"Комплексы"_s,      u"Сборочные единицы"_s, u"Детали"_s,
    u"Стандартные изделия"_s, u"Прочие изделия"_s, u"Материалы"_s,         u"Комплекты"_s,
};
const QString kInstall = u"Устанавливают"_s;
const QString kVariable = u"Переменные данные для исполнений"_s;
constexpr int kInstallIndex = 8;
constexpr int kVariableIndex = 9;
constexpr int kNotesIndex = 10;

// The place of a text in the order of the heading search; -1 for a text outside it.
int OrderOfSection(const QString& sSect) {
  for (int i = 0; i < int(kSections.size()); ++i)
    if (sSect == kSections[i]) return i;
  if (sSect == kInstall) return kInstallIndex;
  if (sSect == kVariable) return kVariableIndex;
  if (IsNotesText(sSect)) return kNotesIndex;
  return -1;
}

}  // namespace

QString SpecSectionText(SpecSection section) { return kSections.at(static_cast<size_t>(section)); }

bool Commun::IsSectionHeading(const QString& text) {
  const QString t = vb::Trim(text);
  if (t.isEmpty()) return false;
  for (const QString& s : kSections)
    if (t == s) return true;
  if (t == u"Программные изделия и базы данных"_s || t == u"Программные изделия\nи базы данных"_s)
    return true;
  return t.startsWith(u"Электромонтаж"_s) || t.startsWith(u"Переменные данные"_s) ||
         NoBlanks(t).startsWith(u"Примечание"_s) || t.startsWith(u"Устанавливают "_s);
}

QString clsSpecification::StringRepeat(qint32 count, const QString& text) {
  if (text.isEmpty() || count <= 0) return QString();
  return QString(count, text.at(0));
}

void clsSpecification::DocumColumns(const xl::Worksheet& oWorksheet, qint32& cFr, qint32& cOb, qint32& cNa,
                                    qint32& cKo, qint32& cPr) const {
  // Specifications of variant A may carry English captions (the caption-language setting).
  if (cFr != -1) cFr = 1;
  if (cOb != -1) cOb = HeadColumn(oWorksheet, {u"Обозначение"_s, u"Designation"_s});
  if (cNa != -1) cNa = HeadColumn(oWorksheet, {u"Наименование"_s, u"Name"_s});
  if (cKo != -1) cKo = HeadColumn(oWorksheet, {u"Кол."_s, u"Quant"_s});
  if (cPr != -1) cPr = HeadColumn(oWorksheet, {u"Приме-\nчание"_s, u"Примечание"_s, u"Remark"_s});
  if (cKo == 0) cKo = cNa + 1;
}

QString clsSpecification::ObozBySheetName(const std::optional<xl::Worksheet>& oWorksheet) const {
  if (!oWorksheet) return QString();
  try {
    const std::optional<xl::Worksheet> spis = oWorksheet->parent().findSheet(u"список"_s);
    qint32 row = 0, cOb = 0;
    xl::CellValues v;
    if (spis && spis->isWorksheet()) {
      const xl::Range used = spis->usedRange();
      v = spis->range(spis->cells(1, 1),
                      spis->cells(used.row() + used.rowsCount() - 1, used.column() + used.columnsCount() - 1))
              .cellValues();
      qint32 cSh = 0;
      for (qsizetype c = 1; c <= v.cols(); ++c) {
        const QString h = ValueText(v(1, c));
        if (h == u"Лист"_s && !cSh) cSh = qint32(c);
        if (h == u"Обозначение"_s && !cOb) cOb = qint32(c);
      }
      if (cSh && cOb) row = clsOstrim::SpisRowOfSheet(v, cSh, oWorksheet->name());
    }
    if (row) return ValueText(v(row, cOb));
    // A new document before its first input has no list row yet: the designation typed for it in
    // the title-block window stands for the row's.
    return frame::Title().NewDocumentDesignation(*oWorksheet);
  } catch (...) {
    return QString();
  }
}

void clsSpecification::RowHeaderView(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim,
                                     const QString& sSect) const {
  Q_UNUSED(oOstrim);
  Q_UNUSED(sSect);
  qint32 cFr = -1, cOb = 0, cNa = 0, cKo = -1, cPr = -1;
  DocumColumns(oWorksheet, cFr, cOb, cNa, cKo, cPr);
}

qint32 clsSpecification::RowHeader(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim, const QString& sSect,
                                   qint32 cNa, qint32 cOb, bool bInsert, bool& bInserted) const {
  bInserted = false;
  if (cNa == 0) return 0;
  return Commun::GuardWith([](const QString& d) { ReportFailure(u"RowHeader"_s, d); }, 0,
                           [&]() -> qint32 {
                             const qint32 last = LastRow(oWorksheet);
                             const int sought = OrderOfSection(sSect);
                             const bool soughtNotes = IsNotesText(sSect);
                             qint32 stop = 0;
                             bool metHeading = false;
                             for (qint32 r = 2; r <= last; ++r) {
                               const QString naim = vb::Trim(CellText(oWorksheet, r, cNa));
                               const bool underlined = Underlined(oWorksheet, r, cNa);
                               const QString oboz = vb::Trim(CellText(oWorksheet, r, cOb));
                               const bool notes = IsNotesText(oboz);
                               if (!(underlined && (!naim.isEmpty() || !oboz.isEmpty())) && !notes) continue;
                               if (naim == sSect) return r;
                               // The designation text is the pattern here: the variable-data block is found
                               // by it.
                               if (notes ? soughtNotes : vb::Like(sSect, oboz)) return r;
                               metHeading = true;
                               int place = -1;
                               for (int i = 0; i < int(kSections.size()); ++i)
                                 if (naim == kSections[i]) place = i;
                               if (place < 0 && naim == kInstall) place = kInstallIndex;
                               if (place < 0 && oboz == kVariable) place = kVariableIndex;
                               if (place < 0 && notes) place = kNotesIndex;
                               if (sought >= 0 && place > sought) {
                                 stop = r;
                                 break;
                               }
                             }
                             if (!bInsert) return 0;
                             qint32 at = stop;
                             if (at == 0) {
                               at = last + 1;
                               if (!metHeading) {
                                 // A specification's first section opens its first data row.
                                 const kinds::DocumentKind* kind =
                                     kinds::KindOfEntry(oOstrim.StateOfDocument(oWorksheet));
                                 if (kind && kind->specification) at = kind->geometry.firstRow;
                               }
                             }
                             InsertRzdel(oWorksheet, oOstrim, at, cNa, sSect);
                             bInserted = true;
                             return at;
                           });
}

void clsSpecification::InsertRzdel(const xl::Worksheet& oWorksheet, const clsOstrim& oOstrim, qint32& r,
                                   qint32 cNa, const QString& sSect) const {
  RowInsert(oWorksheet, oOstrim, r);
  ++r;
  RowInsert(oWorksheet, oOstrim, r);
  RowInsert(oWorksheet, oOstrim, r);
  const xl::Range heading = oWorksheet.cells(r, cNa);
  heading.font().setUnderline(xl::XlUnderlineStyle::Single);
  heading.setHorizontalAlignment(xl::XlHAlign::Center);
  QString firstPart;
  if (vb::Like(sSect, u"*для исполнений*"_s))
    firstPart = u"Переменные данные"_s;
  else if (vb::Like(sSect, u"при электромонтаже"_s) || vb::Like(sSect, u"по ?*"_s))
    firstPart = kInstall;
  if (!firstPart.isEmpty()) {
    const xl::Range above = oWorksheet.cells(r - 1, cNa);
    above.setHorizontalAlignment(xl::XlHAlign::Right);
    above.font().setUnderline(xl::XlUnderlineStyle::Single);
    above.setValueLiteral(firstPart);
    heading.setHorizontalAlignment(xl::XlHAlign::Left);
  }
  heading.setValueLiteral(sSect);
}

void clsSpecification::RowInsert(const xl::Worksheet& oWorksheet, const clsOstrim& oOstrim, qint32 r) const {
  oWorksheet.rows(r).insert();
  const xl::Range row = oWorksheet.rows(r);
  const QString fontName = row.font().name();
  oWorksheet.rows(r + 1).autoFill(oWorksheet.rows(QString::number(r) + u':' + QString::number(r + 1)),
                                  xl::XlAutoFillType::FillFormats);
  // Only the new row is left-aligned: the row pushed down keeps its alignment, so a section
  // heading that moves down stays centred.
  row.setHorizontalAlignment(xl::XlHAlign::Left);
  row.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
  row.setOrientation(0);
  row.setRowHeight(clsOstrim::kContentRowHeight);
  row.setVerticalAlignment(oOstrim.VerticAlignByUser());
  row.setWrapText(false);
  const xl::Font font = row.font();
  font.setBold(false);
  font.setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
  if (!fontName.isEmpty()) font.setName(fontName);
  font.setUnderline(xl::XlUnderlineStyle::None);
}

std::optional<xl::Range> clsSpecification::NaimRowFind(const xl::Worksheet& oWorksheet, const QString& sNaim,
                                                       qint32 nStartRow) const {
  if (sNaim.isEmpty()) return std::nullopt;
  const QStringList lines = sNaim.split(vb::kCrLf);
  if (lines.first().isEmpty()) return std::nullopt;
  const qint32 cNa = HeadColumn(oWorksheet, {u"Наименование"_s, u"Name"_s});
  if (cNa == 0) return std::nullopt;
  const qint32 last = LastRow(oWorksheet);
  const qint32 n = qint32(lines.size());
  for (qint32 r = std::max(nStartRow, 1); r <= last; ++r) {
    if (CellText(oWorksheet, r, cNa) != lines.first()) continue;
    qint32 k = 1;
    while (k < n && CellText(oWorksheet, r + k, cNa) == lines.at(k)) ++k;
    if (k == n) return oWorksheet.range(oWorksheet.cells(r, cNa), oWorksheet.cells(r + n - 1, cNa));
  }
  return std::nullopt;
}
