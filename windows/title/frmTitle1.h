#pragma once
// frmTitle1, the title-block window: the main window of the program. One object for the whole
// run (the run's assembly hands it out as frame::TitleWindow); it is loaded, shown, closed and
// loaded again many times. Each load makes a fresh set of controls from the window's catalogue
// (windows/title/TitleControls.h) and a fresh Qt window over them (windows/title/TitleForm.h),
// registered as a window of the program (frame/Forms.h); the window's variables (Variables) live
// as long as the object and keep their values from load to load.
//
// Procedures and controls that other windows and modules reach by a name given as text go
// through the window's one name table (CallByName, Controls); an unknown name is a failure
// (platform::Error) that the caller's handler reports.
//
// Loading (Form_Load) hooks the workbook events, empties the attribute record, sets the caption,
// the visible menus, toolbar buttons and fields, the logos, the option boxes from the settings,
// the customer's index format (a stored alignment or font height outside the accepted values is
// replaced for the load; the quend015 profile fixes "1" and "18") and the stored stay-on-top
// choice; it writes no setting. It reads no document: showing the window runs its activation
// (Form_Activate, windows/title/TitleActivate.cpp), which reads the active worksheet's document
// into the fields (windows/title/AttribsToForm.h); each field's change is marked by the common
// pattern of the fields (windows/title/TitleFields.cpp, FieldMarking.h).
//
// Closing (the close box, Esc and "Выход", or the program closing the window) removes the
// page-boundary marks of a data-entry document on the worksheet being worked on and clears the
// loaded flag; the window is never kept open. Destroying the object (the end of the run)
// unloads the end watcher.
//
// Window modes: the extra fields folded or shown (MoreFieldsShow: frame heights 4360, 5300,
// 6135, the window's height following), the compact control panel (mnuViewPanel_Click: 7917 by
// 1400 twips, docked at the spreadsheet window's right edge) and back (11310 wide, centred on
// it), and stay-on-top (mnuViewWtop_Click, stored under the window's name outside the load).

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

#include "frame/WindowServices.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "windows/controls/Control.h"
#include "windows/controls/ControlSet.h"
#include "windows/controls/NameTable.h"
#include "windows/title/DocumentSession.h"

class clsAttDoc;

namespace platform::ui {
class StatusPanel;
}

namespace windows {
class Binder;
namespace title {
class TitleForm;
}
}  // namespace windows

class frmTitle1 : public frame::TitleWindow {
 public:
  // The window's variables: they outlive every load.
  struct Variables {
    bool loading = false;  // from the first to the last step of a load
    bool loaded = false;   // from the end of a load until the window closes (TitleIsLoaded)
    bool bActivating = false;
    bool bObozChanging = false;
    bool bTdocFromOboz = false;
    bool bSpinPlacing = false;
    bool bNaimMarking = false;  // the name field is being rewritten with its line marks
    // The fields show the document of the session (this load has filled them).
    bool fieldsShown = false;
    // The designation's handler leaves the window's sheet as it is (no name, no blank; the
    // NameDocumentSheet step gives none) while either holds:
    // the new document's record is shown again: its sheet was named and laid out when it was typed;
    bool sheetLaidOutAlready = false;
    // the kind boxes are cleared for a new document while the fields still show the document
    // before it: their clicks run the handler with that document's designation.
    bool clearingKindBoxes = false;
    // The title-block frame the activation shows ("ESKD_A4v1"); empty until the first one.
    QString gFrameName;
    // The file name the designation field offers for insertion, and the active workbook's
    // project, both taken by the activation.
    QString sDocFileName;
    QString sProjName;
    // The change notices open to the user, by record identifier (the Document menu).
    QStringList ecoList;
    QString textBuffer;  // 512 blanks, made at each load
    // The ten extra fields, in the order of the load: txtInpo ... txtIcus.
    QList<windows::Control*> extraFields;
    // The lists read from the database while activating.
    QStringList employees;
    QStringList names;
    QStringList materials;
    QStringList organisations;
    QStringList suppliers;
    QStringList technologies;
    // The input command runs with its PDF export (cmdInputAndPDF); it runs at all (a second
    // start while it yields does nothing).
    bool inputWithPdf = false;
    bool inputRunning = false;
    // The renew box whose state the window is setting itself (its click does nothing then).
    const char16_t* renewing = nullptr;
  };

