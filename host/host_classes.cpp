// The host's own classes that layout tables name without a module in the market.
#include "host/node/life_node.h"
#include "host/package.h"

namespace town {

void registerHostProps(PackageRegistry& reg);

void registerHostClasses() {
  auto& reg = PackageRegistry::instance();
  reg.addHost<StaticNode>("S_normal_host");
  registerHostProps(reg);
}

}  // namespace town
