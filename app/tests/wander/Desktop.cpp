#include "app/tests/wander/Desktop.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

#include "app/tests/wander/Reading.h"
#include "app/tests/wander/Steps.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WindowServices.h"
#include "platform/spreadsheet/CellValues.h"
#include "windows/binding/Binder.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

QWidget* Shown(QWidget* w) { return w && w->isVisible() ? w : nullptr; }

// A control of the title-block window or of the picker, when the user can reach it.
template <typename Window>
QWidget* ControlIn(QWidget* shown, Window& window, const QString& name) {
  if (!shown || !window.form()) return nullptr;
  try {
    QWidget* w = window.form()->binder().widget(window.Controls(name));
    return ReachablePoint(w) ? w : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}
}  // namespace

frmTitle1& TitleForm() { return static_cast<frmTitle1&>(frame::Title()); }
frmDB& PickerForm() { return static_cast<frmDB&>(frame::Picker()); }

// A point of a widget the user can click: inside what its window shows, and the toolkit finds that
// widget (or a part of it) there, no other widget or window of the program over it.
bool Reachable(QWidget* w, QPoint local) {
  if (!w || !w->isVisible() || !w->rect().contains(local)) return false;
  QWidget* top = w->window();
  if (!top->rect().contains(w->mapTo(top, local))) return false;
  QWidget* at = QApplication::widgetAt(w->mapToGlobal(local));
  return at && (at == w || w->isAncestorOf(at));
}
// A point of the widget the user can click (its middle when it can), none when another widget
// covers it all.
std::optional<QPoint> ReachablePoint(QWidget* w) {
  if (!w) return std::nullopt;
  const QRect r = w->rect();
  for (const auto& [x, y] : {std::pair{0.5, 0.5},
                             {0.5, 0.25},
                             {0.5, 0.75},
                             {0.25, 0.5},
                             {0.75, 0.5},
                             {0.2, 0.2},
                             {0.8, 0.2},
                             {0.2, 0.8},
                             {0.8, 0.8}}) {
    const QPoint p(r.left() + int(r.width() * x), r.top() + int(r.height() * y));
    if (Reachable(w, p)) return p;
  }
  return std::nullopt;
}
std::optional<double> UnlikeOnScreen(QWidget* w) {
  if (!w || !w->isVisible() || w->width() < 4 || w->height() < 4) return std::nullopt;
  const QRect r = w->rect();
  for (const QPoint p : {r.center(), r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1),
                         r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1)})
    if (!Reachable(w, p) || QApplication::topLevelAt(w->mapToGlobal(p)) != w->window()) return std::nullopt;
  QWidget* window = w->window();
  const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
  const QPoint at = window->mapToGlobal(area.topLeft());
  QScreen* screen = w->screen();
  if (!screen || !screen->geometry().contains(QRect(at, area.size()))) return std::nullopt;
  const QImage shown = screen->grabWindow(0, at.x(), at.y(), area.width(), area.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage painted = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != painted.size()) return std::nullopt;
  qint64 differ = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != painted.pixel(x, y);
  return double(differ) / double(shown.width() * shown.height());
}

QWidget* SheetWindow() { return frame::gExcel ? Shown(frame::Spreadsheet().Window()) : nullptr; }
QWidget* TitleWindow() { return TitleForm().IsLoaded() ? Shown(TitleForm().Window()) : nullptr; }
QWidget* PickerWindow() { return Shown(frame::Picker().Window()); }

QWidget* TitleControl(const QString& name) { return ControlIn(TitleWindow(), TitleForm(), name); }

QWidget* TitleFieldSeen(const QString& name) {
  if (QWidget* reached = TitleControl(name)) return reached;
  QWidget* window = TitleWindow();
  if (!window || !TitleForm().form()) return nullptr;
  try {
    QWidget* w = TitleForm().form()->binder().widget(TitleForm().Controls(name));
    if (!w || !w->isVisible()) return nullptr;
    const QPoint middle = w->rect().center();
    if (!window->rect().contains(w->mapTo(window, middle))) return nullptr;
    QWidget* at = QApplication::widgetAt(w->mapToGlobal(middle));
    return at && at->window() == window ? w : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}
QWidget* PickerControl(const QString& name) { return ControlIn(PickerWindow(), PickerForm(), name); }

QWidget* WindowNamed(const QString& name) {
  if (name == u"sheet") return SheetWindow();
  if (name == u"title") return TitleWindow();
  if (name == u"picker") return PickerWindow();
  if (name == u"box") return QApplication::activeModalWidget();
  if (name == u"popup") return QApplication::activePopupWidget();
  return nullptr;
}

QWidget* ControlOf(const QString& window, const QString& name) {
  return window == u"picker" ? PickerControl(name) : TitleControl(name);
}

QString TitleFocusField() {
  QWidget* window = TitleWindow();
  for (QWidget* w = window ? window->focusWidget() : nullptr; w && w != window; w = w->parentWidget())
    if (!HeadingOf(w->objectName()).isEmpty()) return w->objectName();
  return QString();
}

QStringList StatusTexts() {
  QStringList said;
  for (QWidget* window : {TitleWindow(), PickerWindow()})
    if (auto* binder =
            window ? window->findChild<windows::Binder*>(u"binder"_s, Qt::FindDirectChildrenOnly) : nullptr)
      for (const auto& control : binder->controls().all())
        if (control->kind() == windows::Kind::StatusPanel) {
          if (const QWidget* panel = binder->widget(*control); panel && !panel->visibleRegion().isEmpty())
            said << control->text();
          break;
        }
  if (QWidget* sheet = SheetWindow())
    if (auto* bar = sheet->findChild<QStatusBar*>()) said << bar->currentMessage();
  return said;
}

QString Plain(QString text) { return text.remove(u'&').simplified(); }

QAction* BarAction(QWidget* window, const QString& text) {
  QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
  if (!bar || !bar->isVisible()) return nullptr;
  for (QAction* a : bar->actions())
    if (a->isVisible() && Plain(a->text()) == text) return a;
  return nullptr;
}

namespace {

// The menu or one of its submenus, at any depth.
bool Holds(QMenu* menu, QMenu* inner) {
  if (menu == inner) return true;
  for (QAction* a : menu->actions())
    if (a->menu() && Holds(a->menu(), inner)) return true;
  return false;
}

}  // namespace

QStringList MenuItemReturnTakes() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QAction* item = menu ? menu->activeAction() : nullptr;
  if (!item || item->menu() || item->isSeparator() || !item->isEnabled()) return {};
  for (const QString& window : {u"title"_s, u"sheet"_s, u"picker"_s}) {
    QWidget* w = WindowNamed(window);
    QMenuBar* bar = w ? w->findChild<QMenuBar*>() : nullptr;
    for (QAction* a : bar ? bar->actions() : QList<QAction*>())
      if (a->menu() && Holds(a->menu(), menu))
        return {window, Plain(a->text()), Plain(item->text()).section(u'\t', 0, 0)};
  }
  return {};
}

