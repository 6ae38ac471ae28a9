// The executable: installs the run's assembly and hands the command line to the frame.

#include <memory>

#include "app/run/OstrimAssembly.h"
#include "frame/Main.h"

int main(int argc, char** argv) {
  auto assembly = std::make_shared<app::OstrimAssembly>();
  assembly->WindowsNeedScreen(true);
  frame::SetRunAssembly(assembly);
  return frame::RunProgram(argc, argv);
}
