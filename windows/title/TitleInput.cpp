// The input command of the title-block window and what belongs to it: the PDF export and its
// printer road, the save-after-input box, the status bar's file panel, the extra fields' button
// and the title-page switch.

#include <QPointer>

#include "attributes/SheetFileText.h"
#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/ActivityLog.h"
#include "frame/ErrorHandler.h"
#include "frame/EventSink.h"
#include "frame/Forms.h"
#include "frame/Messages.h"
#include "frame/OutputFiles.h"
#include "frame/OwnedForms.h"
#include "frame/Refusals.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScopeGuards.h"
#include "specification/PdfExport.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/controls/PanelFile.h"
#include "windows/title/AttribsFromForm.h"
#include "windows/title/TitleForm.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"
#include "windows/title/frmTitlePage.h"

using windows::Control;
using windows::Event;
using windows::title::Func;
using windows::title::Yield;

namespace {

// The commands that could start a second input (the input buttons, the menus and the toolbar),
// disabled while one runs and given back their states after it; pending events still repaint.
class InputRunning {
 public:
  InputRunning(frmTitle1& window, windows::ControlSet& controls) : m_vars(window.vars()) {
    m_vars.inputRunning = true;
    for (const auto& c : controls.all()) {
      const bool command = c->is(u"cmdInput") || c->is(u"cmdInputAndPDF") ||
                           c->kind() == windows::Kind::Toolbar ||
                           (c->kind() == windows::Kind::Menu && !c->def().parent);
      if (!command) continue;
      m_states.append({c.get(), c->enabled()});
      c->setEnabled(false);
    }
  }
  ~InputRunning() {
    for (const auto& [control, enabled] : m_states) control->setEnabled(enabled);
    m_vars.inputRunning = false;
  }
  InputRunning(const InputRunning&) = delete;
  InputRunning& operator=(const InputRunning&) = delete;

 private:
  frmTitle1::Variables& m_vars;
  QList<std::pair<Control*, bool>> m_states;
};

// A caption that shows at once.
void ShowCaption(Control& control, const QString& caption) {
  control.setText(caption);
  Yield();
}

// The window's caption naming the workbook's file, which the record reads back as its file.
QString CaptionNaming(const QString& file) {
  return Commun::TitleVersion() + QStringLiteral("   ") + frame::gExcel->name() + QStringLiteral(" - [") +
         file + u']';
}

}  // namespace

void frmTitle1::WireInput(windows::ControlSet& controls) {
  const auto on = [&controls](const char16_t* name, std::function<void()> handler) {
    controls(QStringView(name)).on(Event::Click, std::move(handler));
  };
  on(u"cmdInput", [this] { cmdInput_Click(); });
  on(u"mnuFileInput", [this] { cmdInput_Click(); });
  on(u"cmdInputAndPDF", [this] { cmdInputAndPDF_Click(); });
  on(u"chkSaveFile", [this] { chkSaveFile_Click(); });
  on(u"cmdMore", [this] { cmdMore_Click(); });
  on(u"mnuViewFields", [this] { cmdMore_Click(); });
  on(u"chkTitPage", [this] { chkTitPage_Click(); });
  on(u"cmdTitPage", [this] { cmdTitPage_Click(); });
  for (int i = 1; i <= 3; ++i) {
    Control& panel = controls(u"sbStatus", i);
    panel.on(Event::Click, [&panel] { Commun::OpenPanelFile(panel); });
  }
}

// ---- the input ----

void frmTitle1::cmdInput_Click() {
  using namespace frame;
  if (m_vars.inputRunning || !m_controls || !gAttDoc || DefaultTextMode()) return;
  // The window writes only into the document it read (or the new document of it), while that is
  // the one on screen and its workbook may be written: otherwise nothing is written.
  static const WriteCommand kInput{u"Ввод не выполнен", u"занесение основной надписи"};
  static const WriteCommand kInputAndPdf{u"Ввод не выполнен", u"занесение основной надписи и создание PDF"};
  if (!MayWrite(m_vars.inputWithPdf ? kInputAndPdf : kInput)) return;
  // Each step says its own failure and the later steps run all the same: what they say comes in
  // one box once the command is done (a question is asked when it comes).
  Commun::MessageCollector said;
  said.collect([this] { InputSteps(); });
}

