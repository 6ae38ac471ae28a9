#pragma once
// The catalogue loaders of the reference catalogues, which the start-up of the database class
// calls (CatalogueLoaders): the line-break masks and the document types are read here; the
// catalogues not yet built keep the empty caches of NoCatalogueLoaders. The start-up installs
// it with clsDesiDocDB::SetCatalogueLoaders before ThisAppPath.

#include "database/CatalogueLoaders.h"

class ReferenceCatalogueLoaders : public NoCatalogueLoaders {
 public:
  // MASKS into arrMask (database/LineBreakMasks.h).
  void MaskArray(clsDesiDocDB& db, CacheTable& arrMask) override;
  // The catalogue of document types (clsDesiDocDB::DocTypeFromDB).
  CacheTable DocTypeFromDB(clsDesiDocDB& db) override;
  // clsDesiDocDB::MaskToDB.
  qint64 MaskToDB(clsDesiDocDB& db, const QString& str, const QString& fldBR) override;
};