  frmTitle1();
  ~frmTitle1() override;  // Terminate

  // ---- frame::TitleWindow ----
  void Load() override;
  // Loads the window when it is not loaded, then shows it and brings it to the front.
  void Show() override;
  void Unload() override;
  bool IsLoaded() const override { return TitleIsLoaded(); }
  bool Activating() const override { return m_vars.bActivating; }
  QWidget* Window() const override;
  // Shows the sheet count in txtPags and its tool tip (at least 1; the count of a data-entry
  // worksheet's marks one less without the title page, a formed document's count as it is), and
  // makes it the record's sheet count when it differs from it; a count of 0 without the title
  // page (nothing counted) changes nothing. Nothing while the window is not loaded. Failures are
  // skipped. Returns 0.
  qint32 TextBoxPagesCount(qint32 nPagesCountOnSheet, bool bTitPageExist) override;

  bool TitleIsLoaded() const { return m_vars.loaded; }
  QString NewDocumentDesignation(const xl::Worksheet& sheet) const override {
    return m_session.newDesignation(sheet);
  }
  std::optional<xl::Worksheet> DocumentSheet() const override { return m_session.sheet(); }
  bool DocumentGone() const override { return m_session.sheetGone(); }
  void PickerClosed() override { m_session.forgetTyped(); }
  Variables& vars() { return m_vars; }
  const Variables& vars() const { return m_vars; }

  // ---- the document session (windows/title/TitleSession.cpp) ----
  // What the fields belong to; it outlives every load.
  windows::title::DocumentSession& session() { return m_session; }
  const windows::title::DocumentSession& session() const { return m_session; }
  // The new-document state: the fields are the new document's, on its own sheet.
  bool DocNew() const { return m_session.isNew(); }
  // A command that writes, as its refusals name it.
  struct WriteCommand {
    const char16_t* notDone;  // "Ввод не выполнен", after "Документ сменился, "
    const char16_t* action;  // "занесение основной надписи", before " не выполнено"
    // It writes what others share or the workbook's file: refused in a workbook opened read-only.
    bool writesShared = true;
  };
  // True when the window may write for the command now (the session's rule, and for what writes
  // shared data a workbook not opened read-only). Otherwise the box says why and nothing is
  // written; a window whose document is not the one on screen, or that read none, reads the
  // document on screen (or closes on a list or tree sheet).
  bool MayWrite(const WriteCommand& command);
  // The new document's fields kept in the session: before the window shows another sheet, reads
  // its own again or is unloaded.
  void KeepNewDocument();
  // The kept record of the new document back in frame::gAttDoc (the activation shows it), and its
  // kind boxes once it is shown.
  void ShowNewDocument();
  void ShowNewDocumentKinds();
  // What was typed into a read document's fields and not yet entered, kept while the database
  // picker opened from the window stands; the reading after it puts it back over the row read
  // (the fields it changed, marked changed), on that document's sheet only.
  void KeepTypedAcrossPicker();
  void ShowTypedAgain(const clsAttDoc& typed);

  // ---- by name ----
  QVariant CallByName(const QString& name, const QVariantList& args = {});
  windows::Control& Controls(const QString& name, int index = -1) const;
  const windows::NameTable& names() const { return m_names; }

  // The controls of the current (or last) load; none before the first load.
  windows::ControlSet* controls() const { return m_controls.get(); }
  // The Qt window of the current load; none while the window is not loaded.
  windows::title::TitleForm* form() const;

