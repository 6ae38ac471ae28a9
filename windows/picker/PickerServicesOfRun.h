#pragma once
// The picker's services over the run's objects: the database object's readers, the
// specification's read-back of the worksheet the picker works on (picker::Worksheet), and the
// document class's recognition. A missing object reads nothing.

#include "windows/picker/PickerLists.h"

namespace picker {

class PickerServicesOfRun : public PickerServices {
 public:
  CacheTable DocTypes() override;
  void ExtractObozNaim(CacheTable& list, const QString& section) override;
  void StanPrchMate(const QString& table, const QString& field, CacheTable& list, bool stan,
                    const QString& group, const QString& find, const CacheTable& stanNames) override;
  bool SheetTakesEntries() override;
  CacheTable PresenceOfDocument(const QString& section, const CacheTable& rows) override;
  QStringList NaimsFromSection(const QString& section) override;
};

// The document's constant data (gVarData): project and base designation of the record; with no
// designation in the record, the worksheet's own from its list row.
void FillVarData();

}  // namespace picker
