// The first sheet of a formed A4 document: rows 24 to 36 under its first 22 content rows, with
// the fields above the title block, the title block of form 2 and the line under the frame,
// and the side fields of columns A:B.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

void clsOstrim::PageA4First(const clsAttDoc* oAD, const QString& sTypeDoc, bool bAccoFields,
                            const QString& sFontName, const QString& sLogo9Path, const QString& sLogo27Path) {
  (void)oAD;
  (void)sTypeDoc;
  (void)bAccoFields;
  (void)sFontName;
  (void)sLogo9Path;
  (void)sLogo27Path;
}