  // ---- life ----
  void Form_Load();
  void Form_Click();
  void Form_QueryUnload();
  void Form_Unload();
  void LogoAddOrDelete();
  void AccoCustFieldsVisible();

  // ---- modes ----
  // 1: extra fields with the accounting row (6135), 2: without it (5300), 3: folded (4360);
  // another mode only moves the command strip and sizes the window.
  void MoreFieldsShow(int mode);
  void mnuViewPanel_Click();
  // The stay-on-top command: while loading, the stored choice; otherwise the menu item's check
  // mark as the user's choice left it, stored under the window's name.
  void mnuViewWtop_Click();
  // The stay-on-top choice reversed from code (the toolbar button, commands that switch it).
  void ToggleTopMost();
  void mnuFileExit_Click();
  // The toolbar's button of that key was pressed (keys compared exactly); an unknown key does
  // nothing, a failing command is passed over.
  void tbSp_ButtonClick(const QString& key);
  // An item of the drop-down of "renumber": "step0" to "step5" renumber with that step (0
  // empties the positions); another key does nothing.
  void tbSp_ButtonMenuClick(const QString& key);

  // ---- menu and toolbar commands (windows/title/TitleCommands.cpp) ----
  // "&Загрузить": the record emptied (references, the title page's as-read values and the
  // formats kept), then the activation reads the document afresh.
  void mnuFileLoad_Click();
  // The designation, "(change number)" when there is one, a blank and the name without its
  // line marks "¶", trimmed: the text the print preview puts on the clipboard.
  QString PreviewText() const;
  // PreviewText on the clipboard, then the print preview of the active worksheet.
  void mnuFilePreview_Click();
  // "Registrar" and "eco" of the program folder started without arguments when they are files
  // that may be run; otherwise the program's message.
  void mnuRegistrar_Click();
  void mnuEco_Click();
  // The PDF of the window's document (menu and toolbar), when the window may write.
  void PdfCommand();
  void mnuDocuDelete_Click();
  // Forms (or forms anew) the window's document and shows the sheets its stamps count; the
  // forming's texts go to `status`.
  void FormDocument(platform::ui::StatusPanel& status);
  // Forms the active worksheet (status panel 1), then docks the window compact at the
  // spreadsheet window's right edge and on top; "DocuPreview:" and the failure otherwise.
  void DocuPreview();
  void mnuDocuPrint_Click();
  // Back to the data-entry layout, the sheet count shown, the window docked on top; the log line
  // "раcформировано" only when a worksheet was disbanded.
  void mnuDocuDisband_Click();
  void mnuDocuSplit_Click();
  void mnuDocuRowsAdd_Click();
  void mnuDocuRowsDel_Click();
  // The positions of the specification numbered with the step; 0 empties them.
  void MenuRenumberItems(int nStep);
  void RenumberStepOne();
  void mnuDocuSortOboz_Click();
  // Purchased items and materials of the specification written to the database (not in the
  // quend015 and quend045 editions).
  void mnuDocuToDB_Click();
  // A new specification of variant A (1) or B (2) for the designation selected on the active
  // worksheet; once made, it is the window's document: its worksheet active and its record shown.
  void mnuDocuNewSp_Click(int index);
  void mnuDocuSect_Click();
  // The database picker opened on a section, docked at the spreadsheet window; this window
  // hides until the picker closes. A picker that cannot open leaves this window shown.
  void DataBaseShow(const QString& sSect);
  void mnuDocuUpdateVN_Click();
  void mnuDocuUpdateTree_Click();
  void mnuSett_Click();
  // The settings dialog; not in this build: the window says so. The window comes back as it was,
  // and its next activation reads.
  void mnuSettOpt_Click();
  void mnuHelpManual_Click();
  // The about box, with stay-on-top off while it shows; then the activation (which reads nothing
  // after the box's OK).
  void mnuHelpAbout_Click();

