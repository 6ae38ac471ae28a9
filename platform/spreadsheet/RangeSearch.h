#pragma once
// Questions about a range's cells answered in one walk: how many cells a search matches, and
// whether any cell holds a value.

#include "platform/spreadsheet/Range.h"

namespace xl {

// The cells of the range's first area that the search matches, each once: what find and
// findNext reach from the first match on.
int countMatches(const Range& range, const FindOptions& options);

// Whether a cell of the range's first area holds a value; the first one found ends the walk.
bool holdsValue(const Range& range);

}  // namespace xl
