#pragma once
// clsOstrim, the document class: everything the program does to a document worksheet goes
// through its one shared instance (gOstrim), created at start-up after the shared objects.
//
// Takes: the shared helper object (Func), three user settings (VerticAlign, IcusAlignIndex,
// IcusFontSize), and worksheets of the running spreadsheet application.
// Gives: the document state codes, recognition of a worksheet's kind and layout, new document
// worksheets with the data-entry heading of each kind, heading links, the bulk-mode bracket,
// and small caption, font, letter, designation, project and file-name helpers.
// Owns: the 66 column names and column numbers of the list sheet, the document font of the
// last new worksheet, the current worksheet (the one an operation works on when it gets none)
// and its own CRC object.
//
// The members are implemented by role:
//   Ostrim.cpp            construction, settings, the running application, state constants
//   ExcelOptimize.cpp     the bulk-mode bracket (and its scope)
//   Recognition.cpp       StateOfDocument, DocumIsForm, the inventory-book test
//   NewWorksheet.cpp      DocumentBlank, Blank, HeadRangeFormat, panes
//   kinds/                the table of the document kinds (kinds/DocumentKind.h): one row per
//                         data-entry layout, the one heading writer (HeadingLayout.cpp) and the
//                         ordered table of heading signatures (Signatures.cpp)
//   HeadingLinks.cpp      link cells and designation hyperlinks
//   CaptionHelpers.cpp    caption language, font sizes, alignment, cell and text helpers
//   Letters.cpp           the three letter cells of a title block
//   Designation.cpp       designations, document types, file names
//   Project.cpp           the project of the active workbook, new workbooks, sheet counts
//
// Failures: platform calls throw platform::Error. Members with a handler of their own say so;
// the others let a failure go to the caller. Operations that lay out a worksheet return false
// after a failure they reported, and their callers stop there.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "documents/DocumentState.h"
#include "documents/ExcelOptimize.h"
#include "documents/FormingOptions.h"
#include "documents/RunningExcel.h"
#include "frame/Crc.h"
#include "frame/attribs/Attribute.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/StatusPanel.h"

class clsAttDoc;
class clsFunc;
struct SheetGeometry;

class clsOstrim {
 public:
  // The columns of the list sheet (documents/listsheet/ListColumns.h).
  static constexpr int kSpisColumnsCount = 66;

  clsOstrim();  // Class_Initialize; touches neither the spreadsheet nor any file

  // ---- frame (Ostrim.cpp) ----
  // The running application that is visible: invisible ones offered first are told to quit, one
  // after another, until a visible one comes or none is left (bounded; empty then).
  std::optional<xl::Application> GetVisibleObjectExcel();
  void Func(std::shared_ptr<clsFunc> newFunc);
  std::shared_ptr<clsFunc> Func() const { return m_func; }

  // State codes exposed as properties.
  qint32 SPA_EDIT() const { return DocumentState::SPA_EDIT; }
  qint32 SPA_FORM() const { return DocumentState::SPA_FORM; }
  qint32 SPB_EDIT() const { return DocumentState::SPB_EDIT; }
  qint32 SPB_FORM() const { return DocumentState::SPB_FORM; }
  qint32 PE_EDIT_Z() const { return DocumentState::PE_EDIT_Z; }
  qint32 PE_EDIT() const { return DocumentState::PE_EDIT; }
  qint32 PE_FORM() const { return DocumentState::PE_FORM; }
  qint32 VSA_EDIT() const { return DocumentState::VSA_EDIT; }
  qint32 VSA_FORM() const { return DocumentState::VSA_FORM; }
  qint32 VPA_EDIT() const { return DocumentState::VPA_EDIT; }
  qint32 VPA_FORM() const { return DocumentState::VPA_FORM; }
  qint32 VE_EDIT() const { return DocumentState::VE_EDIT; }
  qint32 VE_FORM() const { return DocumentState::VE_FORM; }
  qint32 OD_EDIT() const { return DocumentState::OD_EDIT; }
  qint32 OD_OFRM() const { return DocumentState::OD_OFRM; }
  // Content rows of the first and of each further sheet of a formed A3 register.
  qint32 CONTENTROWS_TITA3() const { return 22; }
  qint32 CONTENTROWS_NEXTA3() const { return 28; }
  // The first three heading texts of the data-entry register of operational documents.
  QString OB_DOC() const;
  QString NA_DOC() const;
  QString KO_DOC() const;

  // Settings. The setters convert the text; a text that is no number throws platform::Error
  // (13) and keeps the earlier value.
  void VerticAlign(const QString& newVerticAlign);  // 0 bottom, 1 centre, 2 top
  qint32 VerticAlign() const { return m_verticAlign; }
  // 0 left (the default), 1 right, 2 centre; any other number is 2, as start-up reads a stored
  // one. A text that is no number fails with the conversion error, keeping the earlier value.
  void IcusAlignIndex(const QString& newIcusAlignIndex);
  float IcusAlignIndex() const { return m_icusAlignIndex; }
  void IcusFontSize(const QString& newIcusFontSize);  // empty: the size chosen by the font
  QString IcusFontSize() const { return m_icusFontSize; }

  // The 66 column names of the list sheet "список" in the column order of a new list sheet, and
  // the column of each on the list sheet scanned last (located by the project-workbook operations).
  static const std::array<QString, kSpisColumnsCount>& SpisColumnNames();
  std::array<qint32, kSpisColumnsCount>& SpisColumns() { return m_spisColumns; }

  // The worksheet the class works on when an operation gets none; empty after construction.
  const std::optional<xl::Worksheet>& CurrentSheet() const { return m_currentSheet; }
  void CurrentSheet(const std::optional<xl::Worksheet>& sheet) { m_currentSheet = sheet; }
  // The document font of the last new worksheet, and whether it is italic.
  QString DocFontName() const { return m_docFontName; }
  bool DocFontItalic() const { return m_docFontItalic; }
  void DocFontItalic(bool italic) { m_docFontItalic = italic; }
  clsCRC& Crc() { return m_crc; }

  // ---- new document worksheets (NewWorksheet.cpp) ----
  // Lays out the data-entry heading of code nSod on the worksheet, in bulk mode: a worksheet that
  // already has that layout (other than a specification of variant A) keeps its content; with a
  // font name the sheet is cleared first (after the user agreed, when rows below the heading
  // hold content); the kind's heading is written (ColWidthAndHead) and its rows are frozen.
  // False when a step failed (reported by that step); a failure of the spreadsheet outside the
  // steps goes to the caller. Bulk mode ends on every path. nVarCount is the group
  // specification's number of executions; no other kind reads it. Rows below the heading are
  // deleted only when the user says so (Нет, the default, lays the heading over the old one and
  // keeps them); a caller that lays out the same sheet again and again passes clearRows, which
  // keeps the answer: "Нет" is given without asking from then on, while rows typed after a "Да"
  // are asked about again.
  bool DocumentBlank(const xl::Worksheet& oWorksheet, qint32 nSod, const QString& sFontName, bool bFontItalic,
                     qint32 nVarCount = 10, std::optional<bool>* clearRows = nullptr);
  // Clears the worksheet (the current one when none is given) and gives all its rows the base
  // format of a new document; keeps the font as the document font.
  void Blank(const QString& sFontName, bool bFontItalic, const std::optional<xl::Worksheet>& oWsheet = {});
  // Shows the worksheet (which callers activate first) from A1 at nZoom and, while the
  // application is visible, freezes nRows heading rows. Reports its own failure; false then.
  bool SplitRowAndFreezPanes(const xl::Worksheet& oWorksheet, int nZoom, int nRows);

