// Fuzz target "settings": every input through fuzzing::SettingsInput (fuzz/harness/SettingsInput.h).

#include "fuzz/FuzzTarget.h"
#include "fuzz/harness/SettingsInput.h"

namespace {
fuzzing::SettingsInput* g_input = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::startApplication(argc, argv, false);
  g_input = new fuzzing::SettingsInput(fuzzing::workFolder("settings"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::check(g_input->run(fuzzing::bytes(data, size)));
  return 0;
}
