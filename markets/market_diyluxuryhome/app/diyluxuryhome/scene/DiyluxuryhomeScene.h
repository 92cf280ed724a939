// The luxury home's scene: the DIY buildings' scene with three floors, opening on floor 2, and
// the DIY activity label.
#pragma once

#include "game_init.h"
#include "host/diy/diy_building_scene.h"

namespace town::diyluxuryhome {

class DiyluxuryhomeScene : public DiyBuildingScene {
 public:
  DiyluxuryhomeScene() : DiyBuildingScene({"DiyluxuryhomeScene", kPackage, 3, 2}) {}
};

}  // namespace town::diyluxuryhome