void frmTitle1::InputSteps() {
  using namespace frame;
  // The controls stay while the command yields, also when the window is closed meanwhile.
  const std::shared_ptr<windows::ControlSet> controls = m_controls;
  windows::ControlSet::Dispatch running(*controls);
  InputRunning busy(*this, *controls);
  windows::StatusPanelOf panel(C(u"sbStatus", 1));
  const bool withPdf = m_vars.inputWithPdf;
  // The input's database work is one command: one wait for other users' locks, a refusal said
  // once, a busy database with what the input kept (DesiDocDB.h).
  std::optional<clsDesiDocDB::CommandWrites> writes;
  if (gDesiDocDB)
    writes.emplace(*gDesiDocDB, QStringLiteral("Содержание основной надписи «%1»").arg(gAttDoc->aShee()));

  std::optional<platform::ui::WaitCursor> wait;
  wait.emplace();
  ShowCaption(C(withPdf ? u"cmdInputAndPDF" : u"cmdInput"), QStringLiteral("В В О Д"));
  Commun::SetStatusText(&panel, QStringLiteral("Обновление документа и базы данных..."));
  // Saved under a name since the window read it (Save As in the spreadsheet window): the record
  // names that file.
  if (const auto book = gExcel ? gExcel->activeWorkbook() : std::nullopt; book && !book->path().isEmpty())
    C(u"frmTitle1").setText(CaptionNaming(book->name()));
  const bool wasNew = DocNew();
  const bool written = Commun::AttribsFromFormToDocument(*this, *gAttDoc);

  // A new document whose list row was written is a document of its sheet from now, laid out as
  // reading it lays it out (its row's sheet numbers, its page-boundary marks) and showing the
  // sheet count as reading it shows it, so the next input writes that count back: opened or shown
  // again, it has nothing to save.
  if (written) m_session.entered();
  // The designation a reading offered from the file's name, now written into the row, names the
  // sheet as a typed one does: shown again, the sheet is named as reading it names it.
  if (written)
    Commun::GuardVoid(QStringLiteral("NewWorksheetName"),
                      [&] { NameDocumentSheet(gAttDoc->aOboz(), gAttDoc->aIzme()); });
  if (written && wasNew && gOstrim)
    if (std::optional<xl::Worksheet> sheet = m_session.sheet())
      Commun::GuardVoid(QStringLiteral("PageSpliterUpdate"), [&] {
        clsAttDoc read;
        gOstrim->AttribsFromSPIS(read, sheet, nullptr, gEventsOff);
        gPagesCount = 0;
        qint32 state = 0;
        gOstrim->PageSpliterUpdate(*sheet, settings.CarryOfRecords, gPagesCount, state,
                                   settings.TypesDocsMad);
        gAttDoc->aPagsFirst(read.aPags());
        Control& pags = C(u"txtPags");
        pags.setText(read.aPags());
        pags.setToolTip(read.aPags());
        TextBoxPagesCount(gPagesCount, false);
      });
  // A new document formed before its first input got stamps with no list row to refer to, so
  // they hold the texts it had then. Formed anew on the row just written, its stamps are formulas
  // on that row and show this input and every later one, as a document entered first shows them.
  // A formed document whose title page the input switched on or off is formed anew too: its
  // stamps count the title page from the row at once (the first sheet numbered 2), so the page
  // is laid, or taken away, for the sheets to be the ones they count.
  if (written && gOstrim)
    if (std::optional<xl::Worksheet> sheet = m_session.sheet()) {
      qint32 sod = 0;
      bool spb = false, od = false;
      if (gOstrim->DocumIsForm(sheet, sod, spb, od) == 1) {
        bool titlePage = false;
        windows::title::FormedSheetsCount(sheet, titlePage);
        if (wasNew || titlePage != !gAttDoc->TitYes().isEmpty()) FormDocument(panel);
      }
    }
  for (const char16_t* name : {u"chkOD", u"chkSpB", u"cboVarsCount"}) C(name).setEnabled(DocNew());
  const QString status = C(u"txtOboz").text();

  // The Document menu and the lists of names, materials and organisations, when the database
  // is reachable; without it they stay as they are.
  if (gDesiDocDB) {
    clsDesiDocDB::ConnBracket database(*gDesiDocDB);
    if (database) {
      Commun::GuardVoid(QStringLiteral("mnuDocu_Click"), [this] { mnuDocu_Click(); });
      m_vars.names = gDesiDocDB->ExtractFromField(QStringLiteral("NAIMS"), QStringLiteral("NAIM"));
      m_vars.materials = gDesiDocDB->ExtractFromField(QStringLiteral("MATES"), QStringLiteral("MATE"));
      m_vars.organisations = gDesiDocDB->ExtractFromField(QStringLiteral("FIRMS"), QStringLiteral("FIRM"));
    }
  }
  // These fields are marked again against what was just written and the new lists.
  for (const char16_t* name : {u"txtObozLU", u"txtNaim", u"txtMate", u"txtFirm"})
    C(name).raise(Event::Change);

  Control& input = C(u"cmdInput");
  Control& inputPdf = C(u"cmdInputAndPDF");
  if (!withPdf) input.setText(input.tag());
  // A list row that was not written gets neither a PDF (its stamps would not show what was
  // entered) nor a save.
  if (withPdf) {
    if (written) {
      ShowCaption(inputPdf, QStringLiteral("P D F"));
      CreatePDF();
    }
    inputPdf.setText(inputPdf.tag());
  }

  Control& save = C(u"chkSaveFile");
  bool saved = false;
  QString file, replaced;  // the file saved; the workbook's own, left as another program made it
  if (written && save.value() == 1) {
    ShowCaption(save, QStringLiteral("С О Х Р А Н Е Н И Е"));
    // A workbook that cannot be saved says why; the caption then stays as it was.
    Commun::GuardVoid(QStringLiteral("SaveActiveDoc"), [&] {
      if (!gExcel || !gOstrim) return;
      saved = gOstrim->SaveActiveDoc(*gExcel, gAttDoc->aIzme(), true, file, &replaced);
      if (saved) C(u"frmTitle1").setText(CaptionNaming(file));
    });
    save.setText(save.tag());
  }
  if (writes && written)
    writes->setKept(saved ? QStringLiteral("Книга сохранена")
                          : QStringLiteral("Основная надпись записана в книгу, книга не сохранена"));
  // The database's row names the workbook's own file, which does not hold what it took.
  if (writes && !replaced.isEmpty())
    writes->setNotKept(
        (saved ? QStringLiteral("книга сохранена в файл «%1»: файл").arg(file)
               : QStringLiteral("книга не сохранена: её файл")) +
        QStringLiteral(" «%1», названный в базе данных, изменён другой программой и введённого "
                       "не содержит")
            .arg(replaced));

  Commun::SetStatusText(&panel, status);
  wait.reset();
  // The line says what was written: nothing when the list row was not.
  if (written)
    Commun::WriteLog(QStringLiteral("введено в осн. надп. ") + gAttDoc->ObozIzmeNaim() +
                     QStringLiteral("  ") + Commun::SheetFileText());
}

