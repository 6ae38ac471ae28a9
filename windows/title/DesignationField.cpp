// The designation field of the title-block window and what follows from it: the change row and
// inventory number checked, the first use proposed, the supplier and technology of the product,
// the document type from the code, the annulment and registry states, the worksheet named after
// the designation and, while the document is new, its blank. Also the controls around the
// designation: the insert buttons, the right-button paste, the registry-name button, the
// approval sheet's designation and the kind selectors of a new document.

#include <optional>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/ReadOnlyWorkbook.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/vb/Color.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::Event;
using windows::EventArgs;
using windows::title::Func;

namespace {

const QString kWaiting = QStringLiteral("ОЖИДАЕМ...");
const QString kApprovalSuffix = QStringLiteral("-ЛУ");
const QString kGeneralData = QStringLiteral("Общие данные");

// The registry's answers as the designation shows them: the caption above it and its colour.
struct RegistryState {
  int answer;
  const char16_t* caption;
  qint32 color;
};
constexpr RegistryState kRegistryStates[] = {
    {0, u"Нет в реестре!", vb::kRed},
    {1, u"Есть в реестре, не зарегистрированно!", vb::kRed},
    {2, u"", vb::kBlack},
    {3, u"Обозначение не по ГОСТ 2.201", vb::kBlack},
};

const RegistryState& RegistryStateOf(int answer) {
  static constexpr RegistryState none{-1, u"", vb::kBlack};
  for (const RegistryState& state : kRegistryStates)
    if (state.answer == answer) return state;
  return none;
}

// The parts the designation parser reads from a text.
struct Parsed {
  QString designation;  // what the parser returns: product designation and code
  QString code, typeOneLine, typeMultiLine, name;
};

Parsed Parse(const QString& text, bool docTypeForOn) {
  Parsed p;
  if (!frame::gDesiDocDB) return p;
  QString product, withSpace, izme, izmRnd, types;
  p.designation = frame::gDesiDocDB->ObozFromString(text, product, p.code, p.typeOneLine, p.typeMultiLine,
                                                    p.name, withSpace, izme, izmRnd, types, docTypeForOn);
  return p;
}

// The first use a designation proposes: the stored one; for a part (classification class 71 to
// 76) or a designation without a document code, the where-used text of the list sheet; else its
// base designation.
QString ProposedFirstUse(const QString& oboz, const clsAttDoc& record) {
  if (oboz.isEmpty()) return QString();
  if (!record.aPerv().isEmpty()) return record.aPerv();
  if (!oboz.contains(u' ') || vb::Like(oboz, QStringLiteral("????.7[1-6]*"))) return record.WhereUsed;
  return Commun::SplitOboz(oboz);
}

}  // namespace

void frmTitle1::WireDesignation(windows::ControlSet& controls) {
  const auto on = [&controls](const char16_t* name, Event event, std::function<void()> handler) {
    controls(QStringView(name)).on(event, std::move(handler));
  };
  on(u"txtOboz", Event::Click, [this] { C(u"txtOboz").setFocus(); });
  controls(u"txtOboz").on(Event::MouseDown, [this](EventArgs& args) { txtOboz_MouseDown(args.button); });
  for (int index = 0; index <= 2; ++index)
    controls(u"cmdToObozNaim", index).on(Event::Click, [this, index] { cmdToObozNaim_Click(index); });
  controls(u"cmdToObozNaim", 2).on(Event::MouseMove, [this] {
    C(u"cmdToObozNaim", 2).setToolTip(Func().ClipboardText().value_or(QString()));
  });
  on(u"cmdToNaim", Event::Click, [this] { cmdToNaim_Click(); });
  on(u"cmdToRegistry", Event::Click, [] { Commun::ShowMessage(QStringLiteral("В разработке")); });
  on(u"chkLU", Event::Click, [this] { chkLU_Click(); });
  on(u"txtObozLU", Event::DblClick, [this] {
    Control& lu = C(u"txtObozLU");
    lu.setText(vb::Trim(C(u"txtOboz").text()) + kApprovalSuffix);
    lu.setForeColor(vb::kBlack);
  });
  on(u"chkOD", Event::Click, [this] { chkOD_Click(); });
  on(u"chkSpB", Event::Click, [this] { chkSpB_Click(); });
  on(u"cboVarsCount", Event::Click, [this] {
    if (C(u"cboVarsCount").enabled()) txtOboz_Change();
  });
  controls(u"txtNaim").on(Event::KeyUp, [this](EventArgs& args) { txtNaim_KeyUp(args.key); });
}