  // ---- the default-text mode (windows/title/DefaultTexts.cpp) ----
  // Ctrl+B (the item's check mark as the user's choice left it): in, the fields show this computer's default
  // texts (the other fields disabled and empty); out, the texts stored for this computer and the document
  // shown again.
  void mnuSettDefu_Click();
  void FormAddDefault(const clsAttDoc& oADDef, bool bDefault);
  static QString AddTextByDef(const QString& sText, const QString& sAttDocDef, bool bDefault);
  void FormIsEnabled();

  // ---- activation: the document of the active worksheet read into the fields ----
  // Runs where the program shows the window, when a modal child or the picker closes, and from
  // the reload commands. A window not shown does nothing; coming back from a modal child
  // (frame::gModalClosed raised) lowers the flag and reads nothing. Otherwise: a workbook is
  // added when none is open (from the template "ostrim.xltx" beside the program, else empty),
  // the active worksheet's list row is read into the record (none: the new-document command
  // runs), the page-boundary marks are drawn and the sheet count shown, the Document menu set,
  // the lists, default texts and the project's letter read from the database when it is
  // reachable, and the record shown in the fields. A failure is reported as "Form_Activate:"
  // with the step it came from ("n = "). Without a spreadsheet application nothing is read.
  void Form_Activate();

  // ---- the Document menu ----
  // Opening the menu (and after the activation and the commands that change the worksheet): the
  // change notices open to the user into the notice submenu, and the items enabled by the window's
  // document (its kind and layout, and whether it waits for its first input). The one place that
  // sets the items.
  void mnuDocu_Click();
  // While activating: the general-data and variant-B boxes ticked for such a document. Nothing
  // outside an activation.
  void SheetStateToForm();
  // The worksheet on screen prepared as a new document: a worksheet in its workbook (a selected
  // designation names it, else "ОБОЗ.НАЧЕНИЯ.НЕТ"; a workbook never saved gets none) bound as the
  // session's new document, the record emptied and filled with this computer's default texts and
  // shown, the window full and on top with the designation field focused. Run by the activation
  // (`byActivation`: a read-only workbook then leaves the window showing no document, and the sheet
  // of the new document still waiting shows it again) and by the command.
  void mnuDocuNew_Click(bool byActivation = false);
  // The same from the menu item and the toolbar: a failure is reported as "mnuDocuNew_Click:".
  void NewDocumentCommand();
  // The keys and clicks made into the window for a new document the command refused (typed ahead
  // while its box stood) are dropped, not landed in the document still shown; the status panel
  // says how many.
  void DropTypedForRefusedNew();

  // ---- the designation and the blank of a new document (windows/title/DesignationField.cpp) ----
  // A change of the designation: the change row and the inventory number checked, the field
  // marked, the first use proposed, the supplier and technology of the product, the document
  // type from the code (which may write the code of its type back: a nested run), the
  // annulment or the registry state and name, the worksheet named after the designation; while
  // the document is new, its blank: the data-entry sheet of the kind the type names, or a
  // specification (variant B with the chosen count of executions). Nothing but the flag while
  // the name still shows its load text. Without an active workbook the worksheet steps are left
  // out. A failure of the spreadsheet is reported as "txtOboz_Change:".
  void txtOboz_Change();
  // The file name offered by the first insert button (shown while it differs from the document's
  // designation, change number and name); the clipboard's button always shown.
  void CommandToObozVisible();
  // An insert button: its offer (the file name; the clipboard's text for the third) parsed into
  // designation and name; an empty offer or "(пусто)" does nothing.
  void cmdToObozNaim_Click(int index);
  // The right button on the designation: a clipboard text with a run of five blanks gives the
  // designation before it and the name after it.
  void txtOboz_MouseDown(int button);
  void cmdToNaim_Click();
  void chkLU_Click();
  void txtObozLU_Change();
  void chkOD_Click();
  void chkSpB_Click();

