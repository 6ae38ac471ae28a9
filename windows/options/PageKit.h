#pragma once
// What the pages of the settings dialog share: the one handler of the check-box array chkBox
// (each page adds its cases), the title-block previews of pages 1 and 4, the edition locks
// applied at loading, and small habits of their handlers.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/vb/Color.h"
#include "windows/controls/Control.h"

class frmOptions;

namespace windows::options {

// chkBox.Click(index): the previews follow boxes 1, 2 and 20 (also while loading); then, unless
// loading, every page records the copies of all its boxes.
void ChkBoxClick(frmOptions& dialog, int index);
// Wires chkBox(index) to ChkBoxClick.
void WireBox(frmOptions& dialog, int index);

// The cases of each page in ChkBoxClick.
void DesignBoxes(frmOptions& dialog, int index);
void TitleBoxes(frmOptions& dialog);
void SpecBoxes(frmOptions& dialog);
void ElementsBoxes(frmOptions& dialog);

// Picture1(0) and Picture1(1) drawn from the line weights, the side fields and the zone.
void DrawPreviews(frmOptions& dialog);

// The screen's fonts the font list picks from; replaceable for tests (returns the previous).
using FontLister = std::function<QStringList()>;
FontLister SetFontLister(FontLister lister);
QStringList ScreenFonts();

// A picture's size in pixels for its box (drawn at 15 twips to the pixel, stretched to the box).
QSize PictureSize(const Control& picture);

// Disables or hides the control when an edition locks it at loading (windows/options/OptionsLocks.h).
void LockAtLoading(Control& control);

// Raises bLoading for a handler's own changes and restores it afterwards.
class LoadingRaised {
 public:
  explicit LoadingRaised(frmOptions& dialog);
  ~LoadingRaised();
  LoadingRaised(const LoadingRaised&) = delete;
  LoadingRaised& operator=(const LoadingRaised&) = delete;

 private:
  bool& m_flag;
  bool m_previous;
};

// Sets a text box's text; when it already held that text (no Change then), runs its Change, so
// the handler's display work happens all the same.
inline void ShowText(Control& box, const QString& text) {
  if (box.text() == text)
    box.raise(Event::Change);
  else
    box.setText(text);
}

// A list or text box whose state follows a tick: window colour while enabled, button face not.
inline qint32 FieldBack(bool enabled) { return enabled ? vb::kWindowBackground : vb::kButtonFace; }
inline void EnableField(Control& field, bool on) {
  field.setEnabled(on);
  field.setBackColor(FieldBack(on));
}

inline bool Ticked(const Control& box) { return box.value() == 1; }

}  // namespace windows::options
