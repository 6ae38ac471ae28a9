#pragma once
// The program's entry: creates the Qt application (offscreen when there is no display) and
// runs the start-up of the frame.

namespace frame {

int RunProgram(int argc, char** argv);

}  // namespace frame
