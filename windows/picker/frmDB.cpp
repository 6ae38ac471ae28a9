/*
 * Runs the picker window from load to close: it wires the controls, builds the section tree, fills
 * the list for the selected node and, on closing, has the worksheet's documents recorded in the
 * database. A node click goes through tvSect_NodeClick, which sets the controls from a widget-free
 * decision, and then NodeSectClick, which fetches the entries into m_vars.entries and shows them.
 * frame::gPickerSection carries the current section from one switch to the next load.
 * m_vars.bLoading is raised while the code itself fills controls. The worksheet is taken at the
 * first load and dropped after the closing has recorded it.
 */
#include "windows/picker/frmDB.h"

#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QTimer>

#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/EditionProfiles.h"
#include "frame/ErrorHandler.h"
#include "frame/Forms.h"
#include "frame/OwnedForms.h"
#include "frame/ReadOnlyWorkbook.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/SettingsTable.h"
#include "frame/WinAPI.h"
#include "frame/WindowPlacement.h"
#include "frame/vb/Color.h"
#include "platform/db/CommandWait.h"
#include "platform/ui/ScopeGuards.h"
#include "specification/NotesBlock.h"
#include "specification/Specification.h"
#include "windows/binding/FormLife.h"
#include "windows/controls/PanelFile.h"
#include "windows/picker/PickerControls.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/PickerIcons.h"
#include "windows/picker/PickerServicesOfRun.h"
#include "windows/picker/PickerSheetOfRun.h"

using windows::Control;
using windows::Event;
using windows::picker::PickerForm;

namespace {

using namespace Qt::StringLiterals;

const QString kWindowName = u"frmDB"_s;
const QString kSingleNote = u"П р и м е ч а н и е — "_s;
const QString kNumberedNotes = u"П р и м е ч а н и я."_s;

// The title-block window's Qt window while it is loaded.
QWidget* TitleWidget() {
  for (QWidget* form : frame::LoadedForms())
    if (form->objectName() == u"frmTitle1") return form;
  return nullptr;
}

// A step of opening or closing whose failure nothing else reports.
template <typename F>
void Step(const QString& procedure, F&& step) {
  Commun::GuardVoid(procedure, std::forward<F>(step));
}

}  // namespace

// The lists work on *m_services, not on the parameter, which may have been moved from; m_services
// must therefore stay declared before m_lists.
frmDB::frmDB(std::shared_ptr<picker::PickerServices> services)
    : m_services(services ? std::move(services) : std::make_shared<picker::PickerServicesOfRun>()),
      m_lists(*m_services) {}

frmDB::~frmDB() {
  // Set before the window is deleted, so that a FormGone arriving from the deletion passes on that
  // this object is itself ending.
  m_terminating = true;
  if (m_form) {
    m_form->detach();
    delete m_form.data();
  }
}

bool frmDB::IsLoaded() const { return !m_form.isNull(); }

PickerForm* frmDB::form() const { return m_form.data(); }

QWidget* frmDB::Window() const { return m_form.data(); }

Control& frmDB::C(const char16_t* name, int index) const { return (*m_controls)(QStringView(name), index); }

Control& frmDB::Controls(const QString& name, int index) const { return (*m_controls)(name, index); }

QWidget& frmDB::Form() {
  // A failed Load throws, so the dereference below is not reached without a window.
  if (!m_form) Load();
  return *m_form;
}

// ---- opening ----

void frmDB::Form_Initialize() {
  // Emptying the variables also empties the tree, and an empty tree is how Form_Load knows a first
  // load from a reload.
  m_vars = Variables{};
  m_lists.Reset();
}

void frmDB::Load() {
  if (m_form) return;
  Form_Initialize();
  auto controls = std::make_shared<windows::ControlSet>(kWindowName, windows::picker::Catalogue());
  Wire(*controls);
  m_controls = controls;
  auto* window = new PickerForm(*this, controls);
  Commun::BesideSpreadsheet(*window);
  // Set before Form_Load runs, because the load steps reach the tree, the list and the binder
  // through m_form.
  m_form = window;
  frame::RegisterForm(window);
  try {
    Form_Load();
  } catch (...) {
    // A load that failed leaves no window behind.
    window->setClosed();
    window->detach();
    // With m_form empty again, the next Form() or Load() starts over with a new window instead of
    // returning at once.
    m_form = nullptr;
    frame::UnloadForm(window);
    throw;
  }
}

