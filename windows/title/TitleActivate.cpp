// The activation of the title-block window (the active worksheet's document read into the
// fields), the Document menu's states and the new-document command.

#include <optional>
#include <utility>

#include "attributes/clsAttDoc.h"
#include "attributes/clsAttrECO.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/AppInfo.h"
#include "frame/CommunPath.h"
#include "frame/EditionProfiles.h"
#include "frame/ErrorHandler.h"
#include "frame/EventSink.h"
#include "frame/Messages.h"
#include "frame/ReadOnlyWorkbook.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScopeGuards.h"
#include "platform/ui/ScreenCatchUp.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/TitleControls.h"
#include "windows/title/TitleForm.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::title::ActiveWorksheet;
using windows::title::Yield;

namespace {

const QString kFrameName = QStringLiteral("ESKD_A4v1");
const QString kTemplate = QStringLiteral("ostrim.xltx");

clsOstrim& Ostrim() {
  if (!frame::gOstrim) throw platform::Error(QStringLiteral("Объект класса документов не создан"), 91);
  return *frame::gOstrim;
}

// The window was closed while the activation let pending events run: it ends quietly.
struct WindowClosed {};

// A flag of the window raised for a scope (when `on`; one raised already stays so), as it was after.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag, bool on = true) : m_flag(flag), m_was(flag) { m_flag = m_was || on; }
  ~RaisedFlag() { m_flag = m_was; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& m_flag;
  bool m_was;
};

bool StoredOn(frame::KeptKey key) {
  return frame::ReadStoreText(frame::keptKey(key), QStringLiteral("0")) == u"1";
}

// The status line of a new document the window no longer waits for on its sheet.
QString NoLongerWaiting(const QString& name) {
  return QStringLiteral("Новый документ «%1» больше не ждёт ввода: книга изменена вне этого окна").arg(name);
}

// What a window that shows no document on the sheet on screen tells the user to do.
QString NoDocumentHint(const xl::Worksheet& shown) {
  const xl::Workbook book = shown.parent();
  // A workbook never saved gets no document until it is (the new-document step has said so).
  if (book.path().isEmpty())
    return QStringLiteral("Сохраните книгу (Файл > Сохранить как), затем Документ > Новый");
  if (frame::WorkbookReadOnly(book))
    return QStringLiteral("Книга открыта только для чтения: выберите документ на его вкладке");
  if (StartOstrim::IsListOrTreeSheet(shown.name()))
    return QStringLiteral(
               "На листе «%1» документа нет: выберите документ на его вкладке или Документ > Новый")
        .arg(shown.name());
  return QStringLiteral("Выберите документ на его вкладке или Документ > Новый");
}

}  // namespace

