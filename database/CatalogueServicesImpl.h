#pragma once
// The catalogue services that the frame's helpers need (frame/CatalogueServices.h), answered by
// the database object: the designation parser on its document-type catalogue and the splitting
// of document references off names. The start-up installs one after it has created the database
// object: Commun::setCatalogueServices(std::make_shared<DesiDocDBCatalogueServices>(db)).
//
// Takes: the database object by reference; it must outlive this object (both live for the run).

#include "frame/CatalogueServices.h"

class clsDesiDocDB;

class DesiDocDBCatalogueServices : public Commun::CatalogueServices {
 public:
  explicit DesiDocDBCatalogueServices(clsDesiDocDB& db) : m_db(db) {}

  // clsDesiDocDB::ObozFromString with the outputs of `parts`; parts.sObozWithSpace and
  // parts.sStringDocTypes come in as the caller left them.
  QString ObozFromString(const QString& sStr, Commun::ObozParts& parts, bool bDocTypeForON) override;
  // clsDesiDocDB::DocumFromNaim.
  QString DocumFromNaim(QString& sNaim, const QString& sSubtitle = QString(),
                        QString* sZagotDlya = nullptr) override;

 private:
  clsDesiDocDB& m_db;
};
