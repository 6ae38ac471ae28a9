// The picker's notes panel: the box keeps arrNote and the heading the lines will get as the user
// types; "+" writes the lines as the worksheet's notes block (in place of the old one), "X"
// removes the block. The notes node's picture tells whether the worksheet has a block.

#include "frame/ErrorHandler.h"
#include "frame/vb/Text.h"
#include "specification/NotesBlock.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"

namespace {

using namespace Qt::StringLiterals;

}  // namespace

void frmDB::txtNote_Change() {
  const QString text = C(u"txtNote").text();
  m_vars.arrNote = text.isEmpty() ? QStringList{QString()} : text.split(u"\r\n"_s);
  C(u"lblNote").setText(Spec::NotesHeading(m_vars.arrNote));
}

void frmDB::cmdNote_Click(int index) {
  windows::Control& box = C(u"txtNote");
  // Both run the box's change handling: arrNote and the heading follow the box.
  box.setText(index == 0 ? vb::Trim(box.text()) : QString());
  QStringList lines{QString()};
  if (!box.text().isEmpty()) {
    lines = box.text().split(u"\r\n"_s);
    if (C(u"lblNote").text() == Spec::kNumberedNotesHeading)
      lines.prepend(Spec::kNumberedNotesHeading);
    else
      lines[0].prepend(Spec::kSingleNoteHeading);
  }
  bool written = false;
  if (!Commun::GuardVoid(u"cmdNote_Click"_s,
                         [&] { written = modWorkWithExcel::ReplaceNotes(picker::Worksheet(), lines); }))
    return;
  const QString key = SelectedKey();
  if (key != picker::kNotesNode) return;
  const QString picture = written ? u"note"_s : u"nonote"_s;
  for (picker::SectNode& node : m_vars.tree)
    if (node.key == key) node.picture = picture;
  if (m_form) m_form->SetNodePicture(key, picture);
}
