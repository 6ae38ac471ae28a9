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
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/TitleControls.h"
#include "windows/title/TitleForm.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::title::ActiveWorksheet;
using windows::title::DocumentSheet;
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

bool StoredOn(frame::KeptKey key) {
  return frame::ReadStoreText(frame::keptKey(key), QStringLiteral("0")) == u"1";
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
  // Back from a modal child, or from the picker on the sheet of a new document not yet input:
  // nothing is read, unsaved edits stay. The picker's sheet counts once, whichever sheet the
  // activation finds.
  const std::optional<xl::Worksheet> pickerSheet = std::exchange(m_vars.pickerSheet, std::nullopt);
  if (gModalClosed || (pickerSheet && m_vars.gDocNew && ActiveWorksheet() == pickerSheet)) {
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
      gActiveSheet = ActiveWorksheet();
      if (!gActiveSheet)
        throw platform::Error(QStringLiteral("Активный лист не является рабочим листом"), 13);

      // The document's row on the list sheet; none: a new document.
      status(QStringLiteral("Поиск атрибутов в листе \"список\"..."));
      if (!Ostrim().AttribsFromSPIS(*gAttDoc, gActiveSheet, &panel, gEventsOff)) {
        n = 101;
        if (!vb::Like(panel.text(), QStringLiteral("* Ввод"))) {
          status(QStringLiteral("Документ > Новый"));
          n = 102;
          mnuDocuNew_Click();
        }
      } else {
        // The count shown is always this worksheet's.
        gPagesCount = 0;
        status(QStringLiteral("Вставка границ листов ..."));
        qint32 state = 0;
        Ostrim().PageSpliterUpdate(*gActiveSheet, settings.CarryOfRecords, gPagesCount, state,
                                   settings.TypesDocsMad);
        status(QStringLiteral("Вставка количества листов ..."));
        bool titlePage = false;
        if (gPagesCount == 0) gPagesCount = windows::title::FormedSheetsCount(titlePage);
        TextBoxPagesCount(gPagesCount, titlePage);
      }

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
        if (database && *database) {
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
        Commun::AttribsToForm(*this, *gAttDoc, m_vars.gFrameName);
      }
      status(QString());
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
  std::optional<xl::Worksheet> sheet = DocumentSheet();
  qint32 sod = 0;
  bool spb = false, od = false;
  const qint32 form = sheet ? Ostrim().DocumIsForm(sheet, sod, spb, od) : -1;
  // What the worksheet is, by its row of the table of kinds.
  const kinds::DocumentKind* entry = kinds::KindOfEntry(sod);
  const kinds::DocumentKind* formed = kinds::KindOfFormed(sod);
  const bool isNew = m_vars.gDocNew;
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
  };
  for (const auto& state : states)
    for (const char16_t* item : state.items)
      if (item) C(item).setEnabled(state.enabled);
}

void frmTitle1::SheetStateToForm() {
  using namespace frame;
  if (!m_vars.bActivating) return;
  std::optional<xl::Worksheet> sheet = DocumentSheet();
  qint32 sod = 0;
  bool spb = false, od = false;
  const qint32 form = sheet ? Ostrim().DocumIsForm(sheet, sod, spb, od) : -1;
  C(u"mnuDocuDelete").setEnabled(!sheet || sheet->name() != u"список");
  C(u"mnuDocuDisband").setEnabled(form == 1);
  C(u"chkOD").setValue(od ? 1 : 0);
  if (C(u"txtTdoc").text() == u"Общие данные" && !od) C(u"txtTdoc").setText(QString());
  C(u"chkSpB").setValue(spb ? 1 : 0);
}

void frmTitle1::mnuDocuNew_Click() {
  using namespace frame;
  if (!gActiveSheet) gActiveSheet = ActiveWorksheet();
  if (!gActiveSheet) throw platform::Error(QStringLiteral("Нет активного рабочего листа"), 91);
  std::optional<ExcelOptimizeScope> bulk;
  bulk.emplace(ApplicationOf(*gActiveSheet));
  std::optional<xl::Worksheet> made;
  QString name;
  m_vars.gDocNew = Ostrim().DocumentIsNew(*gActiveSheet, settings.ExcelFontName, settings.FontItalic, made,
                                          true, false, name, false);
  if (m_vars.gDocNew) {
    // The new document's worksheet is the window's document from now, and the one on screen.
    if (made) {
      gActiveSheet = made;
      if (ActiveWorksheet() != made) {
        const windows::title::EventsOffScope eventsOff;
        made->activate();
      }
    }
    m_vars.blankAnswer = {};
    // A workbook made in this run (none was open when the window loaded) sends its sheet
    // events from now on: typed section headings are headings before the first input.
    StartOstrim::HookWorkbookEvents();
    C(u"txtTdoc").setText(QString());
    C(u"chkOD").setValue(0);
    C(u"chkSpB").setValue(0);
    C(u"txtPags").setToolTip(QString());
    gAttDoc->Clear();
    if (gDesiDocDB) gDesiDocDB->AttribsGetByDefault(*gAttDoc, gComputerName, gEditionQuend015);
    Commun::AttribsToForm(*this, *gAttDoc, kFrameName);
    if (C(u"frmTitle1").height() <= windows::title::kCompactHeight) mnuViewPanel_Click();
    if (!C(u"mnuViewWtop").value()) ToggleTopMost();
    windows::title::Skip([this] {
      windows::StatusPanelOf panel(C(u"sbStatus", 1));
      Commun::SetStatusText(&panel, windows::title::NewDocumentPrompt());
      if (m_form) m_form->activateWindow();
    });
  }
  windows::title::Skip([this] { mnuDocu_Click(); });
  bulk.reset();
}