  // ---- name, document type and first use (windows/title/NameField.cpp) ----
  // The name's font by its line count; while activating its lines marked; otherwise the
  // registry's name compared (blue with the registry's name in the tool tip and the two
  // registry buttons when it differs) and the field marked, the type taking its colour.
  void txtNaim_Change();
  // Enter, and Backspace or Delete beside a line end, mark the name's lines again and keep the
  // caret where the edit left it.
  void txtNaim_KeyUp(int key);
  // The type's tool tip and height by its lines; a type not written by the designation handler
  // puts the code of its type at the end of the designation.
  void txtTdoc_Change();
  // The first use black when it is the base designation of a document with a code (not a
  // program's), or begins the where-used text (else the stored first use); blue, bold and
  // "Уточните Перв. примен." otherwise.
  void PervCheck();
  // Every line of a multi-line name made one line and ended with "¶" before its line break; a
  // text of one line comes back unchanged.
  static QString NaimLinesMark(const QString& text);
  // Where the caret goes when a released key calls for the name's lines to be marked again: Enter
  // one on; Backspace or Delete next to "¶" before the caret one back, or before a line break
  // where it is; none when the key calls for nothing. The caret counts CR LF as two characters.
  static std::optional<int> NaimMarkCaret(const QString& text, int caret, int key);

  // ---- the floating list (windows/title/FloatList.cpp) ----
  // Opens cboFloat over the field: at its left and top, 10 twips narrower, filled with the field's
  // entries (an empty item first below 20 entries), its text the field's on one line, dropped
  // down and focused.
  void FloatListShow(windows::Control& field);
  // Writes the list's text into the field under it by the field's rule ("Отмена" writes nothing),
  // then parks the list (hidden at lblProj, empty, locked) and gives the focus to cmdInput. With no
  // field under the list it only hides it.
  void FloatListToField();
  // A field's entries; `employees` gets the employees' surnames for a signature name, else one
  // empty text.
  QStringList FloatEntries(const windows::Control& field, QStringList& employees);
  // With the filter on, a first entry and an employee read: every entry that is no employee's
  // surname (letter case ignored) made empty.
  static QStringList FloatEmployeeFilter(const QStringList& entries, const QStringList& employees, bool only);
  // The list's items: an empty one first below 20 entries, then the entries that are not empty.
  static QStringList FloatItems(const QStringList& entries);
  // The first-use candidates of a designation: the where-used text, the product designation of a
  // document with a code, else the documents of the active workbook; one empty entry without a
  // designation.
  static QStringList FloatFirstUse(const QString& oboz, const clsAttDoc* record);

  // ---- project, change row, spin control, letters, sheet number, organisation (ChangeRow.cpp) ----
  void ProjCheck();
  void chkProj_Click();
  void txtIzme_Change();
  void IzmeCheck();
  void txtIzml_DblClick();
  // Places the spin control at the field's right edge and loads it with the field's number.
  void NumbSpinShow(windows::Control& field);
  void scrNumb_Change();
  // What the spin control holds for a field's text: for the change number empty 0, "—" 1, n as
  // n + 1; for the sheet number the number; a number out of 0..32767 the nearest one within.
  static int SpinValueOf(const QString& text, bool changeNumber);
  void LiteCheck();
  void PageCheck();
  void txtFirm_Change();
  // Gives the field the focus when it can take it; false when it cannot.
  bool FocusField(windows::Control& field);

