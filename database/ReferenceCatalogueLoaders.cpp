#include "database/ReferenceCatalogueLoaders.h"

#include "database/DesiDocDB.h"
#include "database/LineBreakMasks.h"

void ReferenceCatalogueLoaders::MaskArray(clsDesiDocDB& db, CacheTable& arrMask) {
  database::masks::LoadMasks(db, arrMask);
}

void ReferenceCatalogueLoaders::RegistretedOboz(clsDesiDocDB& db, CacheTable& arrRegistry) {
  db.RegistretedOboz(arrRegistry);
}

void ReferenceCatalogueLoaders::ExtractFromNAIMS(clsDesiDocDB& db, CacheTable& arrNaims) {
  db.ExtractFromNAIMS(arrNaims);
}

void ReferenceCatalogueLoaders::ExtractFromDOCUMS(clsDesiDocDB& db, CacheTable& arrDocums) {
  db.ExtractFromDOCUMS(arrDocums);
}

void ReferenceCatalogueLoaders::ExtractFromPRODUCTS(clsDesiDocDB& db, CacheTable& arrProducts) {
  db.ExtractFromPRODUCTS(arrProducts);
}

CacheTable ReferenceCatalogueLoaders::DocTypeFromDB(clsDesiDocDB& db) { return db.DocTypeFromDB(); }

qint64 ReferenceCatalogueLoaders::MaskToDB(clsDesiDocDB& db, const QString& str, const QString& fldBR) {
  return db.MaskToDB(str, fldBR);
}
