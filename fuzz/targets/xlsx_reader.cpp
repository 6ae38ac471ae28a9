// Fuzz target "xlsx_reader": every input through fuzzing::WorkbookInput (fuzz/harness/WorkbookInput.h).

#include "fuzz/FuzzTarget.h"
#include "fuzz/harness/WorkbookInput.h"

namespace {
fuzzing::WorkbookInput* g_input = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::startApplication(argc, argv, true);
  g_input = new fuzzing::WorkbookInput(fuzzing::workFolder("xlsx"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::check(g_input->run(fuzzing::bytes(data, size)));
  return 0;
}
