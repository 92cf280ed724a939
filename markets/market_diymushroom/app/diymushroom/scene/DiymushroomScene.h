// The mushroom house's scene: the DIY family's scene (no `nowIndex`, no `arriveFloor`).
#pragma once

#include "host/diy/diy_family.h"

namespace town::diymushroom {

inline constexpr const char* kSceneName = "diymushroom";

class DiymushroomScene : public DiyFamilyScene {
 public:
  DiymushroomScene() : DiyFamilyScene(diy::family::mushroom()) { TAG = "DiymushroomScene"; }
};

}  // namespace town::diymushroom
