#include "windows/title/frmTitle1.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/AppInfo.h"
#include "frame/CommunPath.h"
#include "frame/EditionProfiles.h"
#include "frame/EndWatcher.h"
#include "frame/EventSink.h"
#include "frame/Forms.h"
#include "frame/Func.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/WindowPlacement.h"
#include "frame/vb/Color.h"
#include "windows/binding/Binder.h"
#include "windows/binding/FormLife.h"
#include "windows/title/InventoryBookFile.h"
#include "windows/title/TitleControls.h"
#include "windows/title/TitleForm.h"
#include "windows/title/TitleShared.h"

using windows::Control;
using windows::Event;
using windows::title::Func;
using windows::title::IgnoreFailure;
using windows::title::TitleForm;

namespace {

const QString kTitleWindowName = QStringLiteral("frmTitle1");

// The picture of a file, when Qt reads its format; a file it cannot read gives none.
QImage LoadPicture(const QString& path) {
  QImageReader reader(path);
  return reader.read();
}

// The accepted values of the customer's index settings and what replaces another.
QString IcusAlignment() {
  if (frame::gEditionQuend015) return QStringLiteral("1");
  const QString stored =
      frame::ReadStoreText(frame::keptKey(frame::KeptKey::IcusAlignmentIndex), QStringLiteral("0"));
  return QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}.contains(stored)
             ? stored
             : QStringLiteral("1");
}

QString IcusFontHeight(const QStringList& heights) {
  if (frame::gEditionQuend015) return QStringLiteral("18");
  const QString stored =
      frame::ReadStoreText(frame::keptKey(frame::KeptKey::IcusFontSize), QStringLiteral("18"));
  return heights.contains(stored) ? stored : QStringLiteral("18");
}

}  // namespace

frmTitle1::frmTitle1() : m_names(kTitleWindowName) { RegisterNames(); }

frmTitle1::~frmTitle1() {
  // Terminate: the end of the run.
  m_terminating = true;
  IgnoreFailure([] { frmEnd::Unload(); });
  m_vars.loaded = false;
  if (m_form) {
    m_form->detach();
    delete m_form.data();
  }
}

TitleForm* frmTitle1::form() const { return m_form.data(); }

QWidget* frmTitle1::Window() const { return m_form.data(); }

Control& frmTitle1::C(const char16_t* name, int index) const {
  return (*m_controls)(QStringView(name), index);
}

QVariant frmTitle1::CallByName(const QString& name, const QVariantList& args) {
  return m_names.call(name, args);
}

Control& frmTitle1::Controls(const QString& name, int index) const { return m_names.control(name, index); }

