// The hotel's scene: the DIY buildings' scene with three floors, opening on floor 1, and the
// DIY activity label.
#pragma once

#include "host/diy/diy_building_scene.h"

namespace town::diyhotel {

class DiyhotelScene : public DiyBuildingScene {
 public:
  DiyhotelScene() : DiyBuildingScene({"DiyhotelScene", "diyhotel", 3, 1}) {}
};

}  // namespace town::diyhotel
