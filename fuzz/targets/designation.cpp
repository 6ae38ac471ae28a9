// Fuzz target "designation": every input through fuzzing::DesignationInput (fuzz/harness/DesignationInput.h).

#include "fuzz/FuzzTarget.h"
#include "fuzz/harness/DesignationInput.h"

namespace {
fuzzing::DesignationInput* g_input = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::startApplication(argc, argv, false);
  g_input = new fuzzing::DesignationInput(fuzzing::workFolder("designation"));
  // Without the document types the parser finds no code and most of it never runs.
  if (!g_input->hasTypes()) fuzzing::check(QStringLiteral("the sample database gave no document types"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::check(g_input->run(fuzzing::bytes(data, size)));
  return 0;
}