void frmTitle1::Form_Activate() {
  using namespace frame;
  if (!m_form || !C(u"frmTitle1").visible()) return;
  int n = 1;
  // A handler of the window runs: a close asked for meanwhile waits until it returns.
  const std::shared_ptr<windows::ControlSet> controls = m_controls;
  windows::ControlSet::Dispatch running(*controls);
  windows::StatusPanelOf panel(C(u"sbStatus", 1));
  m_vars.bActivating = true;
  n = 2;
  // Back from a modal child: nothing is read, unsaved edits stay.
  if (gModalClosed) {
    gModalClosed = false;
    m_vars.bActivating = false;
    return;
  }
  if (!gExcel) {
    m_vars.bActivating = false;
    return;
  }
  const auto report = [&](const QString& description) {
    m_vars.bActivating = false;
    Commun::ShowMessage(QStringLiteral("Form_Activate:") + vb::kCrLf + description + vb::kCrLf +
                        QStringLiteral("n = ") + QString::number(n));
  };
  // Pending events run at each progress text; the window may be closed meanwhile.
  const windows::title::TitleForm* own = m_form;
  const auto yield = [&] {
    Yield();
    if (m_form != own) throw WindowClosed();
  };
  const auto status = [&](const QString& text) {
    Commun::SetStatusText(&panel, text);
    if (m_form != own) throw WindowClosed();
  };
  // What was typed for a new document stays with it, whatever the window reads now.
  KeepNewDocument();
  Commun::GuardWith(report, false, [&] {
    try {
      platform::ui::WaitCursor wait;
      yield();
      status(QStringLiteral("Считывание атрибутов документа ..."));
      n = 3;
      C(u"chkTitPage").setEnabled(true);
      C(u"cmdTitPage").setEnabled(true);
      if (gDesiDocDB) m_vars.employees = gDesiDocDB->ExtractWorkers();

      // The workbook: the active one, or a new one when none is open.
      gAttDoc->Clear();
      m_vars.sDocFileName.clear();
      if (gExcel->workbooksCount() > 0) {
        const std::optional<xl::Workbook> book = gExcel->activeWorkbook();
        if (!book) throw platform::Error(QStringLiteral("Нет активной книги"), 91);
        C(u"frmTitle1")
            .setText(Commun::TitleVersion() + QStringLiteral("   ") + gExcel->name() +
                     QStringLiteral(" - [") + book->name() + u']');
        if (!book->path().isEmpty()) m_vars.sDocFileName = Commun::SplitFileExt(book->name());
      } else {
        const QString templatePath = Commun::PathJoin(appInfo().folder, kTemplate);
        if (windows::title::Func().FileExists(templatePath))
          gExcel->addWorkbook(templatePath);
        else
          Ostrim().ExcelWorkbookAdd(gExcel);
        // The workbook the window works on from now: its sheet events come here, as those of a
        // workbook open at the window's load do.
        StartOstrim::HookWorkbookEvents();
      }
      m_vars.sProjName = Commun::ActiveProjectName();
      std::optional<xl::Worksheet> shown = ActiveWorksheet();
      if (!shown) throw platform::Error(QStringLiteral("Активный лист не является рабочим листом"), 13);
      bool restoring = false;  // the new document shown again: its sheet is laid out and named already
      QString said;            // what the status panel says once the reading is over

      // What the window shows: a list or tree sheet holds no document and starts none; a waiting
      // new document's own sheet shows it with what was typed (a row «список» held for that sheet
      // before its request is its input's to write anew); a sheet with a row on the list sheet is
      // that row's document (a new document found there by its name waits no more); any other
      // sheet starts a new document (on the sheet of one given up, without what was typed for it).
      status(QStringLiteral("Поиск атрибутов в листе \"список\"..."));
      windows::title::DocumentSession::NewDocument* pending = nullptr;
      // What was typed into the document before the database picker, for its reading after it.
      const std::optional<clsAttDoc> typedBefore = m_session.takeTyped(*shown);
      bool rowRead = false;
      // The count shown is always this worksheet's: none is counted for it until it is read (a new
      // document's sheet, shown again or started, counts only once its sheet is laid out).
      gPagesCount = 0;
      if (StartOstrim::IsListOrTreeSheet(shown->name())) {
        m_session.unread();
      } else if ((pending = m_session.waitingOn(*shown))) {
        m_session.resumeNew(*pending);
        ShowNewDocument();
        restoring = true;
        if (!pending->givenUp.isEmpty()) said = NoLongerWaiting(std::exchange(pending->givenUp, QString()));
      } else if (Ostrim().AttribsFromSPIS(*gAttDoc, shown, &panel, gEventsOff)) {
        if (const QString gone = m_session.listed(*shown); !gone.isEmpty()) said = NoLongerWaiting(gone);
        m_session.read(*shown);
        rowRead = true;
        status(QStringLiteral("Вставка границ листов ..."));
        qint32 state = 0;
        Ostrim().PageSpliterUpdate(*shown, settings.CarryOfRecords, gPagesCount, state,
                                   settings.TypesDocsMad);
        status(QStringLiteral("Вставка количества листов ..."));
        bool titlePage = false;
        if (gPagesCount == 0) gPagesCount = windows::title::FormedSheetsCount(shown, titlePage);
        TextBoxPagesCount(gPagesCount, titlePage);
      } else if ((pending = m_session.pendingOn(*shown))) {
        m_session.resumeNew(*pending);
        ShowNewDocument();
        restoring = true;
      } else {
        // A new document given up here (its workbook's file replaced meanwhile): none of what was
        // typed for it goes to the one started now.
        const QString gone = m_session.takeDropped(*shown);
        // Read as a sheet without a row; the new document, when one is started, is bound instead.
        m_session.read(*shown);
        n = 101;
        status(QStringLiteral("Документ > Новый"));
        n = 102;
        mnuDocuNew_Click(true);
        // No new document came of it (a workbook never saved, a workbook that may not be
        // written): the window read no document, and writes none until one is shown or started.
        if (!m_session.isNew()) m_session.unread();
        if (!gone.isEmpty()) {
          said = NoLongerWaiting(gone);
          // The new document's next reading (its sheet is shown as it comes) says so again.
          if (windows::title::DocumentSession::NewDocument* started = m_session.waiting())
            started->givenUp = gone;
        }
      }
      const bool none = m_session.fields() == windows::title::DocumentSession::Fields::NotRead;

      m_vars.gFrameName = kFrameName;
      for (const char16_t* name : {u"chkOD", u"cboVarsCount", u"chkSpB"}) C(name).setVisible(true);
      mnuDocu_Click();
      AccoCustFieldsVisible();
      status(QStringLiteral("Состояние формы"));
      SheetStateToForm();

      // The lists, this computer's default texts and the project's letter come from the database
      // when it is reachable; the record is shown in the fields either way.
      {
        std::optional<clsDesiDocDB::ConnBracket> database;
        if (gDesiDocDB) database.emplace(*gDesiDocDB);
        // A window that shows no document shows no default texts either.
        if (database && *database && !none) {
          status(QStringLiteral("Добавление атрибутов По умолчанию"));
          n = 60;
          clsDesiDocDB& db = *gDesiDocDB;
          m_vars.names = db.ExtractFromField(QStringLiteral("NAIMS"), QStringLiteral("NAIM"));
          m_vars.materials = db.ExtractFromField(QStringLiteral("MATES"), QStringLiteral("MATE"));
          m_vars.organisations = db.ExtractFromField(QStringLiteral("FIRMS"), QStringLiteral("FIRM"));
          m_vars.suppliers = db.ExtractFromField(QStringLiteral("PRODUCTS"), QStringLiteral("PROD_SUPP"));
          ComboFill(C(u"cboSupp"), m_vars.suppliers);
          m_vars.technologies = db.ExtractFromField(QStringLiteral("PRODUCTS"), QStringLiteral("PROD_TECH"));
          ComboFill(C(u"cboTech"), m_vars.technologies);
          n = 61;
          db.AttribsGetByDefault(*gAttDoc, gComputerName, gEditionQuend015);
          db.LiteFromDB(*gAttDoc, Commun::ActiveProjectName());
        }
        // Back from the database picker: what was typed and not yet entered stays over the row.
        if (rowRead && typedBefore) ShowTypedAgain(*typedBefore);
        const RaisedFlag sheetKept(m_vars.sheetLaidOutAlready, restoring);
        Commun::AttribsToForm(*this, *gAttDoc, m_vars.gFrameName);
        ShowNewDocumentKinds();
        m_vars.fieldsShown = true;
      }
      // A new document waiting for its input says so, as the new-document command left it; a
      // window that shows none says what to do.
      if (said.isEmpty())
        said = m_session.isNew() ? windows::title::NewDocumentPrompt()
               : none            ? NoDocumentHint(*shown)
                                 : QString();
      status(said);
      yield();

      // The supplier and technology boxes as stored (their clicks store nothing while activating).
      C(u"chkSupp").setValue(StoredOn(KeptKey::SuppVisible) ? 1 : 0);
      C(u"chkTech").setValue(StoredOn(KeptKey::TechVisible) ? 1 : 0);
      n = 63;
      if (m_vars.sDocFileName.isEmpty()) {
        const QString file = gAttDoc->aFile();
        const qsizetype dot = file.lastIndexOf(u'.');
        m_vars.sDocFileName = file.isEmpty() ? QStringLiteral("(пусто)") : dot >= 0 ? file.left(dot) : file;
      }
      yield();
      n = 64;
      CommandToObozVisible();
      m_vars.bActivating = false;
    } catch (const WindowClosed&) {
    }
    return true;
  });
  m_vars.bActivating = false;
  if (m_form) {
    m_form->raise();
    m_form->activateWindow();
  }
}

