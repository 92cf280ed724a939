// The first DIY room's scene: the guide layer by rule A, its own native-advertisement answer.
#pragma once

#include "host/diy/diy_scene.h"

namespace town::diyroom {

class DiyroomScene : public DiyScene {
 public:
  DiyroomScene();
};

}  // namespace town::diyroom
