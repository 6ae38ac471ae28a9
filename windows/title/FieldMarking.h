#pragma once
// The colours that show the state of the title-block window's fields, one rule for every field
// editor (and the title-page dialog's):
//   - a field whose text, on one line, differs from the text read from the document is pale red
//     (12632319); one that does not differ is light blue when the text read holds the workpiece
//     mark "Загот", else white; in the default-text mode the callers ask for white;
//   - the two input buttons of the title-block window are light green (8454016) while any of its
//     "txt" fields is pale red, else the button face;
//   - a text that differs from its reference is blue (16711680) and bold, else black.
// Colours are stored colours (frame/vb/Color.h).

#include <QString>

#include "frame/vb/Color.h"
#include "windows/controls/Control.h"

class clsAttDoc;
class frmTitle1;

namespace Commun {

inline constexpr qint32 kChangedFieldColor = 12632319;  // RGB(255, 192, 192)
inline constexpr qint32 kUnchangedFieldColor = vb::kWhite;
inline constexpr qint32 kInputChangedColor = 8454016;  // RGB(128, 255, 128)
inline constexpr qint32 kDiffersColor = 16711680;      // RGB(0, 0, 255)

// The colour of a field holding `text` read as `asRead` (pale red, light blue or white).
qint32 FieldStateColor(const QString& text, const QString& asRead);
// The title-block window's input buttons after its fields.
void InputButtonsFollowTitleFields();
// Marks a field against its as-read text (white whatever it holds with noColour); with a renew
// box at 1 or 2, the date field gets today's date while the field holds more than blanks and is
// emptied otherwise; the label (a background label, or a control that shows the field's state)
// takes the field's colour; then the input buttons of the title-block window follow its fields.
// Returns the field's colour.
qint32 MarkFieldState(windows::Control& field, const QString& asRead, bool noColour,
                      windows::Control* renew = nullptr, windows::Control* date = nullptr,
                      windows::Control* label = nullptr);
// Every field of the window coloured from the record's changed flags (the document type always
// white, the material light blue for a workpiece text), the labels after their fields, ">>"
// after the extra fields. The input buttons are left as they are.
void MarkModifiedFields(frmTitle1& window, const clsAttDoc& record);
qint32 ModifiedFieldColor(bool changed);
// The field's text blue and bold when the compared text (empty: the field's own text, trimmed)
// differs from the reference; black and normal when they agree or either is empty.
void MarkFieldDiffers(windows::Control& field, const QString& reference, const QString& compared);

}  // namespace Commun
