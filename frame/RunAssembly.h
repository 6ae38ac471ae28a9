#pragma once
// The run's assembly: how the frame gets the objects and services of the layers above it.
//
// Start-up creates the objects of the run in a fixed order (frame/RunObjects.h) but lives below
// the classes it creates; the executable installs an assembly (app/run) that knows every layer,
// and the frame calls it. The assembly also hands out the services the frame needs of the other
// subsystems, each declared here in the frame as an interface:
//   DatabaseStartup     the database layer at start-up       (frame/DatabaseStartup.h)
//   DocumentClass       the document class clsOstrim          (frame/DocumentServices.h)
//   DocumentOperations  the document operations of the batch commands (frame/DocumentServices.h)
//   TitleWindow         the title-block window frmTitle1      (frame/WindowServices.h)
//   PickerWindow        the database picker frmDB             (frame/WindowServices.h)
//   SpreadsheetHost     the running spreadsheet application   (frame/SpreadsheetHost.h)
// A subsystem that is not in the build yet has no object (a null pointer in RunObjects.h) and no
// service; the accessors below then give the interface's own base, which answers every
// operation with frame::NotAvailable. Each subsystem, when it lands, implements its interface
// and the assembly returns it.
//
// Tests install an assembly of fakes and build a fresh run (frame::ClearRun, then
// Commun::PrimarySub or frame::Main).

#include <memory>

class clsAttDoc;
class clsAttrECO;
class clsDesiDocDB;
class clsOstrim;
class clsSpecification;

namespace frame {

class DatabaseStartup;
class DocumentClass;
class DocumentOperations;
class PickerWindow;
class SpreadsheetHost;
class TitleWindow;

class RunAssembly {
 public:
  virtual ~RunAssembly() = default;

  // The objects, created by start-up in this order: database layer, attribute record,
  // (the helper object, which the frame makes itself), change-notice record; then, in Main, the
  // document class and the specification operations. Null: not in this build.
  virtual std::shared_ptr<clsDesiDocDB> NewDesiDocDB() { return nullptr; }
  virtual std::shared_ptr<clsAttDoc> NewAttDoc() { return nullptr; }
  virtual std::shared_ptr<clsAttrECO> NewAttrECO() { return nullptr; }
  virtual std::shared_ptr<clsOstrim> NewOstrim() { return nullptr; }
  virtual std::shared_ptr<clsSpecification> NewSpecification() { return nullptr; }

  // The services over the run's objects; null: not in this build.
  virtual DatabaseStartup* Database() { return nullptr; }
  virtual DocumentClass* Documents() { return nullptr; }
  virtual DocumentOperations* Operations() { return nullptr; }
  virtual TitleWindow* Title() { return nullptr; }
  virtual PickerWindow* Picker() { return nullptr; }
  virtual SpreadsheetHost* Spreadsheet() { return nullptr; }
};

// Installs the assembly (the executable at start, tests); returns the previous one.
std::shared_ptr<RunAssembly> SetRunAssembly(std::shared_ptr<RunAssembly> assembly);
// The installed assembly; an empty one (nothing in the build) before any is installed.
RunAssembly& Assembly();

// The services, never null: the assembly's, else the interface's base (not available).
DatabaseStartup* Database();  // null when the build has no database layer
DocumentClass& Documents();
DocumentOperations& Operations();
TitleWindow& Title();
PickerWindow& Picker();
SpreadsheetHost& Spreadsheet();

}  // namespace frame
