#include "documents/FormingCommands.h"

namespace documents {

namespace {

std::shared_ptr<FormingCommands>& installed() {
  static std::shared_ptr<FormingCommands> commands;
  return commands;
}

}  // namespace

std::shared_ptr<FormingCommands> formingCommands() { return installed(); }

std::shared_ptr<FormingCommands> setFormingCommands(std::shared_ptr<FormingCommands> commands) {
  std::shared_ptr<FormingCommands> previous = std::move(installed());
  installed() = std::move(commands);
  return previous;
}

}  // namespace documents
