#pragma once
// Structured references: the cells of a table named by the table's name and its columns
// (Детали[Кол], Детали[[#Headers],[Кол]:[Цена]], Детали[[#This Row],[Кол]], Детали[#All]). Read
// after the table's name by the lexer, printed back in the form files keep, resolved to cells
// from a host cell by the evaluator.
//
// Reading takes the file format's grammar: a keyword alone ("[#All]", "[#Data]", "[#Headers]",
// "[#Totals]", "[#This Row]", any case), "[]", a column name ("[Кол]", blanks inside it kept), or
// in outer brackets a list of keywords (one, or "[#Headers],[#Data]", or "[#Data],[#Totals]") and
// a column or a range of columns ("[Кол]:[Цена]"); blanks may follow "[", stand around "," and
// come before "]". The spreadsheet's "@" reads as "[#This Row]," ("[@Кол]", "[@[Кол 2]]", "[@]").
// In a column name "'" takes the next character as it is: "'[", "']", "'#", "''". Column names
// compare ignoring case.
//
// Printing is a form files keep that the spreadsheet and LibreOffice read alike: "#This Row" for
// "@"; parts without columns in the outer brackets ("Детали[[#All]]": LibreOffice misreads the
// keyword alone, "Детали[#All]", as it does the table's name alone, which it takes for the whole
// table, so that prints "Детали[]", the data rows); a column name in single brackets unless it
// holds a character other than letters, digits, "_" and blanks between them (then in double
// brackets, as the spreadsheet writes it), "[", "]", "#" and "'" after a "'". A reference whose
// table or column has gone prints "#REF!".

#include <QString>
#include <QStringView>

#include "platform/spreadsheet/Value.h"
#include "platform/spreadsheet/formula/Reference.h"

namespace xl::formula {

// Reads the brackets of a structured reference at the start of `text` (text[0] is "[") naming
// columns of `table`; the characters read. 0 with *why set when the text there is no reference
// to that table.
int readTableRef(QStringView text, const TableShape& table, const SheetDirectory& sheets, TableRef* out,
                 QString* why);

// Appends the reference: the table's name and the brackets, as files write them.
void printTableRef(const TableRef& ref, const SheetDirectory& sheets, QString* out);

// The cells the reference names from `host` on `hostSheet`; false with *error when it names
// none: #REF! for a part the table lacks (no header row, no totals row, no data rows) or a
// column that has gone, #VALUE! for "[#This Row]" from a row outside the table's data rows.
bool resolveTableRef(const TableRef& ref, const TableShape& table, SheetId hostSheet, CellPos host,
                     RangeRect* out, ErrorValue* error);

}  // namespace xl::formula
