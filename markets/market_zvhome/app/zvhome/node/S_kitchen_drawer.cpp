/*
 * Gives the base drawer its measures, sounds and cover point, and registers the class; the spec
 * values are matched by position, so their order must follow S_baseDrawer::Spec.
 */
#include "app/zvhome/node/S_kitchen_drawer.h"

#include "app/zvhome/node/DropPoint.h"
#include "host/package.h"

namespace town::zvhome {

S_baseDrawer::Spec S_kitchen_drawer::spec() const {
  return {"s_kitchen_drawer", false,         50,           10, 128, 40, 60, Size(115, 80), 1,
          Size(140, 100),     "sfx26113010", "sfx26113011"};
}

Point S_kitchen_drawer::coverPoint() const {
  return isDeviceX4() ? Point(207.2f, 179.6f) : Point(207.2f, 179);
}

TOWN_PACKAGE_CLASS("zvhome", S_kitchen_drawer::kModule, S_kitchen_drawer);

}  // namespace town::zvhome
