#pragma once
// The settings dialog's copies and changed flags, without any widget: one entry per setting the
// dialog's pages offer, in the order in which Apply takes them (windows/options/OptionsApply.h).
// Each entry points at its row of the settings table (frame::keyOf of its member of
// frame::settings) and adds only how its copy compares with the shared value and what Apply does
// after writing it.
//
// A copy holds the text the store receives: "1"/"0" for a box, the chosen index as text, a
// number as its decimal text, a text as typed (the approval note with its line breaks, as its
// box shows it). A flag is set exactly while the copy differs from the shared value, compared by
// the entry's kind; nothing is recorded while `bLoading` is raised. Names of copies and flags
// follow the keys: copy "bAddLR" (b box, n number, s text), flag "bAddLRChanged".
//
// The pages' handlers record through Record(frame::settings.X, value); the dialog asks
// AnyChanged() for its Apply and OK buttons.

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace windows::options {

// How a copy compares with the shared value.
enum class Compare {
  Boolean,           // "1"/"0" against a flag
  Number,            // decimal text against a whole number
  Text,              // exact text (letter case counts)
  TextIgnoringCase,  // folder and picture paths
  NoteLine,          // the one-line form of a multi-line note (breaks and runs of blanks are one blank)
  Codes,             // a comma list of document codes, blanks ignored, against the shared list joined by ","
};

// What Apply does besides writing and reading back.
enum class FollowUp {
  None,
  ZonePreviewFocus,   // the zone preview of the page "Перечень элементов" takes the focus
  ApprovalNote,       // one-line store, breaks to the database, the box shows the copy
  VerticalAlignment,  // the document class aligns by the new value
  SpecHeading,        // an open specification A in data entry gets its heading in the new language
  ChangedSheets,      // the title-block window's changed-sheet field takes the new value
  LogoPair,           // member of a logo pair: the flag stays until the pair's end
  LogoPairEnd,        // end of a logo pair: both flags cleared, the title-block logos shown anew
};

struct OptionDef {
  const void* setting;  // the member of frame::settings (an element of a family)
  Compare compare;
  FollowUp then = FollowUp::None;
  // After read-back the flag tells whether the shared value still differs from the copy
  // (instead of being cleared).
  bool recomputed = false;
};

// The offered settings in Apply's order.
std::span<const OptionDef> OfferedSettings();

struct OptionEntry {
  const OptionDef* def = nullptr;
  QString key;   // the store's key
  QString copy;  // the dialog's copy, in the store's form
  bool changed = false;
};

class OptionsModel {
 public:
  OptionsModel();

  // The loading guard: raised while the dialog fills its pages.
  bool bLoading = false;

  // Records a page control's value as the copy of `setting` and sets its flag by the comparison;
  // nothing while bLoading is raised. Throws platform::Error for a member the dialog does not
  // offer.
  void Record(const bool& setting, bool value);
  void Record(const qint32& setting, qint32 value);
  void Record(const QString& setting, const QString& value);
  void Record(const QStringList& setting, const QString& value);

  bool Changed(const void* setting) const;
  QString Copy(const void* setting) const;
  template <typename T>
  bool Changed(const T& setting) const {
    return Changed(static_cast<const void*>(&setting));
  }
  template <typename T>
  QString Copy(const T& setting) const {
    return Copy(static_cast<const void*>(&setting));
  }
  bool AnyChanged() const;

  // True while the copy differs from the shared value of its setting as it stands now.
  static bool Differs(const OptionEntry& entry);
  // The shared value of a setting in the store's form ("1"/"0", number, text, list joined by ",").
  static QString SharedText(const OptionEntry& entry);
  // The names the copy and the flag go by: "bAddLR", "bAddLRChanged".
  static QString CopyName(const OptionEntry& entry);
  static QString FlagName(const OptionEntry& entry);
  // The comma list of codes as stored: blanks and tabs taken out.
  static QString CodesForm(const QString& codes);

  std::vector<OptionEntry>& entries() { return m_entries; }
  const std::vector<OptionEntry>& entries() const { return m_entries; }
  OptionEntry& entry(const void* setting);
  const OptionEntry& entry(const void* setting) const;

 private:
  void RecordText(const void* setting, const QString& copy);

  std::vector<OptionEntry> m_entries;
};

}  // namespace windows::options
