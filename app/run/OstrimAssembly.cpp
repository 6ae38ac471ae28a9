#include "app/run/OstrimAssembly.h"

#include "app/run/SpecificationOperations.h"

#include "attributes/clsAttDoc.h"
#include "attributes/clsAttrECO.h"
#include "database/CatalogueServicesImpl.h"
#include "database/DesiDocDB.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "documents/FormingCommands.h"
#include "documents/Ostrim.h"
#include "documents/RunningExcel.h"
#include "frame/AppInfo.h"
#include "frame/DatabaseStartup.h"
#include "frame/DocumentServices.h"
#include "frame/EditionProfiles.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"
#include "frame/SpreadsheetHost.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenCatchUp.h"
#include "specification/FormCommands.h"
#include "specification/Specification.h"
#include "windows/binding/InputDropNotice.h"
#include "windows/picker/frmDB.h"
#include "windows/title/frmTitle1.h"

#include <QWidget>

#include <functional>

namespace app {

namespace {

// The database object with its catalogue services, which answer through it: one allocation, so
// that a reference to the services keeps the object alive.
struct DatabaseWithServices {
  explicit DatabaseWithServices(std::shared_ptr<clsDesiDocDB> database)
      : db(std::move(database)), services(*db) {}
  std::shared_ptr<clsDesiDocDB> db;
  DesiDocDBCatalogueServices services;
};

// The database layer at start-up, over frame::gDesiDocDB.
class DesiDocDBStartup : public frame::DatabaseStartup {
 public:
  void ThisAppPath(const QString& folder) override {
    // The edition flags are known only now (the marker files are tested after the object was
    // made); the database layer needs them to find the edition's own database file.
    DesiDocDBSettings settings = Db().Settings();
    settings.editionTelbisd = frame::gEditionTelbisd;
    settings.editionMorvad = frame::gEditionMorvad;
    settings.editionQuend015 = frame::gEditionQuend015;
    settings.editionQuend045 = frame::gEditionQuend045;
    settings.editionSulma = frame::gEditionSulma;
    settings.computerName = frame::gComputerName;
    settings.userName = frame::gUserName;
    Db().SetSettings(settings);
    Db().ThisAppPath(folder);
  }
  bool ConnIsExist(bool& bConn, QString& fnMDB, QString& ffnMDB) override {
    return Db().ConnIsExist(bConn, fnMDB, ffnMDB);
  }
  void ConnEnd(bool& bConn) override { Db().ConnEnd(bConn); }
  std::optional<QStringList> AdminsFromDB(const QString& sAdminField) override {
    bool bRead = false;
    QStringList admins = Db().AdminsFromDB(sAdminField, bRead);
    if (!bRead) return std::nullopt;
    return admins;
  }
  // Installed with the database object (NewDesiDocDB).
  std::shared_ptr<Commun::CatalogueServices> CatalogueServices() override {
    return Commun::catalogueServices();
  }

 private:
  static clsDesiDocDB& Db() {
    if (!frame::gDesiDocDB) throw platform::Error(QStringLiteral("Объект базы данных не создан"));
    return *frame::gDesiDocDB;
  }
};

// The document class as start-up, the switches and the event sink call it, over frame::gOstrim.
// Members of the class that are not in the build yet keep the frame's answer.
class OstrimDocumentClass : public frame::DocumentClass {
 public:
  void Func(std::shared_ptr<clsFunc> func) override {
    if (frame::gOstrim) frame::gOstrim->Func(std::move(func));
  }
  void VerticAlign(const QString& text) override {
    if (frame::gOstrim) frame::gOstrim->VerticAlign(text);
  }
  void IcusAlignIndex(const QString& text) override {
    if (frame::gOstrim) frame::gOstrim->IcusAlignIndex(text);
  }
  void IcusFontSize(const QString& text) override {
    if (frame::gOstrim) frame::gOstrim->IcusFontSize(text);
  }
  std::optional<xl::Application> GetVisibleObjectExcel() override {
    if (!frame::gOstrim) return DocumentClass::GetVisibleObjectExcel();
    return frame::gOstrim->GetVisibleObjectExcel();
  }
  int DocumIsForm(const xl::Worksheet& oWorksheet, qint32* sod) override {
    if (!frame::gOstrim) return DocumentClass::DocumIsForm(oWorksheet, sod);
    std::optional<xl::Worksheet> sheet;
    if (oWorksheet.isValid()) sheet = oWorksheet;
    qint32 state = 0;
    bool isSpb = false;
    bool isOd = false;
    const int result = frame::gOstrim->DocumIsForm(sheet, state, isSpb, isOd);
    if (sod) *sod = state;
    return result;
  }

