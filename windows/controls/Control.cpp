/*
 * Holds the state of one control and passes its changes on. Most setters compare with the stored
 * value, store the new one, tell the view through Push and, for some properties, raise an event.
 * The state is thus stored before a handler sees it, and a handler that writes the same value
 * again stops at the comparison instead of recursing. Events go through the owning set, which
 * counts the running handlers and traces them. User clicks on check boxes and option buttons end
 * in the same setters.
 */
#include "windows/controls/Control.h"

#include <algorithm>

#include "frame/vb/Color.h"
#include "windows/controls/ControlSet.h"

namespace windows {

namespace {

qint32 DefaultBackColor(Kind kind) {
  switch (kind) {
    case Kind::TextBox:
    case Kind::ComboBox:
    case Kind::DropDownList:
    case Kind::ListBox:
      return vb::RGB(255, 255, 255);
    default:
      return vb::kButtonFace;
  }
}

qint32 DefaultForeColor(Kind kind) {
  switch (kind) {
    case Kind::Button:
    case Kind::PictureButton:
      return vb::kButtonText;
    default:
      return vb::kWindowText;
  }
}

}  // namespace

// Copies the row into changeable state; m_def stays a reference, so the row must outlive the
// control. No view or handler is attached yet, so the fields are written directly instead of
// through the setters.
Control::Control(ControlSet& set, const ControlDef& def) : m_set(set), m_def(def) {
  if (def.text) m_text = QString::fromUtf16(def.text);
  // Buttons that show a picture name it in the row's text.
  if (def.kind == Kind::PictureButton || def.kind == Kind::ToolButton ||
      ((def.kind == Kind::OptionButton || def.kind == Kind::CheckBox) && (def.flags & kGraphical))) {
    m_pictureKey = m_text;
    m_text.clear();
  }
  if (def.toolTip) m_toolTip = QString::fromUtf16(def.toolTip);
  if (def.items) m_items = QString::fromUtf16(def.items).split(u'|');
  m_checks = QList<bool>(m_items.size(), false);
  if (def.kind == Kind::TabStrip && !m_items.isEmpty()) m_listIndex = 0;
  m_visible = !(def.flags & kHidden);
  m_enabled = !(def.flags & kDisabled);
  m_locked = (def.flags & kLocked) != 0;
  m_alignment = (def.flags & kCentred) ? 2 : (def.flags & kRight) ? 1 : 0;
  m_left = def.left;
  m_top = def.top;
  m_width = def.width;
  m_height = def.height;
  m_fontSize = def.fontSize;
  m_backColor = def.backColor != kDefaultColor ? def.backColor : DefaultBackColor(def.kind);
  m_foreColor = def.foreColor != kDefaultColor ? def.foreColor : DefaultForeColor(def.kind);
  // The set is still filling its list of controls here. TagOf works from the row alone, so it can
  // be called this early.
  m_tag = set.TagOf(def);
}

QString Control::objectName() const {
  return m_def.index < 0 ? name() : name() + u'(' + QString::number(m_def.index) + u')';
}

bool Control::is(const char16_t* other, int index) const {
  return m_def.index == index && QStringView(m_def.name) == QStringView(other);
}

bool Control::IsTextKind() const {
  return m_def.kind == Kind::TextBox || m_def.kind == Kind::ComboBox || m_def.kind == Kind::DropDownList;
}

// Passes on which property changed, not its value, so a setter must store before it calls this.
// Without a view the state is simply kept.
void Control::Push(Prop prop) {
  if (m_view) m_view->pushed(*this, prop);
}

void Control::setSelStart(int position) {
  m_selStart = std::clamp<int>(position, 0, static_cast<int>(m_text.size()));
  Push(Prop::Caret);
}

void Control::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  // A shorter text pulls the caret back: caret 8 with a new text of 3 characters becomes 3.
  m_selStart = std::min<int>(m_selStart, static_cast<int>(m_text.size()));
  // A combo box's text that is one of its entries chooses that entry (without a click).
  if (m_def.kind == Kind::ComboBox || m_def.kind == Kind::ImageCombo) {
    // The first matching entry, or -1 when the text is none of them, which drops the former
    // choice.
    const int index = static_cast<int>(m_items.indexOf(text));
    if (index != m_listIndex) {
      m_listIndex = index;
      Push(Prop::ListIndex);
    }
  }
  Push(Prop::Text);
  // Raised last, so the handler reads the new text, caret and choice and may write the control
  // again.
  if (IsTextKind()) raise(Event::Change);
}

void Control::setValue(int value) {
  if (value == m_value) return;
  switch (m_def.kind) {
    case Kind::OptionButton:
      // Any non-zero value counts as 1. The rest of the group is cleared before Click runs, so the
      // handler finds the former choice gone; the cleared buttons raise no Click of their own.
      m_value = value ? 1 : 0;
      if (m_value)
        for (Control* other : m_set.group(*this))
          if (other != this && other->m_value) {
            other->m_value = 0;
            other->Push(Prop::Value);
          }
      Push(Prop::Value);
      if (m_value) raise(Event::Click);
      return;
    case Kind::CheckBox:
      m_value = value;
      Push(Prop::Value);
      raise(Event::Click);
      return;
    case Kind::SpinButton:
      m_value = value;
      Push(Prop::Value);
      raise(Event::Change);
      return;
    default:
      m_value = value;
      Push(Prop::Value);
  }
}