  // ---- the data-entry heading (kinds/HeadingLayout.cpp) ----
  // Writes the data-entry heading of code nSod (its row of the table of kinds) on the current
  // worksheet: widths, captions, formats and the link cells; bBlank true for a new worksheet,
  // false when disbanding rebuilds the heading (no pre-filled cells, the specifications' tree
  // link). nVarCount is the number of executions of a group specification: ten between name and
  // remark, the others after the remark; with ten or fewer the link cells. bRowsKept: the heading
  // is laid over rows of another layout the user kept below it (bBlank false), so no column of
  // them is emptied, not even the row-number columns disbanding empties. Reports its own
  // failure under the kind's label and returns false then; false also for a code without a
  // data-entry layout.
  bool ColWidthAndHead(qint32 nSod, const QString& sFontName, bool bBlank, qint32 nVarCount = 0,
                       bool bRowsKept = false);

  // ---- recognition (Recognition.cpp) ----
  // The state code of the worksheet, from its heading texts (the ordered signature table, then
  // the inventory-book heading). oWorksheet empty: the current worksheet, else the active sheet
  // of goExcel or goApp (which then becomes the current worksheet and is given back).
  // nHeadRowsCount is always written; cFr and cPr only for specifications (codes 1 to 4);
  // nContentRows1 only for a formed specification of variant A (code 2).
  // A failure while reading is reported ("StateOfDocument") and gives READ_FAILED (-1), never 0,
  // unless a signature had matched already.
  qint32 StateOfDocument(std::optional<xl::Worksheet>& oWorksheet, qint32& nHeadRowsCount, qint32& cFr,
                         qint32& cPr, qint32& nContentRows1,
                         const std::optional<xl::Application>& goExcel = std::nullopt,
                         const std::optional<xl::Application>& goApp = std::nullopt);
  // The code alone, for a given worksheet.
  qint32 StateOfDocument(const xl::Worksheet& oWorksheet);

  // What DocumIsForm gives when recognition failed to read the worksheet (already reported).
  static constexpr qint32 kDocumIsFormFailed = -2;
  // The height of a content row of every data-entry layout, in points.
  static constexpr double kContentRowHeight = 26;
  // 1 formed, 0 data entry, -1 no document (nothing recognised, an inventory book, or no
  // worksheet and no application), kDocumIsFormFailed when the worksheet could not be read.
  // sod, IsSPB and bIsOD are written whenever recognition ran.
  qint32 DocumIsForm(std::optional<xl::Worksheet>& oWorksheet, qint32& sod, bool& IsSPB, bool& bIsOD,
                     const std::optional<xl::Application>& oApp = std::nullopt);
  // For a worksheet recognised as no document that holds the line under a formed sheet's frame
  // ("Копировал"): when most of a formed heading stands there and one of its captions is not
  // where forming put it, the captions from one column on standing as many columns further (a
  // column inserted or deleted on the formed sheet), why, naming that caption and its cells
  // ("заголовок «Кол.» стоит в ячейке U1, а не в V1..."); empty otherwise.
  static QString FormedHeadingMoved(const xl::Worksheet& ws);

  // ---- bulk-mode bracket (ExcelOptimize.cpp) ----
  static void ExcelOptimize_ON(const xl::Application& oExcel, ExcelOptimizeFlags& bArrOptimize) {
    ExcelOptimizeOn(oExcel, bArrOptimize);
  }
  static void ExcelOptimize_OFF(const xl::Application& oExcel, const ExcelOptimizeFlags& bArrOptimizeOff) {
    ExcelOptimizeOff(oExcel, bArrOptimizeOff);
  }

  // ---- helpers ----
  // The designation without its execution number, with a blank and the document code when it
  // has one; the parts go to sBase, sIsp and sDocCode. «АБВГ.1234.001-01 СБ» gives
  // «АБВГ.1234.001 СБ», «АБВГ.1234.001», «01», «СБ».
  QString BaseOboz(const QString& sObozIsp, QString& sBase, QString& sIsp, QString& sDocCode) const;
  QString BaseOboz(const QString& sObozIsp) const;
  // A new empty workbook of the application; none when there is no application or adding fails.
  std::optional<xl::Workbook> ExcelWorkbookAdd(const std::optional<xl::Application>& oExcel) const;
  // Spreads the letters (a text of up to three letters joined by commas, or "=" and an R1C1
  // reference to such a text) over the three letter cells of a title block. Skips failing steps.
  void LitesInsert(const QString& sLite, const xl::Range& oLite1, const xl::Range& oLite2,
                   const xl::Range& oLite3) const;
  // The vertical alignment the user chose.
  xl::XlVAlign VerticAlignByUser() const;
  // The Russian or the English form of a heading or title-block caption, by the caption-language
  // setting (Russian while an A3 register is formed); a text outside the caption table comes back
  // unchanged.
  QString RusOrEng(const QString& sName) const;
  // The project of the active workbook: its name, the path stem of its specifications workbook
  // (sPathProj), that workbook's file (ffnSpecs) and, when it is open, the workbook itself.
  // Skips failing steps; reports nothing.
  QString ProjectName(const xl::Application& oExcel, QString& sPathProj, QString& ffnSpecs,
                      std::optional<xl::Workbook>& oBookSpecs) const;
  // The document type, a blank, "№", a blank and the number between the first and the second
  // point of the document code ("1" when the code has no point).
  QString TypeDocAddNumber(const QString& sTypeDoc, const QString& sCodeDoc) const;
  // The file name of a path ("/" and "\" both separate).
  QString FileNameWithExtention(const QString& ffn) const;
  // The file name without its extension, the extension to sExtention; a name without a point
  // throws platform::Error (5).
  QString FileNameWithoutExtention(const QString& ffn, QString& sExtention) const;
  // Shows a progress text in a status-bar panel and lets pending events run; no panel, nothing.
  void PanelText(platform::ui::StatusPanel* pn, const QString& sText) const;
  // The sheets of a formed document ("Копировал" captions) and whether it has a title page.
  qint32 FormingDocumPagesCount(const std::optional<xl::Worksheet>& oWorksheet, bool& bTitPageExist) const;

  // ==== project workbook: list sheet, attributes to and from it, lookups; content rows, typed
  // cells and forming cell helpers ====
  // Files: listsheet/ListColumns.cpp (the columns and the column map), listsheet/ListSheet.cpp
  // (the list and tree sheets, row lookup), listsheet/ListSheetWrite.cpp, listsheet/ListSheetRead.cpp,
  // listsheet/ListSheetLookups.cpp, ContentRows.cpp, TypedCells.cpp, FormingCells.cpp.
  //
  // The list sheet "список" holds one row per document worksheet, keyed by the worksheet's name
  // in column "Лист" (trimmed, ignoring case, whole cell); columns are located by their heading
  // texts (SpisColumnNames and a few older aliases) and cells hold texts, except the two
  // sheet-number columns, which hold numbers. Which attribute a column holds, and how the
  // transfer writes and reads it, is the attribute's row in the catalogue of attributes. Other cells show a
  // list value through a formula
  // "=список!R<row>C<col>"; the engine keeps such formulas right when list rows come and go.
  // The sheets "список" and "дерево" are found ignoring case, as the spreadsheet names sheets.

  // The list sheet of the workbook, made (before the first sheet, headings A1:BM1, the font
  // sFontName or "GOST type A") when missing, and the tree sheet made beside it when the active
  // sheet is no document with a document code. A workbook whose only sheet holds content gets a
  // new sheet rather than losing that content. Reports its own failure ("FindSPISOK"), saves
  // nothing, and returns what it found or made so far. bDisableEvents is raised while sheets are
  // added and set false afterwards.
  std::optional<xl::Worksheet> FindSPISOK(const xl::Workbook& oWorkbook, const QString& sFontName,
                                          bool bFontItalic, bool& bDisableEvents);
  // The column map entry of a heading (its main form or an alias), or of an attribute's column; 0
  // when the list sheet last scanned lacks it. An unknown heading, or an attribute the list sheet
  // has no column for, throws platform::Error.
  qint32 SpisColumn(const QString& sHeading) const;
  qint32 SpisColumn(attribs::Attribute attribute) const;
  // The reference "=список!R<row>C<col>" (R1C1; "список" unquoted).
  static QString SpisRef(qint32 nRow, qint32 nCol);
  // The "Файл" text of a workbook: its name, with ".xlsx" when it has no workbook extension.
  static QString SpisFileName(const xl::Workbook& oWorkbook);

