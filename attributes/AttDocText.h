#pragma once
// The text routines behind clsAttDoc's multi-line attributes. Blanks are U+0020 only; tabs, CR
// and LF are never blanks. Comparisons are ordinal.
//
//   SingleLine("A\r\n B")            -> "A B"
//   OneSpace("  A  \r\n  B  ")       -> "A\r\nB"
//   SplitToLines("A\nB\nC\nD")       -> "A", "B", "C D"; the text becomes "A\r\nB\r\nC\nD"
//   JoinByCrLf("", "B", "")          -> "\r\nB"
//   CrLfPositions("AB\r\nCD\r\nEF")  -> "3,7"
//   JoinBySpace(" A ", "", "B ")     -> "A B"

#include <QString>

namespace attributes::text {

// CR and LF each become a blank, then OneSpace.
QString SingleLine(const QString& text);
// Every pair of blanks folded until none is left; blanks after and before each CR LF dropped;
// leading and trailing blanks removed.
void OneSpace(QString& text);
// Up to three lines. The separator is CR LF, or LF when the text has LF but no CR LF; in the LF
// case the text is rewritten with its first two LF turned into CR LF. Lines 1 and 2 go through
// OneSpace, line 3 is the whole rest through SingleLine. An empty text gives three empty lines.
void SplitToLines(QString& text, QString& line1, QString& line2, QString& line3);
// Line 1, then CR LF and line 2 when it is not empty, then CR LF and line 3 when it is not empty.
QString JoinByCrLf(const QString& line1, const QString& line2, const QString& line3);
// 1-based positions of the CR of the first two CR LF: "3", "3,7" or "" (no break).
QString CrLfPositions(const QString& text);
// The non-empty texts joined by one blank, the running result trimmed at each step; blanks
// inside the texts stay.
QString JoinBySpace(const QString& text1, const QString& text2, const QString& text3);

}  // namespace attributes::text