void frmDB::Wire(windows::ControlSet& controls) {
  // Serves handlers that need no event data; the KeyUp of txtNaim is wired directly because it
  // needs the key and the shift state.
  const auto on = [&](const char16_t* name, Event event, std::function<void()> handler) {
    controls(QStringView(name)).on(event, std::move(handler));
  };
  on(u"cmdClose", Event::Click, [this] { Unload(); });
  on(u"mnuFileClose", Event::Click, [this] { Unload(); });
  on(u"mnuViewWtop", Event::Click, [this] { mnuViewWtop_Click(); });
  on(u"mnuViewUpdate", Event::Click, [this] { mnuViewUpdate_Click(); });
  on(u"mnuTitle", Event::Click, [this] { mnuTitle_Click(); });
  on(u"db", Event::Click, [this] { sbStatus_PanelClick(u"db"_s); });
  on(u"db", Event::MouseMove, [this] { sbStatus_MouseMove(0); });
  on(u"icGroupTo", Event::DropDown, [this] { icGroupTo_DropDown(); });
  on(u"tmrDropDown", Event::Timer, [this] { tmrDropDown_Timer(); });
  on(u"icGroupTo", Event::Change, [this] { icGroupTo_Change(); });
  on(u"icGroupTo", Event::Click, [this] { icGroupTo_Click(); });
  on(u"cmdRepeat", Event::Click, [this] { cmdRepeat_Click(); });
  on(u"txtNaim", Event::Change, [this] { txtNaim_Change(); });
  controls(u"txtNaim"_s).on(Event::KeyUp, [this](windows::EventArgs& e) { txtNaim_KeyUp(e.key, e.shift); });
  on(u"txtPrim", Event::LostFocus, [this] { txtPrim_LostFocus(); });
  on(u"txtListNaim", Event::Change, [this] { txtListNaim_Change(); });
  on(u"cmdSectName", Event::Click, [this] { lstNaim_ItemCheck(-1); });
  for (int i = 0; i <= 2; ++i) controls(u"cmdDB", i).on(Event::Click, [this, i] { cmdDB_Click(i); });
  WireEntryFields(controls);
  WireSearchAndNotes(controls);
}

