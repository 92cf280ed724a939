// The house's scene: the guide layer by rule B (the house has none, so its main layer is
// built), the host's answer on native advertisements.
#pragma once

#include "host/diy/diy_scene.h"

namespace town::diyhouse {

class DiyhouseScene : public DiyScene {
 public:
  DiyhouseScene()
      : DiyScene(DiySceneRules{"DiyhouseScene", DiySceneRules::Guide::B, /*answersNativeAd=*/false,
                               /*adNeedsOldUserTest=*/false}) {
    package = "diyhouse";
  }
};

}  // namespace town::diyhouse
