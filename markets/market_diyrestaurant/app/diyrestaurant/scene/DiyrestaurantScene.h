// The DIY restaurant's scene: the DIY family's scene with the restaurant's fields (`nowIndex`
// kept).
#pragma once

#include "host/diy/diy_family.h"

namespace town::diyrestaurant {

class DiyrestaurantScene : public DiyFamilyScene {
 public:
  DiyrestaurantScene() : DiyFamilyScene(diy::family::restaurant()) { TAG = "DiyrestaurantScene"; }
};

}  // namespace town::diyrestaurant
