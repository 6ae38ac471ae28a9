#pragma once
// What the frame's designation and file-name helpers need from the reference catalogues of the
// database layer: the parser of free-text designations and the splitter of document references
// off names. The frame declares the interface; the database layer implements it and installs its
// object at start-up. Without an installed object the helpers go on as they do when the database
// is missing (see each caller).

#include <QString>

#include <memory>

namespace Commun {

// The out arguments of ObozFromString, emptied by it first.
struct ObozParts {
  QString sObozProd;
  QString sCodeDoc;  // document code within the designation («СБ» of «АБВГ.301.001СБ»)
  QString sTypeDocOneLine;
  QString sTypeDocMultiLine;
  QString sNaimen;  // the name part of the text
  QString sObozWithSpace;
  QString sIzme;
  QString sIzmRnd;  // "(", the change number, ")" when the text carries one
  QString sStringDocTypes;
};

class CatalogueServices {
 public:
  virtual ~CatalogueServices() = default;

  // The designation found in the free text sStr (trimmed first), empty when there is none. On a
  // failure it shows "ObozFromString:", a line break and the description itself and returns;
  // `parts` may then be partly filled.
  virtual QString ObozFromString(const QString& sStr, ObozParts& parts, bool bDocTypeForON) = 0;

  // Splits the document reference off a name: sNaim gets straight double quotes, loses the text
  // from " (Заготовка для " on (letter case ignored; that text, trimmed, goes to *sZagotDlya),
  // loses the document reference and is turned from plural into singular.
  virtual QString DocumFromNaim(QString& sNaim, const QString& sSubtitle = QString(),
                                QString* sZagotDlya = nullptr) = 0;
};

// The installed implementation (the shared database object), or null before one is installed.
std::shared_ptr<CatalogueServices> catalogueServices();
// Installs an implementation; returns the previous one. Null uninstalls.
std::shared_ptr<CatalogueServices> setCatalogueServices(std::shared_ptr<CatalogueServices> services);

}  // namespace Commun
