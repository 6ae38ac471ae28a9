/*
 * Holds the dialog's working copies of the offered settings as text, each with a flag that tells
 * whether it differs from the shared value. The table kOffered ties the address of a field in
 * frame::settings to a way of comparing and a follow-up, and that address later finds the entry.
 * The Record overloads turn a value into text; RecordText stores it and sets the flag by comparing
 * it with SharedText. Copies start empty with clear flags, and recording changes neither while
 * bLoading is up.
 */
#include "windows/options/OptionsModel.h"

#include "frame/CommunText.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "platform/core/Error.h"

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

using C = Compare;
using F = FollowUp;
const frame::Settings& s = frame::settings;

// Apply's order. The four number lists ("ItemsStepBeteenRecords" ...) are not offered, and of
// the output folders only row 0 (PDF).
const OptionDef kOffered[] = {
    {&s.AddLR, C::Boolean},
    {&s.LinedLR, C::Boolean},
    {&s.CustomFields, C::Boolean},
    {&s.AccountFields, C::Boolean},
    {&s.FirmCodeToNdoc, C::Boolean},
    {&s.FontItalic, C::Boolean},
    {&s.ExcelFontName, C::Text},
    {&s.ZoneFields, C::Boolean, F::ZonePreviewFocus},
    {&s.LoadTopMost, C::Boolean},
    {&s.PedaWithNewPage, C::Boolean},
    {&s.TypesDocsMad, C::Codes, F::None, true},
    {&s.PageApprovalNote, C::NoteLine, F::ApprovalNote, true},
    {&s.VerticalAlignment, C::Text, F::VerticalAlignment, true},
    {&s.LanguageSpec, C::Text, F::SpecHeading, true},
    {&s.AbbreviationsOfStandards, C::Text},
    {&s.OnlyEmloyees, C::Boolean},
    {&s.IzmlValue, C::Text, F::ChangedSheets},
    {&s.Logo9Add, C::Boolean, F::LogoPair},
    {&s.Logo9Path, C::TextIgnoringCase, F::LogoPairEnd},
    {&s.Logo27Add, C::Boolean, F::LogoPair},
    {&s.Logo27Path, C::TextIgnoringCase, F::LogoPairEnd},
    {&s.FirmCode, C::Text},
    {&s.DefaultPath[0], C::Boolean},
    {&s.UserPath[0], C::TextIgnoringCase},
    {&s.AddSheetsSizesToPDF, C::Boolean},
    {&s.IzmdToPdf, C::Boolean},
    {&s.DesdToPdf, C::Boolean},
    {&s.ChedToPdf, C::Boolean},
    {&s.TcodToPdf, C::Boolean},
    {&s.AdddToPdf, C::Boolean},
    {&s.NcodToPdf, C::Boolean},
    {&s.AppdToPdf, C::Boolean},
    {&s.LinesExtWeight, C::Text},
    {&s.LinesIntWeight, C::Text},
    {&s.ProjIndexName, C::Text},
    {&s.AddLRIfSheetsCountGreateThan, C::Number},
    {&s.SeparationMethodHead, C::Number},
    {&s.ObozSortBy, C::Text},
    {&s.DotBeforeLU, C::Boolean},
};

// The keys of the offered settings, asked of the settings table once per run.
const std::vector<QString>& OfferedKeys() {
  // Built when the first model is made. If the building throws, the static stays unset and the
  // next model tries again.
  static const std::vector<QString> keys = [] {
    std::vector<QString> out;
    for (const OptionDef& def : kOffered) {
      out.push_back(frame::keyOf(def.setting));
      if (out.back().isEmpty()) throw platform::Error(u"Настройка диалога без ключа"_s);
    }
    return out;
  }();
  return keys;
}

// The same form serves copies and shared values, so booleans compare as plain text.
QString Flag(bool on) { return on ? u"1"_s : u"0"_s; }

}  // namespace

std::span<const OptionDef> OfferedSettings() { return kOffered; }