void frmTitle1::txtOboz_Change() {
  using namespace frame;
  m_vars.bObozChanging = true;
  // Lowered on every way out, the early ones included.
  struct Lower {
    bool& flag;
    ~Lower() { flag = false; }
  } lower{m_vars.bObozChanging};

  // The name still shows its load text: the window is not filled yet.
  const QString name = QString(C(u"txtNaim").text()).remove(u'¶');
  if (name.contains(kWaiting)) return;
  // A default text is no document's designation: the worksheet, its list row and its blank stay.
  if (DefaultTextMode()) {
    Control& oboz = C(u"txtOboz");
    oboz.setBackColor(MarkField(oboz));
    return;
  }

  Commun::GuardVoid(QStringLiteral("txtOboz_Change"), [&] {
    Control& oboz = C(u"txtOboz");
    C(u"txtIzme").raise(Event::Change);
    Commun::MarkInventoryNumber(oboz, C(u"txtInpo"), C(u"cmdMore"));

    const QString d = oboz.text();
    // The new document goes by its designation before its list row exists.
    if (windows::title::DocumentSession::NewDocument* doc = m_session.waiting(); doc && DocNew())
      doc->designation = d;
    CommandToObozVisible();
    const QString izme = C(u"txtIzme").text();
    const auto variants = static_cast<qint16>(C(u"cboVarsCount").listIndex() * 10);

    oboz.setForeColor(vb::kBlack);
    oboz.setBackColor(MarkField(oboz));

    if (gAttDoc) C(u"txtPerv").setText(ProposedFirstUse(d, *gAttDoc));
    PervCheck();

    C(u"txtObozLU").setForeColor(C(u"txtObozLU").text() == d + kApprovalSuffix ? vb::kBlack : vb::kRed);

    QString type;  // the one-line document type of the code
    if (!d.isEmpty()) {
      const Parsed parsed = Parse(d, true);
      // The type of the code; a designation without one (which the parser calls a
      // specification or a part) names none.
      if (!parsed.code.isEmpty()) type = parsed.typeOneLine;
      const QString base = Commun::SplitOboz(d);

      // The product's supplier and technology.
      const struct {
        const char16_t* list;
        const char16_t* box;
        QString (clsDesiDocDB::*read)(const QString&) const;
      } products[] = {{u"cboSupp", u"chkSupp", &clsDesiDocDB::GetProductSupp},
                      {u"cboTech", u"chkTech", &clsDesiDocDB::GetProductTech}};
      for (const auto& product : products) {
        const QString value = gDesiDocDB ? (gDesiDocDB.get()->*product.read)(base) : QString();
        C(product.list).setTag(value);
        C(product.list).setText(value);
        C(product.box).setText(value.isEmpty() ? C(product.box).toolTip() : value);
      }

      // The document type. Writing it may put the code of a general-data type back into the
      // designation: that runs this handler again, nested; this run goes on with its own text.
      Control& tdoc = C(u"txtTdoc");
      if (parsed.code.isEmpty()) {
        tdoc.setText(QString());
        if (C(u"chkOD").value() == 1) {
          tdoc.setText(kGeneralData);
        } else if (!DocNew()) {
          const std::optional<xl::Worksheet> sheet = m_session.sheet();
          if (!sheet) return;
          const qint32 state = gOstrim ? gOstrim->StateOfDocument(*sheet) : DocumentState::NONE;
          const bool od = state == DocumentState::OD_EDIT || state == DocumentState::OD_OFRM;
          C(u"chkOD").setValue(od ? 1 : 0);
          tdoc.setText(C(u"chkOD").value() == 1 ? kGeneralData : QString());
        }
      } else {
        QString shown = parsed.typeMultiLine;
        if (type.contains(QStringLiteral("Опись")) && type.size() > 5 && gOstrim)
          shown = gOstrim->TypeDocAddNumber(type, parsed.code);
        m_vars.bTdocFromOboz = true;
        tdoc.setText(shown);
        m_vars.bTdocFromOboz = false;
        C(u"txtMate").setText(QString());
      }
      // The type put its code into the designation: the nested run has done the rest for the
      // designation as it now stands, which this run must not undo with its own text.
      if (oboz.text() != d) return;

      if (gDesiDocDB && gDesiDocDB->ECO_ObozIsAnn(d)) {
        C(u"lblOboz").setText(QStringLiteral("Документ аннулирован!!!"));
        oboz.setBackColor(vb::kRed);
      } else {
        const QString n = Func().SingleString(name);
        QString registryName, project;
        const int answer = gDesiDocDB ? gDesiDocDB->ObozIsRegistered(d, n, registryName, project, true) : -1;
        const RegistryState& state = RegistryStateOf(answer);
        C(u"lblOboz").setText(QString::fromUtf16(state.caption));
        oboz.setForeColor(state.color);
        C(u"cmdToNaim").setVisible(false);
        C(u"cmdToRegistry").setVisible(false);
        Control& naim = C(u"txtNaim");
        if (n.isEmpty() && !registryName.isEmpty()) {
          naim.setText(registryName);
          naim.setForeColor(vb::kBlack);
          naim.setToolTip(QString());
        } else if (!registryName.isEmpty()) {
          naim.setForeColor(Commun::kDiffersColor);
          naim.setToolTip(QStringLiteral("В реестре: ") + registryName);
          C(u"cmdToNaim").setVisible(true);
          C(u"cmdToNaim").setToolTip(registryName);
          C(u"cmdToRegistry").setVisible(true);
        } else if (!n.isEmpty()) {
          naim.setForeColor(vb::kBlack);
          naim.setToolTip(QString());
        }
      }
    }

    // The window's worksheet: named after the designation and, while the document is new, its
    // blank; only while the session may write (the fields read from it or its new document, it on
    // screen, its workbook not read-only) and not when the new document is only shown again.
    // Without a designation, or already so named, it keeps its name, and its workbook is left
    // unchanged (reading a document marks nothing to save): a row read without a designation shows
    // the file's, which names nothing until an input writes it.
    const std::optional<xl::Worksheet> sheet = NameDocumentSheet(d, izme);
    if (!sheet) return;
    if (type.isEmpty())
      for (const char16_t* box : {u"chkSpB", u"chkOD"}) C(box).setEnabled(DocNew());
    if (DocNew()) NewDocumentBlank(*sheet, type, variants);
  });
}

