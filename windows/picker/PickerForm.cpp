#include "windows/picker/PickerForm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <cmath>
#include <utility>

#include "frame/vb/Color.h"
#include "windows/picker/EntryListModel.h"
#include "windows/picker/PickerIcons.h"
#include "windows/picker/frmDB.h"

namespace windows::picker {

namespace {

constexpr int kKeyRole = Qt::UserRole;

QTreeWidget* NewTree(QWidget* parent, const QString& name) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setIconSize(QSize(16, 16));
  tree->setPalette(vb::WindowPalette());
  return tree;
}

}  // namespace

PickerForm::PickerForm(frmDB& owner, std::shared_ptr<ControlSet> controls)
    : QMainWindow(nullptr), m_owner(&owner), m_controls(std::move(controls)) {
  setObjectName(QStringLiteral("frmDB"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  m_binder = new Binder(m_controls, *this);
  QWidget* client = centralWidget();
  m_tree = NewTree(client, QStringLiteral("tvSect"));
  m_varTree = NewTree(client, QStringLiteral("tvVar"));
  m_list = new QListView(client);
  m_list->setObjectName(QStringLiteral("lstNaim"));
  m_list->setPalette(vb::WindowPalette());
  // Every entry is one line with its check box: the list of a long register (tens of thousands of
  // parts) is laid out without measuring each entry.
  m_list->setUniformItemSizes(true);
  m_entries = new EntryListModel(m_list);
  m_list->setModel(m_entries);
  for (QWidget* w :
       {static_cast<QWidget*>(m_tree), static_cast<QWidget*>(m_varTree), static_cast<QWidget*>(m_list)})
    w->setStyle(style());
  PlaceDrawn();

  // The current node follows the selection, whether a click or a key moves it: the keys move it
  // alone, a click on another node moves it at its press and clicks it at its release (one
  // switch), and a click on the current node switches to it again.
  m_tree->viewport()->installEventFilter(this);
  m_list->viewport()->installEventFilter(this);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (m_pushing || !m_owner || !item) return;
    m_switchedAtPress = true;
    m_owner->tvSect_NodeClick(item->data(0, kKeyRole).toString());
  });
  connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (std::exchange(m_switchedAtPress, false)) return;
    if (!m_pushing && m_owner && item) m_owner->tvSect_NodeClick(item->data(0, kKeyRole).toString());
  });
  connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (!m_pushing && m_owner && current.row() >= 0) m_owner->lstNaim_Click();
          });
  m_entries->OnTick([this](int row, bool checked) {
    if (!m_pushing && m_owner) m_owner->EntryCheckedByUser(row, checked);
  });
}

PickerForm::~PickerForm() {
  if (m_owner) m_owner->FormGone(*this);
}

void PickerForm::PlaceDrawn() {
  const double k = m_binder->twipsPerPixel();
  const auto place = [&](QWidget* w, const char16_t* name) {
    const Control& c = (*m_controls)(QStringView(name));
    w->setGeometry(static_cast<int>(std::lround(c.left() / k)), static_cast<int>(std::lround(c.top() / k)),
                   static_cast<int>(std::lround(c.width() / k)),
                   static_cast<int>(std::lround(c.height() / k)));
  };
  place(m_tree, u"tvSect");
  place(m_varTree, u"tvVar");
  place(m_list, u"lstNaim");
  // The section tree lies over the empty variable-data tree and the splitter strip.
  m_tree->raise();
}

QTreeWidgetItem* PickerForm::Item(const QString& key) const {
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
    if ((*it)->data(0, kKeyRole).toString() == key) return *it;
  return nullptr;
}

void PickerForm::SetTree(const QList<::picker::SectNode>& nodes) {
  m_pushing = true;
  m_tree->clear();
  for (const ::picker::SectNode& node : nodes) {
    QTreeWidgetItem* parent = node.parent.isEmpty() ? nullptr : Item(node.parent);
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, node.text);
    item->setData(0, kKeyRole, node.key);
    item->setIcon(0, ::picker::SectionIcon(node.picture));
  }
  m_pushing = false;
}

bool PickerForm::SelectNode(const QString& key, bool expand) {
  QTreeWidgetItem* item = Item(key);
  if (!item) return false;
  m_pushing = true;
  m_tree->setCurrentItem(item);
  if (expand && item->childCount() > 0) {
    // Expanded, the node's last sibling brought into view, then the node itself.
    item->setExpanded(true);
    QTreeWidgetItem* parent = item->parent();
    QTreeWidgetItem* last = parent ? parent->child(parent->childCount() - 1)
                                   : m_tree->topLevelItem(m_tree->topLevelItemCount() - 1);
    if (last) m_tree->scrollToItem(last);
  }
  m_tree->scrollToItem(item);
  m_pushing = false;
  return true;
}

bool PickerForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) m_switchedAtPress = false;
  if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
    // A press on an entry makes it the current entry (its fields shown) before anything else: on
    // the entry's check box the view itself would only turn the mark at the release and leave the
    // current entry where it was, so the quantity typed next would go to another entry.
    const auto* press = static_cast<QMouseEvent*>(event);
    const QModelIndex at = m_list->indexAt(press->position().toPoint());
    if (press->button() == Qt::LeftButton && at.isValid() && at.row() != CurrentRow()) MakeCurrent(at.row());
  }
  return QMainWindow::eventFilter(watched, event);
}

QString PickerForm::SelectedKey() const {
  const QTreeWidgetItem* item = m_tree->currentItem();
  return item ? item->data(0, kKeyRole).toString() : QString();
}

void PickerForm::SetNodePicture(const QString& key, const QString& picture) {
  if (QTreeWidgetItem* item = Item(key)) item->setIcon(0, ::picker::SectionIcon(picture));
}

void PickerForm::SetEntries(const QList<::picker::Entry>& entries) {
  m_pushing = true;
  m_entries->SetEntries(entries);
  MakeCurrent(-1);
  m_pushing = false;
}

void PickerForm::SetCurrentRow(int row) {
  m_pushing = true;
  MakeCurrent(row);
  if (row >= 0) m_list->scrollToTop();
  m_pushing = false;
}

void PickerForm::SetEntry(int position, const ::picker::Entry& entry) {
  m_entries->SetEntry(position, entry);
}

int PickerForm::CurrentRow() const { return m_list->currentIndex().row(); }

QModelIndex PickerForm::EntryIndex(int position) const { return m_entries->index(position); }

void PickerForm::MakeCurrent(int row) {
  m_list->selectionModel()->setCurrentIndex(m_entries->index(row), QItemSelectionModel::ClearAndSelect);
}

void PickerForm::closeEvent(QCloseEvent* event) {
  event->accept();
  if (m_owner && !m_closed) m_owner->CloseFromWindow(*this);
}

}  // namespace windows::picker
