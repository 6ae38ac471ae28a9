#pragma once
// The one table of the settings store: every key the start-up reading knows, in reading order,
// with its default text, its reading rule with the repair of a bad value, the edition profile
// value that may replace the stored text, and where the value goes. SettingsTable.cpp is the
// only file that spells a key; everything else asks this table (keyOf, keptKey, windowKey).
//
// The store: application = the executable's name (frame::appInfo().exeName), section
// "Settings", one text per key (platform/settings).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace frame {

// How a stored text becomes a setting.
enum class Rule {
  FlagUnlessZero,        // true for every text except "0" (an empty text is true)
  FlagOnlyOne,           // true only for "1"
  Choice,                // a text of `allowed` stays; any other becomes `repair`
  Text,                  // as stored
  TextOrDefault,         // as stored; an empty text becomes the default
  TrimmedOrDefault,      // blanks trimmed at both ends; an empty result becomes the default
  TextList,              // split at every comma, no trimming
  WholeNumber,           // a 32-bit whole number; a text that is not one fails
  NumberList,            // `count` whole numbers separated by commas (see ApplyRule)
  NumericTextOrDefault,  // a numeric text stays as text; any other becomes `repair`
  RealOrDefault,         // a numeric text as a real number; any other becomes `repair`
  FirstWholeNumber,      // the first run of digits in the text, as a 32-bit whole number
  Constant,              // always `repair`, whatever is stored
};

// Where the value of a key goes: one shared variable of frame::settings (or a field of a row of
// the catalogue of title-block attributes), or the elements of a number list.
using Slot = std::variant<bool*, QString*, qint32*, double*, QStringList*, std::span<qint32>>;

struct SettingDef {
  QString key;
  QString defaultText;  // passed to the store as the text of an absent key
  Rule rule = Rule::Text;
  QStringList allowed;  // Choice
  QString repair;       // Choice, NumericTextOrDefault, RealOrDefault, Constant
  int count = 0;        // NumberList: number of elements
  qint32 fallback = 0;  // NumberList: value of every element when the text does not fit
  // Group of the reading order (1 to 13; 0 for the keys of this platform). A failing
  // conversion in group 13 is passed over without a message.
  int group = 0;
  Slot slot;
  // The edition profile in force may fix the text; the store is then not consulted and the
  // rule still applies to the fixed text.
  std::function<std::optional<QString>()> fixed;
  // Runs right after the key has its value; the flag tells whether a profile fixed it.
  std::function<void(bool fixedByProfile)> after;
};

// Every key of the start-up reading, in reading order. Built on each call: some defaults
// depend on the program folder and the captions of the catalogue of title-block attributes.
std::vector<SettingDef> SettingsTable();

// Gives the row's slot the value of `text` after the row's rule. A text that fails its
// conversion (WholeNumber, a NumberList element, FirstWholeNumber) throws platform::Error; a
// number list then holds its fallback in every element, other slots keep what they held.
// A number list whose text has another count of parts than the list holds the fallback.
void ApplyRule(const SettingDef& row, const QString& text);

// The section of the store.
QString SettingsSection();
// The application name of the store: the executable's name.
QString SettingsApplication();

// The key whose value lives in `target` (a member of frame::settings, or an element of one of
// its families); empty when no key of the table writes there.
QString keyOf(const void* target);
template <typename T>
QString keyOf(const T& target) {
  return keyOf(static_cast<const void*>(&target));
}
// The table row of a key; nullptr when there is none.
const SettingDef* findSetting(const std::vector<SettingDef>& table, const QString& key);

// Keys of the same section kept by the parts that use them, outside the start-up reading.
enum class KeptKey {
  IcusAlignmentIndex,        // alignment of the customer's index
  IcusFontSize,              // font size of the customer's index
  SuppVisible,               // the title-block window's supplier list is shown
  TechVisible,               // the title-block window's technology list is shown
  FavourShow,                // the database picker shows the favourites
  RestListShow,              // the database picker shows the rest list
  LastTabOptionsSelecteted,  // the page the settings dialog showed last
};
QString keptKey(KeptKey key);

// A window keeps its stay-on-top choice under its own name ("frmTitle1", "frmDB"): this text
// when on, the empty text when off.
QString TopMostWindowValue();

// The default of settings.DriveXFolder, for paths mapped before the settings are read.
QString DefaultDriveXFolder();

// Reads and writes one key of the store (never the shared variable).
QString ReadStoreText(const QString& key, const QString& defaultText = QString());
void WriteStoreText(const QString& key, const QString& text);

}  // namespace frame
