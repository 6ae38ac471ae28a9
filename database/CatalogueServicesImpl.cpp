#include "database/CatalogueServicesImpl.h"

#include "database/DesiDocDB.h"

QString DesiDocDBCatalogueServices::ObozFromString(const QString& sStr, Commun::ObozParts& parts,
                                                   bool bDocTypeForON) {
  return m_db.ObozFromString(sStr, parts.sObozProd, parts.sCodeDoc, parts.sTypeDocOneLine,
                             parts.sTypeDocMultiLine, parts.sNaimen, parts.sObozWithSpace, parts.sIzme,
                             parts.sIzmRnd, parts.sStringDocTypes, bDocTypeForON);
}

QString DesiDocDBCatalogueServices::DocumFromNaim(QString& sNaim, const QString& sSubtitle,
                                                  QString* sZagotDlya) {
  return m_db.DocumFromNaim(sNaim, sSubtitle, sZagotDlya);
}
