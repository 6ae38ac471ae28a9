#include "specification/SheetCells.h"

#include "frame/Messages.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "specification/Specification.h"

namespace spec_cells {

QString Text(const xl::Range& cell) { return cell.text().value_or(QString()); }

QString ValueText(const xl::Value& value) {
  if (value.isText()) return value.text();
  if (value.isNumber()) return QString::number(value.number(), 'g', 15);
  return QString();
}

QString TrimmedValueText(const xl::Value& value) {
  return vb::Trim(value.isNumber() ? vb::CStrDbl(value.number()) : ValueText(value));
}

QString CellText(const xl::Worksheet& ws, qint32 r, qint32 c) {
  if (c < 1 || r < 1) return QString();
  return Text(ws.cells(r, c));
}

bool Underlined(const xl::Worksheet& ws, qint32 r, qint32 c) {
  if (c < 1 || r < 1) return false;
  return ws.cells(r, c).font().underline() == xl::XlUnderlineStyle::Single;
}

bool RowEmpty(const xl::Worksheet& ws, qint32 r) {
  const std::optional<QString> t = ws.rows(r).text();
  return t.has_value() && t->isEmpty();
}

qint32 LastRow(const xl::Worksheet& ws) {
  const xl::Range used = ws.usedRange();
  return used.row() + used.rowsCount() - 1;
}

qint32 HeadColumn(const xl::Worksheet& ws, std::initializer_list<QString> captions) {
  const xl::Range head = ws.rows(QStringLiteral("1:4"));
  for (const QString& caption : captions) {
    // Whole cell, values, by rows, letter case kept: "Кол." is not found inside another caption.
    const xl::FindOptions what(caption, xl::XlFindLookIn::Values, xl::XlLookAt::Whole,
                               xl::XlSearchOrder::ByRows, true);
    if (const std::optional<xl::Range> found = head.find(what)) return found->column();
  }
  return 0;
}

QString NoBlanks(const QString& text) {
  QString s = text;
  s.remove(QLatin1Char(' '));
  return s;
}

bool IsNotesText(const QString& text) { return NoBlanks(text).startsWith(QStringLiteral("Примечани")); }

void WriteFormat(const xl::Worksheet& ws, qint32 r, qint32 cFr, qint32 cPr, const QString& sFrmt) {
  if (sFrmt.size() <= 2) {
    if (cFr > 0) ws.cells(r, cFr).setValueLiteral(sFrmt);
    if (cPr > 0) ws.cells(r, cPr).clearContents();
  } else {
    if (cFr > 0) ws.cells(r, cFr).setValueLiteral(QStringLiteral("*)"));
    if (cPr > 0) ws.cells(r, cPr).setValueLiteral(QStringLiteral("*) ") + sFrmt);
  }
}

KeptCells KeepEntryCells(const xl::Worksheet& ws, qint32 r, qint32 cKo, qint32 cPr, bool quantity) {
  KeptCells kept;
  const auto keep = [&](qint32 c) {
    if (c > 0) kept.cells.emplace_back(c, ws.cells(r, c).value());
  };
  keep(HeadColumn(ws, {QStringLiteral("Зона"), QStringLiteral("Zone")}));
  keep(HeadColumn(ws, {QStringLiteral("Поз."), QStringLiteral("Item")}));
  if (quantity) keep(cKo);
  for (qint32 c = cKo + 1; cKo > 0 && c < cPr; ++c) keep(c);
  return kept;
}

void RestoreEntryCells(const xl::Worksheet& ws, qint32 r, const KeptCells& kept) {
  for (const auto& [c, value] : kept.cells) {
    const xl::Range cell = ws.cells(r, c);
    const QString format = cell.numberFormat();
    // A text goes back as the text it was, never read as a formula or a number.
    if (value.isText()) {
      cell.setNumberFormat(QStringLiteral("@"));
      cell.setValueLiteral(value.text());
      cell.setNumberFormat(format);
    } else {
      cell.setValue(value);
    }
  }
}

void WriteName(const xl::Range& cell, const QString& text) {
  cell.setNumberFormat(QStringLiteral("@"));
  cell.setValueLiteral(text);
}

void RequireNameColumn(qint32 cNa) {
  if (cNa == 0) throw platform::Error(QStringLiteral("Не найден столбец \"Наименование\""), 91);
}

void ReportFailure(const QString& procedure, const QString& description) {
  Commun::ShowMessage(procedure + clsSpecification::StringRepeat(2, vb::kCrLf) + description);
}

}  // namespace spec_cells