void frmDB::Form_Load() {
  using namespace frame;
  // The tree is filled further down, so it is empty here on a first load and filled when the load
  // runs again on an open window. A reload thus keeps the worksheet already taken, the window's
  // place and its top-most state.
  const bool reload = m_vars.tree.size() > 0;
  // The worksheet it works on, taken as it opens.
  if (!reload) picker::TakeWorksheet();
  Control& form = C(u"frmDB");
  form.move(form.left(), form.top(), windows::picker::kWidth, windows::picker::kHeight);
  m_vars.bLoading = true;

  m_vars.bFavourShow = ReadStoreText(keptKey(KeptKey::FavourShow), u"0"_s) == u"1";
  FavourView(m_vars.bFavourShow);
  // Item 0 of the favourites menu, the view's own switch, stays visible to everyone; items 1 to 3
  // are for administrators.
  for (int i = 1; i <= 3; ++i) C(u"mnuFav", i).setVisible(gIsAdmin);
  m_vars.bRestListShow = ReadStoreText(keptKey(KeptKey::RestListShow), u"0"_s) == u"1";
  C(u"mnuRest", 0).setValue(m_vars.bRestListShow ? 1 : 0);
  C(u"chkRestList").setValue(m_vars.bRestListShow ? 1 : 0);
  C(u"mnuUser").setText(u"Пользователь: "_s + gUserName + (gIsAdmin ? u" [Администратор]"_s : QString()));
  C(u"cmdClear").setVisible(false);

  Step(u"Form_Load"_s, [] { picker::FillVarData(); });
  m_lists.arrDoku = CacheTable(14, 1);
  m_vars.arrKomt = {QString()};
  m_vars.arrNote = {QString()};
  Step(u"Form_Load"_s, [this] {
    const QStringList notes = modWorkWithExcel::ReadNotes(picker::Worksheet());
    // arrNote gets at least one element here; an empty first one means no notes, which is what
    // FillTree and NotesToBox test.
    m_vars.arrNote = notes.isEmpty() ? QStringList{QString()} : notes;
  });
  m_vars.arrFormat = picker::Formats();

  C(u"icGroupTo").setEnabled(gIsAdmin);
  C(u"cboIsp").setItems({u"00"_s, u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s});

  // The heading button over the tree, the two spanning the list's height.
  const Control& list = C(u"lstNaim");
  Control& heading = C(u"cmdSectName");
  heading.move(heading.left(), list.top(), heading.width(), heading.height());
  Control& tree = C(u"tvSect");
  // The tree starts where the heading ends and both together are as high as the list: with the
  // list at top 10 and height 300 and a heading of 40, the tree gets top 50 and height 260, and
  // both end at 310.
  tree.move(tree.left(), list.top() + heading.height(), tree.width(), list.height() - heading.height());
  m_form->PlaceDrawn();

  // Must precede NotesToBox, which takes the heading out of arrNote: notes made of a heading alone
  // would then look like none, and the tree would be built as for a worksheet without notes.
  FillTree();

  C(u"txtRepeat").setText(QString());
  const Control& entry = C(u"picNaim");
  C(u"picNote").move(entry.left(), entry.top(), entry.width(), entry.height());
  NotesToBox();
  C(u"lblVar").setText(QString());

  SelectNode(gPickerSection);
  tvSect_NodeClick(gPickerSection);
  // The click has written gPickerSection anew, so the selection is made once more by the value the
  // switch left there.
  SelectNode(gPickerSection);

  Control& splitter = C(u"picLimitVar");
  splitter.setTop(list.height() / 2);
  // bLoading is a plain flag, not a count: a completed switch above has already lowered it, while
  // one left early for an empty key has not.
  m_vars.bLoading = false;

  if (!reload) {
    // Placed by the openers' rule before it is first shown; the opener places it again.
    Step(u"Form_Load"_s, [this] {
      Commun::PlaceFormOnExcel(Commun::ExcelWindow(), *m_form, gPickerSection != picker::kDocs);
    });
    // Every opening is top-most: the command finds its item checked, as a user's trigger leaves it.
    C(u"mnuViewWtop").setValue(1);
    mnuViewWtop_Click();
  }

  C(u"db").setText(gDbFileName);
  C(u"db").setToolTip(gDbFullName);
}

void frmDB::FillTree() {
  m_vars.tree = picker::BuildTree(!m_vars.arrNote.value(0).isEmpty());
  m_form->SetTree(m_vars.tree);
}

void frmDB::NotesToBox() {
  QStringList& notes = m_vars.arrNote;
  if (notes.value(0).isEmpty()) {
    C(u"txtNote").setText(QString());
    return;
  }
  // The single note's heading shares its row with the text and is cut out of it; the numbered
  // heading has a row of its own, which is removed whole. So the rows "П р и м е ч а н и я.", "1
  // A", "2 B" show as two lines, "1 A" and "2 B". The change is made in m_vars.arrNote itself.
  if (notes[0].contains(kSingleNote))
    notes[0].remove(kSingleNote);
  else if (notes[0] == kNumberedNotes)
    notes.removeFirst();
  // A heading alone leaves the box empty.
  C(u"txtNote").setText(notes.join(u"\r\n"_s));
}

// ---- top-most, refresh, status bar ----

void frmDB::mnuViewWtop_Click() {
  if (!m_form) return;
  windows::Binder& binder = m_form->binder();
  QMenu* view = binder.menu(C(u"mnuView"));
  QAction* item = binder.action(C(u"mnuViewWtop"));
  if (!view || !item) return;
  Commun::ApplyLoadTopMost(*m_form, *view, *item, false);
}