void frmTitle1::mnuDocu_Click() {
  using namespace frame;
  windows::StatusPanelOf panel(C(u"sbStatus", 1));
  const QString saved = panel.text();
  Commun::SetStatusText(&panel, QStringLiteral("Поиск доступных ИИ..."));
  m_vars.ecoList =
      gDesiDocDB && gAttrECO ? gDesiDocDB->ECO_EcoList(*gAttrECO, true, false, gUserName) : QStringList();
  C(u"mnuDocuEco", 0).setText(m_vars.ecoList.value(0));
  Commun::SetStatusText(&panel, saved);

  // The window's document, whichever sheet is on screen now: the menu takes no other one.
  std::optional<xl::Worksheet> sheet = m_session.sheet();
  qint32 sod = 0;
  bool spb = false, od = false;
  const qint32 form = sheet ? Ostrim().DocumIsForm(sheet, sod, spb, od) : -1;
  // What the worksheet is, by its row of the table of kinds.
  const kinds::DocumentKind* entry = kinds::KindOfEntry(sod);
  const kinds::DocumentKind* formed = kinds::KindOfFormed(sod);
  const bool isNew = DocNew();
  const struct {
    const char16_t* items[5];
    bool enabled;
  } states[] = {
      {{u"mnuDocuDelete", u"delete"}, form >= 0 && !isNew},
      {{u"mnuDocuDisband", u"disband"}, form == 1},
      {{u"mnuDocuSplit", u"mnuDocuRowsAdd", u"mnuDocuRowsDel", u"mnuDocuSect", u"mnuDocuToDB"},
       entry && entry->itemRows && !isNew},
      {{u"mnuDocuSortOboz"}, entry && entry->specification},
      {{u"mnuDocuRenumber", u"renumber"},
       (entry && entry->specification) || (formed && formed->specification)},
      // A window that shows no document offers only a new one.
      {{u"mnuDocuPrint", u"forprint", u"mnuDocuUpdateVN", u"mnuDocuUpdateTree"}, sheet.has_value()},
      {{u"cmdInput", u"cmdInputAndPDF", u"mnuFileInput", u"mnuPDF", u"pdf"}, sheet.has_value()},
  };
  for (const auto& state : states)
    for (const char16_t* item : state.items)
      if (item) C(item).setEnabled(state.enabled);
  for (int i = 1; i <= 2; ++i) C(u"mnuDocuNewSp", i).setEnabled(sheet.has_value());
}