  // ---- signature rows (windows/title/SignatureRows.cpp) ----
  // With "OnlyEmloyees" on and an employee list read, a name outside the list blue and bold with
  // "Нет в списке сотрудников"; otherwise the window-text colour, normal, no tool tip.
  void WorkerCheck(windows::Control& field);
  // A date field's text colour: black for today as "dd.mm.yyyy" or "dd.mm.yy", magenta for
  // another date, red for a text that is no date (an empty one too).
  void DateColor(windows::Control& field);
  static qint32 DateColorOf(const QString& text);
  // A signature name's change: the employee check; the developer's and checker's also decide who
  // may edit the product lists.
  void SignatureNameCheck(windows::Control& field);
  // The state after the stored one ("0" 1, "1" 2, "2" 0); any other text keeps `current`.
  static int NextRenewState(const QString& stored, int current);
  // "All dates": every renew box whose followed field holds text takes the box's state (ticked 1,
  // cleared 0), its date and its stored state; the others go to 0 and store nothing.
  void chkDate_Click();
  // "All PDF dates": a row's PDF box cleared while its renew box is 0, else the box's state; each
  // row's flag stored.
  void chkDatePdf_Click();

  // ---- inventory, approval, customer index, material, product lists (ExtraFieldChecks.cpp) ----
  void InpoCheck(windows::Control& inpo);
  void AlitCheck();
  // The inventory book's number of the designation (empty when the book lacks it); the tool tip
  // the designation, a blank and the book's note.
  void txtInpo_DblClick();
  // 0 left, 1 right, 2 centre: the customer index aligned, stored and handed to the page builders.
  void optIcusAlign_Click(int index);
  // The chosen font height stored and handed to the page builders; the field looks the same.
  void cboIcusFontSize_Click();
  // The hidden material black when it is in the materials list, blue otherwise.
  void MateCheck();
  // The product list shown by its box; stored unless the window loads or activates.
  void ProductListVisible(windows::Control& box);
  // Bold while the list's text differs from its stored value (the tag), letter case counting.
  static void ComboBoldIfChanged(windows::Control& combo);
  // The list's text stored for the designation's product; the list refilled; true once written.
  bool SuppTechToDB(windows::Control& box, windows::Control& combo);
  // Both product lists enabled unless the restricting edition is on and the field holds neither
  // the privileged surname nor, for a privileged login, an employee's surname.
  void SuppTechEnabled(windows::Control& field);

  // ---- the extra fields' button ----
  // ">>" pale red while an extra field is changed (also folded), bold while one shows blue text;
  // left alone while it shows the inventory book's blue.
  void MoreBackColor();
  // The model's material: its text into the hidden material list. Always false.
  bool MateMCADItemSelected(const QString& sMateMCAD, const QString& sMateDBSW, const QString& sDensMCAD);

  // ---- the input command (windows/title/TitleInput.cpp) ----
  // The fields into the record, the database and the document's list row; the fields repainted,
  // the lists re-read, the PDF made (cmdInputAndPDF), the workbook saved by its change number
  // when "Сохранять по вводу" is ticked, the log line written once the list row is. While it
  // runs the input buttons, the menus and the toolbar are disabled.
  void cmdInput_Click();
  void cmdInputAndPDF_Click();
  // The document's PDF into the project's duplicates folder, today's date put into the date
  // columns the settings choose; no file written: the PDF printer. A document with neither
  // designation nor name is refused.
  void CreatePDF();
  // The active worksheet printed on the PDF printer, the file name offered on the clipboard.
  void PrintPDF(const QString& sObozNaim);
  // "Сохранять по вводу" stored at once, by a click on the shown window only.
  void chkSaveFile_Click();

  // ---- extra fields and the title page ----
  // ">>" shows the extra fields (with the accounting row when its setting is on), "<<" folds them.
  void cmdMore_Click();
  // The title-page switch: its button shown, the approval sheet's controls from the record and
  // enabled without a title page, the first sheet number one on or one back.
  void chkTitPage_Click();
  void cmdTitPage_Click();

