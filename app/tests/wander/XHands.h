#pragma once
// The user's hands on the X server: keys pressed by their keycodes in the keyboard group that is
// locked (the desk is Russian: us first, ru second, the ru group locked) or in the us group, clicks
// at points of the screen, text typed as keys (xdotool picks each character's key and group), and
// a window activated through the window manager. Everything goes through the server, as a user's
// input does; nothing here waits for the program to take it (the walk waits for its rest).
//
// The Xlib and XTest calls are looked up at run time (libX11.so.6, libXtst.so.6), so the walk
// needs no development files of them.

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace wander {

class XHands {
 public:
  XHands() = default;
  ~XHands();
  XHands(const XHands&) = delete;
  XHands& operator=(const XHands&) = delete;

  // Opens the display, sets the us and ru layouts and locks the ru group. False (with `error`
  // set) when the server or the libraries are missing.
  bool Open(QString* error);

  // Presses a combination ("ctrl+shift+End", "F11", "ctrl+Page_Down") by its keys' codes; `us`:
  // in the us group (the ru group locked again after it), else in the ru group.
  bool Press(const QString& combination, bool us = false);
  // Types a text as keys: each character by the key and group that make it.
  bool Type(const QString& text);
  // A left click (`count` of them) at a point of the screen.
  void Click(QPoint global, int count = 1);
  // Gives a window of the program the keyboard through the window manager, as a click on its frame
  // does, unless the server gives it the keys already. The server is asked, not the toolkit: a step
  // taken right after another one's input, the program not waited for, finds the toolkit still
  // holding active the window that was so before that input (the server's events not taken yet),
  // while the keys go to the window that input gave the keyboard.
  bool Activate(const QWidget& window);
  // Puts a text on the clipboard as another program copies it (xclip stays its owner).
  bool Copy(const QString& text);

 private:
  struct Lib;
  Lib* m_lib = nullptr;
  void* m_display = nullptr;
};

}  // namespace wander