void frmTitle1::RegisterNames() {
  m_names.add(QStringLiteral("LogoAddOrDelete"), [this] { LogoAddOrDelete(); });
  m_names.add(QStringLiteral("Form_Load"), [this] { Form_Load(); });
  m_names.add(QStringLiteral("TitleIsLoaded"), 0,
              [this](const QVariantList&) { return QVariant(TitleIsLoaded()); });
  m_names.add(QStringLiteral("AccoCustFieldsVisible"), [this] { AccoCustFieldsVisible(); });
  m_names.add(QStringLiteral("mnuViewPanel_Click"), [this] { mnuViewPanel_Click(); });
  m_names.add(QStringLiteral("mnuViewWtop_Click"), [this] { mnuViewWtop_Click(); });
  m_names.add(QStringLiteral("TextBoxPagesCount"), 2, [this](const QVariantList& a) {
    return QVariant(TextBoxPagesCount(a.at(0).toInt(), a.at(1).toBool()));
  });
  m_names.add(QStringLiteral("MoreFieldsShow"), 1, [this](const QVariantList& a) {
    MoreFieldsShow(a.at(0).toInt());
    return QVariant();
  });
  m_names.add(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
  m_names.add(QStringLiteral("mnuDocu_Click"), [this] { mnuDocu_Click(); });
  m_names.add(QStringLiteral("CommandToObozVisible"), [this] { CommandToObozVisible(); });
  m_names.add(QStringLiteral("MoreBackColor"), [this] { MoreBackColor(); });
  m_names.add(QStringLiteral("MateMCADItemSelected"), 3, [this](const QVariantList& a) {
    return QVariant(MateMCADItemSelected(a.at(0).toString(), a.at(1).toString(), a.at(2).toString()));
  });
  m_names.add(QStringLiteral("CreatePDF"), [this] { CreatePDF(); });
  m_names.add(QStringLiteral("PrintPDF"), 1, [this](const QVariantList& a) {
    PrintPDF(a.at(0).toString());
    return QVariant();
  });
  m_names.add(QStringLiteral("ItemIsExist"), 2, [](const QVariantList& a) {
    return QVariant(ItemIsExist(a.at(0).toStringList(), a.at(1).toString()));
  });
  for (const char16_t* field : {u"txtProj", u"txtMass", u"txtScal", u"txtOboz"}) RegisterChangeByName(field);
  m_names.add(QStringLiteral("PervCheck"), [this] { PervCheck(); });
}

void frmTitle1::RegisterChangeByName(const char16_t* field) {
  m_names.add(QString::fromUtf16(field) + QStringLiteral("_Change"),
              [this, field] { C(field).raise(Event::Change); });
}

// ---- load, show, unload ----

void frmTitle1::Load() {
  if (m_form) return;  // loaded already
  auto controls = std::make_shared<windows::ControlSet>(kTitleWindowName, windows::title::Catalogue());
  Wire(*controls);
  m_controls = controls;
  m_names.setControls(controls.get());
  auto* window = new TitleForm(*this, controls);
  Commun::BesideSpreadsheet(*window);
  m_form = window;
  frame::RegisterForm(window);
  CentreOnScreen();
  try {
    Form_Load();
  } catch (...) {
    // A load that failed leaves no window behind.
    m_vars.loading = false;
    window->setClosed();
    window->detach();
    m_form = nullptr;
    frame::UnloadForm(window);
    throw;
  }
}

void frmTitle1::Show() {
  if (!m_form) Load();
  C(u"frmTitle1").setVisible(true);
  m_form->raise();
  m_form->activateWindow();
  Form_Activate();
}

void frmTitle1::Unload() { Close(m_controls && m_controls->dispatching()); }

void frmTitle1::Close(bool fromOwnHandler) {
  windows::UnloadWindow(m_form, fromOwnHandler, [this](TitleForm& w) { ClosingSteps(w); });
}

void frmTitle1::CloseFromWindow(TitleForm& window) {
  windows::WindowClosed(m_form, window, [this](TitleForm& w) { ClosingSteps(w); });
}

void frmTitle1::FormGone(TitleForm& window) {
  windows::WindowGone(m_form, window, m_terminating, [this](TitleForm& w) { ClosingSteps(w); });
}

// Once per window (windows/binding/FormLife.h).
void frmTitle1::ClosingSteps(TitleForm&) {
  // What was typed for a new document stays with it while the window is unloaded.
  KeepNewDocument();
  Form_QueryUnload();
  Form_Unload();
}

void frmTitle1::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  Control& form = C(u"frmTitle1");
  const double k = Commun::TwipsPerPixel(*m_form);
  const QRect area = screen->availableGeometry();
  form.move(static_cast<int>((area.center().x() * k) - form.width() / 2.0),
            static_cast<int>((area.center().y() * k) - form.height() / 2.0), form.width(), form.height());
}