  // Writes the whole attribute record of the worksheet into its list row (inserted at its sorted
  // place when missing; an existing list sheet only), sets each saved value, links "Лист" to the
  // worksheet and puts the designation, name and "Изм. <n>" formulas into the heading. Texts go
  // in literally: a leading "=" or a quote stays text. A column the sheet lacks is appended.
  // Reports its own failure ("AttribsToSPIS"). No worksheet, or no list sheet: nothing happens.
  // True when the row was written.
  bool AttribsToSPIS(std::optional<xl::Worksheet>& oSheetDoc, clsAttDoc& oAD, const QString& sFontName,
                     bool bFontItalic);
  // Writes one attribute into the row under its heading, appending the column (and updating
  // nCol, the map's entry) when it is missing; the cell takes the number format first (the
  // sheet-number columns always "0"). Reports its own failure ("AttribToSpis").
  void AttribToSpis(const xl::Range& oAttribsRow, qint32& nCol, const QString& sColName,
                    const QString& sAttrVal, const QString& sNumberFormat);

  // Loads the worksheet's list row into the record as saved values (the list sheet is made when
  // missing); false when there is no row, no worksheet, or the worksheet is the list sheet.
  // Normalises the two sheet-number cells. Reports its own failure ("AttribsFromSPIS").
  bool AttribsFromSPIS(clsAttDoc& oAD, std::optional<xl::Worksheet>& oSheetDoc,
                       platform::ui::StatusPanel* sbPanel, bool& bDisableEvents);
  // The first use of the document named sObozDoc: from the tree sheet, else from the designation
  // columns of the other documents. Reports its own failure ("WhereUsedObNa"). The application's
  // window is minimised while the project's specifications workbook is read and comes back to
  // the state it had, whichever way the lookup ends.
  QString WhereUsedObNa(const std::optional<xl::Application>& oExcel, const QString& sObozDoc);
  // LF to CR LF, for a text holding an LF after some character other than CR.
  static QString LfToCrLf(const QString& text);
  // Sets every reference member of the record to its cell of the worksheet's list row (an
  // existing list sheet only; no row: nothing). Failures before the title-page members go to
  // the caller.
  void AttribsRefFromSPIS(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet);

  // Designation, a blank and name of every list row of the workbook's file; reports its own
  // failure ("ListObozNaimFromSpis") and gives an empty list then.
  QStringList ListObozNaimFromSpis(const xl::Workbook& oActWkBk);
  // The PDF name of a document ("<sheet> <name>"), with sObozIzmRnd the sheet name carrying a
  // change number ("(-)" when it has none) and sNaim the one-line name; stamps today's date into
  // the chosen date columns whose watched column is filled. Searches the list sheet of the
  // worksheet's own workbook. Skips failing steps.
  QString ObozNaimFromSpis(std::optional<xl::Worksheet>& oSheetDoc, QString& sObozIzmRnd, QString& sNaim,
                           bool bIzmdUpdate, bool bDesdUpdate, bool bChedUpdate, bool bAdddUpdate,
                           bool bNcodUpdate, bool bAppdUpdate);
  // The worksheet of the designation (else of its base) listed on the workbook's list sheet.
  std::optional<xl::Worksheet> SheetSpecByOboz(const xl::Workbook& oBookPj, const QString& sOboz,
                                               const QString& sBazeOboz, const QString& sFontName,
                                               bool bFontItalic);

  // Inserts a data-entry content row (26 pt, the user's vertical alignment, sizes by font) at row
  // r of the worksheet, or of oRng counted from its first row. No handler of its own.
  void RowInsert(const xl::Worksheet& oWorksheet, qint32 r, const QString& sFontName,
                 const std::optional<xl::Range>& oRng);

  // Forming cell helpers used by formers of other files.
  // The border weight of a line-weight code of the settings: "0" hairline, "1" thin, "2" medium,
  // "3" thick; 0 for any other text.
  static qint32 LineWeightByCode(const QString& sCode);
  void LogoAdd(const xl::Worksheet& oFirstPage, const QString& sLogoPath, float l, float t, float w, float h);
  void FormingRolledMetal(const xl::Worksheet& oSheet);
  // The print setup of a formed sheet (PrintSetup.cpp): the formats of the rows below the last
  // laid row (the last row of the last sheet) cleared, the print area, pageLayout's margins and
  // orientation, the paper, print quality 1200 (else 600), the zoom, the page-break view without
  // gridlines, and the manual row breaks exactly in front of breakRows (none: a break of the
  // engine's dragged off). A failing print area, layout or paper is reported and skips the rest;
  // the failures of the other steps are reported once at the end, each as "sLabel:" and the
  // descriptions.
  void PrintSetupPages(const xl::Worksheet& ws, const QString& sLabel, const QString& sPrintArea,
                       xl::XlPaperSize nPaper, const std::function<void(const xl::PageSetup&)>& pageLayout,
                       int nZoom, const std::vector<qint32>& breakRows, qint32 lastLaidRow,
                       const QString& prefix, platform::ui::StatusPanel* sbPanel);
  // Merges the groups of columns ("E:F", "G:O") in each row firstRow..lastRow.
  static void MergeGroupsInRows(const xl::Worksheet& ws, const std::vector<const char16_t*>& groups,
                                qint32 firstRow, qint32 lastRow);

 private:
  friend struct ListSheetTestAccess;

  // Column indexes (into SpisColumnNames) of a heading or its alias; -1 for none.
  static int SpisIndex(const QString& sHeading);
  // The index of an attribute's column; throws platform::Error when it has none.
  static int SpisIndex(attribs::Attribute attribute);
  qint32& SpisColumnEntry(attribs::Attribute attribute);
  std::optional<xl::Range> RowWithAttribs(std::optional<xl::Worksheet>& oWorksheet, bool bInsert,
                                          bool& bExistOnly, qint32& nLastCol, bool& bDisableEvents);
  qint32 ColumnsFromSPIS(const xl::Worksheet& oSpis);
  std::optional<xl::Worksheet> AddTree(const xl::Workbook& oWorkbook, bool& bDisableEvents);
  std::optional<xl::Worksheet> SheetTreeGet(const xl::Workbook& oWorkbook) const;
  static std::optional<xl::Worksheet> WorksheetByName(const xl::Workbook& oWorkbook, const QString& sName);
  void StatusPanelText(platform::ui::StatusPanel* sbPanel, const QString& sText) const;
  // The heading's link cells and the three formula cells beside them (AttribsToSPIS).
  void HeadingFormulas(const xl::Worksheet& oSheetDoc, const clsAttDoc& oAD, qint32 nRow,
                       const QString& sFontName);
  QString ParentFromTree(const xl::Workbook& oWorkbook, const QString& sText) const;
  std::optional<xl::Range> SpisSheetCell(std::optional<xl::Worksheet>& oWorksheet, bool& bDisableEvents);
  // Format, zone, position, designation, name, quantity, note columns of a specification heading.
  struct SpecColumns {
    qint16 cFrmt = 0, cZona = 0, cPosi = 0, cOboz = 0, cNaim = 0, cKolv = 0, cPrim = 0;
  };
  void SpecColumnsFromHead(const xl::Worksheet& oWorksheet, SpecColumns& cols) const;

