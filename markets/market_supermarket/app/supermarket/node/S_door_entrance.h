// The sliding entrance door: two leaves inside a clip over the view behind the door, worked by
// the door base's taps; a character dragged through it while open leaves for the town.
#pragma once

#include "app/supermarket/node/ShopDoor.h"

namespace town::supermarket {

class S_door_entrance : public S_shopDoor {
 public:
  static constexpr const char* kFolder = "supermarket/static/door_entrance/";

  void ctor(const Value& params) override;
  void loadOther() override;
  void onEnterTransitionFinish() override;
  // The Christmas sign and wreath over the door.
  void addchristmasDecorate();
};

}  // namespace town::supermarket
