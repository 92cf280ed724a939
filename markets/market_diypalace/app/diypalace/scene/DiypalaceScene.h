// The palace's scene: the DIY family's scene with the palace's fields (`arriveFloor` and
// `nowIndex` kept).
#pragma once

#include "host/diy/diy_family.h"

namespace town::diypalace {

class DiypalaceScene : public DiyFamilyScene {
 public:
  DiypalaceScene() : DiyFamilyScene(diy::family::palace()) { TAG = "DiypalaceScene"; }
};

}  // namespace town::diypalace
