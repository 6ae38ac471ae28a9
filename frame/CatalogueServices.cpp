#include "frame/CatalogueServices.h"

namespace Commun {

namespace {
std::shared_ptr<CatalogueServices>& installed() {
  static std::shared_ptr<CatalogueServices> services;
  return services;
}
}  // namespace

std::shared_ptr<CatalogueServices> catalogueServices() { return installed(); }

std::shared_ptr<CatalogueServices> setCatalogueServices(std::shared_ptr<CatalogueServices> services) {
  std::shared_ptr<CatalogueServices> previous = std::move(installed());
  installed() = std::move(services);
  return previous;
}

}  // namespace Commun
