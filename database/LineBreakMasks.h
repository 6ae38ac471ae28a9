#pragma once
// Learned line breaks of names and notes. A text's mask is the text with every character replaced
// by its width class (clsDesiDocDB::CharClassTable: "Размножать" gives "Xxxwxxwxwx"), so texts
// made of the same sequence of narrow, ordinary and wide characters share one mask and therefore
// one set of break positions. Positions are stored per mask and per column kind in MASKS and
// copied into arrMask (columns 0-9 the ten kinds, 10 the key). Keys are compared ignoring case,
// in the table (one row per key) as in the copy.
//
// Break positions: the 1-based position of the CR of each CR LF, counted in the multi-line text
// itself, joined by "," ("Размножать" CR LF "по указанию" gives "11").
//
// The pure steps are here; clsDesiDocDB::MaskToDB, StringWithBreak and StringWithBreak2
// (LineBreakMasks.cpp) and the start-up loader put them together with the database.

#include <QString>
#include <QStringList>

#include <vector>

#include "database/DesiDocDB.h"

class CacheTable;

namespace database::masks {

// Column of arrMask that holds the key.
inline constexpr int kKeyColumn = 10;
inline constexpr int kColumns = 11;

// "SP", "SP_PRMA", "SP_PRMB", "PE", "VP", "VP_CD", "VP_SU", "VS", "VE", "OP": the columns of
// MASKS in the order of arrMask.
const QStringList& ColumnKinds();
// The index (0-9) of a column kind, spelled exactly; -1 for any other text.
int ColumnKindIndex(const QString& fld);

// The mask of a text: same length, every character of the table replaced by its class, others
// (0, 1, blank, punctuation, CR, LF) kept.
QString MaskFromString(const QString& text, const std::vector<clsDesiDocDB::CharClass>& classes);
// The key under which a multi-line mask is stored: "/" or "-" followed by CR LF lose the CR LF,
// every other CR LF becomes one blank.
QString MaskKey(const QString& mask);
// The break positions of a multi-line text (or of its mask).
QString BreakPositions(const QString& multiLine);
// Puts the breaks of a position list into a one-line text, in list order: at a blank the blank
// becomes CR LF; after "-" or "/" CR LF is inserted (also past the end); otherwise the position
// is passed over. A list entry that is no whole number from 1 on throws platform::Error.
QString ApplyBreakPositions(const QString& text, const QString& positions);

// The first row of arrMask whose key equals `key` ignoring case; -1 when none.
int FindKey(const CacheTable& arrMask, const QString& key);

// Fills arrMask from MASKS (rows with a key, ordered by key) and cuts it to the rows read. Runs in
// the caller's connection bracket. Failure: "MaskArray: " and the description; the rows read so
// far are kept.
void LoadMasks(clsDesiDocDB& db, CacheTable& arrMask);

}  // namespace database::masks
