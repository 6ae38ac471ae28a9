#include "documents/SheetGeometry.h"

SheetGeometry SheetGeometry::ofCounts(qint32 contentRows1, qint32 contentRows2, qint32 rmin) {
  for (const SheetGeometry& g : {A4(), A3(), GroupSpecification()})
    if (g.lastRow1 - g.firstRow + 1 == contentRows1 && g.rowsNext == contentRows2) return g;
  SheetGeometry g;
  g.firstRow = rmin + 1;
  g.lastRow1 = g.firstRow + contentRows1 - 1;
  g.rowsNext = contentRows2 > 0 ? contentRows2 : 1;
  g.landingOffset = 0;
  return g;
}