// A refresh is the node click repeated, so the list is filled anew; with no node selected it does
// nothing.
void frmDB::mnuViewUpdate_Click() { tvSect_NodeClick(SelectedKey()); }

void frmDB::sbStatus_MouseMove(int) {
  if (!frame::gIsAdmin || !m_form) return;
  if (QWidget* panel = m_form->binder().widget(C(u"db"))) panel->setCursor(Qt::PointingHandCursor);
}

void frmDB::sbStatus_PanelClick(const QString& panel) {
  if (panel == u"db") Commun::OpenPanelFile(C(u"db"));
}

void frmDB::mnuTitle_Click() {
  if (!m_form) return;
  QWidget* title = nullptr;
  Step(u"mnuTitle_Click"_s, [&] {
    // The title-block window is loaded and looked up before the switch; if it is not found, title
    // stays null and the Show below is left out.
    frame::Title().Load();
    title = TitleWidget();
  });
  PickerForm* picker = m_form.data();
  Commun::SwitchForm(title, picker);
  if (title) Step(u"mnuTitle_Click"_s, [] { frame::Title().Show(); });
}

// ---- the section switch ----

QString frmDB::SelectedKey() const { return m_form ? m_form->SelectedKey() : QString(); }

void frmDB::SelectNode(const QString& key) {
  if (m_form) m_form->SelectNode(key, true);
}

void frmDB::tvSect_NodeClick(const QString& key) {
  // An empty key ends the call here; the tree's selected node is not used in its place.
  if (key.isEmpty() || !m_form) return;
  // The wait cursor and the update lock last to the end of the method, so they cover the filling
  // of the list as well.
  const platform::ui::WaitCursor wait;
  const platform::ui::UpdateLock lock(m_form.data());
  m_form->SelectNode(key, true);

  const QString path = picker::PathOf(m_vars.tree, key);
  const picker::SectionSwitch s =
      picker::SwitchFor(key, path, C(u"lblNote").text(), m_vars.bFavourShow, C(u"chkOnlySel").value() == 1);
  for (int i = 0; i <= 1; ++i) C(u"cmdArrow", i).setVisible(s.orderButtons);
  C(u"cmdSequByESKD").setVisible(s.orderButtons);
  // Must be set before NodeSectClick below, which passes it to the lists as the section to fill.
  frame::gPickerSection = s.section;
  C(u"fraSect").setVisible(s.fraSect);
  C(u"cboQty").setVisible(s.quantity);
  C(u"lblQty").setVisible(s.quantity);
  C(u"cboUnit").setVisible(s.unit);
  C(u"lblUnit").setVisible(s.unit);
  C(u"frmDB").setText(s.section);
  C(u"cmdSectName").setText(u"Вставить заголовок раздела\r\n\""_s + s.section + u'"');

  m_vars.bLoading = true;
  Control& approval = C(u"chkLU");
  approval.setVisible(s.approval);
  // A disabled box must not keep a tick from an earlier node.
  if (!approval.enabled()) approval.setValue(0);
  C(u"picNaim").setVisible(!s.notes);
  C(u"picNote").setVisible(s.notes);
  Control& size = C(u"cboSize");
  switch (s.size) {
    case picker::SizeBox::Formats:
      // The leading empty item lets the user choose no format; the two fixed cases below disable
      // the box instead, and Unchanged leaves both its text and its state from the node before.
      size.setItems(QStringList{QString()} + m_vars.arrFormat);
      size.setEnabled(true);
      break;
    case picker::SizeBox::A4Fixed:
      size.setText(picker::A4());
      size.setEnabled(false);
      break;
    case picker::SizeBox::EmptyFixed:
      size.setText(QString());
      size.setEnabled(false);
      break;
    case picker::SizeBox::Unchanged:
      break;
  }
  // Both decisions are optional: without a value the favourites view and the combo's items stay as
  // they were.
  if (s.favourView) FavourView(*s.favourView);
  if (s.groupTo) FillingGroupTo(s.groupTo->first, s.groupTo->second);
  m_vars.bLoading = false;

  // What the last node's pick showed goes: the pick of this node's first entry shows its own.
  C(u"txtBase").setText(QString());
  C(u"status").setText(QString());
  NodeSectClick(key);
  // Tested after NodeSectClick, since it is that call which fills m_vars.entries.
  if (m_vars.entries.isEmpty()) {
    C(u"txtNaim").setText(QString());
    // No record shown: no button may act on one.
    CatalogueButtons(false, false, false);
  }
  // Comes last because FillingGroupTo hides icGroupTo while changing its items; this loop decides
  // whether it shows again.
  for (const char16_t* name : {u"lblCount", u"icGroupTo", u"cmdRepeat", u"txtRepeat"})
    C(name).setVisible(s.groupTools);
}

