// The manor's scene: the DIY buildings' scene with two floors, opening on floor 1, and the
// manor's activity label.
#pragma once

#include "game_init.h"
#include "host/diy/diy_building_scene.h"

namespace town::diycountrysidemanor {

class DiycountrysidemanorScene : public DiyBuildingScene {
 public:
  DiycountrysidemanorScene()
      : DiyBuildingScene({"DiycountrysidemanorScene", kPackage, 2, 1, kActivityLabel}) {}
};

}  // namespace town::diycountrysidemanor
