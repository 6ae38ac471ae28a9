#pragma once
// The run's assembly of the executable: the objects of the run made from the real classes of
// every layer, and the frame's services answered by them (frame/RunAssembly.h). The adapters
// between a class and the frame's interface live here, the one place that knows both.
//
// In this build: the database layer with its reference catalogues and administrators' list,
// the attribute record, the change-notice record, the document class (its start-up members,
// the recognition of documents, the page-boundary marks, and the deletion of a document, the
// tree sheet and the register of files on data carriers that the switches run, the register
// reaching the forming commands through the interface installed with it), the document
// operations of the switches (app/run/SpecificationOperations.h: forming, disbanding, a new
// specification, rows, positions, PDF export), and the running spreadsheet application of the
// engine, registered in the table of running applications where the document class looks for
// it; the title-block window and the database picker (one object each for the run).
//
// The program's windows are shown only where a person sees the screen: the executable asks for
// that (WindowsNeedScreen), and a run without a display is then told that the title-block window
// or the database picker cannot be shown (exit code 1) instead of showing it where nobody could
// close it. Tests that run
// the assembly in their own process show the windows on the offscreen platform.

#include <memory>

#include "frame/RunAssembly.h"

namespace Commun {
class CatalogueServices;
}

namespace app {

class OstrimAssembly : public frame::RunAssembly {
 public:
  OstrimAssembly();
  ~OstrimAssembly() override;

  std::shared_ptr<clsDesiDocDB> NewDesiDocDB() override;
  std::shared_ptr<clsAttDoc> NewAttDoc() override;
  std::shared_ptr<clsAttrECO> NewAttrECO() override;
  std::shared_ptr<clsOstrim> NewOstrim() override;
  std::shared_ptr<clsSpecification> NewSpecification() override;

  frame::DatabaseStartup* Database() override;
  frame::DocumentClass* Documents() override;
  frame::SpreadsheetHost* Spreadsheet() override;
  frame::DocumentOperations* Operations() override;
  frame::TitleWindow* Title() override;
  frame::PickerWindow* Picker() override;

  // The program's windows refuse to load without a display.
  void WindowsNeedScreen(bool on) { m_windowsNeedScreen = on; }

 private:
  std::unique_ptr<frame::DatabaseStartup> m_database;
  std::unique_ptr<frame::DocumentClass> m_documents;
  std::unique_ptr<frame::SpreadsheetHost> m_spreadsheet;
  std::unique_ptr<frame::DocumentOperations> m_operations;
  std::unique_ptr<frame::TitleWindow> m_title;
  std::unique_ptr<frame::TitleWindow> m_titleWithoutScreen;
  std::unique_ptr<frame::PickerWindow> m_picker;
  std::unique_ptr<frame::PickerWindow> m_pickerWithoutScreen;
  bool m_windowsNeedScreen = false;
};

}  // namespace app
