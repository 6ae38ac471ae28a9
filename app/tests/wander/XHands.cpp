#include "app/tests/wander/XHands.h"

#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>

#include <vector>

#include "testsupport/XInput.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

constexpr unsigned kUseCoreKeyboard = 0x100;  // XkbUseCoreKbd
constexpr unsigned kRuGroup = 1;

// The names of the modifiers as a combination spells them.
QString KeyName(const QString& part) {
  if (part == u"ctrl") return u"Control_L"_s;
  if (part == u"shift") return u"Shift_L"_s;
  if (part == u"alt") return u"Alt_L"_s;
  return part;
}

// The native window the screen shows now: a top-level window whose platform window was made anew
// (its flags changed) may still report the old one as the widget's.
unsigned long WindowId(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return static_cast<unsigned long>(handle ? handle->winId() : window.winId());
}

}  // namespace

struct XHands::Lib {
  void* x11 = nullptr;
  void* xtst = nullptr;
  void* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(void*) = nullptr;
  unsigned long (*stringToKeysym)(const char*) = nullptr;
  unsigned char (*keysymToKeycode)(void*, unsigned long) = nullptr;
  int (*sync)(void*, int) = nullptr;
  int (*inputFocus)(void*, unsigned long*, int*) = nullptr;
  int (*lockGroup)(void*, unsigned, unsigned) = nullptr;
  int (*fakeKey)(void*, unsigned, int, unsigned long) = nullptr;
  int (*fakeButton)(void*, unsigned, int, unsigned long) = nullptr;
  int (*fakeMotion)(void*, int, int, int, unsigned long) = nullptr;

  template <typename F>
  bool Find(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
  }
  bool Load() {
    x11 = dlopen("libX11.so.6", RTLD_NOW);
    xtst = dlopen("libXtst.so.6", RTLD_NOW);
    return x11 && xtst && Find(x11, "XOpenDisplay", openDisplay) &&
           Find(x11, "XCloseDisplay", closeDisplay) && Find(x11, "XStringToKeysym", stringToKeysym) &&
           Find(x11, "XKeysymToKeycode", keysymToKeycode) && Find(x11, "XSync", sync) &&
           Find(x11, "XGetInputFocus", inputFocus) && Find(x11, "XkbLockGroup", lockGroup) &&
           Find(xtst, "XTestFakeKeyEvent", fakeKey) && Find(xtst, "XTestFakeButtonEvent", fakeButton) &&
           Find(xtst, "XTestFakeMotionEvent", fakeMotion);
  }
};

XHands::~XHands() {
  if (m_lib && m_display) m_lib->closeDisplay(m_display);
  delete m_lib;
}

bool XHands::Open(QString* error) {
  m_lib = new Lib;
  if (!m_lib->Load()) {
    *error = u"libX11.so.6 or libXtst.so.6 is missing"_s;
    return false;
  }
  m_display = m_lib->openDisplay(nullptr);
  if (!m_display) {
    *error = u"no X display"_s;
    return false;
  }
  // The first key sent makes the server's test keyboard the one the keys come from, and the
  // keyboard's map is announced anew: that happens before the layouts are set, long before a
  // window of the program is open.
  Press(u"shift"_s);
  if (!XTool(u"setxkbmap"_s, {u"-layout"_s, u"us,ru"_s})) {
    *error = u"setxkbmap failed"_s;
    return false;
  }
  m_lib->lockGroup(m_display, kUseCoreKeyboard, kRuGroup);
  m_lib->sync(m_display, 0);
  return true;
}

bool XHands::Press(const QString& combination, bool us) {
  std::vector<unsigned> codes;
  for (const QString& part : combination.split(u'+')) {
    // "ctrl+plus" and "ctrl+minus" name the keys; a lone "+" never comes.
    const QByteArray name = KeyName(part).toLatin1();
    const unsigned long keysym = m_lib->stringToKeysym(name.constData());
    const unsigned code = keysym ? m_lib->keysymToKeycode(m_display, keysym) : 0;
    if (!code) return false;
    codes.push_back(code);
  }
  if (us) m_lib->lockGroup(m_display, kUseCoreKeyboard, 0);
  for (unsigned code : codes) m_lib->fakeKey(m_display, code, 1, 0);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) m_lib->fakeKey(m_display, *it, 0, 0);
  if (us) m_lib->lockGroup(m_display, kUseCoreKeyboard, kRuGroup);
  m_lib->sync(m_display, 0);
  return true;
}

bool XHands::Type(const QString& text) {
  // Tab and Enter as their keys; the rest in runs of characters.
  QString run;
  const auto flush = [&run] {
    const bool ok =
        run.isEmpty() || XTool(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"12"_s, u"--"_s, run}).has_value();
    run.clear();
    return ok;
  };
  for (const QChar c : text) {
    if (c != u'\t' && c != u'\n') {
      run += c;
      continue;
    }
    if (!flush() || !Press(c == u'\t' ? u"Tab"_s : u"Return"_s)) return false;
  }
  return flush();
}

void XHands::Click(QPoint global, int count) {
  m_lib->fakeMotion(m_display, -1, global.x(), global.y(), 0);
  for (int i = 0; i < count; ++i) {
    m_lib->fakeButton(m_display, 1, 1, 0);
    m_lib->fakeButton(m_display, 1, 0, 0);
  }
  m_lib->sync(m_display, 0);
}

bool XHands::Activate(const QWidget& window) {
  const unsigned long id = WindowId(window);
  unsigned long focus = 0;
  int revert = 0;
  m_lib->inputFocus(m_display, &focus, &revert);
  if (id && focus == id) return true;
  return XTool(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, QString::number(id)}).has_value();
}

bool XHands::Copy(const QString& text) {
  // xclip forks its owner of the selection and the started process ends at once.
  QProcess p;
  p.start(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-i"_s});
  if (!p.waitForStarted(5000)) return false;
  p.write(text.toUtf8());
  p.closeWriteChannel();
  return p.waitForFinished(10000) && p.exitCode() == 0;
}

}  // namespace wander
