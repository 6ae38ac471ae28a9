// Fuzz target "like": every input through fuzzing::LikeInput (fuzz/harness/LikeInput.h).

#include "fuzz/FuzzTarget.h"
#include "fuzz/harness/LikeInput.h"

namespace {
fuzzing::LikeInput* g_input = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::startApplication(argc, argv, false);
  g_input = new fuzzing::LikeInput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::check(g_input->run(fuzzing::bytes(data, size)));
  return 0;
}
