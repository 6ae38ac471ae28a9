#include "frame/RunObjects.h"

namespace frame {

void ClearRunObjects() {
  gDesiDocDB.reset();
  gAttDoc.reset();
  gFunc.reset();
  gAttrECO.reset();
  gOstrim.reset();
  gSpecification.reset();
  gExcelHost = false;
}

void ClearRun() {
  ClearRunObjects();
  gComputerName.clear();
  gUserName.clear();
  gAppVersion.clear();
  gAppTitle.clear();
  gAppPath.clear();
  gExeName.clear();
  gDbFileName.clear();
  gDbFullName.clear();
  gAdmins.clear();
  gIsAdmin = false;
  gPickerSection.clear();
  gPagesCount = 0;
  gEventsOff = false;
  gModalClosed = false;
}

}  // namespace frame