QAbstractButton* BoxButton(const QString& text) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return nullptr;
  for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
    if (b->isVisible() && Plain(b->text()) == text) return b;
  return nullptr;
}

QStringList BoxButtons() {
  QStringList texts;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return texts;
  for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->isEnabled() && !Plain(b->text()).isEmpty() && qobject_cast<QPushButton*>(b))
      texts << Plain(b->text());
  return texts;
}

QTreeWidgetItem* PickerNode(const QString& text) {
  if (!PickerWindow() || !PickerForm().form()) return nullptr;
  QTreeWidget& tree = PickerForm().form()->tree();
  for (QTreeWidgetItem* item : tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive))
    if (!tree.visualItemRect(item).isEmpty()) return item;
  return nullptr;
}

namespace {

QModelIndex PickerIndex(int position) {
  if (!PickerWindow() || !PickerForm().form()) return {};
  const QAbstractItemModel* model = PickerForm().form()->list().model();
  return model ? model->index(position, 0) : QModelIndex();
}

}  // namespace

QString PickerEntry(const QString& sheet, int position) {
  const QModelIndex entry = PickerIndex(position);
  if (!entry.isValid()) return QString();
  return sheet + u'|' + frame::gPickerSection + u'|' + entry.data(Qt::DisplayRole).toString();
}

bool PickerEntryTicked(int position) {
  const QModelIndex entry = PickerIndex(position);
  return entry.isValid() && entry.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// The floating list of the title-block window's fields, open.
QComboBox* FloatList() {
  auto* combo = qobject_cast<QComboBox*>(TitleControl(u"cboFloat"_s));
  return combo && combo->view() && combo->view()->isVisible() ? combo : nullptr;
}

Scene Look(const Picture& picture, Reader& reader, int step) {
  Scene s;
  s.picture = &picture;
  s.step = step;
  s.running = picture.running;
  if (!s.running) return s;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->isVisible()) s.modal = modal;
  s.fileDialog = qobject_cast<QFileDialog*>(modal) != nullptr;
  s.popup = QApplication::activePopupWidget() != nullptr;
  s.sheetWindow = SheetWindow();
  s.titleWindow = TitleWindow();
  s.pickerWindow = PickerWindow();
  if (s.sheetWindow)
    if (auto* tabs = s.sheetWindow->findChild<QTabBar*>(u"sheetTabs"_s))
      for (int i = 0; i < tabs->count(); ++i) s.tabs << tabs->tabText(i);
  if (frame::gExcel) {
    if (const std::optional<xl::Workbook> book = frame::gExcel->activeWorkbook()) {
      s.activeBook = book->name();
      s.activeBookId = reader.IdOf(*book);
      if (const std::optional<xl::Worksheet> sheet = book->activeSheet()) {
        s.activeSheet = sheet->name();
        s.activeSheetId = reader.IdOf(*sheet);
        if (const BookPicture* b = picture.book(s.activeBook))
          if (const SheetPicture* p = b->sheet(s.activeSheetId)) s.activeKind = p->kind;
        const xl::Range used = sheet->usedRange();
        s.lastRow = used.row() + used.rowsCount() - 1;
        // A document's headings stand in row 1, in either layout.
        if (s.activeKind == SheetKind::Entry || s.activeKind == SheetKind::Other) {
          const xl::CellValues headings = sheet->range(u"A1:Z1"_s).cellValues();
          for (const xl::CellValues::Entry& e : headings.entries()) {
            if (!e.value.isText()) continue;
            const QString heading = e.value.text().simplified();
            if (heading == u"Обозначение" || heading == u"Поз. обозначение" ||
                heading == u"Поз. обозна- чение")
              s.designationColumn = e.column;
            if (heading == u"Наименование") s.nameColumn = e.column;
          }
          if (s.nameColumn == 0) s.designationColumn = 0;
        }
      }
    }
  }
  if (s.pickerWindow && PickerForm().form()) {
    QTreeWidget& tree = PickerForm().form()->tree();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
      if (!tree.visualItemRect(*it).isEmpty()) s.pickerSections << (*it)->text(0);
    QListView& list = PickerForm().form()->list();
    s.pickerEntries = list.model() ? std::min(list.model()->rowCount(), 12) : 0;
  }
  return s;
}

}  // namespace wander
