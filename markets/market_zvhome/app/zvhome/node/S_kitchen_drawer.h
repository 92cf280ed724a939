// The kitchen drawer: a drawer of the base family that starts shut and slides 50 units.
#pragma once

#include "app/zvhome/node/S_baseDrawer.h"

namespace town::zvhome {

class S_kitchen_drawer : public S_baseDrawer {
 public:
  static constexpr const char* kModule = "app.zvhome.node.S_kitchen_drawer";
  Spec spec() const override;
  // The cover sits 0.6 higher on the x4 device.
  Point coverPoint() const override;
};

}  // namespace town::zvhome
