#pragma once
// The document state code: the one integer by which the whole program tells what a worksheet
// holds, which of the twenty-two document kinds and in which layout. Recognition
// (clsOstrim::StateOfDocument) reads it from the heading texts; new worksheets are made for a
// data-entry code; forming, disbanding and the windows branch on it.
//
// Data-entry codes are 1, 3, 5, 6 and the even codes 8..44; a kind forms to its code + 1,
// except that both lists of elements (5 with a zone column, 6 without) form to 7. 46 and 47
// mark an inventory-book worksheet, which is no document and is never formed.

#include <QtGlobal>

namespace DocumentState {

enum Code : qint32 {
  // Recognition could not read the worksheet (reported to the user already); never a kind.
  READ_FAILED = -1,
  NONE = 0,
  SPA_EDIT = 1,
  SPA_FORM = 2,
  SPB_EDIT = 3,
  SPB_FORM = 4,
  PE_EDIT_Z = 5,
  PE_EDIT = 6,
  PE_FORM = 7,
  VSA_EDIT = 8,
  VSA_FORM = 9,
  VD_OP_EDIT = 10,
  VD_OP_FORM = 11,
  OP1_EDIT = 12,
  OP1_FORM = 13,
  VPA_EDIT = 14,
  VPA_FORM = 15,
  VI_EDIT = 16,
  VI_FORM = 17,
  DP_EDIT = 18,
  DP_FORM = 19,
  PT_EP_TP_EDIT = 20,
  PT_EP_TP_FORM = 21,
  VN_EDIT = 22,
  VN_FORM = 23,
  TB_EDIT = 24,
  TB_FORM = 25,
  VE_EDIT = 26,
  VE_FORM = 27,
  VF_EDIT = 28,
  VF_FORM = 29,
  VDZ_EDIT = 30,
  VDZ_FORM = 31,
  UD_EDIT = 32,
  UD_FORM = 33,
  OD_EDIT = 34,
  OD_OFRM = 35,  // spelled with OFRM, as everywhere in the program
  VK_EDIT = 36,
  VK_FORM = 37,
  CHU_EDIT = 38,
  CHU_FORM = 39,
  CHU1_EDIT = 40,
  CHU1_FORM = 41,
  VM_EDIT = 42,
  VM_FORM = 43,
  D27_EDIT = 44,
  D27_FORM = 45,
  INV_BOOK = 46,        // inventory-book heading without borders
  INV_BOOK_LINED = 47,  // the same heading with borders
};

// Data-entry layout of a document kind: 1, 3, 5, 6 and the even codes 8..44.
constexpr bool IsEdit(qint32 code) {
  return code == SPA_EDIT || code == SPB_EDIT || code == PE_EDIT_Z || code == PE_EDIT ||
         (code >= VSA_EDIT && code <= D27_EDIT && code % 2 == 0);
}
// Formed layout of a document kind: 2, 4 and the odd codes 7..45.
constexpr bool IsFormed(qint32 code) {
  return code == SPA_FORM || code == SPB_FORM || (code >= PE_FORM && code <= D27_FORM && code % 2 == 1);
}

}  // namespace DocumentState
