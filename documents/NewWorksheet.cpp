// New document worksheets: the entry points of the kinds, the common road DocumentBlank, the
// base format of a new sheet, the heading-range format of the layout writers and the frozen
// heading rows.

#include "documents/LayoutWriters.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

// Every kind's entry point passes 10 executions, which only the group specification reads.
constexpr qint32 kDefaultVarCount = 10;

void ShowWholeSheet(const xl::Window& win) {
  win.setDisplayGridlines(true);
  win.setView(xl::XlWindowView::Normal);
  win.setDisplayZeros(false);
}

}  // namespace

bool clsOstrim::Blank_SPA(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::SPA_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_SPB(const xl::Worksheet& ws, const QString& font, bool italic, qint32 nVarCount) {
  return DocumentBlank(ws, DocumentState::SPB_EDIT, font, italic, nVarCount);
}
bool clsOstrim::Blank_PE(const xl::Worksheet& ws, bool bZona, const QString& font, bool italic) {
  return DocumentBlank(ws, bZona ? DocumentState::PE_EDIT_Z : DocumentState::PE_EDIT, font, italic,
                       kDefaultVarCount);
}
bool clsOstrim::Blank_TB(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::TB_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VSA_VED(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VSA_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VPA(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VPA_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VI(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VI_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_DP(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::DP_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_PT_EP_TP(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::PT_EP_TP_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VN(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VN_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VF(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VF_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VDZ(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VDZ_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VE(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VE_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_UD(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::UD_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_OD(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::OD_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VK(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VK_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VD_OP(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VD_OP_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_OP1(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::OP1_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_CHU(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::CHU_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_CHU1(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::CHU1_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_VM(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::VM_EDIT, font, italic, kDefaultVarCount);
}
bool clsOstrim::Blank_D27(const xl::Worksheet& ws, const QString& font, bool italic) {
  return DocumentBlank(ws, DocumentState::D27_EDIT, font, italic, kDefaultVarCount);
}

bool clsOstrim::MayClearContent(const xl::Worksheet& ws, qint32 nHeadRows) const {
  const xl::Range used = ws.usedRange();
  const int firstRow = std::max(nHeadRows + 1, used.row());
  const int lastRow = used.row() + used.rowsCount() - 1;
  if (firstRow > lastRow) return true;
  const xl::Range below =
      ws.range(ws.cells(firstRow, used.column()), ws.cells(lastRow, used.column() + used.columnsCount() - 1));
  bool hasContent = false;
  const xl::CellValues values = below.cellValues();
  for (const xl::CellValues::Entry& e : values.entries())
    hasContent = hasContent || !(e.value.isText() && e.value.text().isEmpty());
  if (!hasContent) return true;
  const QString question =
      u"На листе \"%1\" ниже шапки есть данные.\r\n"
      u"Очистить лист и начать на нём новый документ?"_s.arg(ws.name());
  return Commun::ShowMessage(question, platform::ui::kYesNo) == platform::ui::kAnswerYes;
}

bool clsOstrim::DocumentBlank(const xl::Worksheet& oWorksheet, qint32 nSod, const QString& sFontName,
                              bool bFontItalic, qint32 nVarCount) {
  m_currentSheet = oWorksheet;
  std::optional<xl::Worksheet> ws = oWorksheet;
  qint32 headRows = 1, cFr = 0, cPr = 0, contentRows = 0;
  const qint32 state = StateOfDocument(ws, headRows, cFr, cPr, contentRows);
  if (state == DocumentState::READ_FAILED) return false;
  // The sheet has that layout already and keeps its content; a specification of variant A is
  // laid out again.
  if (state == nSod && nSod != DocumentState::SPA_EDIT) return true;
  // Only a font name clears the sheet; rows below the heading go only with the user's word.
  if (!sFontName.isEmpty() && !MayClearContent(oWorksheet, headRows)) return false;

  // Bulk mode ends with the scope on every path, a failure of any step below included.
  ExcelOptimizeScope bulk(ApplicationOf(oWorksheet));
  oWorksheet.parent().activate();
  oWorksheet.activate();

  if (!sFontName.isEmpty()) oWorksheet.cells().font().setItalic(bFontItalic);
  const xl::Window win = oWorksheet.view();
  ShowWholeSheet(win);
  win.setFreezePanes(false);

  if (!sFontName.isEmpty()) Blank(sFontName, bFontItalic);

  const LayoutWriter* writer = LayoutWriterFor(nSod);
  if (writer && !writer->write(*this, sFontName, true, nVarCount)) return false;
  if (!SplitRowAndFreezPanes(oWorksheet, 100, writer ? writer->frozenRows : 0)) return false;

  ShowWholeSheet(win);
  oWorksheet.activate();
  bulk.end();
  return true;
}

void clsOstrim::Blank(const QString& sFontName, bool bFontItalic,
                      const std::optional<xl::Worksheet>& oWsheet) {
  m_docFontName = sFontName;
  m_docFontItalic = bFontItalic;
  if (oWsheet) m_currentSheet = oWsheet;
  if (!m_currentSheet) throw platform::Error(u"Нет текущего листа"_s, 91);
  const xl::Worksheet ws = *m_currentSheet;

  ws.hyperlinks().deleteAll();
  ws.cells().deleteCells();

  const float size = FontSizeByFontName(sFontName, 12, 14, 16, 14, 0);
  const xl::Range rows = ws.rows();
  // Over the whole sheet the inside lines are every edge of every cell, so clearing them is
  // "no borders" for all rows without touching the sheet's last row as an outer edge.
  rows.borders(xl::XlBordersIndex::InsideHorizontal).setLineStyle(xl::XlLineStyle::None);
  rows.borders(xl::XlBordersIndex::InsideVertical).setLineStyle(xl::XlLineStyle::None);
  rows.setNumberFormat(u"General"_s);
  rows.setRowHeight(26);
  rows.setHorizontalAlignment(xl::XlHAlign::Left);
  rows.setVerticalAlignment(VerticAlignByUser());
  rows.setOrientation(0);
  rows.setMergeCells(false);
  rows.setWrapText(false);
  const xl::Font font = rows.font();
  font.setSize(size);
  font.setName(sFontName);
  font.setItalic(bFontItalic);
  font.setBold(false);
  font.setColor(0);
  font.setUnderline(xl::XlUnderlineStyle::None);

  const xl::Range row1 = ws.rows(1);
  row1.setRowHeight(40);
  row1.font().setSize(size);
  ws.range(u"A1"_s).select();
}

void clsOstrim::HeadRangeFormat(const xl::Range& range, const QString& sFontName, bool bLeft) const {
  range.font().setItalic(m_docFontItalic);
  range.font().setSize(FontSizeByFontName(sFontName, 12, 14, 16, 14, 0));
  range.setVerticalAlignment(VerticAlignByUser());
  if (bLeft) range.setHorizontalAlignment(xl::XlHAlign::Left);
}

void clsOstrim::RowNumberColumnA3(const xl::Worksheet& ws, const QString& sFontName) const {
  const xl::Range colA = ws.columns(1);
  colA.clearContents();
  colA.setColumnWidth(3);
  colA.font().setSize(FontSizeByFontName(sFontName, 11, 12, 13, 14, 0));
  colA.setNumberFormat(u"General"_s);
  const xl::Range a12 = ws.range(u"A1:A2"_s);
  a12.font().setSize(FontSizeByFontName(sFontName, 11, 12, 10, 14, 0));
  a12.merge();
  a12.setOrientation(90);
  a12.setValueLiteral(u"№ строки"_s);
}

void clsOstrim::EndHeadingA3(const xl::Worksheet& ws, const xl::Range& link, const QString& sFontName) const {
  ws.rows(1).setRowHeight(24);
  ws.rows(2).setRowHeight(50);

  HyperlinkAdd(link, sFontName, QString(), u"'список'!A1"_s, u"список"_s);

  const xl::Range heading = ws.rows(u"1:2"_s);
  heading.setHorizontalAlignment(xl::XlHAlign::Center);
  heading.setVerticalAlignment(xl::XlVAlign::Center);
}

bool clsOstrim::SplitRowAndFreezPanes(const xl::Worksheet& oWorksheet, int nZoom, int nRows) {
  return Commun::GuardWith(
      [](const QString& description) { Commun::ShowMessage(u"SplitRowAndFreezPanes\r\n"_s + description); },
      false,
      [&] {
        // The scope restores bulk mode before the failure is reported.
        ExcelOptimizeScope bulk(ApplicationOf(oWorksheet));
        const bool visible = ApplicationOf(oWorksheet).visible();
        const xl::Window win = oWorksheet.view();
        win.setScrollRow(1);
        win.setScrollColumn(1);
        win.setZoom(nZoom);
        if (visible) {
          win.setFreezePanes(false);
          win.setSplitRow(nRows);
          win.setSplitColumn(0);
          // No heading rows: nothing to freeze (freezing without a split would freeze at the
          // active cell).
          if (nRows > 0) win.setFreezePanes(true);
        }
        oWorksheet.range(u"A1"_s).select();
        bulk.end();
        return true;
      });
}
