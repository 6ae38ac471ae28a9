#pragma once
// One control of a window as the program's procedures see it: its properties and its events.
// The Qt widgets of the window are a view of it (windows/binding/Binder.h); procedures read and
// write the control, never the widget.
//
// Change semantics, as every handler of the windows relies on them:
//   - Writing a property from code shows at once. Writing a text box's or a combo box's text
//     runs its Change handler, nested in the writer, before the writer goes on; writing the text
//     it already holds runs nothing. Writing a check box's value (0, 1, 2), an option button's
//     value (1 chooses it and clears the others of its group) or a spin control's value runs its
//     Click (Change for the spin control) when the value changes; choosing a list entry
//     (setListIndex) runs Click. Other properties run nothing.
//   - What the user does reaches the same setters (userText, userClick): a typed key runs
//     Change once; a click on a check box moves its value by the box's click rule and runs Click
//     once. The view never echoes a value it was given back into the control.
//   - Texts carry CR LF between lines (a multi-line widget shows LF).
//   - A state the toolkit changes itself (a menu item's check mark, a menu's caption, the
//     window's position) is adopted without running anything.
//
// Colours are stored colours (frame/vb/Color.h); sizes and positions twips.

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

#include "frame/attribs/Attribute.h"
#include "windows/controls/ControlDef.h"

namespace windows {

class ControlSet;

enum class Event : std::uint8_t {
  Change,
  Click,
  DblClick,
  GotFocus,
  LostFocus,
  KeyDown,
  KeyPress,
  KeyUp,
  MouseMove,
  MouseDown,
  DropDown,
  Timer,
  ItemCheck,  // a row of a list with check boxes was ticked or unticked (EventArgs::item)
};
inline constexpr int kEventCount = 13;

// What a handler gets. Key events: `key` the key code (KeyDown, KeyUp) or the character
// (KeyPress), `shift` the modifier bits (1 Shift, 2 Ctrl, 4 Alt); a handler that sets `key` to 0
// swallows the key. MouseDown: `button` 1 left, 2 right, 4 middle.
struct EventArgs {
  int key = 0;
  int shift = 0;
  int button = 0;
  int item = -1;
};

// What a view of the control is told.
enum class Prop : std::uint8_t {
  Text,
  Value,
  Visible,
  Enabled,
  Locked,
  BackColor,
  ForeColor,
  Font,
  ToolTip,
  Geometry,
  Alignment,
  Items,
  ListIndex,
  Picture,
  Interval,
  Caret,
  ItemChecks,
  TopIndex,
};

class Control;

class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void pushed(Control& control, Prop prop) = 0;
  virtual void focus(Control& control) = 0;
};

class Control {
 public:
  using Handler = std::function<void(EventArgs&)>;

  Control(ControlSet& set, const ControlDef& def);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const ControlDef& def() const { return m_def; }
  QString name() const { return QString::fromUtf16(m_def.name); }
  int index() const { return m_def.index; }
  // The name, and "(index)" for a member of a control array: "imgLogo(9)".
  QString objectName() const;
  Kind kind() const { return m_def.kind; }
  bool is(const char16_t* name, int index = -1) const;
  // The attribute a field shows, when it shows one.
  std::optional<attribs::Attribute> attribute() const { return m_def.attribute; }
  ControlSet& set() const { return m_set; }

