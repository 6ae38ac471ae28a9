// The frame of a formed group specification, first of its steps: the data-entry columns spread
// over the grid A:AE (the kind's row names the inserted columns and the form's widths), two rows
// of side fields above the sheet (captions, then the attributes' values), and the lower heading
// rows of the data-entry layout moved below the first sheet's eight table rows.
//
// Afterwards the first sheet reads: rows 1-2 side fields, 3-4 the column captions and execution
// numbers, 5-12 the first eight table rows, 13-16 the moved heading rows (with only two moved,
// rows 13-14 are empty), and the rest of the table from row 17 on.

#include <cmath>

#include "attributes/clsAttDoc.h"
#include "documents/A4TurnedSize.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

// One side field: its caption cells in row 1, its value cells in row 2, the attribute it shows
// (none for the first use), the value's alignment (none: the row's centring) and whether the
// value is shrunk to fit.
struct SideField {
  const char16_t* caption;
  const char16_t* value;
  const char16_t* text;
  std::optional<Attribute> attribute;
  std::optional<xl::XlHAlign> align;
  bool shrink;
};
const SideField kSideFields[] = {
    {u"A1:F1", u"A2:F2", u"Инв. № подл.", Attribute::Inpo, xl::XlHAlign::Left, true},
    {u"G1", u"G2", u"Подп. и дата", Attribute::Inpd, xl::XlHAlign::Right, true},
    {u"H1", u"H2", u"Взам. инв. №", Attribute::Invz, std::nullopt, false},
    {u"I1:K1", u"I2:K2", u"Инв. № дубл.", Attribute::Indu, xl::XlHAlign::Left, true},
    {u"L1:N1", u"L2:N2", u"Подп. и дата", Attribute::Indd, xl::XlHAlign::Right, true},
    {u"P1:V1", u"P2:V2", u"Справ. №", Attribute::Spra, std::nullopt, true},
    {u"W1:AE1", u"W2:AE2", u"Перв. примен.", std::nullopt, std::nullopt, true},
};

// The data-entry heading in its full form: six rows whose lowest is 57 pt high, or whose three
// rows above it are each 14.9 pt (give or take 0.15). Counted after the two side-field rows.
bool FullHeading(const xl::Worksheet& ws) {
  if (std::abs(ws.rows(8).rowHeight() - 57) < 0.005) return true;
  for (int r = 5; r <= 7; ++r) {
    const double h = ws.rows(r).rowHeight();
    if (!(h > 14.75 && h < 15.05)) return false;
  }
  return true;
}

}  // namespace

void clsOstrim::PageSPBFrame(const clsAttDoc* oAD, const FormingOptions& options, const QString& prefix,
                             platform::ui::StatusPanel* sbPanel) {
  const xl::Worksheet ws = *m_currentSheet;
  const QString& sFontName = options.fontName;
  const kinds::GroupFrame& grid = kinds::KindOfEntry(DocumentState::SPB_EDIT)->groupFrame;

  // Column grid; "Поз." and the second execution keep the widths the user gave them.
  for (const char16_t* cols : grid.spread.inserts) ws.columns(QString::fromUtf16(cols)).insert();
  a4turned::SetGridWidths(ws, grid.widths);
  PanelText(sbPanel, prefix + u"Лист "_s + QString::number(1));

  // Side fields: captions in row 1, values in row 2; white unless the user shows them.
  ws.rows(u"1:2"_s).insert();
  const qint32 colour = options.accountFields ? 0 : 0xFFFFFF;
  const xl::Range captions = ws.rows(1);
  captions.setRowHeight(a4turned::kSideCaptionRow);
  captions.font().setSize(FontSizeByFontName(sFontName, 10, 10, 13, 12, 0));
  captions.font().setColor(colour);
  captions.setHorizontalAlignment(xl::XlHAlign::Center);
  captions.setVerticalAlignment(xl::XlVAlign::Center);
  const xl::Range values = ws.rows(2);
  values.setNumberFormat(u"General"_s);
  values.setRowHeight(a4turned::kSideValueRow);
  values.font().setSize(FontSizeByFontName(sFontName, 10, 11, 14, 12, 0));
  values.font().setColor(colour);
  values.setHorizontalAlignment(xl::XlHAlign::Center);
  values.setVerticalAlignment(xl::XlVAlign::Center);
  for (const SideField& f : kSideFields) {
    const xl::Range caption = ws.range(QString::fromUtf16(f.caption));
    caption.merge();
    caption.cells(1, 1).setValueLiteral(QString::fromUtf16(f.text));
    const xl::Range value = ws.range(QString::fromUtf16(f.value));
    value.merge();
    if (f.shrink) {
      value.setWrapText(false);
      value.setShrinkToFit(true);
    }
    if (f.align) value.setHorizontalAlignment(*f.align);
    if (!oAD) continue;
    if (f.attribute)
      PutRefOrText(value, RefOrText(oAD, *f.attribute));
    else
      PutFirstUse(oAD, value);
  }

  // The lower heading rows go below the first sheet's eight table rows: four rows of the full
  // heading to rows 13-16, else two to rows 15-16 after two empty rows.
  const bool full = FullHeading(ws);
  const QString moved = full ? u"5:8"_s : u"5:6"_s;
  ws.rows(full ? u"17:20"_s : u"15:18"_s).insert();
  ws.rows(moved).copy(ws.rows(full ? u"17:20"_s : u"17:18"_s));
  AlertsOff alerts(ApplicationOf(ws));
  ws.rows(moved).deleteCells();
}