void frmTitle1::cmdInputAndPDF_Click() {
  if (m_vars.inputRunning) return;
  m_vars.inputWithPdf = true;
  struct Lower {
    bool& flag;
    ~Lower() { flag = false; }
  } lower{m_vars.inputWithPdf};
  cmdInput_Click();
}

// ---- PDF ----

void frmTitle1::CreatePDF() {
  using frame::settings;
  Commun::GuardVoid(
      QStringLiteral("CreatePDF"),
      [this] {
        QString oboz = C(u"txtOboz").text();
        const QString izme = C(u"txtIzme").text();
        if (!izme.isEmpty()) oboz += u'(' + izme + u')';
        const QString obozNaim = vb::Trim(oboz + u' ' + Func().SingleString(C(u"txtNaim").text()));
        if (obozNaim.isEmpty()) {
          Commun::ShowMessage(QStringLiteral("Отсутствуют обозначение и наименование документа"));
          return;
        }
        // A sheet with nothing to print (a new document's sheet before its blank is laid) has no
        // document to export, nor to print on a PDF printer: it is said as forming says it.
        const std::optional<xl::Workbook> book =
            frame::gExcel ? frame::gExcel->activeWorkbook() : std::nullopt;
        if (const std::optional<xl::Worksheet> sheet = book ? book->activeSheet() : std::nullopt;
            sheet && sheet->isWorksheet() && sheet->pageSetup().pagesCount() == 0) {
          Commun::ShowMessage(Commun::NotADocument(sheet->name()));
          return;
        }
        const frame::PdfDates dates{settings.IzmdToPdf, settings.DesdToPdf, settings.ChedToPdf,
                                    settings.AdddToPdf, settings.NcodToPdf, settings.AppdToPdf};
        QString sizes;
        if (CommunOstrimAndMcad::ExcelToPDF(settings.AddSheetsSizesToPDF, sizes, dates))
          Commun::WriteLog(QStringLiteral("создан PDF ") + obozNaim + QStringLiteral(".pdf  ") +
                           Commun::SheetFileText());
        else
          PrintPDF(obozNaim);
      },
      Commun::ErrSep::Blank);
}

