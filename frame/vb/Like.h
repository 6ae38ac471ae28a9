#pragma once
// The text-pattern notation used across the system to test texts and file names:
//   "*" any run of characters (also none), "?" one character, "#" one digit 0-9,
//   "[list]" one character of the list, "[!list]" one character not in it; inside a list two
//   characters joined by "-" are a range by UTF-16 code, and a hyphen first or last is itself;
//   any other character is itself. The pattern matches the whole text. Case-sensitive by
//   code unit unless told otherwise ("Ё" lies outside "А-Я", as its code does).
// A malformed pattern (a "[" never closed) matches nothing.

#include <QString>

namespace vb {

bool Like(const QString& text, const QString& pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// A pattern that matches `text` itself and nothing else: "*", "?", "#" and "[" are wrapped in
// brackets ("A#1" gives "A[#]1"). Outside texts (a designation, a setting) are put into patterns
// through it, so a "#" in a name is never read as "any digit".
QString LikeLiteral(const QString& text);

}  // namespace vb
