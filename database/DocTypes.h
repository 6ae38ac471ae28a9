#pragma once
// The catalogue of design-document types (table TDOCS) as the program holds it in memory: a
// CacheTable of 14 columns, one row per type, rows in the ESKD order of the types (ascending
// WDOC compared as text). The database class reads it (clsDesiDocDB::DocTypeFromDB), keeps the
// copy read at start-up for the designation parser, and the database picker keeps one of its own.
//
// Columns (all texts; a Null field is an empty text):
//   0 TDOC_ID   1-3 free for the caller (the picker writes column 2)   4 CDOC, the document code
//   5 MULTIPLY_AS_DIRECTED   6 TDOC, the type on one line   7 TDOC with its line breaks put back
//   8 SDOC, the default sheet format   9 empty   10 GDOC   11 NUMB, the user's order "000"...
//   12 WDOC, the weight   13 FAVOUR, "True" or "False"
// Types marked SPDS and rows with an empty TDOC are not in the catalogue.

#include <QString>

namespace database::tdoc {

inline constexpr int kColumns = 14;

inline constexpr int kId = 0;
inline constexpr int kCode = 4;
inline constexpr int kMultiplyAsDirected = 5;
inline constexpr int kType = 6;
inline constexpr int kTypeMultiLine = 7;
inline constexpr int kFormat = 8;
inline constexpr int kGdoc = 10;
inline constexpr int kNumb = 11;
inline constexpr int kWeight = 12;
inline constexpr int kFavour = 13;

// The user's order written as three digits: 0 gives "000", 12 "012"; from 1000 on "999".
QString NumbText(qsizetype index);

}  // namespace database::tdoc
