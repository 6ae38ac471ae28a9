// The commands of frmTitle1's menus and toolbar beyond the editing of the title block: reload,
// print preview, the two helper programs, the document commands on the active worksheet, the
// database picker and the settings dialog (not in this build), the manual and the about box.
// Each is a short procedure around an operation of another layer; a menu command reports an
// unexpected failure under its own name, a toolbar command passes it over (the operations' own
// messages still show).

#include <QFileInfo>
#include <QScopeGuard>

#include <functional>

#include "attributes/SheetFileText.h"
#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/AboutWindow.h"
#include "frame/ActivityLog.h"
#include "frame/CommunPath.h"
#include "frame/EditionProfiles.h"
#include "frame/ErrorHandler.h"
#include "frame/Forms.h"
#include "frame/Messages.h"
#include "frame/NotAvailable.h"
#include "frame/ReadOnlyWorkbook.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/UserManual.h"
#include "frame/WindowPlacement.h"
#include "platform/core/Error.h"
#include "platform/system/System.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScopeGuards.h"
#include "specification/FormCommands.h"
#include "specification/RowCommands.h"
#include "specification/Specification.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/options/frmOptions.h"
#include "windows/title/TitleForm.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;
using windows::title::ActiveWorksheet;
using windows::title::IgnoreFailure;

namespace {

// The document commands that write, as their refusals name them (frmTitle1::MayWrite). Forming,
// disbanding, the marks, the rows, the position numbers and the sorting change only the workbook in
// memory: they work in a workbook opened read-only too.
using Write = frmTitle1::WriteCommand;
const Write kDelete{u"документ не удалён", u"удаление документа"};
const Write kForm{u"документ не сформирован", u"формирование документа", false};
const Write kDisband{u"документ не расформирован", u"расформирование документа", false};
const Write kMarks{u"границы листов не вставлены", u"", false};
const Write kRowsAdd{u"строки не добавлены", u"добавление строк", false};
const Write kRowsDelete{u"строки не удалены", u"удаление строк", false};
const Write kRenumber{u"позиции не пронумерованы", u"нумерование позиций", false};
const Write kSort{u"документ не отсортирован", u"сортирование документа", false};
const Write kToDatabase{u"база данных не обновлена", u"обновление базы данных"};
const Write kPicker{u"база данных не открыта", u"", false};
const Write kRegister{u"ведомость не обновлена", u"обновление ведомости"};
const Write kPdf{u"PDF не создан", u"создание PDF"};

clsOstrim& OstrimObject() {
  if (!frame::gOstrim) throw platform::Error(QStringLiteral("Нет объекта документов"), 91);
  return *frame::gOstrim;
}

clsSpecification& Specification() {
  if (!frame::gSpecification) frame::gSpecification = std::make_shared<clsSpecification>();
  return *frame::gSpecification;
}

// A helper program of the program folder, started when it is a file that may be run.
bool HelperProgramStarts(const QString& name) {
  const QFileInfo file(Commun::PathJoin(frame::gAppPath, name));
  if (!file.isFile() || !file.isExecutable()) return false;
  platform::system::startProgram(file.absoluteFilePath(), {});
  return true;
}

// Puts the status panel's earlier text back when the scope ends.
class StatusKept {
 public:
  explicit StatusKept(Control& panel) : m_panel(panel), m_text(panel.text()) {}
  ~StatusKept() { m_panel.setText(m_text); }
  StatusKept(const StatusKept&) = delete;
  StatusKept& operator=(const StatusKept&) = delete;

 private:
  Control& m_panel;
  QString m_text;
};

}  // namespace