  // Deletes the rows forming laid below the heading (from nFirstRow, the first data row) of the
  // class's current worksheet: the rows `laid` marks (by row), read from the formed sheet before
  // disbanding changed it (documents/FormedReading.h), and the empty rows below the last one that
  // stays; every row that stays takes the content height (ContentRows.cpp).
  void DeleteRowsNot26(qint32 nFirstRow, const std::vector<bool>& laid);
  // A row number alone in its row (a number, or digits only, in `column`, nothing else shown in
  // the row) is cleared, from row firstRow down: the number a former wrote into a row it laid
  // empty makes no content (ContentRows.cpp).
  static void RowNumbersAloneCleared(const xl::Worksheet& ws, qint32 column, qint32 firstRow);

  void UnitPowersSuperscript(const std::optional<xl::Range>& oCell) const;
  qint32 IspSuffixPos(const QString& sObozRemembered, const QString& sOboz) const;
  // vArrTdocsMAD empty: the caller has no list (nothing is done).
  void MultiplyAsDirected(const std::optional<QStringList>& vArrTdocsMAD, const xl::Range& oFrmt,
                          const xl::Range& oOboz, const xl::Range& oPrim, qint32& r);
  void FormatFromInput(const xl::Range& oFrmt, const xl::Range& oOboz, const xl::Range& oPrim);
  void SectionNameFromInput(const xl::Range& oNaim);

  static QString SumFormula(const QString& sRef, qint32 nOffset);
  // The weights of the inner and the outer lines of a formed sheet from the settings' codes; a code
  // LineWeightByCode does not know takes the setting's default (inner "1" thin, outer "2" medium).
  static qint32 InnerLineWeight(const QString& sCode);
  static qint32 OuterLineWeight(const QString& sCode);
  // Whether anything below row r shows text, however many empty rows lie between: a formed
  // document lays sheets while this holds, so nothing its print area prints stays outside a sheet.
  static bool ShowsTextBelow(const xl::Worksheet& ws, qint32 r);
  // Content that starts below a run of 15 or more empty rows following the end of a sheet, read on
  // the data-entry sheet about to be formed (the sheets end where `sheets` says): the cell it
  // starts in and the sheet it lands on. Forming lays sheets for it all the same, so that nothing
  // printed stays outside a sheet, and says so: SayContentAfterGap.
  struct ContentAfterGap {
    QString cell;      // "K3000"
    qint32 sheet = 0;  // the first sheet it stands on
  };
  static std::optional<ContentAfterGap> FindContentAfterGap(const xl::Worksheet& ws,
                                                            const SheetGeometry& sheets);
  // Shows, once, where such content starts and the sheets it stands on, up to `lastSheet`, the last
  // content sheet: «Содержимое ниже пропуска из 15 и более пустых строк начинается в ячейке K3000;
  // оно размещено на листах 108–109.» (on a terminal in a batch run); nothing without such content.
  static void SayContentAfterGap(const std::optional<ContentAfterGap>& gap, qint32 lastSheet);
  // The window of a formed sheet hides zeros, so a stamp formula whose list cell is empty shows
  // nothing; a program that prints the file at its own settings would show the 0 (and a date
  // format "30.12.99"). The formulas a former laid get a number format whose zero section is
  // empty: in columns 1..lastColumn of the rows that are no content rows, in the first
  // contentRowColumns columns of the content rows (their other cells are the user's).
  static void ZerosShowNothing(const xl::Worksheet& ws, qint32 lastColumn, qint32 contentRowColumns);
  static QString ConcatFormula(const QString& sFirst, const QString& sSecond);
  static void DocNameUpdate(const xl::Worksheet& oWorksheet, const QString& sText);
  static QString IzmFormula(const QString& sControl, const QString& sValue);
  void PageNumberSet(const xl::Range& oRange, const QString& sFontName, const QString& sText,
                     const QString& sRef, qint32 nNumber, const std::optional<xl::Range>& oColorRange);
  float NaimFontSize(const QString& sNaim, const QString& sFontName) const;
  // The widths of A:Z of a formed sheet printed at its zoom (the A4 one, or the A3 registers').
  void ColumnWidthAtoZ();
  void ColumnWidthAtoZ(int zoom);
  static int LineStyleContinuous() { return 1; }

 public:
  // ==== end of the project-workbook block ====

  // ==== document worksheets, saving by change number, product tree, register of files on data
  // carriers ====
  // Files: DataCarriers.cpp, ProductTree.cpp, DocumentSheets.cpp, WorkbookSave.cpp.
  //
  // Rebuilds the rows of a VN register in data-entry layout from the files below
  // "<project>/ТЕХФАЙЛЫ/<book name>*" of a workbook kept in "<project>/Тексты/", after the user
  // confirms the list: per disc folder a carrier heading, per file its name, 64-bit size,
  // CRC-32 and program. Symbolic links are not followed; the table has no fixed row bound.
  // A formed register is disbanded before the rows are written and formed again afterwards by the
  // installed forming commands (documents/FormingCommands.h); without them it is refused with a
  // message. Reports its own failure ("UpdateVN"). True when the register was rewritten; every
  // refusal (another kind, a workbook outside "Тексты", no folder, no files, a missing column)
  // says why, and a "No" to the question is the user's. No worksheet: nothing happens.
  bool UpdateVN(const std::optional<xl::Worksheet>& oWorksheet);
  // The name of the folder holding the file ("" for a path without one).
  QString LastFolderName(const QString& ffn) const;
  // The path up to and including its last "/".
  QString LastFolderPath(const QString& ffn) const;
  // The release year of a DWG file from the tag in its header ("" when none is known or the
  // name does not end in ".dwg").
  QString AutoCADVer(const QString& ffn) const;

  // Rebuilds the tree sheet "дерево" (made when missing, with the list sheet) from the top
  // specification down: per entry the designation and one-line name, one column deeper per
  // level, linked to its worksheet (a document of another workbook to that file's "список"),
  // and beside it a link to its list row with that cell's look. Turns the designation cells of
  // the specifications walked into links. No fixed bounds; a specification listing one of its
  // ancestors is shown but not walked again, and the cycles are reported after the rebuild.
  // The current worksheet (else oActiveSheet) gives the workbook; none: nothing happens but the
  // message that there is none. imgTreeYellow, when given, is called once the structure is
  // collected. bDisableEvents is raised while the sheet is written and false afterwards. Reports
  // its own failure. True when the tree sheet was rebuilt.
  bool UpdateTree(bool& bDisableEvents, const QString& sFontName, platform::ui::StatusPanel* sbPanel,
                  const std::optional<xl::Worksheet>& oActiveSheet,
                  const std::function<void()>& imgTreeYellow = {});
  // The top specification of the workbook fn by its list sheet oSh: designation, name and
  // worksheet ("" when none is found), the list sheet as an array and the columns of "Файл",
  // "Лист" and "Обозначение" (0 after a missing heading, which is reported).
  void TopSpecObozNaim(const xl::Worksheet& oSh, QString& obTopSP, QString& naTopSP, const QString& fn,
                       QString& shTopSP, platform::Array2D<xl::Value>& vSpis, qint32& cFl, qint32& cSh,
                       qint32& cOb);
  // The text on one line: CR and LF as blanks, "- " as "-", runs of blanks as one, trimmed.
  static QString SingleStringAndOneSpace(const QString& sStr);

