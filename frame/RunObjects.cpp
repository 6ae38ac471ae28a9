#include "frame/RunObjects.h"

#include "frame/CatalogueServices.h"
#include "frame/EventSink.h"
#include "frame/RunAssembly.h"
#include "frame/SpreadsheetHost.h"

namespace frame {

void ClearRunObjects() {
  gDesiDocDB.reset();
  gAttDoc.reset();
  gFunc.reset();
  gAttrECO.reset();
  gOstrim.reset();
  gSpecification.reset();
  gExcelEvents.reset();
  gActiveSheet.reset();
  gExcel.reset();
  Commun::setCatalogueServices(nullptr);
  gExcelHost = false;
}

void ClearRun() {
  ClearRunObjects();
  Spreadsheet().Reset();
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