void frmTitle1::WireCommands(windows::ControlSet& controls) {
  struct Command {
    const char16_t* name;
    int index;
    void (frmTitle1::*handler)();
  };
  static const Command kMenus[] = {
      {u"mnuFileLoad", -1, &frmTitle1::mnuFileLoad_Click},
      {u"mnuFileInput", -1, &frmTitle1::cmdInput_Click},
      {u"mnuFilePreview", -1, &frmTitle1::mnuFilePreview_Click},
      {u"mnuViewUpdate", 1, &frmTitle1::Form_Activate},
      {u"mnuRegistrar", -1, &frmTitle1::mnuRegistrar_Click},
      {u"mnuEco", -1, &frmTitle1::mnuEco_Click},
      {u"mnuDocuDelete", -1, &frmTitle1::mnuDocuDelete_Click},
      {u"mnuDocuPrint", -1, &frmTitle1::mnuDocuPrint_Click},
      {u"mnuDocuDisband", -1, &frmTitle1::mnuDocuDisband_Click},
      {u"mnuDocuSplit", -1, &frmTitle1::mnuDocuSplit_Click},
      {u"mnuDocuRowsAdd", -1, &frmTitle1::mnuDocuRowsAdd_Click},
      {u"mnuDocuRowsDel", -1, &frmTitle1::mnuDocuRowsDel_Click},
      {u"mnuDocuSortOboz", -1, &frmTitle1::mnuDocuSortOboz_Click},
      {u"mnuDocuToDB", -1, &frmTitle1::mnuDocuToDB_Click},
      {u"mnuDocuSect", -1, &frmTitle1::mnuDocuSect_Click},
      {u"mnuDocuUpdateVN", -1, &frmTitle1::mnuDocuUpdateVN_Click},
      {u"mnuDocuUpdateTree", -1, &frmTitle1::mnuDocuUpdateTree_Click},
      {u"mnuSett", -1, &frmTitle1::mnuSett_Click},
      {u"mnuSettDefu", -1, &frmTitle1::mnuSettDefu_Click},
      {u"mnuSettOpt", -1, &frmTitle1::mnuSettOpt_Click},
      {u"mnuHelpManual", -1, &frmTitle1::mnuHelpManual_Click},
      {u"mnuHelpAbout", -1, &frmTitle1::mnuHelpAbout_Click},
      {u"mnuPDF", -1, &frmTitle1::PdfCommand},
  };
  for (const Command& m : kMenus) {
    const QString name = QString::fromUtf16(m.name) + QStringLiteral("_Click");
    controls(QStringView(m.name), m.index).on(Event::Click, [this, name, handler = m.handler] {
      Commun::GuardVoid(name, [this, handler] { (this->*handler)(); });
    });
  }
  for (int i = 0; i <= 5; ++i) {
    controls(u"mnuDocuRenumb", i).on(Event::Click, [this, i] { MenuRenumberItems(i); });
    const QString key = QStringLiteral("step%1").arg(i);
    controls(key).on(Event::Click, [this, key] { tbSp_ButtonMenuClick(key); });
  }
  for (int i = 1; i <= 2; ++i)
    controls(u"mnuDocuNewSp", i).on(Event::Click, [this, i] {
      Commun::GuardVoid(QStringLiteral("mnuDocuNewSp_Click"), [this, i] { mnuDocuNewSp_Click(i); });
    });
}

// ---- the toolbar ----

void frmTitle1::tbSp_ButtonClick(const QString& key) {
  using Handler = void (frmTitle1::*)();
  static const struct {
    const char16_t* key;
    Handler handler;
  } kButtons[] = {
      {u"view", &frmTitle1::mnuViewPanel_Click},
      {u"new", &frmTitle1::NewDocumentCommand},
      {u"delete", &frmTitle1::mnuDocuDelete_Click},
      {u"wtop", &frmTitle1::ToggleTopMost},
      {u"pdf", &frmTitle1::PdfCommand},
      {u"preview", &frmTitle1::mnuFilePreview_Click},
      {u"forprint", &frmTitle1::mnuDocuPrint_Click},
      {u"disband", &frmTitle1::mnuDocuDisband_Click},
      {u"db", &frmTitle1::mnuDocuSect_Click},
      {u"renumber", &frmTitle1::RenumberStepOne},
      {u"sett", &frmTitle1::mnuSettOpt_Click},
      {u"help", &frmTitle1::mnuHelpAbout_Click},
      {u"exit", &frmTitle1::mnuFileExit_Click},
  };
  for (const auto& b : kButtons)
    if (key == QStringView(b.key)) {
      IgnoreFailure([this, handler = b.handler] { (this->*handler)(); });
      return;
    }
}