  // ---- document worksheets, the tree sheet, the register of files on data carriers ----
  bool DocumentIsDelete(const xl::Worksheet& oWorksheet) override {
    if (!frame::gOstrim) return DocumentClass::DocumentIsDelete(oWorksheet);
    if (!oWorksheet.isValid()) return false;
    return frame::gOstrim->DocumentIsDelete(oWorksheet);
  }
  // The rebuild reports its own failures and refusals; the result says it rebuilt the tree.
  bool UpdateTree(bool& bDisableEvents, const QString& sFontName, platform::ui::StatusPanel* sbPanel,
                  const xl::Worksheet& oActiveSheet, QWidget* imgTreeYellow) override {
    if (!frame::gOstrim)
      return DocumentClass::UpdateTree(bDisableEvents, sFontName, sbPanel, oActiveSheet, imgTreeYellow);
    std::optional<xl::Worksheet> sheet;
    if (oActiveSheet.isValid()) sheet = oActiveSheet;
    std::function<void()> collected;
    if (imgTreeYellow)
      collected = [imgTreeYellow] {
        imgTreeYellow->show();
        imgTreeYellow->raise();
      };
    return frame::gOstrim->UpdateTree(bDisableEvents, sFontName, sbPanel, sheet, collected);
  }
  // The update reports its own failures and refusals; the result says it rewrote the register.
  bool UpdateVN(const xl::Worksheet& oWorksheet) override {
    if (!frame::gOstrim) return DocumentClass::UpdateVN(oWorksheet);
    std::optional<xl::Worksheet> sheet;
    if (oWorksheet.isValid()) sheet = oWorksheet;
    return frame::gOstrim->UpdateVN(sheet);
  }

  // ---- page-boundary marks of data-entry worksheets ----
  bool PageSpliterUpdate(const xl::Worksheet& oWorksheet, bool bCarryRec, qint32& nPagesCount, qint32& sod,
                         const QStringList& vArrTdocsMAD) override {
    if (!frame::gOstrim)
      return DocumentClass::PageSpliterUpdate(oWorksheet, bCarryRec, nPagesCount, sod, vArrTdocsMAD);
    if (!oWorksheet.isValid()) return false;
    return frame::gOstrim->PageSpliterUpdate(oWorksheet, bCarryRec, nPagesCount, sod, vArrTdocsMAD);
  }
  bool PageSpliterDelete(const xl::Worksheet& oWorksheet) override {
    if (!frame::gOstrim) return DocumentClass::PageSpliterDelete(oWorksheet);
    qint32 cSpis = 0;
    return frame::gOstrim->PageSpliterDelete(oWorksheet, cSpis, 0);
  }
};

// The engine's application: the running spreadsheet application of this process, with the
// command line's workbooks open under their locks, offered in the table of running applications,
// and in a window run its window (its place kept in the program's store, the program's menu in
// it). At the end of a batch run the changed workbooks that have a file are written back; in a
// window run the user is asked about each when closing the window, and the answers stand at the
// end; a workbook whose save the program refused is never written. A file another program changed
// under the run is written over only when the user says so in a window run, never in a batch run.
// The run's workbooks close with it, their locks released; what the reading of each mended or left
// out is told once.
class EngineHost : public frame::SpreadsheetHost {
 public:
  void Open(const xl::ApplicationOptions& options, bool window) override {
    const xl::Application app = xl::runningApplication();
    app.setChangedFileChooser(window ? xl::FileNameChooser(xl::view::askFileName) : nullptr);
    xl::startApplication(app, options, window ? xl::FileLocking::ReadOnly : xl::FileLocking::Refuse);
    RunningExcel::Register(app);
    m_registered = app;
    for (int i = 1; i <= app.workbooksCount(); ++i) {
      const xl::Workbook book = app.workbooks(i);
      // A workbook someone else holds opened read-only: say who holds it.
      if (const QString held = book.heldBy(); !held.isEmpty())
        Commun::ShowMessage(held + QStringLiteral("\nКнига открыта только для чтения; сохранить изменения "
                                                  "можно командой «Сохранить как»."));
      // What the reading mended or left out.
      if (const QStringList notes = book.openingNotes(); !notes.isEmpty())
        Commun::ShowMessage(QStringLiteral("При открытии книги \"%1\":\n").arg(book.fullName()) +
                            notes.join(u'\n'));
    }
  }
  std::optional<xl::Application> Application() override { return xl::runningApplication(); }

