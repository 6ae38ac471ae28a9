#pragma once
// How GoogleTest shows a QString in a failure message: in quotes, as UTF-8. Defined here once for
// every fixture that wants it, so that test files compiled together in one batch see one definition.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
