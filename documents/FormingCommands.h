#pragma once
// What the document class needs of the commands above it that form and disband a whole document
// worksheet: the rebuild of the register of files on data carriers disbands a formed register,
// rewrites its rows and forms it again. The layer that has the commands installs them when the
// run is assembled; without them such an operation refuses a formed worksheet.

#include <memory>
#include <optional>

#include "platform/spreadsheet/Worksheet.h"
#include "platform/ui/StatusPanel.h"

namespace documents {

class FormingCommands {
 public:
  virtual ~FormingCommands() = default;
  // Turns a formed document worksheet back into its data-entry layout; true when it did.
  virtual bool Disband(std::optional<xl::Worksheet>& oWorksheet) = 0;
  // Forms the worksheet anew (progress texts to the panel when one is given); true when the
  // worksheet ends formed. Each reports its own failures.
  virtual bool StartForm(std::optional<xl::Worksheet>& oWorksheet, platform::ui::StatusPanel* sbPanel) = 0;
};

// The installed commands; none until installed.
std::shared_ptr<FormingCommands> formingCommands();
// Installs the commands (none: removes them) and gives back the ones installed before.
std::shared_ptr<FormingCommands> setFormingCommands(std::shared_ptr<FormingCommands> commands);

}  // namespace documents