void frmTitle1::Form_Load() {
  using namespace frame;
  m_vars.loading = true;
  // The fields show the load's own texts: read from no sheet until the activation reads one.
  m_vars.fieldsShown = false;
  m_session.unread();
  StartOstrim::HookWorkbookEvents();
  if (gAttDoc) gAttDoc->Clear();
  m_vars.textBuffer = QString(512, u' ');
  C(u"frmTitle1").setText(Commun::CaptionWithTitle(QStringLiteral("Основная надпись")));
  C(u"lblTarvid")
      .setVisible(
          !(gEditionVarnok || gEditionMorvad || gEditionQuend015 || gEditionQuend045 || gEditionSulma));

  Control& firm = C(u"txtFirm");
  C(u"imgLogo", 9).move(firm.left(), firm.top(), firm.width(), firm.height());
  LogoAddOrDelete();

  C(u"sbStatus", 3).setText(gDbFileName);
  C(u"sbStatus", 3).setToolTip(gDbFullName);
  // An administrator opens the database file from its panel: the hand shows over it.
  if (QWidget* panel = m_form->binder().widget(C(u"sbStatus", 3)); panel && gIsAdmin)
    panel->setCursor(Qt::PointingHandCursor);

  m_vars.extraFields.clear();
  for (const char16_t* name : {u"txtInpo", u"txtInpd", u"txtInvz", u"txtIndu", u"txtIndd", u"txtSpra",
                               u"txtAtop", u"txtAlit", u"txtAdoc", u"txtIcus"})
    m_vars.extraFields << &C(name);

  Commun::LoadInventoryBook();

  C(u"chkSaveFile").setVisible(true);
  C(u"chkSaveFile").setValue(settings.SaveFileTI ? 1 : 0);

  // The menus of this host; those of other hosts are not built.
  C(u"mnuSettFrame").setVisible(false);
  for (const char16_t* name :
       {u"mnuViewPanel",    u"mnuFileSepa1",      u"mnuFilePreview",  u"mnuViewSepa",
        u"mnuViewWtop",     u"mnuDocuNew",        u"mnuDocuDelete",   u"mnuDocuSepa1",
        u"mnuDocuPrint",    u"mnuDocuDisband",    u"mnuDocuSplit",    u"mnuDocuSepa2",
        u"mnuDocuRowsAdd",  u"mnuDocuRowsDel",    u"mnuDocuSect",     u"mnuDocuRenumber",
        u"mnuDocuSortOboz", u"mnuDocuUpdateSepa", u"mnuDocuUpdateVN", u"mnuDocuUpdateTree"})
    C(name).setVisible(true);
  for (int i = 0; i <= 2; ++i) C(u"mnuDocuNewSp", i).setVisible(true);
  C(u"mnuDocuToEco", 0).setVisible(true);
  C(u"mnuDocuToDB").setVisible(!(gEditionQuend015 || gEditionQuend045));

  // The two helper programs of the program folder.
  const QString folder = appInfo().folder;
  C(u"mnuEco").setVisible(Func().FileExists(Commun::PathJoin(folder, QStringLiteral("eco"))));
  C(u"mnuRegistrar").setVisible(Func().FileExists(Commun::PathJoin(folder, QStringLiteral("Registrar"))));

  for (const char16_t* key : {u"view", u"new", u"delete", u"sepa1", u"wtop", u"pdf", u"sepa2", u"forprint",
                              u"disband", u"sepa3", u"db", u"renumber", u"sepa4", u"exit"})
    C(key).setVisible(true);
  C(u"preview").setVisible(false);
  C(u"forview").setVisible(false);

  // What the title block of a text document does not have.
  for (const char16_t* name :
       {u"txtIzme2", u"txtIzml2", u"txtNdoc2", u"txtIzmd2", u"lblJob3", u"txtTcon", u"txtTcod", u"chkTcod",
        u"chkTcodPdf", u"txtMate", u"lblLiteBG", u"lblMass", u"lblMassBG", u"txtMass", u"cmdTrueMass",
        u"lblScal", u"lblScalBG", u"txtScal", u"cmdTrueScal"})
    C(name).setVisible(false);

  // The option boxes from the settings.
  C(u"chkProj").setValue(settings.RenewProject == u"1" ? 1 : 0);
  C(u"chkProj").setEnabled(!gEditionMorvad);
  const struct {
    const char16_t* renew;
    const char16_t* pdf;
    const QString& state;
    bool toPdf;
  } rows[] = {{u"chkIzmd", u"chkIzmdPdf", settings.RenewIzmeDate, settings.IzmdToPdf},
              {u"chkDesd", u"chkDesdPdf", settings.RenewDesiDate, settings.DesdToPdf},
              {u"chkChed", u"chkChedPdf", settings.RenewChecDate, settings.ChedToPdf},
              {u"chkTcod", u"chkTcodPdf", settings.RenewTconDate, settings.TcodToPdf},
              {u"chkAddd", u"chkAdddPdf", settings.RenewAddfDate, settings.AdddToPdf},
              {u"chkNcod", u"chkNcodPdf", settings.RenewNconDate, settings.NcodToPdf},
              {u"chkAppd", u"chkAppdPdf", settings.RenewApprDate, settings.AppdToPdf}};
  for (const auto& row : rows) {
    C(row.renew).setValue(row.state == u"1" ? 1 : row.state == u"2" ? 2 : 0);
    C(row.pdf).setValue(row.toPdf ? 1 : 0);
  }

  C(u"cboFloat").setVisible(false);
  C(u"scrNumb").setVisible(false);
  C(u"sbStatus", 1).setText(QString());
  for (const char16_t* name : {u"chkOD", u"chkSpB", u"cboVarsCount"}) {
    C(name).setVisible(false);
    C(name).setEnabled(false);
  }

  // The customer's index: alignment panel, alignment and font height.
  C(u"picIcusAlign").setBackColor(vb::kButtonFace);
  C(u"picIcusAlign").setEnabled(!gEditionQuend015);
  C(u"txtIcus").setEnabled(!gEditionQuend015);
  const QString alignment = IcusAlignment();
  C(u"optIcusAlign", alignment.toInt()).setValue(1);
  C(u"txtIcus").setAlignment(alignment.toInt());
  if (gOstrim) gOstrim->IcusAlignIndex(alignment);
  Control& heights = C(u"cboIcusFontSize");
  const QString height = IcusFontHeight(heights.items());
  heights.setListIndex(static_cast<int>(heights.items().indexOf(height)));
  if (gOstrim) gOstrim->IcusFontSize(height);

  MoreFieldsShow(3);
  IgnoreFailure([this] { mnuViewWtop_Click(); });

  m_vars.loading = false;
  m_vars.loaded = true;
}