OptionsModel::OptionsModel() {
  const std::vector<QString>& keys = OfferedKeys();
  // Entries keep the table's order. Apply relies on it: it takes the entry just before a
  // LogoPairEnd as the other half of the pair.
  for (size_t i = 0; i < std::size(kOffered); ++i)
    m_entries.push_back({&kOffered[i], keys[i], QString(), false});
}

// The casts trust the row: Boolean needs a bool field, Number a qint32, Codes a QStringList and
// the rest a QString. A wrong pairing in kOffered would compile and read the field as another
// type.
QString OptionsModel::SharedText(const OptionEntry& entry) {
  const void* at = entry.def->setting;
  switch (entry.def->compare) {
    case C::Boolean:
      return Flag(*static_cast<const bool*>(at));
    case C::Number:
      return QString::number(*static_cast<const qint32*>(at));
    case C::Codes:
      return static_cast<const QStringList*>(at)->join(u',');
    default:
      return *static_cast<const QString*>(at);
  }
}

// Removes blanks and tabs inside the text too: "A, B" becomes "A,B", the form in which SharedText
// joins the list.
QString OptionsModel::CodesForm(const QString& codes) {
  QString out = codes;
  out.remove(u' ');
  out.remove(u'\t');
  return out;
}

bool OptionsModel::Differs(const OptionEntry& entry) {
  const QString shared = SharedText(entry);
  switch (entry.def->compare) {
    case C::TextIgnoringCase:
      return entry.copy.compare(shared, Qt::CaseInsensitive) != 0;
    case C::NoteLine:
      return Commun::SingleLine(entry.copy) != shared;
    case C::Codes:
      return CodesForm(entry.copy) != shared;
    case C::Number:
      // An empty copy converts to 0 and would equal a shared 0, so a blank one counts as a
      // difference by itself. "05" against 5 is no difference.
      return entry.copy.toLongLong() != shared.toLongLong() || entry.copy.trimmed().isEmpty();
    default:
      return entry.copy != shared;
  }
}

// For a key "X" compared as Number this gives "nX", and FlagName gives "bXChanged".
QString OptionsModel::CopyName(const OptionEntry& entry) {
  const char16_t prefix = entry.def->compare == C::Boolean  ? u'b'
                          : entry.def->compare == C::Number ? u'n'
                                                            : u's';
  return QChar(prefix) + entry.key;
}

QString OptionsModel::FlagName(const OptionEntry& entry) { return u'b' + entry.key + u"Changed"_s; }

// Searches by address, not by value: the caller must pass the field of frame::settings itself,
// since even an equal copy of it ends in the failure below.
OptionEntry& OptionsModel::entry(const void* setting) {
  for (OptionEntry& e : m_entries)
    if (e.def->setting == setting) return e;
  throw platform::Error(u"Настройка не предлагается диалогом"_s);
}

const OptionEntry& OptionsModel::entry(const void* setting) const {
  return const_cast<OptionsModel*>(this)->entry(setting);
}

void OptionsModel::RecordText(const void* setting, const QString& copy) {
  // Looked up before the loading check, so a setting that is not offered fails during loading as
  // well.
  OptionEntry& e = entry(setting);
  if (bLoading) return;
  e.copy = copy;
  // Worked out anew each time: with a shared 5, recording 7 raises the flag and recording 5 again
  // clears it.
  e.changed = Differs(e);
}

// The setting comes by reference because its address identifies the entry.
void OptionsModel::Record(const bool& setting, bool value) { RecordText(&setting, Flag(value)); }
void OptionsModel::Record(const qint32& setting, qint32 value) {
  RecordText(&setting, QString::number(value));
}
void OptionsModel::Record(const QString& setting, const QString& value) { RecordText(&setting, value); }
void OptionsModel::Record(const QStringList& setting, const QString& value) { RecordText(&setting, value); }

bool OptionsModel::Changed(const void* setting) const { return entry(setting).changed; }
QString OptionsModel::Copy(const void* setting) const { return entry(setting).copy; }

bool OptionsModel::AnyChanged() const {
  for (const OptionEntry& e : m_entries)
    if (e.changed) return true;
  return false;
}

}  // namespace windows::options
