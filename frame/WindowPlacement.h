#pragma once
// Placement of the program's windows beside the spreadsheet application, and their stay-on-top
// choice.
//
// The spreadsheet application's window is given in points (left, top, width, height); the
// program's windows are measured in twips, 20 twips a point, and moved in pixels of their screen
// (1440 twips an inch). While the run shows the spreadsheet window, its grid stands for the
// spreadsheet application's window: the cells' area below its menu, bars and column headings, on
// the screen after the window manager has placed the window (frame/SpreadsheetHost.h), so that a
// docked window covers no heading; otherwise the available geometry of the primary screen
// (ExcelWindow). The rules place a window's frame, as the window manager draws it, and keep it
// wholly on the available geometry of the screen. Beside the spreadsheet window the title-block
// window and the picker are its owned windows, its transient children (BesideSpreadsheet): the
// window manager keeps them above it, also when it is maximised, and they take the keyboard when
// the program activates them.

#include <QString>

#include <optional>

class QAction;
class QPoint;
class QRect;
class QMenu;
class QWidget;

namespace Commun {

struct ExcelWindowRect {
  double Left = 0;  // points
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

// The spreadsheet application's window in points (pixels x 72 / the screen's logical dots per
// inch): the grid of the spreadsheet window while it is shown (its frame when the host gives no
// grid), else the available geometry of the primary screen. None when there is no screen.
std::optional<ExcelWindowRect> ExcelWindow();

// Where a window of the given size (twips) goes, in twips, and the image of its view button.
struct Placement {
  double Left = 0;
  double Top = 0;
  QString ViewImage;  // "pan" centred, "tit" docked
};
// Centred: the window's middle on the middle of Excel's window. Docked: the window's right edge
// 100 twips left of 95 % of Excel's width, its top 100 twips below Excel's top.
Placement PlacementTwips(const ExcelWindowRect& excel, double windowWidth, double windowHeight, bool centre);

// Twips per pixel of the window's screen (15 at 96 dots per inch).
double TwipsPerPixel(const QWidget& window);

// Moves `window` to the middle of Excel's window (`centre`) or docks it at its upper right
// corner, keeping its size; no Excel (none given), no move. The rule places the window's frame
// (its size, and its place after the move), clamped to the available geometry of the screen; a
// window on the screen is first waited for until the window manager has framed it, and a window
// not yet framed is taken to get the spreadsheet window's frame. The title-block window
// ("frmTitle1") taller than 1400 twips is first switched to its compact panel by its own command
// "mnuViewPanel_Click" (an invokable method) when it is docked. Then the button "view" (an
// action of that object name) of the window's toolbar "tbSp" gets the view image as its data.
// Any failure (no such command, no such toolbar or button) ends the operation silently, the
// window staying where it got to.
void PlaceFormOnExcel(const std::optional<ExcelWindowRect>& excel, QWidget& window, bool centre);
// Where a frame `outer` (pixels) stands once moved wholly onto `area`; one larger than the area
// keeps its top left corner in it.
QPoint ClampedToScreen(const QRect& outer, const QRect& area);

// Makes a window of the program, before it is first shown, an owned window of the spreadsheet
// window (its transient child, still a window of its own) while the run shows that window;
// otherwise nothing changes.
void BesideSpreadsheet(QWidget& window);

// The stay-on-top command of a window's menu "&Вид" and its restoring at load.
//   loading: on = the window's own key (its object name) holds "LoadTopMost", or the setting
//            "LoadTopMost" is set; the item's check mark becomes on.
//   command: on = the item's check mark, which the toolkit reversed when the user chose the
//            item (a checkable action), and the choice is stored under the window's name
//            ("LoadTopMost" on, the empty text off).
// The window stays on top or not after on and is shown; the menu's caption is upper case while
// on ("&ВИД"), else its first two characters followed by the rest in lower case ("&Вид");
// the toolbar button, when given, is pressed while on.
void ApplyLoadTopMost(QWidget& window, QMenu& menu, QAction& item, bool loading, QAction* button = nullptr);

}  // namespace Commun
