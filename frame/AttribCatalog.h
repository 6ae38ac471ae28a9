#pragma once
// The catalogue of the 44 title-block attributes (the title block "основная надпись" and its
// side fields). Each row holds the attribute code, a short caption, a longer description and the
// title-block column number, copied by Commun::FillAttribCatalog from the first 44 rows of the
// catalogue of attributes (frame/attribs/AttributeRows.h) at start-up once the shared database
// opened; the settings reader fills the other four fields of each row from the three
// setting families "<index>AttrubuteDrawing", "<index>AttrubuteToDrawing" and
// "<index>AttrubuteToModel", and the settings dialog shows the rows in index order.
//
// The rows are never added, removed or reordered; the index 0..43 is also the start of a row's
// setting keys. Without a successful database opening the fixed fields stay empty for the run.

#include <QString>

#include <array>

#include "frame/attribs/Attribute.h"

// One row of the catalogue; every field is a text.
struct TitleAttrRecord {
  QString ModelProperty;     // model property the attribute is written to (setting; empty by default)
  QString ToDrawing;         // "1" when the attribute goes to drawings, else "0" (setting; "1" by default)
  QString Code;              // the attribute code ("PROJ", "L1" ...)
  QString ShownName;         // the name shown in the settings list (caption or drawing attribute)
  QString DrawingAttribute;  // name of the drawing attribute that receives the value (setting)
  QString Caption;           // the short caption ("Проект")
  QString Description;       // the longer description (the tool tip)
  QString FieldNumber;       // title-block column number, as decimal text ("333")
};

inline constexpr int kAttribCatalogSize = 44;
static_assert(kAttribCatalogSize == attribs::kTitleBlockCount);

extern std::array<TitleAttrRecord, kAttribCatalogSize> gAttribCatalog;

namespace Commun {

// Writes the code, caption, description and column number of all 44 rows; the other fields of
// each row are left as they are.
void FillAttribCatalog();

}  // namespace Commun
