// The shared handler of the check-box array chkBox of the settings dialog, the title-block
// previews and the helpers of the pages' handlers (windows/options/PageKit.h).

#include <utility>

#include "frame/InstalledFonts.h"
#include "windows/options/OptionsLocks.h"
#include "windows/options/OptionsPictures.h"
#include "windows/options/OptionsRules.h"
#include "windows/options/PageKit.h"
#include "windows/options/frmOptions.h"

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

// The lister is built at the first call and returned by reference, so SetFontLister can replace it
// in place.
FontLister& Lister() {
  static FontLister lister = [] {
    // The document fonts the renderer can print with count as the screen's.
    QStringList out;
    for (const QString& name : {u"Arial"_s, u"Calibri"_s, u"GOST type A"_s, u"Arial Narrow"_s})
      if (frame::FontIsInstalled(name)) out << name;
    return out;
  };
  return lister;
}

}  // namespace

// Sizes are in twips, 15 to a pixel at 96 dpi: 1500 by 750 twips give 100 by 50 pixels.
QSize PictureSize(const Control& picture) { return {picture.width() / 15, picture.height() / 15}; }

// Hands back the previous lister, so a caller can restore it afterwards.
FontLister SetFontLister(FontLister lister) { return std::exchange(Lister(), std::move(lister)); }
QStringList ScreenFonts() { return Lister()(); }

void ChkBoxClick(frmOptions& dialog, int index) {
  // These three boxes feed the preview keys, so the pictures follow them even while loading; the
  // page rules below wait until loading is over.
  if (index == 1 || index == 2 || index == 20) DrawPreviews(dialog);
  if (dialog.bLoading()) return;
  DesignBoxes(dialog, index);
  TitleBoxes(dialog);
  SpecBoxes(dialog);
  ElementsBoxes(dialog);
}

void WireBox(frmOptions& dialog, int index) {
  dialog(u"chkBox", index).on(Event::Click, [&dialog, index] { ChkBoxClick(dialog, index); });
}

void DrawPreviews(frmOptions& dialog) {
  const int outline = dialog(u"cboLinesExtWeight").listIndex();
  const int horizontal = dialog(u"cboLinesIntWeight").listIndex();
  const bool accounting = Ticked(dialog(u"chkBox", 20));
  const bool customer = Ticked(dialog(u"chkBox", 1));
  const bool zone = Ticked(dialog(u"chkBox", 2));
  // The first key leaves the zone box out, so ticking box 2 can change only the second picture.
  const QString keys[] = {PreviewKey(outline, horizontal, accounting, customer),
                          PreviewKey(outline, horizontal, accounting, customer, zone)};
  for (int i = 0; i < 2; ++i) {
    Control& picture = dialog(u"Picture1", i);
    // The key stands for the drawn picture: while it stays the same, the drawing is skipped.
    if (picture.pictureKey() == keys[i]) continue;
    picture.setPictureKey(keys[i]);
    picture.setPicture(PreviewPicture(keys[i], PictureSize(picture)));
  }
}

// Asks with the default loading = true, so rows of both scopes count. It only takes away: a
// control without a lock keeps its state.
void LockAtLoading(Control& control) {
  if (Locked(control.name(), control.index(), LockEffect::Disabled)) control.setEnabled(false);
  if (Locked(control.name(), control.index(), LockEffect::Hidden)) control.setVisible(false);
}

LoadingRaised::LoadingRaised(frmOptions& dialog)
    : m_flag(dialog.model().bLoading), m_previous(dialog.model().bLoading) {
  m_flag = true;
}
// Puts back the earlier value instead of false, so a raise nested in another leaves the flag up
// until the outer one ends.
LoadingRaised::~LoadingRaised() { m_flag = m_previous; }

}  // namespace windows::options
