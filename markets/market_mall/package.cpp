// Registration of the capsule-toy package: its one class, the hub's pop-up (no scene).
#include "app/select/machine/PopupEgg.h"
#include "host/package.h"

namespace town {

void register_market_mall(PackageRegistry& registry) {
  Package& p = registry.add("mall", "app/select");
  p.floors = 0;  // a pop-up only: no place, so no layout tables
  p.add<capsule::PopupEgg>("app.select.machine.PopupEgg", "PopupEgg");
}

}  // namespace town