void frmTitle1::tbSp_ButtonMenuClick(const QString& key) {
  for (int step = 0; step <= 5; ++step)
    if (key == QStringLiteral("step%1").arg(step)) {
      MenuRenumberItems(step);
      return;
    }
}

void frmTitle1::RenumberStepOne() { MenuRenumberItems(1); }

// ---- the File and View menus ----

void frmTitle1::mnuFileLoad_Click() {
  if (frame::gAttDoc) frame::gAttDoc->Clear();
  Form_Activate();
}

QString frmTitle1::PreviewText() const {
  QString text = C(u"txtOboz").text();
  const QString change = C(u"txtIzme").text();
  if (!change.isEmpty()) text += u'(' + change + u')';
  text += u' ' + QString(C(u"txtNaim").text()).remove(u'¶');
  return text.trimmed();
}

void frmTitle1::mnuFilePreview_Click() {
  const QString text = PreviewText();
  try {
    windows::title::Func().ClipboardSetText(text);
    if (!frame::gExcel) throw platform::Error(QStringLiteral("Нет приложения электронных таблиц"), 91);
    const std::optional<xl::Workbook> book = frame::gExcel->activeWorkbook();
    const std::optional<xl::Worksheet> sheet = book ? book->activeSheet() : std::nullopt;
    if (!sheet) throw platform::Error(QStringLiteral("Нет активного листа"), 91);
    sheet->printPreview();
  } catch (const std::exception& e) {
    Commun::ShowMessage(QStringLiteral("mnuFilePreview_Click: ") + platform::describe(e));
  }
}

void frmTitle1::mnuRegistrar_Click() {
  if (!HelperProgramStarts(QStringLiteral("Registrar")))
    Commun::ShowMessage(QStringLiteral("Регистратор обозначений не доступен"));
}

void frmTitle1::mnuEco_Click() {
  bool started = false;
  IgnoreFailure([&started] { started = HelperProgramStarts(QStringLiteral("eco")); });
  if (!started) Commun::ShowMessage(QStringLiteral("Генератор извещений не доступен"));
}

// ---- the Document menu ----

void frmTitle1::PdfCommand() {
  if (MayWrite(kPdf)) CreatePDF();
}

void frmTitle1::mnuDocuDelete_Click() {
  if (!MayWrite(kDelete)) return;
  Control& panel = C(u"sbStatus", 1);
  const StatusKept kept(panel);
  windows::StatusPanelOf status(panel);
  Commun::SetStatusText(&status, QStringLiteral("Удаление документа..."));
  const platform::ui::WaitCursor wait;
  if (const std::optional<xl::Worksheet> sheet = m_session.sheet()) OstrimObject().DocumentIsDelete(*sheet);
  mnuDocu_Click();
}

void frmTitle1::mnuDocuPrint_Click() {
  if (!MayWrite(kForm)) return;
  DocuPreview();
  mnuDocu_Click();
}

void frmTitle1::FormDocument(platform::ui::StatusPanel& status) {
  std::optional<xl::Worksheet> sheet = m_session.sheet();
  if (!sheet) return;
  CommunOstrimAndMcad::StartForm(sheet, &status);
  // The count shown, and stored by the next input, is the formed document's (its stamps), not
  // the estimate of the marks it had before.
  bool titlePage = false;
  if (const qint32 formed = windows::title::FormedSheetsCount(sheet, titlePage); formed > 0) {
    frame::gPagesCount = formed;
    TextBoxPagesCount(formed, titlePage);
  }
}

void frmTitle1::DocuPreview() {
  windows::StatusPanelOf status(C(u"sbStatus", 1));
  try {
    const platform::ui::WaitCursor wait;
    if (!m_session.sheet()) return;
    FormDocument(status);
    Commun::SetStatusText(&status, QString());
    DockOnTop();
  } catch (const std::exception& e) {
    Commun::ShowMessage(QStringLiteral("DocuPreview:\r\n") + platform::describe(e));
    Commun::SetStatusText(&status, QString());
  }
}

