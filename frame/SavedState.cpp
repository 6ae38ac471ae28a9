#include "frame/SavedState.h"

#include <vector>

namespace frame {

namespace {

struct Held {
  xl::Workbook book;
  std::function<bool()> keep;
  std::function<void()> undo;
};

struct HeldWork {
  bool holding = false;
  std::vector<Held> items;
};

HeldWork& State() {
  static HeldWork state;
  return state;
}

void Run(const std::function<void()>& step) {
  if (!step) return;
  try {
    step();
  } catch (...) {
  }
}

bool Kept(const std::function<bool()>& keep) {
  if (!keep) return true;
  try {
    return keep();
  } catch (...) {
    return false;
  }
}

bool IsSaved(const xl::Workbook& book) {
  try {
    return book.saved();
  } catch (...) {
    return false;  // closed meanwhile: its state is not known to be saved
  }
}

}  // namespace

void AfterWorkbookSaved(const xl::Workbook& book, std::function<bool()> keep, std::function<void()> undo) {
  HeldWork& s = State();
  if (!s.holding) {
    Kept(keep);
    return;
  }
  s.items.push_back({book, std::move(keep), std::move(undo)});
}

void HoldUntilSaved() {
  State().items.clear();
  State().holding = true;
}

void KeepHeldWork() {
  HeldWork& s = State();
  s.holding = false;
  std::vector<Held> items = std::move(s.items);
  s.items.clear();
  for (const Held& h : items) Kept(h.keep);
}

bool SettleHeldWork() {
  HeldWork& s = State();
  s.holding = false;
  std::vector<Held> items = std::move(s.items);
  s.items.clear();
  bool done = true;
  for (const Held& h : items) {
    if (IsSaved(h.book))
      done = Kept(h.keep) && done;
    else
      Run(h.undo);
  }
  return done;
}

}  // namespace frame