void Control::setVisible(bool on) {
  if (on == m_visible) return;
  m_visible = on;
  Push(Prop::Visible);
}

void Control::setEnabled(bool on) {
  if (on == m_enabled) return;
  m_enabled = on;
  Push(Prop::Enabled);
}

void Control::setLocked(bool on) {
  if (on == m_locked) return;
  m_locked = on;
  Push(Prop::Locked);
}

void Control::setBackColor(qint32 color) {
  if (color == m_backColor) return;
  m_backColor = color;
  Push(Prop::BackColor);
}

void Control::setForeColor(qint32 color) {
  if (color == m_foreColor) return;
  m_foreColor = color;
  Push(Prop::ForeColor);
}

void Control::setBold(bool on) {
  if (on == m_bold) return;
  m_bold = on;
  Push(Prop::Font);
}

void Control::setFontSize(double points) {
  if (points == m_fontSize) return;
  m_fontSize = points;
  Push(Prop::Font);
}

void Control::setFontName(const QString& name) {
  if (name == m_fontName) return;
  m_fontName = name;
  Push(Prop::Font);
}

void Control::setItalic(bool on) {
  if (on == m_italic) return;
  m_italic = on;
  Push(Prop::Font);
}

void Control::setToolTip(const QString& text) {
  if (text == m_toolTip) return;
  m_toolTip = text;
  Push(Prop::ToolTip);
}

void Control::move(int left, int top, int width, int height) {
  if (left == m_left && top == m_top && width == m_width && height == m_height) return;
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
  Push(Prop::Geometry);
}

void Control::adoptGeometry(int left, int top, int width, int height) {
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
}

void Control::setAlignment(int alignment) {
  if (alignment == m_alignment) return;
  m_alignment = alignment;
  Push(Prop::Alignment);
}

// Ticks, choice and top row belong to the old rows, so they are reset with them. No event runs,
// and m_text stays as it was.
void Control::setItems(const QStringList& items) {
  m_items = items;
  m_checks = QList<bool>(m_items.size(), false);
  m_listIndex = -1;
  m_topIndex = 0;
  Push(Prop::Items);
}

void Control::addItem(const QString& item) {
  m_items << item;
  m_checks << false;
  Push(Prop::Items);
}

void Control::setItemChecked(int row, bool on) {
  if (row < 0 || row >= m_checks.size() || m_checks.at(row) == on) return;
  m_checks[row] = on;
  Push(Prop::ItemChecks);
  EventArgs args;
  args.item = row;
  raise(Event::ItemCheck, args);
}

void Control::setTopIndex(int row) {
  // With 5 items, row 9 becomes 4. The inner max keeps the upper bound at 0 for an empty list,
  // since clamp needs its bounds in order.
  row = std::clamp<int>(row, 0, std::max<int>(0, static_cast<int>(m_items.size()) - 1));
  if (row == m_topIndex) return;
  m_topIndex = row;
  Push(Prop::TopIndex);
}

void Control::setListIndex(int index) {
  if (index < -1 || index >= m_items.size()) index = -1;
  if (index == m_listIndex) return;
  m_listIndex = index;
  // The text follows the chosen entry without running Change; with -1 the former text stays.
  if (index >= 0) m_text = m_items.at(index);
  Push(Prop::ListIndex);
  if (index >= 0) raise(Event::Click);
}

void Control::setPicture(const QImage& picture) {
  m_picture = picture;
  Push(Prop::Picture);
}

void Control::setPictureKey(const QString& key) {
  if (key == m_pictureKey) return;
  m_pictureKey = key;
  Push(Prop::Picture);
}

void Control::setInterval(int ms) {
  if (ms == m_interval) return;
  m_interval = ms;
  Push(Prop::Interval);
}

void Control::setFocus() {
  if (m_view) m_view->focus(*this);
}

// There is one handler per event: a later one replaces the former, and an empty one removes it.
void Control::on(Event event, Handler handler) { m_handlers[static_cast<int>(event)] = std::move(handler); }

void Control::on(Event event, std::function<void()> handler) {
  on(event, Handler([h = std::move(handler)](EventArgs&) { h(); }));
}

void Control::raise(Event event, EventArgs& args) {
  // Counts the handler as running until this function is left, even by an exception, so
  // dispatching() stays right for nested events.
  ControlSet::Dispatch dispatch(m_set);
  m_set.Traced(*this, event);
  // A copy: the handler may replace itself.
  const Handler handler = m_handlers[static_cast<int>(event)];
  if (handler) handler(args);
}

void Control::userClick() {
  switch (m_def.kind) {
    case Kind::CheckBox:
      // By default 0 gives 1, while 1 and the grey 2 give 0. If a rule returns the current value,
      // setValue stops early and no Click runs.
      setValue(m_clickRule ? m_clickRule(m_value) : (m_value == 0 ? 1 : 0));
      return;
    case Kind::OptionButton:
      // A click on the button already chosen still runs Click; setValue(1) would stop at its
      // comparison and run nothing.
      if (m_value)
        raise(Event::Click);
      else
        setValue(1);
      return;
    default:
      raise(Event::Click);
  }
}

}  // namespace windows
