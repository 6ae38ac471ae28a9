#pragma once
// The layout writers of the document kinds by data-entry state code, with the heading rows a
// new worksheet of the kind freezes (the count recognition reports for that layout). New
// worksheets dispatch through this table; a code without an entry gets no heading and no
// frozen rows.

#include <QString>

#include <functional>

class clsOstrim;

struct LayoutWriter {
  qint32 code;
  int frozenRows;
  // Writes the heading on the class's current worksheet; false after a failure it reported.
  // nVarCount is the number of executions (the group specification only).
  std::function<bool(clsOstrim& ostrim, const QString& sFontName, bool bBlank, qint32 nVarCount)> write;
};

// The writer of a data-entry code, null when the code has none.
const LayoutWriter* LayoutWriterFor(qint32 code);
