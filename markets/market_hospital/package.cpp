// Registration of the hospital package. For now it holds the elevator's floor-choice pop-up,
// which the home also opens by its module path.
#include "host/package.h"

#include "app/hospital/node/PopupElevator.h"

namespace town {

void register_market_hospital(PackageRegistry& registry) {
  Package& p = registry.add("hospital", "app/hospital");
  p.floors = 2;
  p.add<hospital::PopupElevator>("app.hospital.node.PopupElevator");
}

}  // namespace town