void frmTitle1::PrintPDF(const QString& sObozNaim) {
  const QString printer = Commun::FindPdfPrinter();
  if (printer.isEmpty()) {
    Commun::ShowMessage(QStringLiteral("Принтер-конвертор в формат PDF недоступен"));
    return;
  }
  // The file name the printer will ask for, ready to be pasted.
  Func().ClipboardSetText(sObozNaim);
  const std::optional<xl::Workbook> book = frame::gExcel ? frame::gExcel->activeWorkbook() : std::nullopt;
  const std::optional<xl::Worksheet> sheet = book ? book->activeSheet() : std::nullopt;
  if (!sheet) throw platform::Error(QStringLiteral("Нет активного листа"), 91);
  xl::PrintOutOptions options;
  options.copies = 1;
  options.activePrinter = printer;
  options.collate = true;
  sheet->printOut(options);
}

void frmTitle1::chkSaveFile_Click() {
  if (m_vars.loading || !C(u"frmTitle1").visible()) return;
  frame::settings.SaveFileTI = C(u"chkSaveFile").value() == 1;
  frame::WriteStoreText(frame::keyOf(frame::settings.SaveFileTI),
                        frame::settings.SaveFileTI ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- extra fields and the title page ----

void frmTitle1::cmdMore_Click() {
  int mode = 3;
  if (C(u"cmdMore").text() == u">>") {
    AccoCustFieldsVisible();
    mode = C(u"txtIndu").visible() ? 1 : 2;
  }
  MoreFieldsShow(mode);
}

void frmTitle1::chkTitPage_Click() {
  const bool titlePage = C(u"chkTitPage").value() == 1;
  C(u"cmdTitPage").setVisible(titlePage);
  // With a title page the approval sheet's designation belongs to the title-page dialog, and the
  // box stays ticked once the dialog's OK has made the page.
  const QString approval = frame::gAttDoc ? vb::Trim(frame::gAttDoc->ObozLU()) : QString();
  const bool pageMade = titlePage && frame::gAttDoc && !frame::gAttDoc->TitYes().isEmpty();
  Control& lu = C(u"chkLU");
  Control& luField = C(u"txtObozLU");
  lu.setValue(approval.isEmpty() && !pageMade ? 0 : 1);
  luField.setText(approval);
  lu.setEnabled(!titlePage);
  luField.setEnabled(!titlePage);
  // The first sheet moves by the title page.
  Control& page = C(u"txtPage");
  if (titlePage && page.text() == u"1")
    page.setText(QStringLiteral("2"));
  else
    page.setText(QString::number(Func().StrToLong(page.text()) + (titlePage ? 1 : -1)));
}

void frmTitle1::cmdTitPage_Click() {
  if (!m_form) return;
  const QPointer<windows::title::TitleForm> form = m_form;
  // Out of sight while the dialog is open, the window is still the run's (the end watcher).
  const frame::HiddenForWork working(form);
  form->hide();
  windows::title::Yield();
  if (!m_form) return;
  const Control& name = C(u"txtNaim");
  // Made on the heap: should the window be unloaded meanwhile, it takes the dialog along.
  Commun::ShowModalDialog(new frmTitlePage(form, name.text(), name.backColor()));
  if (!m_form) return;
  C(u"chkLU").setValue(frame::gAttDoc && !frame::gAttDoc->TitYes().isEmpty() ? 1 : 0);
  chkLU_Click();  // the field shows what the dialog stored, also when the tick stays as it was
  windows::title::Yield();
  if (!m_form) return;
  m_form->show();
  Form_Activate();
}
