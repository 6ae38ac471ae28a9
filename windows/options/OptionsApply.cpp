#include "windows/options/OptionsApply.h"

#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "platform/core/Error.h"
#include "windows/options/OptionsModel.h"

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

// The change number that stands for "no change yet" in the title block.
const QString kNoChangeNumber = u"—"_s;

// The store's text for an entry: the note on one line, the codes without blanks, else the copy.
QString StoredText(const OptionEntry& entry) {
  switch (entry.def->compare) {
    case Compare::NoteLine:
      return Commun::SingleLine(entry.copy);
    case Compare::Codes:
      return OptionsModel::CodesForm(entry.copy);
    default:
      return entry.copy;
  }
}

// Writes the entry's text and takes the shared value back from the store as the start-up
// reading would take it (an edition's fixed value included), then what the reading runs after
// the key.
void WriteAndReadBack(const std::vector<frame::SettingDef>& table, const OptionEntry& entry) {
  const frame::SettingDef* row = frame::findSetting(table, entry.key);
  if (!row) throw platform::Error(u"Нет ключа настройки «%1»"_s.arg(entry.key));
  frame::WriteStoreText(entry.key, StoredText(entry));
  const std::optional<QString> fixedText = row->fixed ? row->fixed() : std::nullopt;
  frame::ApplyRule(*row, fixedText ? *fixedText : frame::ReadStoreText(entry.key, row->defaultText));
  if (row->after) row->after(fixedText.has_value());
}

void CarryOver(OptionEntry& entry, ApplyTargets& targets) {
  const frame::Settings& s = frame::settings;
  switch (entry.def->then) {
    case FollowUp::ZonePreviewFocus:
      targets.ZonePreviewFocus();
      break;
    case FollowUp::ApprovalNote: {
      // The note is stored by now; a database that does not take its breaks costs only them. What
      // the database said of them (a file gone since start-up) comes in the same box.
      Commun::MessageCollector said;
      said.collect([&] {
        if (targets.MaskToDB(entry.copy, u"SP_PRMA"_s) == 1)
          targets.ShowApprovalNote(entry.copy);
        else
          Commun::ShowMessage(kDatabaseNotAvailable);
      });
      break;
    }
    case FollowUp::VerticalAlignment:
      targets.VerticAlign(s.VerticalAlignment);
      break;
    case FollowUp::SpecHeading:
      targets.SpecHeadingAgain();
      break;
    case FollowUp::ChangedSheets: {
      const QString number = targets.ChangeNumber();
      if (number != kNoChangeNumber && !(number.isEmpty() && targets.ChangedSheets().isEmpty()))
        targets.SetChangedSheets(s.IzmlValue);
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool ApplySettings(OptionsModel& model, ApplyTargets& targets) {
  return Commun::Guard(
      u"cmdApply_Click"_s, false,
      [&] {
        const std::vector<frame::SettingDef> table = frame::SettingsTable();
        std::vector<OptionEntry>& entries = model.entries();
        for (size_t i = 0; i < entries.size(); ++i) {
          OptionEntry& entry = entries[i];
          const FollowUp then = entry.def->then;
          if (entry.changed) {
            WriteAndReadBack(table, entry);
            // A logo pair's flags stay until the pair's end.
            if (then != FollowUp::LogoPair && then != FollowUp::LogoPairEnd)
              entry.changed = entry.def->recomputed && OptionsModel::Differs(entry);
            CarryOver(entry, targets);
          }
          if (then == FollowUp::LogoPairEnd) {
            OptionEntry& first = entries[i - 1];
            if (first.changed || entry.changed) {
              first.changed = false;
              entry.changed = false;
              targets.LogoAddOrDelete();
            }
          }
        }
        return true;
      },
      Commun::ErrSep::Blank);
}

}  // namespace windows::options