  void ShowWindow() override {
    if (!m_window) {
      m_window = std::make_unique<xl::view::SpreadsheetWindow>(xl::runningApplication());
      m_window->setPlaceStore(frame::appInfo().exeName);
      if (!m_addInTitle.isEmpty()) m_window->setAddInMenu(m_addInTitle, m_addIns);
      m_window->setCloseHandler([this](const xl::EndOfRunReport& report) {
        m_closing = true;
        m_answered = report;
        if (m_onClosing) m_onClosing();
      });
    }
    m_closing = false;
    m_answered.reset();
    m_window->start();
  }
  QWidget* Window() override { return m_window && !m_closing ? m_window.get() : nullptr; }
  QRect GridArea() override { return Window() ? m_window->gridArea() : QRect(); }
  void BringToFront() override {
    if (QWidget* w = Window()) {
      w->raise();
      w->activateWindow();
    }
  }
  void SetAddInMenu(const QString& title, const QList<xl::view::AddInCommand>& commands) override {
    m_addInTitle = title;
    m_addIns = commands;
    if (m_window) m_window->setAddInMenu(title, commands);
  }
  void SetOnWindowClosing(std::function<void()> handler) override { m_onClosing = std::move(handler); }

  bool Finish(bool batch) override {
    const xl::Application app = xl::runningApplication();
    // After the window's question its answers stand; a run that ends without it asks now.
    const xl::EndOfRunReport report = batch        ? xl::saveBackAtEndOfBatch(app)
                                      : m_answered ? *m_answered
                                                   : xl::askToSaveAtEndOfWindowRun(app, xl::view::askFileName);
    if (!report.refused.isEmpty() || !report.failed.isEmpty()) Commun::ShowMessage(report.text());
    return report.refused.isEmpty() && report.failed.isEmpty() && (!batch || report.skipped.isEmpty());
  }
  void Reset() override {
    m_window.reset();
    m_closing = false;
    m_answered.reset();
    m_onClosing = nullptr;
    m_addInTitle.clear();
    m_addIns.clear();
    if (m_registered) RunningExcel::Revoke(*m_registered);
    m_registered.reset();
    // The run's workbooks close with it, their locks released.
    const xl::Application app = xl::runningApplication();
    while (app.workbooksCount() > 0) app.workbooks(1).close();
    SpreadsheetHost::Reset();
  }

