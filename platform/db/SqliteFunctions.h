#pragma once
// What the SQLite handle of every connection gets so that statements keep the meaning the
// program relies on from its earlier database engine:
//   - the collation UNICODE_NOCASE: texts compared ignoring letter case for every alphabet
//     (Cyrillic as Latin: "Болт" = "БОЛТ"), code unit by code unit after case folding, which is
//     stable across versions and machines, so indexes built on one computer stay valid on
//     another. Text columns of the schema are declared with it, so "=", ORDER BY and DISTINCT
//     on them ignore case.
//   - LIKE(pattern, text [, escape]): "%" any run, "_" one character, ignoring case the same
//     way; NULL in, NULL out. Character classes ("[0-9]") are not SQL here; callers test such
//     patterns in code with the shared pattern matcher.
//   - ISDATE(x): 1 when x is a text that reads as a calendar date (IsDateText), else 0.
//
// The functions are plain C++ so that tests can check them without a database.

#include <QString>
#include <QStringView>
#include <QVariant>

#include <string>
#include <string_view>

struct sqlite3;

namespace platform::db {

inline constexpr char kNoCaseCollation[] = "UNICODE_NOCASE";

// Registers the collation and functions on a handle; throws platform::Error on failure.
void registerSqliteFunctions(sqlite3* handle);

// <0, 0, >0 comparing ignoring case (the collation).
int compareNoCase(QStringView a, QStringView b);
// The same of the texts these UTF-8 bytes hold, as QString::fromUtf8 reads them (bytes that are
// not well formed included): the collation of a database that keeps its texts in UTF-8. Texts
// that differ early are told apart without reading the rest.
int compareNoCaseUtf8(std::string_view a, std::string_view b);
// The text as the collation sees it: each code unit case folded on its own (the second unit of a
// surrogate pair as the whole character). Two texts compare under the collation as these compare
// element by element, the shorter first where one begins the other, and are equal under it
// exactly when these are equal.
std::u32string foldNoCase(QStringView text);

// Keys of the order "ORDER BY" gives rows under the collation, made once per row so that sorting
// many rows in memory compares ready keys instead of folding the same texts again at every
// comparison. The units appended for each of a row's values in turn make its key; keys compare
// unit by unit, a key that begins another first, as their rows are ordered by those values. Each
// value is placed as SQLite places it: NULL first, then numbers by value (compared as doubles),
// texts by the collation, blobs byte by byte. Characters are folded as foldNoCase folds them; a
// key takes two bytes a unit, a unit or two a character.
void appendOrderKey(std::u16string& key, const QVariant& value);
// The same for a text value, without a QVariant made for it.
void appendOrderKey(std::u16string& key, QStringView text);

// SQL LIKE with "%" and "_", ignoring case; `escape` (if not null) makes the next character
// literal.
bool likeNoCase(QStringView text, QStringView pattern, QChar escape = QChar());
// A date as people write it: day.month.year (year of 2 or 4 digits; "/" or "-" also separate),
// or year-month-day, optionally followed by a blank and a time h:mm[:ss]. The date must exist
// in the calendar ("31.02.2024" is not one).
bool IsDateText(const QString& text);

}  // namespace platform::db
