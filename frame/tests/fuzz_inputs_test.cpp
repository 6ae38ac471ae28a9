// The inputs kept for the fuzz targets of the text-pattern matcher and the settings file (their
// seeds and every input that once failed) go through the targets' own harnesses: nothing
// crashes, and what the harness checks holds.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fuzz/harness/KeptInputs.h"
#include "fuzz/harness/LikeInput.h"
#include "fuzz/harness/SettingsInput.h"
#include "testsupport/TestSupport.h"

namespace {

TEST(FuzzInputs, Like) {
  fuzzing::LikeInput harness;
  fuzzing::expectKeptInputsPass("like", [&](const QByteArray& b) { return harness.run(b); });
}

TEST(FuzzInputs, Settings) {
  QTemporaryDir folder(testsupport::sandboxDir() + QStringLiteral("/fuzz-settings-XXXXXX"));
  fuzzing::SettingsInput harness(folder.path());
  fuzzing::expectKeptInputsPass("settings", [&](const QByteArray& b) { return harness.run(b); });
}

}  // namespace