void frmDB::NodeSectClick(const QString& key) {
  Commun::GuardVoid(u"NodeSectClick"_s, [&] {
    // The test is on the start of the path, so nodes below the documents node count as documents
    // too.
    const bool inDocs = picker::PathOf(m_vars.tree, key).startsWith(picker::kDocs);
    picker::ListFill fill =
        m_lists.NodeSectClick(key, inDocs, frame::gPickerSection, C(u"txtFind").text(), m_vars.bFavourShow);
    if (fill.icon) m_form->setWindowIcon(picker::SectionIcon(*fill.icon));
    m_vars.entries = std::move(fill.entries);
    C(u"txtListNaim").setText(QString());
    ShowEntries();
    // Runs on the list just shown and before the count and the emptiness test, so both see what
    // the checked-only filter has left.
    ListOnlySel();
    Control& count = C(u"lblCount");
    count.setText(CountToolTip());
    if (!m_vars.entries.isEmpty()) {
      m_form->SetCurrentRow(0);
      // Called directly after the row is set, and before bLoading is raised, so the pick of the
      // first entry runs as an ordinary one. The count is then written again, after the pick.
      lstNaim_Click();
      count.setText(CountToolTip());
      m_vars.bLoading = true;
      const QString text = m_vars.entries.first().text;
      const qsizetype tab = text.indexOf(u'\t');
      Control& name = C(u"txtNaim");
      // The box shows the part after the first tab: "A\tB" gives "B", and a text without a tab is
      // taken whole.
      name.setText(tab < 0 ? text : text.mid(tab + 1));
      name.setForeColor(vb::kWindowText);
    } else {
      C(u"icGroupTo").setText(fill.groupText);
      icGroupTo_Change();
    }
    FindBackColor();
    m_vars.bLoading = false;
  });
}

void frmDB::ShowEntries() {
  if (m_form) m_form->SetEntries(m_vars.entries);
}

int frmDB::ListIndex() const { return m_form ? m_form->CurrentRow() : -1; }

void frmDB::EntryCheckedByUser(int position, bool checked) {
  // The range test also keeps -1 out: lstNaim_ItemCheck reads that as the section's heading, so a
  // stray position would otherwise write a heading.
  if (position < 0 || position >= m_vars.entries.size()) return;
  // Stored first, because lstNaim_ItemCheck puts the entry in or takes it out by the mark it
  // finds.
  m_vars.entries[position].checked = checked;
  lstNaim_ItemCheck(position);
}

// ---- favourites view, move-to-group combo ----

void frmDB::FavourView(bool on) {
  // The menu item and the check box show the same state and are set together; m_vars.bFavourShow
  // is left to the caller.
  C(u"mnuFav", 0).setValue(on ? 1 : 0);
  C(u"chkFavour").setValue(on ? 1 : 0);
  if (!m_form) return;
  QPalette palette = m_form->list().palette();
  palette.setColor(QPalette::Base, vb::ToQColor(on ? vb::kInfoBackground : vb::kWindowBackground));
  m_form->list().setPalette(palette);
}

void frmDB::FillingGroupTo(bool stan, bool prch) {
  Control& combo = C(u"icGroupTo");
  combo.setVisible(false);
  // Kept in step with the combo: position i in the box is m_vars.groupItems[i], which the icons
  // below rely on.
  m_vars.groupItems = picker::FillingGroupTo(stan, prch);
  QStringList texts;
  for (const picker::GroupItem& item : m_vars.groupItems) texts << item.text;
  combo.setItems(texts);
  if (auto* box = qobject_cast<QComboBox*>(m_form ? m_form->binder().widget(combo) : nullptr))
    for (int i = 0; i < m_vars.groupItems.size() && i < box->count(); ++i)
      box->setItemIcon(i, picker::SectionIcon(m_vars.groupItems[i].picture));
}

