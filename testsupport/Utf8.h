#pragma once
// A test's text given as UTF-8 (the encoding of the source files), for the tests that write U("…").

#include <QString>

namespace testsupport {

inline QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace testsupport
