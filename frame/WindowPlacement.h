#pragma once
// Placement of the program's windows beside the spreadsheet application, and their stay-on-top
// choice.
//
// The spreadsheet application's window is given in points (left, top, width, height); the
// program's windows are measured in twips, 20 twips a point, and moved in pixels of their screen
// (1440 twips an inch). The spreadsheet application's window is the spreadsheet window of the run
// (frame/SpreadsheetHost.h) while it is shown; otherwise the available geometry of the primary
// screen stands for it (ExcelWindow).

#include <QString>

#include <optional>

class QAction;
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
// inch): the frame of the spreadsheet window while it is shown, else the available geometry of
// the primary screen. None when there is no screen.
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
// corner, keeping its size; no Excel (none given), no move. The title-block window ("frmTitle1")
// taller than 1400 twips is first switched to its compact panel by its own command
// "mnuViewPanel_Click" (an invokable method) when it is docked. Then the button "view" (an
// action of that object name) of the window's toolbar "tbSp" gets the view image as its data.
// Any failure (no such command, no such toolbar or button) ends the operation silently, the
// window staying where it got to.
void PlaceFormOnExcel(const std::optional<ExcelWindowRect>& excel, QWidget& window, bool centre);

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
