// The second DIY room's scene: never a guide layer; its own native-advertisement answer.
#pragma once

#include "host/diy/diy_scene.h"

namespace town::diyroom02 {

class Diyroom02Scene : public DiyScene {
 public:
  Diyroom02Scene()
      : DiyScene(DiySceneRules{"Diyroom02Scene", DiySceneRules::Guide::Never, /*answersNativeAd=*/true,
                               /*adNeedsOldUserTest=*/false}) {
    package = "diyroom02";
  }
};

}  // namespace town::diyroom02
