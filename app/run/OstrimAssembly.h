#pragma once
// The run's assembly of the executable: the objects of the run made from the real classes of
// every layer, and the frame's services answered by them (frame/RunAssembly.h).
//
// In this build: the database layer (with its administrators' list), the attribute record and
// the change-notice record. The document class, the document operations, the title-block
// window, the database picker and the opening of workbook files are not in the build yet: their
// objects are none and the frame's bases answer that they are not available. Each of them, when
// it lands, is created and handed out here.

#include <memory>

#include "frame/RunAssembly.h"

namespace app {

class OstrimAssembly : public frame::RunAssembly {
 public:
  OstrimAssembly();
  ~OstrimAssembly() override;

  std::shared_ptr<clsDesiDocDB> NewDesiDocDB() override;
  std::shared_ptr<clsAttDoc> NewAttDoc() override;
  std::shared_ptr<clsAttrECO> NewAttrECO() override;

  frame::DatabaseStartup* Database() override;

 private:
  std::unique_ptr<frame::DatabaseStartup> m_database;
};

}  // namespace app
