// The first DIY room's button layer: the refresh keys, and the host's advertisement hold
// cleared before the room is left.
#pragma once

#include "host/diy/diy_scene.h"

namespace town::diyroom {

class ButtonLayer : public DiyButtonLayer {
 public:
  ButtonLayer() { _backHookTag = "DiyroomButton:backToSelectScene"; }
};

}  // namespace town::diyroom
