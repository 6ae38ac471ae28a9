#pragma once
// How GoogleTest shows Qt's texts and bytes in a failure message. Every test executable gets this
// header ahead of its sources (testsupport/CMakeLists.txt), so no test prints a QString as a list
// of "2-byte object" values or a file as its characters:
// - a QString in quotes, as UTF-8, whole (a text of several lines keeps its line breaks);
// - a QStringList as all of its texts, one a line when any of them is long or has several lines;
// - a QByteArray as its text when it is short UTF-8 text, else as its size and SHA-1, and a zip
//   file (an xlsx) also as the names of its parts with their CRCs.
// testsupport/SameBytes.h compares two files' bytes and names what differs.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

void PrintTo(const QStringList& list, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
