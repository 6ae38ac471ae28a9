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
//   Signatures.cpp        the one ordered table of heading signatures
//   NewWorksheet.cpp      Blank_<kind>, DocumentBlank, Blank, HeadRangeFormat, panes
//   LayoutWriters.cpp     the table of layout writers by state code
//   LayoutSPA.cpp         the data-entry heading of the specification of variant A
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

#include <array>
#include <memory>
#include <optional>

#include "documents/DocumentState.h"
#include "documents/ExcelOptimize.h"
#include "documents/RunningExcel.h"
#include "frame/Crc.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/StatusPanel.h"

class clsFunc;

class clsOstrim {
 public:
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
  void IcusAlignIndex(const QString& newIcusAlignIndex);  // 1 left, 2 right, 3 centre
  float IcusAlignIndex() const { return m_icusAlignIndex; }
  void IcusFontSize(const QString& newIcusFontSize);  // empty: the size chosen by the font
  QString IcusFontSize() const { return m_icusFontSize; }

  // The 66 column names of the list sheet "список" in column order, and the column of each
  // (located by the project-workbook operations).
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
  // Each makes the worksheet a new, empty data-entry document of its kind (DocumentBlank with
  // the kind's code); true when the worksheet has that layout afterwards.
  bool Blank_SPA(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_SPB(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic,
                 qint32 nVarCount);
  bool Blank_PE(const xl::Worksheet& oWorksheet, bool bZona, const QString& sFontName, bool bFontItalic);
  bool Blank_TB(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VSA_VED(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VPA(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VI(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_DP(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_PT_EP_TP(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VN(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VF(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VDZ(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VE(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_UD(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_OD(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VK(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VD_OP(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_OP1(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_CHU(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_CHU1(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_VM(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);
  bool Blank_D27(const xl::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic);

  // Lays out the data-entry heading of code nSod on the worksheet, in bulk mode: a worksheet that
  // already has that layout (other than a specification of variant A) keeps its content; with a
  // font name the sheet is cleared first (after the user agreed, when rows below the heading
  // hold content); the kind's layout writer runs and the heading rows are frozen.
  // False when the user kept the sheet or a step failed (reported by that step); a failure of
  // the spreadsheet outside the steps goes to the caller. Bulk mode ends on every path.
  bool DocumentBlank(const xl::Worksheet& oWorksheet, qint32 nSod, const QString& sFontName, bool bFontItalic,
                     qint32 nVarCount);
  // Clears the worksheet (the current one when none is given) and gives all its rows the base
  // format of a new document; keeps the font as the document font.
  void Blank(const QString& sFontName, bool bFontItalic, const std::optional<xl::Worksheet>& oWsheet = {});
  // Shows the worksheet (which callers activate first) from A1 at nZoom and, while the
  // application is visible, freezes nRows heading rows. Reports its own failure; false then.
  bool SplitRowAndFreezPanes(const xl::Worksheet& oWorksheet, int nZoom, int nRows);

  // ---- layout writers (LayoutSPA.cpp and the kinds' files) ----
  // Each writes its kind's data-entry heading on the current worksheet; bBlank true for a new
  // worksheet, false when disbanding rebuilds the heading. Each reports its own failure and
  // returns false then.
  bool ColWidthAndHead_SPA(const QString& sFontName, bool bBlank);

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
  // 1 formed, 0 data entry, -1 no document (nothing recognised, an inventory book, or no
  // worksheet and no application), kDocumIsFormFailed when the worksheet could not be read.
  // sod, IsSPB and bIsOD are written whenever recognition ran.
  qint32 DocumIsForm(std::optional<xl::Worksheet>& oWorksheet, qint32& sod, bool& IsSPB, bool& bIsOD,
                     const std::optional<xl::Application>& oApp = std::nullopt);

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
  // setting; a text outside the caption table comes back unchanged.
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

 private:
  friend struct OstrimTestAccess;

  // NewWorksheet.cpp
  void HeadRangeFormat(const xl::Range& range, const QString& sFontName, bool bLeft) const;
  // Whether rows below the heading rows hold anything, and if so whether the user lets them go.
  bool MayClearContent(const xl::Worksheet& oWorksheet, qint32 nHeadRows) const;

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
  float m_icusAlignIndex = 1.0f;
  QString m_icusFontSize;
  clsCRC m_crc;
};

// The application a worksheet belongs to.
xl::Application ApplicationOf(const xl::Worksheet& sheet);
