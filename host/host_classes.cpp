// The host's own classes that layout tables name without a module in the market.
#include "host/node/life_node.h"
#include "host/package.h"
#include "host/s_nodes/s_nodes.h"

namespace town {

void registerHostProps(PackageRegistry& reg);

void registerHostClasses() {
  auto& reg = PackageRegistry::instance();
  registerHostProps(reg);
  registerHostStaticNodes(reg);
}

}  // namespace town
