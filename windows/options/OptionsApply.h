#pragma once
// Apply of the settings dialog (the button "&Принять", and the first half of "&OK"): walks the
// offered settings in their order (windows/options/OptionsModel.h); a setting whose flag is
// clear is skipped without a write. A flagged one is written to the store, its shared value read
// back from the store by the settings table's own rule (defaults, repairs and what the reading
// does after the key, such as rebuilding the list of standard abbreviations), its flag cleared
// (or recomputed), and its follow-up carried into the rest of the program through ApplyTargets.
//
// The first failure (a write the store refuses, a follow-up that fails) ends Apply with
// "cmdApply_Click: " and the description; what was done stays done, later settings keep their
// copies and flags. A database that does not take the note's line breaks is said once
// ("База данных не доступна") and Apply goes on.

#include <QString>

namespace windows::options {

class OptionsModel;

// The message shown when the database does not take what the dialog hands it.
inline const QString kDatabaseNotAvailable = QStringLiteral("База данных не доступна");

// Where Apply's follow-ups land; the dialog's own targets reach the document class, the
// database class and the title-block window of the run, tests record the calls.
class ApplyTargets {
 public:
  virtual ~ApplyTargets() = default;
  // "ZoneFields": the zone preview of the page "Перечень элементов" takes the focus (only while
  // that page is shown).
  virtual void ZonePreviewFocus() = 0;
  // "PageApprovalNote": the database learns the note's line breaks under the column `column`
  // (1 is success), and on success the note's box shows the copy.
  virtual qint64 MaskToDB(const QString& note, const QString& column) = 0;
  virtual void ShowApprovalNote(const QString& note) = 0;
  // "VerticalAlignment": the document class aligns rows by the value ("0", "1", "2").
  virtual void VerticAlign(const QString& value) = 0;
  // "LanguageSpec": the document class's current worksheet, when it is a specification A in
  // data entry, gets its heading in the chosen language.
  virtual void SpecHeadingAgain() = 0;
  // "IzmlValue": the title-block window's change number and changed-sheet field.
  virtual QString ChangeNumber() = 0;
  virtual QString ChangedSheets() = 0;
  virtual void SetChangedSheets(const QString& text) = 0;
  // A logo pair changed: the title-block window shows its logos anew.
  virtual void LogoAddOrDelete() = 0;
};

// Runs Apply; true when it went through to its end (every flag then handled), false after the
// failure it reported.
bool ApplySettings(OptionsModel& model, ApplyTargets& targets);

}  // namespace windows::options
