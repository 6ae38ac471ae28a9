#pragma once
// The catalogue loaders of the reference catalogues, which the start-up of the database class
// calls (CatalogueLoaders): the line-break masks, the designation registry, the names, the
// reference documents, the products and the document types. The start-up installs it with
// clsDesiDocDB::SetCatalogueLoaders before ThisAppPath.

#include "database/CatalogueLoaders.h"

class ReferenceCatalogueLoaders : public CatalogueLoaders {
 public:
  // MASKS into arrMask (database/LineBreakMasks.h).
  void MaskArray(clsDesiDocDB& db, CacheTable& arrMask) override;
  // clsDesiDocDB::RegistretedOboz.
  void RegistretedOboz(clsDesiDocDB& db, CacheTable& arrRegistry) override;
  // clsDesiDocDB::ExtractFromNAIMS, ExtractFromDOCUMS, ExtractFromPRODUCTS.
  void ExtractFromNAIMS(clsDesiDocDB& db, CacheTable& arrNaims) override;
  void ExtractFromDOCUMS(clsDesiDocDB& db, CacheTable& arrDocums) override;
  void ExtractFromPRODUCTS(clsDesiDocDB& db, CacheTable& arrProducts) override;
  // The catalogue of document types (clsDesiDocDB::DocTypeFromDB).
  CacheTable DocTypeFromDB(clsDesiDocDB& db) override;
  // clsDesiDocDB::MaskToDB.
  qint64 MaskToDB(clsDesiDocDB& db, const QString& str, const QString& fldBR) override;
};
