#pragma once
// The program's windows as the user sees them, for the walk's steps: the spreadsheet window, the
// title-block window and the picker with their controls, the box or dialog open, the floating list
// of a field; whether a point of a widget can be clicked (no other widget or window of the program
// over it); and the scene a step's condition reads (Look, Steps.h).

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class QAbstractButton;
class QAction;
class QComboBox;
class QTreeWidgetItem;
class QWidget;
class frmDB;
class frmTitle1;

namespace wander {

frmTitle1& TitleForm();
frmDB& PickerForm();

// The windows while they are shown; none otherwise.
QWidget* SheetWindow();
QWidget* TitleWindow();
QWidget* PickerWindow();
// "sheet", "title", "picker", "box" (the modal window open), "popup" (the menu or list open).
QWidget* WindowNamed(const QString& name);

// A point of a widget the user can click, and a point of it that can be (its middle when it can).
bool Reachable(QWidget* w, QPoint local);
std::optional<QPoint> ReachablePoint(QWidget* w);
// A control of the title-block window or of the picker (`window` "picker"), when the user can reach
// it.
QWidget* TitleControl(const QString& name);
// A field of the title-block window where the user sees it, to click into: shown, its middle
// inside its window and no other window over it (a widget of the same window laid over the field,
// which the click then reaches, is the program's affair).
QWidget* TitleFieldSeen(const QString& name);
QWidget* PickerControl(const QString& name);
QWidget* ControlOf(const QString& window, const QString& name);
// The field of the title-block window its keys go to (the window's focus, active or not), by its
// control's name; empty when the focus is on none of the fields the judge compares.
QString TitleFocusField();
// The share of a widget's pixels on the screen (what the X server shows of it) that differ from what
// its window paints there now; none when the user cannot see it whole (hidden, cut off by its
// window's edge, another window or widget over a part of it).
std::optional<double> UnlikeOnScreen(QWidget* w);

// What the status panels of the program's windows say where the user sees them: the first panel of
// each window of the program's own (title-block window, picker), and the spreadsheet window's
// status bar.
QStringList StatusTexts();

// A text as a menu or a button shows it, its accelerator's "&" left out.
QString Plain(QString text);
// A menu of a window's bar by its text.
QAction* BarAction(QWidget* window, const QString& text);
// The item of the menu open that Return takes, its highlighted one, named as a `menu` step names
// it: its window, the menu of the window's bar it is under and its text; empty when no menu is open
// or its highlighted item does nothing of its own (none, disabled, a submenu).
QStringList MenuItemReturnTakes();
// The buttons of the box or dialog open: one by its text, and the texts of those that answer.
QAbstractButton* BoxButton(const QString& text);
QStringList BoxButtons();
// A node of the picker's tree the user can see, by its text.
QTreeWidgetItem* PickerNode(const QString& text);
// The picker's entry at a position of its list, named by its sheet, its section and its text, the
// way the walk knows it from its tick to its untick; empty when the list has no such entry.
QString PickerEntry(const QString& sheet, int position);
// Whether that entry is ticked.
bool PickerEntryTicked(int position);
// The floating list of the title-block window's fields, open.
QComboBox* FloatList();

}  // namespace wander
