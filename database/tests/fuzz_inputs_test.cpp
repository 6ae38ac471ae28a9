// The inputs kept for the fuzz target of the designation parser (its seeds and every input that
// once failed) go through the target's own harness, on the document types of the sample
// database: nothing crashes, and the parser reports no failure.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fuzz/harness/DesignationInput.h"
#include "fuzz/harness/KeptInputs.h"
#include "testsupport/TestSupport.h"

namespace {

TEST(FuzzInputs, Designation) {
  QTemporaryDir folder(testsupport::sandboxDir() + QStringLiteral("/fuzz-designation-XXXXXX"));
  fuzzing::DesignationInput harness(folder.path());
  ASSERT_TRUE(harness.hasTypes());
  fuzzing::expectKeptInputsPass("designation", [&](const QByteArray& b) { return harness.run(b); });
}

}  // namespace