std::optional<xl::Worksheet> frmTitle1::NameDocumentSheet(const QString& d, const QString& izme) {
  using namespace frame;
  std::optional<xl::Worksheet> sheet = m_session.sheet();
  if (!sheet || !gOstrim || !gAttDoc || m_vars.sheetLaidOutAlready || m_vars.clearingKindBoxes ||
      m_session.mayWrite() != windows::title::DocumentSession::Refusal::None ||
      frame::WorkbookReadOnly(sheet->parent()))
    return std::nullopt;
  const QString named = izme.isEmpty() ? d : d + u'(' + izme + u')';
  const bool offered = m_vars.bActivating && !DocNew() && gAttDoc->aOboz().trimmed().isEmpty();
  if (!d.isEmpty() && sheet->name() != named && !offered) {
    qint32 color = 0;  // a refused name keeps the old one; its colour is not shown
    gOstrim->NewWorksheetName(sheet, *gAttDoc, d, izme, QString(), color, DocNew(), settings.ExcelFontName,
                              gEventsOff);
    m_session.notePlace();
  }
  return sheet;
}

void frmTitle1::NewDocumentBlank(const xl::Worksheet& sheet, const QString& type, qint16 variants) {
  using namespace frame;
  const windows::title::EventsOffScope eventsOff;
  const QString& font = settings.ExcelFontName;
  const bool italic = settings.FontItalic;
  // The user's word on the rows below the heading is kept with the new document: "Нет" holds for
  // every later blank of it; rows typed after a "Да" are asked about again.
  windows::title::DocumentSession::NewDocument* doc = m_session.waiting();
  std::optional<bool> none;
  std::optional<bool>* clearRows = doc ? &doc->clearRows : &none;
  if (!type.isEmpty() && !type.contains(QStringLiteral("Программное обеспечение"), Qt::CaseInsensitive)) {
    C(u"chkSpB").setEnabled(false);
    C(u"chkSpB").setValue(0);
    if (const kinds::DocumentKind* kind = kinds::KindOfDocumentType(type, settings.ZoneFields))
      gOstrim->DocumentBlank(sheet, kind->editCode, font, italic, variants, clearRows);
  } else {
    C(u"chkSpB").setEnabled(true);
    std::optional<xl::Worksheet> ws = sheet;
    qint32 sod = 0;
    bool spb = false, od = false;
    // A formed document keeps its sheet.
    if (gOstrim->DocumIsForm(ws, sod, spb, od) < 1) {
      const bool variantB = C(u"chkSpB").value() == 1;
      const bool laid =
          variantB
              ? gOstrim->DocumentBlank(sheet, DocumentState::SPB_EDIT, font, italic, variants, clearRows)
              : gOstrim->DocumentBlank(sheet, DocumentState::SPA_EDIT, font, italic, variants, clearRows);
      C(u"cboVarsCount").setEnabled(variantB && laid);
    }
  }
  C(u"mnuDocuUpdateVN").setVisible(type.contains(QStringLiteral("Ведомость документов на носителях данных")));
}