  // A worksheet for a new document in oActiveWorksheet's workbook (the list sheet made when
  // missing): the sheet "Новый" (reused when it exists) or, for a new specification, one named
  // by the designation selected, whose cell then links to it and whose name beside it goes to
  // sNaim. A new specification needs a workbook saved once; without it says so and makes
  // nothing. With bDesignationNeeded (the new-specification commands) it also needs a
  // designation selected (a heading, a name or an empty cell names none), else it says so and
  // makes nothing; without (the title-block window's new document) a selection naming no
  // designation gives the sheet "ОБОЗ.НАЧЕНИЯ.НЕТ". For the window a sheet the list sheet holds
  // a document of is never given: a designation naming one is refused with a message, and
  // without a designation a sheet of its own is added. A designation no worksheet can bear as
  // its name is refused with the reason. True when oNewWorkSheet holds the worksheet. Reports its
  // own failure.
  bool DocumentIsNew(const xl::Worksheet& oActiveWorksheet, const QString& sFontName, bool bFontItalic,
                     std::optional<xl::Worksheet>& oNewWorkSheet, bool bNewSpecA, bool bNewSpecB,
                     QString& sNaim, bool bDesignationNeeded = true);
  // Names the document worksheet by designation and change number («АБВГ.1.001(2)»; "Ничего"
  // after the service sheets when sOboz is empty), sets oAD's aShee and rewrites its list
  // row's "Лист" cell with the sheet's actual name, then moves it to its sorted place. A name the
  // spreadsheet refuses sets nObozForeColor to 255 and keeps the old one. When the sheet keeps
  // its name, its cell and its place, a saved workbook stays saved. Nothing happens to
  // "список" and "дерево", or without a list row unless bExcelDocIsNew. sShee is unused.
  void NewWorksheetName(std::optional<xl::Worksheet>& oSheetSpec, clsAttDoc& oAD, const QString& sOboz,
                        const QString& sIzme, const QString& sShee, qint32& nObozForeColor,
                        bool bExcelDocIsNew, const QString& sFontName, bool& bDisableEvents);
  // Deletes the document's list row and worksheet after the user's OK. The row is the one whose
  // "Лист" cell is the sheet's name (trimmed, ignoring case, whole cell); none, or more than
  // one, gives the not-found message and false. A list sheet lacking a heading throws.
  bool DocumentIsDelete(const xl::Worksheet& oWorksheet);
  // The list row of a worksheet in the values of the list sheet (counted from 1, headings in
  // row 1): the one row whose cell in column cSh is the sheet's name, trimmed, ignoring case,
  // the whole cell. 0 when no row or more than one says so: «АБВГ.123456.001(1)» is no row of
  // «АБВГ.123456.001».
  static qint32 SpisRowOfSheet(const xl::CellValues& vSpis, qint32 cSh, const QString& sSheetName);

  // Saves the application's active workbook. With bAutoSave its file name («АБВГ.1.001(2)
  // Проект.xlsx») is compared with the document's change number sIzmFromDoc: a lower number
  // refuses the save (a message; the workbook is not written back at the end of the run either),
  // an equal one saves in place, a higher one saves beside the old file as «АБВГ.1.001(3)
  // Проект.xlsx», the old extension kept, after asking before it replaces an existing file.
  // A name without a designation, or bAutoSave false, saves in place. fn gets the file name
  // (the new one after a save under a new name). True when saved; a save that cannot be made
  // says "Не могу сохранить файл". No handler of its own: a failing save goes to the caller.
  // A save in place over a file another program changed asks the user (xl::Workbook::save): when
  // the user saves elsewhere or calls the save off, `replaced` (when given) gets the name of the
  // workbook's own file, left as that program made it; otherwise it is emptied.
  bool SaveActiveDoc(const xl::Application& oExcel, const QString& sIzmFromDoc, bool bAutoSave, QString& fn,
                     QString* replaced = nullptr);

 private:
  // A change number as a whole number; 0 for an empty text or one that is no number.
  qint32 ChangeNumber(const QString& sIzme) const;
  qint32 VnBlockRowBefore(qint32 p) const;
  void SortDocumentSheet(const xl::Worksheet& ws);
  QString NaimBesideSelection(const xl::Range& selected) const;
  struct TreeEntry;
  // A workbook file name cut after its last ".xls" (letter case ignored), else its first three
  // characters: names of one workbook in its four formats compare equal.
  static QString PathUpToXls(const QString& fn);
  // The worksheet of a designation (else of its base) on the list, or the file name of the
  // workbook that holds it; "" when it is not listed.
  QString SheetNameFromSpis(const QString& sBook, const QString& sOboz,
                            const platform::Array2D<xl::Value>& vSpis, qint32 cFl, qint32 cSh,
                            qint32 cOb) const;
  // Collects the entries of the specification on worksheet sSheet at depth d + 1; chain holds
  // the worksheets of the walk down to it, cycles gets each cycle met.
  void ObNaToTree(const xl::Workbook& oWorkbook, const QString& sSheet, std::vector<TreeEntry>& tree,
                  qint32 d, const platform::Array2D<xl::Value>& vSpis, qint32 cFl, qint32 cSh, qint32 cOb,
                  QStringList& chain, QStringList& cycles);
  void FormatCopy(const std::optional<xl::Range>& oSource, const std::optional<xl::Range>& oTarget);

 public:
  // ==== end of the document-worksheets block ====

  // ==== page builders of a formed A4 document: first sheet, change-registration sheet, title
  // page ====
  // Files: PageA4First.cpp, PageA4FirstFields.cpp, FormingLR.cpp, FormingTitlePage.cpp,
  // TitlePageOfficial.cpp, PageValues.cpp.
  //
  // Every value cell they lay shows an attribute: with a list row (the record's reference
  // members set by AttribsRefFromSPIS) a formula into that row of "список", so the cell follows
  // later edits of the list; without one the attribute's text, written literally (a leading "="
  // or a quote stays text). No formula is ever built around a typed text.
  // They work on the current worksheet (which the A4 former sets) and on the page block handed
  // in: 36 whole rows, the first being the last row of the sheet before; addresses inside the
  // block count from its first row. The block follows the rows the builders insert.

  // Public members laying one approval block of the title page (FormingTitlePage uses them).
  // Widens a post over its row and the row inserted below it; a post of three lines or more
  // gets size 13.
  void TitlePagePostRangeMerge(const xl::Range& oPostRange, const QString& sFontName);
  // Lays heading, post, signature place, surname and date of one approval block; a block that
  // shows nothing loses the borders of its signature place and date.
  void TitlePageOfficialAdd(const xl::Range& oStamp, const QString& sStamp, const xl::Range& oPost,
                            const QString& sPost, const xl::Range& oPosts, const xl::Range& oPostf,
                            const QString& sPostf, const xl::Range& oPostd, const QString& sPostd);
  // Each lays its cell from a reference or a text and is true when the cell shows a text;
  // TitlePageStamp leaves the range untouched for an empty text and shows the heading in
  // capitals; TitlePagePosts (the signature place) is always false and writes nothing.
  bool TitlePageStamp(const xl::Range& oStampRange, const QString& sStamp);
  bool TitlePagePost(const xl::Range& oPostRange, const QString& sPost);
  bool TitlePagePosts(const xl::Range& oPostsRange, const QString& sPosts);
  bool TitlePagePostf(const xl::Range& oPostfRange, const QString& sPostf);
  bool TitlePagePostd(const xl::Range& oPostdRange, const QString& sPostd);

 private:
  friend struct PageBuildersTestAccess;

  // Inserts rows 24 to 36 of the current worksheet (the rows under the first 22 content rows)
  // and lays the fields above the title block, the title block (form 2), the line under the
  // frame and the side fields of A1:B35. oAD null: everything but the values. sTypeDoc, the
  // document type shown under the name, may be empty. Borders and the two number cells' values
  // are the caller's. Reports its own failure ("PageA4First").
  void PageA4First(const clsAttDoc* oAD, const QString& sTypeDoc, bool bAccoFields, const QString& sFontName,
                   const QString& sLogo9Path, const QString& sLogo27Path);
  // Parts of PageA4First (PageA4FirstFields.cpp).
  void PageA4FirstTopFields(const clsAttDoc* oAD, const QString& sFontName, const QString& sLogo27Path);
  // The name cell of a first sheet (sCells, merged; the worksheet's "DocName"): the name and the
  // document type on the line below, sized by its lines; with a list row the name follows the
  // list, the type is a constant of forming time.
  void FirstSheetName(const clsAttDoc* oAD, const QString& sTypeDoc, const QString& sFontName,
                      const QString& sCells);
  // Size and alignment of the customer's index by the user's settings: a size the spreadsheet
  // does not take is the one chosen by the font; alignment 0 left, 1 right, any other index
  // centre; the user's vertical alignment.
  void CustomerIndexFormat(const xl::Range& oIcus, const QString& sFontName) const;
  void PageA4FirstChanges(const clsAttDoc* oAD, const QString& sFontName);
  void PageA4FirstSignatures(const clsAttDoc* oAD, const QString& sFontName);
  void PageA4FirstSideFields(const clsAttDoc* oAD, const QString& sFontName);
  void PageA4FirstUseLink();

