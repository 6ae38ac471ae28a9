#pragma once
// The content of the sample project's two documents (internal to the sample-project maker).

#include "platform/spreadsheet/Worksheet.h"

class clsOstrim;

namespace sample_project {

// Fills a data-entry specification of variant A whose list row is written: documentation,
// assemblies, parts, standard items, other items and materials through the specification sheet
// model, then the position numbers of the items. Failures are reported by the operations.
void FillSpecification(const xl::Worksheet& ws, clsOstrim& ostrim);

// Fills a data-entry list of elements without the zone column (position designation, name,
// quantity, remark) by cell writes, groups under underlined headings, and draws the
// page-boundary marks.
void FillListOfElements(const xl::Worksheet& ws, clsOstrim& ostrim);

}  // namespace sample_project
