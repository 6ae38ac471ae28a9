#pragma once
// Text operations with the classic string runtime's semantics, on QString (UTF-16 code units):
// positions count from 1, Trim removes blanks (U+0020) only, an empty search text is found at
// the start position. Comparisons are by code unit unless a function says it ignores case.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vb {

enum class Compare { Binary, Text };  // Text: ignoring case

// Position (from 1) of `find` in `text` at or after `start`; 0 when not found.
qsizetype InStr(qsizetype start, const QString& text, const QString& find, Compare cmp = Compare::Binary);
inline qsizetype InStr(const QString& text, const QString& find, Compare cmp = Compare::Binary) {
  return InStr(1, text, find, cmp);
}
// Last position (from 1) of `find` starting at or before `start` (-1: from the end); 0 when not found.
qsizetype InStrRev(const QString& text, const QString& find, qsizetype start = -1,
                   Compare cmp = Compare::Binary);

// Characters from `start` (from 1), `length` of them (-1: to the end). A start past the end gives "".
QString Mid(const QString& text, qsizetype start, qsizetype length = -1);
QString Left(const QString& text, qsizetype length);
QString Right(const QString& text, qsizetype length);

// Blanks (U+0020) only, as the classic runtime trims; tabs and line breaks stay.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

QString UCase(const QString& text);
QString LCase(const QString& text);

// Every occurrence of `find` replaced, scanning left to right; an empty `find` changes nothing.
QString Replace(const QString& text, const QString& find, const QString& with, Compare cmp = Compare::Binary);

// Split at every occurrence of the delimiter: "" gives an empty list, "a," gives {"a", ""}.
QStringList Split(const QString& text, const QString& delimiter);
QString Join(const QStringList& parts, const QString& delimiter);

QString Space(qsizetype count);
// `count` copies of the first character of `text` ("" for a count of 0 or an empty text).
QString StringOf(qsizetype count, const QString& text);

// -1, 0 or 1 as the classic StrComp.
int StrComp(const QString& a, const QString& b, Compare cmp = Compare::Binary);
// Equal ignoring case (Cyrillic as Latin).
bool TextEquals(const QString& a, const QString& b);

// The text in the system's ANSI code page, Windows-1251 (Cyrillic): one byte per character,
// "?" for a character the code page lacks (one per code point, also for a surrogate pair).
QByteArray ToAnsi(const QString& text);
// The text of bytes in that code page: one character per byte; the one byte without a character
// (0x98) gives U+FFFD.
QString FromAnsi(const QByteArray& bytes);

// Line breaks inside the program.
inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kCr = QStringLiteral("\r");
inline const QString kLf = QStringLiteral("\n");
inline const QString kTab = QStringLiteral("\t");

}  // namespace vb