// ---- closing ----

void frmTitle1::Form_QueryUnload() {
  using namespace frame;
  // The window's document (the binding stays as it is: a worksheet whose workbook was closed is
  // none).
  const std::optional<xl::Worksheet> sheet = m_session.sheet();
  bool dataEntry = false;
  IgnoreFailure([&] {
    if (!gOstrim || !sheet) return;
    std::optional<xl::Worksheet> ws = sheet;
    qint32 sod = 0;
    bool spb = false, od = false;
    dataEntry = gOstrim->DocumIsForm(ws, sod, spb, od) == 0;
  });
  if (!dataEntry) return;
  // The page-boundary marks show only while the window is open.
  IgnoreFailure([&] {
    qint32 column = 0;
    gOstrim->PageSpliterDelete(*sheet, column, 0);
  });
  m_vars.loaded = false;
}

void frmTitle1::Form_Unload() { m_vars.loaded = false; }

void frmTitle1::Form_Click() { LabelsHighlight(nullptr, nullptr, true); }

// ---- logos and the optional field blocks ----

void frmTitle1::LogoAddOrDelete() {
  using frame::settings;
  // The organisation field covers the logo's box: the box is shown only with its picture in the
  // field's place, so a click there finds the field.
  C(u"txtFirm").setVisible(true);
  C(u"imgLogo", 9).setVisible(false);
  // A file that exists but holds no picture Qt reads (a damaged file, a metafile) leaves the
  // logo off like a missing one.
  if (settings.Logo9Add && Commun::IsPictureFile(settings.Logo9Path)) {
    const QImage picture = LoadPicture(settings.Logo9Path);
    if (!picture.isNull()) {
      C(u"imgLogo", 9).setPicture(picture);
      C(u"imgLogo", 9).setVisible(true);
      C(u"txtFirm").setVisible(false);
    }
  }
  if (settings.Logo27Add && Commun::IsPictureFile(settings.Logo27Path)) {
    const QImage picture = LoadPicture(settings.Logo27Path);
    if (!picture.isNull()) C(u"imgLogo", 27).setPicture(picture);
  }
}

void frmTitle1::AccoCustFieldsVisible() {
  using frame::settings;
  const struct {
    const char16_t* caption;
    const char16_t* field;
  } accounting[] = {{u"lblInpo", u"txtInpo"}, {u"lblInpd", u"txtInpd"}, {u"lblInvz", u"txtInvz"},
                    {u"lblIndu", u"txtIndu"}, {u"lblIndd", u"txtIndd"}, {u"lblSpra", u"txtSpra"}};
  for (const auto& pair : accounting) {
    C(pair.caption).setVisible(settings.AccountFields);
    C(pair.field).setVisible(settings.AccountFields);
  }
  if (!settings.AccountFields)
    for (const auto& pair : accounting) C(pair.field).setText(QString());
  for (const char16_t* name : {u"txtAlit", u"txtAdoc", u"txtIcus"}) C(name).setVisible(settings.CustomFields);
  if (!settings.CustomFields)
    for (const char16_t* name : {u"txtAlit", u"txtAdoc", u"txtIcus"}) C(name).setText(QString());
}

// ---- the sheet count ----

qint32 frmTitle1::TextBoxPagesCount(qint32 nPagesCountOnSheet, bool) {
  if (!m_form || !m_controls) return 0;
  IgnoreFailure([&] {
    qint32 n = nPagesCountOnSheet;
    // A data-entry worksheet's count is one more than its marks, one at the end of each sheet:
    // the one more is a title page, shown only when it is ticked. A formed document's count is
    // its sheets, as its stamps say, and shows as it is.
    if (C(u"chkTitPage").value() != 1 && !windows::title::SheetFormed(m_session.sheet())) {
      // Nothing counted yet: the field keeps what it shows.
      if (n == 0) return;
      --n;
    }
    if (n == 0) n = 1;
    Control& pags = C(u"txtPags");
    pags.setToolTip(QString::number(n));
    if (frame::gAttDoc && Func().SingleString(pags.toolTip()) != Func().SingleString(frame::gAttDoc->aPags()))
      frame::gAttDoc->aPagsFirst(pags.toolTip());
    pags.setText(QString::number(n));
  });
  return 0;
}