  // Lays the change-registration sheet in block rows 2 to 36 (the stamp of a next sheet with
  // sheet ordinal nPages + 1 included); the first table row shows the document's current
  // change. sFirstPageCell names the first sheet's sheet-number cell ("V32" for A4, "AQ32" for
  // A3), whose count cell the total-sheets formula reads. No handler: failures go to the caller.
  void FormingLR(const xl::Range& oBlock, const clsAttDoc* oAD, qint32 nPages, qint32 nHeight, qint32 wExt,
                 qint32 wInt, bool bAccoFields, const QString& sFontName, bool bLinedLR, qint16 iSepaHead,
                 const QString& sFirstPageCell);
  // Lays the title page in the block: department, approval-sheet note, classifier code, marks,
  // the six approval blocks (only when the note shows nothing), name, kind, designation, year,
  // the stamp rows of a next sheet (bStampRows) and the frame. nUnused is not read.
  // No handler: failures go to the caller.
  void FormingTitlePage(const xl::Range& oBlock, const clsAttDoc* oAD, qint32 nUnused, qint32 nHeight,
                        qint32 wExt, bool bAccoFields, bool bStampRows, const QString& sFontName);

  // PageValues.cpp: the value writers every page builder shares.
  // True when the text is a reference into the list sheet as AttribsRefFromSPIS sets them
  // ("=список!R7C12"; a column 0 is no reference).
  static bool IsSpisRef(const QString& sText);
  // The reference of the attribute in the record: its formula when it is a list reference, else
  // the attribute's current text; empty without a record.
  static QString RefOrText(const clsAttDoc* oAD, attribs::Attribute attribute);
  // Writes a reference or a text into the first cell of the range: a list reference as a
  // formula, anything else literally.
  static void PutRefOrText(const xl::Range& oCell, const QString& sRefOrText);
  // The same shown in capitals: =UPPER(reference), or the text in capitals, literally.
  static void PutUpper(const xl::Range& oCell, const QString& sRefOrText);
  // A change cell of a stamp: with list references the change's value, or nothing when the
  // change's sheets (sIzml) read "Все" or "—" (IzmFormula); without them the value's text,
  // literally. An empty value writes nothing.
  static void PutChangeValue(const xl::Range& oCell, const QString& sIzml, const QString& sValue);
  // The first-use side field: with a list row the first use and, unless bProjNameBottomLeft, five
  // blanks and the project, =CONCATENATE of their list references; without one the same texts,
  // literally (one of them alone when the other is empty).
  static void PutFirstUse(const clsAttDoc* oAD, const xl::Range& oCell, bool bProjNameBottomLeft = false);
  // The project: its list reference, or its text, literally.
  static void PutProject(const clsAttDoc* oAD, const xl::Range& oCell);

 public:
  // ==== end of the page-builders block ====
  // ==== page-boundary marks, sections moved to a new sheet, disbanding, forming dispatcher ====
  // Files: PageSpliter.cpp, CarryOver.cpp, Disband.cpp, Forming.cpp; the sheet geometry of each
  // data-entry kind stands in its row (kinds/DocumentKind.h, SheetGeometry.h).
  //
  // Draws where each printed sheet of a data-entry worksheet ends: old marks and every border
  // go, then under the last row of each sheet a dash-dot medium bottom border from column A to
  // the column of the heading cell "список" and there "Лист <n>", green, the last one red. On
  // the way the rows of a specification (A or B) get their typed cells normalised, the repeated
  // base of execution designations hidden, and with bCarryRec a record that a sheet end would
  // split moved to the next sheet. nPagesCount gets one more than the marks drawn; sod the
  // state. A worksheet that has no marks (formed, no document) keeps its nPagesCount.
  // vArrTdocsMAD empty: no remark for documents copied on demand. Bulk mode for the call,
  // restored on every path. False for a worksheet without marks, and after a failure it reported
  // ("PageSpliterUpdate").
  bool PageSpliterUpdate(const xl::Worksheet& oWorksheet, bool bCarryRec, qint32& nPagesCount, qint32& sod,
                         const std::optional<QStringList>& vArrTdocsMAD);
  // Removes the marks (green or red "Лист *" texts right of the heading cell "список") and the
  // empty rows at the end of the worksheet. cSpis gets the column of "список" (unchanged when
  // there is none); nHeadRowsCount 0 has recognition find it. False for no worksheet, no
  // document, an empty worksheet, or after a failure it reported ("PageSpliterDelete").
  bool PageSpliterDelete(const xl::Worksheet& oWorksheet, qint32& cSpis, qint32 nHeadRowsCount);

  // Moves the row r (a section heading) to the top of the next printed sheet by inserting empty
  // 26-pt rows above it, after deleting the empty rows right above it (never above rmin + 1).
  // The sheet ends are those of the marks for the counts given (22/29 A4, 22/28 A3, 8/17 group
  // specification): a row already in the first rows of a sheet stays; any other lands on the
  // next sheet's first row (A4: its second row, after one empty row). r gets the row's new
  // number; returns its sheet. Alerts are off for the call. No handler of its own.
  qint32 CarryOverOnNewPage(const xl::Worksheet& oWorksheet, qint32& r, qint32 ContentRows1,
                            qint32 ContentRows2, qint32 Rmin);
  // With sUsta empty: the first cell containing sPeda is underlined, centred and carried. With
  // sUsta: every heading of column sColOboz containing it is carried, and the note cell (column
  // sColPrim) of the last row above it whose sColOboz cell matches the heading's designation
  // pattern gets "См. лист <n>". Reports its own failure ("MovingSectionsOnNewPage: ").
  // Turns a formed document worksheet (oWorksheet, else the active sheet of oApp, handed back)
  // into its data-entry layout in place: logos, "DocName", the print area and manual breaks,
  // side columns, layout rows and the empty columns forming spread the table over go; content
  // rows stay; the kind's heading and widths are written with sFontName. The columns from the
  // heading's list link rightwards stay even when empty. With bWithPageSplitter the panes are
  // frozen under the heading, the marks drawn (bCarryRec, nPagesCount, sArrTdocsMAD as for
  // PageSpliterUpdate) and the content row nearest above the active cell selected. A worksheet
  // that is not formed is left alone (false, no message). bNoWorkSheetChange is not used.
  // Bulk mode for the call, restored on every path. Reports its own failure ("Disband:").
  bool Disband(const std::optional<xl::Application>& oApp, std::optional<xl::Worksheet>& oWorksheet,
               const QString& sFontName, bool bFontItalic, bool& bNoWorkSheetChange, bool& bCarryRec,
               qint32& nPagesCount, const std::optional<QStringList>& sArrTdocsMAD, bool bWithPageSplitter);

  void MovingSectionsOnNewPage(const xl::Worksheet& oWorksheet, const QString& sColOboz, const QString& sPeda,
                               qint32 ContentRows1, qint32 ContentRows2, qint32 Rmin, const QString& sUsta,
                               const QString& sColPrim);

