// Every document kind survives the workbook file: a new worksheet of each kind, saved as .xlsx
// and opened again, is recognised with its data-entry code.

#include <QTemporaryDir>

#include <functional>

#include "documents/DocumentState.h"
#include "documents/tests/OstrimFixture.h"

namespace {

using Blank = std::function<bool(clsOstrim&, const xl::Worksheet&)>;

// One row of the table. The name is both given to the new sheet and used to find it again after
// reopening, so no two rows may share a name.
struct SavedKind {
  // UTF-8 text, since some names hold Cyrillic letters; both loops convert it with fromUtf8.
  const char* name;  // the sheet's name
  qint32 code;
  Blank blank;
};

// The lambda captures the code by value, so the returned function stays valid after this call
// ends.
Blank Plain(qint32 code) {
  return [code](clsOstrim& o, const xl::Worksheet& ws) {
    return o.DocumentBlank(ws, code, QStringLiteral("Arial"), false);
  };
}

class SavedKinds : public ostrim_test::OstrimFixture {};

TEST_F(SavedKinds, EveryKindIsRecognisedAfterSaveAndReload) {
  namespace S = DocumentState;
  const SavedKind kinds[] = {
      {"SPA", S::SPA_EDIT, Plain(S::SPA_EDIT)},
      {"SPB", S::SPB_EDIT,
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // Written out instead of using Plain because this kind passes a fifth argument, 3.
         return o.DocumentBlank(ws, DocumentState::SPB_EDIT, QStringLiteral("Arial"), false, 3);
       }},
      {"PE zone", S::PE_EDIT_Z,
       [](clsOstrim& o, const xl::Worksheet& ws) {
         return o.DocumentBlank(ws, DocumentState::PE_EDIT_Z, QStringLiteral("Arial"), false);
       }},
      {"PE", S::PE_EDIT,
       [](clsOstrim& o, const xl::Worksheet& ws) {
         return o.DocumentBlank(ws, DocumentState::PE_EDIT, QStringLiteral("Arial"), false);
       }},
      {"VSA", S::VSA_EDIT, Plain(S::VSA_EDIT)},
      {"VD_OP", S::VD_OP_EDIT, Plain(S::VD_OP_EDIT)},
      {"OP1", S::OP1_EDIT, Plain(S::OP1_EDIT)},
      {"VPA", S::VPA_EDIT, Plain(S::VPA_EDIT)},
      {"VI", S::VI_EDIT, Plain(S::VI_EDIT)},
      {"DP", S::DP_EDIT, Plain(S::DP_EDIT)},
      {"PT_EP_TP", S::PT_EP_TP_EDIT, Plain(S::PT_EP_TP_EDIT)},
      {"АБВГ.758123.001 ВН(1)", S::VN_EDIT, Plain(S::VN_EDIT)},
      {"TB", S::TB_EDIT, Plain(S::TB_EDIT)},
      {"АБВГ.467111.001 ВЭ(2)", S::VE_EDIT, Plain(S::VE_EDIT)},
      {"VF", S::VF_EDIT, Plain(S::VF_EDIT)},
      {"VDZ", S::VDZ_EDIT, Plain(S::VDZ_EDIT)},
      {"АБВГ.758123.001-УД(2)", S::UD_EDIT, Plain(S::UD_EDIT)},
      {"OD", S::OD_EDIT, Plain(S::OD_EDIT)},
      {"VK", S::VK_EDIT, Plain(S::VK_EDIT)},
      {"CHU", S::CHU_EDIT, Plain(S::CHU_EDIT)},
      {"CHU1", S::CHU1_EDIT, Plain(S::CHU1_EDIT)},
      {"VM", S::VM_EDIT, Plain(S::VM_EDIT)},
      {"D27", S::D27_EDIT, Plain(S::D27_EDIT)},
  };
  // Checking the code before the save separates a kind that was never recognised from one lost in
  // the file. ASSERT ends the test here, as the second loop needs every sheet.
  for (const SavedKind& k : kinds) {
    SCOPED_TRACE(k.name);
    const xl::Worksheet ws = book.addWorksheet();
    ws.setName(QString::fromUtf8(k.name));
    ASSERT_TRUE(k.blank(ostrim, ws));
    ASSERT_EQ(ostrim.StateOfDocument(ws), k.code) << "before saving";
  }

  // Declared before the second application and its workbook, so it is destroyed after them and the
  // folder is removed last.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("kinds.xlsx"));
  book.saveAs(file);

  // A second application opens the file, so the codes are read from what was saved.
  xl::Application other;
  const xl::Workbook reopened = other.openWorkbook(file);
  // EXPECT lets the remaining kinds be checked after one fails.
  for (const SavedKind& k : kinds) {
    SCOPED_TRACE(k.name);
    const xl::Worksheet ws = reopened.sheets(QString::fromUtf8(k.name));
    EXPECT_EQ(ostrim.StateOfDocument(ws), k.code);
  }
  // Covers the whole run, blanks and recognition alike; a failure prints the collected messages.
  EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
