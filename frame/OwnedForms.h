#pragma once
// Two moves between the program's windows:
//   ShowModalOwned  a dialog (the settings dialog) shown modal for the window that opens it; a
//                   window that stays on top of all others steps out of that band while the
//                   dialog is open, so the dialog is never hidden behind it, and goes back in
//                   after it;
//   SwitchForm      one window brought up in place of another (the database picker's way back
//                   to the title-block window).

class QDialog;
class QWidget;

namespace Commun {

// Wait cursor, pending events handled. When the owner's stay-on-top item (the action
// "mnuViewWtop" among its children) carries its check mark, the owner leaves the band of top-most
// windows. The child gets the owner as its property "FormOwner" (a QObject*) and the owner's
// object name as its property "Tag", and the owner as its parent when it has none; then it is
// shown modal through the dialog service (platform/ui/DialogService.h). After it closes, in every
// way, a failure included, the owner becomes top-most again when it stopped being so here.
// Returns the dialog's result.
int ShowModalOwned(QDialog& child, QWidget& owner);

// Shows a dialog made with `new` modal through the dialog service (platform/ui/DialogService.h)
// and destroys it once it is closed. Its parent may be unloaded while it is open and take it
// along: nothing is destroyed twice, and the answer is then Rejected. So no dialog of the
// program lives on the stack of a window that an unload can delete.
int ShowModalDialog(QDialog* dialog);

// Brings `show` up modeless in its normal window state in place of `replace`: `replace`, when
// given, is hidden first (pending events handled) and unloaded at the end; until then it counts
// as shown (frame/Forms.h, HiddenForWork). No window to show:
// "Форма не найдена" and nothing changes. `replace` is unloaded with deleteLater(), so a window
// may switch away from itself in one of its own handlers; it counts as loaded until the event
// loop has destroyed it.
void SwitchForm(QWidget* show, QWidget* replace);

}  // namespace Commun