  // Forms the data-entry worksheet oWorksheet (else the current one, handed back) in place with
  // the user's forming options: stores their font and italic flag as the document font, removes
  // the page-boundary marks, moves the variable-data section (on request) and the installation
  // sections of a specification to the top of a new sheet, as the kind's row says, and hands the
  // worksheet to the former of its kind. Gives the sheet count when the worksheet was formed (the
  // count its first sheet shows: an A4 document's and the group specification's without the
  // title page, an A3 register's with it), none when it was not: a worksheet that is formed
  // already or no document (it only loses its marks, no message) and after a reported failure
  // ("Forming:", or the former's own). Bulk mode is the caller's.
  std::optional<qint32> Forming(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet,
                                const FormingOptions& options, bool& bDisableEvents,
                                platform::ui::StatusPanel* sbPanel);

 private:
  // The two halves of the page-boundary walk of a specification: a record split by the sheet
  // end r carried to the next sheet, and the cells of an ordinary row.
  struct SpecWalk;
  void CarryRecordAtSheetEnd(const SpecWalk& w, qint32 r);
  void SpecRowCells(SpecWalk& w, qint32& r, const std::optional<QStringList>& vArrTdocsMAD);

 public:
  // ==== end of the forming block ====

 private:
  friend struct OstrimTestAccess;

  // NewWorksheet.cpp
  void HeadRangeFormat(const xl::Range& range, const QString& sFontName, bool bLeft) const;
  // Whether rows below the heading rows hold nothing, or the user lets them go: asked, and the
  // answer kept in `kept`; a kept "Нет" is given again without a question, a kept "Да" is not (it
  // let go of the rows there when asked, not of rows typed since). headingTyped: rows inside the
  // heading hold values the user typed, asked about as rows below it.
  bool MayClearContent(const xl::Worksheet& oWorksheet, qint32 nHeadRows, std::optional<bool>* kept,
                       bool headingTyped) const;

  // HeadingLinks.cpp
  void HyperlinkAdd(const xl::Range& range, const QString& sFontName, const QString& address,
                    const QString& subAddress, const QString& text) const;
  bool SetHyperlinkOboz(const xl::Range& cell, const QString& address, const QString& subAddress,
                        const QString& text) const;
  // False after a link failed (reported by SetHyperlinkOboz); the rest is then left alone.
  bool SetHyperlinksOboz(const xl::Worksheet& oWorksheet) const;

  // CaptionHelpers.cpp
  float FontSizeByFontName(const QString& sFontName, float nArial, float nCalibri, float nGost, float nNarrow,
                           float nOther) const;
  qint32 FontSizeByLength(const xl::Range& cell, const QString& sFontName) const;
  static QString VarToText(const xl::Value& value, bool bTrim);
  void BorderTopDouble(const xl::Range& range) const;
  static QString DoubleSpacesRemove(const QString& text);
  static QString StringRepeat(qint16 count, const QString& text);

  // Letters.cpp
  static QString Lit1FromLite(const QString& sLite);
  static QString Lit2FromLite(const QString& sLite);
  static QString Lit3FromLite(const QString& sLite);
  static void LiteIndexSubscript(const xl::Range& cell);

  // Designation.cpp
  bool ObozSameBase(const QString& sOboz1, const QString& sOboz2) const;

  std::array<qint32, kSpisColumnsCount> m_spisColumns{};
  QString m_docFontName;
  bool m_docFontItalic = false;
  std::optional<xl::Worksheet> m_currentSheet;
  std::shared_ptr<clsFunc> m_func;
  qint32 m_verticAlign = 0;
  // Captions are Russian whatever the caption language (while an A3 register is formed).
  bool m_russianCaptions = false;
  float m_icusAlignIndex = 0.0f;
  QString m_icusFontSize;
  clsCRC m_crc;
  // ==== A4 forming: the main procedure and the next-sheet blocks ====
  // Files: FormingA4.cpp (geometry, column spread, page loop, sheet numbers, page breaks, print
  // setup), FormingA4Next.cpp (the next-sheet block, its short stamp and the line under the
  // frame); the column spread and title of each kind stand in its row (kinds/DocumentKind.h).
 private:
  friend struct FormingA4TestAccess;

  // Rewrites the data-entry worksheet of one of the A4 kinds (state sod) in place into printable
  // sheets: side columns A:B, the kind's columns spread over C:Z, the first sheet, next sheets of
  // 29 content rows while content follows, the change-registration sheet and the title page when
  // due, sheet number and count, page breaks before the rows 35i + 2 and the print setup (when
  // the options are for print). Gives the sheet count (the title page not counted).
  // bDisableEvents is raised while it works and lowered on every path. A failure before the print
  // setup goes to the caller; print-setup failures are reported here and forming goes on.
  qint32 FormingA4(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet, qint32 sod,
                   const FormingOptions& options, bool& bDisableEvents, platform::ui::StatusPanel* sbPanel);
  // The next sheet laid on oBlock, 36 whole rows from the last row of the preceding sheet (n its
  // ordinal): a head row copied from C1:Z1 is inserted as block row 2, then the stamp rows
  // (PageA4NextStamp with ordinal n + 1). The block grows over the inserted rows.
  void PageA4Next(const xl::Range& oBlock, qint32 n, const clsAttDoc* oAD, const QString& sFontName,
                  const QString& sFirstNumberCell);
  // Inserts and formats block rows 32 to 36 (the short stamp and the line under the frame) and
  // lays the side fields; without bNoChangeCells also the change cells, captions, designation and
  // the sheet number =SUM(sFirstNumberCell,n - 1). oAD null: no values, the rest all the same.
  void PageA4NextStamp(const xl::Range& oBlock, qint32 n, const clsAttDoc* oAD, const QString& sFontName,
                       bool bNoChangeCells, const QString& sFirstNumberCell);
  // Inserts block rows 32 to 36 of a further sheet (its short stamp and the line under the frame,
  // A4 and A3 alike), 14.9 pt each, centred, in the document font at 10/10/12/12 without wrapping,
  // fill or bold. Gives the five rows.
  xl::Range StampRowsInserted(const xl::Range& oBlock, const QString& sFontName) const;
  // The line under the frame on a one-row range: "Копировал" in M:R, "Формат А4" in S:Z.
  void CopiedFormatRow(const xl::Range& oRow);

 public:
  // ==== end of the A4-forming block ====

  // ==== A3 registers: forming, page blocks, totals of the register of purchased items ====
  // Files: FormingA3.cpp (side columns, spread, table, page loop, sheet numbers), PageA3First.cpp,
  // PageA3Next.cpp (the page blocks, the widths of AA:AT), PurchasedItemsTotals.cpp, and the
  // print setup beside A4's in PrintSetup.cpp; the spread, heading merges, title and numbering
  // of each kind stand in its row (kinds/DocumentKind.h), the printed size in A3TrueSize.h.
  //
  // The quantity totals of the register of purchased items over the data-entry rows of
  // oWorksheet (else the current worksheet; a given one becomes the current one): each run of
  // quantity rows above a total row normalised to numbers, sorted by where used, and the total
  // row showing an underline over their sum. Reports its own failure ("VP_Summing: "); the cells
  // changed before it stay.
  void VP_Summing(const std::optional<xl::Worksheet>& oWorksheet);

 private:
  friend struct FormingA3TestAccess;

