#pragma once
// WinAPI: the operating-system services the program calls directly, over platform/system and
// Qt: the computer and login names of start-up, the stay-on-top state of windows, the folder
// picker, the system's version text, the width and height of opened drop-down lists, two file
// searches, and small path and text helpers.
//
// Free procedures without state and without an error handler of their own; a failure of the
// toolkit passes to the caller. Paths are read with "/" and "\" alike and written with "/"; the
// file searches match masks of "*" and "?" ignoring case, as the classic file search does, and
// list a folder's entries sorted by name. The registry readers and the Windows-folder reader
// of the original module served other products and have no counterpart here.
//
// Geometry: widths and heights of the window toolkit are in twips (Commun::TwipsPerPixel
// converts), the combo lists in pixels.

#include <QString>
#include <QStringList>

class QComboBox;
class QTimer;
class QWidget;

namespace WinAPI {

// The computer's host name; `login` gets the login of the effective user (from the account
// database, not from the environment).
QString ComputerAndUserName(QString& login);

// Puts the window into the band of windows that stay on top of all others (true) or out of it
// (false), without moving or sizing it, and shows it. True when the window is shown.
bool SetTopMost(QWidget& window, bool topMost);

// The folder picker with the given title; Cancel gives an empty text.
QString BrowseForFolder(QWidget* owner, const QString& title);

// The parts of the system's version record.
struct VersionRecord {
  int platformId = -1;  // 0 Win32s, 1 Windows 9x, 2 Windows NT; any other: `platformName`
  int major = 0;
  int minor = 0;
  int build = 0;
  QString servicePack;   // cut at its NUL and trimmed when the text is built
  QString platformName;  // the platform part for a system outside the three above
};
// The platform part, major, ".", minor, " (build:", build, " ", service pack, ")":
// platform 2, version 6.2, build 9200, no service pack give "Windows NT 6.2 (build:9200 )".
QString VersionText(const VersionRecord& record);
// VersionText of the running system (its product name as the platform part, the kernel's
// version numbers, the rest of the kernel version as the service-pack text).
QString WindowsVersionText();

// Drop-down width of an opened list (image combo or plain combo), then the caller's timer is
// started with 30 ms; its handler calls the matching height operation and stops the timer.
// `widthLimitTwips` above 0 limits the width (to that many twips less 3 pixels).
void FitImageComboDrop(QWidget& window, QComboBox& combo, QTimer& timer, double widthLimitTwips);
void FitComboDrop(QWidget& window, QComboBox& combo, QTimer& timer, double widthLimitTwips);
// Height of an opened list: an image combo with fewer than 10 items or a plain one with fewer
// than 9 keeps its height; otherwise the list gets the smaller of 50/3.1 pixels per item and the
// room between the control and the bottom of the screen. `frame` (plain combo only): the frame
// the combo box is placed in, or none.
void FitImageComboHeight(QWidget& window, QComboBox& combo);
void FitComboHeight(QWidget& window, QComboBox& combo, QWidget* frame = nullptr);

// The rules behind the two operations above, in pixels (and twips where the rule counts so).
struct DropWidthInput {
  bool imageCombo = false;
  int itemCount = 0;
  double widestItemPixels = 0;  // the widest item text in the window's font
  double controlWidthPixels = 0;
  double widthLimitTwips = 0;
  double twipsPerPixelX = 15;
};
int DropWidthPixels(const DropWidthInput& in);
struct DropHeightInput {
  bool imageCombo = false;
  int itemCount = 0;
  double screenHeightTwips = 0;
  double windowTopTwips = 0;
  double frameTopTwips = 0;  // 0 without a frame
  double controlTopTwips = 0;
  double controlHeightTwips = 0;
  double twipsPerPixelY = 15;
};
// The list height in pixels, or -1 when the list keeps its own.
int DropHeightPixels(const DropHeightInput& in);

// Full paths of the files below `folder` that match `mask`: `folder` gets a trailing "/" (the
// caller's text changes); at depth 0 `list` starts as one empty element, and each path goes into
// element 0 while it is empty, else after the last. Folders are not listed; hidden files are.
// With a mask without "*" and "?" (one exact name) the search of a folder ends with its first
// entry, and sub-folders are searched only until one yields the file. With `recurse` every
// sub-folder (symbolic links are not followed) is searched in turn. Callers pass depth 0.
void FindFiles(QString& folder, const QString& mask, bool recurse, QStringList& list, int depth = 0);

// Names (without folder) of the entries matching `mask` whose upper-case name matches the text
// pattern `pattern` (vb::Like), appended to `list`. Entries whose name begins with "~$" are left
// out, and so are folders when `filesOnly` is set. With `recurse` the sub-folders for which
// IsFolder holds are searched too, after the folder's own entries.
void FindFilesToList(const QString& folder, const QString& mask, bool filesOnly, bool recurse,
                     const QString& pattern, QStringList& list);

// True for a plain folder: it exists, its owner may write it, it is not hidden and it is no
// symbolic link. A read-only or hidden folder gives false, and so does a path that cannot be
// read.
bool IsFolder(const QString& path);

// An empty text stays empty; a text that ends with neither "/" nor "\" gets "/".
QString AddBackslash(const QString& folder);

// The text up to its first NUL character (the whole text when it has none).
QString StripNull(const QString& text);
void StripNullRef(QString& text);

}  // namespace WinAPI