void frmTitle1::SheetStateToForm() {
  using namespace frame;
  if (!m_vars.bActivating) return;
  std::optional<xl::Worksheet> sheet = m_session.sheet();
  qint32 sod = 0;
  bool spb = false, od = false;
  if (sheet) Ostrim().DocumIsForm(sheet, sod, spb, od);
  // The Document menu's items are mnuDocu_Click's alone (the activation has run it): a new
  // document waiting for its input keeps "Удалить" off.
  C(u"chkOD").setValue(od ? 1 : 0);
  if (C(u"txtTdoc").text() == u"Общие данные" && !od) C(u"txtTdoc").setText(QString());
  C(u"chkSpB").setValue(spb ? 1 : 0);
}

void frmTitle1::DropTypedForRefusedNew() {
  // Typed ahead for the new document the command refused (its box said so): they would land in the
  // document the window still shows, in whichever field has the focus.
  if (!m_form) return;
  const int dropped = platform::ui::dropHeldInput(*m_form);
  if (dropped == 0) return;
  windows::title::IgnoreFailure([&] {
    windows::StatusPanelOf panel(C(u"sbStatus", 1));
    Commun::SetStatusText(
        &panel, QStringLiteral("Новый документ не создан: нажатия клавиш и щелчки для него не приняты: %1")
                    .arg(dropped));
  });
}

