/*
 * Answers the picker's requests from the program's shared objects: the database, the document
 * class, the specification and the attributes. Each method first checks that the object it needs
 * exists; without it, the method returns a default result or leaves the caller's list untouched.
 * FillVarData rewrites a shared table with the current project and designation.
 */
#include "windows/picker/PickerServicesOfRun.h"

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/CommunText.h"
#include "frame/EditionProfiles.h"
#include "frame/RunObjects.h"
#include "frame/StdAbbrList.h"
#include "specification/Specification.h"
#include "windows/picker/PickerSheetOfRun.h"

namespace picker {

CacheTable PickerServicesOfRun::DocTypes() {
  // A 14 by 0 table keeps the first dimension while holding no entries.
  if (!frame::gDesiDocDB) return CacheTable(14, 0);
  return frame::gDesiDocDB->DocTypeFromDB();
}

void PickerServicesOfRun::ExtractObozNaim(CacheTable& list, const QString& section) {
  if (!frame::gDesiDocDB) return;
  // Local to the call: it goes in empty, and whatever it holds afterwards is dropped.
  QString project;
  frame::gDesiDocDB->ExtractObozNaim(list, section, project, frame::gEditionVarnok);
}

void PickerServicesOfRun::StanPrchMate(const QString& table, const QString& field, CacheTable& list,
                                       bool stan, const QString& group, const QString& find,
                                       const CacheTable& stanNames) {
  if (!frame::gDesiDocDB) return;
  frame::gDesiDocDB->StanPrchMateFromDB(table, field, QStringLiteral("SP"), list, Commun::gStdAbbrList, stan,
                                        group, find, stanNames);
}

bool PickerServicesOfRun::SheetTakesEntries() {
  if (!frame::gOstrim) return false;
  // The worksheet the picker works on; none once its workbook is closed; without one taken the
  // document class's current worksheet, else the active one.
  if (WorksheetGone()) return false;
  qint32 state = 0;
  // A closed workbook is ruled out before this point, because a missing worksheet here leads to
  // the fallback on the current or active one.
  if (const std::optional<xl::Worksheet> sheet = Worksheet()) {
    state = frame::gOstrim->StateOfDocument(*sheet);
  } else {
    std::optional<xl::Worksheet> none;
    // Needed by this overload's parameters; only the returned state is used.
    qint32 head = 0, cFr = 0, cPr = 0, rows = 0;
    state = frame::gOstrim->StateOfDocument(none, head, cFr, cPr, rows, frame::gExcel);
  }
  const kinds::DocumentKind* kind = kinds::KindOfEntry(state);
  return kind && kind->pickerEntries;
}

CacheTable PickerServicesOfRun::PresenceOfDocument(const QString& section, const CacheTable& rows) {
  if (!frame::gSpecification) return CacheTable(clsSpecification::kPresenceFields, 1);
  return frame::gSpecification->PresenceOfDocument(picker::Worksheet(), section, rows, false);
}

QStringList PickerServicesOfRun::NaimsFromSection(const QString& section) {
  // The default is one empty string, not an empty list, so a caller testing isEmpty() sees an
  // entry.
  if (!frame::gSpecification) return {QString()};
  return frame::gSpecification->NaimsFromSection(picker::Worksheet(), section);
}

// Starts a new 17 by 1 table on each call, so values from an earlier one do not linger. An empty
// designation from gAttDoc takes the same fallback as a missing gAttDoc, and fields 3 and 5 both
// get the project.
void FillVarData() {
  using attribs::Attribute;
  using attribs::Face;
  CacheTable& data = gVarData();
  data = CacheTable(17, 1);
  QString project, designation;
  if (frame::gAttDoc) {
    project = frame::gAttDoc->value(Attribute::Proj, Face::Current);
    designation = frame::gAttDoc->value(Attribute::Oboz, Face::Current);
  }
  // Opened on its own ("-db"), nothing is edited: the worksheet's own designation stands for it.
  if (designation.isEmpty() && frame::gSpecification)
    designation = frame::gSpecification->ObozBySheetName(picker::Worksheet());
  data(3, 0) = project;
  data(4, 0) = Commun::SplitOboz(designation);
  data(5, 0) = project;
}

}  // namespace picker
