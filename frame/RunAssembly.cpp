#include "frame/RunAssembly.h"

#include "frame/DatabaseStartup.h"

namespace frame {

namespace {
std::shared_ptr<RunAssembly>& Installed() {
  static std::shared_ptr<RunAssembly> assembly = std::make_shared<RunAssembly>();
  return assembly;
}
}  // namespace

std::shared_ptr<RunAssembly> SetRunAssembly(std::shared_ptr<RunAssembly> assembly) {
  auto previous = std::move(Installed());
  Installed() = assembly ? std::move(assembly) : std::make_shared<RunAssembly>();
  return previous;
}

RunAssembly& Assembly() { return *Installed(); }

DatabaseStartup* Database() { return Assembly().Database(); }

}  // namespace frame
