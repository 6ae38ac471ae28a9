#pragma once
// The title-block window to the record and on to the document:
//   - Commun::AttribsFromForm reads the window's fields into an attribute record, one table of
//     rows in a fixed order (windows/title/AttribsFromForm.cpp); a field row sets the attribute
//     of its field (the catalogue of controls pairs each field with its attribute), other rows
//     name the member they set. Fields are read whether shown or not. The notice number loses
//     the firm code and the letters are normalised, both written back into their fields; an
//     empty mass or scale field gets its fallback. The material and the second change row are
//     not read.
//   - Commun::AttribsFromFormToDocument: the read, then the record into the database and into
//     the document's row of the list sheet, then every field repainted from the record.

#include <QString>

class clsAttDoc;
class frmTitle1;

namespace Commun {

// A failure is reported as "AttribsFromForm: " and the description; the members set before it
// keep their new values.
void AttribsFromForm(frmTitle1& window, clsAttDoc& record, const QString& frameName = QString(),
                     bool flag = false);
// The record read from the window, written to the database (its result not looked at) and into
// the list row of the window's document, the fields repainted. True when the list row was written.
// A failure is reported as "AttribsFromFormToDocument:" and the description.
bool AttribsFromFormToDocument(frmTitle1& window, clsAttDoc& record);

}  // namespace Commun
