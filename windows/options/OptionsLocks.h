#pragma once
// The edition locks of the settings dialog's pages, as one table: an installation prepared for an
// organisation (frame/EditionProfiles.h) fixes some settings, and their controls are shown
// disabled or left out. A row names the control, the editions that lock it, whether an
// administrator (frame::gIsAdmin) is exempt, what the lock does and when it holds: at loading
// only, or also when a handler sets the control's state again.

#include <QString>

#include <cstdint>
#include <span>

namespace windows::options {

enum Edition : std::uint8_t {
  kVarnok = 1u << 0,
  kTelbisd = 1u << 1,
  kMorvad = 1u << 2,
  kQuend = 1u << 3,
  kQuend015 = 1u << 4,
  kSulma = 1u << 5,
};

enum class LockEffect : std::uint8_t { Disabled, Hidden };
enum class LockScope : std::uint8_t { Loading, Always };

struct LockRow {
  const char16_t* control;
  int index;
  std::uint8_t editions;
  bool adminExempt;
  LockEffect effect;
  LockScope scope;
};

std::span<const LockRow> LockTable();

// The editions in force, from the flags of frame/EditionProfiles.h.
std::uint8_t EditionsInForce();

// Whether the control is locked with that effect: while loading every row counts, afterwards
// (a handler) only the rows that hold always.
bool Locked(const QString& control, int index, LockEffect effect = LockEffect::Disabled, bool loading = true);
bool Locked(std::uint8_t editions, bool admin, const QString& control, int index, LockEffect effect,
            bool loading);

}  // namespace windows::options
