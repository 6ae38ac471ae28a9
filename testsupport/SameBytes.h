#pragma once
// Two files (or any two blocks of bytes) compared for a test: equal, or a failure that says how they
// differ without printing them: their sizes, SHA-1 digests and the offset of the first byte that
// differs, and, where both are zip files (an xlsx), the names of the parts added, removed or changed.
//
//   EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(path), before));

#include <QByteArray>

#include <gtest/gtest.h>

namespace testsupport {

::testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected);

}  // namespace testsupport
