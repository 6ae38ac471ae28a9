#include "documents/SheetGeometry.h"

#include "documents/DocumentState.h"

namespace {

SheetGeometry A4() { return SheetGeometry{2, 23, 29, 7, 0, 1}; }
SheetGeometry A3() { return SheetGeometry{3, 24, 28, 11, 0, 0}; }
SheetGeometry SpecB() { return SheetGeometry{7, 14, 17, 16, 0, 0}; }

}  // namespace

std::optional<SheetGeometry> SheetGeometry::ofState(qint32 state) {
  using namespace DocumentState;
  switch (state) {
    case SPA_EDIT:
    case PE_EDIT_Z:
    case PE_EDIT:
    case VD_OP_EDIT:
    case OP1_EDIT:
    case PT_EP_TP_EDIT:
    case VN_EDIT:
    case TB_EDIT:
    case VE_EDIT:
    case VF_EDIT:
    case VDZ_EDIT:
    case UD_EDIT:
    case OD_EDIT:
    case VK_EDIT:
    case CHU_EDIT:
    case CHU1_EDIT:
      return A4();
    case SPB_EDIT:
      return SpecB();
    case VPA_EDIT: {
      SheetGeometry g = A3();
      g.unitColumn2 = 2;
      return g;
    }
    case VSA_EDIT:
    case VI_EDIT:
    case DP_EDIT:
    case VM_EDIT:
    case D27_EDIT:
      return A3();
    default:
      return std::nullopt;
  }
}

SheetGeometry SheetGeometry::ofCounts(qint32 contentRows1, qint32 contentRows2, qint32 rmin) {
  for (const SheetGeometry& g : {A4(), A3(), SpecB()})
    if (g.lastRow1 - g.firstRow + 1 == contentRows1 && g.rowsNext == contentRows2) return g;
  SheetGeometry g;
  g.firstRow = rmin + 1;
  g.lastRow1 = g.firstRow + contentRows1 - 1;
  g.rowsNext = contentRows2 > 0 ? contentRows2 : 1;
  g.landingOffset = 0;
  return g;
}