void frmTitle1::mnuDocuNew_Click(bool byActivation) {
  using namespace frame;
  // The sheet on screen: the user's, whatever the window showed before.
  const std::optional<xl::Worksheet> shown = ActiveWorksheet();
  if (!shown) throw platform::Error(QStringLiteral("Нет активного рабочего листа"), 91);
  // A new document the window shows keeps what was typed for it (the activation has kept it).
  if (!byActivation) KeepNewDocument();
  // A workbook opened read-only gets no new document (the activation's reading says nothing).
  if (byActivation ? frame::WorkbookReadOnly(shown->parent())
                   : frame::RefusedAsReadOnly(shown->parent(), QStringLiteral("создание нового документа"))) {
    if (!byActivation) DropTypedForRefusedNew();
    return;
  }
  std::optional<ExcelOptimizeScope> bulk;
  bulk.emplace(ApplicationOf(*shown));
  std::optional<xl::Worksheet> made;
  QString name;
  const bool started = Ostrim().DocumentIsNew(*shown, settings.ExcelFontName, settings.FontItalic, made, true,
                                              false, name, false) &&
                       made;
  if (!started && !byActivation) DropTypedForRefusedNew();
  if (started) {
    // The new document's worksheet is the window's document from now, and the one on screen; the
    // window is filled for it once it is bound. A sheet where a new document waits already (no
    // designation typed names it yet) shows that one again, with what was typed for it.
    windows::title::DocumentSession::NewDocument* pending = m_session.pendingOn(*made);
    const bool again = pending != nullptr;
    if (again)
      m_session.resumeNew(*pending);
    else
      m_session.startNew(*made);
    if (ActiveWorksheet() != made) {
      const windows::title::EventsOffScope eventsOff;
      made->activate();
    }
    // A workbook made in this run (none was open when the window loaded) sends its sheet
    // events from now on: typed section headings are headings before the first input.
    StartOstrim::HookWorkbookEvents();
    C(u"txtTdoc").setText(QString());
    // Cleared as boxes only: their clicks would name the new sheet after the designation still
    // shown and lay its blank.
    {
      const RaisedFlag clearing(m_vars.clearingKindBoxes);
      C(u"chkOD").setValue(0);
      C(u"chkSpB").setValue(0);
    }
    C(u"txtPags").setToolTip(QString());
    // No sheet of the new document is counted yet: the count of the document shown before is not its.
    gPagesCount = 0;
    gAttDoc->Clear();
    if (again) ShowNewDocument();
    if (gDesiDocDB) gDesiDocDB->AttribsGetByDefault(*gAttDoc, gComputerName, gEditionQuend015);
    {
      const RaisedFlag sheetKept(m_vars.sheetLaidOutAlready, again);
      Commun::AttribsToForm(*this, *gAttDoc, kFrameName);
      ShowNewDocumentKinds();
    }
    m_vars.fieldsShown = true;
    if (C(u"frmTitle1").height() <= windows::title::kCompactHeight) mnuViewPanel_Click();
    if (!C(u"mnuViewWtop").value()) ToggleTopMost();
    windows::title::IgnoreFailure([this] {
      windows::StatusPanelOf panel(C(u"sbStatus", 1));
      Commun::SetStatusText(&panel, windows::title::NewDocumentPrompt());
      // The designation comes next: the keys typed after the command land in its field.
      if (m_form) m_form->activateWindow();
      FocusField(C(u"txtOboz"));
    });
  }
  windows::title::IgnoreFailure([this] { mnuDocu_Click(); });
  bulk.reset();
}