  // ---- the common pattern of the fields ----
  // Every caption label grey, the given ones black (the first only with lightFirst), the spin
  // control hidden; nothing in the default-text mode.
  void LabelsHighlight(windows::Control* first, windows::Control* second, bool lightFirst);
  void LabelsHighlightBoth(windows::Control* first, windows::Control* second);
  // Empties the fields in this order, each running its own change handling.
  void FieldClear(const QList<windows::Control*>& fields);
  // The clear button shown exactly while one of the fields holds more than blanks.
  void ClearButtonVisible(windows::Control& button, const QList<windows::Control*>& fields);
  // The combo box holds an empty item, then every entry of the list (empty and repeated ones too).
  static void ComboFill(windows::Control& combo, const QStringList& items);
  // The item (compared as given) equals an entry made one line, letter case ignored. False for an
  // empty item or list.
  static bool ItemIsExist(const QStringList& items, const QString& item);
  // True while the default-text mode is on (its menu item checked).
  bool DefaultTextMode() const;

  // ---- from the Qt window ----
  void CloseFromWindow(windows::title::TitleForm& window);
  void FormGone(windows::title::TitleForm& window);

 private:
  windows::Control& C(const char16_t* name, int index = -1) const;
  void RegisterNames();
  void Wire(windows::ControlSet& controls);
  // The change step of every field and the clear buttons (windows/title/TitleFields.cpp).
  void WireFields(windows::ControlSet& controls);
  // The designation's, name's and type's controls (DesignationField.cpp, NameField.cpp).
  void WireDesignation(windows::ControlSet& controls);
  // The floating list's events and timer, the fields' focus table, the change row's controls.
  void WireFloatList(windows::ControlSet& controls);
  void WireFocus(windows::ControlSet& controls);
  void WireChangeRow(windows::ControlSet& controls);
  void WireSignatureRows(windows::ControlSet& controls);
  void WireExtraFields(windows::ControlSet& controls);
  void WireCommands(windows::ControlSet& controls);
  // The input's steps (TitleInput.cpp), run by cmdInput_Click with their messages collected.
  void InputSteps();
  // The window docked at the spreadsheet window's right edge and made top-most.
  void DockOnTop();
  // A renew box's click (its row given as the table's entry), its state applied, a PDF box's.
  void RenewClick(const void* row);
  void RenewApply(const void* row, int state);
  void PdfClick(const void* row);
  // The field under the floating list; none while it is parked.
  windows::Control* FloatListField() const;
  // Where the focus goes as the floating list closes: to cmdInput (the list closed by itself), or
  // where it went (the list left for another control).
  enum class FocusAfterList { ToInput, WhereItWent };
  // FloatListToField, the focus as `focus` says.
  void FloatListClose(FocusAfterList focus);
  void FloatWrite(windows::Control& field, const QString& text);
  void FloatDesignation(windows::Control& field, const QString& text);
  // A field marked by the common pattern's row of the field; returns its colour.
  qint32 MarkField(windows::Control& field);
  // The window's worksheet, named after the designation `d` and change number `izme` unless only
  // offered by a reading; none while the window may not write it.
  std::optional<xl::Worksheet> NameDocumentSheet(const QString& d, const QString& izme);
  // The blank of a new document of type T (empty: a specification) on the worksheet.
  void NewDocumentBlank(const xl::Worksheet& sheet, const QString& type, qint16 variants);
  // The input buttons, the save box, the status bar, ">>" and the title-page controls.
  void WireInput(windows::ControlSet& controls);
  // Raises the Change of a field by name: an unchanged text written by the transfer still runs it.
  void RegisterChangeByName(const char16_t* field);
  void CentreOnScreen();
  void ClosingSteps(windows::title::TitleForm& window);
  void Close(bool fromOwnHandler);
  // The top of a control on the client area counted from under the menu bar (toolbar included).
  int ClientTop(const windows::Control& control) const;

  Variables m_vars;
  windows::title::DocumentSession m_session;
  windows::NameTable m_names;
  std::shared_ptr<windows::ControlSet> m_controls;
  QPointer<windows::title::TitleForm> m_form;
  bool m_terminating = false;
};
