#pragma once
// Small free procedures of Commun on texts and designations: field texts of the title block,
// one-line texts and line breaks, the split of a designation into base, execution and document
// code, parameter names and numbers with an exponent. They keep no state and have no error
// handler: a failure passes to the caller, except where a procedure says it skips failures.
//
// A designation here is a base designation, optionally a hyphen "-" or an em dash "—" and an
// execution number of two digits, three digits, or two digits, a point and two digits,
// optionally a blank and a document code: «АБВГ.301.001-01 СБ».

#include <QString>

#include "frame/TextBox.h"

namespace Commun {

// RGB(153, 205, 255), the light blue of a title-block field that still holds a blank-template text.
qint32 BlankFieldColor();

// The box's text trimmed; a box whose text is pure red (255) gives it with a blank before and after
// (« 12 »). When that is empty, the fallback without "кг" and trimmed is the result and the box's
// new text (the mass and scale fields fall back to what a connected model reports).
QString FieldTextOrDefault(TextBox& box, const QString& fallback);

// Today as "dd.mm.yy", also written into the box.
QString SetTodayDate(TextBox& box);

// Every CR and LF a blank, runs of blanks one blank, trimmed; written back and returned.
QString OneLine(QString& text);
// Every CR LF pair a blank (a lone CR or LF stays), runs of blanks one blank, trimmed.
QString SingleLine(const QString& text);
// Blanks around line breaks removed, empty lines dropped, one leading and one trailing break
// removed, runs of blanks one blank; not trimmed. Callers pass CR LF as the separator.
QString NormalizeBreaks(const QString& text, const QString& separator);
// Runs of blanks one blank; not trimmed.
QString CollapseSpaces(const QString& text);
// Every "кг" removed, in any letter case.
QString StripKg(const QString& text);
// A name written over rows, one line a row, with the next line joined on: a name that ends in "-"
// right after a letter (a word broken there) runs on into the line without a blank («Блок пита-»
// and «ния» give «Блок пита-ния»), any other takes one blank between («Блок -» and «сменный» give
// «Блок - сменный»); an empty name is the line itself.
// Every reader of a name over rows joins it so (the specification's sections, the name beside a
// selected designation, the product tree), so that a name recorded is found again when read back.
QString JoinNameLine(const QString& name, const QString& line);

// The base alone for an empty execution or the placeholders "00", "000", "00.00"; else base,
// "-" and execution. An empty base gives an empty text.
QString JoinExecution(const QString& base, const QString& execution);
// The text ends with an execution number: "*#[-—]##.##", "*#[-—]###" or "*#[-—]##".
bool ObozEndsWithIsp(const QString& text);
// An execution number followed by a blank and more text: the same patterns followed by " *".
bool ObozIspWithCode(const QString& text);

// A designation as it is read from a cell, a name or the clipboard, with the tabs and no-break
// spaces that tables pasted from other programs bring made blanks. What reads a designation
// (the designation parser, SplitOboz, a new specification's selected designation) reads it so.
QString DesignationBlanks(const QString& text);

// Cuts a designation into base, execution number and document code; returns the base. The
// document code comes from the installed designation parser (none installed: no code) unless an
// execution number is followed by a blank, when it is the text after the last blank. A text
// whose cuts would come out negative (an execution at the end but no hyphen or em dash before the
// last blank) keeps the whole text as its base and gets no execution.
QString SplitOboz(const QString& text, QString* base = nullptr, QString* execution = nullptr,
                  QString* docCode = nullptr);

// A name of a parameter: a letter first, then letters (Latin or Russian, Ё excluded), digits and
// "_", no blank, at most 31 characters. With `report` a failed check shows its message and an
// empty (blank) name is valid; without, the name is checked untrimmed and nothing is shown.
bool CheckParamName(const QString& name, bool report);

// A number that may carry an exponent ("1.5E+3", "2E-2"; upper-case E only); "." and "," both
// read as the decimal point. Skips every failure: an unreadable text gives 0.
double ValFromExpText(const QString& text);

}  // namespace Commun