 private:
  std::optional<xl::Application> m_registered;
  std::unique_ptr<xl::view::SpreadsheetWindow> m_window;
  bool m_closing = false;
  std::optional<xl::EndOfRunReport> m_answered;  // what the window's closing question did
  std::function<void()> m_onClosing;
  QString m_addInTitle;
  QList<xl::view::AddInCommand> m_addIns;
};

// The title-block window where no screen shows it: loading it says so and fails.
class TitleWithoutScreen : public frame::TitleWindow {
 public:
  void Load() override {
    const QString text = QStringLiteral("Окно «Основная надпись» не может быть показано: нет экрана.");
    Commun::ShowMessage(text);
    throw platform::Error(text);
  }
  void Show() override { Load(); }
  qint32 TextBoxPagesCount(qint32, bool) override { return 0; }
};

// The database picker where no screen shows it: opening it says so and fails.
class PickerWithoutScreen : public frame::PickerWindow {
 public:
  QWidget& Form() override {
    const QString text = QStringLiteral("Окно «База данных» не может быть показано: нет экрана.");
    Commun::ShowMessage(text);
    throw platform::Error(text);
  }
  bool HasScreen() const override { return false; }
};

}  // namespace

OstrimAssembly::OstrimAssembly()
    : m_database(std::make_unique<DesiDocDBStartup>()),
      m_documents(std::make_unique<OstrimDocumentClass>()),
      m_spreadsheet(std::make_unique<EngineHost>()),
      m_operations(std::make_unique<SpecificationOperations>()) {
  // Keys and clicks dropped with the window a command closed are said where the user works.
  platform::ui::setInputDropNotice(windows::SayDroppedInput);
}

OstrimAssembly::~OstrimAssembly() = default;

std::shared_ptr<clsDesiDocDB> OstrimAssembly::NewDesiDocDB() {
  auto db = std::make_shared<clsDesiDocDB>();
  db->SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
  auto holder = std::make_shared<DatabaseWithServices>(db);
  Commun::setCatalogueServices(std::shared_ptr<Commun::CatalogueServices>(holder, &holder->services));
  return db;
}

std::shared_ptr<clsAttDoc> OstrimAssembly::NewAttDoc() { return std::make_shared<clsAttDoc>(); }
std::shared_ptr<clsAttrECO> OstrimAssembly::NewAttrECO() { return std::make_shared<clsAttrECO>(); }
std::shared_ptr<clsOstrim> OstrimAssembly::NewOstrim() {
  // The register rebuild of the document class disbands and forms through the commands above it.
  documents::setFormingCommands(CommunOstrimAndMcad::FormingCommandsForDocuments());
  return std::make_shared<clsOstrim>();
}
std::shared_ptr<clsSpecification> OstrimAssembly::NewSpecification() {
  return std::make_shared<clsSpecification>();
}

frame::DatabaseStartup* OstrimAssembly::Database() { return m_database.get(); }
frame::DocumentClass* OstrimAssembly::Documents() { return m_documents.get(); }
frame::SpreadsheetHost* OstrimAssembly::Spreadsheet() { return m_spreadsheet.get(); }
frame::DocumentOperations* OstrimAssembly::Operations() { return m_operations.get(); }

frame::TitleWindow* OstrimAssembly::Title() {
  if (m_windowsNeedScreen && !platform::ui::hasDisplay()) {
    if (!m_titleWithoutScreen) m_titleWithoutScreen = std::make_unique<TitleWithoutScreen>();
    return m_titleWithoutScreen.get();
  }
  if (!m_title) m_title = std::make_unique<frmTitle1>();
  return m_title.get();
}

frame::PickerWindow* OstrimAssembly::Picker() {
  if (m_windowsNeedScreen && !platform::ui::hasDisplay()) {
    if (!m_pickerWithoutScreen) m_pickerWithoutScreen = std::make_unique<PickerWithoutScreen>();
    return m_pickerWithoutScreen.get();
  }
  if (!m_picker) m_picker = std::make_unique<frmDB>();
  return m_picker.get();
}

}  // namespace app
