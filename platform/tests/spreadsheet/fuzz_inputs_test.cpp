// The inputs kept for the fuzz targets of the workbook reader and the formula engine (their seeds
// and every input that once failed) go through the targets' own harnesses: nothing crashes, and
// what the harness checks holds.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fuzz/harness/FormulaInput.h"
#include "fuzz/harness/KeptInputs.h"
#include "fuzz/harness/WorkbookInput.h"
#include "testsupport/TestSupport.h"

namespace {

TEST(FuzzInputs, WorkbookReader) {
  QTemporaryDir folder(testsupport::sandboxDir() + QStringLiteral("/fuzz-xlsx-XXXXXX"));
  fuzzing::WorkbookInput harness(folder.path());
  fuzzing::expectKeptInputsPass("xlsx_reader", [&](const QByteArray& b) { return harness.run(b); });
}

TEST(FuzzInputs, Formula) {
  fuzzing::FormulaInput harness;
  fuzzing::expectKeptInputsPass("formula", [&](const QByteArray& b) { return harness.run(b); });
}

}  // namespace
