#include "documents/RunningExcel.h"

#include <algorithm>
#include <vector>

namespace RunningExcel {
namespace {

struct Entry {
  xl::Application app;
  std::function<void()> quit;
};

std::vector<Entry>& Table() {
  static std::vector<Entry> table;
  return table;
}

}  // namespace

void Register(const xl::Application& app, std::function<void()> quit) {
  Revoke(app);
  Table().push_back({app, std::move(quit)});
}

void Revoke(const xl::Application& app) {
  auto& t = Table();
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Entry& e) { return e.app == app; }), t.end());
}

std::optional<xl::Application> GetObject() {
  if (Table().empty()) return std::nullopt;
  return Table().front().app;
}

void Quit(const xl::Application& app) {
  std::function<void()> quit;
  for (const Entry& e : Table())
    if (e.app == app) quit = e.quit;
  // Taken off first: an application that does not go registers itself again.
  Revoke(app);
  if (quit) quit();
}

void Clear() { Table().clear(); }

}  // namespace RunningExcel