void frmTitle1::cmdToObozNaim_Click(int index) {
  QString offer =
      index < 2 ? C(u"cmdToObozNaim", index).toolTip() : Func().ClipboardText().value_or(QString());
  offer = vb::Trim(offer);
  if (offer == u"(пусто)") offer.clear();
  if (offer.isEmpty()) return;
  const Parsed parsed = Parse(offer, false);
  C(u"txtOboz").setText(parsed.designation);
  if (!parsed.name.isEmpty()) C(u"txtNaim").setText(parsed.name);
}

void frmTitle1::txtOboz_MouseDown(int button) {
  if (button != 2) return;
  const QString text = Func().ClipboardText().value_or(QString());
  const qsizetype run = text.indexOf(QStringLiteral("     "));
  if (run < 0) return;
  C(u"txtOboz").setText(vb::Trim(text.left(run)));
  C(u"txtNaim").setText(vb::Trim(text.mid(run)));
}

void frmTitle1::cmdToNaim_Click() {
  C(u"txtNaim").setText(C(u"cmdToNaim").toolTip());
  C(u"cmdToNaim").setVisible(false);
  C(u"cmdToRegistry").setVisible(false);
}

void frmTitle1::chkLU_Click() {
  Control& lu = C(u"txtObozLU");
  const bool ticked = C(u"chkLU").value() == 1;
  lu.setVisible(ticked);
  // With a title page the designation is the dialog's: the field shows what it stored.
  if (C(u"chkTitPage").value() == 1)
    lu.setText(frame::gAttDoc ? vb::Trim(frame::gAttDoc->ObozLU()) : QString());
  else if (!ticked)
    lu.setText(QString());
  else if (lu.text().isEmpty())
    lu.setText(vb::Trim(C(u"txtOboz").text()) + kApprovalSuffix);
}

void frmTitle1::txtObozLU_Change() {
  Control& lu = C(u"txtObozLU");
  lu.setForeColor(lu.text() == vb::Trim(C(u"txtOboz").text()) + kApprovalSuffix ? vb::kBlack : vb::kRed);
  // Shown for the title-page dialog, it is no edit of this window's: never marked changed.
  if (C(u"chkTitPage").value() == 1)
    Commun::MarkFieldState(lu, QString(), true);
  else
    MarkField(lu);
}

void frmTitle1::chkOD_Click() {
  Control& od = C(u"chkOD");
  if (!od.enabled()) return;
  if (od.value() == 0) {
    C(u"txtTdoc").setText(QString());
    C(u"chkSpB").setEnabled(true);
    txtOboz_Change();
  } else if (C(u"chkSpB").value() == 1) {
    C(u"chkSpB").setValue(0);  // its click makes the blank
  } else {
    txtOboz_Change();
  }
}

void frmTitle1::chkSpB_Click() {
  if (!C(u"chkSpB").enabled()) return;
  if (C(u"chkSpB").value() == 1 && C(u"chkOD").value() == 1)
    C(u"chkOD").setValue(0);  // its click makes the blank
  else
    txtOboz_Change();
}