void frmTitle1::DockOnTop() {
  if (m_form) Commun::PlaceFormOnExcel(Commun::ExcelWindow(), *m_form, false);
  if (!C(u"mnuViewWtop").value()) ToggleTopMost();
}

void frmTitle1::mnuDocuDisband_Click() {
  using namespace frame;
  if (!MayWrite(kDisband)) return;
  windows::StatusPanelOf status(C(u"sbStatus", 1));
  bool disbanded = false;
  {
    const platform::ui::WaitCursor wait;
    Commun::SetStatusText(&status, QStringLiteral("Расформирование..."));
    qint32 marked = 0;
    if (std::optional<xl::Worksheet> sheet = m_session.sheet())
      disbanded = CommunOstrimAndMcad::DisbandFormed(sheet, &marked);
    // The count of the marks drawn again replaces the formed document's.
    if (marked > 0) gPagesCount = marked;
    TextBoxPagesCount(gPagesCount, false);
    Commun::SetStatusText(&status, QString());
    DockOnTop();
    mnuDocu_Click();
  }
  // Only a worksheet that was formed and now is not makes the line (the Latin "c" is the line's).
  if (disbanded && gAttDoc)
    Commun::WriteLog(QStringLiteral("раcформировано ") + gAttDoc->ObozIzmeNaim() + QStringLiteral("  ") +
                     Commun::SheetFileText());
}

void frmTitle1::mnuDocuSplit_Click() {
  if (!MayWrite(kMarks)) return;
  const std::optional<xl::Worksheet> sheet = m_session.sheet();
  if (!sheet) return;
  qint32 pages = 0;
  qint32 state = 0;
  OstrimObject().PageSpliterUpdate(*sheet, false, pages, state, frame::settings.TypesDocsMad);
}

void frmTitle1::mnuDocuRowsAdd_Click() {
  if (!MayWrite(kRowsAdd)) return;
  if (const std::optional<xl::Worksheet> sheet = m_session.sheet()) CommunOstrimAndMcad::RowsAdd(*sheet);
}

void frmTitle1::mnuDocuRowsDel_Click() {
  if (!MayWrite(kRowsDelete)) return;
  if (const std::optional<xl::Worksheet> sheet = m_session.sheet()) CommunOstrimAndMcad::RowsDelete(*sheet);
}

void frmTitle1::MenuRenumberItems(int nStep) {
  if (!MayWrite(kRenumber)) return;
  std::optional<xl::Worksheet> sheet = m_session.sheet();
  if (!sheet) return;
  Commun::GuardVoid(QStringLiteral("MenuRenumberItems"),
                    [&] { Specification().RenumberItems(sheet, OstrimObject(), nStep); });
}

void frmTitle1::mnuDocuSortOboz_Click() {
  if (!MayWrite(kSort)) return;
  std::optional<xl::Worksheet> sheet = m_session.sheet();
  if (sheet)
    Specification().SortByOboz(sheet, OstrimObject(), frame::settings.FirmCode, frame::settings.ObozSortBy);
}

void frmTitle1::mnuDocuToDB_Click() {
  using namespace frame;
  if (gEditionQuend015 || gEditionQuend045) return;
  if (!MayWrite(kToDatabase)) return;
  if (!gDesiDocDB) throw platform::Error(QStringLiteral("Нет подключения к базе данных"), 91);
  if (const std::optional<xl::Worksheet> sheet = m_session.sheet())
    Specification().PrchMateToDB(sheet, OstrimObject(), *gDesiDocDB);
}

