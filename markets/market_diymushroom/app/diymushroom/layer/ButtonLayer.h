// The mushroom house's button layer: the host's DIY buttons (a refresh writes the DIY keys).
#pragma once

#include "host/diy/diy_scene.h"

namespace town::diymushroom {

class ButtonLayer : public DiyButtonLayer {
 public:
  ButtonLayer() { TAG = "Button"; }
};

}  // namespace town::diymushroom
