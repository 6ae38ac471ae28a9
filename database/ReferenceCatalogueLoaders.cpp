#include "database/ReferenceCatalogueLoaders.h"

#include "database/DesiDocDB.h"
#include "database/LineBreakMasks.h"

void ReferenceCatalogueLoaders::MaskArray(clsDesiDocDB& db, CacheTable& arrMask) {
  database::masks::LoadMasks(db, arrMask);
}

CacheTable ReferenceCatalogueLoaders::DocTypeFromDB(clsDesiDocDB& db) { return db.DocTypeFromDB(); }

qint64 ReferenceCatalogueLoaders::MaskToDB(clsDesiDocDB& db, const QString& str, const QString& fldBR) {
  return db.MaskToDB(str, fldBR);
}
