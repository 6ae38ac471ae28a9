#pragma once
// The catalogue members that the start-up of the database class calls, as an interface: the
// reference catalogues fill it in; until they do, NoCatalogueLoaders leaves every cache empty.
//
// Each loader runs while the class holds its connection (the caller's bracket is open), fills
// the one cache it is given, sizes it itself (cutting it to the rows read) and reports its own
// failures; none lets an exception out.

#include <QString>

#include "database/CacheTable.h"

class clsDesiDocDB;

class CatalogueLoaders {
 public:
  virtual ~CatalogueLoaders() = default;

  // Line-break masks: MASK and its ten position columns (11 columns).
  virtual void MaskArray(clsDesiDocDB& db, CacheTable& arrMask) = 0;
  // The designation registry (9 columns).
  virtual void RegistretedOboz(clsDesiDocDB& db, CacheTable& arrRegistry) = 0;
  // Names: NAIM, NAIMS, SECT_VP (3 columns).
  virtual void ExtractFromNAIMS(clsDesiDocDB& db, CacheTable& arrNaims) = 0;
  // Reference documents: DOCUM, SECT_VP, CODE_VP, SUPP_VP and the operation documents of
  // purchased items, which are not loaded (5 columns).
  virtual void ExtractFromDOCUMS(clsDesiDocDB& db, CacheTable& arrDocums) = 0;
  // Products (7 columns).
  virtual void ExtractFromPRODUCTS(clsDesiDocDB& db, CacheTable& arrProducts) = 0;
  // The document types for the title block and the specification (14 columns).
  virtual CacheTable DocTypeFromDB(clsDesiDocDB& db) = 0;
  // Learns the line breaks of a multi-line text under its mask for the column kind `fldBR`
  // ("SP", ...); returns the rows affected, -1 without a database.
  virtual qint64 MaskToDB(clsDesiDocDB& db, const QString& str, const QString& fldBR) = 0;
};

// No catalogues yet: every cache stays empty and nothing is learned.
class NoCatalogueLoaders : public CatalogueLoaders {
 public:
  void MaskArray(clsDesiDocDB&, CacheTable& arrMask) override { arrMask.resizeRows(0); }
  void RegistretedOboz(clsDesiDocDB&, CacheTable& arrRegistry) override { arrRegistry.resizeRows(0); }
  void ExtractFromNAIMS(clsDesiDocDB&, CacheTable& arrNaims) override { arrNaims.resizeRows(0); }
  void ExtractFromDOCUMS(clsDesiDocDB&, CacheTable& arrDocums) override { arrDocums.resizeRows(0); }
  void ExtractFromPRODUCTS(clsDesiDocDB&, CacheTable& arrProducts) override { arrProducts.resizeRows(0); }
  CacheTable DocTypeFromDB(clsDesiDocDB&) override { return CacheTable(14, 0); }
  qint64 MaskToDB(clsDesiDocDB&, const QString&, const QString&) override { return 0; }
};