void frmDB::icGroupTo_DropDown() {
  if (!m_form) return;
  windows::Binder& binder = m_form->binder();
  auto* box = qobject_cast<QComboBox*>(binder.widget(C(u"icGroupTo")));
  QTimer* timer = binder.timer(C(u"tmrDropDown"));
  if (box && timer) WinAPI::FitImageComboDrop(*m_form, *box, *timer, C(u"icGroupTo").width());
}

void frmDB::tmrDropDown_Timer() {
  if (!m_form) return;
  windows::Binder& binder = m_form->binder();
  if (auto* box = qobject_cast<QComboBox*>(binder.widget(C(u"icGroupTo"))))
    WinAPI::FitImageComboHeight(*m_form, *box);
  // Stopped in its own handler, so the height is fitted once for a drop instead of at every tick.
  if (QTimer* timer = binder.timer(C(u"tmrDropDown"))) timer->stop();
}

// ---- closing ----

void frmDB::Unload() {
  // Three ways of closing, this one, CloseFromWindow and FormGone, end in the same ClosingSteps.
  // The second argument tells whether a control's event is being handled, as when the close
  // button's own click leads here; m_controls is still null before the first load.
  windows::UnloadWindow(m_form, m_controls && m_controls->dispatching(),
                        [this](PickerForm& w) { ClosingSteps(w); });
}

void frmDB::CloseFromWindow(PickerForm& window) {
  windows::WindowClosed(m_form, window, [this](PickerForm& w) { ClosingSteps(w); });
}

void frmDB::FormGone(PickerForm& window) {
  windows::WindowGone(m_form, window, m_terminating, [this](PickerForm& w) { ClosingSteps(w); });
}

// Once per window (windows/binding/FormLife.h).
void frmDB::ClosingSteps(PickerForm& window) {
  // Hidden first, the window is still the run's until its closing has recorded the worksheet.
  const frame::HiddenForWork working(&window);
  // The close waits for other users' locks until one deadline, the title-block window's reading
  // when it is shown again included.
  const platform::db::CommandWait wait;
  Step(u"Form_Unload"_s, [&] {
    // Top-most is taken off while the window is still shown, then it is hidden.
    WinAPI::SetTopMost(window, false);
    window.hide();
  });
  Form_Unload();
}

void frmDB::Form_Unload() {
  using namespace frame;
  if (!gEditionQuend)
    Step(u"Form_Unload"_s, [] {
      // The picker's worksheet (none once its workbook was closed); in a workbook opened read-only
      // its rows are not the file's, and nothing of them goes into the database.
      const std::optional<xl::Worksheet> sheet = picker::Worksheet();
      if (!sheet) return;
      if (frame::RefusedAsReadOnly(sheet->parent(), u"занесение документов спецификации в базу данных"_s))
        return;
      // Recording needs the specification, the document class and the database object together;
      // with one missing, nothing is recorded and the closing goes on.
      if (gSpecification && gOstrim && gDesiDocDB)
        gSpecification->DocsToDB(sheet, *gOstrim, *gDesiDocDB, gComputerName, gUserName);
    });
  // Only after the recording above, which reads the worksheet through picker::Worksheet(); from
  // here on the picker has none until the next opening takes one.
  picker::DropWorksheet();
  Step(u"Form_Unload"_s, [] {
    if (!Title().IsLoaded()) return;
    QWidget* title = TitleWidget();
    if (!title) return;
    // A title-block window that is already visible is not shown a second time, but it is placed
    // beside the spreadsheet in either case.
    if (!title->isVisible()) Title().Show();
    Commun::PlaceFormOnExcel(Commun::ExcelWindow(), *title, false);
  });
  // The round trip ends here: a window not shown again now reads its document anew when it comes
  // back, as after any other sheet shown.
  Title().PickerClosed();
}