  // ---- properties ----
  // Text box and combo box: the text; every other control: its caption.
  const QString& text() const { return m_text; }
  void setText(const QString& text);
  // Check box 0/1/2, option button 0/1, spin control its value, menu item and tool button 1 while
  // checked or pressed.
  int value() const { return m_value; }
  void setValue(int value);
  bool visible() const { return m_visible; }
  void setVisible(bool on);
  bool enabled() const { return m_enabled; }
  void setEnabled(bool on);
  bool locked() const { return m_locked; }
  void setLocked(bool on);
  qint32 backColor() const { return m_backColor; }
  void setBackColor(qint32 color);
  qint32 foreColor() const { return m_foreColor; }
  void setForeColor(qint32 color);
  bool bold() const { return m_bold; }
  void setBold(bool on);
  double fontSize() const { return m_fontSize; }
  void setFontSize(double points);
  // The font's name (empty: the window's) and slant.
  const QString& fontName() const { return m_fontName; }
  void setFontName(const QString& name);
  bool italic() const { return m_italic; }
  void setItalic(bool on);
  const QString& toolTip() const { return m_toolTip; }
  void setToolTip(const QString& text);
  const QString& tag() const { return m_tag; }
  void setTag(const QString& tag) { m_tag = tag; }
  int left() const { return m_left; }
  int top() const { return m_top; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  void setLeft(int twips) { move(twips, m_top, m_width, m_height); }
  void setTop(int twips) { move(m_left, twips, m_width, m_height); }
  void setWidth(int twips) { move(m_left, m_top, twips, m_height); }
  void setHeight(int twips) { move(m_left, m_top, m_width, twips); }
  void move(int left, int top, int width, int height);
  // 0 left, 1 right, 2 centre.
  int alignment() const { return m_alignment; }
  void setAlignment(int alignment);
  // Text box: the caret's place in the text, 0 before the first character; a line break (CR LF)
  // counts two.
  int selStart() const { return m_selStart; }
  void setSelStart(int position);
  // Lists.
  const QStringList& items() const { return m_items; }
  void setItems(const QStringList& items);
  void addItem(const QString& item);
  void clear() { setItems({}); }
  int listIndex() const { return m_listIndex; }
  void setListIndex(int index);
  // A list with check boxes (kCheckable): a row's tick; a change runs ItemCheck with the row.
  bool itemChecked(int row) const { return row >= 0 && row < m_checks.size() && m_checks.at(row); }
  void setItemChecked(int row, bool on);
  // A list: the row shown at its top (clamped to the rows).
  int topIndex() const { return m_topIndex; }
  void setTopIndex(int row);
  // Image: the picture shown (null: none); a tool button: the key of its picture.
  const QImage& picture() const { return m_picture; }
  void setPicture(const QImage& picture);
  const QString& pictureKey() const { return m_pictureKey; }
  void setPictureKey(const QString& key);
  // Timer: interval in ms; `enabled` starts and stops it.
  int interval() const { return m_interval; }
  void setInterval(int ms);

  // The rule a user's click applies to a check box's value (by default 0 -> 1, else 0).
  void setClickRule(std::function<int(int)> rule) { m_clickRule = std::move(rule); }

  // Gives the control the focus.
  void setFocus();

  // ---- events ----
  void on(Event event, Handler handler);
  void on(Event event, std::function<void()> handler);
  // Runs the event's handler (the trace of the set sees it first); nothing without a handler.
  void raise(Event event, EventArgs& args);
  void raise(Event event) {
    EventArgs args;
    raise(event, args);
  }
  bool handles(Event event) const { return static_cast<bool>(m_handlers[static_cast<int>(event)]); }

  // ---- what the user does (the view calls these) ----
  void userText(const QString& text) { setText(text); }
  void userClick();
  void userItemCheck(int row, bool on) { setItemChecked(row, on); }

  // ---- states the toolkit changed itself (adopted: nothing runs, nothing is pushed back) ----
  void adoptText(const QString& text) { m_text = text; }
  void adoptValue(int value) { m_value = value; }
  void adoptVisible(bool on) { m_visible = on; }
  void adoptEnabled(bool on) { m_enabled = on; }
  void adoptGeometry(int left, int top, int width, int height);
  void adoptPictureKey(const QString& key) { m_pictureKey = key; }
  void adoptSelStart(int position) { m_selStart = position; }
  void adoptTopIndex(int row) { m_topIndex = row; }
  void adoptListIndex(int index) { m_listIndex = index; }

  void setView(ControlView* view) { m_view = view; }
  ControlView* view() const { return m_view; }

 private:
  bool IsTextKind() const;
  void Push(Prop prop);

  ControlSet& m_set;
  const ControlDef& m_def;
  QString m_text;
  int m_value = 0;
  bool m_visible = true;
  bool m_enabled = true;
  bool m_locked = false;
  qint32 m_backColor = 0;
  qint32 m_foreColor = 0;
  bool m_bold = false;
  double m_fontSize = 0;
  QString m_fontName;
  bool m_italic = false;
  QString m_toolTip;
  QString m_tag;
  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  int m_alignment = 0;
  int m_selStart = 0;
  QStringList m_items;
  int m_listIndex = -1;
  QList<bool> m_checks;
  int m_topIndex = 0;
  QImage m_picture;
  QString m_pictureKey;
  int m_interval = 0;
  std::function<int(int)> m_clickRule;
  std::array<Handler, kEventCount> m_handlers;
  ControlView* m_view = nullptr;
};

}  // namespace windows