void frmTitle1::mnuDocuNewSp_Click(int index) {
  using namespace frame;
  // The new specification goes into the workbook on screen, which must be one that may be written.
  if (const std::optional<xl::Worksheet> shown = ActiveWorksheet();
      shown && frame::RefusedAsReadOnly(shown->parent(), QStringLiteral("создание спецификации")))
    return;
  if (!gAttDoc) throw platform::Error(QStringLiteral("Объекты программы не созданы"), 91);
  // The command fills the run's record with the new specification's attributes. The window's
  // record stays its document's until the window reads the specification: a new document waiting
  // for its first input keeps what was typed for it and the sheet it names (its input writes that
  // sheet into the database), whether the specification was made or not.
  QString madeName;
  {
    const clsAttDoc windowRecord = *gAttDoc;
    const auto giveBack = qScopeGuard([&] { *gAttDoc = windowRecord; });
    if (!CommunOstrimAndMcad::NewSpecification(index == 1, index == 2)) return;
    madeName = gAttDoc->aShee();
  }
  // The new specification becomes the document of the window at once: its worksheet the active
  // one (without the workbook's activation event, which would reload this window from inside its
  // own command), then read as an activation reads it.
  if (gExcel) {
    const std::optional<xl::Workbook> book = gExcel->activeWorkbook();
    if (book)
      if (const std::optional<xl::Worksheet> made = book->findSheet(madeName)) {
        const windows::title::EventsOffScope eventsOff;
        made->activate();
      }
  }
  Form_Activate();
}

void frmTitle1::mnuDocuSect_Click() {
  if (MayWrite(kPicker)) DataBaseShow(QStringLiteral("Документация"));
}

void frmTitle1::DataBaseShow(const QString& sSect) {
  const platform::ui::WaitCursor wait;
  windows::Control& status = C(u"sbStatus", 1);
  // Cleared once the picker is shown; a new document not yet input keeps its prompt.
  const QString after = DocNew() ? windows::title::NewDocumentPrompt() : QString();
  status.setText(sSect + QStringLiteral("..."));
  frame::gPickerSection = sSect;
  windows::Control& form = C(u"frmTitle1");
  // What was typed into the document's fields comes back with the window once the picker closes.
  KeepTypedAcrossPicker();
  // Out of sight until the picker shows, the window is still the run's (the end watcher).
  const frame::HiddenForWork working(m_form);
  form.setVisible(false);
  // A picker that cannot open leaves this window where it was.
  const auto back = [&] {
    form.setVisible(true);
    status.setText(after);
  };
  try {
    // The first touch loads the picker on the section, on the window's document; it shows itself
    // on top.
    QWidget& picker = frame::Picker().Form();
    Commun::PlaceFormOnExcel(Commun::ExcelWindow(), picker, false);
  } catch (const frame::NotAvailable& e) {
    back();
    Commun::ShowMessage(e.description());
    return;
  } catch (...) {
    back();
    throw;
  }
  status.setText(after);
}

void frmTitle1::mnuDocuUpdateVN_Click() {
  if (!MayWrite(kRegister)) return;
  if (const std::optional<xl::Worksheet> sheet = m_session.sheet()) OstrimObject().UpdateVN(sheet);
}

void frmTitle1::mnuDocuUpdateTree_Click() {
  windows::StatusPanelOf status(C(u"sbStatus", 1));
  const platform::ui::WaitCursor wait;
  OstrimObject().UpdateTree(frame::gEventsOff, QString(), &status, std::nullopt);
}

// ---- the settings and help menus ----

void frmTitle1::mnuSett_Click() {
  IgnoreFailure([this] { FocusField(C(u"cmdExit")); });
}

void frmTitle1::mnuSettOpt_Click() {
  frmOptions::ShowModal(*this);
  // The dialog raised the flag as it closed; nothing reads it here, where the window comes back
  // without an activation: it must not keep the next activation from reading.
  frame::gModalClosed = false;
}

void frmTitle1::mnuHelpManual_Click() { Commun::OpenUserManual(); }

void frmTitle1::mnuHelpAbout_Click() {
  const bool onTop = C(u"mnuViewWtop").value() != 0;
  if (onTop) ToggleTopMost();
  frmAbout::ShowModal(m_form);
  if (onTop) ToggleTopMost();
  // Back from the box as from any modal child: its OK has raised gModalClosed, which keeps the
  // document from being read again; its close box has not.
  Form_Activate();
}
