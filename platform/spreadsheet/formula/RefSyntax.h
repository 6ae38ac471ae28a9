#pragma once
// The two notations of references, A1 ($B$5, B5, 5:7, F:O) and R1C1 (R5C2, R[1]C[-2], RC, R5,
// C[1]), as two implementations of one syntax over the model of Reference.h, plus the sheet-name
// rules both share.
//
// R1C1 reads lower-case r and c and a plus sign in offsets ("R[-3]c[+5]"); it prints the
// canonical form ("R[-3]C[5]", "R" for R[0]). A1 reads lower-case column letters and prints
// upper case. A relative A1 address that falls off the sheet at the host prints "#REF!"; R1C1
// prints offsets, which need no host.

#include <QString>
#include <QStringView>

#include "platform/spreadsheet/formula/Reference.h"

namespace xl::formula {

class RefSyntax {
 public:
  virtual ~RefSyntax() = default;
  // Reads one endpoint at the start of `text` for a formula at `host`; the characters read, 0
  // when none. The caller checks what follows (a reference ends where a name could not go on).
  virtual int readEndpoint(QStringView text, CellPos host, Endpoint* out) const = 0;
  // Whether a lone row or column endpoint is a whole address (R1C1's "R5", not A1's "5").
  virtual bool loneLinesAllowed() const = 0;
  // Appends the address as written at `host`.
  virtual void printAddress(const Address& a, CellPos host, QString* out) const = 0;
};

const RefSyntax& a1Syntax();
const RefSyntax& r1c1Syntax();

// Reads a whole address (an endpoint, or two joined by ":") at the start of `text` in the given
// notation; the characters read, 0 when there is no address there. Under Notation::Auto each
// endpoint is taken as A1 when it is a valid A1 cell and as R1C1 otherwise; an A1 range of whole
// rows or columns ("F:O", "R:R") stays A1.
int readAddress(QStringView text, Notation notation, CellPos host, Address* out);

// Whether a character can continue a name or reference (so a reference cannot end before it).
bool isNameChar(QChar c);

// Sheet names in formulas, defined names and print areas: quoted when the name holds anything
// but letters (Cyrillic included), digits and "_" (a dot, a blank, a hyphen...); when it starts
// with a digit; or when it could be read as a reference (A1 cells such as "AB12", R1C1 forms
// such as "R", "C", "R2C3", "RC1", "R1x"). Reading takes a name quoted or not.
bool sheetNameNeedsQuotes(const QString& name);
// Whether a name could be read as a reference in either notation ("S1", "R", "RC2", "R1x"). A
// formula keeps such a name as written in its own notation, where it is no reference; printed
// in the other notation it reads back as the reference.
bool readsAsReference(const QString& name);
// The name as a formula writes it before "!": 'It''s', 'Лист 1', список.
QString quotedSheetName(const QString& name);

// Column letters of a column number (1 -> "A", 28 -> "AB"); number of letters (0 when invalid).
QString columnLetters(int column);
int columnNumber(QStringView letters);

}  // namespace xl::formula
