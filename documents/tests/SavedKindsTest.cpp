// Every document kind survives the workbook file: a new worksheet of each kind, saved as .xlsx
// and opened again, is recognised with its data-entry code.

#include <QTemporaryDir>

#include <functional>

#include "documents/DocumentState.h"
#include "documents/tests/OstrimFixture.h"

namespace {

using Blank = std::function<bool(clsOstrim&, const xl::Worksheet&)>;

struct SavedKind {
  const char* name;  // the sheet's name
  qint32 code;
  Blank blank;
};

Blank Plain(bool (clsOstrim::*fn)(const xl::Worksheet&, const QString&, bool)) {
  return [fn](clsOstrim& o, const xl::Worksheet& ws) { return (o.*fn)(ws, QStringLiteral("Arial"), false); };
}

class SavedKinds : public ostrim_test::OstrimFixture {};

TEST_F(SavedKinds, EveryKindIsRecognisedAfterSaveAndReload) {
  namespace S = DocumentState;
  const SavedKind kinds[] = {
      {"SPA", S::SPA_EDIT, Plain(&clsOstrim::Blank_SPA)},
      {"SPB", S::SPB_EDIT,
       [](clsOstrim& o, const xl::Worksheet& ws) {
         return o.Blank_SPB(ws, QStringLiteral("Arial"), false, 3);
       }},
      {"PE zone", S::PE_EDIT_Z,
       [](clsOstrim& o, const xl::Worksheet& ws) {
         return o.Blank_PE(ws, true, QStringLiteral("Arial"), false);
       }},
      {"PE", S::PE_EDIT,
       [](clsOstrim& o, const xl::Worksheet& ws) {
         return o.Blank_PE(ws, false, QStringLiteral("Arial"), false);
       }},
      {"VSA", S::VSA_EDIT, Plain(&clsOstrim::Blank_VSA_VED)},
      {"VD_OP", S::VD_OP_EDIT, Plain(&clsOstrim::Blank_VD_OP)},
      {"OP1", S::OP1_EDIT, Plain(&clsOstrim::Blank_OP1)},
      {"VPA", S::VPA_EDIT, Plain(&clsOstrim::Blank_VPA)},
      {"VI", S::VI_EDIT, Plain(&clsOstrim::Blank_VI)},
      {"DP", S::DP_EDIT, Plain(&clsOstrim::Blank_DP)},
      {"PT_EP_TP", S::PT_EP_TP_EDIT, Plain(&clsOstrim::Blank_PT_EP_TP)},
      {"АБВГ.758123.001 ВН(1)", S::VN_EDIT, Plain(&clsOstrim::Blank_VN)},
      {"TB", S::TB_EDIT, Plain(&clsOstrim::Blank_TB)},
      {"АБВГ.467111.001 ВЭ(2)", S::VE_EDIT, Plain(&clsOstrim::Blank_VE)},
      {"VF", S::VF_EDIT, Plain(&clsOstrim::Blank_VF)},
      {"VDZ", S::VDZ_EDIT, Plain(&clsOstrim::Blank_VDZ)},
      {"АБВГ.758123.001-УД(2)", S::UD_EDIT, Plain(&clsOstrim::Blank_UD)},
      {"OD", S::OD_EDIT, Plain(&clsOstrim::Blank_OD)},
      {"VK", S::VK_EDIT, Plain(&clsOstrim::Blank_VK)},
      {"CHU", S::CHU_EDIT, Plain(&clsOstrim::Blank_CHU)},
      {"CHU1", S::CHU1_EDIT, Plain(&clsOstrim::Blank_CHU1)},
      {"VM", S::VM_EDIT, Plain(&clsOstrim::Blank_VM)},
      {"D27", S::D27_EDIT, Plain(&clsOstrim::Blank_D27)},
  };
  for (const SavedKind& k : kinds) {
    SCOPED_TRACE(k.name);
    const xl::Worksheet ws = book.addWorksheet();
    ws.setName(QString::fromUtf8(k.name));
    ASSERT_TRUE(k.blank(ostrim, ws));
    ASSERT_EQ(ostrim.StateOfDocument(ws), k.code) << "before saving";
  }

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("kinds.xlsx"));
  book.saveAs(file);

  xl::Application other;
  const xl::Workbook reopened = other.openWorkbook(file);
  for (const SavedKind& k : kinds) {
    SCOPED_TRACE(k.name);
    const xl::Worksheet ws = reopened.sheets(QString::fromUtf8(k.name));
    EXPECT_EQ(ostrim.StateOfDocument(ws), k.code);
  }
  EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
