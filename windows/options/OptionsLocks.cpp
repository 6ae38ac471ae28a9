/*
 * Decides whether an edition locks a control by scanning one constant table. Editions are bits of
 * one byte: EditionsInForce gathers them from the run's flags, and a row counts when its mask
 * shares a bit with them. The short Locked reads the run's state at each call and passes it to the
 * long one, which depends on nothing but its arguments and the table.
 */
#include "windows/options/OptionsLocks.h"

#include "frame/EditionProfiles.h"
#include "frame/RunObjects.h"

namespace windows::options {

namespace {

using E = LockEffect;
using S = LockScope;
// Masks for editions that share a row: kTQ is 2 | 8 = 10, so it meets an edition byte of 8 but not
// one of 4.
constexpr std::uint8_t kTQ = kTelbisd | kQuend;
constexpr std::uint8_t kTMQ = kTelbisd | kMorvad | kQuend;
// Every edition but kQuend015.
constexpr std::uint8_t kNoEnglish = kTelbisd | kSulma | kVarnok | kMorvad | kQuend;

// A control may have several rows, and one that fits is enough. For lblLRSheets the kTQ row also
// holds when a handler asks later, while the kMorvad row holds at loading only. Index -1 marks a
// control without an index.
constexpr LockRow kLocks[] = {
    // "О&формление"
    {u"lblLRSheets", -1, kTQ, false, E::Disabled, S::Always},
    {u"lblLRSheets", -1, kMorvad, false, E::Disabled, S::Loading},
    {u"cboLRSheets", -1, kTQ, false, E::Disabled, S::Always},
    {u"lblSepaHead", -1, kTQ, false, E::Disabled, S::Always},
    {u"cboSepaHead", -1, kTQ, false, E::Disabled, S::Always},
    {u"txtFirmCode", -1, kMorvad, false, E::Disabled, S::Loading},
    {u"chkBox", 12, kQuend, false, E::Disabled, S::Loading},
    {u"cboFonts", -1, kQuend, true, E::Disabled, S::Loading},
    {u"lblFontName", -1, kTQ, false, E::Disabled, S::Loading},
    {u"chkBox", 25, kTQ, false, E::Disabled, S::Loading},
    {u"optVerticalAlignment", 0, kQuend, false, E::Disabled, S::Loading},
    {u"optVerticalAlignment", 1, kQuend, false, E::Disabled, S::Loading},
    {u"optVerticalAlignment", 2, kQuend, false, E::Disabled, S::Loading},
    {u"chkDefPaths", 0, kMorvad, false, E::Disabled, S::Loading},
    {u"txtUserPaths", 0, kMorvad, false, E::Disabled, S::Loading},
    {u"cmdPaths", 0, kMorvad, false, E::Disabled, S::Loading},
    {u"chkAddSheetsSizesToPDF", -1, kMorvad | kQuend, false, E::Disabled, S::Loading},
    {u"lblLinesExtWeight", -1, kTMQ, false, E::Disabled, S::Loading},
    {u"cboLinesExtWeight", -1, kTMQ, false, E::Disabled, S::Loading},
    {u"lblLinesIntWeight", -1, kTMQ, false, E::Disabled, S::Loading},
    {u"cboLinesIntWeight", -1, kTMQ, false, E::Disabled, S::Loading},
    {u"lblProjIndexName", -1, kTMQ, false, E::Disabled, S::Loading},
    {u"cboProjIndexName", -1, kTQ, false, E::Disabled, S::Loading},
    {u"optLangSp", 1, kNoEnglish, false, E::Disabled, S::Loading},
    {u"fraLang", -1, kNoEnglish, false, E::Hidden, S::Loading},
    // "П&Э"
    {u"chkBox", 2, kQuend, false, E::Disabled, S::Loading},
    // "&ОН"
    {u"chkBox", 28, kMorvad | kQuend, false, E::Disabled, S::Loading},
    {u"cboIzml", -1, kTQ, false, E::Disabled, S::Loading},
    // "&Сп"
    {u"chkDotBeforeLU", -1, kQuend015, true, E::Disabled, S::Loading},
};

}  // namespace

std::span<const LockRow> LockTable() { return kLocks; }

// The bits are joined, not chosen between: kQuend together with kQuend015 gives 8 + 16 = 24.
std::uint8_t EditionsInForce() {
  std::uint8_t out = 0;
  if (frame::gEditionVarnok) out |= kVarnok;
  if (frame::gEditionTelbisd) out |= kTelbisd;
  if (frame::gEditionMorvad) out |= kMorvad;
  if (frame::gEditionQuend) out |= kQuend;
  if (frame::gEditionQuend015) out |= kQuend015;
  if (frame::gEditionSulma) out |= kSulma;
  return out;
}

bool Locked(std::uint8_t editions, bool admin, const QString& control, int index, LockEffect effect,
            bool loading) {
  for (const LockRow& row : kLocks) {
    if (row.index != index || row.effect != effect || control != QStringView(row.control)) continue;
    if (!loading && row.scope == LockScope::Loading) continue;
    // The exemption passes over this row only, and the search goes on. With edition byte 8,
    // cboFonts is locked at loading, but not for an administrator.
    if ((row.editions & editions) && !(row.adminExempt && admin)) return true;
  }
  return false;
}

bool Locked(const QString& control, int index, LockEffect effect, bool loading) {
  return Locked(EditionsInForce(), frame::gIsAdmin, control, index, effect, loading);
}

}  // namespace windows::options