  // Rewrites the data-entry worksheet of one of the six A3 registers (state sod) in place into
  // printable A3 landscape sheets: side columns A:B, the kind's columns spread over C:AT with its
  // heading merges, the first sheet of 22 content rows, further sheets of 28 while anything
  // follows, the change-registration sheet and the title page (on C:Z) when due, sheet number and
  // count (every sheet counted), page breaks before the rows 35i + 2 and the print setup (when the
  // options are for print), zoom 75 with the heading frozen. The register of purchased items gets
  // its totals and section sheet numbers first. Gives the sheet count. bDisableEvents is raised
  // while it works and lowered on every path. A failure before the print setup goes to the
  // caller; print-setup failures are reported here ("FormingA3:") and forming goes on.
  qint32 FormingA3(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet, qint32 sod,
                   const FormingOptions& options, bool& bDisableEvents, platform::ui::StatusPanel* sbPanel);
  // Inserts rows 25 to 36 of the current worksheet (under the first 22 content rows) and lays the
  // customer's rows, the title block in AB:AT with sKindTitle under the name, the line under the
  // frame and the side fields of A1:B35. The sheet number and count cells are the caller's.
  // With bProjNameBottomLeft the first-use field shows no project. No handler.
  void PageA3First(const clsAttDoc& oAD, const QString& sKindTitle, bool bAccoFields,
                   const QString& sFontName, const QString& sLogo9Path, const QString& sLogo27Path,
                   bool bProjNameBottomLeft);
  // The further sheet laid on rngPageBlock (36 whole rows from the last row of the sheet before):
  // two heading rows copied from C1:AT2 inserted as block rows 2 and 3, five stamp rows inserted
  // after the 28 content rows, the stamp with the sheet number =SUM(AQ32,nNumber) and the side
  // fields. The block grows over the inserted rows. No handler.
  void PageA3Next(const xl::Range& rngPageBlock, const clsAttDoc& oAD, const QString& sFontName,
                  qint32 nNumber);
  // The widths of AA:AT of the current worksheet.
  void ColumnWidthAAtoAT();
  // The contents list at the top of the register of purchased items: each contents row (D
  // "Лист...") named by a section gets the sheets the section runs over once formed, "Лист 1" or
  // "Листы 1—2", by the sheets of the data-entry rows. Nothing when the first filled D from the
  // first data row is no contents mark. Reports its own failure ("VP_SectPageNumbers: ").
  void VP_SectPageNumbers(const SheetGeometry& sheets);
  // The sheets n rows need when the first holds a and every further one b rows.
  static qint32 PagesCountByRows(qint32 n, qint32 a, qint32 b);
  // Whether row r of a table of cell values is empty in every column.
  static bool ArrRowIsEmpty(const xl::CellValues& v, qint32 r);

 public:
  // ==== end of the A3-forming block ====

  // ==== forming of the group specification (variant B) ====
  // Files: FormingSPB.cpp (the driver: page loop, sheet numbers, print setup), FormingSPBFrame.cpp
  // (column grid, side fields, heading rows), FormingSPBFirst.cpp (the first sheet's title block,
  // merges and borders), FormingSPBNext.cpp (a further sheet), FormingLRSPB.cpp (the turned
  // change-registration sheet); the printed size in A4TurnedSize.h.
  //
  // The formed layout: a grid of 31 columns A:AE (A:AF with the change-registration sheet, whose
  // column A is inserted in front of the whole worksheet), A4 landscape sheets. Sheet 1 is rows 1
  // to 27: side fields (1-2), table heading (3-4), eight table rows (5-12), the heading rows moved
  // below the table (13-16), the title block (17-26) and the line under the frame (27). Sheet n
  // (n >= 2) is rows 26(n - 2) + 28 to 26(n - 2) + 53: side fields, heading, 17 table rows, the
  // short stamp and the line under the frame. The change-registration sheet takes the 39 rows
  // after the last sheet. Every value cell shows an attribute through its list reference, or its
  // text written literally when the document has no list row.
 private:
  friend struct FormingSPBTestAccess;

  // Rewrites the data-entry worksheet of a group specification in place into its formed layout
  // with the user's forming options: the executions beyond the tenth moved below the table (the
  // marks redrawn over them when the options ask), the first sheet, further sheets while anything
  // follows, the executions note, the
  // change-registration sheet when the options ask for it and the document has more sheets than
  // their threshold, sheet number and count, rolled-metal entries, print setup (for print) and
  // the frozen heading. oAD null: no attribute value is written. Gives the sheet count; a failure
  // is reported here ("FormingSPB:") and gives none, the sheet staying as far as it was laid.
  // bDisableEvents is raised while it works and lowered on every path.
  std::optional<qint32> FormingSPB(clsAttDoc* oAD, const xl::Worksheet& oWorksheet,
                                   const FormingOptions& options, bool& bDisableEvents,
                                   platform::ui::StatusPanel* sbPanel);
  // The column grid, the side fields of rows 1 and 2, and the lower heading rows moved below the
  // first sheet's eight table rows (to rows 13-16).
  void PageSPBFrame(const clsAttDoc* oAD, const FormingOptions& options, const QString& prefix,
                    platform::ui::StatusPanel* sbPanel);
  // The first sheet's captions below the table, title block rows 17-27, heading and table merges
  // and every border of the first sheet.
  void PageSPBFirst(const clsAttDoc* oAD, const FormingOptions& options, qint32 wExt, qint32 wInt);
  // Sheet n laid after the row `last`, the last row of the sheet before it: four rows inserted
  // for the side fields and heading, its 17 table rows, five rows inserted for the short stamp
  // and the line under the frame. The new sheet ends on row last + 26.
  // The heading the sheet copies is rows headingRow and headingRow + 1 (the first sheet's 3-4, or
  // those of the sheet of the latest execution group).
  void PageSPBNext(qint32 last, qint32 n, qint32 headingRow, const clsAttDoc* oAD,
                   const FormingOptions& options, qint32 wExt, qint32 wInt);
  // The change-registration sheet in the 39 rows after the row `last`, numbered after the nPages
  // content sheets, and the column A inserted in front of the worksheet beside it.
  void FormingLRSPB(qint32 last, const clsAttDoc* oAD, qint32 nPages, const FormingOptions& options,
                    qint32 wExt, qint32 wInt);

  // Executions beyond the ten quantity columns (FormingSPBExecutions.cpp). On the data-entry
  // sheet, before anything else changes: the two-digit numbers of row 2 from column Q on, up to
  // the first cell that is no such number, are taken ten at a time; each group is moved below the
  // table as a block of its own that starts on the first row of a data-entry sheet (15 + 17k):
  // the execution-group row, with the group's ordinal in D and its numbers in F onward, above a
  // whole copy of the table with the group's quantities, whose formulas name the cells the
  // table's name; the moved numbers and quantities are cleared. With no such column, every
  // execution-group row of the table is carried to the first row of a sheet. True when groups
  // were moved.
  bool MoveFurtherExecutions(const xl::Worksheet& ws);
  // The further sheet laid after the row `last` (sheet nPages): when its first table row is an
  // execution-group row, the group's numbers become the sheet's heading (the row itself keeps
  // them, hidden by a white font), the entry of the group before it in the executions note is
  // closed, the group's list is added, and nGroupPage becomes nPages. True for such a sheet.
  bool ExecutionGroupHeading(qint32 last, qint32 nPages, QString& sRefText, qint32& nGroupPage);
  // Whether a designation cell's text makes an execution-group row: one to three digits.
  static bool IsExecutionGroupRow(const QString& sDesignation);
  // The list of a group's execution numbers (two digits each) in their order: a run of three or
  // more consecutive numbers as "first...last", the others one by one, ", " between.
  static QString ExecutionsList(const QStringList& numbers);
  // A disbanded group specification shows its execution-group rows again: the white font forming
  // gave their ordinal and execution numbers (D, F to O, from row firstRow on) becomes the
  // automatic colour.
  static void ExecutionGroupRowsShown(const xl::Worksheet& ws, qint32 firstRow);

 public:
  // The sheet reference of an execution group on the sheets tfpn to k appended to sRefText:
  // " - см. лист " and tfpn, then ", " and k for two sheets, "..." and k for three or more.
  static void FormingSPB_AddPageNumber(QString& sRefText, qint32 k, qint32 tfpn);
  // ==== end of the group-specification block ====
};

// The application a worksheet belongs to.
xl::Application ApplicationOf(const xl::Worksheet& sheet);
