// The executable: installs the run's assembly and hands the command line to the frame.

#include <memory>

#include "app/run/OstrimAssembly.h"
#include "frame/Main.h"

int main(int argc, char** argv) {
  frame::SetRunAssembly(std::make_shared<app::OstrimAssembly>());
  return frame::RunProgram(argc, argv);
}
