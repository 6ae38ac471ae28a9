// Fuzz target "formula": every input through fuzzing::FormulaInput (fuzz/harness/FormulaInput.h).

#include "fuzz/FuzzTarget.h"
#include "fuzz/harness/FormulaInput.h"

namespace {
fuzzing::FormulaInput* g_input = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::startApplication(argc, argv, true);
  g_input = new fuzzing::FormulaInput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::check(g_input->run(fuzzing::bytes(data, size)));
  return 0;
}
