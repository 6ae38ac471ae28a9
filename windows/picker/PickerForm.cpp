#include "windows/picker/PickerForm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <cmath>
#include <utility>

#include "frame/vb/Color.h"
#include "windows/picker/PickerIcons.h"
#include "windows/picker/frmDB.h"

namespace windows::picker {

namespace {

constexpr int kKeyRole = Qt::UserRole;

// An entry of the list, its text, check box and row held by the item itself rather than in the
// list of roles and values every list item keeps: a long list (a register's tens of thousands of
// parts) so takes a third of the memory. A change (the user's click on the check box, SetEntry)
// also goes through the item's own setData, which tells the list.
class EntryItem : public QListWidgetItem {
 public:
  explicit EntryItem(const ::picker::Entry& entry)
      : m_text(entry.text), m_checked(entry.checked), m_row(entry.itemData) {
    setFlags(flags() | Qt::ItemIsUserCheckable);
  }
  QVariant data(int role) const override {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return m_text;
      case Qt::CheckStateRole:
        return int(m_checked ? Qt::Checked : Qt::Unchecked);
      case Qt::UserRole:
        return m_row;
      default:
        return QListWidgetItem::data(role);
    }
  }
  void setData(int role, const QVariant& value) override {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        m_text = value.toString();
        break;
      case Qt::CheckStateRole:
        m_checked = value.toInt() == Qt::Checked;
        break;
      case Qt::UserRole:
        m_row = value.toInt();
        break;
      default:
        break;
    }
    QListWidgetItem::setData(role, value);
  }

 private:
  QString m_text;
  bool m_checked;
  int m_row;
};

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
  m_binder = new Binder(*m_controls, *this);
  QWidget* client = centralWidget();
  m_tree = NewTree(client, QStringLiteral("tvSect"));
  m_varTree = NewTree(client, QStringLiteral("tvVar"));
  m_list = new QListWidget(client);
  m_list->setObjectName(QStringLiteral("lstNaim"));
  m_list->setPalette(vb::WindowPalette());
  // Every entry is one line with its check box: the list of a long register (tens of thousands of
  // parts) is laid out without measuring each entry.
  m_list->setUniformItemSizes(true);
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
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!m_pushing && m_owner && row >= 0) m_owner->lstNaim_Click();
  });
  connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (m_pushing || !m_owner) return;
    m_owner->EntryCheckedByUser(m_list->row(item), item->checkState() == Qt::Checked);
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
    const int row = m_list->indexAt(press->position().toPoint()).row();
    if (press->button() == Qt::LeftButton && row >= 0 && row != m_list->currentRow())
      m_list->setCurrentRow(row);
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
  m_list->clear();
  {
    // The entries join the list with its model silent, and the view is told once afterwards that
    // its list is new: a long list costs one notice, not one for each entry.
    const QSignalBlocker silent(m_list->model());
    for (const ::picker::Entry& e : entries) m_list->addItem(new EntryItem(e));
  }
  m_list->reset();
  m_list->setCurrentRow(-1);
  m_pushing = false;
}

void PickerForm::SetCurrentRow(int row) {
  m_pushing = true;
  m_list->setCurrentRow(row);
  if (row >= 0) m_list->scrollToTop();
  m_pushing = false;
}

void PickerForm::SetEntry(int position, const ::picker::Entry& entry) {
  QListWidgetItem* item = m_list->item(position);
  if (!item) return;
  m_pushing = true;
  item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
  item->setData(Qt::UserRole, entry.itemData);
  m_pushing = false;
}

int PickerForm::CurrentRow() const { return m_list->currentRow(); }

void PickerForm::closeEvent(QCloseEvent* event) {
  event->accept();
  if (m_owner && !m_closed) m_owner->CloseFromWindow(*this);
}

}  // namespace windows::picker
